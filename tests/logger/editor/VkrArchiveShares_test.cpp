/*
 * Checks how the archived channels of a list turn into archive rows, a daily byte count, pie
 * slices and a storage period. ComputeArchShares builds the rows and the byte total, ArchPieSlices
 * makes slices from that result, and StoragePeriodDays takes the total alone. Rows go by archive,
 * but bytes and slices go by interval and kind, so archives sharing both are counted together. The
 * last test covers the conversions from interval texts and row names.
 */
#include "logger/editor/VkrArchiveShares.h"

#include "ArchiveFixtures.h"

#include <gtest/gtest.h>

using namespace archive_fixture;

TEST(VkrArchiveShares, TwoMeanChannelsAtTenMinutesFillOneRowAndOneSlice)
{
    tChannelDescList list = EmptyChannels();
    list[3] = Archived("Temp", enChType_MEAN, 1, k10min);
    list[5] = Archived("Feuchte", enChType_MEAN, 1, k10min);
    list[6] = Archived("Aus", enChType_MEAN, 1, k10min);
    list[6].uArchiving = 0;  // not archived: neither listed nor counted

    const TArchShares shares = ComputeArchShares(list, true);
    ASSERT_EQ(shares.rows.size(), 1u);
    EXPECT_EQ(shares.rows[0].name(), QStringLiteral("ARCH_AV1"));
    EXPECT_EQ(shares.rows[0].sContent, QStringLiteral("Temp  Feuchte  "));
    EXPECT_EQ(shares.rows[0].iChCnt, 2);
    EXPECT_EQ(shares.rows[0].iStoreInt, k10min);
    // Ten minutes means 144 records a day, and 6912 / 144 = 48 bytes for a record with two mean
    // channels.
    EXPECT_EQ(shares.iBytesPerDay, 6912);

    const std::vector<TArchSlice> slices = ArchPieSlices(shares);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].sLabel, QStringLiteral("ARCH_AV1\n(6912 Bytes/Day)"));
    EXPECT_EQ(slices[0].iBytesPerDay, 6912);
    // The result is empty when there is no period, so it is checked before being dereferenced.
    ASSERT_TRUE(StoragePeriodDays(shares.iBytesPerDay));
    EXPECT_NEAR(*StoragePeriodDays(shares.iBytesPerDay), 9358.22, 0.005);
}

TEST(VkrArchiveShares, ExtremeRowsFollowMeanRowsAndSlicesGoByInterval)
{
    tChannelDescList list = EmptyChannels();
    // The slots are deliberately out of archive order: AV2, EX1, AV1, AV3. The rows must still
    // come sorted by number, with the extreme kind last.
    list[0] = Archived("Wind", enChType_MEAN, 2, k1min);
    list[1] = Archived("Wind max", enChType_MAX, 1, k1min, 0);
    list[2] = Archived("Druck", enChType_MEAN, 1, k10min);
    list[3] = Archived("Regen", enChType_MEAN, 3, k10min);

    const TArchShares shares = ComputeArchShares(list, false);
    ASSERT_EQ(shares.rows.size(), 4u);
    EXPECT_EQ(shares.rows[0].name(), QStringLiteral("ARCH_AV1"));
    EXPECT_EQ(shares.rows[1].name(), QStringLiteral("ARCH_AV2"));
    EXPECT_EQ(shares.rows[2].name(), QStringLiteral("ARCH_AV3"));
    EXPECT_EQ(shares.rows[3].name(), QStringLiteral("ARCH_EX1"));
    // With false as the second argument the row lists the names ending in _en.
    EXPECT_EQ(shares.rows[3].sContent, QStringLiteral("Wind max_en  "));

    // One slice per interval and kind: 1 min AV (archive 2), 10 min AV (last seen archive 3), 1 min EX.
    const std::vector<TArchSlice> slices = ArchPieSlices(shares);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].sLabel, QStringLiteral("ARCH_AV2\n(46080 Bytes/Day)"));
    // Druck and Regen lie in different archives but share interval and kind, so they count as one
    // record of 48 bytes: 144 * 48 = 6912, the same as two channels in one archive.
    EXPECT_EQ(slices[1].sLabel, QStringLiteral("ARCH_AV3\n(6912 Bytes/Day)"));
    EXPECT_EQ(slices[2].sLabel, QStringLiteral("ARCH_EX1\n(46080 Bytes/Day)"));
    EXPECT_EQ(shares.iBytesPerDay, 46080 + 6912 + 46080);
}

TEST(VkrArchiveShares, EveryArchiveOfBothKindsGetsARow)
{
    const tChannelDescList list = AllArchives();
    EXPECT_EQ(ComputeArchShares(list, true).rows.size(), static_cast<std::size_t>(MAX_ARCHIVE_ROWS));
}

TEST(VkrArchiveShares, AnIntervalCodeBeyondTheTableCountsAsOneMinute)
{
    tChannelDescList list = EmptyChannels();
    list[0] = Archived("Temp", enChType_MEAN, 1, 200);
    const TArchShares shares = ComputeArchShares(list, true);
    ASSERT_EQ(shares.rows.size(), 1u);
    // Code 200 is replaced in the row itself, so the counter for one minute and the bytes agree
    // with it: 1440 records of 32 bytes are 46080.
    EXPECT_EQ(shares.rows[0].iStoreInt, k1min);
    EXPECT_EQ(shares.iaArchAvCfg[k1min], 1);
    EXPECT_EQ(shares.iBytesPerDay, 32 * 1440);
}

TEST(VkrArchiveShares, NothingArchivedHasNoStoragePeriod)
{
    const TArchShares shares = ComputeArchShares(EmptyChannels(), true);
    EXPECT_TRUE(shares.rows.empty());
    EXPECT_EQ(shares.iBytesPerDay, 0);
    // Zero bytes a day would mean dividing by zero, so there is no value instead of a number.
    EXPECT_FALSE(StoragePeriodDays(0));
}

TEST(VkrArchiveShares, IntervalTextsAndRowNames)
{
    EXPECT_EQ(GetStoreIntByStr(QStringLiteral("1s")), 0);
    EXPECT_EQ(GetStoreIntByStr(QStringLiteral("10min")), k10min);
    EXPECT_EQ(GetStoreIntByStr(QStringLiteral("24h")), 24);
    // An interval text that is not in the table, or an empty one, falls back to one minute.
    EXPECT_EQ(GetStoreIntByStr(QStringLiteral("7min")), k1min);
    EXPECT_EQ(GetStoreIntByStr(QString()), k1min);

    struct Case {
        const char *name;
        bool ok;
        bool av;
        int no;
    };
    // A name needs a known kind, a number and nothing after it. For refused names only the return
    // value is checked, not the two outputs.
    for (const Case &c : {Case{"ARCH_AV1", true, true, 1}, Case{"ARCH_EX16", true, false, 16},
                          Case{"ARCH_AV", false, false, 0}, Case{"ARCH_XY3", false, false, 0},
                          Case{"ARCH_AV1x", false, false, 0}, Case{"", false, false, 0}}) {
        bool av = false;
        int no = 0;
        EXPECT_EQ(ParseArchRowName(QString::fromLatin1(c.name), av, no), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(av, c.av) << c.name;
            EXPECT_EQ(no, c.no) << c.name;
        }
    }
}
