/*
 * Runs the channel page's dialogs and carries their results into the channel list. Each run works
 * on the caller's form and list and reports through its return value whether the list was changed.
 * The list is written only after the form ended with OK_RESULT, except that RunCalcMode can switch
 * a channel to scalar without asking.
 */
#include "logger/editor/VkrChannelDialogRuns.h"

#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/VkrSensorPresetOps.h"

namespace {

bool InRange(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

bool Confirmed(TEditorDialog &form)
{
    return form.exec() == TEditorDialog::OK_RESULT;
}

// The order of the tests matters: the range check guards the array access, and the counter test
// keeps the form from opening for other inputs. The result is that of apply, so an Ok can still
// end in false.
template <typename Form, typename Apply>
bool RunPreset(tChannelDescList &channels, int index, Form &form, Apply apply)
{
    if (!InRange(index) || !IsCounterInputChannel(channels[index]) || !Confirmed(form))
        return false;
    return apply(channels[index], form.Preset());
}

}  // namespace

bool RunWindSpeedPreset(tChannelDescList &channels, int index, TSelWindspeedSensor_Form &form)
{
    return RunPreset(channels, index, form, ApplyWindSpeedPreset);
}

bool RunPrecipitationPreset(tChannelDescList &channels, int index, TSelPreciSensor_Form &form)
{
    return RunPreset(channels, index, form, ApplyPrecipitationPreset);
}

TCalcModeRun RunCalcMode(tChannelDescList &channels, int index, TSelCalcMode_Form &form)
{
    bool bVector = false;
    switch (CalcModeAction(channels, index, bVector)) {
    case TCalcModeAction::Nothing:
        return {};
    case TCalcModeAction::MakeScalar:
        SetWindAveraging(channels[index], false);
        return {true, false};
    case TCalcModeAction::Ask:
        break;
    }
    form.SetCalcMode_Vectorial(bVector);
    if (!Confirmed(form))
        return {};
    SetWindAveraging(channels[index], form.IsCalcMode_Vectorial());
    // Asked after the averaging is stored, so that the query sees the list with the new mode.
    return {true, CalcModeNeedsLinkChooser(channels, index)};
}

bool RunCfgInputCh(tChannelDescList &channels, int index, TCfgInputCh_Form &form)
{
    if (!InRange(index))
        return false;
    form.Init(channels[index]);
    if (!Confirmed(form))
        return false;
    form.GetChDesc(channels[index]);
    return true;
}

TCopyChSettingsRun RunCopyChSettings(tChannelDescList &channels, const tDeviceDescList &devices,
                                     const TVkrTree &tree, int source, bool bMin, bool bMax,
                                     TSelCh2CpyAllCh_Form &form)
{
    if (!InRange(source) || !Confirmed(form))
        return {false, {source, false}};
    const TCopyChSettingsChoice choice = form.Choice();
    // Ok without a tick ends like an abort; the result still carries the source slot.
    if (!choice.Any())
        return {false, {source, false}};
    return {true, CopyChSettingsToDevice(channels, devices, tree, source, choice, bMin, bMax)};
}
