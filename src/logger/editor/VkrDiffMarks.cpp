/*
 * Compares the PC's working copy of the configuration with the logger's copy and turns the
 * differences into marks for controls, time-slice cells and tree nodes. Constexpr tables pair a
 * control name, or the settings group of a tree root, with comparison functions generated from
 * member pointers, so showing one more field mostly means adding a row. The resulting mark lists
 * go to ApplyControlMarks, which finds the controls by name and colours them. The tree takes its
 * own path: UpdateTreeStateImages asks IsTreeNodeChanged, which picks the device, channel or group
 * comparison. Nothing is remembered between calls, so the marks have to be computed again after
 * either copy changes.
 */
#include "logger/editor/VkrDiffMarks.h"

#include "logger/editor/GenSettingsRules.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrChannelQueries.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

using G = tVKR_GeneralSettings;
using D = DeviceDesc_t;

// A plain function pointer, so that comparisons with different field lists share one type and can
// stand together in constexpr tables.
template <typename R>
using FieldDiff = bool (*)(const R &, const R &);

// Any of the named fields differs.
template <auto... Fields, typename R>
bool Differs(const R &a, const R &b)
{
    // The fold over || stops at the first unequal field. Fields are compared whole with their own
    // !=, whatever part of them is in use; where only some bits or bytes count, BitsDiffer or
    // PrefixDiffers is the right choice.
    return ((a.*Fields != b.*Fields) || ...);
}
template <auto... Fields>
bool GenDiffers(const G &a, const G &b)
{
    // Fixing the record type here lets a table row name nothing but its fields; R is then deduced
    // from the arguments.
    return Differs<Fields...>(a, b);
}
template <auto... Fields>
bool DevDiffers(const D &a, const D &b)
{
    return Differs<Fields...>(a, b);
}

// The bits of mask in one byte field differ.
template <auto Field, unsigned Mask, typename R>
bool BitsDiffer(const R &a, const R &b)
{
    // XOR leaves a 1 where the bytes disagree and the mask keeps the bits of interest. With 0x01
    // against 0x03 the XOR is 0x02, so mask 0x02 reports a difference and mask 0x01 does not.
    return ((a.*Field ^ b.*Field) & Mask) != 0;
}

// The first Count bytes of a text field differ (the settings group leaves the last byte out).
template <auto Field, std::size_t Count>
bool PrefixDiffers(const G &a, const G &b)
{
    // The second range has no end of its own, so Count must not exceed the length of the field;
    // both operands are the same member and therefore equally long.
    return !std::equal((a.*Field).begin(), (a.*Field).begin() + Count, (b.*Field).begin());
}

template <typename R>
struct TMarkRow {
    // Has to match the objectName of the widget exactly. ApplyControlMarks skips a name it cannot
    // find, so a misspelt row leaves its control unmarked without any message.
    const char *control;
    FieldDiff<R> differs;
};

// The station height and constants 2 and 3 have a separate check box for their LCD scale and so
// take two rows each. The three variables have one row each that covers value and scale together,
// so a changed scale alone marks the edit.
constexpr TMarkRow<G> kGenSettingsMarks[] = {
    {"COM_USB_BR_ComboBox", &GenDiffers<&G::iUSB_Baudrate_Index>},
    {"COM_USB_Framing_ComboBox", &GenDiffers<&G::iUSB_Framing_Index>},
    {"COM1_BR_ComboBox", &GenDiffers<&G::iCOM1_Baudrate_Index>},
    {"COM1_Framing_ComboBox", &GenDiffers<&G::iCOM1_Framing_Index>},
    {"COM2_BR_ComboBox", &GenDiffers<&G::iCOM2_Baudrate_Index>},
    {"COM2_Framing_ComboBox", &GenDiffers<&G::iCOM2_Framing_Index>},
    {"IP_address_Edit", &GenDiffers<&G::uIP_Address>},
    {"IP_subnetmask_Edit", &GenDiffers<&G::uIP_Subnetmask>},
    {"IP_gateway_Edit", &GenDiffers<&G::uIP_Gateway>},
    {"WL_IP_address_Edit", &GenDiffers<&G::uWL_IP_Address>},
    {"WL_IP_subnetmask_Edit", &GenDiffers<&G::uWL_IP_Subnetmask>},
    {"WL_IP_gateway_Edit", &GenDiffers<&G::uWL_IP_Gateway>},
    {"ArchID_Name_Edit", &GenDiffers<&G::uArchID>},
    {"Cfg_AB_No_Edit", &GenDiffers<&G::uAB_no>},
    {"Panel59", &GenDiffers<&G::uPara_mm_CFG>},
    {"PowerDown_CheckBox", &GenDiffers<&G::bPowerSaveMode>},
    {"LINUX_Board_available_CheckBox", &GenDiffers<&G::bLINUX_Board_Available>},
    {"LINUX_Use_DHCP_CheckBox", &GenDiffers<&G::bLINUX_Use_DHCP>},
    {"LINUX_WLAN_Use_DHCP_CheckBox", &GenDiffers<&G::bLINUX_WLAN_Use_DHCP>},
    {"LINUX_Board_NTP_CheckBox", &GenDiffers<&G::bLINUX_Use_NTP>},
    {"IP_address_NTP_Edit", &GenDiffers<&G::uNTP_IP_Addr>},
    {"WL_SSID_Edit", &GenDiffers<&G::uWLAN_SSID>},
    {"WL_PSK_Edit", &GenDiffers<&G::uWLAN_PSK>},
    {"Station_Name_Edit", &GenDiffers<&G::uStationName>},
    {"DateFormat_Edit", &GenDiffers<&G::uStrDateFormat>},
    {"TimeFormat_Edit", &GenDiffers<&G::uStrTimeFormat>},
    {"DateSyncChInd_Edit", &GenDiffers<&G::uSyncDateChInd>},
    {"TimeSyncChInd_Edit", &GenDiffers<&G::uSyncTimeChInd>},
    {"DisplayOff_ComboBox", &GenDiffers<&G::uDisplayOff>},
    {"SensSupply_COM2_CheckBox", &GenDiffers<&G::uSensorSupply>},
    {"StationHeight_Edit", &GenDiffers<&G::sStationHeight>},
    {"StationHeight_LCD_CheckBox", &GenDiffers<&G::uGainStatHeight_Lcd_Scale>},
    {"Const2_Edit", &GenDiffers<&G::sConst2>},
    {"Const2_LCD_CheckBox", &GenDiffers<&G::uGainConst2_Lcd_Scale>},
    {"Const3_Edit", &GenDiffers<&G::sConst3>},
    {"Const3_LCD_CheckBox", &GenDiffers<&G::uGainConst3_Lcd_Scale>},
    {"Var1_Edit", &GenDiffers<&G::sVar1, &G::uGainVar1_Lcd_Scale>},
    {"Var2_Edit", &GenDiffers<&G::sVar2, &G::uGainVar2_Lcd_Scale>},
    {"Var3_Edit", &GenDiffers<&G::sVar3, &G::uGainVar3_Lcd_Scale>},
};

// The two check boxes for the checksum separator share one byte of the device entry. They are
// compared bit by bit, because a comparison of the whole byte would mark both when just one was
// changed.
constexpr TMarkRow<D> kDevDescMarks[] = {
    {"DevType_ComboBox", &DevDiffers<&D::uDevType>},
    {"ComPortNo_ComboBox", &DevDiffers<&D::uComPortNo>},
    {"ComPortType_ComboBox", &DevDiffers<&D::uComPortTyp>},
    {"InterpreterType_ComboBox", &DevDiffers<&D::uInterpreterTyp>},
    {"BusID_Edit", &DevDiffers<&D::uBusID>},
    {"DevTermination_ComboBox", &DevDiffers<&D::uTerminationTyp>},
    {"DevDataFrame_ComboBox", &DevDiffers<&D::uDataFrame>},
    {"DevChecksum_ComboBox", &DevDiffers<&D::uChecksumTyp>},
    {"DevSepCharTele_Edit", &DevDiffers<&D::uSepCharTele>},
    {"DevSepCharChks_Edit", &DevDiffers<&D::uSepCharChecksum>},
    {"DevStartCharChks_Edit", &DevDiffers<&D::uFirstCharChecksum>},
    {"DevTimeout_ComboBox", &DevDiffers<&D::uTimeout>},
    {"DevDelayAfterReceive_ComboBox", &DevDiffers<&D::uDelayAfterReceive>},
    {"ReqCmd_Edit", &DevDiffers<&D::uReqCmd>},
    {"DescStr_Edit", &DevDiffers<&D::uDescStr>},
    {"DevSepCharChks_AfterChks_CheckBox",
     &BitsDiffer<&D::uSepCharChecksumAfterChecksum, 1u << enSepCharCksAfterCks_BitPos, D>},
    {"DevSepCharChks_InsideChks_CheckBox",
     &BitsDiffer<&D::uSepCharChecksumAfterChecksum, 1u << enSepCharCksInCksCalc_BitPos, D>},
    {"DevAutoTele_CheckBox", &DevDiffers<&D::uAutoTeleOutput>},
};

template <typename R, std::size_t N>
TVkrControlMarks MarksOf(const TMarkRow<R> (&rows)[N], const R &pc, const R &logger)
{
    // Equal rows are added too, with false, because ApplyControlMarks resets only the controls
    // that appear in the list.
    TVkrControlMarks marks;
    marks.reserve(N);
    for (const TMarkRow<R> &row : rows)
        marks.emplace_back(QString::fromLatin1(row.control), row.differs(pc, logger));
    return marks;
}

// Fields behind the tree roots that stand for a settings group.
constexpr FieldDiff<G> kEthernetGroup[] = {
    &GenDiffers<&G::bLINUX_Board_Available, &G::uIP_Address, &G::uIP_Subnetmask, &G::uIP_Gateway,
                &G::bLINUX_Use_DHCP, &G::uWL_IP_Address, &G::uWL_IP_Subnetmask, &G::uWL_IP_Gateway,
                &G::uWLAN_SSID, &G::uWLAN_PSK, &G::bLINUX_WLAN_Use_DHCP, &G::uNTP_IP_Addr, &G::bLINUX_Use_NTP>,
};
// The mm word is left out: its own dialog marks it.
constexpr FieldDiff<G> kGeneralGroup[] = {
    &GenDiffers<&G::uStationName, &G::uArchID, &G::uAB_no, &G::bPowerSaveMode, &G::uDisplayOff, &G::uSensorSupply>,
    &GenDiffers<&G::uTS1_Begin, &G::uTS1_End, &G::uTS1_Output, &G::uTS2_Begin, &G::uTS2_End, &G::uTS2_Output>,
    &GenDiffers<&G::uTS3_Begin, &G::uTS3_End, &G::uTS3_Output, &G::uTS4_Begin, &G::uTS4_End, &G::uTS4_Output>,
    &GenDiffers<&G::uStrGUID, &G::sStationHeight, &G::uGainStatHeight_Lcd_Scale>,
    &GenDiffers<&G::sConst2, &G::uGainConst2_Lcd_Scale, &G::sConst3, &G::uGainConst3_Lcd_Scale>,
    &GenDiffers<&G::sVar1, &G::uGainVar1_Lcd_Scale, &G::sVar2, &G::uGainVar2_Lcd_Scale, &G::sVar3,
                &G::uGainVar3_Lcd_Scale>,
    &PrefixDiffers<&G::uStrDateFormat, _VKR_DATE_FORMAT_LEN_>,
    &GenDiffers<&G::uSyncDateChInd>,
    &PrefixDiffers<&G::uStrTimeFormat, _VKR_TIME_FORMAT_LEN_>,
    &GenDiffers<&G::uSyncTimeChInd>,
};
// The baud rate and framing indices of a port appear both here and in the control table; a new
// port field has to go into both, or the tree root and the page would disagree.
constexpr FieldDiff<G> kCom1Group[] = {&GenDiffers<&G::iCOM1_Framing_Index, &G::iCOM1_Baudrate_Index>};
constexpr FieldDiff<G> kCom2Group[] = {&GenDiffers<&G::iCOM2_Framing_Index, &G::iCOM2_Baudrate_Index>};
constexpr FieldDiff<G> kUsbGroup[] = {&GenDiffers<&G::iUSB_Framing_Index, &G::iUSB_Baudrate_Index>};

template <std::size_t N>
bool AnyDiffers(const FieldDiff<G> (&group)[N], const G &pc, const G &logger)
{
    // Stops at the first comparison that reports a difference, so the order within a group affects
    // only the cost and not the result.
    return std::any_of(std::begin(group), std::end(group), [&](FieldDiff<G> d) { return d(pc, logger); });
}

// Images by channel type, columns: neither, MAX only, MIN only, both MIN and MAX.
constexpr std::array<std::array<uint8_t, 4>, enLastChTypeItem> kImageByChType = {{
    {0, 0, 0, 0},  // none
    {1, 2, 3, 4},  // mean
    {3, 3, 3, 3},  // MIN
    {2, 2, 2, 2},  // MAX
    {5, 6, 7, 8},  // counter difference
    {0, 0, 0, 0},  // intensity difference
    {0, 0, 0, 0},  // SYNOP table
    {1, 2, 3, 4},  // vector
    {0, 0, 0, 0},  // instantaneous value
    {0, 0, 0, 0},  // text value
    {1, 2, 3, 4},  // counter frequency
    {1, 2, 3, 4},  // counter frequency vector
    {5, 6, 7, 8},  // time amount
}};

bool IsDeviceIndex(int index)
{
    return index >= 0 && index < MAX_NUM_DEVICES;
}

bool IsChannelIndex(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

bool SlotDiffers(const TConfigState &s, int slot)
{
    // The range check must come first, since callers pass on the result of a MIN/MAX lookup, which
    // is negative when there is no such channel. A slot outside the range counts as not different.
    return IsChannelIndex(slot) &&
           s.Cfg_PC.channels[static_cast<std::size_t>(slot)] != s.Cfg_Logger.channels[static_cast<std::size_t>(slot)];
}

// The MIN/MAX channels of a base are looked up in both copies, so a derived channel that the
// working copy removed still marks its base.
bool DerivedChannelsDiffer(const TConfigState &s, int base)
{
    for (const tChannelDescList *list : {&s.Cfg_PC.channels, &s.Cfg_Logger.channels}) {
        // Suppose the logger's copy has a MIN channel for this base in slot 12 and the working
        // copy has deleted it. The lookup in the working copy finds nothing, the one in the
        // logger's copy gives 12, and slot 12 then differs between the two.
        if (SlotDiffers(s, Is_MIN_ChVal_Configured(*list, base)) || SlotDiffers(s, Is_MAX_ChVal_Configured(*list, base)))
            return true;
    }
    return false;
}

// Windows' scroll-bar grey sits a step darker than the dialog face; check boxes and the mm panel
// keep that contrast against the page while they are equal.
void PaintScrollBarBackground(QWidget *w)
{
    QPalette p = w->palette();
    // The grey is derived from the application's palette and not from the widget's own, so
    // repeated calls give the same shade instead of a darker one each time. A factor of 120
    // divides the brightness by 1.2, turning 240 into 200.
    p.setColor(w->backgroundRole(), QApplication::palette(w).color(QPalette::Window).darker(120));
    w->setPalette(p);
    // Without this Qt does not fill the background of a plain child widget, and the new palette
    // colour would stay unseen.
    w->setAutoFillBackground(true);
}

bool TakesEditColours(const QWidget *w)
{
    // Spin boxes and plain text edits count as editors along with line edits and combo boxes;
    // other widgets get the scroll-bar grey first.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

}  // namespace

TVkrControlMarks GenSettingsControlMarks(const tVKR_GeneralSettings &pc, const tVKR_GeneralSettings &logger)
{
    return MarksOf(kGenSettingsMarks, pc, logger);
}

void SetTimeSliceFlags(TConfigState &s)
{
    // Clears the flags of an earlier comparison, including the caption cells, which the loop does
    // not touch.
    s.bTSlices = {};
    const G &pc = s.Cfg_PC.genSett;
    const G &logger = s.Cfg_Logger.genSett;
    for (std::size_t n = 0; n < kTimeSliceFields.size(); ++n) {
        const TTimeSliceFields &f = kTimeSliceFields[n];
        // One output byte carries both the LCD scale bits and the visible bit. Its XOR is split
        // over columns 3 and 4, so switching the display on or off does not flag the output cell.
        const unsigned outputXor = static_cast<unsigned>(pc.*f.output ^ logger.*f.output);
        // Row 0 and column 0 hold the captions, hence slice n goes to row n + 1 and its cells
        // start at column 1.
        std::array<bool, VKR_TIME_SLICE_COLS> &row = s.bTSlices[n + 1];
        row[1] = pc.*f.begin != logger.*f.begin;
        row[2] = pc.*f.end != logger.*f.end;
        row[3] = (outputXor & LCD_SCALE_MASK) != 0;
        row[4] = (outputXor & LCD_VISIBLE_BIT) != 0;
    }
}

TVkrControlMarks DevDescControlMarks(const DeviceDesc_t &pc, const DeviceDesc_t &logger)
{
    return MarksOf(kDevDescMarks, pc, logger);
}

TVkrControlMarks SelectedDevDescControlMarks(const TConfigState &s)
{
    // Must precede the cast below, which would turn a negative index into a huge one.
    if (!IsDeviceIndex(s.iDevDescInd))
        return {};
    const auto i = static_cast<std::size_t>(s.iDevDescInd);
    return DevDescControlMarks(s.Cfg_PC.devices[i], s.Cfg_Logger.devices[i]);
}

bool CheckGeneralSettingsDifferencies(TVkrTreeRole role, const tVKR_GeneralSettings &pc,
                                      const tVKR_GeneralSettings &logger)
{
    switch (role) {
    case TVkrTreeRole::Ethernet:
        return AnyDiffers(kEthernetGroup, pc, logger);
    case TVkrTreeRole::GeneralSettings:
        return AnyDiffers(kGeneralGroup, pc, logger);
    case TVkrTreeRole::COM1:
        return AnyDiffers(kCom1Group, pc, logger);
    case TVkrTreeRole::COM2:
        return AnyDiffers(kCom2Group, pc, logger);
    case TVkrTreeRole::Usb:
        return AnyDiffers(kUsbGroup, pc, logger);
    default:
        return false;
    }
}

int GetImageIndexByChType(const tChannelDescList *channels, int index)
{
    if (!channels || !IsChannelIndex(index))
        return 0;
    // The type is a raw byte from the entry and may lie beyond the table, so it is checked before
    // it serves as an index.
    const uint8_t type = (*channels)[static_cast<std::size_t>(index)].uChType;
    if (type >= kImageByChType.size())
        return 0;
    const bool hasMax = Is_MAX_ChVal_Configured(*channels, index) >= 0;
    const bool hasMin = Is_MIN_ChVal_Configured(*channels, index) >= 0;
    // MAX adds 1 and MIN adds 2 to the column. A mean channel with only a MIN channel reads column
    // 2 and gets image 3; with both it reads column 3 and gets image 4.
    return kImageByChType[type][(hasMax ? 1 : 0) + (hasMin ? 2 : 0)];
}

bool IsTreeNodeChanged(const TVkrTreeNode &node, const TConfigState &s)
{
    const bool isDevice = IsDeviceIndex(node.iDevDescIndex);
    const bool isChannel = IsChannelIndex(node.iChDescIndex);
    // A node with neither index carries no entry of its own, so its role alone decides; roles
    // without a settings group come out as unchanged.
    if (!isDevice && !isChannel)
        return CheckGeneralSettingsDifferencies(node.role, s.Cfg_PC.genSett, s.Cfg_Logger.genSett);
    // For a node without a device this cast gives a meaningless value, which is harmless only
    // because isDevice is tested before it is used.
    const auto dev = static_cast<std::size_t>(node.iDevDescIndex);
    // A node that carries both indices is marked by a difference in either entry.
    if (isDevice && s.Cfg_PC.devices[dev] != s.Cfg_Logger.devices[dev])
        return true;
    return isChannel && (SlotDiffers(s, node.iChDescIndex) || DerivedChannelsDiffer(s, node.iChDescIndex));
}

void UpdateTreeStateImages(TVkrTree &tree, const TConfigState &s)
{
    // The reset has to finish for the whole tree before any marking starts. In a single pass, a
    // node visited later could lose the mark that a changed descendant had already given it.
    for (TVkrTreeNode &node : tree) {
        node.stateIndex = 0;
        node.selectedImageIndex =
            IsChannelIndex(node.iChDescIndex) ? GetImageIndexByChType(&s.Cfg_PC.channels, node.iChDescIndex) : 0;
    }
    const auto markWithAncestors = [&tree](std::size_t i) {
        // The node itself, its parent and its grandparent.
        for (int level = 0, at = static_cast<int>(i); level < 3 && at >= 0 && at < static_cast<int>(tree.size());
             ++level) {
            TVkrTreeNode &n = tree[static_cast<std::size_t>(at)];
            n.stateIndex = 1;
            // A root's negative parent index ends the walk early, and the limit of three levels
            // ends it in deeper trees. Marking a node twice does no harm.
            at = n.parent;
        }
    };
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (IsTreeNodeChanged(tree[i], s))
            markWithAncestors(i);
    }
}

void ApplyControlMarks(QWidget *root, const TVkrControlMarks &marks)
{
    // Without a root nothing is coloured.
    if (!root)
        return;
    for (const auto &[name, differs] : marks) {
        // The search covers all descendants of root, so root may be a single page or the window
        // around it.
        QWidget *w = root->findChild<QWidget *>(name);
        if (!w)
            continue;
        // The yellow goes through the editors' one marking, so it stands beside a refused-value frame.
        if (!TakesEditColours(w))
            PaintScrollBarBackground(w);
        MarkDifference(w, differs);
    }
}

bool IsControlMarked(const QWidget *w)
{
    return IsMarkedDifferent(w);
}
