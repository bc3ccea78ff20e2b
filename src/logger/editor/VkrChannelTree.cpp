/*
 * Turns the device and channel lists of the working copy into a flat list of tree nodes, in which
 * a child names its parent by index and stands after it. A channel's input code and device decide
 * whether it goes under the fixed inputs, a device on a COM port or the calculated channels. While
 * building, the state's node data is refilled with pointers into those lists. After slots have
 * moved, these pointers and indexes can mean other channels, so the tree has to be built again.
 * The remaining functions look up nodes and make their texts.
 */
#include "logger/editor/VkrChannelTree.h"

#include "logger/editor/VkrDiffMarks.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrPortQueries.h"
#include "logger/transfer/ConfigWindowText.h"

#include <QCoreApplication>

namespace {

struct TRootRow {
    TVkrTreeRole role;
    const char *caption;
};

// Holds the captions only; the order of the roots in the tree comes from the calls in Build. The
// macro merely marks the texts for translation, and the lookup is done in VkrTreeRootCaption.
constexpr TRootRow kRoots[] = {
    {TVkrTreeRole::GeneralSettings, QT_TRANSLATE_NOOP("TConfig_Form", "General Settings")},
    {TVkrTreeRole::FixedIo, QT_TRANSLATE_NOOP("TConfig_Form", "Fixed I/O-channels")},
    {TVkrTreeRole::COM1, QT_TRANSLATE_NOOP("TConfig_Form", "COM1")},
    {TVkrTreeRole::COM2, QT_TRANSLATE_NOOP("TConfig_Form", "COM2")},
    {TVkrTreeRole::Ethernet, QT_TRANSLATE_NOOP("TConfig_Form", "ETHERNET")},
    {TVkrTreeRole::Usb, QT_TRANSLATE_NOOP("TConfig_Form", "USB")},
    {TVkrTreeRole::Calculated, QT_TRANSLATE_NOOP("TConfig_Form", "Calculated channels")},
};

// Supply texts of the hint by supply index; input 5 has only the 12 V supply.
constexpr const char *kSupplyHint[] = {"", "   3,3V", "   5V", "   12V", "   3,3V switched", "   5V switched",
                                       "   12V switched"};

bool IsExtremeType(const ChannelDesc_t &ch)
{
    return ch.uChType == enChType_MIN || ch.uChType == enChType_MAX;
}

// A channel that gets a node of its own: in use (a free slot's stale bytes are no channel) and not
// a MIN/MAX (or sum) channel derived from another.
bool IsOwnNodeChannel(const tChannelDescList &channels, int i)
{
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
    // The type test alone would miss the sum channels of a time amount, which keep the type of
    // their base.
    return IsVkrChannelInUse(ch) && !IsExtremeType(ch) && !IsCh_MIN_MAX(channels, i);
}

// Collects the nodes in m_out and hands out the entries of DevChTreeNodeData in order. An object
// is good for one Build, which moves the result out.
class TTreeBuilder
{
public:
    TTreeBuilder(TConfigState &state, bool bGerman) : m_state(state), m_bGerman(bGerman) {}

    TVkrTreeBuild Build()
    {
        // Comes first, because the roots and channels added below fill the node data from its
        // first entry on.
        ClearNodeData();
        AddGeneralSettingsRoot();
        AddFixedIoRoot();
        AddPortRoot(TVkrTreeRole::COM1, COM1, m_out.iCom1Supply, m_out.iCom1SupplyDelay);
        AddPortRoot(TVkrTreeRole::COM2, COM2, m_out.iCom2Supply, m_out.iCom2SupplyDelay);
        AddRoot(TVkrTreeRole::Ethernet, -1, -1);
        AddRoot(TVkrTreeRole::Usb, -1, -1);
        AddCalculatedRoot();
        // m_out is a member, so without the move the whole tree would be copied.
        return std::move(m_out);
    }

private:
    tChannelDescList &channels() { return m_state.ChannelDescList_PC(); }
    tDeviceDescList &devices() { return m_state.DeviceDescList_PC(); }

    void ClearNodeData()
    {
        m_state.iChDescInd = -1;
        // Every entry is reset, since the new tree may need fewer than the last one and old
        // pointers would otherwise remain.
        for (DevChNodeData_t &d : m_state.DevChTreeNodeData)
            d = DevChNodeData_t{nullptr, -1, nullptr, -1};
        m_nextData = 0;
    }

    // Returns the node's index, which the caller passes on as the parent of the children. A
    // negative iDevice adds a root that takes no node data entry.
    int AddRoot(TVkrTreeRole role, int stateIndex, int iDevice)
    {
        TVkrTreeNode node;
        node.role = role;
        node.text = VkrTreeRootCaption(role);
        node.stateIndex = stateIndex;
        if (iDevice >= 0)
            BindDevice(node, iDevice);
        m_out.tree.push_back(node);
        return static_cast<int>(m_out.tree.size()) - 1;
    }

    void BindDevice(TVkrTreeNode &node, int iDevice)
    {
        // Entries are used up one by one by device and channel nodes. As most roots take none, an
        // entry's position is not the node's index in the tree.
        DevChNodeData_t &d = m_state.DevChTreeNodeData[static_cast<std::size_t>(m_nextData++)];
        d.DevPtr = &devices()[static_cast<std::size_t>(iDevice)];
        d.iDevDescIndex = iDevice;
        node.iDevDescIndex = iDevice;
    }

    void AddChannel(int parent, int iChannel, int stateIndex)
    {
        DevChNodeData_t &d = m_state.DevChTreeNodeData[static_cast<std::size_t>(m_nextData++)];
        ChannelDesc_t &ch = channels()[static_cast<std::size_t>(iChannel)];
        d.ChPtr = &ch;
        d.iChDescIndex = iChannel;
        TVkrTreeNode node;
        node.role = TVkrTreeRole::Channel;
        node.parent = parent;
        node.iChDescIndex = iChannel;
        node.text = VkrChannelNodeText(ch, iChannel, m_bGerman);
        node.imageIndex = GetImageIndexByChType(&channels(), iChannel);
        // The same picture for both states keeps the icon from changing when the node is selected.
        node.selectedImageIndex = node.imageIndex;
        node.stateIndex = stateIndex;
        m_out.tree.push_back(node);
    }

    void AddGeneralSettingsRoot() { AddRoot(TVkrTreeRole::GeneralSettings, 0, -1); }

    void AddFixedIoRoot()
    {
        const int iLogger = GetDevListIndexByDevType(&devices(), enDevType_UNIVERSALLOGGER, -1, -1);
        // The root is added even when the list has no logger; it then has neither a device nor
        // children.
        const int root = AddRoot(TVkrTreeRole::FixedIo, 0, iLogger);
        if (iLogger < 0)
            return;
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
            const ChannelDesc_t &ch = channels()[static_cast<std::size_t>(i)];
            // Formula and common sensor codes lie within the range but are taken out: formulas go
            // under the calculated root, common sensors under the device on their COM port.
            const bool bOwnInput = ch.uAdcChannel >= enAdcCh_extADC_0 && ch.uAdcChannel <= enAdcCh_COMMON_SENSOR
                                   && ch.uAdcChannel != enAdcCh_FORMULA_RPN && ch.uAdcChannel != enAdcCh_COMMON_SENSOR;
            if (ch.uDevDescIndex == iLogger && bOwnInput && IsOwnNodeChannel(channels(), i))
                AddChannel(root, i, -1);
        }
    }

    void AddPortRoot(TVkrTreeRole role, uint8_t port, int &iSupply, int &iSupplyDelay)
    {
        const int root = AddRoot(role, 0, -1);
        for (int iDev = 0; iDev < MAX_NUM_DEVICES; ++iDev) {
            const DeviceDesc_t &dev = devices()[static_cast<std::size_t>(iDev)];
            // The logger itself is left out here because it is bound to the fixed I/O root.
            if (dev.uDevType == enDevType_NONE || dev.uDevType == enDevType_UNIVERSALLOGGER || dev.uComPortNo != port)
                continue;
            TVkrTreeNode node;
            node.role = TVkrTreeRole::Device;
            node.parent = root;
            GetDescStr(&dev, node.text, false);
            BindDevice(node, iDev);
            m_out.tree.push_back(node);
            // Taken after the push, so that it is the index of the device node just added.
            const int devNode = static_cast<int>(m_out.tree.size()) - 1;
            for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
                const ChannelDesc_t &ch = channels()[static_cast<std::size_t>(i)];
                // Unlike under the fixed I/O root, common sensor inputs count here; only formulas
                // are left out.
                const bool bInput = ch.uAdcChannel >= enAdcCh_extADC_0 && ch.uAdcChannel <= enAdcCh_COMMON_SENSOR
                                    && ch.uAdcChannel != enAdcCh_FORMULA_RPN;
                if (ch.uDevDescIndex != iDev || !bInput || !IsOwnNodeChannel(channels(), i))
                    continue;
                AddChannel(devNode, i, 0);
                // Each listed channel overwrites the values, so the last one on the port decides.
                // A port without listed channels leaves them as they were.
                iSupply = ch.uSensorSupply;
                iSupplyDelay = ch.uSensorSupply_PreDelay;
            }
        }
    }

    void AddCalculatedRoot()
    {
        const int root = AddRoot(TVkrTreeRole::Calculated, 0, -1);
        // The device isn't compared, so formula channels of all devices gather under this root.
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            if (channels()[static_cast<std::size_t>(i)].uAdcChannel == enAdcCh_FORMULA_RPN && IsOwnNodeChannel(channels(), i))
                AddChannel(root, i, 0);
    }

    TConfigState &m_state;
    bool m_bGerman;
    // Index of the next unused entry in DevChTreeNodeData.
    int m_nextData = 0;
    TVkrTreeBuild m_out;
};

}  // namespace

QString VkrTreeRootCaption(TVkrTreeRole role)
{
    for (const TRootRow &r : kRoots)
        if (r.role == role)
            return ConfigWindowText(r.caption);
    // Roles without a row in kRoots, such as Device and Channel, get an empty caption.
    return QString();
}

TVkrTreeBuild BuildChannelTree(TConfigState &state, bool bGerman)
{
    return TTreeBuilder(state, bGerman).Build();
}

QString VkrChannelNodeText(const ChannelDesc_t &ch, int index, bool bGerman)
{
    const QString name = bGerman ? GetChName_ger(&ch) : GetChName_eng(&ch);
    // Slot 7 named "Temp" gives "Temp (Kanal7)" when no translation is loaded. bGerman selects
    // only the name; the word in brackets follows the application's translation.
    return name + QStringLiteral(" (") + QCoreApplication::translate("TConfig_Form", "Kanal") + QString::number(index)
           + QStringLiteral(")");
}

QString ChannelTreeHint(const TVkrTreeNode &node, const TConfigState &state)
{
    QString hint = node.text;
    if (node.iDevDescIndex >= 0)
        hint += QStringLiteral("   [Device%1]").arg(node.iDevDescIndex);
    if (node.iChDescIndex < 0 || node.iChDescIndex >= MAX_NUM_CHANNELS)
        return hint;
    hint += QStringLiteral("   [Channel%1]").arg(node.iChDescIndex);
    const ChannelDesc_t &ch = state.Cfg_PC.channels[static_cast<std::size_t>(node.iChDescIndex)];
    const int supply = ch.uSensorSupply;
    // Leaves before the table is read, so that a supply code outside it can't be used as an index.
    if (supply < enChSensSupply_3_3V || supply > enChSensSupply_Sw_12V)
        return hint;
    // On this input only switched or unswitched matters: a stored 5 V shows as "12V", a switched 5
    // V as "12V switched". The comparison relies on the unswitched codes coming before the
    // switched ones.
    if (ch.uAdcChannel == enAdcCh_extADC_4)
        return hint + QLatin1String(supply <= enChSensSupply_12V ? kSupplyHint[enChSensSupply_12V]
                                                                  : kSupplyHint[enChSensSupply_Sw_12V]);
    return hint + QLatin1String(kSupplyHint[supply]);
}

int FindTreeNodeByChannel(const TVkrTree &tree, int iChDescIndex)
{
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].iChDescIndex == iChDescIndex)
            return static_cast<int>(i);
    return -1;
}

int FindTreeNodeByDevice(const TVkrTree &tree, int iDevDescIndex)
{
    // The first match counts. For the logger's own device that is the fixed I/O root, which
    // carries its index.
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].iDevDescIndex == iDevDescIndex)
            return static_cast<int>(i);
    return -1;
}

DeviceDesc_t *ChannelFrameDevice(TConfigState &state, int iDevDescInd)
{
    if (iDevDescInd < 0 || iDevDescInd >= MAX_NUM_DEVICES)
        return nullptr;
    // Points into the working copy, so writing through it changes the configuration. A free device
    // slot also gives a pointer; only an index out of range gives null.
    return &state.DeviceDescList_PC()[static_cast<std::size_t>(iDevDescInd)];
}
