// The channel list operations of the configuration window (add, delete, move, the MIN and MAX
// boxes) and the window's follow-ups to the three channel frames' handlers, which keep the derived
// channels in step with the channel on the MEAN frame.
#include "logger/editor/TConfig_Form.h"

#include "core/Tx83Names.h"
#include "logger/editor/VkrChannelDeletion.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/editor/VkrConfigCheck.h"
#include "logger/editor/VkrSensorPresetOps.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "ui/Language.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// What the window does after a frame's own handler has stored and recoloured.
enum class TFrameFollowUp {
    TreeMarks,      // refresh the tree's difference marks
    Name,           // marks, then the tree node's text
    MaxToDerived,   // marks, then the maximum to the MIN and MAX channels
    MinToDerived,   // marks, then the minimum to the MIN and MAX channels
    Digits,         // digit counts to the derived channels, then marks
    Archiving,      // archiving switch to the derived channels, then marks
    TypeRule,       // marks, then the measured-value type rule
    UnitRule,       // the output-unit rule with its conversion
};

// Links a handler name to the window's reaction. The name is compared as text, so it must match
// what the frame announces to the letter; a misspelt entry is never found and its follow-up
// silently does not run.
struct TFrameEvent {
    const char *handler;
    TFrameFollowUp followUp;
};

// The handlers each frame announces that the window follows up; any other runs the frame's alone.
constexpr TFrameEvent kMeanEvents[] = {
    {"ChDesc_Name_ger_EditChange", TFrameFollowUp::Name},
    {"ChDesc_Name_eng_EditChange", TFrameFollowUp::Name},
    {"ChDesc_Unit_ger_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_Unit_eng_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TX83_Unit_ComboBoxChange", TFrameFollowUp::UnitRule},
    {"ChDesc_TX83_Types_ComboBoxChange", TFrameFollowUp::TypeRule},
    {"ChDesc_MaxVal_EditChange", TFrameFollowUp::MaxToDerived},
    {"ChDesc_MinVal_EditChange", TFrameFollowUp::MinToDerived},
    {"ChDesc_MaxValDev_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_MinValDev_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_ChType_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_StoreIntervall_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TotalDigits_EditChange", TFrameFollowUp::Digits},
    {"ChDesc_PostDigits_EditChange", TFrameFollowUp::Digits},
    {"ChDesc_SensorSupply_ComboBoxSelect", TFrameFollowUp::TreeMarks},
    {"ChDesc_SensorSupply_PreDelay_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_ArchivationOnOff_CheckBoxClick", TFrameFollowUp::Archiving},
    {"ChDesc_PreScale_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_AdcChannel_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_MeasIntervall_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_AdcPT100_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_AdcChannelType_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_VarekSyncSerType_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TeleStartPos_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TeleLen_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TelePostDotLen_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_SepChar_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_DevDescIndex_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_WS_WD_Index_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_WebCtrlType_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_TeleInput_TX83_Unit_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_Polynom_ButtonClick", TFrameFollowUp::TreeMarks},
    {"ChDesc_RPN_Formula_ButtonClick", TFrameFollowUp::TreeMarks},
    {"ChDesc_Polynom_EditDblClick", TFrameFollowUp::TreeMarks},
    {"ChDesc_RPN_Formula_EditDblClick", TFrameFollowUp::TreeMarks},
    {"ChDesc_WS_WD_Index_EditDblClick", TFrameFollowUp::TreeMarks},
};

// Changes on the MAX page only refresh the marks. Values are copied from the base channel to its
// derived channels, not back, so no entry here names a copying follow-up.
constexpr TFrameEvent kMaxEvents[] = {
    {"ChDesc_Name_ger_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_Name_eng_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_Unit_ger_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_Unit_eng_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_MaxVal_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_MinVal_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_ChType_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_StoreIntervall_ComboBoxChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_SensorSupply_ComboBoxSelect", TFrameFollowUp::TreeMarks},
    {"ChDesc_SensorSupply_PreDelay_ComboBoxChange", TFrameFollowUp::TreeMarks},
};

// As for the MAX page, nothing typed here is passed on to another channel.
constexpr TFrameEvent kMinEvents[] = {
    {"ChDesc_Name_ger_EditChange", TFrameFollowUp::TreeMarks},
    {"ChDesc_MaxVal_EditChange", TFrameFollowUp::TreeMarks},
};

// Taking the table as an array reference lets one function serve tables of different lengths. The
// result points into the constant table, and nullptr means that the window has nothing to add.
template <std::size_t N>
const TFrameEvent *FindFrameEvent(const TFrameEvent (&table)[N], const QString &sHandler)
{
    for (const TFrameEvent &e : table)
        if (sHandler == QLatin1StringView(e.handler))
            return &e;
    return nullptr;
}

// A range check only: it rejects -1, the usual "no channel" index, but does not tell whether the
// slot is in use.
bool IsChannel(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

uint8_t ChannelTypeOfMeasuredValue(const ChannelDesc_t &ch)
{
    switch (ch.uTX83_Type_Index) {
    case 12:
        return enChType_TIME_AMOUNT;
    case 11:
        return ch.uTX83_Unit_Index == 9 ? static_cast<uint8_t>(enChType_COUNTER_DIFF) : ch.uChType;
    case 1:
        return IsCounterInputChannel(ch)
                   ? static_cast<uint8_t>(enChType_COUNTER_FREQ)
                   : static_cast<uint8_t>(enChType_MEAN);
    case 24:
        return enChType_SYNOP_TAB4680;
    default:
        return enChType_MEAN;
    }
}

}  // namespace

// ---- Channel list operations ----

void TConfig_Form::AddCh_ToolButtonClick()
{
    const int selected = SelectedTreeNode();
    if (selected < 0)
        return;
    // Both indexes are noted before the list changes and the tree is displayed again. iLastDev
    // stays -1 unless the selected node is itself a device, so a selected channel does not bring
    // its device along.
    const int iLastCh = State.iChDescInd;
    const int iLastDev = m_tree[static_cast<std::size_t>(selected)].role == TVkrTreeRole::Device ? State.iDevDescInd : -1;
    AddCh(State.ChannelDescList_PC(), State.DeviceDescList_PC(), AddChGroup(m_tree, selected),
          AddChDevice(m_tree, selected, State.iDevDescInd), ADD_CH_NEW);
    // A device node selected before stays selected; a channel before wins over its device.
    const TVkrTreeRole lastRole = m_tree[static_cast<std::size_t>(selected)].role;
    // With channel 5 selected before, the call gets (5, -1); with device 2 selected and no
    // channel, it gets (-1, 2).
    DisplayChannelConfiguration(iLastCh, iLastCh < 0 ? iLastDev : -1);
    // A root selected before (the calculated channels) is selected again by its role.
    if (iLastCh < 0 && iLastDev < 0)
        for (std::size_t i = 0; i < m_tree.size(); ++i)
            if (m_tree[i].role == lastRole && m_tree[i].parent < 0)
                SelectTreeNode(static_cast<int>(i));
}

// Prefers the channel of the current selection and falls back to the one bound to the MEAN frame.
// That one can be out of range as well, so callers check the result with IsChannel.
int TConfig_Form::ShownBaseChannel() const
{
    return IsChannel(State.iChDescInd) ? State.iChDescInd : VkrChSet_MEAN_Frame->GetActChIndex();
}

void TConfig_Form::DelCh_ToolButtonClick()
{
    DelChannel(false, false);
}

// Plans the deletion first, asks with the text of that plan and then executes the same plan, so
// what the user confirmed is what is deleted. Both flags are false from the tool button, where the
// open page is the hint for the plan; a check box sets exactly one of them.
void TConfig_Form::DelChannel(bool bMinOnly, bool bMaxOnly)
{
    const int channel = ShownBaseChannel();
    if (!IsChannel(channel))
        return;
    const int page = PageControl2->currentIndex();
    // Any page other than the two extreme pages counts as the mean page, including the general
    // settings or a port page.
    const TChDeletePage shown = page == enPageMinValue   ? TChDeletePage::Min
                                : page == enPageMaxValue ? TChDeletePage::Max
                                                         : TChDeletePage::Mean;
    const TChDeletePlan plan =
        PlanChannelDeletion(State.ChannelDescList_PC(), channel, shown, bMinOnly, bMaxOnly, Language());
    if (plan.targets.empty())
        return;
    // A notice only: it does not stop the deletion, and the question that follows still decides.
    if (!plan.sReferences.isEmpty())
        Prompts().Message(VkrMessageCaption(), plan.sReferences);
    if (!Prompts().Question(DeleteChQuestionCaption(), DeleteChQuestionText(plan)))
        return;
    const int newSel = ExecuteChannelDeletion(State.ChannelDescList_PC(), plan);
    // With the channel itself gone there is nothing left to select but its device. If only a
    // derived channel was deleted, the display goes to the index the deletion returned, since
    // indexes may have shifted.
    if (plan.bChannelItself)
        DisplayChannelConfiguration(-1, State.iDevDescInd);
    else
        DisplayChannelConfiguration(newSel, -1);
}

// Shared end of both move buttons. A negative target means there is no place to move to and ends
// quietly. The tree is displayed again only after a real move; a refusal shows a warning naming
// the slot that MoveCh reported.
void TConfig_Form::MoveSelectedChannel(int target)
{
    if (target < 0)
        return;
    int slot = -1;
    switch (MoveCh(State.ChannelDescList_PC(), State.iChDescInd, target, &slot)) {
    case MoveChResult::FormulaTooLong:
        Prompts().Message(VkrMessageCaption(), MoveChRefusedText(slot), IPrompts::Icon::Warning);
        break;
    case MoveChResult::Moved:
        // The channel now has the target's index: after a move from 4 to 3, channel 3 is selected,
        // so repeated clicks carry the same channel on.
        DisplayChannelConfiguration(target, -1);
        break;
    case MoveChResult::Unchanged:
        break;
    }
}

void TConfig_Form::ChUp_ToolButtonClick()
{
    MoveSelectedChannel(ChUpTarget(State.ChannelDescList_PC(), State.iDevDescInd, State.iChDescInd));
}

void TConfig_Form::ChDown_ToolButtonClick()
{
    MoveSelectedChannel(ChDownTarget(State.ChannelDescList_PC(), State.iDevDescInd, State.iChDescInd));
}

// Adds the derived channel when the box becomes checked and deletes it when the box is cleared.
// While State.bGlobUpdateChSettings is set it does nothing, so a box altered during that time
// neither adds nor deletes a channel.
void TConfig_Form::ExtremeCheckBoxClick(QCheckBox *box, int attribute)
{
    if (State.bGlobUpdateChSettings)
        return;
    const int base = ShownBaseChannel();
    if (!IsChannel(base))
        return;
    if (box->isChecked()) {
        AddCh(State.ChannelDescList_PC(), State.DeviceDescList_PC(), AddChGroupOfChannel(m_tree, base), -1, attribute,
              base);
        // Selects the base channel and not the new derived one, so the user stays on the page
        // where the box is.
        DisplayChannelConfiguration(base, -1);
    } else {
        // Exactly one argument is true: clearing the MIN box calls DelChannel(true, false),
        // clearing the MAX box DelChannel(false, true).
        DelChannel(attribute == ADD_CH_MIN, attribute == ADD_CH_MAX);
        // A refused question leaves the channel as it was: the box shows it again.
        if (SelectedTreeNode() >= 0 && IsChannel(State.iChDescInd))
            EnableChannelDescView(true);
    }
}

void TConfig_Form::MIN_VAL_CheckBoxClick()
{
    ExtremeCheckBoxClick(MIN_VAL_CheckBox, ADD_CH_MIN);
}

void TConfig_Form::MAX_VAL_CheckBoxClick()
{
    ExtremeCheckBoxClick(MAX_VAL_CheckBox, ADD_CH_MAX);
}

// ---- The frames' follow-ups ----

void TConfig_Form::FrameHandlerDone(TVkrChSettings_Frame *frame, const QString &sHandler)
{
    // The sending frame picks the table, and any frame other than MEAN and MAX is looked up as
    // MIN. The same handler name can therefore have different effects: ChDesc_MaxVal_EditChange
    // copies the limit from the MEAN frame but only refreshes marks from the others.
    const TFrameEvent *e = frame == VkrChSet_MEAN_Frame  ? FindFrameEvent(kMeanEvents, sHandler)
                           : frame == VkrChSet_MAX_Frame ? FindFrameEvent(kMaxEvents, sHandler)
                                                         : FindFrameEvent(kMinEvents, sHandler);
    if (!e)
        return;
    // Taken from the MEAN frame whichever frame sent the event. That is right for the copying
    // cases, because only kMeanEvents leads to them.
    const int iCh = VkrChSet_MEAN_Frame->GetActChIndex();
    switch (e->followUp) {
    case TFrameFollowUp::TreeMarks:
        UpdateDifferenciesTreeView();
        break;
    case TFrameFollowUp::Name:
        UpdateDifferenciesTreeView();
        AdjustChNameInTreeView();
        break;
    case TFrameFollowUp::MaxToDerived:
    case TFrameFollowUp::MinToDerived:
        UpdateDifferenciesTreeView();
        CopyLimitToDerived(iCh, e->followUp == TFrameFollowUp::MaxToDerived);
        break;
    case TFrameFollowUp::Digits:
        // The frames are filled again only if DerivedCh_AdjAttr reports a change. The marks come
        // afterwards so that they take in the derived channels' new digits.
        if (IsChannel(iCh) && DerivedCh_AdjAttr(State.ChannelDescList_PC(), iCh))
            RebindExtremeFrames();
        UpdateDifferenciesTreeView();
        break;
    case TFrameFollowUp::Archiving:
        // Passes on the switch as it stands in the record, which the frame's handler has already
        // stored. The flag keeps this from running while the page is being updated.
        if (IsChannel(iCh) && !State.bGlobUpdateChSettings)
            ArchivingExVal(State.ChannelDescList_PC(), iCh,
                           State.ChannelDescList_PC()[static_cast<std::size_t>(iCh)].uArchiving != 0);
        UpdateDifferenciesTreeView();
        break;
    case TFrameFollowUp::TypeRule:
        UpdateDifferenciesTreeView();
        MeasuredValueTypeRule();
        break;
    case TFrameFollowUp::UnitRule:
        // No marks here, because OutputUnitRule refreshes them itself once all its changes are
        // made.
        OutputUnitRule();
        break;
    }
}

// Renames the selected node without rebuilding the tree, so selection and focus stay put while the
// user types. It relies on the selected node belonging to State.iChDescInd.
void TConfig_Form::AdjustChNameInTreeView()
{
    const int selected = SelectedTreeNode();
    const int iCh = State.iChDescInd;
    if (selected < 0 || !IsChannel(iCh))
        return;
    const QString text =
        VkrChannelNodeText(State.ChannelDescList_PC()[static_cast<std::size_t>(iCh)], iCh, IsGermanLanguage());
    TVkrTreeNode &node = m_tree[static_cast<std::size_t>(selected)];
    if (node.text == text)
        return;
    // m_items runs parallel to m_tree, index for index, so the text has to be set in both or the
    // model and the shown tree would disagree.
    node.text = text;
    m_items[static_cast<std::size_t>(selected)]->setText(0, text);
}

// Fills the MIN and MAX frames again from the channel records after code has changed those. A
// negative index means that the derived channel is not configured, and its frame is left as it is.
// Painting is off meanwhile, so the user sees one change and not every control in turn.
void TConfig_Form::RebindExtremeFrames()
{
    const int iCh = VkrChSet_MEAN_Frame->GetActChIndex();
    if (!IsChannel(iCh))
        return;
    const tChannelDescList &channels = State.ChannelDescList_PC();
    const int iMin = Is_MIN_ChVal_Configured(channels, iCh);
    const int iMax = Is_MAX_ChVal_Configured(channels, iCh);
    setUpdatesEnabled(false);
    if (iMin >= 0)
        BindChannelFrame(VkrChSet_MIN_Frame, iMin);
    if (iMax >= 0)
        BindChannelFrame(VkrChSet_MAX_Frame, iMax);
    setUpdatesEnabled(true);
}

void TConfig_Form::RefreshChannelPage()
{
    const int iCh = VkrChSet_MEAN_Frame->GetActChIndex();
    if (!IsChannel(iCh))
        return;
    setUpdatesEnabled(false);
    BindChannelFrame(VkrChSet_MEAN_Frame, iCh);
    // Painting is switched on before RebindExtremeFrames, which has its own off and on pair. The
    // switch is a flag and not a counter, so nesting the pairs would end the outer one early.
    setUpdatesEnabled(true);
    RebindExtremeFrames();
}

// Copies one limit of the base channel to whichever of its MIN and MAX channels exist. The integer
// and its scale always go together, because the value is read from both; copying one alone would
// change the number.
void TConfig_Form::CopyLimitToDerived(int iCh, bool bMaximum)
{
    if (!IsChannel(iCh))
        return;
    tChannelDescList &channels = State.ChannelDescList_PC();
    const ChannelDesc_t &base = channels[static_cast<std::size_t>(iCh)];
    for (int derived : {Is_MIN_ChVal_Configured(channels, iCh), Is_MAX_ChVal_Configured(channels, iCh)}) {
        if (derived < 0)
            continue;
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(derived)];
        if (bMaximum) {
            ch.sMaxVal = base.sMaxVal;
            ch.uMaxVal_Scale = base.uMaxVal_Scale;
        } else {
            ch.sMinVal = base.sMinVal;
            ch.uMinVal_Scale = base.uMinVal_Scale;
        }
    }
    // The MEAN edit keeps the user's cursor; only the derived channels' pages are filled again.
    RebindExtremeFrames();
}

// Runs after the frame has stored the new type. It brings the derived channels in line, sets the
// channel type, and then offers the standard names and the standard digits in two separate
// questions; declining one leaves those fields alone and does not affect the other.
void TConfig_Form::MeasuredValueTypeRule()
{
    const int iCh = VkrChSet_MEAN_Frame->GetActChIndex();
    if (!IsChannel(iCh))
        return;
    tChannelDescList &channels = State.ChannelDescList_PC();
    ChannelDesc_t &ch = channels[static_cast<std::size_t>(iCh)];
    const int iMin = Is_MIN_ChVal_Configured(channels, iCh);
    const int iMax = Is_MAX_ChVal_Configured(channels, iCh);
    for (int derived : {iMax, iMin}) {
        if (derived < 0)
            continue;
        ChannelDesc_t &d = channels[static_cast<std::size_t>(derived)];
        // Only type, unit and unit texts are passed on. The derived channel's own uChType is not
        // touched, as it is what sets it apart from its base.
        d.uTX83_Type_Index = ch.uTX83_Type_Index;
        d.uTX83_Unit_Index = ch.uTX83_Unit_Index;
        d.uChUnit_ger = ch.uChUnit_ger;
        d.uChUnit_eng = ch.uChUnit_eng;
    }
    // Found by object name, so a rename in the frame must be followed here. Without the box the
    // channel type is always derived and there is no tag to reset.
    QComboBox *typeBox = VkrChSet_MEAN_Frame->findChild<QComboBox *>(QStringLiteral("ChDesc_TX83_Types_ComboBox"));
    // A sensor preset sets the tag to keep the channel type it chose.
    if (!typeBox || typeBox->property("tag").toInt() != 1)
        ch.uChType = ChannelTypeOfMeasuredValue(ch);

    const int T = ch.uTX83_Type_Index;
    const QString typeDeu = TX83_TypeID_List_DEU.Text(T);
    const QString typeEng = TX83_TypeID_List_ENG.Text(T);
    // One differing language is enough to ask, and then both names are replaced. If both already
    // match, no question appears.
    if (GetChName_ger(&ch) != typeDeu || GetChName_eng(&ch) != typeEng) {
        const QString text = tr("Wollen Sie die Standardkanalnamen") + QStringLiteral("\n\n") + typeDeu + u'\n'
                             + typeEng + QStringLiteral("\n\n") + tr("setzen ?");
        if (Prompts().Question(tr("Standardkanalnamen setzen"), text)) {
            SetChName_ger(&ch, typeDeu);
            SetChName_eng(&ch, typeEng);
            const std::pair<int, QString> derivedNames[] = {{iMax, QStringLiteral("_MAX")},
                                                            {iMin, QStringLiteral("_MIN")}};
            // The derived channels get the same standard names with their own suffix; a channel
            // that is not configured has a negative index and is skipped.
            for (const auto &[derived, suffix] : derivedNames) {
                if (derived < 0)
                    continue;
                ChannelDesc_t &d = channels[static_cast<std::size_t>(derived)];
                SetChName_ger(&d, DerivedName(typeDeu, suffix));
                SetChName_eng(&d, DerivedName(typeEng, suffix));
            }
            // The names were changed in the records only, so the controls must be filled again to
            // show them.
            RefreshChannelPage();
        }
    }
    // A type without a standard format gives an empty optional, and the question is skipped.
    if (const std::optional<tTX83_FormatSettings> format = TX83_FormatByTypeID(T)) {
        // The record stores the total and the digits after the point, the format those before and
        // after it: a format of 4 and 2 is compared with uTotDigits 6 and uPostDigits 2.
        const int total = format->bPreDotDigits + format->bPostDotDigits;
        if (ch.uTotDigits != total || ch.uPostDigits != format->bPostDotDigits) {
            const QString text = tr("Wollen Sie die Standardformatierung") + QStringLiteral("\n\n")
                                 + tr("Anzahl Stellen") + QStringLiteral(": ") + QString::number(total) + u'\n'
                                 + tr("Nachkommastellen") + QStringLiteral(": ")
                                 + QString::number(format->bPostDotDigits) + QStringLiteral("\n\n") + tr("setzen ?");
            if (Prompts().Question(tr("Standardformatierung setzen"), text)) {
                ch.uTotDigits = static_cast<uint8_t>(total);
                ch.uPostDigits = format->bPostDotDigits;
                RefreshChannelPage();
            }
        }
    }
    // A preset's tag of 1 holds for one run only; without this reset, a later choice by the user
    // would not set the channel type either.
    if (typeBox)
        typeBox->setProperty("tag", -1);
    // The caller refreshed the marks before this rule ran, so they have to be worked out again for
    // the type, names and digits changed since.
    UpdateDifferenciesTreeView();
}

// Passes the new unit to the derived channels and converts the base channel's limits from the
// previous unit, so that they keep their physical meaning. The converted numbers go through the
// MEAN frame's edits.
void TConfig_Form::OutputUnitRule()
{
    const int iCh = VkrChSet_MEAN_Frame->GetActChIndex();
    if (!IsChannel(iCh))
        return;
    tChannelDescList &channels = State.ChannelDescList_PC();
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(iCh)];
    for (int derived : {Is_MAX_ChVal_Configured(channels, iCh), Is_MIN_ChVal_Configured(channels, iCh)}) {
        if (derived < 0)
            continue;
        ChannelDesc_t &d = channels[static_cast<std::size_t>(derived)];
        d.uTX83_Unit_Index = ch.uTX83_Unit_Index;
        d.uChUnit_ger = ch.uChUnit_ger;
        d.uChUnit_eng = ch.uChUnit_eng;
    }
    const uint8_t newUnit = ch.uTX83_Unit_Index;
    // The unit the stored limits are still expressed in. It must be read before the end of this
    // method, where the new unit replaces it.
    const uint8_t lastUnit = State.uLast_ChOutUnit_Index;
    double dMax = ScaledIntegerValue(ch.sMaxVal, ch.uMaxVal_Scale);
    // Converts dMax in place when there is a conversion between the two units. If there is none,
    // both limits keep their numbers; the minimum is only tried after the maximum has succeeded.
    if (CheckUnitConversion(lastUnit, newUnit, &dMax)) {
        // The edits are looked up by object name and used without a null check, so both must exist
        // in the frame under exactly these names.
        const auto edit = [this](const char *name) {
            return VkrChSet_MEAN_Frame->findChild<QLineEdit *>(QLatin1StringView(name));
        };
        // Rounded to three decimals, so 12.34567 is entered as 12.346 and the stored limit carries
        // that precision.
        edit("ChDesc_MaxVal_Edit")->setText(QString::number(dMax, 'f', 3));
        // Read from the record before either ControlChanged call, so both conversions start from
        // the limits as they were stored in the old unit.
        double dMin = ScaledIntegerValue(ch.sMinVal, ch.uMinVal_Scale);
        if (CheckUnitConversion(lastUnit, newUnit, &dMin)) {
            edit("ChDesc_MinVal_Edit")->setText(QString::number(dMin, 'f', 3));
            VkrChSet_MEAN_Frame->ControlChanged(QStringLiteral("ChDesc_MinVal_Edit"));
        }
        VkrChSet_MEAN_Frame->ControlChanged(QStringLiteral("ChDesc_MaxVal_Edit"));
    }
    RefreshChannelPage();
    // Set last, and also when nothing was converted: after a change from unit 3 to 5, the next
    // change starts from 5. Setting it earlier would make the conversion run from the new unit to
    // itself.
    State.uLast_ChOutUnit_Index = newUnit;
    UpdateDifferenciesTreeView();
}
