#include "logger/model/VkrChannelQueries.h"

#include "core/Tx83Names.h"
#include "logger/model/VkrPortQueries.h"

#include <gtest/gtest.h>

namespace {

ChannelDesc_t Ch(uint8_t type, uint8_t device, uint8_t adc, uint8_t base = CH_DESC_INDEX_NONE)
{
    ChannelDesc_t c{};
    c.uChType = type;
    c.uDevDescIndex = device;
    c.uAdcChannel = adc;
    c.uChDescIndex = base;
    return c;
}

// Device 1: a mean channel with MAX and MIN (MAX first in the list), a free slot, a time-amount
// channel with its two sums; device 2 between two runs of device 1.
tChannelDescList Fixture()
{
    tChannelDescList l{};
    l[0] = Ch(enChType_MEAN, 0, 2);
    l[1] = Ch(enChType_MEAN, 1, 9);
    l[2] = Ch(enChType_MAX, 1, 9, 1);
    l[3] = Ch(enChType_MIN, 1, 9, 1);
    l[5] = Ch(enChType_TIME_AMOUNT, 1, 10);
    l[6] = Ch(enChType_MEAN, 1, 10, 5);
    l[7] = Ch(enChType_MEAN, 1, 10, 5);
    l[8] = Ch(enChType_MEAN, 2, 9);
    l[9] = Ch(enChType_MEAN, 1, 9);
    // Same base index, other input: not derived from channel 1.
    l[10] = Ch(enChType_MIN, 1, 3, 1);
    return l;
}

}  // namespace

TEST(VkrChannelQueries, DerivedChannelsOfABase)
{
    const tChannelDescList l = Fixture();
    struct Case {
        int base, min, max;
    } cases[] = {
        {1, 3, 2},   // by type, whatever the order
        {5, 6, 7},   // a sum base: the first and the second linked slot
        {0, -1, -1}, // nothing linked
        {2, -1, -1}, // a MAX is no base
        {-1, -1, -1},
        {100, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Is_MIN_ChVal_Configured(l, c.base), c.min) << c.base;
        EXPECT_EQ(Is_MAX_ChVal_Configured(l, c.base), c.max) << c.base;
    }
    EXPECT_TRUE(HasChMinAndMax(l, 1));
    EXPECT_FALSE(HasChMinAndMax(l, 5)); // its sums are means, not MIN and MAX
    EXPECT_TRUE(HasChMinOrMax(l, 1));
    EXPECT_FALSE(HasChMinOrMax(l, 0));
    EXPECT_FALSE(HasChMinOrMax(l, 4)); // free slot
    EXPECT_TRUE(IsCh_MIN_MAX(l, 6));
}

TEST(VkrChannelQueries, FirstAndLastChannelOfADeviceStopAtTheFirstOtherDevice)
{
    const tChannelDescList l = Fixture();
    EXPECT_EQ(GetFirstChIndex_of_DevDesc(l, 1), 1);
    EXPECT_EQ(GetLastChIndex_of_DevDesc(l, 1), 7); // free slot 4 skipped, device 2 at 8 ends the run
    EXPECT_EQ(GetFirstChIndex_of_DevDesc(l, 2), 8);
    EXPECT_EQ(GetLastChIndex_of_DevDesc(l, 2), 8);
    EXPECT_EQ(GetFirstChIndex_of_DevDesc(l, 3), -1);
    EXPECT_EQ(GetLastChIndex_of_DevDesc(l, 3), -1);
}

TEST(VkrChannelQueries, WindSpeedLinkNeedsASpeedChannelInUse)
{
    tChannelDescList l{};
    l[0] = Ch(enChType_VECT, 1, 9);
    l[0].uTX83_Type_Index = enTX83_TypeID_WR;
    l[0].uCh_WD_WS_DescIndex = 1;
    l[1] = Ch(enChType_MEAN, 1, 9);
    l[1].uTX83_Type_Index = enTX83_TypeID_WG;
    EXPECT_EQ(GetLinkWsChInd(l, 0), 1);
    l[1].uTX83_Type_Index = enTX83_TypeID_Temperatur;
    EXPECT_EQ(GetLinkWsChInd(l, 0), -1);
    l[1].uTX83_Type_Index = enTX83_TypeID_WG;
    l[0].uCh_WD_WS_DescIndex = 2; // a free slot
    EXPECT_EQ(GetLinkWsChInd(l, 0), -1);
    l[0].uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    EXPECT_EQ(GetLinkWsChInd(l, 0), -1);
    EXPECT_EQ(GetLinkWsChInd(l, 1), -1); // not a direction
}

TEST(VkrChannelQueries, PortTakenByCommandInterpreterOrTelegramOutput)
{
    for (int type = 0; type < enLastDevTypeItem; ++type) {
        tDeviceDescList d{};
        d[4].uDevType = static_cast<uint8_t>(type);
        d[4].uComPortNo = COM2;
        const bool taken = type >= 2 && type <= 18 && type != enDevType_CommonSensor;
        EXPECT_EQ(IsNoneCommonSensorCfg(d, COM2), taken) << type;
        EXPECT_FALSE(IsNoneCommonSensorCfg(d, COM1)) << type;
    }
}
