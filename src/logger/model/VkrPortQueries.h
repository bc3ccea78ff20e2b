#pragma once
// Queries on a configuration that the editor and the file and report code share: derived
// extreme-value channels and the role of the first device on a logger port.

#include "logger/model/VkrTypes.h"

#include <QString>

// True when the channel is derived from another as its MIN or MAX (types 2 and 3), or as a sum
// channel of a time-amount channel. False for an index outside 0..99.
bool IsCh_MIN_MAX(const tChannelDescList &channels, int index);

// For the port root text "COM1" or "COM2": the device type, respectively the interpreter type, of
// the first used slot on that port, its index in slot. Without one (or for any other text) slot is
// -1 and the result 19 (no device type), respectively 2 (no interpreter).
int GetDeviceTypeComx(const tDeviceDescList &devices, const tChannelDescList &channels, const QString &rootText,
                      int &slot);
int GetInterpreterComx(const tDeviceDescList &devices, const tChannelDescList &channels, const QString &rootText,
                       int &slot);
