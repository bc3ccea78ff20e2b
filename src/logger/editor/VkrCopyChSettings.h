#pragma once
// Copying chosen settings of one channel to the other input channels of its device: what the copy
// dialog's ticks stand for and the pass over the channel list itself. Derived MIN and MAX channels
// follow the "MIN"/"MAX" check boxes of the source; the pass follows channels, not slot numbers, so
// a deletion in the middle of it neither skips a channel nor loses the source.

#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/VkrTypes.h"

// One switch per tick of the copy dialog, in the dialog's order.
struct TCopyChSettingsChoice {
    bool bTotalDigits = false;
    bool bPostDigits = false;
    bool bMeasInt = false;
    bool bStoreIntMean = false;
    bool bStoreIntEx = false;
    bool bChType = false;
    bool bPrescale = false;
    bool bPolynom = false;
    bool bWebCtrlType = false;
    bool bMinMax = false;
    bool bArchiving = false;
    bool bActive = false;

    bool Any() const;
};

struct TCopyChSettingsResult {
    // The source's slot after the pass (deleting a derived channel below it moves it down).
    int source = -1;
    // Derived channels were handled for at least one target: the window rebuilds its tree.
    bool bDerivedHandled = false;
};

// Copies the ticked settings of channel source to every other slot of the same device on an input
// 1..17, in ascending order. bMin/bMax are the source's "MIN"/"MAX" check boxes; tree is the
// channel tree as shown before the copy (it gives the group of a target's new derived channel).
// A source outside 0..99 or not in use changes nothing.
TCopyChSettingsResult CopyChSettingsToDevice(tChannelDescList &channels, const tDeviceDescList &devices,
                                             const TVkrTree &tree, int source,
                                             const TCopyChSettingsChoice &choice, bool bMin, bool bMax);
