// The log-file, flash and serial-number jobs against the simulated logger, over a pty and over
// loopback TCP: what reaches the window, how each read ends (empty answer, abort, flash size) and
// that the link is clean for the next job.

#include "VkrEngineRig.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The expected message is this text followed directly by the command as it was sent, so a refused
// write of serial number 4711 reads as this prefix plus "SN4711".
const QString kParamError = QStringLiteral("Parameter kann nicht gesetzt werden:\n");

// GoogleTest builds a new fixture for each test and each link kind, so the rig, the simulated
// logger and the collected messages start afresh every time. The link kind reaches the rig through
// the constructor, before anything is shown.
class VkrReadJobs : public ::testing::TestWithParam<LinkKindUnderTest>
{
protected:
    VkrReadJobs() : rig(GetParam()) {}

    // Opening the window causes traffic of its own. It must have settled before the record is
    // cleared, or late commands of the opening would land in the list of the job under test. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(rig.showAndSettle());
        rig.sim.clearCommands();
    }

    // The commands of the job, without the probe.
    QList<QByteArray> jobCommands() const
    {
        // Works on a copy, so the simulator's own record stays complete for commandCount(). Taking
        // out every "SV" also means that the tests do not pin how often the probe is sent.
        QList<QByteArray> cmds = rig.sim.commands();
        cmds.removeAll("SV");
        return cmds;
    }

    // Starts the job as a press in the window would and waits until the engine is idle again;
    // false means that it did not get there in time. Signal spies must exist before this call,
    // because the signals of the job are emitted while it waits.
    bool run(int32_t jobCode)
    {
        rig.press(jobCode);
        return rig.waitIdle();
    }

    VkrEngineRig rig;
};

// Takes the first argument of each recorded emission, in the order of emission, so text signals
// can be compared as one list.
QStringList Strings(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).toString());
    return out;
}

}  // namespace

TEST_P(VkrReadJobs, LogFileArrivesWithItsLinesAndEndsOnTheEmptyAnswer)
{
    rig.sim.setLogText("01.03.26 10:00 Start\r\n01.03.26 10:05 COM1 Fehler\r\n01.03.26 10:06 Neustart\r\n");
    // Seven characters are less than any of the three lines, so lines are cut in the middle and
    // the pieces must fit together again without a gap or an extra break.
    rig.sim.setLogChunkSize(7);
    QSignalSpy cleared(&rig.engine, &TVkrJobEngine::logTextCleared);
    QSignalSpy appended(&rig.engine, &TVkrJobEngine::logTextAppended);
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    ASSERT_TRUE(run(VKR_JOB_READ_LOGFILE));

    EXPECT_EQ(cleared.count(), 1);
    // The pieces are joined before they are compared, since their borders mean nothing. Splitting
    // at CR alone gives clean lines only if no LF reaches the window; the CR of the last line
    // leaves the empty string at the end.
    EXPECT_EQ(Strings(appended).join(QString()).split(QLatin1Char('\r')),
              (QStringList{"01.03.26 10:00 Start", "01.03.26 10:05 COM1 Fehler", "01.03.26 10:06 Neustart", ""}));
    const QList<QByteArray> cmds = jobCommands();
    ASSERT_FALSE(cmds.isEmpty());
    EXPECT_EQ(cmds.first(), "TF51");
    // Each chunk and the empty answer after the last one.
    EXPECT_EQ(rig.sim.commandCount("TF52"), appended.count());
    // TF51 brings the first piece and every TF52 asks for one more. With three pieces, two TF52
    // bring the second and third and a third TF52 gets the empty answer: three TF52 for three
    // pieces, four commands in all.
    EXPECT_EQ(cmds.size(), appended.count() + 1);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), VKR_JOB_READ_LOGFILE);
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    // The job must take back its wait cursor. Qt keeps override cursors on a stack, so one left
    // behind would stay over the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A read that ends by itself keeps its timeouts.
    EXPECT_EQ(rig.engine.ReadTimeout(), 4000);
}

TEST_P(VkrReadJobs, FlashLinesShowTheAddressAndEveryDecodedByte)
{
    // A block of digits reads as a number other than the command's: still a block.
    rig.sim.setFlashWireBlocks({"#41#42C", "#00#0D#23#ff!x", "1234", "Z"});
    QSignalSpy lines(&rig.engine, &TVkrJobEngine::logLineAdded);
    QSignalSpy progress(&rig.engine, &TVkrJobEngine::readProgressChanged);

    ASSERT_TRUE(run(VKR_JOB_READ_FLASH));

    // Addresses count decoded bytes, not characters received. The first block has seven characters
    // but three bytes, so the second starts at 3; its six bytes put the third at 9, and four more
    // put the last at 13, shown as 0000000D.
    EXPECT_EQ(Strings(lines), (QStringList{"00000000 : 41 42 43 ", "00000003 : 00 0D 23 FF 21 78 ",
                                           "00000009 : 31 32 33 34 ", "0000000D : 5A "}));
    // TF35 fetches the first block and three TF36 fetch the others; the fourth TF36 gets the empty
    // answer that ends the read.
    EXPECT_EQ(jobCommands(), (QList<QByteArray>{"TF35", "TF36", "TF36", "TF36", "TF36"}));
    QList<int> positions;
    for (const QList<QVariant> &args : progress) {
        positions.append(args.at(0).toInt());
        EXPECT_EQ(args.at(1).toInt(), TVkrJobEngine::kFlashSize);
    }
    // Progress is reported once at 0 before any data and then after each block with the bytes
    // decoded so far. The empty answer adds no further report.
    EXPECT_EQ(positions, (QList<int>{0, 3, 9, 13, 14}));
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
}

TEST_P(VkrReadJobs, AbortEndsAnEndlessReadRestoresAndLeavesTheLinkClean)
{
    struct Case {
        int32_t jobCode;
        QByteArray nextCmd;
    };
    // The simulator now never gives the empty answer, so a log read can end by the abort alone.
    rig.sim.setEndlessReads(true);
    rig.sim.setLogText("Zeile\r\n");
    rig.sim.setFlashImage(QByteArray(64, '\x5A'), 16);
    // A number other than 0 is needed here: text that is no number is reported as 0, so a leftover
    // log or flash answer taken for the serial number would show up in the check below.
    rig.sim.setSerialNumber("120034");
    // Both reads run on the same rig, so the second one also proves that an aborted job and the
    // job after it leave the engine ready for another read.
    for (const Case &c : {Case{VKR_JOB_READ_LOGFILE, "TF52"}, Case{VKR_JOB_READ_FLASH, "TF36"}}) {
        rig.sim.clearCommands();
        QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);
        rig.press(c.jobCode);
        // Waiting for five follow-up commands puts the abort in the middle of a running read,
        // where an answer is probably still on its way, and not at its start.
        ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount(c.nextCmd) >= 5; }, VkrEngineRig::kWaitMs));
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);

        rig.engine.AbortRead();
        ASSERT_TRUE(rig.waitIdle(5000)) << c.jobCode;
        ASSERT_EQ(ended.count(), 1);
        EXPECT_EQ(ended.at(0).at(0).toInt(), c.jobCode);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // An aborted read puts both timeouts back to 600, unlike a log read that ends by itself
        // and stays at 4000.
        EXPECT_EQ(rig.engine.ReadTimeout(), 600);
        EXPECT_EQ(rig.engine.WriteTimeout(), 600);
        // Idle alone does not prove that the read has stopped. The count is taken after the end
        // and must not grow while events are pumped for another 200 ms.
        const int sent = rig.sim.commandCount(c.nextCmd);
        PumpFor(200);
        EXPECT_EQ(rig.sim.commandCount(c.nextCmd), sent);

        // The answer in flight was taken by the read, not by the next job.
        QSignalSpy serial(&rig.engine, &TVkrJobEngine::serialNumberRead);
        ASSERT_TRUE(run(VKR_JOB_READ_SERIAL_NUMBER));
        ASSERT_EQ(serial.count(), 1);
        EXPECT_EQ(serial.at(0).at(0).toInt(), 120034);
    }
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
}

// Each row lets one block command be answered with another command word. The read has to stop at
// that command without a repeat, keep the blocks it has already passed on and add nothing from the
// wrong answer.
TEST_P(VkrReadJobs, WrongEchoOnABlockEndsTheReadAndAddsNothingOfIt)
{
    struct Case {
        int32_t jobCode;
        QByteArray faulty;  // the block command answered with another command word
        QList<QByteArray> cmds;
        int pieces;  // blocks shown before the faulty one
    };
    // The rows come in pairs, with the fault on the first block command and then on the one after
    // it. The configuration read asks for its CRC even after a fault, and the firmware read sends
    // FW3 before its first block.
    const Case cases[] = {
        {VKR_JOB_READ_CFG, "LC1", {"LC0", "LC1", "LC READ CRC CFG"}, 0},
        {VKR_JOB_READ_CFG, "LC2", {"LC0", "LC1", "LC2", "LC READ CRC CFG"}, 1},
        {VKR_JOB_READ_LOGFILE, "TF51", {"TF51"}, 0},
        {VKR_JOB_READ_LOGFILE, "TF52", {"TF51", "TF52"}, 1},
        {VKR_JOB_READ_FLASH, "TF35", {"TF35"}, 0},
        {VKR_JOB_READ_FLASH, "TF36", {"TF35", "TF36"}, 1},
        {VKR_JOB_FW_READ, "FW0", {"FW3", "FW0"}, 0},
        {VKR_JOB_FW_READ, "FW1", {"FW3", "FW0", "FW1"}, 1},
    };
    // The texts are longer than one block, so the faulted second command asks for a block that
    // really holds data and not for the empty answer. The log text has 50 characters, for example,
    // and is cut into pieces of 10.
    rig.sim.setChunkSize(40);
    rig.sim.setLogText("01.03.26 10:00 Start\r\n01.03.26 10:05 COM1 Fehler\r\n");
    rig.sim.setLogChunkSize(10);
    rig.sim.setFlashImage(QByteArray(64, '\x5A'), 16);
    rig.sim.setFirmwareHex(":100000000C9434000C943E00\r\n:100010000C943E000C943E00\r\n", 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.faulty.toStdString());
        rig.sim.clearCommands();
        rig.sim.setFault(VkrSimLogger::Fault::WrongEcho, c.faulty);
        // The rig collects messages across jobs. Without this, the message of a configuration row
        // would still be in the list for the rows after it.
        rig.prompts.ClearLog();
        QSignalSpy cfg(&rig.engine, &TVkrJobEngine::cfgTextChanged);
        QSignalSpy loaded(&rig.engine, &TVkrJobEngine::configurationLoaded);
        QSignalSpy log(&rig.engine, &TVkrJobEngine::logTextAppended);
        QSignalSpy flash(&rig.engine, &TVkrJobEngine::logLineAdded);
        QSignalSpy firmware(&rig.engine, &TVkrJobEngine::firmwareTextAppended);

        rig.press(c.jobCode);
        // A read that took the wrong answer as its text would run on and on.
        ASSERT_TRUE(rig.waitIdle(8000));

        EXPECT_EQ(jobCommands(), c.cmds);
        const bool cfgRead = c.jobCode == VKR_JOB_READ_CFG;
        EXPECT_EQ(rig.messages(), cfgRead ? QStringList{QStringLiteral("Kanalkonfiguration kann nicht gelesen werden!")}
                                          : QStringList{});
        // A failed configuration read passes nothing on, not even the good block that came before
        // the fault in the LC2 row. That is why the piece count below is 0 for both configuration
        // rows.
        EXPECT_EQ(cfg.count() + loaded.count(), 0);
        EXPECT_TRUE(rig.state.VkrCfgTextLines.isEmpty());
        EXPECT_EQ(log.count() + flash.count() + firmware.count(), cfgRead ? 0 : c.pieces);
        // The count of pieces would not notice wrong text that was glued to a good piece, so the
        // texts themselves are searched too.
        for (const QSignalSpy *spy : {&log, &flash, &firmware})
            for (const QList<QVariant> &args : *spy)
                EXPECT_FALSE(args.at(0).toString().contains(QLatin1String("XX"))) << args.at(0).toString().toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_P(VkrReadJobs, AbortWithoutARunningReadDoesNothing)
{
    // An abort request with nothing to stop must not be kept for later, or the flash read started
    // next would end before it shows its line.
    rig.engine.AbortRead();
    rig.sim.setFlashWireBlocks({"AB"});
    QSignalSpy lines(&rig.engine, &TVkrJobEngine::logLineAdded);
    ASSERT_TRUE(run(VKR_JOB_READ_FLASH));
    EXPECT_EQ(Strings(lines), QStringList{"00000000 : 41 42 "});
}

TEST_P(VkrReadJobs, FlashReadOfAnEndlessLoggerEndsAtTheFlashSize)
{
    // 64 MiB would take minutes on these links: the same end with a smaller flash.
    rig.engine.SetFlashSize(1000);
    rig.sim.setEndlessReads(true);
    // Four blocks of 300 bytes reach past the size of 1000, so the end falls inside the last block
    // and not on a block border.
    rig.sim.setFlashImage(QByteArray(300, 'F'), 300);
    QSignalSpy progress(&rig.engine, &TVkrJobEngine::readProgressChanged);
    QSignalSpy lines(&rig.engine, &TVkrJobEngine::logLineAdded);

    ASSERT_TRUE(run(VKR_JOB_READ_FLASH));

    QStringList addresses;
    for (const QString &l : Strings(lines))
        addresses.append(l.left(11));
    // The blocks start at 0, 300, 600 and 900, which is 0, 12C, 258 and 384 in hex. The first 11
    // characters of a line are the eight address digits and the " : " behind them.
    EXPECT_EQ(addresses, (QStringList{"00000000 : ", "0000012C : ", "00000258 : ", "00000384 : "}));
    ASSERT_FALSE(progress.isEmpty());
    // The last block brings the count to 1200, but the reported position is held at the flash size
    // so that a progress bar cannot run past its end.
    EXPECT_EQ(progress.last(), (QList<QVariant>{1000, 1000}));
    // TF35 brings the first block and three TF36 the others. Once the size is reached, no further
    // block is asked for.
    EXPECT_EQ(rig.sim.commandCount("TF36"), 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(VkrReadJobs, SerialNumberReadAndWrite)
{
    QSignalSpy serial(&rig.engine, &TVkrJobEngine::serialNumberRead);
    rig.sim.setSerialNumber("120034");
    ASSERT_TRUE(run(VKR_JOB_READ_SERIAL_NUMBER));
    EXPECT_EQ(jobCommands(), QList<QByteArray>{"SN"});
    ASSERT_EQ(serial.count(), 1);
    EXPECT_EQ(serial.at(0).at(0).toInt(), 120034);
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);

    // An answer that is no number still counts as a read: the signal comes, with 0, and no message
    // is shown.
    rig.sim.setSerialNumber("kein");
    ASSERT_TRUE(run(VKR_JOB_READ_SERIAL_NUMBER));
    ASSERT_EQ(serial.count(), 2);
    EXPECT_EQ(serial.at(1).at(0).toInt(), 0);

    rig.sim.clearCommands();
    // The order matters: the probe is started first, and the write, as its name says, follows it.
    // The job's own commands come after that.
    rig.engine.ProbeWrite();
    rig.engine.StartWriteSerialNumberAfterProbe(QStringLiteral("4711"));
    ASSERT_TRUE(rig.waitIdle());
    // The write is framed by an unlock with the access code and the lock command KY0; the check of
    // locked() below shows that the logger does not stay open.
    EXPECT_EQ(jobCommands(), (QList<QByteArray>{"KY3958", "SN4711", "KY0"}));
    EXPECT_EQ(rig.sim.serialNumber(), "4711");
    EXPECT_TRUE(rig.sim.locked());
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);

    rig.sim.clearCommands();
    rig.engine.ProbeWrite();
    // The text is taken as a whole or not at all: "12a" goes out as 0, not as the leading 12.
    rig.engine.StartWriteSerialNumberAfterProbe(QStringLiteral("12a"));
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(jobCommands(), (QList<QByteArray>{"KY3958", "SN0", "KY0"}));
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
}

TEST_P(VkrReadJobs, RefusedSerialNumberCommandsAreNamed)
{
    QSignalSpy serial(&rig.engine, &TVkrJobEngine::serialNumberRead);
    // The simulator does not accept 1111 as an unlock code. The unlock is refused and named, the
    // list still goes on to the serial number, and that is refused as well because the logger is
    // still locked.
    rig.engine.SetAccessCodes(TVkrAccessCodes{QStringLiteral("1111"), QStringLiteral("861")});
    rig.engine.ProbeWrite();
    rig.engine.StartWriteSerialNumberAfterProbe(QStringLiteral("4711"));
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.messages(), (QStringList{kParamError + "KY1111", kParamError + "SN4711"}));
    EXPECT_EQ(rig.sim.serialNumber(), "0");

    rig.sim.setFault(VkrSimLogger::Fault::WrongEcho, "SN");
    ASSERT_TRUE(run(VKR_JOB_READ_SERIAL_NUMBER));
    // The messages of the refused write are still in the list, so the last one is looked at. A
    // wrong echo gives a message and no signal, unlike an answer that is merely no number.
    EXPECT_EQ(rig.messages().last(), kParamError + "SN");
    EXPECT_EQ(serial.count(), 0);
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
}

// Every test of the fixture runs once for each link kind. The last argument turns the kind into
// the suffix of the test name, which GoogleTest wants to be unique and made of plain letters and
// digits.
INSTANTIATE_TEST_SUITE_P(OverPtyAndLoopback, VkrReadJobs,
                         ::testing::Values(LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp),
                         [](const auto &info) { return info.param == LinkKindUnderTest::Pty ? "Pty" : "Tcp"; });
