/*
 * Prepares the commands that send a configuration to the logger and interprets the logger's
 * answers. The configuration lines are packed into blocks framed by unlock, begin, end and lock,
 * with a CRC read last. Answers become numbers with fixed fallbacks, and the status list becomes
 * key and value rows that the other status functions search. The rest derives the link text, the
 * live-value timeout and the default interpreter settings.
 */
#include "logger/transfer/VkrCfgTransfer.h"

#include "core/AutoDetectResult.h"
#include "core/FieldCodecs.h"
#include "core/TypesUnit.h"
#include "core/Win1252.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrLoggerProductData.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The length is passed along because a string_view need not end with a zero byte.
QString FromView(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

}  // namespace

TVkrCfgWriteCmds BuildVkrCfgWriteCmds(const QList<QByteArray> &lines, int blockSize, const QString &accessCodeA)
{
    TVkrCfgWriteCmds out;
    // Taken over the bare lines, so neither the "LC " prefix nor the separators nor the block
    // division affect the CRC sent with the end command.
    out.crc = VkrCfgTextCrc(lines);
    out.cmds.append(QLatin1String(VKR_CMD_UNLOCK) + accessCodeA);
    out.cmds.append(QLatin1String(VKR_CMD_CFG_BEGIN));
    QByteArray block;
    for (const QByteArray &line : lines) {
        if (block.isEmpty()) {
            // A block's length is checked only once a second line is in it.
            block = "LC " + line;
            continue;
        }
        block += VKR_CFG_LINE_SEPARATOR + line;
        // Tested after appending, so the line that crosses the limit still belongs to this block.
        // With blockSize 100, a first line of 90 characters makes 93 with its prefix; a second of
        // 20 exceeds the limit, and both go out together. A block closed here ends with a
        // separator, the remaining one does not.
        if (block.size() > blockSize) {
            block += VKR_CFG_LINE_SEPARATOR;
            out.cmds.append(Win1252::toUnicode(block));
            block.clear();
        }
    }
    if (!block.isEmpty())
        out.cmds.append(Win1252::toUnicode(block));
    out.cmds.append(QLatin1String(VKR_CMD_CFG_END) + QString::number(out.crc));
    out.cmds.append(QLatin1String(VKR_CMD_LOCK));
    out.cmds.append(QLatin1String(VKR_CMD_CFG_READ_CRC));
    return out;
}

// Dropping the first dot turns "003.45" into 345, the form of VKR_CFG_WRITE_MIN_FW with two digits
// for the part after the dot. Text that is no number gives -1, which is below any real version.
int Get_VKR_FW_Ver(const QString &version)
{
    QString digits = version;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        digits.remove(dot, 1);
    return StrToIntDef(digits, -1);
}

QString VkrFwTooOldText(const QString &version)
{
    // The reverse of Get_VKR_FW_Ver: 345 would show as "003.45".
    const QString required = QStringLiteral("%1.%2")
                                 .arg(VKR_CFG_WRITE_MIN_FW / 100, 3, 10, QLatin1Char('0'))
                                 .arg(VKR_CFG_WRITE_MIN_FW % 100, 2, 10, QLatin1Char('0'));
    return QCoreApplication::translate("VkrCfgTransfer", "Die aktuelle FW-Version des VKR") + QStringLiteral(" V") +
           version + QStringLiteral(" ") + QCoreApplication::translate("VkrCfgTransfer", "ist nicht ausreichend!") +
           QStringLiteral("\n") + QCoreApplication::translate("VkrCfgTransfer", "Erforderlich ist die Version") +
           QStringLiteral(" V") + required + QStringLiteral("!");
}

int VkrCfgSizeFromAnswer(const QByteArray &paraRes)
{
    // An unreadable answer counts as size 1.
    return StrToIntDef(Win1252::toUnicode(paraRes), 1);
}

uint16_t VkrLoggerCrcFromAnswer(const QByteArray &paraRes)
{
    // Keeps the low 16 bits: 70000 gives 4464, and an unreadable answer gives 65535 by way of -1.
    return uint16_t(uint64_t(StrToInt64Def(Win1252::toUnicode(paraRes), -1)) & 0xFFFF);
}

QString VkrCrcText(uint16_t crc)
{
    return QString::number(crc) + QStringLiteral(" (0x") + HexText(crc, 4) + QStringLiteral(")");
}

// Even entries are keys and odd ones their values. A key at the end without a partner keeps an
// empty value. The trimming matters because the functions below compare keys exactly.
QList<TVkrStatusRow> VkrStatusRows(const QStringList &slLoggerStatus)
{
    QList<TVkrStatusRow> rows;
    for (qsizetype i = 0; i < slLoggerStatus.size(); ++i) {
        if (i % 2 == 0)
            rows.append({slLoggerStatus[i].trimmed(), QString()});
        else
            rows.last().sValue = slLoggerStatus[i].trimmed();
    }
    return rows;
}

// The last "HW-ID" row wins; without one there is no caption.
std::optional<QString> VkrStatusSourceCaption(const QList<TVkrStatusRow> &rows)
{
    std::optional<QString> caption;
    for (const TVkrStatusRow &r : rows)
        if (r.sKey == QLatin1String("HW-ID"))
            caption = QStringLiteral("Datalogger-VKR (HW-ID=") + r.sValue + QStringLiteral(")");
    return caption;
}

// Accepts the German and the English wording. Any other value in that row means false, while a
// missing row gives no answer at all.
std::optional<bool> VkrStatusStoringStarted(const QList<TVkrStatusRow> &rows)
{
    std::optional<bool> started;
    for (const TVkrStatusRow &r : rows)
        if (r.sKey == QLatin1String("Speicherung") || r.sKey == QLatin1String("Storage"))
            started = r.sValue == QLatin1String("gestartet") || r.sValue == QLatin1String("started");
    return started;
}

QString Cmd_LL_Get_VKR_GUID(const QList<TVkrStatusRow> &rows)
{
    QString guid;
    for (const TVkrStatusRow &r : rows)
        if (r.sKey == QLatin1String("GUID"))
            guid = r.sValue;
    return guid;
}

QString VkrLinkInterfaceText(const TAutoDetectDevPara &dev)
{
    // An empty baud rate marks a network link, described by address and port only. A serial link
    // reads, for example, "COM3,9600,0,1,8,0,".
    if (dev.sBaudrate.isEmpty())
        return dev.sIP_Address + QLatin1Char(',') + dev.sIP_Port_No;
    // No flow control; the serial settings after it take their defaults.
    return dev.sPort + QLatin1Char(',') + dev.sBaudrate + QLatin1Char(',') + QString::number(dev.iParity) +
           QLatin1Char(',') + QString::number(dev.iStopbits) + QLatin1Char(',') + QString::number(dev.iDatabits) +
           QStringLiteral(",0,");
}

// Estimates the answer's length in bytes and derives the milliseconds it needs at the given rate.
// The result may raise the configured timeout but never lowers it.
int32_t VkrLiveValueReadTimeout(const TInterpreterSettings &s, const QString &sBaudrate)
{
    int64_t bytes = 0;
    if (s.sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER])) {
        // Two bytes per address plus 40, at most 270: polling from 0 to 50 gives 140.
        bytes = std::min<int64_t>((int64_t(s.ModbusRTU.iPollEndAddress) - s.ModbusRTU.iPollStartAddress) * 2 + 40, 270);
    } else {
        bytes = 8 * int64_t(s.aConfigInstValues.size()) + s.sEndeKennungAntwort.size() +
                (s.bSTX_ETX_Frame_4_InstValues ? 2 : 0) +
                (s.sChecksumType == QLatin1String(aINTERPRETER_CHECKSUM_STRING_TYPES[enXOR_CHECKSUM]) ? 3 : 0);
    }
    // No usable estimate, for instance when the end address lies well below the start address.
    if (bytes <= 0)
        return s.iTimeoutRead;
    // An empty or unreadable rate counts as 9600.
    int32_t baud = StrToIntDef(sBaudrate, 9600);
    if (baud <= 0)
        baud = 9600;  // a rate of 0 would divide by zero
    // Ten bits per byte plus 45 ms: 140 bytes at 9600 take 145.8 ms, which gives 191.
    const auto t = int32_t(std::nearbyint(10.0 / baud * double(bytes) * 1000.0 + 45.0));
    return std::max(s.iTimeoutRead, t);
}

// Fields not assigned here keep the defaults of TInterpreterSettings.
TInterpreterSettings VkrDefaultLoggerSettings()
{
    using namespace VkrLoggerProductData;
    TInterpreterSettings s;
    s.sInterpreter = FromView(kLoggerFraming.sInterpreter);
    s.sEndeKennung = FromView(kLoggerFraming.sEndeKennung);
    s.sEndeKennungAntwort = FromView(kLoggerFraming.sEndeKennungAntwort);
    s.sEndeKennungAntwortMultiLine = FromView(kLoggerFraming.sEndeKennungAntwortMultiLine);
    s.iNumCharsPerCmd = kLoggerFraming.iNumCharsPerCmd;
    s.sChecksumType = QLatin1String(aINTERPRETER_CHECKSUM_STRING_TYPES[enNO_CHECKSUM]);
    s.cTrennzeichenTele = QLatin1Char(';');
    s.cTrennzeichenPruefsumme = QLatin1Char(';');
    return s;
}
