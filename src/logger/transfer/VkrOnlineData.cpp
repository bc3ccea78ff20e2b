/*
 * Decodes two kinds of online answers into rows of text. A frame between STX and ETX passes
 * through VkrOmFrameFields, VkrOmDecodeFrame and ChannelRow, which also spells out the status
 * bits. A log of BEGIN/END blocks passes through Decode_OM_COM_Data, which splits each block into
 * lines and adds a duration. Incomplete frames and blocks are left out, not reported.
 */
#include "logger/transfer/VkrOnlineData.h"

#include "core/FieldCodecs.h"

#include <array>

namespace {

constexpr QChar kStx = QChar(0x02);
constexpr QChar kEtx = QChar(0x03);
const QString kCrLf = QStringLiteral("\r\n");
// A shorter status carries no bits the logger sets.
constexpr int kMinStatusLength = 6;

struct StatusBitRow {
    int bit;
    const char *text;
};

// Bits 0 and 13 have no text.
constexpr std::array<StatusBitRow, 14> kStatusBits = {{
    {1, "ADC Error, "},
    {2, "ADC Timeout, "},
    {3, "Wire break, "},
    {4, "Greater MAX, "},
    {5, "Smaller MIN, "},
    {6, "Checksum error, "},
    {7, "Framing error, "},
    {8, "AV buffer low, "},
    {9, "Wrong linked channel index, "},
    {10, "Invalid char detected, "},
    {11, "String to long, "},
    {12, "Math error, "},
    {14, "No archive value, "},
    {15, "Channel switched off, "},
}};

// Needs four fields from first on. A fourth field "12.5(0x0009)" is split into the value "12.5"
// and the status "0x0009(Wire break, )", and row.status becomes 9. Without a pair of brackets the
// value stays whole and the status cell empty.
TVkrOmChannelRow ChannelRow(const QStringList &fields, qsizetype first)
{
    TVkrOmChannelRow row;
    row.cells = {fields[first], fields[first + 1], fields[first + 2], fields[first + 3], QString()};
    const QString &value = fields[first + 3];
    const qsizetype open = value.indexOf(QLatin1Char('('));
    const qsizetype close = value.indexOf(QLatin1Char(')'));
    if (open >= 0 && close > open) {
        QString status = value.mid(open + 1, close - open - 1);
        row.status = Add_VKR_StatusText(status);
        row.cells[3] = value.left(open);
        row.cells[4] = status;
    }
    return row;
}

void RemoveFirst(QString &text, const QString &part)
{
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

}  // namespace

QStringList VkrOmFrameFields(const QString &answer)
{
    const qsizetype stx = answer.indexOf(kStx);
    const qsizetype etx = stx >= 0 ? answer.indexOf(kEtx, stx + 1) : -1;
    if (etx < 0)
        return {};
    // Splitting yields at least one piece even for an empty frame, so removeLast always has
    // something to remove.
    QStringList fields = answer.mid(stx + 1, etx - stx - 1).split(QLatin1Char(';'));
    fields.removeLast();  // the piece after the last ";"
    return fields;
}

std::optional<TVkrOmFrame> VkrOmDecodeFrame(const QString &answer)
{
    const QStringList fields = VkrOmFrameFields(answer);
    // One time field and four per channel: 9 fields make two rows, 8 are rejected, and the time
    // alone gives a frame without rows.
    if (fields.isEmpty() || (fields.size() - 1) % 4 != 0)
        return std::nullopt;
    TVkrOmFrame frame;
    frame.sTime = fields.first();
    for (qsizetype first = 1; first < fields.size(); first += 4)
        frame.rows.append(ChannelRow(fields, first));
    return frame;
}

uint32_t Add_VKR_StatusText(QString &status)
{
    if (status.size() < kMinStatusLength)
        return 0;
    // The first two characters are a prefix before the hex digits. Bits without a text still count
    // in the returned value.
    const uint32_t bits = HexStrToIntDef(status.mid(2), 0);
    QString texts;
    for (const StatusBitRow &row : kStatusBits)
        if (bits & (uint32_t(1) << row.bit))
            texts += QLatin1String(row.text);
    if (!texts.isEmpty())
        status += QLatin1Char('(') + texts + QLatin1Char(')');
    return bits;
}

QStringList Decode_Single_COM_Data(const QString &block)
{
    if (block.size() <= 2)
        return {};
    QString rest = block.startsWith(kCrLf) ? block.mid(2) : block;
    QStringList lines;
    // Text after the last CR LF is no complete line and is dropped.
    for (qsizetype end = rest.indexOf(kCrLf); end >= 0; end = rest.indexOf(kCrLf)) {
        lines.append(rest.left(end));
        rest.remove(0, end + 2);
    }
    const QString timeMark = QStringLiteral("Time:");
    for (const int i : {0, 2})
        if (i < lines.size())
            RemoveFirst(lines[i], timeMark);
    return lines;
}

int32_t VKR_OM_GetTime(QString text)
{
    RemoveFirst(text, QStringLiteral("ms"));
    return StrToIntDef(text, 0);
}

QList<QStringList> Decode_OM_COM_Data(const QString &answer)
{
    QList<QStringList> rows;
    // Blocks before the first "RESET" are ignored, and an answer without it gives no rows.
    qsizetype pos = answer.indexOf(QLatin1String("RESET"));
    if (pos < 0)
        return rows;
    const QString begin = QStringLiteral("BEGIN");
    const QString end = QStringLiteral("END");
    for (;;) {
        const qsizetype b = answer.indexOf(begin, pos);
        const qsizetype e = b >= 0 ? answer.indexOf(end, b + begin.size()) : -1;
        if (e < 0)
            break;
        QStringList row = Decode_Single_COM_Data(answer.mid(b + begin.size(), e - b - begin.size()));
        // A block without a third line has no end time and so no duration.
        if (row.size() >= 3) {
            // "1000ms" and "1250ms" give "250ms". Unsigned subtraction stays right when the
            // counter passes the signed limit: from 2147483640 to -2147483640 is 16.
            const auto duration = uint32_t(VKR_OM_GetTime(row[2])) - uint32_t(VKR_OM_GetTime(row[0]));
            row.append(QString::number(duration) + QStringLiteral("ms"));
        }
        if (!row.isEmpty())
            rows.append(row);
        pos = e;
    }
    return rows;
}
