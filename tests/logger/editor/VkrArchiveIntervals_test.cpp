/*
 * Runs SetArchStoreInt over a small channel list and compares both its result and the interval of
 * the first five slots. An archive is picked by its number together with its kind, mean or
 * extreme, since both kinds number from 1. The result is the count of channels set, or -1 with the
 * list left as it was.
 */
#include "logger/editor/VkrArchiveIntervals.h"

#include "VkrEditorFixtures.h"

#include <gtest/gtest.h>

namespace {

// AV archive 1: slots 0 and 1 (one not archived); EX archive 1: the MAX of slot 0; AV archive 2:
// slot 3; a free slot with archive 1's number left over from a deletion.
tChannelDescList Fixture()
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("A"));
    l[0].uArchiving = 1;
    l[1] = TestChannel(enChType_MEAN, 0, QStringLiteral("B"));
    l[2] = TestChannel(enChType_MAX, 0, QStringLiteral("A_MAX"), enAdcCh_extADC_0, 0);
    l[3] = TestChannel(enChType_MEAN, 0, QStringLiteral("C"));
    l[3].uArchIndex = 2;
    l[4] = TestChannel(enChType_NONE, 0, QStringLiteral("alt"));
    l[0].uArchIndex = l[1].uArchIndex = l[2].uArchIndex = l[4].uArchIndex = 1;
    // Every slot starts at one minute, so a slot set to ten minutes by mistake shows up.
    for (ChannelDesc_t &c : l)
        c.uCalcInt = enStoreInt_1min;
    return l;
}

}  // namespace

TEST(VkrArchiveIntervals, SetsTheIntervalOfOneArchiveOfOneKind)
{
    struct Case {
        int archNo;
        bool bAV;
        int code;
        int result;
        std::array<uint8_t, 5> intervals;
    };
    const uint8_t m = enStoreInt_1min;
    const uint8_t t = enStoreInt_10min;
    // Archive 1 of the mean kind sets slots 0 and 1 and returns 2, while free slot 4 with the same
    // number stays out. Archive numbers 0 and 17 and interval codes -1 and enLastStoreIntItem are
    // refused.
    const Case cases[] = {
        {1, true, t, 2, {t, t, m, m, m}},
        {1, false, t, 1, {m, m, t, m, m}},
        {2, true, t, 1, {m, m, m, t, m}},
        {2, false, t, -1, {m, m, m, m, m}},
        {0, true, t, -1, {m, m, m, m, m}},
        {17, true, t, -1, {m, m, m, m, m}},
        {1, true, -1, -1, {m, m, m, m, m}},
        {1, true, enLastStoreIntItem, -1, {m, m, m, m, m}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.archNo * 100 + c.code);
        tChannelDescList l = Fixture();
        EXPECT_EQ(SetArchStoreInt(l, c.archNo, c.bAV, c.code), c.result);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(l[i].uCalcInt, c.intervals[i]) << i;
    }
}
