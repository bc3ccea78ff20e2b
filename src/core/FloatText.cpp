/*
 * Formats a floating-point value in two steps: std::to_chars writes the shortest C-locale text
 * that reads back to the same value, then each character is mapped to its counterpart in the
 * default QLocale.
 */
#include "core/FloatText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr double kExponentFrom = 1e15;

// Plain decimals of the smallest double need some 330 characters.
constexpr int kBufferSize = 512;

template <typename T> QByteArray shortestText(T value)
{
    char buffer[kBufferSize];
    // Infinity and NaN fail this test and take the overload without a format, as does 1e15 itself.
    const bool plain = std::isfinite(value) && std::fabs(double(value)) < kExponentFrom;
    const std::to_chars_result r = plain ? std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed)
                                         : std::to_chars(buffer, buffer + kBufferSize, value);
    return r.ec == std::errc() ? QByteArray(buffer, int(r.ptr - buffer)) : QByteArray();
}

// The C-locale text in the user's locale: decimal point, signs, exponent mark and digits.
QString inLocale(const QByteArray &text)
{
    const QLocale locale;
    const QString zero = locale.zeroDigit();
    QString out;
    for (const char c : text) {
        // A zero digit made of two UTF-16 units cannot be offset by adding to one unit, so such
        // locales keep ASCII digits.
        if (c >= '0' && c <= '9' && zero.size() == 1)
            out += QChar(char16_t(zero.at(0).unicode() + (c - '0')));
        else if (c == '.')
            out += locale.decimalPoint();
        else if (c == '-')
            out += locale.negativeSign();
        else if (c == '+')
            out += locale.positiveSign();
        else if (c == 'e')
            out += locale.exponential();
        else
            out += QLatin1Char(c);
    }
    return out;
}

}  // namespace

QString ShortestFloatText(double value, bool bSinglePrecision)
{
    // Narrowing comes first because 0.1f formatted as a double would give 0.10000000149011612.
    return inLocale(bSinglePrecision ? shortestText(static_cast<float>(value)) : shortestText(value));
}
