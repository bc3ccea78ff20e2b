/*
 * Builds channel lists in memory, edits them and compares the slots afterwards. Channels refer to
 * each other by slot number in three places: the base link, the wind link and the ChN operands of
 * a formula; 255 stands for no link. Deleting or moving renumbers slots, so these references have
 * to be rewritten along with the channels. Adding picks a slot, resets or derives its fields and
 * reports a refusal as -1; its group and device are read from a node of the channel tree.
 */
#include "logger/editor/VkrChannelList.h"

#include "VkrEditorFixtures.h"
#include "logger/model/VkrChannelQueries.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every slot in use and named after its slot, so a name tells where a channel went. Links: 20 is
// derived from 15, 30 from 10, 50 points its wind link at 99, 5 and 6 are a wind pair, 70 is
// derived from 5; the formula of 40 reads channels 12 and 15.
tChannelDescList FullList()
{
    tChannelDescList l{};
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        l[i] = TestChannel(enChType_MEAN, 0, QStringLiteral("K%1").arg(i));
    l[20].uChDescIndex = 15;
    l[30].uChDescIndex = 10;
    l[50].uCh_WD_WS_DescIndex = 99;
    l[5].uCh_WD_WS_DescIndex = 6;
    l[6].uCh_WD_WS_DescIndex = 5;
    l[70].uChDescIndex = 5;
    SetCh_RPN_Formula(&l[40], QStringLiteral("Ch12 Ch15 + "));
    return l;
}

struct SlotExpect {
    int slot;
    const char *name;
    int base;
    int wind;
};

// One delete or move on a full list. A delete uses only a, the slot to remove; a move takes the
// channel from a to b. formulaSlot is where K40 is found afterwards: 39, 40 or 41, depending on
// how the edit shifts it.
struct LinkCase {
    const char *what;
    bool bDelete;
    int a;
    int b;
    std::vector<SlotExpect> expect;
    const char *formulaAt39or40;
    int formulaSlot;
};

}  // namespace

TEST(VkrChannelList, DeleteAndMoveKeepEveryLinkAndOperandOnItsChannel)
{
    // In delete 10, K20 comes down to 19 and its base 15 becomes 14, while K30 loses its base
    // because that was the deleted channel. In move 12 to 40 the channels of 13 to 40 close up by
    // one and K12 lands in 40, so operand Ch12 turns into Ch40 and Ch15 into Ch14. In move 99 to 0
    // the wind link of K50 follows K99 to 0.
    const std::vector<LinkCase> cases{
        {"delete 10", true, 10, 0,
         {{19, "K20", 14, 255}, {29, "K30", 255, 255}, {49, "K50", 255, 98}, {5, "K5", 255, 6}, {69, "K70", 5, 255}},
         "Ch11 Ch14 + ", 39},
        {"delete 0", true, 0, 0, {{19, "K20", 14, 255}, {29, "K30", 9, 255}, {4, "K5", 255, 5}, {5, "K6", 255, 4}},
         "Ch11 Ch14 + ", 39},
        {"delete 99", true, 99, 0, {{50, "K50", 255, 255}, {98, "K98", 255, 255}}, "Ch12 Ch15 + ", 40},
        {"delete 15", true, 15, 0, {{19, "K20", 255, 255}}, "Ch12 Ch15 + ", 39},
        {"move 5 to 6", false, 5, 6, {{5, "K6", 255, 6}, {6, "K5", 255, 5}, {70, "K70", 6, 255}}, "Ch12 Ch15 + ", 40},
        {"move 12 to 40", false, 12, 40, {{40, "K12", 255, 255}, {20, "K21", 255, 255}, {19, "K20", 14, 255}},
         "Ch40 Ch14 + ", 39},
        {"move 99 to 0", false, 99, 0, {{0, "K99", 255, 255}, {51, "K50", 255, 0}, {31, "K30", 11, 255}},
         "Ch13 Ch16 + ", 41},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.what);
        tChannelDescList l = FullList();
        if (c.bDelete) {
            DeleteCh(l, c.a);
        } else {
            ASSERT_EQ(MoveCh(l, c.a, c.b), MoveChResult::Moved);
        }
        for (const SlotExpect &e : c.expect) {
            SCOPED_TRACE(e.slot);
            EXPECT_EQ(GetChName_ger(&l[e.slot]), QString::fromLatin1(e.name));
            EXPECT_EQ(l[e.slot].uChDescIndex, e.base);
            EXPECT_EQ(l[e.slot].uCh_WD_WS_DescIndex, e.wind);
        }
        EXPECT_EQ(GetCh_RPN_Formula(&l[c.formulaSlot]), QString::fromLatin1(c.formulaAt39or40));
        // Closing the gap leaves one slot over at the end. Only its type is tested, since that
        // alone marks it as free and its other bytes may be left behind.
        if (c.bDelete) {
            EXPECT_EQ(l[99].uChType, enChType_NONE);
        }
    }
}

// Slots run from 0 to 99. Comparing the complete list also catches changes to links and formulas
// of channels that are not involved.
TEST(VkrChannelList, OutOfRangeOrEqualIndexesChangeNothing)
{
    const tChannelDescList before = FullList();
    tChannelDescList l = before;
    DeleteCh(l, 100);
    DeleteCh(l, -1);
    EXPECT_EQ(MoveCh(l, 7, 7), MoveChResult::Unchanged);
    EXPECT_EQ(MoveCh(l, 7, 100), MoveChResult::Unchanged);
    EXPECT_EQ(l, before);
}

// Moving 9 to 10 would rewrite each Ch9 as Ch10 and grow the 32 operands from 4 to 5 characters,
// 160 in a field of 128. This has to be noticed before the list is touched, as otherwise slots and
// operands would disagree. The last argument returns the slot of the formula.
TEST(VkrChannelList, MoveThatWouldOverflowAFormulaIsRefusedWhole)
{
    tChannelDescList l = FullList();
    // 32 operands "Ch9 " fill the 128 bytes; as "Ch10 " they would not fit.
    QString formula;
    for (int i = 0; i < 32; ++i)
        formula += QStringLiteral("Ch9 ");
    SetCh_RPN_Formula(&l[60], formula);
    ASSERT_EQ(GetCh_RPN_Formula(&l[60]).size(), 128);
    const tChannelDescList before = l;
    int overflow = -1;
    EXPECT_EQ(MoveCh(l, 9, 10, &overflow), MoveChResult::FormulaTooLong);
    EXPECT_EQ(overflow, 60);
    EXPECT_EQ(l, before);
    EXPECT_TRUE(MoveChRefusedText(overflow).contains(QLatin1String("60")));
    // Moving the other way shortens the operands and is fine.
    EXPECT_EQ(MoveCh(l, 9, 8), MoveChResult::Moved);
    EXPECT_TRUE(GetCh_RPN_Formula(&l[60]).startsWith(QLatin1String("Ch8 Ch8 ")));
}

// Slots 0 to 6 are taken, so AddCh picks 7 and numbers the default names after it. The slot is
// prepared with values other than the defaults; a reset that skipped one of them would let the old
// channel show through.
TEST(VkrChannelList, NewChannelGetsTheDefaultsAndNothingOfTheSlotsFormerChannel)
{
    tChannelDescList l{};
    for (int i = 0; i < 7; ++i)
        l[i] = TestChannel(enChType_MEAN, 1, QStringLiteral("X"));
    // Slot 7 is free but still holds a deleted channel's bytes.
    l[7] = TestChannel(enChType_NONE, 1, QStringLiteral("old"));
    l[7].uSensorSupply = enChSensSupply_12V;
    SetCh_RPN_Formula(&l[7], QStringLiteral("Ch1 "));
    l[7].uGain4_Lcd_Scale = LCD_VISIBLE_BIT;

    const int slot = AddCh(l, TestDevices(), TVkrTreeRole::COM1, 1, ADD_CH_NEW);
    ASSERT_EQ(slot, 7);
    const ChannelDesc_t &c = l[7];
    EXPECT_EQ(GetChName_ger(&c), QStringLiteral("Kanal7"));
    EXPECT_EQ(GetChName_eng(&c), QStringLiteral("Channel7"));
    EXPECT_EQ(c.uChType, enChType_MEAN);
    EXPECT_EQ(c.uDevDescIndex, 1);
    EXPECT_EQ(c.uAdcChannel, enAdcCh_COMMON_SENSOR);
    EXPECT_EQ(c.sPreScaleGain, 1000000);
    EXPECT_EQ(c.sGain_4, 1000000000);
    // Comparing with exactly 9 also proves that the LCD_VISIBLE_BIT of the old uGain4_Lcd_Scale is
    // gone.
    for (uint8_t s : {c.uGain4_Lcd_Scale, c.uGain3_Lcd_Scale, c.uGain2_Lcd_Scale, c.uGain1_Lcd_Scale, c.uOffset_Lcd_Scale})
        EXPECT_EQ(s, 9);
    EXPECT_EQ(c.sGain_3 | c.sGain_2 | c.sGain_1 | c.sOffset, 0);
    EXPECT_EQ(c.uTotDigits, 4);
    EXPECT_EQ(c.uPostDigits, 1);
    EXPECT_EQ(c.uChDescIndex, 255);
    EXPECT_EQ(c.uCh_WD_WS_DescIndex, 255);
    EXPECT_EQ(c.uMeasInt, enMeasInt_1s);
    EXPECT_EQ(c.uCalcInt, enStoreInt_1min);
    EXPECT_EQ(c.uSensorSupply, enChSensSupply_NONE);
    EXPECT_TRUE(GetCh_RPN_Formula(&c).isEmpty());
}

// The refused calls leave slot 0 free, which is why the first successful one returns 0. The group
// decides the input code: a formula for Calculated, none for FixedIo.
TEST(VkrChannelList, AddingRespectsGroupDeviceAndTheLastTwoSlots)
{
    const tDeviceDescList devices = TestDevices();
    tChannelDescList l{};
    EXPECT_EQ(AddCh(l, devices, std::nullopt, 0, ADD_CH_NEW), -1);
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::COM1, 2, ADD_CH_NEW), -1) << "free device slot";
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::COM1, 10, ADD_CH_NEW), -1);
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::Calculated, 0, ADD_CH_NEW), 0);
    EXPECT_EQ(l[0].uAdcChannel, enAdcCh_FORMULA_RPN);
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::FixedIo, 0, ADD_CH_NEW), 1);
    EXPECT_EQ(l[1].uAdcChannel, enAdcCh_NONE);

    // The slots from ADD_CH_SLOT_LIMIT on stay free, so the refusals below come from the limit and
    // not from a full list. Derived channels are bound by it too.
    for (int i = 0; i < ADD_CH_SLOT_LIMIT; ++i)
        l[i] = TestChannel(enChType_MEAN, 0, QStringLiteral("X"));
    const tChannelDescList full = l;
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::COM1, 1, ADD_CH_NEW), -1);
    EXPECT_EQ(AddCh(l, devices, TVkrTreeRole::COM1, 1, ADD_CH_MAX, 3), -1);
    EXPECT_EQ(l, full);
}

TEST(VkrChannelList, GroupAndDeviceOfANewChannelComeFromTheTree)
{
    // COM1 root, its device, a channel of the device; the calculated root and a formula channel.
    const auto node = [](TVkrTreeRole role, int parent, int channel = -1) {
        TVkrTreeNode n;
        n.role = role;
        n.parent = parent;
        n.iChDescIndex = channel;
        return n;
    };
    const TVkrTree tree{node(TVkrTreeRole::COM1, -1), node(TVkrTreeRole::Device, 0), node(TVkrTreeRole::Channel, 1, 4),
                        node(TVkrTreeRole::Calculated, -1), node(TVkrTreeRole::Channel, 3, 9)};
    // A root gives its own role, another node the role of its parent, so a channel under a device
    // yields Device and not the port. AddChGroupOfChannel starts from the channel's slot number
    // instead and climbs past the device to COM1.
    EXPECT_EQ(AddChGroup(tree, 0), TVkrTreeRole::COM1);
    EXPECT_EQ(AddChGroup(tree, 1), TVkrTreeRole::COM1);
    EXPECT_EQ(AddChGroup(tree, 2), TVkrTreeRole::Device);
    EXPECT_EQ(AddChGroup(tree, 4), TVkrTreeRole::Calculated);
    EXPECT_EQ(AddChGroup(tree, 5), std::nullopt);
    EXPECT_EQ(AddChGroupOfChannel(tree, 4), TVkrTreeRole::COM1);
    EXPECT_EQ(AddChGroupOfChannel(tree, 9), TVkrTreeRole::Calculated);
    EXPECT_EQ(AddChGroupOfChannel(tree, 5), std::nullopt);
    EXPECT_EQ(AddChDevice(tree, 3, 4), 0);
    EXPECT_EQ(AddChDevice(tree, 4, 4), 4);
    EXPECT_EQ(AddChAdcCode(TVkrTreeRole::COM2), enAdcCh_COMMON_SENSOR);
    EXPECT_EQ(AddChAdcCode(TVkrTreeRole::Device), enAdcCh_NONE);
}

// A derived name is cut so that base and suffix together have 16 characters: of the base's 15, 12
// stay before _MAX and 11 before _SUM1. The counter difference changes to type MIN or MAX, whereas
// the time amount keeps its type.
TEST(VkrChannelList, DerivedChannelsTakeNameSuffixTypeAndLink)
{
    struct Case {
        uint8_t baseType;
        int attribute;
        const char *name;
        uint8_t type;
    };
    const Case cases[] = {
        {enChType_MEAN, ADD_CH_MAX, "ABCDEFGHIJKL_MAX", enChType_MAX},
        {enChType_MEAN, ADD_CH_MIN, "ABCDEFGHIJKL_MIN", enChType_MIN},
        {enChType_COUNTER_DIFF, ADD_CH_MIN, "ABCDEFGHIJK_SUM1", enChType_MIN},
        {enChType_COUNTER_DIFF, ADD_CH_MAX, "ABCDEFGHIJK_SUM2", enChType_MAX},
        {enChType_TIME_AMOUNT, ADD_CH_MIN, "ABCDEFGHIJK_SUM1", enChType_TIME_AMOUNT},
        {enChType_TIME_AMOUNT, ADD_CH_MAX, "ABCDEFGHIJK_SUM2", enChType_TIME_AMOUNT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tChannelDescList l{};
        l[0] = TestChannel(enChType_MEAN, 1, QStringLiteral("A"));
        l[1] = TestChannel(c.baseType, 1, QStringLiteral("ABCDEFGHIJKLMNO"), enAdcCh_NS1);
        // The base gets a wind link and visible LCD bits so that the checks can tell what is
        // copied: the link is dropped, the bit is cleared on gain 4 and kept on the offset.
        l[1].uCh_WD_WS_DescIndex = 0;
        l[1].uGain4_Lcd_Scale = LCD_VISIBLE_BIT | 9;
        l[1].uOffset_Lcd_Scale = LCD_VISIBLE_BIT | 9;
        // With -1 passed as device, the device 1 checked below can only come from the base.
        const int slot = AddCh(l, TestDevices(), TVkrTreeRole::COM1, -1, c.attribute, 1);
        ASSERT_EQ(slot, 2);
        EXPECT_EQ(GetChName_ger(&l[2]), QString::fromLatin1(c.name));
        EXPECT_EQ(l[2].uChType, c.type);
        EXPECT_EQ(l[2].uChDescIndex, 1);
        EXPECT_EQ(l[2].uCh_WD_WS_DescIndex, 255);
        EXPECT_EQ(l[2].uDevDescIndex, 1);
        EXPECT_EQ(l[2].uGain4_Lcd_Scale, 9);
        EXPECT_EQ(l[2].uOffset_Lcd_Scale, LCD_VISIBLE_BIT | 9);
        // A lone sum channel counts as the first one; the lookups of the window find it.
        const int found = c.attribute == ADD_CH_MIN || c.baseType != enChType_MEAN ? Is_MIN_ChVal_Configured(l, 1)
                                                                                    : Is_MAX_ChVal_Configured(l, 1);
        EXPECT_EQ(found, 2);
    }
}

// A neighbour counts only if it belongs to the same device. Slots 1 to 3 hold device 1 between two
// others, so slot 1 has no way up and slot 3 no way down, which is reported as -1 like an index
// out of range.
TEST(VkrChannelList, UpAndDownStayWithinTheDevicesRun)
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("L"));
    l[1] = TestChannel(enChType_MEAN, 1, QStringLiteral("A"));
    l[2] = TestChannel(enChType_MEAN, 1, QStringLiteral("B"));
    l[3] = TestChannel(enChType_MEAN, 1, QStringLiteral("C"));
    l[4] = TestChannel(enChType_MEAN, 2, QStringLiteral("D"));
    EXPECT_EQ(ChUpTarget(l, 1, 1), -1);
    EXPECT_EQ(ChUpTarget(l, 1, 2), 1);
    EXPECT_EQ(ChDownTarget(l, 1, 3), -1);
    EXPECT_EQ(ChDownTarget(l, 1, 2), 3);
    EXPECT_EQ(ChDownTarget(l, 10, 2), -1);
    EXPECT_EQ(ChUpTarget(l, 1, 100), -1);
}

// Both functions reach the derived channels through their base link, here slots 1 and 2 pointing
// at 0, and leave the unlinked channel in 3 alone. DerivedCh_AdjAttr returns whether it altered
// anything; no channel is linked to slot 50, so that call gives false.
TEST(VkrChannelList, DerivedChannelsFollowTheBaseArchivingAndDigits)
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("B"));
    l[0].uTotDigits = 6;
    l[0].uPostDigits = 2;
    l[1] = TestChannel(enChType_MAX, 0, QStringLiteral("B_MAX"), enAdcCh_extADC_0, 0);
    l[2] = TestChannel(enChType_MIN, 0, QStringLiteral("B_MIN"), enAdcCh_extADC_0, 0);
    l[3] = TestChannel(enChType_MEAN, 0, QStringLiteral("other"));
    ArchivingExVal(l, 0, true);
    EXPECT_EQ(l[1].uArchiving, 1);
    EXPECT_EQ(l[2].uArchiving, 1);
    EXPECT_EQ(l[3].uArchiving, 0);
    ArchivingExVal(l, 0, false);
    EXPECT_EQ(l[1].uArchiving, 0);

    EXPECT_TRUE(DerivedCh_AdjAttr(l, 0));
    EXPECT_EQ(l[1].uTotDigits, 6);
    EXPECT_EQ(l[2].uPostDigits, 2);
    EXPECT_EQ(l[3].uTotDigits, 0);
    EXPECT_FALSE(DerivedCh_AdjAttr(l, 0)) << "nothing left to change";
    EXPECT_FALSE(DerivedCh_AdjAttr(l, 50));
}
