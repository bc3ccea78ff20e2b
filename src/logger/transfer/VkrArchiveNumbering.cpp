/*
 * Walks the channel list once per storing interval to report archives that will be merged, to hand
 * out new archive numbers and, in a separate pass, to assign register addresses. The channel
 * records carry all results. The survey has to come before RenumberArchives, which leaves one
 * number per interval and kind and so nothing to report.
 */
#include "logger/transfer/VkrArchiveNumbering.h"

#include "logger/model/VkrPortQueries.h"
#include "logger/transfer/VkrArchiveId.h"
#include "logger/model/VkrTables.h"
#include "logger/model/VkrDescHelpers.h"

#include <vector>

namespace {

// Interval indexes run from 0 to 24. A channel in use with another uCalcInt is matched by no pass
// and leaves RenumberArchives with ARCH_INDEX_NONE.
constexpr int STORE_INTERVAL_COUNT = 25;

enum class ArchKind { Mean, Extreme, None };

ArchKind KindOf(const tChannelDescList &channels, int i)
{
    const int base = GetLinkChType(&channels, i);
    const uint8_t type = channels[static_cast<std::size_t>(i)].uChType;
    // Mean is tested first, so a type that met both tests would count as mean.
    if (IsVkrChMeanVal(type, base))
        return ArchKind::Mean;
    if (IsVkrChExVal(type, base))
        return ArchKind::Extreme;
    return ArchKind::None;
}

bool InUse(const ChannelDesc_t &ch)
{
    return ch.uChType != enChType_NONE;
}

QString MultipleArchivesMessage(int storeInt, const std::vector<uint8_t> &numbers, const char *kind)
{
    QStringList names;
    for (uint8_t n : numbers)
        names << QStringLiteral("ARCH_%1%2").arg(QLatin1String(kind)).arg(n);
    return QStringLiteral("Für das Speicherintervall ") + QLatin1Char(' ') +
           TStoreTimeInterval_str.Text(storeInt) + QLatin1Char(' ') +
           QStringLiteral("existieren mehrere %1-Archive:").arg(QLatin1String(kind)) + QStringLiteral("\n\n") +
           names.join(QStringLiteral(", ")) + QStringLiteral("\n\n") +
           QStringLiteral("Die Archive werden zu einem Archiv zusammengefasst!");
}

// The next free number of each kind. One instance serves both passes of RenumberArchives, so the
// second continues where the first stopped.
struct Counters {
    uint8_t av = 1;
    uint8_t ex = 1;
};

// Numbers the channels of one interval that the filter admits; the counters move on when used.
template <typename Filter>
void NumberInterval(tChannelDescList &channels, int storeInt, Counters &counters, Filter admit)
{
    bool avUsed = false;
    bool exUsed = false;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        if (!InUse(ch) || ch.uCalcInt != storeInt || !admit(ch))
            continue;
        switch (KindOf(channels, i)) {
        case ArchKind::Mean:
            ch.uArchIndex = counters.av;
            avUsed = true;
            break;
        case ArchKind::Extreme:
            ch.uArchIndex = counters.ex;
            exUsed = true;
            break;
        case ArchKind::None:
            ch.uArchIndex = ARCH_INDEX_NONE;
            break;
        }
    }
    // Moving on once per interval, not per channel, gives its channels a common number, and an
    // interval without that kind leaves no gap. Over 50 calls a counter reaches 51 at most, well
    // below ARCH_INDEX_NONE.
    counters.av = static_cast<uint8_t>(counters.av + (avUsed ? 1 : 0));
    counters.ex = static_cast<uint8_t>(counters.ex + (exUsed ? 1 : 0));
}

}  // namespace

QStringList SurveyArchiveNumbers(tChannelDescList &channels)
{
    QStringList messages;
    for (int s = 0; s < STORE_INTERVAL_COUNT; ++s) {
        std::vector<uint8_t> av;
        std::vector<uint8_t> ex;
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
            ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
            if (!InUse(ch) || ch.uCalcInt != s)
                continue;
            switch (KindOf(channels, i)) {
            case ArchKind::Mean:
                // While the list is empty the highest index is -1, so the search finds nothing and
                // the first number is added. Channels with archiving off are surveyed too.
                if (!IsArchInArray(av, static_cast<int>(av.size()) - 1, ch.uArchIndex))
                    av.push_back(ch.uArchIndex);
                break;
            case ArchKind::Extreme:
                if (!IsArchInArray(ex, static_cast<int>(ex.size()) - 1, ch.uArchIndex))
                    ex.push_back(ch.uArchIndex);
                break;
            case ArchKind::None:
                ch.uArchIndex = ARCH_INDEX_NONE;
                break;
            }
        }
        if (av.size() > 1)
            messages << MultipleArchivesMessage(s, av, "AV");
        if (ex.size() > 1)
            messages << MultipleArchivesMessage(s, ex, "EX");
    }
    return messages;
}

void RenumberArchives(tChannelDescList &channels)
{
    // The second pass recognises channels still without a number by ARCH_INDEX_NONE, so old
    // numbers must be cleared first.
    for (ChannelDesc_t &ch : channels)
        if (InUse(ch))
            ch.uArchIndex = ARCH_INDEX_NONE;
    Counters counters;
    for (int s = 0; s < STORE_INTERVAL_COUNT; ++s) {
        // One archived mean or extreme channel is enough to number the whole interval, including
        // its channels with archiving off.
        const bool intervalArchived =
            GetNumCh4StoreInt(channels, s, true) > 0 || GetNumCh4StoreInt(channels, s, false) > 0;
        NumberInterval(channels, s, counters,
                       [&](const ChannelDesc_t &ch) { return ch.uArchiving != 0 || intervalArchived; });
    }
    // Intervals without archiving follow. With mean channels in intervals 3, 5 and 7 and archiving
    // off in 5 alone, 3 gets AV 1, 7 gets AV 2 and 5 gets AV 3.
    for (int s = 0; s < STORE_INTERVAL_COUNT; ++s)
        NumberInterval(channels, s, counters, [](const ChannelDesc_t &ch) {
            return ch.uArchiving == 0 && ch.uArchIndex == ARCH_INDEX_NONE;
        });
}

void AssignModbusAddresses(tChannelDescList &channels)
{
    // Addresses follow slot order without gaps: 35001, 35004, 35007. Switching archiving on or off
    // for one channel therefore shifts the addresses of those after it.
    uint16_t next = MDB_INST_VAL_FIRST_REG;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        if (!InUse(ch))
            continue;
        if (ch.uArchiving != 0 && !IsCh_MIN_MAX(channels, i)) {
            ch.uMdbRegAddr = next;
            next = static_cast<uint16_t>(next + MDB_INST_VAL_REGS_PER_CH);
        } else {
            ch.uMdbRegAddr = MDB_REG_ADDR_NONE;
        }
    }
}
