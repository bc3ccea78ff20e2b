#pragma once
// Queries on the channel list that the tree, the marks, the checks and the list operations share:
// derived MIN/MAX (or sum) channels of a base channel, a device's run of channels, the wind-speed
// channel linked to a wind direction, and whether a port is taken by a non-sensor device.

#include "logger/model/VkrTypes.h"

// Slot of the MIN (first sum) or MAX (second sum) channel derived from base, or -1. A base must be
// a mean, counter, vector, frequency or time-amount channel.
int Is_MIN_ChVal_Configured(const tChannelDescList &channels, int base);
int Is_MAX_ChVal_Configured(const tChannelDescList &channels, int base);

// Lowest slot in use of that device, or -1.
int GetFirstChIndex_of_DevDesc(const tChannelDescList &channels, int device);
// Last slot of the first unbroken run (free slots skipped) of that device's channels, or -1.
int GetLastChIndex_of_DevDesc(const tChannelDescList &channels, int device);

// Whether a channel in use has both, or at least one, of a type-2 and a type-3 channel linked to it.
bool HasChMinAndMax(const tChannelDescList &channels, int index);
bool HasChMinOrMax(const tChannelDescList &channels, int index);

// The wind-speed channel a wind-direction channel is linked to, or -1.
int GetLinkWsChInd(const tChannelDescList &channels, int index);

// True when a slot on that port (0 COM1, 1 COM2) holds the command interpreter or a telegram output.
bool IsNoneCommonSensorCfg(const tDeviceDescList &devices, int port);
