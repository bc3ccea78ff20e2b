/*
 * Checks two lookups over hand-filled channel and device lists: whether a channel counts as a
 * derived extreme, and which device type or interpreter answers for a COM port. The port lookups
 * return their value and report the slot through the last argument, so the tests check both after
 * a call.
 */
#include "logger/model/VkrPortQueries.h"

#include <gtest/gtest.h>

TEST(VkrPortQueries, DerivedExtremesAreMinMaxAndTimeAmountSums)
{
    tChannelDescList ch{};
    ch[0].uChType = enChType_MEAN;
    ch[1].uChType = enChType_MIN;
    ch[1].uChDescIndex = 0;
    ch[2].uChType = enChType_MAX;  // MIN and MAX count by their type alone
    ch[3].uChType = enChType_TIME_AMOUNT;
    ch[4].uChType = enChType_TIME_AMOUNT;
    ch[4].uChDescIndex = 3;
    ch[5].uChType = enChType_MEAN;
    ch[5].uChDescIndex = 5;  // pointing at itself is no base
    ch[6].uChType = enChType_MEAN;
    ch[6].uChDescIndex = 3;
    // Channel 3 keeps its default uChDescIndex and yields false, while channel 4 has the same type
    // but points at 3 and yields true.
    const bool expected[] = {false, true, true, false, true, false, true};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(IsCh_MIN_MAX(ch, i), expected[i]) << i;
    EXPECT_FALSE(IsCh_MIN_MAX(ch, -1));
    EXPECT_FALSE(IsCh_MIN_MAX(ch, 100));
}

TEST(VkrPortQueries, FirstUsedSlotOnThePortAnswers)
{
    tDeviceDescList dev{};
    tChannelDescList ch{};
    // Starts at a value other than -1, so the check below proves that a lookup without a hit
    // writes the slot.
    int slot = 99;
    EXPECT_EQ(GetDeviceTypeComx(dev, ch, QStringLiteral("COM1"), slot), 19);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(GetInterpreterComx(dev, ch, QStringLiteral("COM2"), slot), 2);
    EXPECT_EQ(slot, -1);
    dev[1].uDevType = enDevType_NONE;  // free slots on the port do not count
    dev[1].uComPortNo = COM2;
    dev[4].uDevType = enDevType_CmdInt;
    dev[4].uComPortNo = COM2;
    dev[4].uInterpreterTyp = enCI_MODBUS_RTU;
    dev[6].uDevType = enDevType_CommonSensor;
    dev[6].uComPortNo = COM2;
    EXPECT_EQ(GetDeviceTypeComx(dev, ch, QStringLiteral("COM2"), slot), enDevType_CmdInt);
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(GetInterpreterComx(dev, ch, QStringLiteral("COM2"), slot), enCI_MODBUS_RTU);
    // slot still holds 4 from the calls before, so -1 shows that a miss resets it.
    EXPECT_EQ(GetDeviceTypeComx(dev, ch, QStringLiteral("USB"), slot), 19);
    EXPECT_EQ(slot, -1);
}
