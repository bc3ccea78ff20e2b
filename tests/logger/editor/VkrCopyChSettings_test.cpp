/*
 * Checks how one channel's settings are spread over the other channels of its device, and how the
 * dialog offers the choice. A fixture fills a configuration with eight channels and builds the
 * channel tree from it; a test then picks flags, runs the copy on the live list and compares slots
 * with a snapshot or expected values. When derived channels are deleted, later ones move down, so
 * slot numbers from before the copy no longer hold and the returned source or a lookup by name is
 * used. The dialog test stands apart.
 */
#include "logger/editor/VkrCopyChSettings.h"

#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/model/VkrChannelQueries.h"

#include "VkrEditorFixtures.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kSensor = 1;

// Device 1 on COM1 with the source "Quelle" and its MAX channel and three further input channels,
// one of them with a MAX channel in the slot below the source; a channel of another device and an
// input-0 channel of the same device stay out of every copy.
struct CopyFixture {
    TConfigState state;
    // Both references alias the configuration, so the tree builder sees what is written through
    // them; state has to stay declared ahead of them.
    tChannelDescList &ch = state.ChannelDescList_PC();
    tDeviceDescList &dev = state.DeviceDescList_PC();
    TVkrTree tree;

    CopyFixture()
    {
        dev = TestDevices();
        for (ChannelDesc_t &c : ch)
            c = ChannelDesc_t{};
        ch[0] = TestChannel(enChType_MEAN, kSensor, QStringLiteral("A"), enAdcCh_COMMON_SENSOR);
        ch[1] = TestChannel(enChType_MAX, kSensor, QStringLiteral("A_MAX"), enAdcCh_COMMON_SENSOR, 0);
        ch[2] = TestChannel(enChType_MEAN, kSensor, QStringLiteral("Quelle"), enAdcCh_COMMON_SENSOR);
        ch[3] = TestChannel(enChType_MAX, kSensor, QStringLiteral("Quelle_MAX"), enAdcCh_COMMON_SENSOR, 2);
        ch[4] = TestChannel(enChType_MEAN, kSensor, QStringLiteral("B"), enAdcCh_COMMON_SENSOR);
        ch[5] = TestChannel(enChType_MEAN, 0, QStringLiteral("Anderes"), enAdcCh_extADC_0);
        ch[6] = TestChannel(enChType_MEAN, kSensor, QStringLiteral("Ohne Eingang"), enAdcCh_NONE);
        ch[7] = TestChannel(enChType_MEAN, kSensor, QStringLiteral("C"), enAdcCh_COMMON_SENSOR);
        ChannelDesc_t &src = ch[2];
        // The source's storing interval of 7 and its MAX channel's 9 differ, so a check can tell
        // which of the two a target got its interval from.
        src.uTotDigits = 6;
        src.uPostDigits = 3;
        src.uMeasInt = 4;
        src.uCalcInt = 7;
        src.uArchiving = 1;
        src.uWebCtrlType = 2;
        src.sGain_4 = 12345;
        src.uGain4_Lcd_Scale = 3;
        ch[3].uCalcInt = 9;
        // Built last, because the tree describes the list as it stands at this moment; a test that
        // deletes a slot builds it again before copying.
        tree = BuildChannelTree(state, true).tree;
    }

    // Finds a channel by its German name, passing over empty slots; -1 if none carries it.
    int Slot(const char *name) const
    {
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            if (ch[i].uChType != enChType_NONE && GetChName_ger(&ch[i]) == QString::fromUtf8(name))
                return i;
        return -1;
    }
    // Changes ch in place. bMin and bMax say which derived channels the targets shall have and
    // take effect only together with bMinMax; source 2 is "Quelle".
    TCopyChSettingsResult Copy(const TCopyChSettingsChoice &choice, bool bMin, bool bMax, int source = 2)
    {
        return CopyChSettingsToDevice(ch, dev, tree, source, choice, bMin, bMax);
    }
};

TCopyChSettingsChoice Only(bool TCopyChSettingsChoice::*flag)
{
    TCopyChSettingsChoice c;
    c.*flag = true;
    return c;
}

}  // namespace

TEST(VkrCopyChSettings, CopiesOnlyTheTickedSettingToTheDevicesInputChannels)
{
    CopyFixture f;
    const tChannelDescList before = f.ch;
    const TCopyChSettingsResult r = f.Copy(Only(&TCopyChSettingsChoice::bTotalDigits), false, false);
    EXPECT_EQ(r.source, 2);
    EXPECT_FALSE(r.bDerivedHandled);
    for (int slot : {0, 1, 3, 4, 7}) {
        // Only the digits are altered in the copy of the old descriptor, so comparing whole
        // descriptors also catches a field that changed without being ticked.
        ChannelDesc_t expected = before[slot];
        expected.uTotDigits = 6;
        EXPECT_EQ(f.ch[slot], expected) << "slot " << slot;
    }
    for (int slot : {2, 5, 6})
        EXPECT_EQ(f.ch[slot], before[slot]) << "slot " << slot << " is the source, another device or input 0";
}

TEST(VkrCopyChSettings, StoringIntervalsGoToMeanOrExtremeChannelsOnly)
{
    TCopyChSettingsChoice both;
    both.bStoreIntMean = true;
    both.bStoreIntEx = true;
    CopyFixture f;
    f.Copy(both, false, true);
    EXPECT_EQ(f.ch[0].uCalcInt, 7);
    EXPECT_EQ(f.ch[1].uCalcInt, 9) << "an extreme channel gets the source's MAX channel's interval";
    EXPECT_EQ(f.ch[4].uCalcInt, 7);

    CopyFixture noMax;
    // Slot 3 lies above the source, so the source stays in slot 2 and the default argument of Copy
    // still fits.
    DeleteCh(noMax.ch, 3);
    noMax.tree = BuildChannelTree(noMax.state, true).tree;
    noMax.Copy(both, false, false);
    EXPECT_EQ(noMax.ch[1].uCalcInt, 0) << "without a MAX channel of the source no extreme interval is copied";
    EXPECT_EQ(noMax.ch[0].uCalcInt, 7);
}

// With MIN wanted and MAX not, each target loses its MAX channel and gains a MIN channel. A_MAX
// leaves slot 1 and "Quelle" moves from 2 to 1, so the walk over the targets must neither skip a
// channel that moved nor miss an added one.
TEST(VkrCopyChSettings, DerivedChannelsFollowTheSourceEvenWhenADeletionMovesTheSource)
{
    CopyFixture f;
    TCopyChSettingsChoice choice = Only(&TCopyChSettingsChoice::bMinMax);
    choice.bTotalDigits = true;
    choice.bPolynom = true;
    const TCopyChSettingsResult r = f.Copy(choice, true, false);
    EXPECT_TRUE(r.bDerivedHandled);
    // A_MAX below the source went first, so the source now sits one slot lower.
    ASSERT_EQ(r.source, f.Slot("Quelle"));
    EXPECT_EQ(r.source, 1);
    for (const char *name : {"A", "B", "C"}) {
        const int slot = f.Slot(name);
        ASSERT_GE(slot, 0) << name;
        EXPECT_LT(Is_MAX_ChVal_Configured(f.ch, slot), 0) << name;
        const int min = Is_MIN_ChVal_Configured(f.ch, slot);
        ASSERT_GE(min, 0) << name;
        EXPECT_EQ(f.ch[slot].uTotDigits, 6) << name << ": no target skipped after the deletion";
        EXPECT_EQ(f.ch[slot].sGain_4, 12345) << name;
        EXPECT_EQ(f.ch[min].uTotDigits, 6) << name << ": the added MIN channel is visited as well";
    }
    EXPECT_EQ(f.Slot("A_MAX"), -1);
    EXPECT_GE(Is_MAX_ChVal_Configured(f.ch, r.source), 0) << "the source keeps its own derived channels";
    EXPECT_EQ(f.ch[f.Slot("Anderes")].uTotDigits, 0);
}

TEST(VkrCopyChSettings, ChannelTypeNeverTurnsDerivedChannelsIntoBaseChannels)
{
    CopyFixture f;
    f.ch[2].uChType = enChType_VECT;
    f.Copy(Only(&TCopyChSettingsChoice::bChType), false, false);
    EXPECT_EQ(f.ch[0].uChType, enChType_VECT);
    EXPECT_EQ(f.ch[1].uChType, enChType_MAX);
    EXPECT_EQ(f.ch[3].uChType, enChType_MAX);

    CopyFixture fromMax;
    const tChannelDescList before = fromMax.ch;
    fromMax.Copy(Only(&TCopyChSettingsChoice::bChType), false, false, 3);
    EXPECT_EQ(fromMax.ch, before) << "a shown MAX channel gives its type to nobody";
}

TEST(VkrCopyChSettings, NothingTickedOrNoSourceChangesNothing)
{
    CopyFixture f;
    const tChannelDescList before = f.ch;
    EXPECT_FALSE(f.Copy({}, true, true).bDerivedHandled);
    // Slot 50 is empty and 100 is one past the last slot; both have to be turned away before a
    // channel is deleted or added.
    EXPECT_FALSE(f.Copy(Only(&TCopyChSettingsChoice::bMinMax), true, true, 50).bDerivedHandled);
    EXPECT_FALSE(f.Copy(Only(&TCopyChSettingsChoice::bMinMax), true, true, 100).bDerivedHandled);
    EXPECT_EQ(f.ch, before);
}

TEST(TSelCh2CpyAllCh_Form, TicksStayAndMapToTheirSettings)
{
    TSelCh2CpyAllCh_Form form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Einstellungen auf andere Kanäle übertragen"));
    EXPECT_FALSE(form.Choice().Any());
    form.findChild<QCheckBox *>(QStringLiteral("StoreInt_EX_CH_CheckBox"))->setChecked(true);
    form.findChild<QCheckBox *>(QStringLiteral("MinMax_Enable_CheckBox"))->setChecked(true);
    form.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    EXPECT_EQ(form.result(), 1);
    const TCopyChSettingsChoice got = form.Choice();
    EXPECT_TRUE(got.bStoreIntEx && got.bMinMax);
    EXPECT_FALSE(got.bTotalDigits || got.bPostDigits || got.bMeasInt || got.bStoreIntMean || got.bChType ||
                 got.bPrescale || got.bPolynom || got.bWebCtrlType || got.bArchiving || got.bActive);
    form.findChild<QPushButton *>(QStringLiteral("Abbruch_Button"))->click();
    EXPECT_EQ(form.result(), -1);
    // Sets the result back to 1, so that the -1 after closing comes from the close box and not
    // from the cancel button before.
    form.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    form.show();
    form.close();
    EXPECT_EQ(form.result(), -1) << "the close box cancels";
    EXPECT_TRUE(form.Choice().bMinMax) << "the ticks stay for the next use";
}

// Slot 3 is a MAX channel whose base "Quelle" is itself a target, so taking MAX away from every
// target would delete the very channel being copied from. It survives, while A_MAX goes and shifts
// it to slot 2.
TEST(VkrCopyChSettings, TheShownChannelIsNeverDeletedAsATargetsDerivedChannel)
{
    CopyFixture f;
    const TCopyChSettingsResult r = f.Copy(Only(&TCopyChSettingsChoice::bMinMax), false, false, 3);
    ASSERT_EQ(r.source, f.Slot("Quelle_MAX"));
    EXPECT_EQ(Is_MAX_ChVal_Configured(f.ch, f.Slot("Quelle")), r.source);
    EXPECT_EQ(f.Slot("A_MAX"), -1) << "other targets still lose theirs";
}
