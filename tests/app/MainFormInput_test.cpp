#include "app/MainFormInput.h"

#include <gtest/gtest.h>

TEST(MainFormInput, TimeoutTextsAreStoredOrRejected)
{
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
    const struct {
        const char *text, *id;
    } rows[] = {{"7", "07"}, {"0", "00"}, {"99", "99"}, {"100", "00"}, {"-1", "00"},
                {"abc", "00"}, {"", "00"}, {"12", "12"}, {"007", "07"}};
    for (const auto &row : rows)
        EXPECT_EQ(BusIdFromInput(QLatin1String(row.text)), QLatin1String(row.id)) << row.text;
    EXPECT_EQ(PasswordFromInput("1234", 861), 1234);
    EXPECT_EQ(PasswordFromInput("pw", 861), 861);
}
