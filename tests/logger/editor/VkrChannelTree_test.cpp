/*
 * Runs BuildChannelTree on small configurations and checks the returned tree together with what
 * the build leaves in the state. Built copies a configuration into a TConfigState, builds the tree
 * from it and keeps both, since the node data point into that copy and the hints are made from
 * node and state together. The last test frees slots that were in use, to show that a slot of type
 * NONE gets no node although its other bytes still describe a channel.
 */
#include "logger/editor/VkrChannelTree.h"

#include "EditorFixtures.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrDeviceList.h"

#include <gtest/gtest.h>

using namespace editor_fixture;

namespace {

struct Built {
    TConfigState state;
    TVkrTreeBuild build;
    explicit Built(const TVkrConfig &cfg, bool bGerman = true)
    {
        state.Cfg_PC = cfg;
        // An old selection, so that the -1 checked later must come from the build.
        state.iChDescInd = 5;
        build = BuildChannelTree(state, bGerman);
    }
    const TVkrTree &tree() const { return build.tree; }
    int nodeOfChannel(int ch) const { return FindTreeNodeByChannel(tree(), ch); }
    // Needs a node that has a parent: the negative parent of a root would be cast to a huge index.
    TVkrTreeRole parentRole(int node) const { return tree()[static_cast<std::size_t>(tree()[node].parent)].role; }
};

}  // namespace

TEST(VkrChannelTree, SevenRootsInOrderWithTheLoggerDeviceOnTheFixedRoot)
{
    Built b(TreeConfig());
    std::vector<TVkrTreeRole> roots;
    for (const TVkrTreeNode &n : b.tree())
        if (n.parent < 0)
            roots.push_back(n.role);
    EXPECT_EQ(roots, (std::vector<TVkrTreeRole>{TVkrTreeRole::GeneralSettings, TVkrTreeRole::FixedIo,
                                                 TVkrTreeRole::COM1, TVkrTreeRole::COM2, TVkrTreeRole::Ethernet,
                                                 TVkrTreeRole::Usb, TVkrTreeRole::Calculated}));
    EXPECT_EQ(b.tree()[1].text, QStringLiteral("Fixed I/O-channels"));
    EXPECT_EQ(b.tree()[1].iDevDescIndex, 0);
    EXPECT_EQ(b.state.iChDescInd, -1);
}

TEST(VkrChannelTree, ChannelsSitUnderTheirPlaceAndDerivedOnesHaveNoNode)
{
    Built b(TreeConfig());
    // A channel without a node gives -1, so the index is asserted before it is used on the tree.
    const int input = b.nodeOfChannel(kLoggerInput);
    ASSERT_GE(input, 0);
    EXPECT_EQ(b.parentRole(input), TVkrTreeRole::FixedIo);
    EXPECT_EQ(b.tree()[input].stateIndex, -1);

    const int sensorCh = b.nodeOfChannel(kSensorChannel);
    ASSERT_GE(sensorCh, 0);
    const TVkrTreeNode &device = b.tree()[static_cast<std::size_t>(b.tree()[sensorCh].parent)];
    EXPECT_EQ(device.role, TVkrTreeRole::Device);
    EXPECT_EQ(device.iDevDescIndex, kSensorDevice);
    EXPECT_EQ(device.text, QStringLiteral("WS600"));
    EXPECT_EQ(b.tree()[static_cast<std::size_t>(device.parent)].role, TVkrTreeRole::COM1);
    EXPECT_EQ(b.tree()[sensorCh].text, QStringLiteral("Temp (Kanal7)"));

    const int formula = b.nodeOfChannel(kFormula);
    ASSERT_GE(formula, 0);
    EXPECT_EQ(b.parentRole(formula), TVkrTreeRole::Calculated);

    // Input 17 of the logger's own device belongs to no root; MIN/MAX channels are reached through
    // their base channel's pages.
    for (int ch : {kLoggerInput17, kLoggerMin, kSensorMax})
        EXPECT_EQ(b.nodeOfChannel(ch), -1) << ch;
}

TEST(VkrChannelTree, NodeDataIsHandedOutInTreeOrderAndPointsIntoTheWorkingCopy)
{
    // Entry 0 belongs to the logger on the fixed root, and entry 2 to the sensor, directly before
    // its channel; the other roots use no entry. Addresses are compared and not values, because
    // through a pointer to a copy edits would miss the configuration. Entry 5 shows what an unused
    // entry holds.
    Built b(TreeConfig());
    const auto &data = b.state.DevChTreeNodeData;
    EXPECT_EQ(data[0].iDevDescIndex, 0);
    EXPECT_EQ(data[0].DevPtr, &b.state.Cfg_PC.devices[0]);
    EXPECT_EQ(data[1].iChDescIndex, kLoggerInput);
    EXPECT_EQ(data[1].ChPtr, &b.state.Cfg_PC.channels[kLoggerInput]);
    EXPECT_EQ(data[2].iDevDescIndex, kSensorDevice);
    EXPECT_EQ(data[3].iChDescIndex, kSensorChannel);
    EXPECT_EQ(data[4].iChDescIndex, kFormula);
    EXPECT_EQ(data[5].DevPtr, nullptr);
    EXPECT_EQ(data[5].iChDescIndex, -1);
}

TEST(VkrChannelTree, WithoutLoggerDeviceTheFixedRootHasNoDataAndNoChildren)
{
    TVkrConfig cfg = TreeConfig();
    // Only the device is freed. The input channel stays configured, so its missing node follows
    // from the device.
    cfg.devices[0].uDevType = enDevType_NONE;
    Built b(cfg);
    EXPECT_EQ(b.tree()[1].iDevDescIndex, -1);
    EXPECT_EQ(b.nodeOfChannel(kLoggerInput), -1);
}

TEST(VkrChannelTree, EnglishNamesAndTheLastSensorChannelsSupplyForThePortPage)
{
    Built b(TreeConfig(), false);
    EXPECT_EQ(b.tree()[b.nodeOfChannel(kSensorChannel)].text, QStringLiteral("Temp_en (Kanal7)"));
    EXPECT_EQ(b.build.iCom1Supply, enChSensSupply_12V);
    EXPECT_EQ(b.build.iCom1SupplyDelay, 4);
    EXPECT_EQ(b.build.iCom2Supply, -1);
}

TEST(VkrChannelTree, HintsNameDeviceChannelAndSupply)
{
    struct Case {
        uint8_t input;
        uint8_t supply;
        const char *tail;
    };
    // The supply text depends on the input as well: on enAdcCh_extADC_4 the codes 3_3V and Sw_3_3V
    // are shown as 12V. A supply of NONE adds nothing after the channel.
    const Case cases[] = {
        {enAdcCh_extADC_1, enChSensSupply_Sw_5V, "   [Channel0]   5V switched"},
        {enAdcCh_extADC_1, enChSensSupply_NONE, "   [Channel0]"},
        {enAdcCh_extADC_4, enChSensSupply_3_3V, "   [Channel0]   12V"},
        {enAdcCh_extADC_4, enChSensSupply_Sw_3_3V, "   [Channel0]   12V switched"},
    };
    for (const Case &c : cases) {
        TVkrConfig cfg = TreeConfig();
        cfg.channels[kLoggerInput].uAdcChannel = c.input;
        // The MIN channel moves to the same input, so that it stays consistent with its base.
        cfg.channels[kLoggerMin].uAdcChannel = c.input;
        cfg.channels[kLoggerInput].uSensorSupply = c.supply;
        Built b(cfg);
        const TVkrTreeNode &node = b.tree()[b.nodeOfChannel(kLoggerInput)];
        EXPECT_EQ(ChannelTreeHint(node, b.state), node.text + QString::fromUtf8(c.tail)) << int(c.input);
    }
    Built b(TreeConfig());
    const TVkrTreeNode &device = b.tree()[FindTreeNodeByDevice(b.tree(), kSensorDevice)];
    EXPECT_EQ(ChannelTreeHint(device, b.state), QStringLiteral("WS600   [Device3]"));
    EXPECT_EQ(ChannelTreeHint(b.tree()[0], b.state), QStringLiteral("General Settings"));
}

// Slots 0 to 9 are valid. 255, the largest value of a byte index, must give nullptr like -1 and
// not an address past the array.
TEST(VkrChannelTree, AChannelFrameGetsNoDeviceForAnIndexOutsideTheTenSlots)
{
    TConfigState state;
    EXPECT_EQ(ChannelFrameDevice(state, 9), &state.Cfg_PC.devices[9]);
    for (int index : {-1, 10, 255})
        EXPECT_EQ(ChannelFrameDevice(state, index), nullptr) << index;
}

namespace {

// A COM1 sensor in slot 1 whose channels fill the given slots, each named "K99" on input 17 with
// a switched supply: deleting them leaves these bytes behind in the slots that become free.
TVkrConfig SensorFillingSlots(int first, int last)
{
    TVkrConfig cfg;
    DeInitDevDescList(cfg.devices);
    DeInitChDescList(cfg.channels);
    cfg.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    cfg.devices[1].uDevType = enDevType_CommonSensor;
    cfg.devices[1].uComPortNo = COM1;
    for (int i = first; i <= last; ++i) {
        cfg.channels[static_cast<std::size_t>(i)] = Channel("K99", enChType_MEAN, enAdcCh_COMMON_SENSOR, 1);
        cfg.channels[static_cast<std::size_t>(i)].uSensorSupply = enChSensSupply_Sw_12V;
    }
    return cfg;
}

// Collects direct children only, in tree order, so that count and position can be checked.
QStringList ChildTexts(const TVkrTree &tree, int parent)
{
    QStringList texts;
    for (const TVkrTreeNode &n : tree)
        if (n.parent == parent)
            texts << n.text;
    return texts;
}

}  // namespace

TEST(VkrChannelTree, FreeSlotsGetNoNodeWhateverTheirStaleBytesSay)
{
    // The sensor of a full list deleted and the logger added as Modbus slave in its slot: the free
    // slots still name the slot and input 17.
    TVkrConfig replaced = SensorFillingSlots(0, 99);
    // Slot 1 is reused at once, so the old device index 1 in the freed channel slots names a used
    // device again. Only the type NONE tells these slots from the live channel put into slot 0.
    ASSERT_TRUE(DeleteDevice(replaced.devices, replaced.channels, 1));
    replaced.devices[1].uDevType = enDevType_CmdInt;
    replaced.devices[1].uComPortNo = COM1;
    replaced.devices[1].uInterpreterTyp = enCI_MODBUS_RTU;
    replaced.channels[0] = Channel("Slave", enChType_MEAN, enAdcCh_COMMON_SENSOR, 1);
    {
        Built b(replaced);
        EXPECT_EQ(ChildTexts(b.tree(), FindTreeNodeByDevice(b.tree(), 1)), QStringList{QStringLiteral("Slave (Kanal0)")});
        EXPECT_EQ(b.build.iCom1Supply, enChSensSupply_NONE) << "a free slot's supply sets no port page";
    }
    // 99 channels in slots 1..99 and channel 50 deleted: slot 99 keeps the stale copy of the last one.
    TVkrConfig shifted = SensorFillingSlots(1, 99);
    // Channels 51 to 99 move down to 50 to 98. That leaves 98 channels from slot 1 on, so the last
    // child, at position 97, is the one in slot 98.
    DeleteCh(shifted.channels, 50);
    ASSERT_EQ(GetChName_ger(&shifted.channels[99]), QStringLiteral("K99"));
    Built b(shifted);
    const QStringList children = ChildTexts(b.tree(), FindTreeNodeByDevice(b.tree(), 1));
    EXPECT_EQ(children.size(), 98);
    EXPECT_EQ(children.value(97), QStringLiteral("K99 (Kanal98)"));
    EXPECT_EQ(b.nodeOfChannel(99), -1);
    // A free slot that reads as a logger input or a formula gets no node either.
    TVkrConfig stale = TreeConfig();
    // Changing just the type leaves input and device index as they were, like a deletion that
    // keeps the old bytes.
    stale.channels[kLoggerInput].uChType = enChType_NONE;
    stale.channels[kFormula].uChType = enChType_NONE;
    Built s(stale);
    EXPECT_EQ(s.nodeOfChannel(kLoggerInput), -1);
    EXPECT_EQ(s.nodeOfChannel(kFormula), -1);
}
