#pragma once
// Product data of the reports and the manual button.
//
// PRODUCT DATA - TO BE SUPPLIED BY THE MAKER: the logo (ReportLogo.cpp), the two footer lines
// (company name and postal address; telephone, fax, e-mail and web) and the file names of the
// logger configuration manual are placeholders of the right form. Replace them with the maker's
// own; the reports and the manual button read them only here.

#include <QByteArray>
#include <QString>

namespace ReportProductData {

inline constexpr const char *kLogoResourceName = "VarekLogo_03_12_2019";
inline constexpr const char *kFooterLine1 = "VAREK Zento GmbH  \xc2\xb7  Musterstra\xc3\x9f" "e 1  \xc2\xb7  00000 Musterstadt  \xc2\xb7  Deutschland";
inline constexpr const char *kFooterLine2 =
    "Tel. +49 (0)000 00000-0  \xc2\xb7  Fax +49 (0)000 00000-99  \xc2\xb7  info@varek-zento.example  \xc2\xb7  www.varek-zento.example";
// The logger configuration manual in the program folder, one per language.
inline constexpr const char *kManualFile_DEU = "VKR_Konfiguration_Bedienungsanleitung.pdf";
inline constexpr const char *kManualFile_ENG = "VKR_Configuration_Manual.pdf";

}  // namespace ReportProductData

// The JPEG bytes of a picture of the program's resources; empty for a name it does not hold.
QByteArray ReportResourceJpeg(const QString &sName);
