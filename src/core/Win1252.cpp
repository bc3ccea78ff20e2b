/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for one code unit, so input and
 * output have the same length. One table serves both directions: decoding indexes it, encoding
 * searches it.
 */
#include "core/Win1252.h"

#include <array>

namespace Win1252 {
namespace {

// 0x80..0x9F; everything else is Latin-1.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar toUnicode(unsigned char byte)
{
    // Byte 0x85, for example, is row 5 and gives U+2026.
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighTable[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString toUnicode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

bool encodeChar(QChar ch, char &byte)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        byte = static_cast<char>(u);
        return true;
    }
    // U+20AC is found at index 0 and becomes 0x80; U+0080 is in no row and ends as '?'.
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == u) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    byte = '?';
    return false;
}

QByteArray fromUnicode(const QString &text, bool *ok)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char b;
        all &= encodeChar(text[i], b);
        bytes[i] = b;
    }
    if (ok)
        *ok = all;
    return bytes;
}

}  // namespace Win1252
