// The firmware jobs against the simulated logger over a pty and over loopback TCP: the download's
// list and its stop at a refused command, and the firmware read with its end and its abort.

#include "VkrEngineRig.h"

#include "logger/transfer/VkrFirmwareImage.h"
#include "core/Win1252.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kParamError = QStringLiteral("Parameter kann nicht gesetzt werden:\n");

// Lines of an Intel hex file, CR LF ended, with blanks inside so that every escape occurs.
QByteArray HexImage(int bytes)
{
    QByteArray image;
    // Each line is 29 bytes long and carries its own address, so no two lines are alike and a
    // lost, repeated or swapped chunk shows up in the comparison.
    for (int i = 0; image.size() < bytes; ++i)
        image += ":10" + QByteArray::number(i * 16, 16).rightJustified(4, '0').toUpper() +
                 "00 0C9434000C94 3E00\r\n";
    // Cuts to the exact byte count, so the last line may be incomplete.
    return image.left(bytes);
}

// The firmware commands of the last job, without the probe.
QList<QByteArray> JobCommands(const VkrSimLogger &sim)
{
    QList<QByteArray> cmds = sim.commands();
    cmds.removeAll("SV");
    return cmds;
}

class TVkrFirmwareJobs : public ::testing::TestWithParam<LinkKindUnderTest>
{
protected:
    void SetUp() override
    {
        // Built here because the link kind comes from GetParam().
        rig = std::make_unique<VkrEngineRig>(GetParam());
        ASSERT_TRUE(rig->showAndSettle());
        // Leaves only the job's own commands for the tests to compare.
        rig->sim.clearCommands();
    }

    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.path() + QStringLiteral("/fw.hex");
        // The file is closed on return, so its bytes are complete before the download reads it.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    bool download(const QString &path)
    {
        // The probe goes ahead of the download; JobCommands takes its "SV" out of the list again.
        rig->engine.ProbeWrite();
        rig->engine.StartFirmwareDownloadAfterProbe(path);
        return rig->waitIdle();
    }

    bool readFirmware()
    {
        rig->press(VKR_JOB_FW_READ);
        return rig->waitIdle();
    }

    QTemporaryDir dir;
    std::unique_ptr<VkrEngineRig> rig;
};

}  // namespace

TEST_P(TVkrFirmwareJobs, DownloadOf1100BytesReachesTheLoggerWholeAndChecked)
{
    const QByteArray image = HexImage(1100);
    QSignalSpy shown(&rig->engine, &TVkrJobEngine::firmwareProgressShown);
    QSignalSpy advanced(&rig->engine, &TVkrJobEngine::firmwareProgressAdvanced);
    QSignalSpy hidden(&rig->engine, &TVkrJobEngine::firmwareProgressHidden);

    ASSERT_TRUE(download(writeFile(image)));

    const QList<QByteArray> cmds = JobCommands(rig->sim);
    // Unlock, begin, three data chunks, size and checksum: 1100 bytes are cut into 500, 500 and
    // 100.
    ASSERT_EQ(cmds.size(), 7);
    EXPECT_EQ(cmds[0], "KY3958");
    EXPECT_EQ(cmds[1], "FW BEGIN_FW");
    // The image is cut first and escaped afterwards, so the 500 counts raw bytes and a command can
    // be longer. For i = 2, mid() returns just the 100 bytes that are left.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cmds[2 + i], "FW DATA " + VkrFwEscapeChunk(image.mid(i * 500, 500))) << i;
    EXPECT_EQ(cmds[5], "FW SIZE 1100");
    // The checksum covers the raw image, not the escaped text, starts from 0xFFFF and is sent as a
    // decimal number.
    EXPECT_EQ(cmds[6], "FW CRC " + QByteArray::number(VkrSimLogger::Crc16(0xFFFF, image)));
    EXPECT_EQ(rig->sim.firmwareReceived(), image);
    EXPECT_TRUE(rig->sim.firmwareAccepted());
    EXPECT_TRUE(rig->messages().isEmpty()) << rig->messages().join(" | ").toStdString();
    ASSERT_EQ(shown.count(), 1);
    // The bar's maximum is the number of commands, and it moves on once for each of them.
    EXPECT_EQ(shown.at(0).at(0).toInt(), 7);
    EXPECT_EQ(advanced.count(), 7);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(rig->engine.ReadTimeout(), 600);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(TVkrFirmwareJobs, RefusedChunkStopsTheDownloadNamedAndLocksTheLoggerAgain)
{
    const QByteArray image = HexImage(1600);
    // Counted from 0, so the second of four chunks is refused.
    rig->sim.setFirmwareRefuseChunk(1);

    ASSERT_TRUE(download(writeFile(image)));

    const QList<QByteArray> cmds = JobCommands(rig->sim);
    // Unlock, begin, the accepted chunk, the refused one and the lock. The chunks after the
    // refused one, the size and the checksum are dropped, but the lock must still go out, as the
    // logger was already open.
    ASSERT_EQ(cmds.size(), 5) << cmds.join(" | ").toStdString();
    EXPECT_EQ(cmds[3], "FW DATA " + VkrFwEscapeChunk(image.mid(500, 500)));
    EXPECT_EQ(cmds[4], "KY0");
    EXPECT_EQ(rig->sim.commandCount("FW SIZE"), 0);
    EXPECT_EQ(rig->sim.commandCount("FW CRC"), 0);
    EXPECT_FALSE(rig->sim.firmwareAccepted());
    EXPECT_TRUE(rig->sim.locked());
    // The message holds the chunk in its escaped form with "00" ahead of it; the refused unlock in
    // the next test is named without the "00".
    const QString refused = QStringLiteral("00FW DATA ") + Win1252::toUnicode(VkrFwEscapeChunk(image.mid(500, 500)));
    EXPECT_EQ(rig->messages(), QStringList{kParamError + refused});
}

TEST_P(TVkrFirmwareJobs, RefusedUnlockStopsAtOnceWithoutLocking)
{
    // The simulator refuses the first of these codes, so the download fails at its first command.
    rig->engine.SetAccessCodes(TVkrAccessCodes{QStringLiteral("1111"), QStringLiteral("861")});

    ASSERT_TRUE(download(writeFile(HexImage(700))));

    // No KY0 follows, because the logger was never opened.
    EXPECT_EQ(JobCommands(rig->sim), QList<QByteArray>{"KY1111"});
    EXPECT_EQ(rig->messages(), QStringList{kParamError + QStringLiteral("KY1111")});
}

TEST_P(TVkrFirmwareJobs, UnreadableFileIsReportedAndNothingIsSent)
{
    // The wait still succeeds: the engine has to become idle again although no download began.
    ASSERT_TRUE(download(dir.path() + QStringLiteral("/missing.hex")));

    EXPECT_TRUE(JobCommands(rig->sim).isEmpty());
    ASSERT_EQ(rig->messages().size(), 1);
    EXPECT_TRUE(rig->messages().first().startsWith(QStringLiteral("Die Firmware-Datei kann nicht gelesen werden:")));
}

TEST_P(TVkrFirmwareJobs, ReadJoinsThePiecesKeepingTheMarksAndEndsAtTwoEmptyAnswers)
{
    const QByteArray hex = HexImage(900);
    rig->sim.setFirmwareHex(hex, 150);
    // A single empty answer asks the same command again and loses nothing.
    rig->sim.setFirmwareEmptyBeforePiece(2);
    QSignalSpy text(&rig->engine, &TVkrJobEngine::firmwareTextAppended);
    QSignalSpy shown(&rig->engine, &TVkrJobEngine::firmwareProgressShown);
    QSignalSpy hidden(&rig->engine, &TVkrJobEngine::firmwareProgressHidden);

    ASSERT_TRUE(readFirmware());

    QString joined;
    for (const QList<QVariant> &args : text)
        joined += args.at(0).toString();
    // The line ends stay as "#0D#0A" marks in the shown text, so each grows from 2 to 6
    // characters.
    const QByteArray marked = QByteArray(hex).replace("\r\n", "#0D#0A");
    EXPECT_EQ(joined, QString::fromLatin1(marked));
    ASSERT_EQ(shown.count(), 1);
    // The maximum counts the marked text, not the shorter hex file.
    EXPECT_EQ(shown.at(0).at(0).toInt(), marked.size());
    EXPECT_EQ(hidden.count(), 1);
    const QList<QByteArray> cmds = JobCommands(rig->sim);
    ASSERT_GE(cmds.size(), 5);
    // FW3 asks for the size, FW0 for the first piece and FW1 for each further one. A repeated FW1
    // looks like the next one, so it is the joined text above that proves nothing was lost or
    // doubled.
    EXPECT_EQ(cmds.mid(0, 5), (QList<QByteArray>{"FW3", "FW0", "FW1", "FW1", "FW1"}));
    // One empty answer could be a gap; the second in a row ends the read.
    EXPECT_EQ(cmds.mid(cmds.size() - 2), (QList<QByteArray>{"FW1", "FW1"}));
    EXPECT_TRUE(rig->messages().isEmpty());
    EXPECT_EQ(rig->engine.ReadTimeout(), 600);
}

TEST_P(TVkrFirmwareJobs, SizeQueryShowsTheBarOnlyForItsTwoResultCodesAndTheReadGoesOnEither)
{
    struct Case {
        VkrSimLogger::Fault fault;
        bool barShown;
    };
    // Its size in place of the echoed "3" (-215), or from another bus ID (-211); a wrong echo is neither.
    const Case cases[] = {
        {VkrSimLogger::Fault::None, true},
        {VkrSimLogger::Fault::WrongId, true},
        {VkrSimLogger::Fault::WrongEcho, false},
    };
    // 120 bytes in pieces of 100 make two pieces, the count expected at the end of each round.
    const QByteArray hex = HexImage(120);
    for (const Case &c : cases) {
        rig->sim.setFirmwareHex(hex, 100);
        rig->sim.setFault(c.fault, "FW3");
        // New spies in each round, so their counts start at 0 although the rig is shared.
        QSignalSpy shown(&rig->engine, &TVkrJobEngine::firmwareProgressShown);
        QSignalSpy text(&rig->engine, &TVkrJobEngine::firmwareTextAppended);

        ASSERT_TRUE(readFirmware());

        ASSERT_EQ(shown.count(), c.barShown ? 1 : 0) << int(c.fault);
        if (c.barShown) {
            EXPECT_EQ(shown.at(0).at(0).toInt(), QByteArray(hex).replace("\r\n", "#0D#0A").size());
        }
        // The text arrives in full even when the size query failed and no bar was shown.
        EXPECT_EQ(text.count(), 2) << int(c.fault);
    }
}

TEST_P(TVkrFirmwareJobs, ReadOfAnEmptyFirmwareEndsAfterTwoEmptyAnswersWithoutText)
{
    rig->sim.setFirmwareHex({});
    QSignalSpy text(&rig->engine, &TVkrJobEngine::firmwareTextAppended);
    QSignalSpy cleared(&rig->engine, &TVkrJobEngine::firmwareTextCleared);

    ASSERT_TRUE(readFirmware());

    // After an empty first answer FW0 is repeated, not FW1, as no piece has arrived yet.
    EXPECT_EQ(JobCommands(rig->sim), (QList<QByteArray>{"FW3", "FW0", "FW0"}));
    EXPECT_EQ(text.count(), 0);
    EXPECT_EQ(cleared.count(), 1);
}

TEST_P(TVkrFirmwareJobs, AbortEndsTheReadAfterTheAnswerInFlight)
{
    // At 100 bytes a piece this takes about a thousand answers, so the read is far from its end
    // when the abort comes.
    rig->sim.setFirmwareHex(HexImage(100000), 100);
    QSignalSpy text(&rig->engine, &TVkrJobEngine::firmwareTextAppended);
    rig->press(VKR_JOB_FW_READ);
    // Waits for three pieces, so the abort hits a read that is under way.
    ASSERT_TRUE(PumpUntil([&] { return text.count() >= 3; }, VkrEngineRig::kWaitMs));

    rig->engine.AbortRead();
    ASSERT_TRUE(rig->waitIdle());

    // Leaves room for the pieces before the abort and the one in flight, yet is far below a
    // complete read.
    EXPECT_LT(rig->sim.commandCount("FW1"), 20);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The next job runs on a free thread.
    rig->sim.clearCommands();
    rig->press(VKR_JOB_READ_STATUS);
    ASSERT_TRUE(rig->waitIdle());
    EXPECT_EQ(JobCommands(rig->sim), QList<QByteArray>{"LL"});
}

// The last argument names the runs "Pty" and "Tcp" in the test list, where gtest would otherwise
// number them.
INSTANTIATE_TEST_SUITE_P(Links, TVkrFirmwareJobs,
                         ::testing::Values(LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp),
                         [](const auto &info) { return info.param == LinkKindUnderTest::Pty ? "Pty" : "Tcp"; });
