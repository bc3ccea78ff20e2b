#pragma once
// Storing intervals of the logger's archives, as the archive window changes them.

#include "logger/model/VkrTypes.h"

// Gives every channel of archive archNo (1..16) of the kind (mean-value for bAV, else extreme
// value) the storing-interval code 0..24; the archiving switch is not looked at. Returns the
// number of channels changed, or -1 for an archive number or code outside its range or when no
// channel belongs to that archive.
int SetArchStoreInt(tChannelDescList &channels, int archNo, bool bAV, int code);
