/*
 * Answers questions about the channel and device lists by scanning their slots from the lowest up,
 * without changing them. A derived channel stores the slot number of its base, not the other way
 * round, so finding the channels that belong to a base takes a walk through the list. Slots from
 * callers or from stored links pass InRange before At, which does no check itself.
 */
#include "logger/model/VkrChannelQueries.h"

#include "core/Tx83Names.h"
#include "logger/model/VkrDescHelpers.h"

namespace {

bool InRange(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

const ChannelDesc_t &At(const tChannelDescList &channels, int index)
{
    return channels[static_cast<std::size_t>(index)];
}

bool CanHaveDerived(uint8_t type)
{
    switch (type) {
    case enChType_MEAN:
    case enChType_COUNTER_DIFF:
    case enChType_VECT:
    case enChType_COUNTER_FREQ:
    case enChType_COUNTER_FREQ_VECT:
    case enChType_TIME_AMOUNT:
        return true;
    default:
        return false;
    }
}

bool IsSumBase(uint8_t type)
{
    return type == enChType_COUNTER_DIFF || type == enChType_TIME_AMOUNT;
}

// The derived channel of the given type, or for a sum base the linked slot of that rank (0, 1).
int FindDerived(const tChannelDescList &channels, int base, uint8_t type, int sumRank)
{
    if (!InRange(base))
        return -1;
    const ChannelDesc_t &b = At(channels, base);
    if (!CanHaveDerived(b.uChType))
        return -1;
    int linked = 0;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = At(channels, i);
        // The link alone is not enough: the candidate must also share the base's ADC channel.
        if (i == base || ch.uAdcChannel != b.uAdcChannel || ch.uChDescIndex != base)
            continue;
        if (ch.uChType == type)
            return i;
        // Sum channels are told apart by order, not type. If base 3 has sums in slots 5 and 8,
        // rank 0 (asked for as MIN) gives 5 and rank 1 (asked for as MAX) gives 8.
        if (IsSumBase(b.uChType) && linked++ == sumRank)
            return i;
    }
    return -1;
}

bool HasLinked(const tChannelDescList &channels, int index, uint8_t type)
{
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = At(channels, i);
        // Unlike FindDerived, this demands a channel in use and does not compare ADC channels.
        if (i != index && IsVkrChannelInUse(ch) && ch.uChType == type && ch.uChDescIndex == index)
            return true;
    }
    return false;
}

}  // namespace

int Is_MIN_ChVal_Configured(const tChannelDescList &channels, int base)
{
    return FindDerived(channels, base, enChType_MIN, 0);
}

int Is_MAX_ChVal_Configured(const tChannelDescList &channels, int base)
{
    return FindDerived(channels, base, enChType_MAX, 1);
}

int GetFirstChIndex_of_DevDesc(const tChannelDescList &channels, int device)
{
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = At(channels, i);
        if (ch.uChType != enChType_NONE && ch.uDevDescIndex == device)
            return i;
    }
    return -1;
}

int GetLastChIndex_of_DevDesc(const tChannelDescList &channels, int device)
{
    int last = -1;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = At(channels, i);
        if (ch.uChType == enChType_NONE)
            continue;
        // With the device in slots 4, 5 and 7, slot 6 free, another device in 8 and this one again
        // in 9, the answer is 7.
        if (ch.uDevDescIndex == device)
            last = i;
        else if (last >= 0)
            break;
    }
    return last;
}

bool HasChMinAndMax(const tChannelDescList &channels, int index)
{
    // The base may be of any type here; it only has to be in use.
    return InRange(index) && IsVkrChannelInUse(At(channels, index)) && HasLinked(channels, index, enChType_MIN) &&
           HasLinked(channels, index, enChType_MAX);
}

bool HasChMinOrMax(const tChannelDescList &channels, int index)
{
    return InRange(index) && IsVkrChannelInUse(At(channels, index)) &&
           (HasLinked(channels, index, enChType_MIN) || HasLinked(channels, index, enChType_MAX));
}

int GetLinkWsChInd(const tChannelDescList &channels, int index)
{
    if (!InRange(index))
        return -1;
    const ChannelDesc_t &wd = At(channels, index);
    if (!IsVkrChannelInUse(wd) || wd.uTX83_Type_Index != enTX83_TypeID_WR)
        return -1;
    const int ws = wd.uCh_WD_WS_DescIndex;
    // The stored link may point to a slot that has since been freed or given another type, so the
    // target is checked as well.
    if (!InRange(ws) || !IsVkrChannelInUse(At(channels, ws)) || At(channels, ws).uTX83_Type_Index != enTX83_TypeID_WG)
        return -1;
    return ws;
}

bool IsNoneCommonSensorCfg(const tDeviceDescList &devices, int port)
{
    for (const DeviceDesc_t &dev : devices) {
        if (dev.uComPortNo != port)
            continue;
        // Telegram types 3 to 15 are tested as a range, so their enum values must stay together
        // with no sensor type in between.
        if (dev.uDevType == enDevType_CmdInt || dev.uDevType == enDevType_Tele_mm1 || dev.uDevType == enDevType_Tele_mm2 ||
            (dev.uDevType >= enDevType_Tele_mm3 && dev.uDevType <= enDevType_Tele_mm15))
            return true;
    }
    return false;
}
