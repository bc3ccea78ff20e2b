#include "logger/editor/VkrChannelTree.h"

#include "EditorFixtures.h"

#include <gtest/gtest.h>

using namespace editor_fixture;

namespace {

struct Built {
    TConfigState state;
    TVkrTreeBuild build;
    explicit Built(const TVkrConfig &cfg, bool bGerman = true)
    {
        state.Cfg_PC = cfg;
        state.iChDescInd = 5;
        build = BuildChannelTree(state, bGerman);
    }
    const TVkrTree &tree() const { return build.tree; }
    int nodeOfChannel(int ch) const { return FindTreeNodeByChannel(tree(), ch); }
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
    const Case cases[] = {
        {enAdcCh_extADC_1, enChSensSupply_Sw_5V, "   [Channel0]   5V switched"},
        {enAdcCh_extADC_1, enChSensSupply_NONE, "   [Channel0]"},
        {enAdcCh_extADC_4, enChSensSupply_3_3V, "   [Channel0]   12V"},
        {enAdcCh_extADC_4, enChSensSupply_Sw_3_3V, "   [Channel0]   12V switched"},
    };
    for (const Case &c : cases) {
        TVkrConfig cfg = TreeConfig();
        cfg.channels[kLoggerInput].uAdcChannel = c.input;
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

TEST(VkrChannelTree, AChannelFrameGetsNoDeviceForAnIndexOutsideTheTenSlots)
{
    TConfigState state;
    EXPECT_EQ(ChannelFrameDevice(state, 9), &state.Cfg_PC.devices[9]);
    for (int index : {-1, 10, 255})
        EXPECT_EQ(ChannelFrameDevice(state, index), nullptr) << index;
}
