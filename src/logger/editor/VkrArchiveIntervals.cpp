#include "logger/editor/VkrArchiveIntervals.h"

#include "logger/model/VkrDescHelpers.h"

int SetArchStoreInt(tChannelDescList &channels, int archNo, bool bAV, int code)
{
    // A code beyond the interval table would be written to the logger as an interval it lacks.
    if (archNo <= 0 || archNo > VKR_ARCHIVES_PER_KIND || code < 0 || code >= enLastStoreIntItem)
        return -1;
    int changed = 0;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = channels[i];
        if (ch.uChType == enChType_NONE || ch.uAdcChannel < enAdcCh_extADC_0 || ch.uAdcChannel > enAdcCh_COMMON_SENSOR ||
            ch.uArchIndex != archNo)
            continue;
        const bool ex = IsVkrChExVal(ch.uChType, GetLinkChType(&channels, i));
        if (ex == bAV)
            continue;
        ch.uCalcInt = static_cast<uint8_t>(code);
        ++changed;
    }
    return changed > 0 ? changed : -1;
}
