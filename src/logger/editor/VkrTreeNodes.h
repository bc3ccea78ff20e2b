#pragma once
// The channel tree as plain values, in tree order (each node after its parent): what the window
// shows in Channel_TreeView and what the marks are computed on. Roots carry their role, so a
// language switch, which only renames captions, changes no node's meaning.

#include <QString>

#include <vector>

enum class TVkrTreeRole : int {
    GeneralSettings,
    FixedIo,
    COM1,
    COM2,
    Ethernet,
    Usb,
    Calculated,
    Device,
    Channel,
};

struct TVkrTreeNode {
    TVkrTreeRole role = TVkrTreeRole::GeneralSettings;
    // Index of the parent node in the tree, -1 for a root.
    int parent = -1;
    // The node's data: a device node (and the "Fixed I/O-channels" root when the logger's own
    // device exists) has a device index, a channel node a channel index; -1 for none.
    int iDevDescIndex = -1;
    int iChDescIndex = -1;
    QString text;
    int imageIndex = 0;
    int selectedImageIndex = 0;
    // -1 no state image, 0 unchanged, 1 changed against the logger's copy.
    int stateIndex = 0;
};

using TVkrTree = std::vector<TVkrTreeNode>;
