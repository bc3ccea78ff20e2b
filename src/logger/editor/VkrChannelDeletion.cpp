/*
 * Deletes a channel, its minimum and maximum channels or both, and finds what refers to them.
 * PlanChannelDeletion changes nothing and gathers slots, names and references;
 * DeleteChQuestionText words the question from the plan, and ExecuteChannelDeletion carries it
 * out. The plan holds slot numbers, so the list must stay unchanged in between. Deletion runs from
 * the highest slot down, because removing one moves those behind it down by one.
 */
#include "logger/editor/VkrChannelDeletion.h"

#include "logger/editor/VkrChannelList.h"
#include "logger/model/FormulaOperands.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/VkrDescHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>

namespace {

bool IsGerman(const QString &sLanguage)
{
    return sLanguage == QLatin1String("DEU");
}

QString ChName(const ChannelDesc_t &ch, const QString &sLanguage)
{
    return IsGerman(sLanguage) ? GetChName_ger(&ch) : GetChName_eng(&ch);
}

QString ReferenceLine(int slot, const ChannelDesc_t &ch, const QString &sLanguage, bool bFormula)
{
    const bool ger = IsGerman(sLanguage);
    QString line = (ger ? QStringLiteral("Referenz zu Kanal") : QStringLiteral("Reference to channel")) +
                   QString::number(slot) + QStringLiteral(" (") + ChName(ch, sLanguage) + QLatin1Char(')');
    if (bFormula)
        line += ger ? QStringLiteral(" / RPN Formel") : QStringLiteral(" / RPN Calculation");
    return line + QLatin1Char('\n');
}

// Duplicates are dropped because a slot deleted twice would also remove the channel that had moved
// into it.
std::vector<int> HighestFirst(std::vector<int> targets)
{
    std::sort(targets.begin(), targets.end(), std::greater<>());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    return targets;
}

}  // namespace

TChDeletePlan PlanChannelDeletion(const tChannelDescList &channels, int channel, TChDeletePage page, bool bMinOnly,
                                  bool bMaxOnly, const QString &sLanguage)
{
    TChDeletePlan plan;
    if (channel < 0 || channel >= MAX_NUM_CHANNELS)
        return plan;
    plan.channel = channel;
    const int minCh = Is_MIN_ChVal_Configured(channels, channel);
    const int maxCh = Is_MAX_ChVal_Configured(channels, channel);
    bool delMin = false;
    bool delMax = false;
    // The two flags win over the page, and with either set the channel itself stays. Without them,
    // a page other than Min or Max takes the channel and both its companions.
    if (bMinOnly || bMaxOnly) {
        delMin = bMinOnly;
        delMax = bMaxOnly;
    } else if (page == TChDeletePage::Min) {
        delMin = true;
    } else if (page == TChDeletePage::Max) {
        delMax = true;
    } else {
        delMin = delMax = plan.bChannelItself = true;
    }
    std::vector<int> targets;
    // A negative slot means that no such channel is configured. Names are collected in the order
    // channel, minimum, maximum; the targets are sorted afterwards.
    const auto take = [&](bool wanted, int slot) {
        if (wanted && slot >= 0) {
            targets.push_back(slot);
            plan.sNames += QLatin1Char('\n') + ChName(channels[slot], sLanguage);
        }
    };
    take(plan.bChannelItself, channel);
    take(delMin, minCh);
    take(delMax, maxCh);
    plan.targets = HighestFirst(targets);
    // Targets are not left out as referrers, so a minimum channel linked to the deleted channel is
    // listed although it goes as well.
    for (int slot : {delMin ? minCh : -1, delMax ? maxCh : -1, plan.bChannelItself ? channel : -1})
        if (slot >= 0)
            GetChReferences(channels, slot, sLanguage, plan.sReferences);
    return plan;
}

QString DeleteChQuestionCaption()
{
    return QCoreApplication::translate("VkrChannelDeletion", "Kanal löschen");
}

QString DeleteChQuestionText(const TChDeletePlan &plan)
{
    return QCoreApplication::translate("VkrChannelDeletion", "Wollen Sie den Kanal") + QLatin1Char('\n') +
           plan.sNames + QStringLiteral("\n\n") + QCoreApplication::translate("VkrChannelDeletion", "löschen ?");
}

// Returns the slot the planned channel has afterwards, or -1 once it is deleted itself. With the
// channel in slot 7 and its minimum in slot 3, deleting only the minimum gives 6; a target above
// the channel changes nothing.
int ExecuteChannelDeletion(tChannelDescList &channels, const TChDeletePlan &plan)
{
    int shown = plan.channel;
    for (int slot : plan.targets) {
        DeleteCh(channels, slot);
        if (slot == shown)
            shown = -1;
        else if (shown >= 0 && slot < shown)
            --shown;
    }
    return shown;
}

std::vector<int> DelChannel2(tChannelDescList &channels, bool bDelMin, bool bDelMax, int base)
{
    std::vector<int> targets;
    if (base < 0 || base >= MAX_NUM_CHANNELS)
        return targets;
    // Both slots are looked up before the first deletion, which can shift base and its companions.
    // The returned numbers are the slots from before the deletion.
    const int minCh = bDelMin ? Is_MIN_ChVal_Configured(channels, base) : -1;
    const int maxCh = bDelMax ? Is_MAX_ChVal_Configured(channels, base) : -1;
    for (int slot : {minCh, maxCh})
        if (slot >= 0)
            targets.push_back(slot);
    targets = HighestFirst(targets);
    for (int slot : targets)
        DeleteCh(channels, slot);
    return targets;
}

// Appends to sText without clearing it, so PlanChannelDeletion can collect several channels in one
// text. A channel refers to index by its link or by a formula operand; whole operands are
// compared, so Ch1 does not match Ch12.
bool GetChReferences(const tChannelDescList &channels, int index, const QString &sLanguage, QString &sText)
{
    if (index < 0 || index >= MAX_NUM_CHANNELS)
        return false;
    bool found = false;
    const QString operand = QStringLiteral("Ch") + QString::number(index);
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = channels[i];
        if (i == index || ch.uChType == enChType_NONE)
            continue;
        if (ch.uChDescIndex == index) {
            sText += ReferenceLine(i, ch, sLanguage, false);
            found = true;
        }
        QStringList operands, consts, vars, others;
        GetFormulaPara(ch, operands, consts, vars, others);
        for (const QString &op : operands) {
            if (op == operand) {
                sText += ReferenceLine(i, ch, sLanguage, true);
                found = true;
            }
        }
    }
    return found;
}
