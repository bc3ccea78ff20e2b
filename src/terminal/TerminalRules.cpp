/*
 * Stateless functions that turn a detected device and its interpreter settings into the terminal's
 * decisions and texts. The device's baud text decides between serial and TCP wording, and the
 * interpreter name decides how the answer length is estimated. That length is the kind of byte
 * count MinimumReadTimeout turns into milliseconds. The remaining functions map error codes,
 * exception codes and list indexes to text, each with a defined result for unknown input.
 */
#include "terminal/TerminalRules.h"

#include <QCoreApplication>

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/InterfaceStrings.h"
#include "core/SerialSettings.h"
#include "interpreter/ProductData.h"

#include <cmath>

namespace {

QString number(int32_t v) { return QString::number(v); }

struct ExceptionRow
{
    int32_t code;
    const char16_t *text;
};
constexpr std::array<ExceptionRow, 3> kExceptionTexts = {{
    {1, u"Der Funktionscode in der Anforderung ist für die Registeradresse nicht zulässig!"},
    {2, u"Die Registeradresse in der Anforderung ist nicht gültig!"},
    {3, u"Die angegebenen Daten in der Anforderung sind nicht zulässig oder der Parameter ist schreibgeschützt!"},
}};

// Compared exactly, including case, by IsSilentErrorKey.
constexpr std::array<const char *, 3> kSilentErrorKeys = {"CI", "ID", "KY0"};

constexpr int32_t kDefaultBaudrate = 9600;

}  // namespace

bool IsFamilyDevice(const QString &sName)
{
    // The row's name is read with its explicit size, so it needs no terminating zero. The whole
    // name must match, including case.
    for (const auto &row : ProductData::kDeviceNames)
        if (sName == QLatin1String(row.name.data(), qsizetype(row.name.size())))
            return true;
    return false;
}

bool IsProtocol(const QString &sInterpreter, TInterpreterTypes type)
{
    // The enum value is used as an array index without a check, so it must be one that has an
    // entry in the string table.
    return sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[type]);
}

bool IsModbusProtocol(const QString &sInterpreter)
{
    return IsProtocol(sInterpreter, enMODBUS_RTU_INTERPRETER) ||
           IsProtocol(sInterpreter, enMODBUS_RTU_TCP_IP_INTERPRETER);
}

SerialSettings TerminalSerialSettings(const TAutoDetectDevPara &d)
{
    SerialSettings s;
    s.iComPort = ComPortIndexOfName(d.sPort);
    // Text that is no number gives rate 0 here, not the 9600 that MinimumReadTimeout falls back
    // to.
    s.iBaudrate = StrToIntDef(d.sBaudrate, 0);
    s.iParity = d.iParity;
    s.iStopBits = d.iStopbits;
    s.iDataBits = d.iDatabits;
    s.iFlowControl = 0;
    return s;
}

QString TerminalInterfaceString(const TAutoDetectDevPara &d)
{
    if (!IsSerialDevice(d))
        return EthernetInterfaceString(d.sIP_Address, d.sIP_Port_No);
    return SerialSettings2String(TerminalSerialSettings(d), SerialStringForm::Framing);
}

QString TerminalCaption(const TAutoDetectDevPara &d)
{
    // For port COM3, rate 9600 and file a.ini this gives "Terminal (COM3, 9600baud, a.ini)".
    if (IsSerialDevice(d))
        return QStringLiteral("Terminal (") + d.sPort + QStringLiteral(", ") + d.sBaudrate + QStringLiteral("baud") +
               QStringLiteral(", ") + d.sIniFilename + QLatin1Char(')');
    return QStringLiteral("Terminal (") + d.sIP_Address + QStringLiteral(", ") + d.sIP_Port_No +
           QStringLiteral(", ") + d.sIniFilename + QLatin1Char(')');
}

QString OpenFailedText(bool bSerial)
{
    // The first argument is the translation context; texts are looked up under it, so changing it
    // would lose their translations.
    return bSerial ? QCoreApplication::translate("TTerminal_Form", "Der COM-Port kann nicht geöffnet werden!")
                   : QCoreApplication::translate("TTerminal_Form", "Die TCP/IP-Verbindung kann nicht geöffnet werden!");
}

int32_t ExpectedAnswerLength(const TInterpreterSettings &s)
{
    if (IsModbusProtocol(s.sInterpreter)) {
        // Two bytes for each step from start to end address, plus 40, capped at 270. Addresses 100
        // to 150 give 2 x 50 + 40 = 140; 100 to 300 would give 440 and become 270. The 64-bit
        // arithmetic lets a reversed range go negative instead of wrapping: 100 to 50 gives -60,
        // which means no check.
        const int64_t n = 2 * (int64_t(s.ModbusRTU.iPollEndAddress) - s.ModbusRTU.iPollStartAddress) + 40;
        return int32_t(std::min<int64_t>(n, 270));
    }
    // Eight bytes per configured value plus the answer's end marker, then the optional frame and
    // checksum. Ten values, a two-character marker, a frame and an XOR checksum give 80 + 2 + 2 +
    // 3 = 87.
    int32_t n = 8 * int32_t(s.aConfigInstValues.size()) + int32_t(s.sEndeKennungAntwort.size());
    if (s.bSTX_ETX_Frame_4_InstValues)
        n += 2;
    if (s.sChecksumType == QLatin1String(aINTERPRETER_CHECKSUM_STRING_TYPES[enXOR_CHECKSUM]))
        n += 3;
    return n;
}

int32_t MinimumReadTimeout(int32_t iAnswerBytes, const QString &sBaudrate)
{
    int32_t baud = StrToIntDef(sBaudrate, kDefaultBaudrate);
    if (baud <= 0)
        baud = kDefaultBaudrate;  // a zero rate would divide by zero
    // 87 bytes at 9600 baud take 90.625 ms, plus 45 gives 135.625, rounded to 136. The 10.0 keeps
    // the division in floating point; with integers 10 / 9600 would be 0 and leave only the 45 ms.
    return int32_t(std::nearbyint(10.0 / baud * iAnswerBytes * 1000.0 + 45.0));
}

QString ReadTimeoutRaisedText(int32_t iOldMs, int32_t iNewMs)
{
    return QCoreApplication::translate("TTerminal_Form", "Die Timeoutzeit zum Lesen der Schnittstelle ist zu klein") + QStringLiteral(" (") +
           number(iOldMs) + QStringLiteral("ms).") + QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate("TTerminal_Form", "Setze Timeoutzeit zum Lesen der Schnittstelle auf") + QStringLiteral(" ") +
           number(iNewMs) + QStringLiteral("ms !");
}

QString ModbusExceptionText(int32_t iException)
{
    // A code without a row falls through to the general text below, so the caller gets a message
    // for every code.
    for (const ExceptionRow &row : kExceptionTexts)
        if (row.code == iException)
            return QString::fromUtf16(row.text);
    return QCoreApplication::translate("TTerminal_Form", "Unbekannte MODBUS Exception empfangen!");
}

QString CommandErrorReport(const QString &sCmd, int32_t iError)
{
    return QCoreApplication::translate("TTerminal_Form", "Fehler bei Kommando ") + QLatin1Char('"') + sCmd + QLatin1Char('"') +
           QStringLiteral("\r\n") + QCoreApplication::translate("TTerminal_Form", "Fehlernummer: ") + number(iError) + QStringLiteral("\r\n") +
           GetErrorString(iError);
}

bool IsSilentErrorKey(const QString &sKey)
{
    for (const char *key : kSilentErrorKeys)
        if (sKey == QLatin1String(key))
            return true;
    return false;
}

QStringList SequenceItems(const QString &sText)
{
    QStringList items = sText.split(QLatin1Char(';'));
    // split returns at least one piece even for empty text, so there is always one to remove.
    // "A;B" gives only A, "A;B;" gives A and B, and an empty piece between two separators is kept.
    items.removeLast();  // the text after the last ";" (empty when the text ends with one)
    return items;
}

QString InstValuesGroupCaption(const TInterpreterSettings &s)
{
    const QString caption = QCoreApplication::translate("TTerminal_Form", "Momentanwerte");
    // Only this protocol adds the telegram number to the caption.
    if (IsProtocol(s.sInterpreter, enVAREK_INTERPRETER))
        return caption + QStringLiteral(" (") + QCoreApplication::translate("TTerminal_Form", "Telegramm") +
               s.sTeleNrMomentanwerte + QStringLiteral(")");
    return caption;
}

QStringList LineEndingNames(bool bGerman)
{
    QStringList names;
    // Keeps the table's order, because LineEnding takes the position in this list as its index.
    for (const LineEndingRow &row : kLineEndings)
        names.append(QString::fromLatin1(bGerman ? row.german : row.english));
    return names;
}

QString LineEnding(int index)
{
    // Index -1, which a combo box reports without a selection, and 5, one past the last row, both
    // end here. Index 3 gives CR LF.
    if (index < 0 || index >= int(kLineEndings.size()))
        return QString();
    return QString::fromLatin1(kLineEndings[size_t(index)].bytes);
}
