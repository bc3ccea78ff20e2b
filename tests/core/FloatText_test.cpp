/*
 * Pins the text ShortestFloatText produces for a double, where a flag says whether the value is to
 * be read as a float or as a full double. The expected decimal separator depends on the default
 * QLocale, so both tests set that locale first and leave a scope guard to put the old one back.
 */
#include "core/FloatText.h"

#include <QLocale>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FloatText, ShortestTextThatReadsBackWithoutExponentBelowTenToTheFifteen)
{
    const QLocale old;
    QLocale::setDefault(QLocale::c());
    // The default locale is shared by the whole process, so without the guard a later test would
    // inherit this one.
    const auto restore = qScopeGuard([&old] { QLocale::setDefault(old); });
    const struct {
        double value;
        // Selects the precision the text must survive: 0.1f widened to double needs 17 digits, but
        // as a float "0.1" already reads back to the same bits.
        bool single;
        const char *text;
    } cases[] = {
        {0.1f, true, "0.1"},                      // not 0.100000001490116
        {0.1f, false, "0.10000000149011612"},     // the same bits read as a double
        {12345678.0f, true, "12345678"},          // no exponent, no lost digit
        {123456.0f, true, "123456"},
        {-100.5, false, "-100.5"},
        {1234567.5, false, "1234567.5"},
        {999999999999999.0, false, "999999999999999"},
        {1e15, false, "1e+15"},
        {3.0e38f, true, "3e+38"},
        {1e-7, false, "0.0000001"},
        {0.0, false, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortestFloatText(c.value, c.single), QLatin1String(c.text)) << c.text;
    EXPECT_EQ(ShortestFloatText(std::numeric_limits<double>::quiet_NaN(), false), QStringLiteral("nan"));
    EXPECT_EQ(ShortestFloatText(-std::numeric_limits<double>::infinity(), true), QStringLiteral("-inf"));
}

TEST(FloatText, UsesTheUsersDecimalSeparatorAndNoGroupSeparator)
{
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&old] { QLocale::setDefault(old); });
    EXPECT_EQ(ShortestFloatText(0.1f, true), QStringLiteral("0,1"));
    EXPECT_EQ(ShortestFloatText(1234567.5, false), QStringLiteral("1234567,5"));
    EXPECT_EQ(ShortestFloatText(-12345678.0f, true), QStringLiteral("-12345678"));
}

}  // namespace
