#pragma once
#include "core/AutoDetectResult.h"

#include <QList>
#include <QString>

// The maker's addresses shown in the About box. To be completed by the maker: these are
// placeholders of our own until the maker names its web site and support mailbox.
struct TMakerAddresses
{
    const char *sWeb;
    const char *sSupportMail;
};
inline constexpr TMakerAddresses kMakerAddresses = {"https://www.varek-zento.example", "support@varek-zento.example"};

// The mail text listing the found instruments: per row its name, the port settings (always with the
// serial lines), ID, firmware, interpreter and article number, then an empty line. No rows, no text.
QString AboutMailBody(const QList<TAutoDetectDevPara> &rows);
// The mailto: URL of a mail to address with subject and body, percent-encoded as UTF-8.
QString AboutMailUrl(const QString &address, const QString &subject, const QString &body);
