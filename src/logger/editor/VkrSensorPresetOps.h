#pragma once
// What the sensor preset and averaging-mode buttons do to a channel, and the wind pair of a new
// device. The dialogs that choose are the window's.

#include "logger/model/VkrTypes.h"

// A preset as the choice dialog hands it over.
struct TSensorPresetValues {
    double dGain = 1.0;
    double dOffset = 0.0;
    double dMin = 0.0;
    double dMax = 0.0;
};

// Whether the channel is on one of the two counter inputs the presets are for.
bool IsCounterInputChannel(const ChannelDesc_t &ch);

// Make the channel a frequency-output wind-speed channel, respectively a pulse-output
// precipitation channel (no wind link), with the preset's gain, offset and range. Nothing, and
// false, unless the channel is on a counter input.
bool ApplyWindSpeedPreset(ChannelDesc_t &ch, const TSensorPresetValues &preset);
bool ApplyPrecipitationPreset(ChannelDesc_t &ch, const TSensorPresetValues &preset);

// What the averaging-mode button does for a channel: nothing (not a wind channel, index out of
// range), make it scalar at once (wind speed without any wind direction), or ask, with
// "vektorielle Mittelung" preselected when bVectorPreselected.
enum class TCalcModeAction { Nothing, MakeScalar, Ask };
TCalcModeAction CalcModeAction(const tChannelDescList &channels, int index, bool &bVectorPreselected);
// Scalar (mean, or counter frequency on a counter input) or vector averaging.
void SetWindAveraging(ChannelDesc_t &ch, bool bVector);
// After the choice: whether the link chooser opens for the channel's partner.
bool CalcModeNeedsLinkChooser(const tChannelDescList &channels, int index);

// Pairs the one wind-speed and the one wind-direction channel of a new attached device (none when
// there are more or fewer); derived channels do not count. Always false.
bool Set_WS_WD_scalar_avg(const tDeviceDescList &devices, tChannelDescList &channels, int device);
