// The channel tree of the configuration window and the pages it switches: rebuilding from the
// working copy, what a click on a node shows and enables, and the channel page with its frames.
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/GenSettingsRules.h"
#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/VkrCfgSatellites.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/editor/VkrConfigCheck.h"
#include "logger/editor/VkrDiffMarks.h"
#include "logger/editor/VkrSensorPresetOps.h"
#include "logger/editor/VkrUndoRedo.h"
#include "logger/editor/VkrTreeImages.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Turns the working configuration into a tree of nodes, draws it, and switches pages, tool buttons
// and channel frames to suit the selected node. m_tree holds the node data and m_items the widget
// items under the same indices; each item also carries its index, which leads from a click back to
// its node. A rebuild replaces both and selects a node through the same handler as a click, while
// edits only refresh the existing items. The handlers below a click read the selected device and
// channel from State, so these indices must be set first.
constexpr int kNodeRole = Qt::UserRole;
// The image indices an item's icon was painted from: every edit refreshes the tree, and most icons
// stay as they are.
constexpr int kIconKeyRole = Qt::UserRole + 1;

// Packs three indices into one number for a single comparison: state 1, image 2 and selected image
// 3 give 0x000100020003. The mask keeps a negative index within its own 16 bits; -1 becomes 0xFFFF
// instead of flooding the higher parts with sign bits.
qint64 IconKey(const TVkrTreeNode &node)
{
    const auto part = [](int index) { return qint64(index & 0xFFFF); };
    return part(node.stateIndex) << 32 | part(node.imageIndex) << 16 | part(node.selectedImageIndex);
}

constexpr QRgb kLinkedWindChannel = 0x32CD32;

bool IsPortRole(TVkrTreeRole role)
{
    return role == TVkrTreeRole::COM1 || role == TVkrTreeRole::COM2;
}

}  // namespace

// Rebuilds everything from the working copy and restores a selection. A valid channel index wins
// over a device index; if it has no node, nothing is selected in its place. Two negative indices
// mean a fresh display: the tree is expanded and node 0 selected.
void TConfig_Form::DisplayChannelConfiguration(int iLastSelChInd, int iLastSelDevInd)
{
    // This runs before the build, so that the tree and the pages show the settings as the rule
    // leaves them.
    if (ApplyPowerSaveRule(State.GeneralSettings_PC()))
        Prompts().Message(VkrMessageCaption(), PowerSaveConflictMessage());
    const TVkrTreeBuild build = BuildChannelTree(State, IsGermanLanguage());
    m_tree = build.tree;
    // Nodes that differ from the logger's copy are drawn marked from the start.
    UpdateTreeStateImages(m_tree, State);
    m_genView->ShowGeneralSettings(State.GeneralSettings_PC());
    // setCurrentIndex emits change signals. The flag marks them as part of a fill and not as the
    // user's choice, so it must enclose the whole call.
    State.bUpdateGenSettingsView = true;
    ApplyPortSupplies(build);
    State.bUpdateGenSettingsView = false;
    RenderTree();

    if (iLastSelChInd >= 0 && iLastSelChInd < MAX_NUM_CHANNELS) {
        const int node = FindTreeNodeByChannel(m_tree, iLastSelChInd);
        if (node >= 0)
            SelectTreeNode(node);
    } else if (iLastSelDevInd >= 0 && iLastSelDevInd < MAX_NUM_DEVICES) {
        const int node = FindTreeNodeByDevice(m_tree, iLastSelDevInd);
        if (node >= 0)
            SelectTreeNode(node);
    } else if (iLastSelChInd < 0 && iLastSelDevInd < 0) {
        Channel_TreeView->expandAll();
        SelectTreeNode(0);
    }
    // Checked only after the selection, because showing a channel can itself change the working
    // copy through DerivedCh_AdjAttr.
    CfgErrorList_Form->ShowErrors(CheckConfig(State.Cfg_PC, Language()));
    MaintainUndoRedoLists(State);
    MaintainUndoRedoButtons();
}

void TConfig_Form::ApplyPortSupplies(const TVkrTreeBuild &build)
{
    // A negative index means the build has no value for this box, which then keeps its entry. The
    // box is looked up by object name, so renaming the widget would silently end the update.
    const auto set = [this](const char *name, int index) {
        if (index < 0)
            return;
        if (auto *box = findChild<QComboBox *>(QLatin1String(name)))
            box->setCurrentIndex(index);
    };
    set("COM1__SensorSupply_ComboBox", build.iCom1Supply);
    set("COM1__SensorSupplyDelay_ComboBox", build.iCom1SupplyDelay);
    set("COM2__SensorSupply_ComboBox", build.iCom2Supply);
    set("COM2__SensorSupplyDelay_ComboBox", build.iCom2SupplyDelay);
}

// Needs each parent to stand before its children in m_tree: a node with parent 0 takes m_items[0],
// which must already exist. One item is added per node, in order, to keep both lists in step.
void TConfig_Form::RenderTree()
{
    m_bTreeRebuilding = true;
    Channel_TreeView->clear();
    // Clearing the widget has deleted the items, so the old pointers must go before any new ones
    // are stored.
    m_items.clear();
    for (std::size_t i = 0; i < m_tree.size(); ++i) {
        const TVkrTreeNode &node = m_tree[i];
        QTreeWidgetItem *item = node.parent < 0 ? new QTreeWidgetItem(Channel_TreeView)
                                                : new QTreeWidgetItem(m_items[static_cast<std::size_t>(node.parent)]);
        item->setData(0, kNodeRole, static_cast<int>(i));
        m_items.push_back(item);
    }
    m_bTreeRebuilding = false;
    RefreshTreeItems();
}

// Updates the items in place, so that selection and expansion survive an edit. The loop stops at
// the shorter list, since m_tree is replaced before RenderTree catches up with m_items.
void TConfig_Form::RefreshTreeItems()
{
    for (std::size_t i = 0; i < m_tree.size() && i < m_items.size(); ++i) {
        TVkrTreeNode &node = m_tree[i];
        // Root captions are fetched again on each pass. Device and channel texts come from the
        // build, or for channels from RenameChannelNodes.
        if (node.role != TVkrTreeRole::Device && node.role != TVkrTreeRole::Channel)
            node.text = VkrTreeRootCaption(node.role);
        QTreeWidgetItem *item = m_items[i];
        item->setText(0, node.text);
        if (item->data(0, kIconKeyRole) != IconKey(node)) {
            item->setIcon(0, VkrTreeNodeIcon(node.stateIndex, node.imageIndex, node.selectedImageIndex));
            item->setData(0, kIconKeyRole, IconKey(node));
        }
        item->setToolTip(0, ChannelTreeHint(node, State));
    }
    RecolourTreeFonts();
}

// Changes only the texts in m_tree; they reach the screen with the next RefreshTreeItems. A rename
// thus needs no rebuild, and the selection stays.
void TConfig_Form::RenameChannelNodes()
{
    const bool bGerman = IsGermanLanguage();
    for (TVkrTreeNode &node : m_tree)
        if (node.role == TVkrTreeRole::Channel && node.iChDescIndex >= 0 && node.iChDescIndex < MAX_NUM_CHANNELS)
            node.text = VkrChannelNodeText(State.ChannelDescList_PC()[static_cast<std::size_t>(node.iChDescIndex)],
                                           node.iChDescIndex, bGerman);
}

// Marks the calculated channels that refer to the selected one. With channel 3 selected, a channel
// of a type from MEAN to TIME_AMOUNT whose uCh_WD_WS_DescIndex is 3 turns bold and green, and one
// that refers to 4 goes back to normal. With no channel selected, all marks are cleared.
void TConfig_Form::RecolourTreeFonts()
{
    const int selected = SelectedTreeNode();
    const int selectedChannel = selected >= 0 ? m_tree[static_cast<std::size_t>(selected)].iChDescIndex : -1;
    const tChannelDescList &channels = State.Cfg_PC.channels;
    for (std::size_t i = 0; i < m_tree.size() && i < m_items.size(); ++i) {
        const TVkrTreeNode &node = m_tree[i];
        bool bLinked = false;
        if (selectedChannel >= 0 && node.iChDescIndex >= 0 && node.iChDescIndex < MAX_NUM_CHANNELS) {
            const ChannelDesc_t &ch = channels[static_cast<std::size_t>(node.iChDescIndex)];
            // The range test relies on the order of the enum: a type placed between these two
            // counts as linked as well.
            bLinked = ch.uChType >= enChType_MEAN && ch.uChType <= enChType_TIME_AMOUNT
                      && ch.uCh_WD_WS_DescIndex == selectedChannel;
        }
        QTreeWidgetItem *item = m_items[i];
        QFont font = item->font(0);
        font.setBold(bLinked);
        item->setFont(0, font);
        // A selected node is drawn in the selection's own text colour.
        item->setForeground(0, bLinked ? QBrush(QColor(kLinkedWindChannel)) : QBrush());
    }
}

int TConfig_Form::SelectedTreeNode() const
{
    const QTreeWidgetItem *item = Channel_TreeView->currentItem();
    // The current item of a tree widget need not be selected, for example after the selection was
    // cleared, so both are asked for.
    if (!item || !item->isSelected())
        return -1;
    const int node = item->data(0, kNodeRole).toInt();
    // The stored index is checked against m_tree because during a rebuild the items still belong
    // to the previous tree.
    return node >= 0 && node < static_cast<int>(m_tree.size()) ? node : -1;
}

void TConfig_Form::SelectTreeNode(int iNode)
{
    if (iNode < 0 || iNode >= static_cast<int>(m_items.size()))
        return;
    // setCurrentItem does not emit itemClicked, so the click handler is called directly to bring
    // pages and buttons in line.
    Channel_TreeView->setCurrentItem(m_items[static_cast<std::size_t>(iNode)]);
    Channel_TreeViewClick();
}

void TConfig_Form::Channel_TreeViewClick()
{
    HandleChannelTreeViewClick();
}

// Starts with the tree's tool buttons disabled, so each branch only has to enable what its node
// allows. Without a selection they stay off and the device and channel views are closed.
void TConfig_Form::HandleChannelTreeViewClick()
{
    for (QToolButton *b : {NewDev_ToolButton, DelDev_ToolButton, AddCh_ToolButton, DelCh_ToolButton,
                           Sel_WS_Sensor_ToolButton, Sel_Preci_Sensor_ToolButton, CalcMode_ToolButton})
        b->setEnabled(false);
    const int selected = SelectedTreeNode();
    if (selected < 0) {
        EnableDevDescView(false);
        EnableChannelDescView(false);
        return;
    }
    // A copy, because the handlers below update the nodes in m_tree while this one is still in
    // use.
    const TVkrTreeNode node = m_tree[static_cast<std::size_t>(selected)];
    if (node.role == TVkrTreeRole::Calculated)
        AddCh_ToolButton->setEnabled(true);
    else if (node.role == TVkrTreeRole::COM1)
        NewDev_ToolButton->setEnabled(!IsNoneCommonSensorCfg(State.DeviceDescList_PC(), COM1));
    else if (node.role == TVkrTreeRole::COM2)
        NewDev_ToolButton->setEnabled(!IsNoneCommonSensorCfg(State.DeviceDescList_PC(), COM2));

    // A root has neither index. This path leaves State.iDevDescInd and State.iChDescInd as the
    // last device or channel node set them.
    if (node.iDevDescIndex < 0 && node.iChDescIndex < 0) {
        HandleRootWithoutData(node);
        RecolourTreeFonts();
        return;
    }
    // Both must be set before the handlers run: the channel view and the frame binding take their
    // channel and device from here, not from the node.
    State.iDevDescInd = node.iDevDescIndex;
    State.iChDescInd = node.iChDescIndex;
    if (node.iDevDescIndex >= 0)
        HandleDeviceNode(node);
    else
        EnableDevDescView(false);
    if (node.iChDescIndex >= 0)
        HandleChannelNode(node);
    else
        EnableChannelDescView(false);
    RecolourTreeFonts();
}

void TConfig_Form::HandleDeviceNode(const TVkrTreeNode &node)
{
    EnableDevDescView(true);
    MarkCfgViewSelection(-1, node.iDevDescIndex, State);
    ShowSelectedDevice();
    // Only a device directly below a COM port can be deleted or given further channels from its
    // own node.
    if (node.parent >= 0 && IsPortRole(m_tree[static_cast<std::size_t>(node.parent)].role)) {
        AddCh_ToolButton->setEnabled(true);
        DelDev_ToolButton->setEnabled(true);
    }
    ActivateAndHidePages(enPageDevDesc);
    EnableGeneralSettingsView(QString(), false);
}

void TConfig_Form::HandleChannelNode(const TVkrTreeNode &node)
{
    const ChannelDesc_t &ch = State.Cfg_PC.channels[static_cast<std::size_t>(node.iChDescIndex)];
    if (node.parent >= 0) {
        const bool bCounterInput = IsCounterInputChannel(ch);
        Sel_WS_Sensor_ToolButton->setEnabled(bCounterInput);
        Sel_Preci_Sensor_ToolButton->setEnabled(bCounterInput);
        CalcMode_ToolButton->setEnabled(ch.uTX83_Type_Index == 1 || ch.uTX83_Type_Index == 2);
        const DeviceDesc_t *dev = ChannelFrameDevice(State, ch.uDevDescIndex);
        DelCh_ToolButton->setEnabled(dev && dev->uDevType == enDevType_CommonSensor);
        // A channel node without a device index borrows the device from its channel. This has to
        // happen before the frame is bound and the view enabled, as both read State.iDevDescInd.
        if (State.iDevDescInd < 0)
            State.iDevDescInd = ch.uDevDescIndex;
    }
    State.uLast_ChOutUnit_Index = ch.uTX83_Unit_Index;
    // Showing a channel gives its derived channels its digit counts, as a fill of the digit edits would.
    DerivedCh_AdjAttr(State.ChannelDescList_PC(), node.iChDescIndex);
    setUpdatesEnabled(false);
    BindChannelFrame(VkrChSet_MEAN_Frame, node.iChDescIndex);
    MarkCfgViewSelection(node.iChDescIndex, -1, State);
    EnableChannelDescView(true);
    setUpdatesEnabled(true);
    // Comes after DerivedCh_AdjAttr, so that difference marks, undo lists and tree icons take in
    // what that call changed.
    UpdateDifferenciesChDescView();
    ActivateAndHidePages(enPageChannelDesc);
    EnableGeneralSettingsView(QString(), false);
}

// Hands the frame the addresses of the lists in State along with the device of the current
// selection. The MIN and MAX frames go through here too, so they share the device of their main
// channel.
void TConfig_Form::BindChannelFrame(TVkrChSettings_Frame *frame, int iChannel)
{
    frame->InitPara(iChannel, &State.ChannelDescList_PC(), &State.ChannelDescList_Logger(),
                    ChannelFrameDevice(State, State.iDevDescInd), &State.DeviceDescList_PC(), State.formatSettings);
}

// The caption serves as the key by which EnableGeneralSettingsView finds the page. Roots without a
// settings page, such as the calculated channels, end with only the configuration page.
void TConfig_Form::HandleRootWithoutData(const TVkrTreeNode &node)
{
    EnableDevDescView(false);
    EnableChannelDescView(false);
    MarkCfgViewSelection(-1, -1, State);
    const QString text = VkrTreeRootCaption(node.role);
    switch (node.role) {
    case TVkrTreeRole::COM1:
    case TVkrTreeRole::COM2:
        if (node.role == TVkrTreeRole::COM1)
            Show_COM1_Details();
        else
            Show_COM2_Details();
        ActivateAndHidePages(node.role == TVkrTreeRole::COM1 ? enPageCOM1 : enPageCOM2);
        EnableGeneralSettingsView(text, true);
        UpdateDifferenciesChDescView();
        break;
    case TVkrTreeRole::Usb:
    case TVkrTreeRole::Ethernet:
    case TVkrTreeRole::GeneralSettings:
        ActivateAndHidePages(node.role == TVkrTreeRole::Usb        ? enPageUSB
                             : node.role == TVkrTreeRole::Ethernet ? enPageEthernet
                                                                   : enPageGeneralSettings);
        EnableGeneralSettingsView(text, true);
        UpdateDifferenciesChDescView();
        break;
    default:
        ActivateAndHidePages(-1);
        EnableGeneralSettingsView(QString(), false);
        break;
    }
}

// The wanted page is shown and made current before the others are hidden. Hiding the current tab
// first would make QTabWidget move to a neighbour and report page changes nobody asked for.
void TConfig_Form::ActivateAndHidePages(int iPage)
{
    if (iPage == enPageChannelDesc) {
        PageControl2->setTabVisible(enPageChannelDesc, true);
        PageControl2->setCurrentIndex(enPageChannelDesc);
        // Pages not in this list keep their visibility. EnableChannelDescView has already decided
        // by then whether the MIN and MAX tabs are shown.
        for (int i : {0, 2, 3, 4, 5, 6})
            PageControl2->setTabVisible(i, false);
    } else if (iPage >= enPageDevDesc && iPage <= enPageEthernet) {
        PageControl2->setTabVisible(iPage, true);
        PageControl2->setCurrentIndex(iPage);
        for (int i = 0; i <= enPageMaxValue; ++i)
            if (i != iPage)
                PageControl2->setTabVisible(i, false);
    } else {
        PageControl2->setCurrentIndex(enPageVkrCfg);
        for (int i = 0; i <= enPageMaxValue; ++i)
            PageControl2->setTabVisible(i, false);
    }
    // Whatever a branch has hidden, the configuration page ends up visible.
    PageControl2->setTabVisible(enPageVkrCfg, true);
}

// Does nothing when bEnable is false; hiding is left to ActivateAndHidePages. The text must be a
// caption from VkrTreeRootCaption in the current language, as it is compared with freshly fetched
// ones. An unknown text leaves the tabs alone.
void TConfig_Form::EnableGeneralSettingsView(const QString &sRootText, bool bEnable)
{
    if (!bEnable)
        return;
    const std::pair<TVkrTreeRole, int> pages[] = {{TVkrTreeRole::GeneralSettings, enPageGeneralSettings},
                                                  {TVkrTreeRole::COM1, enPageCOM1},
                                                  {TVkrTreeRole::COM2, enPageCOM2},
                                                  {TVkrTreeRole::Usb, enPageUSB},
                                                  {TVkrTreeRole::Ethernet, enPageEthernet}};
    int shown = -1;
    for (const auto &[role, page] : pages)
        if (VkrTreeRootCaption(role) == sRootText)
            shown = page;
    if (shown < 0)
        return;
    for (int page = enPageGeneralSettings; page <= enPageEthernet; ++page)
        PageControl2->setTabVisible(page, page == shown);
}

void TConfig_Form::EnableChannelDescView(bool bEnable)
{
    // Stays raised while boxes and frames are filled, since setChecked emits signals just as a
    // user's tick does. Every way out has to lower it again.
    State.bGlobUpdateChSettings = true;
    const int iCh = State.iChDescInd;
    if (!bEnable || iCh < 0 || iCh >= MAX_NUM_CHANNELS) {
        DelCh_ToolButton->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(ChUp_ToolButton), static_cast<QWidget *>(ChDown_ToolButton),
                           static_cast<QWidget *>(Cpy_ChSett_2_Other_Ch_Button),
                           static_cast<QWidget *>(Analog_Cfg_Ch_Button)})
            w->hide();
        PageControl2->setTabVisible(enPageMinValue, false);
        PageControl2->setTabVisible(enPageMaxValue, false);
        State.bGlobUpdateChSettings = false;
        return;
    }
    const tChannelDescList &channels = State.Cfg_PC.channels;
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(iCh)];
    Analog_Cfg_Ch_Button->setVisible(ch.uAdcChannel >= enAdcCh_extADC_1 && ch.uAdcChannel <= enAdcCh_extADC_4);

    const bool bGerman = IsGermanLanguage();
    // For these channels the two extra values are sums, so the check boxes and tabs are renamed.
    // The captions are set on every call, because the previous channel may have been of the other
    // kind.
    const bool bSums = (IsCounterInputChannel(ch) && ch.uTX83_Type_Index == 11)
                       || ch.uChType == enChType_TIME_AMOUNT;
    const QString minText = bSums ? (bGerman ? QStringLiteral("SUMME 1") : QStringLiteral("SUM 1")) : QStringLiteral("MIN");
    const QString maxText = bSums ? (bGerman ? QStringLiteral("SUMME 2") : QStringLiteral("SUM 2")) : QStringLiteral("MAX");
    MIN_VAL_CheckBox->setText(minText);
    MAX_VAL_CheckBox->setText(maxText);
    PageControl2->setTabText(enPageMinValue, bSums ? minText : (bGerman ? QStringLiteral("MIN-Wert") : QStringLiteral("MIN-value")));
    PageControl2->setTabText(enPageMaxValue, bSums ? maxText : (bGerman ? QStringLiteral("MAX-Wert") : QStringLiteral("MAX-value")));

    const int iDev = State.iDevDescInd;
    // Device 0 is the special case: its channels can be deleted only if they are formula channels,
    // those of device 1 and up always. Without a device (-1) the button is off.
    // ChannelDesc_TabSheetShow repeats this rule.
    DelCh_ToolButton->setEnabled(iDev > 0 || (iDev == 0 && ch.uAdcChannel == enAdcCh_FORMULA_RPN));
    const int first = iDev >= 0 ? GetFirstChIndex_of_DevDesc(channels, iDev) : -1;
    const int last = iDev >= 0 ? GetLastChIndex_of_DevDesc(channels, iDev) : -1;
    if (iDev < 0 || first >= last) {
        ChUp_ToolButton->hide();
        ChDown_ToolButton->hide();
    } else {
        // With first 4 and last 6, channel 4 shows only Down, channel 5 both and channel 6 only
        // Up. A device with a single channel has first equal to last and shows neither.
        ChUp_ToolButton->setVisible(iCh != first);
        ChDown_ToolButton->setVisible(iCh != last);
    }
    Cpy_ChSett_2_Other_Ch_Button->show();

    // The index is that of the separate channel holding the extreme value; negative means none is
    // configured. The box is then cleared and the tab hidden, while the frame keeps its old
    // binding unseen.
    const auto bindExtreme = [this](int iExtreme, QCheckBox *box, int iPage, TVkrChSettings_Frame *frame) {
        box->setChecked(iExtreme >= 0);
        PageControl2->setTabVisible(iPage, iExtreme >= 0);
        if (iExtreme < 0)
            return;
        setUpdatesEnabled(false);
        BindChannelFrame(frame, iExtreme);
        setUpdatesEnabled(true);
    };
    bindExtreme(Is_MIN_ChVal_Configured(channels, iCh), MIN_VAL_CheckBox, enPageMinValue, VkrChSet_MIN_Frame);
    bindExtreme(Is_MAX_ChVal_Configured(channels, iCh), MAX_VAL_CheckBox, enPageMaxValue, VkrChSet_MAX_Frame);
    State.bGlobUpdateChSettings = false;
}

void TConfig_Form::EnableAllDescViewSettings()
{
    for (QWidget *w : Pages[enPageDevDesc]->findChildren<QWidget *>())
        w->setEnabled(true);
}

// The delete button is shared by the channel, MIN and MAX pages, so each page sets it anew when
// shown. On the latter two it depends on whether that extreme value is configured for the channel.
void TConfig_Form::ChannelDesc_TabSheetShow()
{
    const int iCh = State.iChDescInd;
    const int iDev = State.iDevDescInd;
    const bool bChannel = iCh >= 0 && iCh < MAX_NUM_CHANNELS;
    DelCh_ToolButton->setEnabled(
        bChannel
        && (iDev >= 1
            || (iDev == 0 && State.Cfg_PC.channels[static_cast<std::size_t>(iCh)].uAdcChannel == enAdcCh_FORMULA_RPN)));
}

void TConfig_Form::MIN_Value_TabSheetShow()
{
    const int iCh = State.iChDescInd;
    DelCh_ToolButton->setEnabled(iCh >= 0 && iCh < MAX_NUM_CHANNELS
                                 && Is_MIN_ChVal_Configured(State.Cfg_PC.channels, iCh) >= 0);
}

void TConfig_Form::MAX_Value_TabSheetShow()
{
    const int iCh = State.iChDescInd;
    DelCh_ToolButton->setEnabled(iCh >= 0 && iCh < MAX_NUM_CHANNELS
                                 && Is_MAX_ChVal_Configured(State.Cfg_PC.channels, iCh) >= 0);
}

int TConfig_Form::UpdateDifferenciesChDescView()
{
    ApplyControlMarks(this, GenSettingsControlMarks(State.GeneralSettings_PC(), State.GeneralSettings_Logger()));
    SetTimeSliceFlags(State);
    UpdateDifferenciesTreeView();
    // Changing the flags in State touches no widget, so the grid is asked for a repaint. update()
    // only schedules it, after the marks are in place.
    m_genView->Controls().GenSett_TimeSlices_StringGrid->viewport()->update();
    return 0;
}

int TConfig_Form::UpdateDifferenciesDevDescView()
{
    if (State.iDevDescInd < 0 || State.iDevDescInd >= MAX_NUM_DEVICES)
        return 0;
    ApplyControlMarks(Pages[enPageDevDesc], SelectedDevDescControlMarks(State));
    RefreshTreeItems();
    return 0;
}

// The order matters: the state images are worked out first, and RefreshTreeItems then draws them.
// The undo lists are brought up to date before the buttons read their state.
int TConfig_Form::UpdateDifferenciesTreeView()
{
    UpdateTreeStateImages(m_tree, State);
    MaintainUndoRedoLists(State);
    MaintainUndoRedoButtons();
    RefreshTreeItems();
    return 0;
}

void TConfig_Form::MaintainUndoRedoButtons()
{
    const TUndoRedoButtons buttons = UndoRedoButtonStates(State);
    Undo_ToolButton->setEnabled(buttons.undoEnabled);
    Redo_ToolButton->setEnabled(buttons.redoEnabled);
}

// With no channel on show, State.iChDescInd is -1 and both arguments are negative, so the rebuild
// expands the tree and selects node 0.
void TConfig_Form::RedisplayAfterUndoRedo()
{
    // On the general-settings page the rebuild shows the general settings again; elsewhere the
    // channel on show stays selected (a device is not re-selected).
    if (PageControl2->currentIndex() == enPageGeneralSettings)
        DisplayChannelConfiguration(-1, -1);
    else
        DisplayChannelConfiguration(State.iChDescInd, -1);
}

void TConfig_Form::Undo_ToolButtonClick()
{
    // The step changes only State, so the whole display is rebuilt from it. If there was nothing
    // to undo, the window stays untouched.
    if (UndoStep(State))
        RedisplayAfterUndoRedo();
}

void TConfig_Form::Redo_ToolButtonClick()
{
    if (RedoStep(State))
        RedisplayAfterUndoRedo();
}
