/*
 * Runs the text checks behind the main window's edits over tables of typed inputs, without opening
 * a window. Each row pairs a text with the value or verdict expected for it, and the rows do not
 * depend on one another.
 */
#include "app/MainFormInput.h"

#include <gtest/gtest.h>

TEST(MainFormInput, TimeoutTextsAreStoredOrRejected)
{
    // A max of 0 means no upper limit, so 99999 is kept, while a positive max caps: 2500 with 1000
    // gives 1000. Text that is no whole non-negative number gives nullopt, not 0.
    const struct {
        const char *text;
        int max;
        std::optional<int> stored;
    } rows[] = {
        {"500", 0, 500}, {"0", 0, 0},          {"abc", 0, std::nullopt}, {"", 0, std::nullopt},
        {"-1", 0, std::nullopt}, {"-7", 0, std::nullopt}, {"12x", 0, std::nullopt}, {"99999", 0, 99999},
        {"1000", 1000, 1000},    {"2500", 1000, 1000},    {"999", 1000, 999},       {"x", 1000, std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CheckTimeoutText(QLatin1String(row.text), row.max), row.stored) << row.text << " max " << row.max;
}

TEST(MainFormInput, BusIdsAreTwoDigitsOrZeroZero)
{
    // 00 is both the ID for 0 and the answer to unusable text, so the result alone does not tell
    // them apart.
    const struct {
        const char *text, *id;
    } rows[] = {{"7", "07"}, {"0", "00"}, {"99", "99"}, {"100", "00"}, {"-1", "00"},
                {"abc", "00"}, {"", "00"}, {"12", "12"}, {"007", "07"}};
    for (const auto &row : rows)
        EXPECT_EQ(BusIdFromInput(QLatin1String(row.text)), QLatin1String(row.id)) << row.text;
    EXPECT_EQ(PasswordFromInput("1234", 861), 1234);
    EXPECT_EQ(PasswordFromInput("pw", 861), 861);
}

TEST(MainFormInput, AddressesTheSearchCannotReachAreRefused)
{
    const struct {
        const char *text;
        bool valid;
    } rows[] = {
        {"192.168.1.10", true}, {"192.168.001.010", true}, {"0.0.0.0", true},  {"localhost", true},
        {"logger-3.local", true}, {"::1", true},           {"fe80::1", true},
        {"127.0.0.abc", false}, {"a.b.c.d", false},         {"300.1.1.1", false}, {"256.1.1.1", false},
        {"1.2.3", false},       {"1.2.3.4.5", false},       {"1..2.3", false},    {"", false},
        {" 10.0.0.1", false},   {"host_name", false},       {"-host", false},     {"::g", false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(IsValidHostText(QLatin1String(row.text)), row.valid) << row.text;
        // An empty refusal text means the address is accepted, so it has to agree with
        // IsValidHostText.
        EXPECT_EQ(IpAddressRefusal(QLatin1String(row.text)).isEmpty(), row.valid) << row.text;
    }
    EXPECT_TRUE(IpAddressRefusal("127.0.0.abc").contains("\"127.0.0.abc\""));
}
