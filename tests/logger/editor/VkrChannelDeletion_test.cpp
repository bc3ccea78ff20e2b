/*
 * Checks deleting a channel with its derived MIN and MAX channels. PlanChannelDeletion collects
 * the target slots, names and references without changing the list, the question text is made from
 * that plan, and ExecuteChannelDeletion then carries it out. Each deletion moves the later slots
 * down by one, so targets run from high to low and links and formula operands are renumbered on
 * the way. A plan fits only the list it was made from.
 */
#include "logger/editor/VkrChannelDeletion.h"

#include "VkrEditorFixtures.h"

#include <gtest/gtest.h>

namespace {

// Slot 2 is a mean channel whose MAX lies below it (slot 1) and whose MIN above (slot 4); slot 3
// is unrelated; slot 5 reads slot 2 in its formula; slot 6 is the MIN of slot 3.
tChannelDescList Fixture()
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("Null"));
    l[1] = TestChannel(enChType_MAX, 0, QStringLiteral("Wind_MAX"), enAdcCh_extADC_0, 2);
    l[2] = TestChannel(enChType_MEAN, 0, QStringLiteral("Wind"));
    l[3] = TestChannel(enChType_MEAN, 0, QStringLiteral("Temp"));
    l[4] = TestChannel(enChType_MIN, 0, QStringLiteral("Wind_MIN"), enAdcCh_extADC_0, 2);
    l[5] = TestChannel(enChType_MEAN, 0, QStringLiteral("Summe"), enAdcCh_FORMULA_RPN);
    // Slot 2 is read twice and slot 3 once, so the reference texts can show one line per operand.
    SetCh_RPN_Formula(&l[5], QStringLiteral("Ch2 Ch3 + Ch2 * "));
    l[6] = TestChannel(enChType_MIN, 0, QStringLiteral("Temp_MIN"), enAdcCh_extADC_0, 3);
    return l;
}

const QString DEU = QStringLiteral("DEU");

}  // namespace

TEST(VkrChannelDeletion, DeletesTheChannelWithExactlyItsMinAndMax)
{
    tChannelDescList l = Fixture();
    const TChDeletePlan plan = PlanChannelDeletion(l, 2, TChDeletePage::Mean, false, false, DEU);
    // Highest slot first: removing 4 leaves 2 and 1 where they are, and removing 2 leaves 1. In
    // rising order the later numbers would point at the wrong channels.
    EXPECT_EQ(plan.targets, (std::vector<int>{4, 2, 1}));
    EXPECT_TRUE(plan.bChannelItself);
    EXPECT_EQ(plan.sNames, QStringLiteral("\nWind\nWind_MIN\nWind_MAX"));
    EXPECT_EQ(DeleteChQuestionText(plan), QStringLiteral("Wollen Sie den Kanal\n\nWind\nWind_MIN\nWind_MAX\n\nlöschen ?"));
    EXPECT_EQ(DeleteChQuestionCaption(), QStringLiteral("Kanal löschen"));

    // The shown channel is gone itself, so there is no slot to go back to and the result is -1.
    EXPECT_EQ(ExecuteChannelDeletion(l, plan), -1);
    EXPECT_EQ(GetChName_ger(&l[0]), QStringLiteral("Null"));
    EXPECT_EQ(GetChName_ger(&l[1]), QStringLiteral("Temp"));
    EXPECT_EQ(GetChName_ger(&l[2]), QStringLiteral("Summe"));
    EXPECT_EQ(GetChName_ger(&l[3]), QStringLiteral("Temp_MIN"));
    // Temp_MIN still belongs to Temp: its link goes from 3 to 2 when slot 2 is removed, then to 1
    // when slot 1 is.
    EXPECT_EQ(l[3].uChDescIndex, 1);
    EXPECT_EQ(l[4].uChType, enChType_NONE);
    // Ch3 follows Temp to slot 1. The operand of the deleted Wind keeps its number at that
    // deletion (the reference box named it) and then shifts with the later one below it.
    EXPECT_EQ(GetCh_RPN_Formula(&l[2]), QStringLiteral("Ch1 Ch1 + Ch1 * "));
}

TEST(VkrChannelDeletion, DeletingOnlyADerivedChannelBelowKeepsTheShownChannelAtItsNewSlot)
{
    struct Case {
        TChDeletePage page;
        bool bMinOnly;
        bool bMaxOnly;
        std::vector<int> targets;
        int shownAfter;
    };
    // Wind starts in slot 2. Removing its MAX in slot 1 moves it to 1, while removing its MIN in
    // slot 4 leaves it at 2. On the mean page the two flags choose the derived channels and spare
    // Wind.
    const Case cases[] = {
        {TChDeletePage::Max, false, false, {1}, 1},
        {TChDeletePage::Min, false, false, {4}, 2},
        {TChDeletePage::Mean, false, true, {1}, 1},
        {TChDeletePage::Mean, true, true, {4, 1}, 1},
    };
    for (const Case &c : cases) {
        tChannelDescList l = Fixture();
        const TChDeletePlan plan = PlanChannelDeletion(l, 2, c.page, c.bMinOnly, c.bMaxOnly, DEU);
        EXPECT_EQ(plan.targets, c.targets);
        EXPECT_FALSE(plan.bChannelItself);
        const int shown = ExecuteChannelDeletion(l, plan);
        EXPECT_EQ(shown, c.shownAfter);
        EXPECT_EQ(GetChName_ger(&l[shown]), QStringLiteral("Wind"));
    }
}

TEST(VkrChannelDeletion, ReferencesNameDerivedChannelsAndFormulaOperandsInBothLanguages)
{
    const tChannelDescList l = Fixture();
    QString text;
    EXPECT_TRUE(GetChReferences(l, 2, DEU, text));
    // Derived channels come in slot order. Slot 5 appears twice because its formula names Ch2
    // twice.
    EXPECT_EQ(text, QStringLiteral("Referenz zu Kanal1 (Wind_MAX)\nReferenz zu Kanal4 (Wind_MIN)\n"
                                   "Referenz zu Kanal5 (Summe) / RPN Formel\nReferenz zu Kanal5 (Summe) / RPN Formel\n"));
    text.clear();
    EXPECT_TRUE(GetChReferences(l, 3, QStringLiteral("ENG"), text));
    EXPECT_EQ(text, QStringLiteral("Reference to channel5 (Summee) / RPN Calculation\n"
                                   "Reference to channel6 (Temp_MINe)\n"));
    // When nothing refers to the channel, the caller's text must stay untouched.
    text = QStringLiteral("kept");
    EXPECT_FALSE(GetChReferences(l, 0, DEU, text));
    EXPECT_EQ(text, QStringLiteral("kept"));

    // Both lines come from slot 3. Its MIN in slot 6 is listed as a reference even though the plan
    // deletes it too.
    const TChDeletePlan plan = PlanChannelDeletion(l, 3, TChDeletePage::Mean, false, false, DEU);
    // MIN first, then the channel itself.
    EXPECT_EQ(plan.sReferences, QStringLiteral("Referenz zu Kanal5 (Summe) / RPN Formel\nReferenz zu Kanal6 (Temp_MIN)\n"));
}

TEST(VkrChannelDeletion, DelChannel2DeletesTheAskedDerivedChannelsHigherFirst)
{
    tChannelDescList l = Fixture();
    // The returned slots are the numbers before the deletion. Wind then sits in slot 1, which is
    // why the next call asks for 1.
    EXPECT_EQ(DelChannel2(l, true, true, 2), (std::vector<int>{4, 1}));
    EXPECT_EQ(GetChName_ger(&l[1]), QStringLiteral("Wind"));
    EXPECT_EQ(GetChName_ger(&l[2]), QStringLiteral("Temp"));
    EXPECT_EQ(GetChName_ger(&l[4]), QStringLiteral("Temp_MIN"));
    EXPECT_EQ(l[4].uChDescIndex, 2);
    EXPECT_TRUE(DelChannel2(l, true, true, 1).empty()) << "nothing derived is left";
    // A slot beyond the list gives an empty result in both functions.
    EXPECT_TRUE(DelChannel2(l, true, true, 100).empty());
    EXPECT_TRUE(PlanChannelDeletion(l, 100, TChDeletePage::Mean, false, false, DEU).targets.empty());
}
