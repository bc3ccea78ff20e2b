#pragma once
// What the archive window shows of a channel list: the archives with their storing interval and
// channels, the bytes each storing interval fills per day and how long the archive memory lasts.

#include "logger/model/VkrTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int MAX_ARCHIVE_NO = VKR_ARCHIVES_PER_KIND;
// Every AV and every EX archive can fill one row.
inline constexpr int MAX_ARCHIVE_ROWS = 2 * MAX_ARCHIVE_NO;

// One archive row of the window.
struct TArchRow {
    bool bAV = true;
    int iArchNo = 0;
    int iStoreInt = 0;  // interval code of the last channel listed
    int iChCnt = 0;
    QString sContent;   // channel names, each followed by two blanks

    QString name() const;  // "ARCH_AV1", "ARCH_EX3"
};

// One pie slice: the channels of one kind sharing one storing interval.
struct TArchSlice {
    QString sLabel;  // "ARCH_AV1\n(6912 Bytes/Day)"
    qint64 iBytesPerDay = 0;
};

struct TArchShares {
    std::array<int, enLastStoreIntItem> iaArchAvCfg{};  // channels per interval code
    std::array<int, enLastStoreIntItem> iaArchExCfg{};
    std::array<qint64, enLastStoreIntItem> iaArchAvCfgSize{};  // bytes per day per interval code
    std::array<qint64, enLastStoreIntItem> iaArchExCfgSize{};
    std::array<int, enLastStoreIntItem> iaArchAvCfgInd{};  // archive number last seen per code
    std::array<int, enLastStoreIntItem> iaArchExCfgInd{};
    std::vector<TArchRow> rows;  // AV rows, then EX rows
    qint64 iBytesPerDay = 0;
};

// Archived channels (input 1..17, archiving on) of archives 1..16, names in German for bGerman.
TArchShares ComputeArchShares(const tChannelDescList &channels, bool bGerman);
// AV slices in interval order, then EX slices.
std::vector<TArchSlice> ArchPieSlices(const TArchShares &shares);
// Days until the archive memory is full; none when nothing is stored.
std::optional<double> StoragePeriodDays(qint64 iBytesPerDay);
// The interval code of a text of the storing-interval table; 6 ("1min") for any other text.
int GetStoreIntByStr(const QString &sText);
// Kind and number of a row name "ARCH_AV<n>" / "ARCH_EX<n>"; false for anything else.
bool ParseArchRowName(const QString &sName, bool &bAV, int &iArchNo);
