#include "logger/model/TConfigState.h"

#include <gtest/gtest.h>

// Clearing marks slots free and keeps their other bytes: a loader relies on the marks, and a
// slot's old bytes never count while it is free.
TEST(TConfigState, DeInitMarksEverySlotFreeAndKeepsTheOtherBytes)
{
    TConfigState s;
    s.DeviceDescList_PC()[3].uDevType = enDevType_CommonSensor;
    s.DeviceDescList_PC()[3].uComPortNo = 2;
    s.ChannelDescList_PC()[42].uChType = 1;
    s.ChannelDescList_PC()[42].uChDescIndex = 7;
    s.ChannelDescList_PC()[42].uArchiving = 1;

    EXPECT_EQ(DeInitDevDescList(s.DeviceDescList_PC()), 0);
    EXPECT_EQ(DeInitChDescList(s.ChannelDescList_PC()), 0);

    for (const DeviceDesc_t &d : s.DeviceDescList_PC())
        EXPECT_EQ(d.uDevType, enDevType_NONE);
    for (const ChannelDesc_t &c : s.ChannelDescList_PC()) {
        EXPECT_EQ(c.uChType, 0);
        EXPECT_EQ(c.uAdcChannel, enAdcCh_NONE);
        EXPECT_EQ(c.uChDescIndex, CH_DESC_INDEX_NONE);
    }
    EXPECT_EQ(s.DeviceDescList_PC()[3].uComPortNo, 2);
    EXPECT_EQ(s.ChannelDescList_PC()[42].uArchiving, 1);
}
