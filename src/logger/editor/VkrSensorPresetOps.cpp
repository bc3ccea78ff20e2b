/*
 * Changes channel entries for the sensor presets and for scalar or vector wind averaging. The
 * preset functions check the input first and then share ApplyPreset. For averaging, CalcModeAction
 * decides what the button does, SetWindAveraging carries out the choice, and
 * CalcModeNeedsLinkChooser is asked last because it reads the channel type just set.
 */
#include "logger/editor/VkrSensorPresetOps.h"

#include "core/Tx83Names.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrPortQueries.h"

#include <vector>

namespace {

bool InRange(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

void ApplyPreset(ChannelDesc_t &ch, const TSensorPresetValues &p, uint8_t chType, uint8_t typeIndex)
{
    ch.uChType = chType;
    ch.uTX83_Type_Index = typeIndex;
    // Both names are overwritten with those of the sensor type, so a name the user had entered is
    // lost.
    SetChName_ger(&ch, TX83_TypeID_List_DEU.Text(typeIndex));
    SetChName_eng(&ch, TX83_TypeID_List_ENG.Text(typeIndex));
    // Coefficient e takes the offset and d the gain of the scaling polynomial.
    StorePolynomCoefficient(ch, enCoef_e, p.dOffset);
    StorePolynomCoefficient(ch, enCoef_d, p.dGain);
    StoreChLimits(ch, p.dMin, p.dMax);
}

}  // namespace

bool IsCounterInputChannel(const ChannelDesc_t &ch)
{
    return ch.uAdcChannel == enAdcCh_NS1 || ch.uAdcChannel == enAdcCh_NS2;
}

bool ApplyWindSpeedPreset(ChannelDesc_t &ch, const TSensorPresetValues &preset)
{
    // Checked before anything is written, so a refused channel keeps all its values.
    if (!IsCounterInputChannel(ch))
        return false;
    ApplyPreset(ch, preset, enChType_COUNTER_FREQ, enTX83_TypeID_WG);
    return true;
}

bool ApplyPrecipitationPreset(ChannelDesc_t &ch, const TSensorPresetValues &preset)
{
    if (!IsCounterInputChannel(ch))
        return false;
    ApplyPreset(ch, preset, enChType_COUNTER_DIFF, enTX83_TypeID_Niederschlag);
    ch.uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    return true;
}

TCalcModeAction CalcModeAction(const tChannelDescList &channels, int index, bool &bVectorPreselected)
{
    // Set at once so that the early returns also leave a defined value.
    bVectorPreselected = false;
    if (!InRange(index))
        return TCalcModeAction::Nothing;
    const ChannelDesc_t &ch = channels[index];
    // Tested before the general wind check: a speed channel without any direction channel has
    // nothing to form a vector with. A direction channel still leads to Ask.
    if (ch.uTX83_Type_Index == enTX83_TypeID_WG && GetNum_WD_Channels(&channels) == 0)
        return TCalcModeAction::MakeScalar;
    if (ch.uTX83_Type_Index != enTX83_TypeID_WG && ch.uTX83_Type_Index != enTX83_TypeID_WR)
        return TCalcModeAction::Nothing;
    bVectorPreselected = ch.uChType == enChType_VECT || ch.uChType == enChType_COUNTER_FREQ_VECT;
    return TCalcModeAction::Ask;
}

void SetWindAveraging(ChannelDesc_t &ch, bool bVector)
{
    // Taken from the input and not from the current type, so switching to vector and back restores
    // the right scalar type.
    const bool counter = IsCounterInputChannel(ch);
    if (bVector)
        ch.uChType = counter ? enChType_COUNTER_FREQ_VECT : enChType_VECT;
    else
        ch.uChType = counter ? enChType_COUNTER_FREQ : enChType_MEAN;
}

bool CalcModeNeedsLinkChooser(const tChannelDescList &channels, int index)
{
    if (!InRange(index))
        return false;
    const ChannelDesc_t &ch = channels[index];
    if (ch.uChType != enChType_VECT && ch.uChType != enChType_COUNTER_FREQ_VECT)
        return false;
    // A speed channel opens the chooser in any case, a direction channel only if there is a speed
    // channel to choose.
    return ch.uTX83_Type_Index == enTX83_TypeID_WG ||
           (ch.uTX83_Type_Index == enTX83_TypeID_WR && GetNum_WS_Channels(&channels) > 0);
}

bool Set_WS_WD_scalar_avg(const tDeviceDescList &devices, tChannelDescList &channels, int device)
{
    if (device < 0 || device >= MAX_NUM_DEVICES || devices[device].uDevType < enDevType_CmdInt ||
        devices[device].uDevType >= enLastDevTypeItem)
        return false;
    std::vector<int> speed;
    std::vector<int> direction;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = channels[i];
        // MIN and MAX channels can carry the wind type of their base and would spoil the count of
        // exactly one.
        if (ch.uChType == enChType_NONE || ch.uDevDescIndex != device || IsCh_MIN_MAX(channels, i))
            continue;
        if (ch.uTX83_Type_Index == enTX83_TypeID_WG)
            speed.push_back(i);
        else if (ch.uTX83_Type_Index == enTX83_TypeID_WR)
            direction.push_back(i);
    }
    if (speed.size() != 1 || direction.size() != 1)
        return false;
    ChannelDesc_t &ws = channels[speed.front()];
    ChannelDesc_t &wd = channels[direction.front()];
    // The speed channel may sit on a counter input and then keeps a frequency type; the direction
    // is set to mean directly.
    SetWindAveraging(ws, false);
    wd.uChType = enChType_MEAN;
    // The links cross: with speed in slot 4 and direction in slot 7, slot 4 stores 7 and slot 7
    // stores 4.
    ws.uCh_WD_WS_DescIndex = static_cast<uint8_t>(direction.front());
    wd.uCh_WD_WS_DescIndex = static_cast<uint8_t>(speed.front());
    return false;
}
