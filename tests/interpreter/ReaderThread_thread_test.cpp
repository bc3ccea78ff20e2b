// The reader thread end to end: ExecCmd, the thread's loop, the interpreter and a real serial link
// over a pty to the simulated instrument. No Qt event loop, so this also runs under TSan.
#include "interpreter/ReaderThread.h"

#include "comm/Crc16.h"
#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "sim/ModbusSimInstrument.h"
#include "sim/VarekSimInstrument.h"
#include "support/PtyPair.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Port number under which each test maps its own pty; the links are opened one after another, so
// they can share it.
constexpr int kPort = 97;

// Base settings that the tests adjust. The number 1 goes out as 01 and #0D as a carriage return,
// so the command TT is sent as 01TT followed by CR. TR and its interval matter only to tests that
// turn on bPollInstValues.
TInterpreterSettings makerSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.sChecksumType = QStringLiteral("keine Pruefsumme");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 300;
    s.sCmdMomentanwerte = QStringLiteral("TR");
    s.iPollIntervall = 100;
    return s;
}

// Collects what the reader thread logs while the test reads it, hence the mutex around each access
// and the copy returned by lines.
class RecordingLog : public CommandLogSink
{
public:
    void AddLine(const QString &line) override
    {
        std::lock_guard lock(m_lock);
        m_lines.append(line);
    }
    void AppendText(const QString &text) override
    {
        std::lock_guard lock(m_lock);
        m_appended += text;
    }
    QStringList lines() const
    {
        std::lock_guard lock(m_lock);
        return m_lines;
    }
    // Looks in each line by itself and then in the appended text, so a text spread over two lines
    // is not found.
    bool contains(const QString &text) const
    {
        std::lock_guard lock(m_lock);
        for (const QString &l : m_lines)
            if (l.contains(text))
                return true;
        return m_appended.contains(text);
    }

private:
    mutable std::mutex m_lock;
    QStringList m_lines;
    QString m_appended;
};

// Keeps the messages the reader thread wants shown, so a test can count them and check their
// wording.
class RecordingMessages : public ReaderMessageSink
{
public:
    void ShowMessage(const QString &text) override
    {
        std::lock_guard lock(m_lock);
        m_messages.append(text);
    }
    QStringList messages() const
    {
        std::lock_guard lock(m_lock);
        return m_messages;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_messages;
};

// A pty, the instrument on its master side, the link on its slave side and a reader thread on the
// link; members go in reverse order, so the thread stops before its link and the instrument.
struct Rig
{
    PtyPair pty;
    VarekSimInstrument sim;
    std::unique_ptr<TMyComObject> com;
    ComLink *link = nullptr;
    RecordingLog log;
    RecordingMessages messages;
    std::unique_ptr<ReaderThread> thread;

    // Opens the link and starts the simulator, but leaves the thread initialised and not yet
    // running. Tests can therefore set answers, faults and modes before start. EXPECT is used
    // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
    explicit Rig(const TInterpreterSettings &settings, const VarekSimInstrument::Config &config = {},
                 CommandLogSink *commandLog = nullptr)
        : sim(config)
    {
        com = std::make_unique<TMyComObject>(pty.mapToComPort(kPort, 9600));
        EXPECT_EQ(com->Open(), 0);
        link = com.get();
        sim.attachFd(pty.master());
        sim.start();
        thread = std::make_unique<ReaderThread>();
        ReaderControls controls;
        // A test may supply its own log, which must outlive the rig; rig.log then stays empty.
        controls.commandLog = commandLog ? commandLog : &log;
        controls.messages = &messages;
        thread->Init(link, settings, controls, QStringLiteral("Device"));
    }
    ~Rig() { thread.reset(); }

    void start() { thread->Resume(); }

    // Posts the command as a window's timer would and waits for the finished record.
    bool run(TReaderCmd &cmd, std::chrono::milliseconds limit = 10s) { return RunCommand(*thread, cmd, limit); }
    // Shortcut for a command that needs only its text. An unfinished command fails the test, but
    // the record is still returned.
    TReaderCmd run(const QString &text)
    {
        TReaderCmd cmd;
        cmd.sCmd = text;
        EXPECT_TRUE(run(cmd)) << text.toStdString();
        return cmd;
    }
};

}  // namespace

TEST(ReaderThread, PostedCommandComesBackWithItsAnswer)
{
    Rig rig(makerSettings());
    rig.sim.setAnswer("TT", "12.5");
    rig.start();

    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("TT");
    cmd.iRemoteCtrlIndex = 7;
    // 0 means posted, not finished. The run that follows collects this same command instead of
    // posting a second one, which the single request checked below confirms.
    EXPECT_EQ(rig.thread->ExecCmd(cmd), 0);  // posted
    ASSERT_TRUE(rig.run(cmd));
    EXPECT_EQ(cmd.iError, 0);
    // The three results differ in how much is removed: sInBuffer holds the raw bytes, sCmdRes
    // drops the closing CR and sCmdParaRes also drops the echo !01TT.
    EXPECT_EQ(cmd.sCmdRes, "!01TT12.5");
    EXPECT_EQ(cmd.sCmdParaRes, "12.5");
    EXPECT_EQ(cmd.sInBuffer, "!01TT12.5\r");
    // Only the end is compared because a time stamp comes first.
    EXPECT_TRUE(cmd.sRequestData.endsWith(QStringLiteral(": 01TT\r")));
    EXPECT_EQ(cmd.sCmd, QStringLiteral("TT"));
    EXPECT_EQ(cmd.iRemoteCtrlIndex, 7);
    EXPECT_EQ(rig.sim.requests(), QList<QByteArray>{"01TT\r"});
    EXPECT_TRUE(rig.log.contains(QStringLiteral(": 01TT")));
    EXPECT_TRUE(rig.log.contains(QStringLiteral(": !01TT12.5")));

    // The call after the finished one posts again.
    const TReaderCmd again = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(again.sCmdParaRes, "12.5");
    EXPECT_EQ(rig.sim.requestCount(), 2);
}

TEST(ReaderThread, TimedOutCommandIsSentAgainUNumRetriesTimes)
{
    TInterpreterSettings s = makerSettings();
    s.uNumRetries = 2;
    // The timeout applies to each attempt, so the three attempts take about 450 ms.
    s.iTimeoutRead = 150;
    Rig rig(s);
    rig.sim.setFault(VarekSimInstrument::Fault::Silent);
    rig.start();

    const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_CMD_TIMEOUT);
    // Two retries after the first attempt make three identical requests. The outer parentheses
    // keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(rig.sim.requests(), (QList<QByteArray>{"01TT\r", "01TT\r", "01TT\r"}));
    EXPECT_TRUE(rig.log.contains(QStringLiteral("ERROR -206 [Interpreter: Timeout]")));

    // Only timeouts are repeated: a wrong echo ends the command at once.
    rig.sim.clearRequests();
    rig.sim.setFault(VarekSimInstrument::Fault::WrongEcho);
    rig.sim.setAnswer("TT", "1");
    EXPECT_EQ(rig.run(QStringLiteral("TT")).iError, ERROR_INTERPRETER_VAREK_WRONG_CMD);
    EXPECT_EQ(rig.sim.requestCount(), 1);
}

// Runs once with an answer ended by CR and once with an STX/ETX frame, because the two recognise
// the end of an answer differently.
TEST(ReaderThread, AnswerArrivingInPiecesIsTakenOnce)
{
    for (const bool framed : {false, true}) {
        TInterpreterSettings s = makerSettings();
        s.bSTX_ETX_Frame_4_Cmds_Answer = framed;
        VarekSimInstrument::Config config;
        config.stxEtxAnswer = framed;
        Rig rig(s, config);
        rig.sim.setAnswer("TT", "12.5");
        // Ten bytes with 4 ms between them take about 40 ms, so the thread sees partial answers
        // but stays well within its 300 ms timeout.
        rig.sim.setByteGapMs(4);
        rig.start();

        const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
        EXPECT_EQ(cmd.iError, 0) << framed;
        // A framed answer is delivered whole, with its echo; only the unframed one is reduced to
        // the value.
        EXPECT_EQ(cmd.sCmdParaRes, framed ? QByteArray("!01TT12.5") : QByteArray("12.5")) << framed;
    }
}

TEST(ReaderThread, AnswerFromAnotherBusIdStillDeliversItsValue)
{
    Rig rig(makerSettings());
    rig.sim.setAnswer("TT", "12.5");
    rig.sim.setFault(VarekSimInstrument::Fault::WrongId);
    rig.start();
    const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_VAREK_WRONG_ID_NO);
    // The value is filled in despite the error, so a caller has to look at iError before using it.
    EXPECT_EQ(cmd.sCmdParaRes, "12.5");
}

TEST(ReaderThread, StrayBytesBeforeTheRequestNeverReachTheAnswer)
{
    TInterpreterSettings s = makerSettings();
    s.sTeleNrMomentanwerte = QStringLiteral("5");  // neither polls nor reads unasked bytes
    Rig rig(s);
    rig.sim.setAnswer("TT", "1");
    rig.start();
    // The stray bytes hold a complete answer with the value 9 and a fragment. If they were not
    // discarded before the request, 9 would come back or the fragment would stand before the real
    // answer.
    rig.sim.sendUnasked("!01TT9\rjunk");
    // Gives the bytes time to reach the link's input before the command is posted.
    std::this_thread::sleep_for(100ms);
    const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(cmd.iError, 0);
    EXPECT_EQ(cmd.sCmdParaRes, "1");
    EXPECT_EQ(cmd.sInBuffer, "!01TT1\r");
}

TEST(ReaderThread, TotalReadTimeOfACommandEntryHoldsTheEvaluationBack)
{
    TInterpreterSettings s = makerSettings();
    s.iTimeoutRead = 1000;
    // The seventh field is the command's total read time in milliseconds, 5000 for TT and 1500 for
    // TA. It takes the place of the general timeout of 1000.
    s.aConfigCmds = {QStringLiteral("TT;Temperatur;;;;;5000;0;"), QStringLiteral("TA;Test;;;;;1500;0;")};
    Rig rig(s);
    rig.sim.setAnswer("TT", "3");
    rig.start();

    auto started = Clock::now();
    TReaderCmd cmd = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(cmd.iError, 0);
    EXPECT_EQ(cmd.sCmdParaRes, "3");
    EXPECT_GE(Clock::now() - started, 4900ms);  // the answer came at once but is read for 5000 ms

    started = Clock::now();
    cmd = rig.run(QStringLiteral("TA"));  // never answered
    EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_CMD_TIMEOUT);
    // The limit lies above the general timeout of 1000 ms, so passing it shows that the entry's
    // 1500 ms were used.
    EXPECT_GE(Clock::now() - started, 1400ms);
}

TEST(ReaderThread, AlwaysWaitModeEvaluatesOnlyAfterTheReadTimeout)
{
    TInterpreterSettings s = makerSettings();
    s.iTimeoutRead = 600;
    Rig rig(s);
    rig.sim.setAnswer("TT", "3");
    // Set before the thread runs, so the first command already follows it.
    rig.thread->SetAlwaysWaitUntilTimeout(1);
    rig.start();
    const auto started = Clock::now();
    const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(cmd.iError, 0);
    EXPECT_EQ(cmd.sCmdParaRes, "3");
    // The simulator answers at once, so nearly the whole 600 ms is waiting; 50 ms are allowed for
    // timing.
    EXPECT_GE(Clock::now() - started, 550ms);
}

// When no command is posted, the thread polls, reads unasked bytes or does neither, depending on
// protocol, poll flag and telegram number. Each case sends unasked bytes and counts requests:
// polls show in the simulator, unasked reading in the log.
TEST(ReaderThread, IdleThreadPollsLiveValuesOrReadsUnaskedBytesOrNeither)
{
    struct Case
    {
        const char *name;
        const char *protocol;
        bool poll;
        const char *teleNr;
        bool expectPolls;
        bool expectUnaskedRead;
    };
    const Case cases[] = {
        {"polling", "VAREK", true, "", true, false},
        {"no polling", "VAREK", false, "", false, true},
        {"telegram number only", "VAREK", false, "5", false, false},
        {"ASCII never polls", "ASCII", true, "", false, true},
    };
    for (const Case &c : cases) {
        TInterpreterSettings s = makerSettings();
        s.sInterpreter = QString::fromLatin1(c.protocol);
        s.bPollInstValues = c.poll;
        s.sTeleNrMomentanwerte = QString::fromLatin1(c.teleNr);
        Rig rig(s);
        rig.sim.setAnswer("TR", "1;2;3");
        rig.sim.setAnswer("SV", "1.0");
        rig.start();
        rig.sim.sendUnasked("hello\r");
        // Five poll intervals of 100 ms pass here, while only two polls are demanded, which leaves
        // room for a slow machine.
        std::this_thread::sleep_for(500ms);
        const int polls = rig.sim.requestCount();
        if (c.expectPolls) {
            EXPECT_GE(polls, 2) << c.name;
            EXPECT_EQ(rig.sim.requests().value(0), "01TR\r") << c.name;
        } else {
            EXPECT_EQ(polls, 0) << c.name;
        }
        EXPECT_EQ(rig.log.contains(QStringLiteral("hello")), c.expectUnaskedRead) << c.name;

        // Posted commands run in every state.
        if (QLatin1String(c.protocol) == QLatin1String("VAREK")) {
            EXPECT_EQ(rig.run(QStringLiteral("SV")).sCmdParaRes, "1.0") << c.name;
        }
    }
}

TEST(ReaderThread, BlockModeStopsPollingAndReadsUnaskedBytes)
{
    TInterpreterSettings s = makerSettings();
    s.bPollInstValues = true;
    s.iPollIntervall = 50;
    Rig rig(s);
    rig.sim.setAnswer("TR", "1");
    rig.start();
    // Two polls show that polling was really under way before it is blocked.
    ASSERT_TRUE(rig.sim.waitForRequests(2, 5000));
    rig.thread->SetBlockMode();
    std::this_thread::sleep_for(300ms);  // a poll in flight finishes
    const int before = rig.sim.requestCount();
    rig.sim.sendUnasked("spontaneous\r");
    std::this_thread::sleep_for(300ms);
    // The count was taken after the pause, so a poll already begun when block mode was set does
    // not spoil the comparison.
    EXPECT_EQ(rig.sim.requestCount(), before);
    EXPECT_TRUE(rig.log.contains(QStringLiteral("spontaneous")));

    rig.thread->ResetBlockMode();
    // One more request than before shows that polling resumed by itself.
    EXPECT_TRUE(rig.sim.waitForRequests(before + 1, 5000));
}

TEST(ReaderThread, BaudRateChangesWhileTheThreadRuns)
{
    TInterpreterSettings s = makerSettings();
    s.bPollInstValues = true;
    // Polling every 20 ms makes it likely that the change meets a thread busy with the link.
    s.iPollIntervall = 20;
    Rig rig(s);
    rig.sim.setAnswer("TR", "1");
    rig.sim.setAnswer("SV", "2.0");
    rig.start();
    ASSERT_TRUE(rig.sim.waitForRequests(1, 5000));
    EXPECT_EQ(rig.thread->SetNewBaudrate(19200), 0);
    // Read from the slave side of the pty, so it shows the rate set on the device itself. A pty
    // passes bytes at any rate, so the simulator needs no change.
    EXPECT_EQ(rig.pty.slaveBaudrate(), 19200);
    EXPECT_EQ(rig.run(QStringLiteral("SV")).sCmdParaRes, "2.0");

    // Without Init the thread has no link, and the call returns an error instead of using it.
    ReaderThread unlinked;
    EXPECT_EQ(unlinked.SetNewBaudrate(19200), ERROR_COM_OBJECT_IS_NIL);
}

TEST(ReaderThread, ClosingWhileACommandWaitsEndsPromptly)
{
    TInterpreterSettings s = makerSettings();
    s.iTimeoutRead = 20000;
    Rig rig(s);
    rig.sim.setFault(VarekSimInstrument::Fault::Silent);
    rig.start();
    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("TT");
    // Posted directly because run would wait for the end of the command.
    EXPECT_EQ(rig.thread->ExecCmd(cmd), 0);
    // The request has now gone out, so the thread is waiting for an answer with nearly all of its
    // 20 seconds ahead.
    ASSERT_TRUE(rig.sim.waitForRequests(1, 5000));

    const auto started = Clock::now();
    rig.thread->Resume();
    rig.thread->Terminate();
    rig.thread->WaitFor();
    // Far below the read timeout of 20 seconds, so the wait was broken off rather than sat out.
    EXPECT_LT(Clock::now() - started, 2s);
    // The window's next call gets the command back instead of waiting for ever.
    EXPECT_EQ(rig.thread->ExecCmd(cmd), 1);
    EXPECT_EQ(cmd.iError, ERROR_READER_THREAD_ENDED);
}

TEST(ReaderThread, FaultInsideTheThreadFinishesThePendingCommand)
{
    class ThrowingLog : public CommandLogSink
    {
    public:
        void AddLine(const QString &line) override
        {
            // Throws only at the line with the request, so the thread starts normally and fails
            // while the command is pending.
            if (line.contains(QStringLiteral("01TT")))
                throw std::runtime_error("log failed");
        }
        void AppendText(const QString &) override {}
    } throwing;
    Rig rig(makerSettings(), {}, &throwing);
    rig.sim.setAnswer("TT", "1");
    rig.start();

    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("TT");
    // The command counts as finished although the thread has ended; without that the caller would
    // wait until its limit.
    ASSERT_TRUE(rig.run(cmd));
    EXPECT_EQ(cmd.iError, ERROR_READER_THREAD_ENDED);
    ASSERT_EQ(rig.messages.messages().size(), 1);
    EXPECT_TRUE(rig.messages.messages()[0].contains(
        QStringLiteral("Unbehandelte Exception im ReaderThread (ReaderThread): log failed")));
    EXPECT_EQ(rig.thread->ExecCmd(cmd), 1);  // later posts fail at once as well
    EXPECT_EQ(cmd.iError, ERROR_READER_THREAD_ENDED);
}

// The type in the command overrides the protocol in the settings, here VAREK. The request is built
// from sDeviceID_HC2 and sCmdMomentanwerteHC2, so the command text never reaches the wire.
TEST(ReaderThread, ProbeProtocolSendsItsOwnRequestWhateverTheCommand)
{
    TInterpreterSettings s = makerSettings();
    s.sDeviceID_HC2 = QStringLiteral("F");
    s.sCmdMomentanwerteHC2 = QStringLiteral("RDD");
    VarekSimInstrument::Config config;
    config.busId = -1;
    Rig rig(s, config);
    rig.sim.setRawAnswer("{F", "{F01RDD 45.2;22.1;\r");
    rig.start();
    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("anything");
    cmd.iInterpreterType = enROTRONIC_HYGRO_CLIP_2_INTERPRETER;
    ASSERT_TRUE(rig.run(cmd));
    EXPECT_EQ(rig.sim.requests().value(0), "{F01RDD}\r");
    EXPECT_EQ(cmd.iError, 0);
    // Everything between the echoed {F01RDD and the closing CR is kept, including the leading
    // blank and the last semicolon.
    EXPECT_EQ(cmd.sCmdParaRes, " 45.2;22.1;");
}

TEST(ReaderThread, PlainAsciiCommandTakesEverythingReceivedWithinTheReadTimeout)
{
    TInterpreterSettings s = makerSettings();
    s.sInterpreter = QStringLiteral("ASCII");
    // Plain ASCII has no end mark to look for, so each command lasts this long; a short timeout
    // keeps the test quick.
    s.iTimeoutRead = 200;
    VarekSimInstrument::Config config;
    config.plainAscii = true;
    Rig rig(s, config);
    rig.sim.setPlainAnswer("value 1\r\nvalue 2\r\n");
    rig.start();
    const TReaderCmd cmd = rig.run(QStringLiteral("read"));
    EXPECT_EQ(rig.sim.requests(), QList<QByteArray>{"read"});  // sent unchanged, no terminator
    EXPECT_EQ(cmd.iError, 0);
    // Both line ends stay in the result, and the first one does not end the answer.
    EXPECT_EQ(cmd.sCmdParaRes, "value 1\r\nvalue 2\r\n");

    rig.sim.setFault(VarekSimInstrument::Fault::Silent);
    // Only an empty buffer at the end of the timeout counts as an error.
    EXPECT_EQ(rig.run(QStringLiteral("read")).iError, ERROR_INTERPRETER_CMD_TIMEOUT);
}

TEST(ReaderThread, ModbusRtuCommandGoesThroughTheModbusFraming)
{
    PtyPair pty;
    ModbusSimInstrument sim(5);
    sim.setFirmwareVersion(0x00010203);
    sim.attachPty(pty.master(), 0);
    sim.start();
    TMyComObject com(pty.mapToComPort(kPort, 19200));
    ASSERT_EQ(com.Open(), 0);
    ComLink &link(com);
    TInterpreterSettings s = makerSettings();
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    ReaderThread thread;
    // Empty controls are allowed: the thread then works without log, label or message window.
    thread.Init(&link, s, {}, QStringLiteral("Device"));
    thread.Resume();

    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("05;AFCD;03;0002;;");
    RunCommand(thread, cmd);
    EXPECT_EQ(cmd.iError, 0);
    // Address, function and byte count 4 come before the version bytes. The length is given
    // because the data contains a zero byte, and the CRC behind it is not compared.
    EXPECT_EQ(cmd.sCmdRes.left(7), QByteArray("\x05\x03\x04\x00\x01\x02\x03", 7));
    ASSERT_EQ(sim.requestCount(), 1);
    EXPECT_EQ(sim.requests()[0].bytes.left(6), QByteArray("\x05\x03\xAF\xCD\x00\x02", 6));
    thread.Terminate();
    thread.WaitFor();
}

TEST(ReaderThread, SettingCommandIsConfirmedByTheEchoedParameter)
{
    TInterpreterSettings s = makerSettings();
    s.iNumDigits_Cmds = 4;
    Rig rig(s);
    rig.start();
    TReaderCmd cmd = rig.run(QStringLiteral("BR5"));
    // The parameter is padded to iNumDigits_Cmds, so BR5 goes out as BR0005.
    EXPECT_EQ(rig.sim.requests().value(0), "01BR0005\r");
    EXPECT_EQ(cmd.iError, 0);
    EXPECT_EQ(cmd.sCmdParaRes, "0005");

    // The answer now carries 6 instead of the 0005 that was sent, which the thread reports as a
    // setting that was not accepted.
    rig.sim.setAnswer("BR", "6");  // the instrument keeps another value
    EXPECT_EQ(rig.run(QStringLiteral("BR5")).iError, ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET);
}

TEST(ReaderThread, FramedAnswerWithChecksumAndMultiLineAnswerEndToEnd)
{
    {
        TInterpreterSettings s = makerSettings();
        s.bSTX_ETX_Frame_4_Cmds_Answer = true;
        s.sChecksumType = QStringLiteral("XOR");
        // Separator in front of the checksum; separator and checksum are both gone from the value
        // checked below.
        s.cTrennzeichenPruefsumme = QLatin1Char(';');
        VarekSimInstrument::Config config;
        config.stxEtxAnswer = true;
        config.xorChecksum = true;
        Rig rig(s, config);
        rig.sim.setAnswer("TT", "12.5");
        rig.start();
        TReaderCmd cmd = rig.run(QStringLiteral("TT"));
        EXPECT_EQ(cmd.iError, 0);
        EXPECT_EQ(cmd.sCmdParaRes, "!01TT12.5");
        rig.sim.setFault(VarekSimInstrument::Fault::WrongChecksum);
        EXPECT_EQ(rig.run(QStringLiteral("TT")).iError, ERROR_INTERPRETER_CHECKSUM_ERROR);
    }
    {
        TInterpreterSettings s = makerSettings();
        // For the multi-line answer only END followed by CR is the end; the CR after each earlier
        // line must not finish it.
        s.sEndeKennungAntwortMultiLine = QStringLiteral("END#0D");
        Rig rig(s);
        rig.sim.setMultiLineAnswer("LL", {"!01LLstate=1", "archive=2"}, "END");
        rig.sim.setByteGapMs(2);
        rig.start();
        const TReaderCmd cmd = rig.run(QStringLiteral("LL"));
        EXPECT_EQ(cmd.iError, 0);
        // The inner line ends and the word END remain, and only the last CR is removed.
        EXPECT_EQ(cmd.sCmdParaRes, "!01LLstate=1\rarchive=2\rEND");
    }
}

TEST(ReaderThread, TheCopyOfTheDeviceIdentificationCarriesObjectFF)
{
    PtyPair pty;
    TMyComObject com(pty.mapToComPort(kPort, 19200));
    ASSERT_EQ(com.Open(), 0);
    // One request for the single object FF and its answer, written by hand.
    std::thread instrument([&] {
        // Seven bytes are the five compared below and the two of the CRC.
        const QByteArray request = pty.read(7);
        // On any other request nothing is answered, and the command then fails the iError check.
        if (request.left(5) != QByteArray::fromHex("012B0E04FF"))
            return;
        // After the repeated function, type and code come conformity 83, no more to follow, next
        // object 00 and one object: id FF with a length of 3.
        QByteArray answer = QByteArray::fromHex("012B0E04830000" "01" "FF03") + "abc";
        const uint16_t crc = CRC_16(CRC_16_START_VALUE, answer);
        // Modbus RTU sends the low byte of the CRC first.
        answer.append(char(crc & 0xFF));
        answer.append(char(crc >> 8));
        pty.write(answer);
    });
    TInterpreterSettings s = makerSettings();
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    ReaderThread thread;
    thread.Init(&com, s, {}, QStringLiteral("Device"));
    thread.Resume();
    TReaderCmd cmd;
    // The MEI type 0E and the read code 04 share one field, followed by the function 2B and the
    // object FF.
    cmd.sCmd = QStringLiteral("01;0E04;2B;00FF;;");
    RunCommand(thread, cmd);
    // Joined before the checks, because leaving the test with a joinable std::thread would end the
    // program.
    instrument.join();
    EXPECT_EQ(cmd.iError, 0);
    std::array<TModbusRTU_ReadDevId_ObjItem, 256> ids{};
    thread.GetModbusDevId(ids);
    // The array is indexed by object id, so FF, the highest one, lands in the last of the 256
    // entries; an array of 255 would have no place for it.
    EXPECT_EQ(ids[255].uObjStrValue, "abc");
    thread.Terminate();
    thread.WaitFor();
}
