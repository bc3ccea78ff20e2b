#pragma once
// What the channel page's dialog buttons do, from showing the dialog to the changed channel list,
// so each window handler is one call followed by the page refresh it names. A dialog ended with -1
// (abort, Escape, the close box) changes nothing.

#include "logger/editor/VkrCopyChSettings.h"
#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/VkrTypes.h"

class TCfgInputCh_Form;
class TSelCalcMode_Form;
class TSelCh2CpyAllCh_Form;
class TSelPreciSensor_Form;
class TSelWindspeedSensor_Form;

// The wind-speed or precipitation preset of the chosen sensor for channel index 0..99 on a counter
// input; the dialog is shown only for such a channel. True when the channel changed.
bool RunWindSpeedPreset(tChannelDescList &channels, int index, TSelWindspeedSensor_Form &form);
bool RunPrecipitationPreset(tChannelDescList &channels, int index, TSelPreciSensor_Form &form);

// Scalar or vector averaging of a wind channel, asked only where there is a choice.
struct TCalcModeRun {
    bool bChanged = false;
    // The channel is now vector-averaged and needs its partner: open the link chooser.
    bool bChooseLink = false;
};
TCalcModeRun RunCalcMode(tChannelDescList &channels, int index, TSelCalcMode_Form &form);

// The analog input dialog on channel index 0..99; the channel takes the result only on Ok.
bool RunCfgInputCh(tChannelDescList &channels, int index, TCfgInputCh_Form &form);

// The copy dialog, then the copy to the other channels of the source's device. Nothing (and
// bCopied false) for no channel, abort, or Ok without a tick.
struct TCopyChSettingsRun {
    bool bCopied = false;
    TCopyChSettingsResult result;
};
TCopyChSettingsRun RunCopyChSettings(tChannelDescList &channels, const tDeviceDescList &devices,
                                     const TVkrTree &tree, int source, bool bMin, bool bMax,
                                     TSelCh2CpyAllCh_Form &form);
