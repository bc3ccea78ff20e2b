#pragma once
// One whole logger configuration as plain values: the ten device slots, the hundred channel slots
// and the general settings. The configuration window holds two of them (its working copy and the
// logger's copy); a default-constructed one is the cleared state every load starts from.

#include "logger/model/VkrTypes.h"

struct TVkrConfig {
    tDeviceDescList devices{};
    tChannelDescList channels{};
    tVKR_GeneralSettings genSett{};

    bool operator==(const TVkrConfig &) const = default;
};
