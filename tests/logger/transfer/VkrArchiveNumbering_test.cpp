/*
 * Checks what generating a logger configuration does to archive numbers, register addresses and
 * the archive ID. The tests build a working configuration and the one held by the logger, pass
 * both to GenerateVkrCfgINI with a fixed clock, and look at the returned configuration, messages
 * and renewal flag. The order inside that step matters: the ID is decided by comparing the numbers
 * as they come in, and the new numbers are given out in the result. A change that only shows up in
 * the numbering therefore reaches the ID one generation later.
 */
#include "logger/transfer/VkrArchiveId.h"
#include "logger/transfer/VkrArchiveNumbering.h"
#include "logger/transfer/VkrCfgWriter.h"

#include "VkrCfgFixtures.h"

#include <gtest/gtest.h>

namespace {

// For tests that look at the resulting configuration alone. Without a second argument the logger
// side is a default configuration.
TVkrConfig Generated(const TVkrConfig &working, const TVkrConfig &logger = {})
{
    return GenerateVkrCfgINI(working, logger, FixedClock(March1st2026())).config;
}

}  // namespace

TEST(VkrArchiveNumbering, MeanChannelsOfOneIntervalWithTwoNumbersAreMergedWithOneMessage)
{
    TVkrConfig cfg;
    cfg.channels[0] = MeanChannel(6, 1);
    cfg.channels[1] = MeanChannel(6, 3);
    // The same configuration is passed for both sides, so the message comes from the two numbers
    // within one interval and not from a difference to the logger.
    const TVkrCfgGeneration gen = GenerateVkrCfgINI(cfg, cfg, FixedClock(March1st2026()));
    ASSERT_EQ(gen.archiveMessages.size(), 1);
    EXPECT_EQ(gen.archiveMessages[0],
              QStringLiteral("Für das Speicherintervall  1min existieren mehrere AV-Archive:\n\nARCH_AV1, ARCH_AV3\n\n"
                             "Die Archive werden zu einem Archiv zusammengefasst!"));
    // Both channels now share one archive, and the numbering starts at 1 again. The old number 3
    // is gone.
    EXPECT_EQ(gen.config.channels[0].uArchIndex, 1);
    EXPECT_EQ(gen.config.channels[1].uArchIndex, 1);
}

TEST(VkrArchiveNumbering, MessagesFollowIntervalOrderAndAvBeforeEx)
{
    TVkrConfig cfg;
    // The channels are entered against the expected order on purpose: the 1s interval sits in the
    // last two slots but must be reported first. Within 10min, the mean value archives come before
    // those of the extremes.
    cfg.channels[0] = MeanChannel(12, 2);
    cfg.channels[1] = MeanChannel(12, 5);
    cfg.channels[2] = DerivedChannel(enChType_MAX, 0, 12);
    cfg.channels[2].uArchIndex = 1;
    cfg.channels[3] = DerivedChannel(enChType_MIN, 1, 12);
    cfg.channels[3].uArchIndex = 4;
    cfg.channels[4] = MeanChannel(0, 7);
    cfg.channels[5] = MeanChannel(0, 8);
    const QStringList messages = GenerateVkrCfgINI(cfg, cfg, FixedClock(March1st2026())).archiveMessages;
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" 1s existieren mehrere AV-Archive:\n\nARCH_AV7, ARCH_AV8")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral(" 10min existieren mehrere AV-Archive:\n\nARCH_AV2, ARCH_AV5")));
    EXPECT_TRUE(messages[2].contains(QStringLiteral(" 10min existieren mehrere EX-Archive:\n\nARCH_EX1, ARCH_EX4")));
}

TEST(VkrArchiveNumbering, IntervalsWithArchivedChannelsAreNumberedFirst)
{
    TVkrConfig cfg;
    // All mean channels start with number 9 to show that old numbers are not kept. Interval 6 has
    // an archived channel and gets 1, interval 10 gets 2, and interval 3, which has no archived
    // channel, has to wait for the second pass and gets 3.
    cfg.channels[0] = MeanChannel(3, 9);
    cfg.channels[0].uArchiving = 0;  // alone in its interval: second pass
    cfg.channels[1] = MeanChannel(10, 9);
    cfg.channels[2] = DerivedChannel(enChType_MIN, 1, 10);
    cfg.channels[3] = MeanChannel(6, 9);
    cfg.channels[4] = MeanChannel(6, 9);
    cfg.channels[4].uArchiving = 0;  // shares the archive of its interval
    cfg.channels[5].uChType = enChType_INST_VALUE;  // no archive
    cfg.channels[5].uCalcInt = 6;
    const TVkrConfig out = Generated(cfg);
    EXPECT_EQ(out.channels[3].uArchIndex, 1);
    EXPECT_EQ(out.channels[4].uArchIndex, 1);
    EXPECT_EQ(out.channels[1].uArchIndex, 2);
    // Extremes are counted on their own, so the first EX archive is number 1 although the mean
    // archive of the same interval is number 2.
    EXPECT_EQ(out.channels[2].uArchIndex, 1);
    EXPECT_EQ(out.channels[0].uArchIndex, 3);
    EXPECT_EQ(out.channels[5].uArchIndex, ARCH_INDEX_NONE);
}

TEST(VkrArchiveNumbering, RegisterAddressesSkipDerivedExtremesAndUnarchivedChannels)
{
    TVkrConfig cfg;
    cfg.channels[0] = MeanChannel(6);
    cfg.channels[1] = DerivedChannel(enChType_MIN, 0, 6);
    cfg.channels[2] = MeanChannel(6);
    cfg.channels[2].uArchiving = 0;
    cfg.channels[3] = MeanChannel(6);
    cfg.channels[3].uChType = enChType_TIME_AMOUNT;
    cfg.channels[4] = DerivedChannel(enChType_TIME_AMOUNT, 3, 6);  // sum channel of a time amount
    cfg.channels[5] = MeanChannel(6);
    const TVkrConfig out = Generated(cfg);
    // Each channel that gets an address moves the next one on by three registers: 35001, 35004,
    // 35007. Channels passed over get 65535 and use up no registers, which is why channel 3
    // follows directly on channel 0.
    const uint16_t expected[] = {35001, 65535, 65535, 35004, 65535, 35007};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out.channels[static_cast<std::size_t>(i)].uMdbRegAddr, expected[i]) << i;
    EXPECT_EQ(out.channels[6].uMdbRegAddr, cfg.channels[6].uMdbRegAddr);  // free slots stay
}

TEST(VkrArchiveId, PacksLocalTimeInTwoSecondSteps)
{
    // The upper 16 bits hold years since 2000, month and day: 26 * 512 + 3 * 32 + 1 = 13409. The
    // lower 16 hold hour, minute and half the seconds: 14 * 2048 + 5 * 32 + 16 = 28848. Seconds 32
    // and 33 both halve to 16, so two saves in one such step get the same ID.
    EXPECT_EQ(PackArchID(March1st2026(14, 5, 33)), 878801072u);
    EXPECT_EQ(PackArchID(March1st2026(14, 5, 32)), 878801072u);
    EXPECT_EQ(878801072u & 0x1Fu, 16u);
}

TEST(VkrArchiveId, RenewalFollowsTheArchiveRelevantFields)
{
    TVkrConfig logger;
    logger.genSett.uArchID = 12345;
    logger.channels[0] = MeanChannel(6);
    logger.channels[1] = MeanChannel(6);
    SetBytes(logger.channels[0].uChName_ger, "A");
    SetBytes(logger.channels[1].uChName_ger, "B");
    // Each row changes one thing in a copy of the logger's configuration. Channels are compared
    // slot by slot, so swapping two of them counts as a change even though the set of channels is
    // the same.
    struct Case {
        const char *what;
        void (*edit)(TVkrConfig &);
        bool renewed;
    } cases[] = {
        {"nothing", [](TVkrConfig &) {}, false},
        {"ID 0", [](TVkrConfig &c) { c.genSett.uArchID = 0; }, true},
        {"German name", [](TVkrConfig &c) { SetBytes(c.channels[0].uChName_ger, "X"); }, true},
        {"English name", [](TVkrConfig &c) { SetBytes(c.channels[0].uChName_eng, "X"); }, true},
        {"archiving", [](TVkrConfig &c) { c.channels[0].uArchiving = 0; }, true},
        {"TX83 unit", [](TVkrConfig &c) { c.channels[0].uTX83_Unit_Index = 3; }, true},
        {"TX83 type", [](TVkrConfig &c) { c.channels[0].uTX83_Type_Index = 3; }, true},
        {"archive number", [](TVkrConfig &c) { c.channels[0].uArchIndex = 2; }, true},
        {"wind link", [](TVkrConfig &c) { c.channels[0].uCh_WD_WS_DescIndex = 1; }, true},
        {"storing interval", [](TVkrConfig &c) { c.channels[0].uCalcInt = 7; }, false},
        {"measuring interval", [](TVkrConfig &c) { c.channels[0].uMeasInt = 7; }, false},
        {"channel type", [](TVkrConfig &c) { c.channels[0].uChType = enChType_VECT; }, false},
        {"device", [](TVkrConfig &c) { c.devices[0].uBusID = 7; }, false},
        {"swapped channels", [](TVkrConfig &c) { std::swap(c.channels[0], c.channels[1]); }, true},
    };
    const uint32_t fresh = PackArchID(March1st2026());
    for (const Case &c : cases) {
        TVkrConfig working = logger;
        c.edit(working);
        const TVkrCfgGeneration gen = GenerateVkrCfgINI(working, logger, FixedClock(March1st2026()));
        EXPECT_EQ(gen.bArchIdRenewed, c.renewed) << c.what;
        // Without a renewal the ID of the working configuration has to pass through unchanged; the
        // clock must have no influence on it.
        EXPECT_EQ(gen.config.genSett.uArchID, c.renewed ? fresh : working.genSett.uArchID) << c.what;
    }
}

TEST(VkrArchiveId, IntervalChangeRenewsOnlyAtTheGenerationAfterTheRenumbering)
{
    TVkrConfig logger;
    logger.genSett.uArchID = 12345;
    logger.channels[0] = MeanChannel(6, 1);
    logger.channels[1] = MeanChannel(7, 2);
    TVkrConfig working = logger;
    working.channels[1].uCalcInt = 5;  // now numbered first: archive 1, the other 2
    const TVkrCfgGeneration first = GenerateVkrCfgINI(working, logger, FixedClock(March1st2026()));
    // The incoming numbers are still 1 and 2, the same as in the logger, so nothing relevant seems
    // to have changed. The result carries 2 and 1, and feeding it in again makes the difference
    // visible to the comparison.
    EXPECT_FALSE(first.bArchIdRenewed);
    EXPECT_EQ(first.config.channels[1].uArchIndex, 1);
    const TVkrCfgGeneration second = GenerateVkrCfgINI(first.config, logger, FixedClock(March1st2026()));
    EXPECT_TRUE(second.bArchIdRenewed);
}
