// The step function driven directly over a real serial link (pty), with the clock in the test's hand.
#include "interpreter/InterpreterClass.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kPort = 96;

// A firmware sender that asks for one packet per receiver byte and finishes on "F".
class ScriptedXmodem : public XmodemSendHook
{
public:
    int32_t SetXmodemSendData(const QByteArray &image) override
    {
        m_image = image;
        return 0;
    }
    // The script reacts only to what was received: no bytes means keep waiting, a first byte 'F'
    // means finished, and anything else, such as "C", asks for a packet.
    int32_t Process_XMODEM_SEND(const QByteArray &received, bool &synchronised, int64_t &) override
    {
        if (received.isEmpty())
            return WARNING_INTERPRETER_INCOMPLETE_TELE;
        synchronised = true;
        return received.startsWith('F') ? WARNING_INTERPRETER_SEND_XMODEM_COMPLETE
                                        : WARNING_INTERPRETER_SEND_XMODEM_PACKET;
    }
    // Hands out the whole image each time, so a test sees on the wire exactly the bytes it passed
    // to SetXmodemSendData.
    QByteArray LoadedPacket(int32_t &code) const override
    {
        code = 0;
        return m_image;
    }
    tXMODEM_SEND_INFO GetXmodemSendInfo() const override { return {}; }

private:
    QByteArray m_image;
};

// The members depend on each other in the order of their declaration: com needs the pty's port
// mapping, link refers to com, and the interpreter's clock reads now. Moving one of them changes
// the order of construction.
struct Step
{
    PtyPair pty;
    TMyComObject com{pty.mapToComPort(kPort, 9600)};
    ComLink &link{com};
    std::atomic<int64_t> now{1000};
    // Ticks come from now, which stands still until a test moves it, and the second clock function
    // does nothing. Limits of many seconds can thus be checked without waiting.
    InterpreterClass interpreter{LinkClock{[this] { return now.load(); }, [](int) {}}};
    TInterpreterSettings settings;
    int64_t startTick = 0;
    QString autoDetect, requestData, sendData;

    Step()
    {
        EXPECT_EQ(com.Open(), 0);
        // This runs with default settings. Tests that need a protocol change the settings and call
        // Init again.
        interpreter.Init(&link, settings);
    }
    // The start tick and the three strings are members, so successive calls continue the same
    // command instead of beginning a new one.
    int32_t call(const QString &cmd)
    {
        return interpreter.ProcessCmd(cmd, INTERPRETER_TYPE_USE_CONFIGURED, startTick, settings, autoDetect,
                                      requestData, sendData, false, true);
    }
    // Steps until the result is no longer "running" or the limit passes.
    int32_t runUntilDone(const QString &cmd, int limitMs = 3000)
    {
        // This limit follows the real clock, not now, so the loop ends even if the interpreter
        // never finishes. In that case the caller gets the running value back and its check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        int32_t r = RET_VAL_RUNNING_XMODEM_SEND;
        while (r == RET_VAL_RUNNING_XMODEM_SEND && std::chrono::steady_clock::now() < deadline)
            r = call(cmd);
        return r;
    }
};

}  // namespace

TEST(InterpreterClass, FirmwareSendBranchWritesPacketsAndEndsWhenTheTransferIsComplete)
{
    Step step;
    ScriptedXmodem xmodem;
    // The hook is set before the data, because SetXmodemSendData hands the image on to it.
    step.interpreter.SetXmodemSendHook(&xmodem);
    step.interpreter.SetXmodemSendData("PKT");

    const QString cmd = QString::fromLatin1(READER_CMD_XMODEM_SEND);
    EXPECT_EQ(step.call(cmd), RET_VAL_RUNNING_XMODEM_SEND);  // nothing received yet
    ASSERT_TRUE(step.pty.write("C"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int32_t r = RET_VAL_RUNNING_XMODEM_SEND;
    // The byte may need several steps to come through the pty, so stepping goes on until a packet
    // is reported as sent, at most 200 times.
    for (int i = 0; i < 200 && step.sendData.isEmpty(); ++i)
        r = step.call(cmd);
    EXPECT_EQ(r, RET_VAL_RUNNING_XMODEM_SEND);
    EXPECT_EQ(step.pty.read(3, 2000), "PKT");

    ASSERT_TRUE(step.pty.write("F"));
    EXPECT_EQ(step.runUntilDone(cmd), RET_VAL_SUCCESS);
}

TEST(InterpreterClass, FirmwareSendWithoutProgressEndsWithTimeoutAndStaysStalled)
{
    Step step;
    ScriptedXmodem xmodem;
    step.interpreter.SetXmodemSendHook(&xmodem);
    const QString cmd = QString::fromLatin1(READER_CMD_XMODEM_SEND);
    EXPECT_EQ(step.call(cmd), RET_VAL_RUNNING_XMODEM_SEND);
    // The first call took tick 1000 as the start, so now stands at 16000, exactly on the limit.
    // One more millisecond makes it 15001 and ends the transfer.
    step.now += 15000;
    EXPECT_EQ(step.call(cmd), RET_VAL_RUNNING_XMODEM_SEND);  // exactly 15 s: still running
    step.now += 1;
    EXPECT_EQ(step.call(cmd), RET_VAL_ERROR);
    EXPECT_EQ(step.interpreter.GetError(), ERROR_INTERPRETER_CMD_TIMEOUT);
    // A repetition of the same command keeps the stalled start tick and fails at once.
    EXPECT_EQ(step.call(cmd), RET_VAL_ERROR);
    // Another command ends the transfer; the next firmware command starts afresh.
    step.call(QStringLiteral("TT"));
    // With the old start tick still in use, 15001 ms would already have passed and this step would
    // fail like the repetition above.
    EXPECT_EQ(step.call(cmd), RET_VAL_RUNNING_XMODEM_SEND);
}

TEST(InterpreterClass, IdleReadReturnsExactlyTheBytesThatArrivedSinceTheLastOne)
{
    Step step;
    const QString idle = QString::fromLatin1(DUMMY_CMD_4_TERMINAL_MODE);
    EXPECT_EQ(step.call(idle), RET_VAL_ERROR);  // nothing there
    ASSERT_TRUE(step.pty.write("abc"));
    QByteArray got;
    // The three bytes may arrive in several pieces, so they are collected. Steps that find nothing
    // return an error, which is simply passed over here.
    for (int i = 0; i < 500 && got.size() < 3; ++i)
        if (step.call(idle) == RET_VAL_SUCCESS)
            got += step.interpreter.GetResult();
    EXPECT_EQ(got, "abc");
    ASSERT_TRUE(step.pty.write("de"));
    got.clear();
    for (int i = 0; i < 500 && got.size() < 2; ++i)
        if (step.call(idle) == RET_VAL_SUCCESS)
            got += step.interpreter.GetResult();
    // An exact match shows that "abc" was used up by the earlier reads and is not delivered again.
    EXPECT_EQ(got, "de");
}

TEST(InterpreterClass, HumidityProbeAnswerLiesBetweenTheBlankAndTheCr)
{
    struct Case
    {
        QByteArray data;
        int code;
        QByteArray result;
    };
    // The result keeps the blank but not the CR. Without a CR the answer counts as incomplete and
    // may still grow. With one, the order must be '{', blank, CR: a blank before the '{' or after
    // the CR is an error, not a reason to wait.
    const Case cases[] = {
        {"{F00RDD 45.2;22.1;\r", 0, " 45.2;22.1;"},
        {"{F00RDD 45.2", WARNING_INTERPRETER_INCOMPLETE_TELE, {}},
        {"{", WARNING_INTERPRETER_INCOMPLETE_TELE, {}},
        {"x {F00\r", ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS, {}},
        {"{F00\r 1", ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS, {}},
        {"", WARNING_INTERPRETER_INCOMPLETE_TELE, {}},
    };
    for (const Case &c : cases) {
        QByteArray result;
        EXPECT_EQ(EvaluateHC2Answer(c.data, result), c.code) << c.data.constData();
        EXPECT_EQ(result, c.result) << c.data.constData();
    }
}

TEST(InterpreterClass, UnknownProtocolNameEndsTheCommandWithWrongInterpreterType)
{
    Step step;
    step.settings.sInterpreter = QStringLiteral("varek");  // names compare exactly
    step.settings.sIdentifikationsNummer = QStringLiteral("1");
    step.settings.iNumCharsPerCmd = 2;
    step.settings.iTimeoutRead = 500;
    step.interpreter.Init(&step.link, step.settings);
    // The name does not matter for sending: the first step still writes the command, and only the
    // next one fails on the unknown protocol.
    EXPECT_EQ(step.call(QStringLiteral("TT")), RET_VAL_SEND_CMD);
    EXPECT_EQ(step.call(QStringLiteral("TT")), RET_VAL_ERROR);
    EXPECT_EQ(step.interpreter.GetError(), ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE);
}

TEST(InterpreterClass, ReceiveBufferStopsAtItsCapAndTheCommandTimesOut)
{
    Step step;
    step.settings.sInterpreter = QStringLiteral("VAREK");
    step.settings.sIdentifikationsNummer = QStringLiteral("1");
    step.settings.sEndeKennung = QStringLiteral("#0D");
    step.settings.sEndeKennungAntwort = QStringLiteral("#0D");
    step.settings.iNumCharsPerCmd = 2;
    step.settings.iTimeoutRead = 1500;
    step.interpreter.Init(&step.link, step.settings);
    EXPECT_EQ(step.call(QStringLiteral("TT")), RET_VAL_SEND_CMD);
    // Takes the request off the line and confirms its form: the address "1" as two digits, the
    // command, and the CR from #0D.
    EXPECT_EQ(step.pty.read(5), "01TT\r");

    // More bytes than the buffer holds, none of them an answer.
    const QByteArray flood(InterpreterClass::READ_BUF_SIZE + 4096, 'x');
    // A pty holds only a limited number of bytes, so writing the flood blocks until the steps
    // below read some of it. In one thread the two would wait for each other.
    std::thread writer([&] { step.pty.write(flood, 20000); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int32_t r = RET_VAL_RUNNING;
    while (r == RET_VAL_RUNNING && std::chrono::steady_clock::now() < deadline) {
        r = step.call(QStringLiteral("TT"));
        // Checked after every step, so that even a brief overrun shows. It must not become an
        // ASSERT: leaving the test before the join would destroy a running std::thread, which
        // terminates the program.
        EXPECT_LE(step.interpreter.GetInBuffer().size(), InterpreterClass::READ_BUF_SIZE);
    }
    writer.join();
    EXPECT_EQ(r, RET_VAL_ERROR);
    EXPECT_EQ(step.interpreter.GetError(), ERROR_INTERPRETER_CMD_TIMEOUT);
    // The buffer is filled to the last byte and keeps what it holds; the surplus does not push out
    // older bytes.
    EXPECT_EQ(step.interpreter.GetInBuffer().size(), InterpreterClass::READ_BUF_SIZE);
}
