/*
 * Converts the ten-line text block of a detected instrument to and from its record. One table of
 * member pointers fixes the line order for clearing, joining and parsing, so the three cannot
 * drift apart. Parsing clears the ten fields, fills them line by line, and then derives the IP
 * address, TCP port and framing codes from the port and framing lines.
 */
#include "core/AutoDetectResult.h"

#include "core/Win1252.h"

#include <array>

namespace {

using Field = QString TAutoDetectDevPara::*;

// The block's lines in order.
constexpr std::array<Field, AUTO_DETECT_BLOCK_NUM_LINES> kBlockFields = {
    &TAutoDetectDevPara::sName,      &TAutoDetectDevPara::sPort,     &TAutoDetectDevPara::sInterpreter,
    &TAutoDetectDevPara::sBaudrate,  &TAutoDetectDevPara::sFraming,  &TAutoDetectDevPara::sId,
    &TAutoDetectDevPara::sTT,        &TAutoDetectDevPara::sSW_Version, &TAutoDetectDevPara::sArtNo,
    &TAutoDetectDevPara::sDT};

const QString kLineEnd = QStringLiteral("\r\n");

// Value of lines 2 to 10: the text after the first ": ", or the line without its first character.
QString lineValue(const QString &line)
{
    // In "ID         : 00" the separator is at index 11, so the text from index 13, "00", remains.
    // Only the first separator counts, so a value may itself contain ": ".
    const qsizetype sep = line.indexOf(QLatin1String(": "));
    return sep >= 0 ? line.mid(sep + 2) : line.mid(1);
}

// The position in the list is the code, so the order of the names must match the codes documented
// in the record. The comparison is exact and case-sensitive.
template <std::size_t N>
int32_t codeOf(const std::array<const char *, N> &names, const QString &value, int32_t fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == QLatin1String(names[i]))
            return static_cast<int32_t>(i);
    }
    return fallback;
}

// Unknown keys, including the empty key that a double blank produces, change nothing.
void evaluateFramingPair(const QString &key, const QString &value, TAutoDetectDevPara &res)
{
    static constexpr std::array<const char *, 5> kParity = {"N", "O", "E", "M", "S"};
    static constexpr std::array<const char *, 3> kStop = {"1", "1.5", "2"};
    static constexpr std::array<const char *, 4> kRts = {"off", "on", "hs", "tg"};
    static constexpr std::array<const char *, 3> kDtr = {"off", "on", "hs"};

    if (key == QLatin1String("parity")) {
        res.iParity = codeOf(kParity, value, 0);
    } else if (key == QLatin1String("data")) {
        bool ok = false;
        const int bits = value.toInt(&ok, 10);
        res.iDatabits = ok ? bits : 8;
    } else if (key == QLatin1String("stop")) {
        res.iStopbits = codeOf(kStop, value, 0);
    } else if (key == QLatin1String("rts")) {
        // Unlike the other codes, an unknown rts value falls back to 1 ("on"), not 0.
        res.iRts = codeOf(kRts, value, 1);
    } else if (key == QLatin1String("dtr")) {
        res.iDtr = codeOf(kDtr, value, 0);
    }
}

// Pairs key=value, each ended by a blank; text after the last blank is not evaluated.
void parseFraming(const QString &framing, TAutoDetectDevPara &res)
{
    QString key;
    QString value;
    bool inValue = false;
    for (const QChar ch : framing) {
        if (ch == QLatin1Char(' ')) {
            evaluateFramingPair(key, value, res);
            key.clear();
            value.clear();
            inValue = false;
        } else if (ch == QLatin1Char('=') && !inValue) {
            // Only the first "=" separates; a later one becomes part of the value.
            inValue = true;
        } else {
            (inValue ? value : key).append(ch);
        }
    }
}

void splitIpPort(TAutoDetectDevPara &res)
{
    // A name such as "COM3" has no dot and leaves the address and port fields as they were.
    if (!res.sPort.contains(QLatin1Char('.')))
        return;
    const qsizetype comma = res.sPort.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    res.sIP_Address = res.sPort.left(comma);
    res.sIP_Port_No = res.sPort.mid(comma + 1);
}

}  // namespace

void ResetAutoDetectRes(TAutoDetectDevPara &res)
{
    // Every line of the block, so that nothing of an earlier run (the previous bus ID or baud rate)
    // is carried into the next.
    for (const Field field : kBlockFields)
        (res.*field).clear();
}

// Fields are written as they stand, without adding labels, and empty ones still give a line, so
// the block always has ten line ends.
QString AutoDetectRes2Str(const TAutoDetectDevPara &res)
{
    QString block;
    for (const Field field : kBlockFields) {
        block += res.*field;
        block += kLineEnd;
    }
    return block;
}

void Str2AutoDetectRes(const QString &text, TAutoDetectDevPara &res)
{
    ResetAutoDetectRes(res);
    if (text.isEmpty())
        return;

    QStringList lines = text.split(kLineEnd);
    // A split yields at least one element, so there is always one to remove; text without any CR
    // LF ends up with no lines.
    lines.removeLast();  // text after the last CR LF is no line
    // A short block fills only the leading fields; the others stay empty from the reset.
    const qsizetype count = std::min<qsizetype>(lines.size(), AUTO_DETECT_BLOCK_NUM_LINES);
    for (qsizetype i = 0; i < count; ++i) {
        const QString value = i == 0 ? lines.at(i) : lineValue(lines.at(i));
        res.*kBlockFields[static_cast<std::size_t>(i)] = CutText255(value);
    }

    // Both steps read fields filled by the loop above, so they must come after it.
    splitIpPort(res);
    parseFraming(res.sFraming, res);
}

void Str2AutoDetectRes(const QByteArray &text, TAutoDetectDevPara &res)
{
    Str2AutoDetectRes(Win1252::toUnicode(text), res);
}
