/*
 * Checks the functions that compare the configuration held on the PC with the one in the logger
 * and turn the differences into marks: flagged control names, tree roots, time-slice cells, tree
 * node states and images, and yellow widgets. The tests for fields and nodes are tables: a case
 * changes the PC side of two equal copies and names the exact set of marks expected, so a missing
 * mark fails as well as a surplus one. The tree tests run on a small hand-built tree whose nodes
 * start with stale values. The widget tests apply marks to a page of four controls, render it to
 * an image and read pixels back.
 */
#include "logger/editor/VkrDiffMarks.h"

#include "logger/model/ChannelEditorKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using G = tVKR_GeneralSettings;
using D = DeviceDesc_t;
using R = TVkrTreeRole;

// Reduces a mark list to the names flagged as different. The set drops order and repeated names,
// so a name listed twice goes unnoticed here; EqualCopiesListEveryControlOnceAndMarkNone checks
// for that.
std::set<std::string> Marked(const TVkrControlMarks &marks)
{
    std::set<std::string> names;
    for (const auto &[name, differs] : marks) {
        if (differs)
            names.insert(name.toStdString());
    }
    return names;
}

// Asks about the nine roles one by one. FixedIo, Calculated, Device and Channel are in no expected
// set of GenCases, so a settings change that marks one of them fails the test.
std::set<R> MarkedRoots(const G &pc, const G &logger)
{
    std::set<R> roots;
    for (R r : {R::GeneralSettings, R::FixedIo, R::COM1, R::COM2, R::Ethernet, R::Usb, R::Calculated, R::Device,
                R::Channel}) {
        if (CheckGeneralSettingsDifferencies(r, pc, logger))
            roots.insert(r);
    }
    return roots;
}

// One changed field with the exact marks it must cause. An empty control set means that no control
// reports the field, as for the GUID; an empty root set means that the tree stays unmarked, as for
// the mm word.
struct TGenCase {
    const char *what;
    std::function<void(G &)> change;
    std::set<std::string> controls;
    std::set<R> roots;
};

// The table is built on the first call and returned by reference afterwards. Cases named "last
// byte" leave the lower bytes equal and change a high index, such as 31 in the NTP address, so a
// comparison that stops earlier misses the change and fails.
const std::vector<TGenCase> &GenCases()
{
    // A new value must differ from the one a default-constructed G holds, or the case would expect
    // marks where nothing changed. The mm word uses ^= so that bit 7 flips whatever the default
    // is, while the |= cases rely on LCD_VISIBLE_BIT being clear at the start.
    static const std::vector<TGenCase> cases = {
        {"USB baud rate", [](G &g) { g.iUSB_Baudrate_Index = 3; }, {"COM_USB_BR_ComboBox"}, {R::Usb}},
        {"USB framing", [](G &g) { g.iUSB_Framing_Index = 1; }, {"COM_USB_Framing_ComboBox"}, {R::Usb}},
        {"COM1 framing", [](G &g) { g.iCOM1_Framing_Index = 2; }, {"COM1_Framing_ComboBox"}, {R::COM1}},
        {"COM2 baud rate", [](G &g) { g.iCOM2_Baudrate_Index = 4; }, {"COM2_BR_ComboBox"}, {R::COM2}},
        {"IP address", [](G &g) { g.uIP_Address = 0xC0A80001; }, {"IP_address_Edit"}, {R::Ethernet}},
        {"WLAN gateway", [](G &g) { g.uWL_IP_Gateway = 1; }, {"WL_IP_gateway_Edit"}, {R::Ethernet}},
        {"Linux board", [](G &g) { g.bLINUX_Board_Available = true; }, {"LINUX_Board_available_CheckBox"},
         {R::Ethernet}},
        {"WLAN DHCP", [](G &g) { g.bLINUX_WLAN_Use_DHCP = true; }, {"LINUX_WLAN_Use_DHCP_CheckBox"}, {R::Ethernet}},
        {"NTP", [](G &g) { g.bLINUX_Use_NTP = true; }, {"LINUX_Board_NTP_CheckBox"}, {R::Ethernet}},
        {"NTP address, last byte", [](G &g) { g.uNTP_IP_Addr[31] = 'x'; }, {"IP_address_NTP_Edit"}, {R::Ethernet}},
        {"WLAN key, last byte", [](G &g) { g.uWLAN_PSK[15] = 'x'; }, {"WL_PSK_Edit"}, {R::Ethernet}},
        {"archive ID", [](G &g) { g.uArchID = 7; }, {"ArchID_Name_Edit"}, {R::GeneralSettings}},
        {"AB number", [](G &g) { g.uAB_no = 7; }, {"Cfg_AB_No_Edit"}, {R::GeneralSettings}},
        // The mm word has a dialog of its own: its panel turns yellow, the root stays unmarked.
        {"mm word", [](G &g) { g.uPara_mm_CFG ^= 1u << 7; }, {"Panel59"}, {}},
        {"power save", [](G &g) { g.bPowerSaveMode = true; }, {"PowerDown_CheckBox"}, {R::GeneralSettings}},
        {"station name, last byte", [](G &g) { g.uStationName[4] = 'Z'; }, {"Station_Name_Edit"},
         {R::GeneralSettings}},
        {"date format", [](G &g) { g.uStrDateFormat[0] = 'D'; }, {"DateFormat_Edit"}, {R::GeneralSettings}},
        // The group compares the text part only, the edit every byte.
        {"date format terminator", [](G &g) { g.uStrDateFormat[10] = 'D'; }, {"DateFormat_Edit"}, {}},
        {"time format terminator", [](G &g) { g.uStrTimeFormat[8] = 'T'; }, {"TimeFormat_Edit"}, {}},
        {"time sync channel", [](G &g) { g.uSyncTimeChInd = 4; }, {"TimeSyncChInd_Edit"}, {R::GeneralSettings}},
        {"display off", [](G &g) { g.uDisplayOff = 2; }, {"DisplayOff_ComboBox"}, {R::GeneralSettings}},
        {"sensor supply", [](G &g) { g.uSensorSupply = 2; }, {"SensSupply_COM2_CheckBox"}, {R::GeneralSettings}},
        {"GUID, last byte", [](G &g) { g.uStrGUID[37] = '}'; }, {}, {R::GeneralSettings}},
        {"time slice 4 output", [](G &g) { g.uTS4_Output = 1; }, {}, {R::GeneralSettings}},
        {"station height", [](G &g) { g.sStationHeight = 120; }, {"StationHeight_Edit"}, {R::GeneralSettings}},
        {"station height scale", [](G &g) { g.uGainStatHeight_Lcd_Scale = 2; }, {"StationHeight_LCD_CheckBox"},
         {R::GeneralSettings}},
        // A constant's display flag is its check box, not its edit.
        {"constant 2 display flag", [](G &g) { g.uGainConst2_Lcd_Scale |= LCD_VISIBLE_BIT; },
         {"Const2_LCD_CheckBox"}, {R::GeneralSettings}},
        {"constant 3 value", [](G &g) { g.sConst3 = -5; }, {"Const3_Edit"}, {R::GeneralSettings}},
        // A variable's edit shows its value and its scale together.
        {"variable 1 integer", [](G &g) { g.sVar1 = 15; }, {"Var1_Edit"}, {R::GeneralSettings}},
        {"variable 1 scale", [](G &g) { g.uGainVar1_Lcd_Scale = 1; }, {"Var1_Edit"}, {R::GeneralSettings}},
        {"variable 3 display flag", [](G &g) { g.uGainVar3_Lcd_Scale |= LCD_VISIBLE_BIT; }, {"Var3_Edit"},
         {R::GeneralSettings}},
    };
    return cases;
}

// Runs the same change through both comparisons, because the control list and the roots come from
// separate functions and do not always agree: the mm word marks Panel59 but no root, the GUID
// marks a root but no control.
TEST(GenSettingsMarks, EachFieldMarksItsControlsAndItsRoot)
{
    for (const TGenCase &c : GenCases()) {
        // A fresh pair for each case keeps an earlier change from leaking into the next one, and
        // copying pc from logger leaves the changed field as the only difference.
        G logger;
        G pc = logger;
        c.change(pc);
        EXPECT_EQ(Marked(GenSettingsControlMarks(pc, logger)), c.controls) << c.what;
        EXPECT_EQ(MarkedRoots(pc, logger), c.roots) << c.what;
    }
}

// Equal settings must still give the full list, with the flags false, because a false entry is
// what takes an old yellow mark off a control again in ApplyControlMarks.
TEST(GenSettingsMarks, EqualCopiesListEveryControlOnceAndMarkNone)
{
    G g;
    g.uStationName = {'M', 'U', 'C', ' ', ' '};
    const TVkrControlMarks marks = GenSettingsControlMarks(g, g);
    std::set<std::string> names;
    for (const auto &[name, differs] : marks) {
        EXPECT_FALSE(differs) << name.toStdString();
        names.insert(name.toStdString());
    }
    // The set is as large as the list only if no name occurs twice.
    EXPECT_EQ(names.size(), marks.size());
    // Pins the length of the list: adding or dropping a control means changing the 39 here.
    EXPECT_EQ(marks.size(), 39u);
    EXPECT_TRUE(MarkedRoots(g, g).empty());
}

// One change to the time slices and the exact table cells it must flag.
struct TSliceCase {
    const char *what;
    std::function<void(G &)> change;
    std::set<std::pair<int, int>> cells;  // (row, column)
};

// Rows carry the slice number from 1 to 4; columns 1 to 4 stand for begin, end, output and
// display. The output field feeds two columns: LCD_VISIBLE_BIT goes to column 4 and the remaining
// bits to column 3, so LCD_VISIBLE_BIT | 1 in slice 1 flags (1, 3) and (1, 4), while the bit alone
// flags just the display cell.
TEST(TimeSliceFlags, FlagBeginEndOutputAndDisplayCellsOnly)
{
    const std::vector<TSliceCase> cases = {
        {"none", [](G &) {}, {}},
        {"slice 1 begin", [](G &g) { g.uTS1_Begin = 60000; }, {{1, 1}}},
        {"slice 3 end", [](G &g) { g.uTS3_End = 235959; }, {{3, 2}}},
        {"slice 4 output", [](G &g) { g.uTS4_Output = 3; }, {{4, 3}}},
        {"slice 2 display", [](G &g) { g.uTS2_Output = LCD_VISIBLE_BIT; }, {{2, 4}}},
        {"slice 1 output and display", [](G &g) { g.uTS1_Output = LCD_VISIBLE_BIT | 1; }, {{1, 3}, {1, 4}}},
    };
    for (const TSliceCase &c : cases) {
        TConfigState s;
        // Only the PC side is changed; the logger side keeps its default settings and serves as
        // the reference.
        c.change(s.Cfg_PC.genSett);
        // Flags of an earlier refresh must not linger.
        for (auto &row : s.bTSlices)
            row.fill(true);
        SetTimeSliceFlags(s);
        std::set<std::pair<int, int>> flagged;
        // Scans the whole table, row 0 and column 0 included, so a flag set outside the expected
        // cells fails too.
        for (int r = 0; r < VKR_TIME_SLICE_ROWS; ++r) {
            for (int col = 0; col < VKR_TIME_SLICE_COLS; ++col) {
                if (s.bTSlices[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)])
                    flagged.insert({r, col});
            }
        }
        EXPECT_EQ(flagged, c.cells) << c.what;
    }
}

// One changed device field and the controls it must mark.
struct TDevCase {
    const char *what;
    std::function<void(D &)> change;
    std::set<std::string> controls;
};

// uSepCharChecksumAfterChecksum holds two independent flags with a check box each: value 1 marks
// the "after" box, value 2 the "inside" box, and value 4, which belongs to neither, marks nothing.
// Comparing the whole byte for both boxes would therefore fail three cases.
TEST(DevDescMarks, EachFieldMarksItsControl)
{
    const std::vector<TDevCase> cases = {
        {"none", [](D &) {}, {}},
        {"type", [](D &d) { d.uDevType = 5; }, {"DevType_ComboBox"}},
        {"port", [](D &d) { d.uComPortNo = COM2; }, {"ComPortNo_ComboBox"}},
        {"port type", [](D &d) { d.uComPortTyp = 1; }, {"ComPortType_ComboBox"}},
        {"interpreter", [](D &d) { d.uInterpreterTyp = 1; }, {"InterpreterType_ComboBox"}},
        {"bus ID", [](D &d) { d.uBusID = 12; }, {"BusID_Edit"}},
        {"termination", [](D &d) { d.uTerminationTyp = 3; }, {"DevTermination_ComboBox"}},
        {"data frame", [](D &d) { d.uDataFrame = 2; }, {"DevDataFrame_ComboBox"}},
        {"checksum", [](D &d) { d.uChecksumTyp = 1; }, {"DevChecksum_ComboBox"}},
        {"telegram separator", [](D &d) { d.uSepCharTele = ','; }, {"DevSepCharTele_Edit"}},
        {"checksum separator", [](D &d) { d.uSepCharChecksum = '#'; }, {"DevSepCharChks_Edit"}},
        {"checksum start", [](D &d) { d.uFirstCharChecksum = 2; }, {"DevStartCharChks_Edit"}},
        {"time-out", [](D &d) { d.uTimeout = 50; }, {"DevTimeout_ComboBox"}},
        {"pause", [](D &d) { d.uDelayAfterReceive = 9; }, {"DevDelayAfterReceive_ComboBox"}},
        {"request, last byte", [](D &d) { d.uReqCmd[6] = 'x'; }, {"ReqCmd_Edit"}},
        {"description, last byte", [](D &d) { d.uDescStr[9] = 'x'; }, {"DescStr_Edit"}},
        {"separator after checksum", [](D &d) { d.uSepCharChecksumAfterChecksum = 1; },
         {"DevSepCharChks_AfterChks_CheckBox"}},
        {"separator inside checksum", [](D &d) { d.uSepCharChecksumAfterChecksum = 2; },
         {"DevSepCharChks_InsideChks_CheckBox"}},
        {"unused separator bit", [](D &d) { d.uSepCharChecksumAfterChecksum = 4; }, {}},
        {"automatic telegram", [](D &d) { d.uAutoTeleOutput = 1; }, {"DevAutoTele_CheckBox"}},
    };
    for (const TDevCase &c : cases) {
        D logger;
        D pc = logger;
        c.change(pc);
        const TVkrControlMarks marks = DevDescControlMarks(pc, logger);
        // The list has 18 entries whether or not something differs, and the cases above name each
        // of these controls once.
        EXPECT_EQ(marks.size(), 18u) << c.what;
        EXPECT_EQ(Marked(marks), c.controls) << c.what;
    }
}

// Device 3 is the only one that differs. The indices -1 and 10 select no device and give an empty
// list; index 2 selects an equal device, so its marks exist but none is flagged. Only index 3
// brings up the changed bus ID.
TEST(DevDescMarks, OnlyTheDeviceOnShowIsCompared)
{
    TConfigState s;
    s.Cfg_PC.devices[3].uBusID = 9;
    for (int none : {-1, 10}) {
        s.iDevDescInd = none;
        EXPECT_TRUE(SelectedDevDescControlMarks(s).empty()) << none;
    }
    s.iDevDescInd = 2;
    EXPECT_TRUE(Marked(SelectedDevDescControlMarks(s)).empty());
    s.iDevDescInd = 3;
    EXPECT_EQ(Marked(SelectedDevDescControlMarks(s)), std::set<std::string>{"BusID_Edit"});
}

// Builds a channel from the fields the image and tree tests depend on. base is the slot of the
// channel that a MIN or MAX channel is derived from; the default says that it has none.
ChannelDesc_t Ch(uint8_t type, uint8_t device, uint8_t adc, uint8_t base = CH_DESC_INDEX_NONE)
{
    ChannelDesc_t c;
    c.uChType = type;
    c.uDevDescIndex = device;
    c.uAdcChannel = adc;
    c.uChDescIndex = base;
    return c;
}

// A channel list and the image index expected for its first channel.
struct TImageCase {
    const char *what;
    std::vector<ChannelDesc_t> channels;  // from slot 0; the channel asked for is slot 0
    int image;
};

// The image tells which derived channels exist: 1 for none, 2 for MAX, 3 for MIN, 4 for both.
// Counting types start at 5, and a time amount with both sums gets 8, the same three steps above
// its start as 4 is above 1. A MIN or MAX channel gets 3 or 2 by its own type, even though its
// base slot 5 is not filled here. Types without an image, unknown numbers included, give 0.
TEST(ChannelImages, FollowTypeAndDerivedChannels)
{
    const std::vector<TImageCase> cases = {
        {"mean", {Ch(enChType_MEAN, 1, 9)}, 1},
        {"mean with MAX", {Ch(enChType_MEAN, 1, 9), Ch(enChType_MAX, 1, 9, 0)}, 2},
        {"mean with MIN", {Ch(enChType_MEAN, 1, 9), Ch(enChType_MIN, 1, 9, 0)}, 3},
        {"vector with both", {Ch(enChType_VECT, 1, 9), Ch(enChType_MIN, 1, 9, 0), Ch(enChType_MAX, 1, 9, 0)}, 4},
        {"frequency vector", {Ch(enChType_COUNTER_FREQ_VECT, 1, 9)}, 1},
        {"counter", {Ch(enChType_COUNTER_DIFF, 1, 10)}, 5},
        {"time amount with both sums",
         {Ch(enChType_TIME_AMOUNT, 1, 10), Ch(enChType_MIN, 1, 10, 0), Ch(enChType_MAX, 1, 10, 0)}, 8},
        {"MIN itself", {Ch(enChType_MIN, 1, 9, 5)}, 3},
        {"MAX itself", {Ch(enChType_MAX, 1, 9, 5)}, 2},
        {"intensity", {Ch(enChType_INTENSITY_DIFF, 1, 9)}, 0},
        {"text value", {Ch(enChType_TEXT_VALUE, 1, 9)}, 0},
        {"free", {Ch(enChType_NONE, 0, 0)}, 0},
        {"unknown type", {Ch(13, 1, 9)}, 0},
        {"type 255", {Ch(255, 1, 9)}, 0},
    };
    for (const TImageCase &c : cases) {
        // A new list for each case, so derived channels of the previous case cannot influence the
        // image.
        tChannelDescList l{};
        for (std::size_t i = 0; i < c.channels.size(); ++i)
            l[i] = c.channels[i];
        EXPECT_EQ(GetImageIndexByChType(&l, 0), c.image) << c.what;
    }
    tChannelDescList l{};
    l[0] = Ch(enChType_MEAN, 1, 9);
    // A null list and the indices -1 and 100 give 0, the same answer as a type without an image,
    // so a caller cannot tell these apart by the result.
    EXPECT_EQ(GetImageIndexByChType(nullptr, 0), 0);
    EXPECT_EQ(GetImageIndexByChType(&l, -1), 0);
    EXPECT_EQ(GetImageIndexByChType(&l, 100), 0);
}

// The logger device with one input channel, a COM1 sensor with a mean channel and its MIN and MAX,
// a formula channel; the tree as the window builds it.
struct TTreeFixture {
    TConfigState s;
    TVkrTree tree;

    // The values are positions in the tree vector. The constructor must add the nodes in exactly
    // this order, because parent links and the expected sets use these values as indices.
    enum Node { General, Fixed, FixedCh, Com1, Sensor, Mean, Com2, Ethernet, Usb, Calculated, Formula };

    TTreeFixture()
    {
        TVkrConfig &c = s.Cfg_PC;
        c.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
        c.devices[1].uDevType = 5;
        c.devices[1].uComPortNo = COM1;
        // Channels 0 and 4 both belong to device 0 and differ in the ADC channel; the tree below
        // puts the first under the fixed inputs and the other under the calculated ones. Channels
        // 2 and 3 name slot 1 as their base.
        c.channels[0] = Ch(enChType_MEAN, 0, 2);
        c.channels[1] = Ch(enChType_MEAN, 1, 9);
        c.channels[2] = Ch(enChType_MIN, 1, 9, 1);
        c.channels[3] = Ch(enChType_MAX, 1, 9, 1);
        c.channels[4] = Ch(enChType_MEAN, 0, 15);
        // The logger copy is taken after the PC side is complete. Set up later, a device or
        // channel would differ from the start and mark nodes even in the "equal copies" case.
        s.Cfg_Logger = c;
        // The arguments after the role are parent, device and channel index. Channels 2 and 3
        // deliberately get no node, so their changes have to show up on Mean, the node of channel
        // 1.
        tree = {
            Node(R::GeneralSettings, -1), Node(R::FixedIo, -1, 0),     Node(R::Channel, Fixed, -1, 0),
            Node(R::COM1, -1),            Node(R::Device, Com1, 1),    Node(R::Channel, Sensor, -1, 1),
            Node(R::COM2, -1),            Node(R::Ethernet, -1),       Node(R::Usb, -1),
            Node(R::Calculated, -1),      Node(R::Channel, Calculated, -1, 4),
        };
    }

    // Shares its name with the enum. A plain Node inside the struct means this function, and the
    // enum type would have to be written as "enum Node".
    static TVkrTreeNode Node(R role, int parent, int dev = -1, int ch = -1)
    {
        TVkrTreeNode n;
        n.role = role;
        n.parent = parent;
        n.iDevDescIndex = dev;
        n.iChDescIndex = ch;
        // Starts the nodes with values an update has to overwrite: state 1 would show up as a
        // false mark in the "equal copies" case, -1 on the fixed input channel fails the range
        // check in Changed, and image 9 matches none of the expected images.
        n.stateIndex = role == R::Channel && parent == Fixed ? -1 : 1;
        n.selectedImageIndex = 9;
        return n;
    }

    // Runs the update and returns the positions of the nodes in state 1, which can be compared
    // directly with the enum values.
    std::set<int> Changed()
    {
        UpdateTreeStateImages(tree, s);
        std::set<int> changed;
        for (std::size_t i = 0; i < tree.size(); ++i) {
            // Without this check a leftover -1 would pass for an unchanged node, since only state
            // 1 is collected.
            EXPECT_TRUE(tree[i].stateIndex == 0 || tree[i].stateIndex == 1) << i;
            if (tree[i].stateIndex == 1)
                changed.insert(static_cast<int>(i));
        }
        return changed;
    }
};

// change is applied to the PC configuration only; nodes holds values of TTreeFixture's enum.
struct TTreeCase {
    const char *what;
    std::function<void(TVkrConfig &)> change;
    std::set<int> nodes;
};

// Marks climb from the changed node to the top. A new sMinVal in channel 2 leads through its base
// index 1 to Mean, then on to Sensor and Com1. A change to device 1 starts one level lower and
// marks Sensor and Com1, but not the channel below them. Device 0 sits on the root Fixed itself,
// so it marks that node alone.
TEST(TreeMarks, ChangedNodesMarkThemselvesTheirParentAndGrandparent)
{
    using F = TTreeFixture;
    // In the "MIN channel removed" case the derived channel exists only on the logger side, so
    // looking for derived channels in the PC list alone would miss it. Channel 50 is new on the PC
    // but has no node and no base with one, so nothing is marked.
    const std::vector<TTreeCase> cases = {
        {"equal copies", [](TVkrConfig &) {}, {}},
        {"sensor channel", [](TVkrConfig &c) { c.channels[1].uChName_ger[0] = 'T'; }, {F::Mean, F::Sensor, F::Com1}},
        // MIN and MAX channels have no nodes: their base channel carries the mark.
        {"MIN channel", [](TVkrConfig &c) { c.channels[2].sMinVal = -40; }, {F::Mean, F::Sensor, F::Com1}},
        {"MAX channel", [](TVkrConfig &c) { c.channels[3].uDummyBytes[0] = 1; }, {F::Mean, F::Sensor, F::Com1}},
        {"MIN channel removed", [](TVkrConfig &c) { c.channels[2] = ChannelDesc_t{}; },
         {F::Mean, F::Sensor, F::Com1}},
        {"sensor device", [](TVkrConfig &c) { c.devices[1].uBusID = 4; }, {F::Sensor, F::Com1}},
        {"logger device", [](TVkrConfig &c) { c.devices[0].uTimeout = 4; }, {F::Fixed}},
        {"fixed input channel", [](TVkrConfig &c) { c.channels[0].uMeasInt = 3; }, {F::FixedCh, F::Fixed}},
        {"formula channel", [](TVkrConfig &c) { c.channels[4].uRPN_Formula[0] = '1'; }, {F::Formula, F::Calculated}},
        {"channel without node", [](TVkrConfig &c) { c.channels[50].uChType = enChType_MEAN; }, {}},
        {"COM1 baud rate", [](TVkrConfig &c) { c.genSett.iCOM1_Baudrate_Index = 2; }, {F::Com1}},
        {"COM2 framing", [](TVkrConfig &c) { c.genSett.iCOM2_Framing_Index = 2; }, {F::Com2}},
        {"USB framing", [](TVkrConfig &c) { c.genSett.iUSB_Framing_Index = 2; }, {F::Usb}},
        {"WLAN SSID", [](TVkrConfig &c) { c.genSett.uWLAN_SSID[0] = 'w'; }, {F::Ethernet}},
        {"constant display flag", [](TVkrConfig &c) { c.genSett.uGainConst2_Lcd_Scale |= LCD_VISIBLE_BIT; },
         {F::General}},
        {"mm word", [](TVkrConfig &c) { c.genSett.uPara_mm_CFG = 0; }, {}},
    };
    for (const TTreeCase &c : cases) {
        // The update writes into the tree, so a case needs its own fixture to start from the stale
        // values again.
        TTreeFixture f;
        c.change(f.s.Cfg_PC);
        EXPECT_EQ(f.Changed(), c.nodes) << c.what;
    }
}

// Mean has both a MIN and a MAX channel and gets 4; the fixed input has neither and gets 1. Device
// and root nodes must be set to 0 explicitly, because the fixture starts them at 9.
TEST(TreeMarks, SelectedImagesFollowTheChannelsAndStayZeroElsewhere)
{
    TTreeFixture f;
    UpdateTreeStateImages(f.tree, f.s);
    EXPECT_EQ(f.tree[TTreeFixture::Mean].selectedImageIndex, 4);
    EXPECT_EQ(f.tree[TTreeFixture::FixedCh].selectedImageIndex, 1);
    EXPECT_EQ(f.tree[TTreeFixture::Sensor].selectedImageIndex, 0);
    EXPECT_EQ(f.tree[TTreeFixture::General].selectedImageIndex, 0);
}

// Widgets named like the window's controls, one of each kind.
struct TMarkPage {
    // root is declared before the pointers because their initialisers pass it as the parent. As
    // the parent it also owns the widgets and deletes them, so the struct needs no destructor.
    QWidget root;
    QLineEdit *edit = new QLineEdit(&root);
    QComboBox *combo = new QComboBox(&root);
    QCheckBox *check = new QCheckBox(&root);
    QFrame *panel = new QFrame(&root);

    // Marks find their widgets by object name, so the names must match those used in Marks. The
    // controls are 24 pixels high at a spacing of 30 and do not overlap; y ends at 120, which
    // makes the page just large enough for the four.
    TMarkPage()
    {
        edit->setObjectName("Station_Name_Edit");
        combo->setObjectName("COM1_BR_ComboBox");
        check->setObjectName("PowerDown_CheckBox");
        panel->setObjectName("Panel59");
        int y = 0;
        for (QWidget *w : std::initializer_list<QWidget *>{edit, combo, check, panel}) {
            w->setGeometry(0, y, 120, 24);
            y += 30;
        }
        root.resize(130, y);
    }

    std::vector<QWidget *> All() const { return {edit, combo, check, panel}; }
    // Gives the four controls the same flag and adds a name no widget has, so the tests that use
    // this list also check that an unknown name does no harm.
    TVkrControlMarks Marks(bool differs) const
    {
        TVkrControlMarks m;
        for (QWidget *w : All())
            m.emplace_back(w->objectName(), differs);
        m.emplace_back(QStringLiteral("Missing_Edit"), differs);
        return m;
    }

    // A pixel off the text and the check indicator, inside the control's face.
    QColor FaceColour(const QImage &shot, const QWidget *w) const
    {
        // The geometry is relative to root, which is also the origin of the grabbed image. For the
        // combo box at (0, 30), 120 wide and 24 high, the point is (90, 42).
        const QPoint p = w->geometry().topLeft() + QPoint(w->width() - 30, w->height() / 2);
        // On a scaled screen the image has more pixels than the widget has units: at a ratio of 2
        // the point (90, 42) is read at (180, 84).
        return shot.pixelColor(p * shot.devicePixelRatio());
    }
};

// Tests for a range instead of one exact colour, so shading by the widget style does not matter.
// White and light grey pass on red and green but fail on blue.
bool LooksYellow(const QColor &c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() < 120;
}

// Checks the flag and the painted pixel separately, because a widget can be recorded as marked
// while its style still paints the old background.
TEST(ControlMarks, DifferingControlsShowYellowAndEqualOnesTheirDefaultColours)
{
    TMarkPage page;
    ApplyControlMarks(&page.root, page.Marks(true));
    // grab renders the page into a pixmap without showing a window.
    QImage shot = page.root.grab().toImage();
    for (QWidget *w : page.All()) {
        EXPECT_TRUE(IsControlMarked(w)) << w->objectName().toStdString();
        EXPECT_TRUE(LooksYellow(page.FaceColour(shot, w))) << w->objectName().toStdString();
    }

    // Uses the same page again, so the false flags have to remove marks that are really there.
    ApplyControlMarks(&page.root, page.Marks(false));
    shot = page.root.grab().toImage();
    for (QWidget *w : page.All()) {
        EXPECT_FALSE(IsControlMarked(w)) << w->objectName().toStdString();
        EXPECT_FALSE(LooksYellow(page.FaceColour(shot, w))) << w->objectName().toStdString();
    }
    // The edit must be back on the application's palette for its class, not on some fixed light
    // colour.
    EXPECT_EQ(page.edit->palette().color(QPalette::Base), QApplication::palette(page.edit).color(QPalette::Base));
    // Check boxes and the panel stand on the scroll-bar grey, darker than the page.
    for (QWidget *w : std::initializer_list<QWidget *>{page.check, page.panel}) {
        EXPECT_LT(w->palette().color(w->backgroundRole()).lightness(),
                  QApplication::palette(w).color(QPalette::Window).lightness());
    }
}

// The refusal mark and the yellow mark are independent states of one widget. The refusal is set
// first, so applying or clearing the yellow must not wipe out what was already on the control.
TEST(ControlMarks, YellowStandsBesideARefusedValueFrame)
{
    TMarkPage page;
    MarkRefused(page.edit, true);
    ApplyControlMarks(&page.root, page.Marks(true));
    EXPECT_TRUE(IsMarkedRefused(page.edit));
    EXPECT_TRUE(LooksYellow(page.FaceColour(page.root.grab().toImage(), page.edit)));
    ApplyControlMarks(&page.root, page.Marks(false));
    EXPECT_TRUE(IsMarkedRefused(page.edit));
    EXPECT_FALSE(IsControlMarked(page.edit));
}

// A null widget counts as unmarked, and a null page is accepted without effect. A list that names
// only a missing control must leave the existing ones alone.
TEST(ControlMarks, UnmarkedAndMissingControlsAreNotMarked)
{
    TMarkPage page;
    EXPECT_FALSE(IsControlMarked(nullptr));
    for (QWidget *w : page.All())
        EXPECT_FALSE(IsControlMarked(w));
    ApplyControlMarks(nullptr, page.Marks(true));
    ApplyControlMarks(&page.root, {{QStringLiteral("Missing_Edit"), true}});
    for (QWidget *w : page.All())
        EXPECT_FALSE(IsControlMarked(w));
}

}  // namespace
