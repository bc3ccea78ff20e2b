#pragma once
// Building the channel tree from the working copy: seven group roots, the devices under their
// ports and the channels under their devices, with the node data the window binds its pages by.
// Plain values only, so the placement rules test without the window.

#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/TConfigState.h"

#include <QString>

// The root captions in the current language (resource texts; a node's meaning is its role).
QString VkrTreeRootCaption(TVkrTreeRole role);

struct TVkrTreeBuild {
    TVkrTree tree;
    // Item indexes the port pages' supply choices take from the last sensor channel on that port;
    // -1 where no such channel exists (the choice then stays as it is).
    int iCom1Supply = -1;
    int iCom1SupplyDelay = -1;
    int iCom2Supply = -1;
    int iCom2SupplyDelay = -1;
};

// Rebuilds state.DevChTreeNodeData from state's working copy and returns the tree in tree order.
// bGerman picks the channel names' language. iChDescInd is reset (no channel on show).
TVkrTreeBuild BuildChannelTree(TConfigState &state, bool bGerman);

// "Temp (Kanal7)": the channel's name in the language, then its slot.
QString VkrChannelNodeText(const ChannelDesc_t &ch, int index, bool bGerman);

// The hint of a node: its text, then "[DeviceN]" or "[ChannelN]" and a channel's supply.
QString ChannelTreeHint(const TVkrTreeNode &node, const TConfigState &state);

// The first node in tree order whose data has that channel (device) index, -1 for none.
int FindTreeNodeByChannel(const TVkrTree &tree, int iChDescIndex);
int FindTreeNodeByDevice(const TVkrTree &tree, int iDevDescIndex);

// The working copy's device a bound channel frame gets: none for an index outside the ten slots
// (formula channels and channels without a device carry 10 or more).
DeviceDesc_t *ChannelFrameDevice(TConfigState &state, int iDevDescInd);
