/*
 * Checks the conversions between the texts a settings page shows and the fields of the general
 * settings record, by plain calls without a window. Text goes in through store functions, which
 * write into fields passed by reference, and comes back through text functions, so several tests
 * run both ways. Where input can be refused, the fields start with recognisable values, which
 * shows whether the call left them alone. Limits are tried on both sides, with the last accepted
 * value next to the first refused one.
 */
#include "logger/editor/GenSettingsRules.h"

#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <gtest/gtest.h>

namespace {

// One typed text with the outcome expected. The low bits of the scale byte hold the number of
// decimals and bit 7 the display flag, so 0x84 means four decimals with the display on.
struct ScaledCase {
    const char *text;
    bool bLcd;
    ScaledRealStore result;
    int32_t value;      // expected after the store (start value 77)
    uint8_t scaleByte;  // expected after the store (start scale byte 2)
};

TEST(GenSettingsRules, ScaledRealStoresAtMostFourDecimalsAndRefusesWhatTheFieldCannotHold)
{
    // Four decimals are used while the scaled integer stays within 2000000000, otherwise fewer:
    // 123456.789 becomes 1234567890 at scale 4, while 250000 has to drop to scale 3. 2000000000
    // fits only at scale 0, and one more is refused.
    const ScaledCase cases[] = {
        {"2.5", false, ScaledRealStore::Stored, 25000, 4},
        {"250000", false, ScaledRealStore::Stored, 250000000, 3},  // 250000 x 10^4 > 2e9
        {"123456.789", true, ScaledRealStore::Stored, 1234567890, 0x84},
        {"-1.25", false, ScaledRealStore::Stored, -12500, 4},
        {"2000000000", false, ScaledRealStore::Stored, 2000000000, 0},
        {"0.00025", false, ScaledRealStore::Stored, 2, 4},  // 2.5 rounds half to even
        // Refused: the record keeps its value and scale, the display flag follows the box.
        {"2000000001", false, ScaledRealStore::OutOfRange, 77, 2},
        {"-3000000000", true, ScaledRealStore::OutOfRange, 77, 0x82},
        {"abc", false, ScaledRealStore::NotANumber, 77, 2},
        {"", true, ScaledRealStore::NotANumber, 77, 0x82},
        {"1,5", false, ScaledRealStore::NotANumber, 77, 2},
    };
    for (const ScaledCase &c : cases) {
        // Set anew for each case, so a refused entry is compared with 77 and 2 and not with what
        // the case before stored.
        int32_t value = 77;
        uint8_t scale = 2;
        EXPECT_EQ(StoreScaledReal(QString::fromLatin1(c.text), c.bLcd, value, scale), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(scale, c.scaleByte) << c.text;
    }
}

TEST(GenSettingsRules, ScaledRealThatShowsUnchangedKeepsItsIntegerAndScale)
{
    // 0.1234567 shows as "0.123457"; storing that text back must not round it to four decimals.
    int32_t value = 1234567;
    uint8_t scale = 7;
    // The typed text equals what the record already shows, so integer and scale stay; only the
    // display flag is added, 7 becoming 0x87.
    EXPECT_EQ(StoreScaledReal(QStringLiteral("0.123457"), true, value, scale), ScaledRealStore::Stored);
    EXPECT_EQ(value, 1234567);
    EXPECT_EQ(scale, 0x87);
    // The same number typed anew is scaled as any entry.
    EXPECT_EQ(StoreScaledReal(QStringLiteral("0.123457"), false, value = 5, scale = 0), ScaledRealStore::Stored);
    // The assignments inside the call first set the record to 5 at scale 0, which shows as a
    // different text, so the entry is scaled: 0.123457 * 10000 = 1234.57, rounded to 1235.
    EXPECT_EQ(value, 1235);
    EXPECT_EQ(scale, 4);
}

TEST(GenSettingsRules, ScaledRealShowsSixDecimalsWithPointAndIgnoresTheDisplayFlag)
{
    EXPECT_EQ(ScaledRealText(25000, 4), QStringLiteral("2.500000"));
    // Bit 7 has to be masked off before dividing: 0x81 is one decimal, so 15 shows as 1.5.
    EXPECT_EQ(ScaledRealText(15, 0x81), QStringLiteral("1.500000"));
    EXPECT_EQ(ScaledRealText(-5, 0), QStringLiteral("-5.000000"));
    EXPECT_EQ(ScaledRealText(2000000000, 0), QStringLiteral("2000000000.000000"));
    // A scale past the table of powers still divides by its own power of ten.
    EXPECT_EQ(ScaledRealText(2000000000, 10), QStringLiteral("0.200000"));
}

TEST(GenSettingsRules, TextFieldsArePaddedAndCutToTheirBytes)
{
    std::array<uint8_t, STATION_NAME_LEN> station{};
    SetFixedFieldText(station, QStringLiteral("AB"), ' ');
    EXPECT_EQ(station, (std::array<uint8_t, 5>{'A', 'B', ' ', ' ', ' '}));
    SetFixedFieldText(station, QStringLiteral("ABCDEFG"), ' ');
    // A name that fills all five bytes has no terminator, so reading must stop at the end of the
    // field.
    EXPECT_EQ(FixedFieldText(station), QStringLiteral("ABCDE"));

    // The time format writes 8 of its 9 bytes; the last stays as it was.
    std::array<uint8_t, _VKR_TIME_FORMAT_LEN_ + 1> timeFmt{};
    // The filler makes an untouched byte visible: the zero padding must end at the given length
    // and leave the ninth byte as X.
    timeFmt.fill('X');
    SetFixedFieldText(timeFmt, QStringLiteral("HH"), 0, _VKR_TIME_FORMAT_LEN_);
    EXPECT_EQ(timeFmt, (std::array<uint8_t, 9>{'H', 'H', 0, 0, 0, 0, 0, 0, 'X'}));
    EXPECT_EQ(FixedFieldText(timeFmt, _VKR_TIME_FORMAT_LEN_), QStringLiteral("HH"));

    // Shown up to the first zero byte; Windows-1252 both ways.
    std::array<uint8_t, 6> field{'a', 0xC4, 0, 'z', 0, 0};
    EXPECT_EQ(FixedFieldText(field), QStringLiteral("a\u00C4"));
    // The euro sign tells Windows-1252 from Latin-1, which has no such character; it becomes 0x80.
    // The padding also clears the old z behind the text.
    SetFixedFieldText(field, QStringLiteral("\u00FC\u20AC"), 0);
    EXPECT_EQ(field, (std::array<uint8_t, 6>{0xFC, 0x80, 0, 0, 0, 0}));
}

TEST(GenSettingsRules, NumbersOfTheGeneralPage)
{
    // Only a number above the limit is replaced. Text that is no number passes through unchanged
    // here and becomes 0 in AbNoOf.
    EXPECT_EQ(LimitedAbNoText(QStringLiteral("10000000")), QStringLiteral("9999999"));
    EXPECT_EQ(LimitedAbNoText(QStringLiteral("9999999")), QStringLiteral("9999999"));
    EXPECT_EQ(LimitedAbNoText(QStringLiteral("12x")), QStringLiteral("12x"));
    EXPECT_EQ(AbNoOf(QStringLiteral("4711")), 4711u);
    EXPECT_EQ(AbNoOf(QStringLiteral("x")), 0u);
    EXPECT_EQ(AbNoOf(QStringLiteral("-5")), 0u);
    // The largest 32-bit value is still accepted; one more gives 0 instead of wrapping or being
    // capped.
    EXPECT_EQ(ArchIdOf(QStringLiteral("4294967295")), 4294967295u);
    EXPECT_EQ(ArchIdOf(QStringLiteral("4294967296")), 0u);

    const struct {
        const char *text;
        uint8_t index;
    } syncCases[] = {{"0", 0}, {"254", 254}, {"255", 255}, {"300", 255}, {"-1", 255}, {"x", 255}, {"", 255}};
    // 255 is both a valid entry and the result for anything unusable, so 300 and -1 end there
    // rather than being cut to a byte, where 300 would become 44.
    for (const auto &c : syncCases)
        EXPECT_EQ(SyncChIndexOf(QString::fromLatin1(c.text)), c.index) << c.text;
}

TEST(GenSettingsRules, Com2SupplySwitchesBetweenOffAndTwelveVoltsAndKeepsAnotherVoltageOn)
{
    EXPECT_EQ(SensorSupplyCOM2Of(true, enChSensSupply_NONE), enChSensSupply_12V);
    // Switching on must not overwrite a voltage that is already set; 12 V is only the choice when
    // there was none.
    EXPECT_EQ(SensorSupplyCOM2Of(true, enChSensSupply_3_3V), enChSensSupply_3_3V);
    EXPECT_EQ(SensorSupplyCOM2Of(false, enChSensSupply_5V), enChSensSupply_NONE);
}

TEST(GenSettingsRules, SyncChannelHintNamesTheChannelOrSaysNoLinkOrError)
{
    tChannelDescList channels{};
    tDeviceDescList devices{};
    SetChName_ger(&channels[5], QStringLiteral("Zeit"));
    SetChName_eng(&channels[5], QStringLiteral("Time"));
    channels[5].uChType = enChType_INST_VALUE;
    channels[5].uDevDescIndex = CH_DESC_INDEX_NONE;
    EXPECT_EQ(SyncChHint(QStringLiteral("5"), channels, devices, QStringLiteral("DEU")),
              QStringLiteral("Zeit     (Channel5)"));
    EXPECT_EQ(SyncChHint(QStringLiteral("5"), channels, devices, QStringLiteral("ENG")),
              QStringLiteral("Time     (Channel5)"));
    EXPECT_EQ(SyncChHint(QStringLiteral("255"), channels, devices, QStringLiteral("DEU")), QStringLiteral("no link"));
    // 100 and 254 would fit the index byte but still give an error; of the numbers tried, only 255
    // reads as no link. Both messages are English even with the language set to DEU.
    for (const char *t : {"300", "-1", "x", "100", "254"})
        EXPECT_EQ(SyncChHint(QString::fromLatin1(t), channels, devices, QStringLiteral("DEU")), QStringLiteral("Error"))
            << t;
}

TEST(GenSettingsRules, ArchiveIdShowsDayMonthYearAndTime)
{
    // The fields run from year to second, with the year in two digits: 21 is shown as 2021.
    const DateTime_t dt{21, 3, 5, 14, 7, 10, 0};
    EXPECT_EQ(ArchIdDateTimeText(CompressDateTime(&dt)), QStringLiteral("05.03.2021 14:07:10"));
}

TEST(GenSettingsRules, PowerSavingGoesOffOnlyBesideTheLinuxBoard)
{
    tVKR_GeneralSettings gs;
    gs.bPowerSaveMode = true;
    // The result tells whether the rule changed the record: false here, because the flag for the
    // board is not set yet, and true below, where power saving is switched off.
    EXPECT_FALSE(ApplyPowerSaveRule(gs));
    EXPECT_TRUE(gs.bPowerSaveMode);
    gs.bLINUX_Board_Available = true;
    EXPECT_TRUE(ApplyPowerSaveRule(gs));
    EXPECT_FALSE(gs.bPowerSaveMode);
    EXPECT_TRUE(gs.bLINUX_Board_Available);
}

TEST(GenSettingsRules, TimeCellsShowHHmmssAndKeepValuesThatAreNoTimeOfDay)
{
    // A time is stored as the decimal digits HHMMSS, not as seconds: 83000 is 08:30:00, and the
    // leading zero returns only in the text.
    EXPECT_EQ(TimeSliceTimeText(83000), QStringLiteral("08:30:00"));
    EXPECT_EQ(TimeSliceTimeText(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(TimeSliceTimeText(245959), QStringLiteral("24:59:59"));
    EXPECT_EQ(TimeSliceTimeValue(QStringLiteral("24:59:59")), 245959u);
    EXPECT_EQ(TimeSliceTimeValue(QStringLiteral("23:59:59")), 235959u);
    // Malformed text gives a result that tests false. The grid store then keeps the old time, as
    // the garbage cell in the next test shows.
    for (const char *t : {"", "8:30", "08:30:00 MEZ", "aa:bb:cc"})
        EXPECT_FALSE(TimeSliceTimeValue(QString::fromLatin1(t))) << t;
}

TEST(GenSettingsRules, TimeSliceGridRoundTripsEverySlice)
{
    tVKR_GeneralSettings gs;
    gs.uTS1_Begin = 60000;
    gs.uTS1_End = 245959;  // the reader takes it; it is no time of day
    // The low bits select the output and bit 7 switches the display on, so 0x81 fills two cells,
    // switch1 and 1.
    gs.uTS1_Output = 0x81;
    gs.uTS2_Begin = 1;
    gs.uTS2_End = 235959;
    gs.uTS2_Output = 2;
    gs.uTS3_Output = 0x80;
    gs.uTS4_Begin = 120000;
    gs.uTS4_Output = 1;

    // Cells are addressed by row, then column; row 0 holds the headings and column 0 the slice
    // names. The flag chooses German or English headings.
    TimeSliceCells cells = TimeSliceCellTexts(gs, true);
    EXPECT_EQ(cells[0][1], QStringLiteral("Beginn"));
    EXPECT_EQ(cells[1][0], QStringLiteral("Zeitschlitz1"));
    EXPECT_EQ(cells[0][0], QString());
    EXPECT_EQ(cells[1][2], QStringLiteral("24:59:59"));
    EXPECT_EQ(cells[1][3], QStringLiteral("switch1"));
    EXPECT_EQ(cells[1][4], QStringLiteral("1"));
    EXPECT_EQ(TimeSliceCellTexts(gs, false)[0][4], QStringLiteral("Display at LCD"));

    tVKR_GeneralSettings back;
    StoreTimeSliceCells(cells, back);
    // Comparing whole records covers the slices not looked at cell by cell, and those whose times
    // were left at their defaults.
    EXPECT_EQ(back, gs);

    // An unknown output name stores "none"; any non-zero integer switches the display on.
    cells[2][3] = QStringLiteral("switch9");
    cells[2][4] = QStringLiteral("7");
    cells[3][4] = QStringLiteral("x");
    cells[4][1] = QStringLiteral("garbage");
    StoreTimeSliceCells(cells, back);
    // Output and display are stored independently: the unknown name clears the output while the 7
    // sets bit 7, which leaves 0x80. In slice 3 the x switches the display off, so its 0x80
    // becomes 0.
    EXPECT_EQ(back.uTS2_Output, 0x80);
    EXPECT_EQ(back.uTS3_Output, 0);
    EXPECT_EQ(back.uTS4_Begin, 120000u);
}

}  // namespace
