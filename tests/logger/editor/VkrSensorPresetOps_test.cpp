/*
 * Checks the edits that set up wind and rain channels: presets for counter inputs, the choice
 * between scalar and vector averaging, and the linking of a wind-speed channel with a
 * wind-direction channel. The operations change channels in place, so the tests look at the fields
 * afterwards and compare whole copies where nothing may change. In these tests uTX83_Type_Index 1
 * marks wind speed and 2 wind direction.
 */
#include "logger/editor/VkrSensorPresetOps.h"

#include "VkrEditorFixtures.h"

#include <gtest/gtest.h>

TEST(VkrSensorPresetOps, PresetsApplyOnlyToCounterInputs)
{
    ChannelDesc_t ch = TestChannel(enChType_MEAN, 0, QStringLiteral("Kanal3"), enAdcCh_NS1);
    ch.uCh_WD_WS_DescIndex = 4;
    ch.uOffset_Lcd_Scale = LCD_VISIBLE_BIT;
    // The four values arrive as gain, offset, minimum and maximum. They are stored as integers
    // with a decimal scale: 60 becomes 600000000 with scale 7, since scale 8 would need
    // 6000000000, more than 32 bits hold. 0.2 fits with scale 9 as 200000000.
    ASSERT_TRUE(ApplyWindSpeedPreset(ch, {0.05, 0.2, 0.0, 60.0}));
    EXPECT_EQ(ch.uChType, enChType_COUNTER_FREQ);
    EXPECT_EQ(ch.uTX83_Type_Index, 1);
    // The German name is cut to 16 characters.
    EXPECT_EQ(GetChName_ger(&ch), QStringLiteral("Windgeschwindigk"));
    EXPECT_EQ(GetChName_eng(&ch), QStringLiteral("Windspeed"));
    EXPECT_EQ(ch.sMaxVal, 600000000);
    EXPECT_EQ(ch.uMaxVal_Scale, 7);
    EXPECT_EQ(ch.sMinVal, 0);
    EXPECT_EQ(ch.uMinVal_Scale, 9);
    EXPECT_EQ(ch.sGain_4, 50000000);
    EXPECT_EQ(ch.sOffset, 200000000);
    EXPECT_EQ(ch.uOffset_Lcd_Scale, LCD_VISIBLE_BIT | 9) << "the display bit stays";
    EXPECT_EQ(ch.uCh_WD_WS_DescIndex, 4) << "the wind preset keeps the link";

    // The channel is a COUNTER_FREQ by now and is still accepted, as its input has not changed.
    // This preset resets the wind link to 255.
    ASSERT_TRUE(ApplyPrecipitationPreset(ch, {0.1, 0.0, 0.0, 10.0}));
    EXPECT_EQ(ch.uChType, enChType_COUNTER_DIFF);
    EXPECT_EQ(ch.uTX83_Type_Index, 11);
    EXPECT_EQ(GetChName_ger(&ch), QStringLiteral("Niederschlag"));
    EXPECT_EQ(ch.uCh_WD_WS_DescIndex, 255);

    ChannelDesc_t analog = TestChannel(enChType_MEAN, 0, QStringLiteral("A"), enAdcCh_extADC_0);
    const ChannelDesc_t before = analog;
    EXPECT_FALSE(ApplyWindSpeedPreset(analog, {}));
    EXPECT_FALSE(ApplyPrecipitationPreset(analog, {}));
    EXPECT_EQ(analog, before);
}

// A choice exists only when both wind speed and wind direction are present. Channel 0 alone is
// simply made scalar; once channel 2 appears as a direction, the same call answers Ask.
TEST(VkrSensorPresetOps, AveragingModeAsksOnlyWhereThereIsAChoice)
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_COUNTER_FREQ, 0, QStringLiteral("WG"), enAdcCh_NS1);
    l[0].uTX83_Type_Index = 1;
    l[1] = TestChannel(enChType_MEAN, 0, QStringLiteral("T"));
    l[1].uTX83_Type_Index = 3;
    // Output argument: with Ask it receives the current mode, true for the VECT channel 2 and
    // false for the COUNTER_FREQ channel 0.
    bool vector = true;
    EXPECT_EQ(CalcModeAction(l, 0, vector), TCalcModeAction::MakeScalar) << "no wind direction at all";
    EXPECT_EQ(CalcModeAction(l, 1, vector), TCalcModeAction::Nothing);
    EXPECT_EQ(CalcModeAction(l, 100, vector), TCalcModeAction::Nothing);

    l[2] = TestChannel(enChType_VECT, 0, QStringLiteral("WR"));
    l[2].uTX83_Type_Index = 2;
    EXPECT_EQ(CalcModeAction(l, 2, vector), TCalcModeAction::Ask);
    EXPECT_TRUE(vector);
    EXPECT_EQ(CalcModeAction(l, 0, vector), TCalcModeAction::Ask);
    EXPECT_FALSE(vector);

    // The vector type depends on the channel: a counter switches between COUNTER_FREQ and
    // COUNTER_FREQ_VECT, the direction between MEAN and VECT.
    SetWindAveraging(l[0], true);
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_FREQ_VECT);
    EXPECT_TRUE(CalcModeNeedsLinkChooser(l, 0));
    SetWindAveraging(l[2], false);
    EXPECT_EQ(l[2].uChType, enChType_MEAN);
    EXPECT_FALSE(CalcModeNeedsLinkChooser(l, 2));
    SetWindAveraging(l[2], true);
    EXPECT_EQ(l[2].uChType, enChType_VECT);
    EXPECT_TRUE(CalcModeNeedsLinkChooser(l, 2));
    // The slot is freed but keeps type index 1, so the search for a partner has to look at the
    // channel type as well.
    l[0].uChType = enChType_NONE;
    EXPECT_FALSE(CalcModeNeedsLinkChooser(l, 2)) << "no wind-speed channel to link";
}

TEST(VkrSensorPresetOps, NewDevicesWindChannelsArePairedOnlyWhenUnambiguous)
{
    tDeviceDescList devices = TestDevices();
    const auto wind = [](uint8_t typeIndex, uint8_t adc) {
        ChannelDesc_t c = TestChannel(enChType_VECT, 1, QStringLiteral("W"), adc);
        c.uTX83_Type_Index = typeIndex;
        return c;
    };
    tChannelDescList l{};
    l[0] = wind(1, enAdcCh_NS1);
    l[1] = wind(2, enAdcCh_COMMON_SENSOR);
    // A derived channel with the speed index must neither count as a second speed channel nor
    // receive a link.
    l[2] = TestChannel(enChType_MAX, 1, QStringLiteral("W_MAX"), enAdcCh_NS1, 0);
    l[2].uTX83_Type_Index = 1;
    EXPECT_FALSE(Set_WS_WD_scalar_avg(devices, l, 1));
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_FREQ);
    EXPECT_EQ(l[1].uChType, enChType_MEAN);
    EXPECT_EQ(l[0].uCh_WD_WS_DescIndex, 1);
    EXPECT_EQ(l[1].uCh_WD_WS_DescIndex, 0);
    EXPECT_EQ(l[2].uCh_WD_WS_DescIndex, 255);

    // Two speeds and one direction leave the pairing open, so even the averaging type stays as it
    // was.
    tChannelDescList two{};
    two[0] = wind(1, enAdcCh_COMMON_SENSOR);
    two[1] = wind(1, enAdcCh_COMMON_SENSOR);
    two[2] = wind(2, enAdcCh_COMMON_SENSOR);
    const tChannelDescList before = two;
    Set_WS_WD_scalar_avg(devices, two, 1);
    EXPECT_EQ(two, before);
    // The logger's own inputs are no attached device.
    for (ChannelDesc_t &c : two)
        c.uDevDescIndex = 0;
    // Leaves one speed and one direction, which would be a clear pair, so an unchanged list shows
    // that device 0 itself is skipped.
    two[1].uTX83_Type_Index = 3;
    const tChannelDescList ownOnePair = two;
    Set_WS_WD_scalar_avg(devices, two, 0);
    EXPECT_EQ(two, ownOnePair);
}
