/*
 * Converts single values between record fields and key texts. Malformed input gives a fixed
 * result, except in ReadInteger, which returns false.
 */
#include "devicefiles/DeviceIniForms.h"

#include "core/FieldCodecs.h"
#include "core/Win1252.h"

#include <charconv>

namespace DeviceIniForms {

bool ReadBool(const QString &value)
{
    return value == QLatin1String("TRUE");
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool ReadInteger(const QString &value, int32_t &result)
{
    const QByteArray text = value.trimmed().toLatin1();
    const char *first = text.constData();
    const char *last = first + text.size();
    // std::from_chars takes no plus sign, so it is skipped here; the next test allows a minus only
    // as the very first character, which refuses "+-5".
    if (first != last && *first == '+')
        ++first;
    if (first == last || !((*first >= '0' && *first <= '9') || (*first == '-' && first == text.constData())))
        return false;
    int32_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, 10);
    if (ec != std::errc() || ptr != last)
        return false;
    result = parsed;
    return true;
}

QChar ReadSeparator(const QString &value)
{
    if (value.size() == 1)
        return value.at(0);
    if (value.size() < 3)
        return QChar(u' ');
    // "#3B" gives 3 * 16 + 11 = 59, a semicolon. The first character is not checked.
    const int high = HexDigitValue(value.at(1));
    const int low = HexDigitValue(value.at(2));
    if (high < 0 || low < 0)
        return QChar(u';');
    // The code is a byte of the file's code page.
    return Win1252::toUnicode(static_cast<unsigned char>(high * 16 + low));
}

QString SeparatorText(QChar separator)
{
    // The code form survives the trimming of values in TMemIniFile: a tab is written as "#09". A
    // character without a Windows-1252 byte becomes "#3F".
    char byte = 0;
    Win1252::encodeChar(separator, byte);
    return QStringLiteral("#%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
}

QChar ReadChecksumSeparator(const QString &value)
{
    return value.isEmpty() ? QChar(u' ') : value.at(0);
}

QString ChecksumSeparatorText(QChar separator)
{
    if (separator.unicode() == 0)
        return QString();
    // A blank is trimmed to an empty value when the file is read again, and ReadChecksumSeparator
    // turns that back into a blank.
    return QString(separator);
}

}  // namespace DeviceIniForms
