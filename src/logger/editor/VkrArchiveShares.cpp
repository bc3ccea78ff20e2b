/*
 * Works out which archives a channel list fills and how much flash memory they use per day.
 * ComputeArchShares goes through the archives of the mean-value kind and then of the extreme-value
 * kind, builds the rows, counts channels per interval code and turns the counts into bytes.
 * ArchPieSlices and StoragePeriodDays work on those results alone. Sizes are kept per interval
 * code, so archives of one kind with the same interval are added together.
 */
#include "logger/editor/VkrArchiveShares.h"

#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"

#include <QRegularExpression>

namespace {

constexpr int DEFAULT_STORE_INT = 6;  // "1min"
constexpr qint64 SECONDS_PER_DAY = 86400;

const QString AV_PREFIX = QStringLiteral("ARCH_AV");
const QString EX_PREFIX = QStringLiteral("ARCH_EX");

bool IsArchived(const ChannelDesc_t &ch, int iArchNo)
{
    return ch.uAdcChannel >= enAdcCh_extADC_0 && ch.uAdcChannel <= enAdcCh_COMMON_SENSOR && ch.uArchiving != 0 &&
           ch.uArchIndex == iArchNo;
}

// The kind depends on the linked channel's type too, so this takes the list and an index instead
// of one record. A channel of neither kind appears in no row.
bool IsOfKind(const tChannelDescList &channels, int i, bool bAV)
{
    const int base = GetLinkChType(&channels, i);
    return bAV ? IsVkrChMeanVal(channels[i].uChType, base) : IsVkrChExVal(channels[i].uChType, base);
}

// Adds the rows of one kind and counts their channels per interval code.
void CollectRows(const tChannelDescList &channels, bool bAV, bool bGerman, TArchShares &shares)
{
    auto &count = bAV ? shares.iaArchAvCfg : shares.iaArchExCfg;
    auto &lastArch = bAV ? shares.iaArchAvCfgInd : shares.iaArchExCfgInd;
    for (int n = 1; n <= MAX_ARCHIVE_NO; ++n) {
        TArchRow row;
        row.bAV = bAV;
        row.iArchNo = n;
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
            const ChannelDesc_t &ch = channels[i];
            if (!IsArchived(ch, n) || !IsOfKind(channels, i, bAV))
                continue;
            row.sContent += (bGerman ? GetChName_ger(&ch) : GetChName_eng(&ch)) + QStringLiteral("  ");
            // A code beyond the table would index past the counters; the text reader keeps codes in range.
            const int code = ch.uCalcInt < enLastStoreIntItem ? ch.uCalcInt : DEFAULT_STORE_INT;
            ++count[code];
            // Archive numbers rise in the outer loop, so this ends up as the highest archive using
            // the code.
            lastArch[code] = n;
            row.iStoreInt = code;
            ++row.iChCnt;
        }
        if (row.iChCnt > 0)
            shares.rows.push_back(row);
    }
}

// Each record takes one entry per channel plus one more. An interval of 60 seconds gives 86400 /
// 60 = 1440 records, so three channels fill 4 * 1440 entries; the integer division drops a started
// record.
qint64 BytesPerDay(int iChannels, int iCode)
{
    const qint64 recordsPerDay = SECONDS_PER_DAY / TStoreTimeInterval_seconds[static_cast<std::size_t>(iCode)];
    return (qint64{VKR_FLASH_ARCH_ENTRY_SIZE} * iChannels + VKR_FLASH_ARCH_ENTRY_SIZE) * recordsPerDay;
}

void AddSlices(const std::array<int, enLastStoreIntItem> &count, const std::array<qint64, enLastStoreIntItem> &size,
               const std::array<int, enLastStoreIntItem> &lastArch, const QString &prefix,
               std::vector<TArchSlice> &slices)
{
    // Makes one slice per used code, labelled with the highest archive number: mean-value archives
    // 1 and 3 on the same interval share one slice named ARCH_AV3.
    for (int code = 0; code < enLastStoreIntItem; ++code) {
        if (count[code] == 0)
            continue;
        slices.push_back({prefix + QString::number(lastArch[code]) + QStringLiteral("\n(") +
                              QString::number(size[code]) + QStringLiteral(" Bytes/Day)"),
                          size[code]});
    }
}

}  // namespace

QString TArchRow::name() const
{
    return (bAV ? AV_PREFIX : EX_PREFIX) + QString::number(iArchNo);
}

TArchShares ComputeArchShares(const tChannelDescList &channels, bool bGerman)
{
    TArchShares shares;
    CollectRows(channels, true, bGerman, shares);
    CollectRows(channels, false, bGerman, shares);
    for (int code = 0; code < enLastStoreIntItem; ++code) {
        // Unused codes have to stay at 0, since BytesPerDay would charge them the extra entry even
        // without channels.
        if (shares.iaArchAvCfg[code] > 0)
            shares.iaArchAvCfgSize[code] = BytesPerDay(shares.iaArchAvCfg[code], code);
        if (shares.iaArchExCfg[code] > 0)
            shares.iaArchExCfgSize[code] = BytesPerDay(shares.iaArchExCfg[code], code);
        shares.iBytesPerDay += shares.iaArchAvCfgSize[code] + shares.iaArchExCfgSize[code];
    }
    return shares;
}

std::vector<TArchSlice> ArchPieSlices(const TArchShares &shares)
{
    std::vector<TArchSlice> slices;
    AddSlices(shares.iaArchAvCfg, shares.iaArchAvCfgSize, shares.iaArchAvCfgInd, AV_PREFIX, slices);
    AddSlices(shares.iaArchExCfg, shares.iaArchExCfgSize, shares.iaArchExCfgInd, EX_PREFIX, slices);
    return slices;
}

std::optional<double> StoragePeriodDays(qint64 iBytesPerDay)
{
    if (iBytesPerDay <= 0)
        return std::nullopt;
    return static_cast<double>(VKR_FLASH_MEM_FREE) / static_cast<double>(iBytesPerDay);
}

int GetStoreIntByStr(const QString &sText)
{
    const int code = TStoreTimeInterval_str.IndexOf(sText);
    return code >= 0 ? code : DEFAULT_STORE_INT;
}

bool ParseArchRowName(const QString &sName, bool &bAV, int &iArchNo)
{
    // Nine digits at most keep toInt within the range of int. The number is not held to 1..16, so
    // ARCH_AV99 parses as well; on a mismatch both outputs keep their values.
    static const QRegularExpression pattern(QStringLiteral("^ARCH_(AV|EX)([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(sName);
    if (!match.hasMatch())
        return false;
    bAV = match.captured(1) == QLatin1String("AV");
    iArchNo = match.captured(2).toInt();
    return true;
}
