/*
 * Turns the answers of a device search into rows and derives from a row what the windows show or
 * receive: hand-over details, manual names and the properties text. A row is tied to its device
 * description by article number, looked up afresh in the list passed with each call, so no index
 * is kept between calls. ResultRowFromText comes first in the path, because it puts the
 * description's name into the row and later functions compare that name. fillFromDescription does
 * the work common to the terminal and configuration hand-overs.
 */
#include "app/SearchResultRows.h"

#include "core/AutoDetectResult.h"
#include "core/FieldCodecs.h"
#include "core/SharedHelpers.h"
#include "core/Win1252.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ProductData.h"

#include <QImage>
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// The length is passed along because a string_view need not end in a zero character.
QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Callers treat every language code other than "DEU" as English.
bool isGerman(const QString &language)
{
    return language == QLatin1String("DEU");
}

// A description without a manual key reads "???" there: it names no manual.
QString manualName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed == QLatin1String("???") ? QString() : trimmed;
}

// The family's models pictured with the wind-speed sensor: rows 1 and 3 of the model table.
constexpr std::array<size_t, 2> kFamilyWssRows = {1, 3};

const QString kSampleFraming = QStringLiteral("parity=N data=8 stop=1 rts=off dtr=off");

struct SampleRow {
    const char *name;
    std::string_view artNo;
};

// Fills a record and lets AutoDetectRes2Str join it, so the sample has the layout of that
// function. Apart from the name, each field carries its label in front of the value.
QString sampleText(const QString &name, const QString &artNo)
{
    TAutoDetectDevPara r;
    r.sName = name;
    r.sPort = QLatin1String(AUTO_DETECT_LABEL_PORT) + QStringLiteral("COM9");
    r.sInterpreter = QLatin1String(AUTO_DETECT_LABEL_INTERPRETER) + QStringLiteral("MODBUS RTU");
    r.sBaudrate = QLatin1String(AUTO_DETECT_LABEL_BAUDRATE) + QStringLiteral("9600");
    r.sFraming = QLatin1String(AUTO_DETECT_LABEL_FRAMING) + kSampleFraming;
    r.sId = QLatin1String(AUTO_DETECT_LABEL_ID) + QStringLiteral("1");
    r.sTT = QLatin1String(AUTO_DETECT_LABEL_TT) + QStringLiteral("0");
    r.sSW_Version = QLatin1String(AUTO_DETECT_LABEL_SW_VERSION) + QStringLiteral("3.05");
    r.sArtNo = QLatin1String(AUTO_DETECT_LABEL_ART_NO) + artNo;
    r.sDT = QLatin1String(AUTO_DETECT_LABEL_DT);
    return AutoDetectRes2Str(r);
}

// The software version without its first "." as a number; -1 when it is none.
int32_t versionNumber(const QString &version)
{
    // Only the first dot goes, so "3.05" becomes 305. A minimum version in a description is
    // compared with this number and is therefore written without a dot, as 305.
    QString text = version;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.remove(dot, 1);
    return StrToIntDef(text, -1);
}

// The values of a description that both windows receive; steps 2 to 4 of the terminal button.
template <typename Details>
const TIniDevice *fillFromDescription(Details &d, const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices,
                                      const QString &language, const TRowTimeouts &timeouts)
{
    // Set before the lookup, so that the row and the timeouts reach the window even when no
    // description matches.
    d.DevPara = row;
    d.iTimeoutRead = timeouts.iRead;
    d.iTimeoutWrite = timeouts.iWrite;
    d.iDelayTimeAfterCmd = timeouts.iDelayAfterCmd;
    const int index = FindIniDeviceByArtNo(iniDevices, row.sArtNo);
    if (index < 0)
        return nullptr;
    // The returned pointer refers to this list element, so it holds only as long as the caller's
    // list is left unchanged.
    const TIniDevice &desc = iniDevices[index];
    // Prepared on a copy: the loaded description stays as it was read.
    TInterpreterSettings settings = desc.DevicePara.InterpreterSettings;
    if (isGerman(language))
        CopyInterpreterSettings_DEU(&settings, row.sInterpreter, nullptr, -1);
    else
        CopyInterpreterSettings_ENG(&settings, row.sInterpreter, nullptr, -1);
    // Callers may reach through d.Settings only after a non-null return, since this assignment is
    // skipped when no description is found.
    d.Settings = settings;
    // The description keeps these values as text. A text that is no number gets the fallback given
    // here.
    d.iPW4CI = StrToIntDef(desc.sPW4CI, 861);
    d.iPW4FB = StrToIntDef(desc.sPW4FB, 861);
    d.iBaudrate4Bootloader = StrToIntDef(desc.sBaudrate4Bootloader, 9600);
    d.iDisableCI = StrToIntDef(desc.sDisableCI, 0);
    // The fallback of -1 differs from the 0 the callers set beforehand: 0 remains when there is no
    // description, -1 means that the description gives no number.
    d.iCmdValue4SavePara = StrToIntDef(desc.sCmdValue4SavePara, -1);
    d.sCmd4SavePara = desc.sCmd4SavePara;
    d.sFW_File_Extension = desc.sFW_File_Extension;
    // Both numbers must be above 0 for the check to count, so an unreadable version or a missing
    // minimum changes nothing. With a minimum of 305, version "3.02" gives 302 and sets iDisableCI
    // to 1, while "3.05" leaves the description's own value.
    const int32_t minVersion = StrToIntDef(desc.sMinSV4CI, -1);
    const int32_t version = versionNumber(row.sSW_Version);
    if (minVersion > 0 && version > 0 && version < minVersion)
        d.iDisableCI = 1;
    return &desc;
}

}  // namespace

// The table's pattern goes in as the first argument and the number to test as the second.
bool IsVkrArticleNumber(const QString &artNo)
{
    return std::any_of(ProductData::kLoggerVariants.begin(), ProductData::kLoggerVariants.end(),
                       [&](const ProductData::LoggerVariantRow &v) {
                           return ArticleNumbersMatch(fromView(v.artNoPattern), artNo);
                       });
}

// Takes the first table row, so reordering kLoggerVariants changes the number that the offline
// record carries.
QString VkrArticleNumber()
{
    return fromView(ProductData::kLoggerVariants[0].artNoPattern);
}

// The whole name must be equal, including upper and lower case; there is no pattern matching as
// for article numbers.
bool IsFamilyName(const QString &name)
{
    return std::any_of(ProductData::kDeviceNames.begin(), ProductData::kDeviceNames.end(),
                       [&](const ProductData::DeviceNameRow &r) { return name == fromView(r.name); });
}

// Looks the names up by their position in kDeviceNames, so kFamilyWssRows has to follow when rows
// of that table are moved or inserted.
bool IsFamilyWssName(const QString &name)
{
    return std::any_of(kFamilyWssRows.begin(), kFamilyWssRows.end(),
                       [&](size_t row) { return name == fromView(ProductData::kDeviceNames[row].name); });
}

// The file name itself goes through the translation, so a language can supply the name of another
// manual.
QString FamilyManualFile()
{
    return QCoreApplication::translate("TMainForm", "SONIC_Bedienungsanleitung.pdf");
}

TAutoDetectDevPara ResultRowFromText(const QByteArray &text, const QList<TIniDevice> &iniDevices,
                                     const TModbusTcpIds *modbusTcpIds)
{
    TAutoDetectDevPara row;
    Str2AutoDetectRes(text, row);
    // A null pointer leaves the ids as the parser set them.
    if (modbusTcpIds) {
        row.sTransactionID = modbusTcpIds->sTransactionID;
        row.sProtocolID = modbusTcpIds->sProtocolID;
        row.sUnitID = modbusTcpIds->sUnitID;
    }
    // Cleared first, so a row without a matching description, or with one that has no usable
    // picture, ends up with none.
    row.pPicturePtr.reset();
    const int index = FindIniDeviceByArtNo(iniDevices, row.sArtNo);
    if (index >= 0) {
        const TIniDevice &desc = iniDevices[index];
        // Replaces the name from the answer. The tests on row names, such as those against
        // kVkrRowName and the family names, see this one.
        row.sName = desc.sName;
        row.sIniFilename = desc.sIniFilename;
        // An image object that is empty counts as no picture, so a pointer set here refers to an
        // image with content.
        if (desc.JpegPicture && !desc.JpegPicture->isNull())
            row.pPicturePtr = desc.JpegPicture;
    }
    return row;
}

TTerminalDeviceDetails TerminalDetails4Row(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices,
                                           const QString &language, const TRowTimeouts &timeouts)
{
    TTerminalDeviceDetails d;
    d.iCmdValue4SavePara = 0;
    d.sLanguage = language;
    const TIniDevice *desc = fillFromDescription(d, row, iniDevices, language, timeouts);
    // Has to come before the lines below: without a description, neither desc nor d.Settings may
    // be used.
    if (!desc)
        return d;
    if (row.sName == QLatin1String(kVkrRowName))
        d.Settings->bCaseSensitivity_4_InstValues = true;
    d.sResetSeq_VAREK = desc->sResetSeq_VAREK;
    d.sResetSeq_MODBUS_RTU = desc->sResetSeq_MODBUS_RTU;
    return d;
}

TAutoDetectDevPara OfflineVkrRecord(const QList<TIniDevice> &iniDevices)
{
    TAutoDetectDevPara r;
    // Finds the first description whose number fits any of the logger's variants, not just the one
    // from VkrArticleNumber.
    const auto desc = std::find_if(iniDevices.begin(), iniDevices.end(),
                                   [](const TIniDevice &d) { return IsVkrArticleNumber(d.sArtNo); });
    if (desc == iniDevices.end())
        return r;
    r.sName = QStringLiteral("VKR");
    r.sPort = QStringLiteral("COM3");
    r.sBaudrate = QStringLiteral("9600");
    r.sId = QStringLiteral("00");
    r.sTT = QStringLiteral("1");
    r.sFraming = QStringLiteral("parity=N data=8 stop=1 rts=off dtr=off ");
    // ConfigDetails4Row looks the description up again by this number.
    r.sArtNo = VkrArticleNumber();
    r.sSW_Version = QStringLiteral("V01.00");
    r.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
    r.iDatabits = 8;
    // These are codes as PropertiesText reads them, not counts: stop bits 0 shows as "1" and
    // parity 0 as "keine", in line with the framing text above.
    r.iStopbits = 0;
    r.iParity = 0;
    r.iRts = 1;
    r.iDtr = 1;
    r.pPicturePtr = desc->JpegPicture;
    return r;
}

TConfigDeviceDetails ConfigDetails4Row(const TAutoDetectDevPara &record, const QList<TIniDevice> &iniDevices,
                                       const QString &language, const TRowTimeouts &timeouts)
{
    TConfigDeviceDetails d;
    d.iCmdValue4SavePara = 0;
    // A non-null result means that d.Settings is filled, so it can be changed here.
    if (fillFromDescription(d, record, iniDevices, language, timeouts))
        d.Settings->bPollInstValues = false;
    return d;
}

QString LocalManualFile(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices, const QString &language)
{
    // Family devices share one manual, so their names are settled before the descriptions are
    // consulted and a manual named there is not used for them.
    if (IsFamilyName(row.sName))
        return FamilyManualFile();
    const int index = FindIniDeviceByArtNo(iniDevices, row.sArtNo);
    if (index < 0)
        return {};
    return manualName(isGerman(language) ? iniDevices[index].sUserManual_DEU : iniDevices[index].sUserManual_ENG);
}

QString WebManualAddress(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices,
                         const QString &language)
{
    // There is no shortcut for the family here: its web address comes from the matching
    // description like that of other devices.
    const int index = FindIniDeviceByArtNo(iniDevices, row.sArtNo);
    if (index < 0)
        return {};
    return manualName(isGerman(language) ? iniDevices[index].sUserManualWeb_DEU
                                         : iniDevices[index].sUserManualWeb_ENG);
}

QList<QByteArray> SampleResultTexts()
{
    const std::array<SampleRow, 3> rows = {{
        {"Kompaktwetterstation", ProductData::kCompactStationArtNo},
        {"SONIC 2D", "4.3800.00.000"},
        {"SONIC 3D-H", "4.3830.00.000"},
    }};
    QList<QByteArray> texts;
    // Encoded as Windows-1252 bytes, the form ResultRowFromText takes, so the samples can pass
    // through the same parsing as real answers.
    for (const SampleRow &r : rows)
        texts.append(Win1252::fromUnicode(sampleText(QString::fromLatin1(r.name), fromView(r.artNo))));
    return texts;
}

QString PropertiesText(const TAutoDetectDevPara &row, bool bComInterface, bool bWithTT)
{
    // The order is the meaning: iParity is the index, so 2 shows "gerade". The entries are only
    // marked for translation here and translated on each call, which lets a changed language take
    // effect despite the static array.
    static const std::array<const char *, 5> parities = {
        QT_TRANSLATE_NOOP("TMainForm", "keine"), QT_TRANSLATE_NOOP("TMainForm", "ungerade"),
        QT_TRANSLATE_NOOP("TMainForm", "gerade"), QT_TRANSLATE_NOOP("TMainForm", "mark"),
        QT_TRANSLATE_NOOP("TMainForm", "space")};
    // Indexed by iStopbits: 0 gives "1", 1 gives "1.5" and 2 gives "2".
    static const std::array<const char *, 3> stopbits = {"1", "1.5", "2"};
    const QString crlf = QStringLiteral("\r\n");
    QString text = QCoreApplication::translate("TMainForm", "Port-Einstellungen") + crlf;
    text += QCoreApplication::translate("TMainForm", "    Port      : ") + row.sPort + crlf;
    if (bComInterface) {
        const QString parity = row.iParity >= 0 && row.iParity < int(parities.size())
                                   ? QCoreApplication::translate("TMainForm", parities[size_t(row.iParity)])
                                   : QStringLiteral("???");
        const QString stop = row.iStopbits >= 0 && row.iStopbits < int(stopbits.size())
                                 ? QString::fromLatin1(stopbits[size_t(row.iStopbits)])
                                 : QStringLiteral("???");
        text += QCoreApplication::translate("TMainForm", "    Baudrate  : ") + row.sBaudrate + crlf;
        text += QCoreApplication::translate("TMainForm", "    Datenbits : ") + QString::number(row.iDatabits) + crlf;
        text += QCoreApplication::translate("TMainForm", "    Parität   : ") + parity + crlf;
        text += QCoreApplication::translate("TMainForm", "    Stopbits  : ") + stop + crlf;
    }
    text += QCoreApplication::translate("TMainForm", "ID            : ") + row.sId + crlf;
    if (bWithTT)
        text += QCoreApplication::translate("TMainForm", "TT            : ") + row.sTT + crlf;
    text += QCoreApplication::translate("TMainForm", "SW-Version    : ") + row.sSW_Version + crlf;
    text += QCoreApplication::translate("TMainForm", "Interpreter   : ") + row.sInterpreter + crlf;
    text += QCoreApplication::translate("TMainForm", "Art.-Nr.      : ") + row.sArtNo + crlf;
    return text;
}
