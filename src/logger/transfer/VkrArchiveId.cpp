/*
 * Decides whether edited channels call for a new archive ID, packs a local time into such an ID
 * and counts archived channels per storing interval. The functions keep no state; the clock is
 * passed in, so the caller decides which moment Gen_New_ArchID packs.
 */
#include "logger/transfer/VkrArchiveId.h"

#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTimeInputHelpers.h"

namespace {

bool ArchiveFieldsDiffer(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    return a.uTX83_Unit_Index != b.uTX83_Unit_Index || a.uTX83_Type_Index != b.uTX83_Type_Index ||
           a.uArchiving != b.uArchiving || a.uArchIndex != b.uArchIndex ||
           a.uCh_WD_WS_DescIndex != b.uCh_WD_WS_DescIndex || a.uChName_ger != b.uChName_ger ||
           a.uChName_eng != b.uChName_eng;
}

}  // namespace

bool ArchID_ChChanged(const tChannelDescList &working, const tChannelDescList &logger)
{
    // Slots are compared by position and the index runs over working, so logger must hold at least
    // as many entries. A difference outside the fields of ArchiveFieldsDiffer does not count.
    for (std::size_t i = 0; i < working.size(); ++i)
        if (!(working[i] == logger[i]) && ArchiveFieldsDiffer(working[i], logger[i]))
            return true;
    return false;
}

bool ArchID_DevChanged(const tDeviceDescList &, const tDeviceDescList &)
{
    return false;
}

uint32_t PackArchID(const QDateTime &localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    DateTime_t dt;
    // 2026 becomes 26; a byte covers at most the years 2000 to 2255.
    dt.uYear = static_cast<uint8_t>(d.year() - 2000);
    dt.uMonth = static_cast<uint8_t>(d.month());
    dt.uDay = static_cast<uint8_t>(d.day());
    dt.uHour = static_cast<uint8_t>(t.hour());
    dt.uMinute = static_cast<uint8_t>(t.minute());
    dt.uSecond = static_cast<uint8_t>(t.second());
    return CompressDateTime(&dt);
}

uint32_t Gen_New_ArchID(const TLocalClock &clock)
{
    return PackArchID(clock());
}

int GetNumCh4StoreInt(const tChannelDescList &channels, int storeInt, bool bMeanVal)
{
    int count = 0;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        if (ch.uChType == enChType_NONE || ch.uCalcInt != storeInt || ch.uArchiving == 0)
            continue;
        // The kind depends on the linked channel's type as well as the channel's own.
        const int base = GetLinkChType(&channels, i);
        if (bMeanVal ? IsVkrChMeanVal(ch.uChType, base) : IsVkrChExVal(ch.uChType, base))
            ++count;
    }
    return count;
}
