/*
 * Checks how finished live value records are turned into text for the display, for the status list
 * and for the lines of the log file. The records are built by hand, without parser or engine, so
 * each case fixes type, number and text itself. The locale is passed into each call, which keeps
 * the results independent of the machine's own setting.
 */
#include "interpreter/LiveValueText.h"

#include "core/TypesUnit.h"

#include <gtest/gtest.h>

namespace {

TInstMeasVal Value(uint8_t type, double d, int64_t i, const char *text = "", const char *name = "n")
{
    TInstMeasVal v;
    v.bType = type;
    v.dVal = d;
    v.iVal = i;
    v.sText = QString::fromLatin1(text);
    v.sBezeichner = QString::fromLatin1(name);
    v.sPreText = QStringLiteral("u");
    return v;
}

}  // namespace

TEST(LiveValueText, ValuesShowInTheUsersLocale)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case {
        TInstMeasVal v;
        const char *shown;
        const char *logged;
    };
    // An iVal of -1 has all 64 bits set. Marked unsigned, the display shows it as 2^64 - 1, while
    // the log writes the signed number.
    TInstMeasVal u64 = Value(enINT, 0, -1);
    u64.bSigned = false;
    const Case cases[] = {
        {Value(enFLOAT, 21.5, 0), "21,5", "21,5"},
        {Value(enFLOAT, 1234567.25, 0), "1234567,25", "1234567,25"},  // no group separator
        {Value(enFLOAT, STR_TO_FLOAT_DEF_VALUE, 0), "-999999999", "-999999999"},
        {Value(enINT_HEX, 0, 255), "0x000000FF", "0x000000FF"},
        // A 32-bit field C4653600 is read as a negative 32-bit number; its 32 bits are shown.
        {Value(enINT_HEX, 0, int64_t(int32_t(0xC4653600u))), "0xC4653600", "0xC4653600"},
        {Value(enINT_HEX, 0, 0x123456789LL), "0x123456789", "0x123456789"},
        {Value(enINT, 0, -5), "-5", "-5"},
        {Value(enINT_BIN, 0, 6), "6", "6"},
        {Value(enTEXT, 0, 0, "ok"), "ok", "ok"},
        {u64, "18446744073709551615", "-1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(InstValDisplayText(c.v, de), QString::fromLatin1(c.shown));
        EXPECT_EQ(InstValLogText(c.v, de), QString::fromLatin1(c.logged));
    }
    // A record without a type gives a null string, which is more than just an empty one.
    EXPECT_TRUE(InstValDisplayText(Value(0, 1, 1), de).isNull());
}

TEST(LiveValueText, StatusWordListsTheNamesOfItsSetBits)
{
    QList<TStatusConfig> status(3);
    for (int b = 0; b < 3; ++b) {
        status[b].uBitPos = uint8_t(b + 32);  // taken modulo 32
        status[b].sBezeichnung = QStringLiteral("Bit %1").arg(b);
    }
    // 5 has bits 0 and 2 set; the positions 32 and 34 configured above fall on these.
    EXPECT_EQ(InstValStatusText(Value(enINT_HEX, 0, 5), status), QStringLiteral("Bit 0\r\nBit 2\r\n"));
    EXPECT_EQ(InstValStatusText(Value(enINT_HEX, 0, 0), status), QString());
}

TEST(LiveValueText, LogLinesKeepTheirColumns)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QList<TInstMeasVal> values = {Value(enFLOAT, 21.5, 0, "", "T;1"), Value(enTEXT, 0, 0, "a;\"b\""),
                                        Value(0, 0, 0), Value(enINT_HEX, 0, 255)};
    EXPECT_EQ(InstValLogHeader(values), QStringLiteral("Datum/Uhrzeit;\"T;1[u]\";n[u];n[u];n[u];"));
    const QDateTime midnight(QDate(2026, 3, 4), QTime(0, 0, 0));
    // A text holding the separator or a quote is put in quotes and its own quotes are doubled. The
    // record without type leaves an empty field, so 0x000000FF stays in the fourth column.
    EXPECT_EQ(InstValLogLine(values, midnight, de),
              QStringLiteral("04.03.2026 00:00:00;21,5;\"a;\"\"b\"\"\";;0x000000FF;"));
    // The year must have four digits exactly once: "yy" would give 0, and as count includes
    // overlapping matches, a doubled "yyyy" would give 5.
    EXPECT_EQ(InstValLogDateFormat(QLocale(QLocale::English, QLocale::UnitedStates)).count(QLatin1String("yyyy")), 1);
}
