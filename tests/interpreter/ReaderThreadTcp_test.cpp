// The reader thread on a TCP link: the socket's events run on this (main) thread's event loop.
#include "interpreter/ReaderThread.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "sim/VarekSimInstrument.h"
#include "support/LoopbackServer.h"
#include "support/AppEnvironment.h"
#include "support/EventPump.h"
#include "support/RunCommand.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// VAREK settings for a simulator at bus number 1, with a carriage return (#0D) ending both request
// and answer.
TInterpreterSettings makerSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 500;
    s.iTimeoutWrite = 500;
    return s;
}

// Keeps each caption in order, so a test can find a state that was shown only briefly. The mutex
// allows captions to arrive on another thread than the one reading them.
class RecordingLabel : public InterfaceLabelSink
{
public:
    void SetCaption(const QString &caption) override
    {
        std::lock_guard lock(m_lock);
        m_captions.append(caption);
    }
    QStringList captions() const
    {
        std::lock_guard lock(m_lock);
        return m_captions;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_captions;
};



}  // namespace

TEST(ReaderThreadTcp, PostedCommandIsAnsweredOverLoopbackTcp)
{
    ScopedCoreApplication app;
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    TMyComObject com(server.interfaceString());
    ASSERT_EQ(com.Open(), 0);
    // Open has only begun the connection; accepting it here gives the descriptor on which the
    // simulator will answer.
    const int fd = server.acceptClient();
    ASSERT_GE(fd, 0);
    VarekSimInstrument sim;
    sim.setAnswer("TT", "21.0");
    sim.attachFd(fd);
    sim.start();

    ComLink &link(com);
    RecordingLabel label;
    ReaderControls controls;
    controls.label = &label;
    // Declared after link, label and controls, so it is destroyed before the objects it uses.
    ReaderThread thread;
    thread.Init(&link, makerSettings(), controls, QStringLiteral("Device"));
    thread.Resume();

    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("TT");
    RunCommand(thread, cmd);
    EXPECT_EQ(cmd.iError, 0);
    EXPECT_EQ(cmd.sCmdParaRes, "21.0");
    // The connected state has to have reached the label, which happens only if the socket's events
    // were run while the command waited.
    EXPECT_TRUE(label.captions().contains(QStringLiteral("Schnittstelle: %1 (Socket: connect)").arg(server.interfaceString())));

    // Once connected, a window too busy to run its events does not hold the answers back.
    TReaderCmd next;
    next.sCmd = QStringLiteral("TT");
    EXPECT_TRUE(RunCommand(thread, next, std::chrono::seconds(5), std::chrono::milliseconds(1), false));
    EXPECT_EQ(next.iError, 0);
    EXPECT_EQ(next.sCmdParaRes, "21.0");
    // The thread ends before the simulator, so no command is left waiting for an instrument that
    // has gone.
    thread.Terminate();
    thread.WaitFor();
    sim.stop();
}

TEST(ReaderThreadTcp, RefusedConnectionIsReopenedAtMostOnceASecond)
{
    ScopedCoreApplication app;
    const QString iface = QStringLiteral("127.0.0.1,%1").arg(LoopbackServer::unusedPort());
    TMyComObject com(iface);
    // Opening succeeds although nobody listens on the port, because the refusal arrives later as a
    // socket event.
    ASSERT_EQ(com.Open(), 0);
    ComLink &link(com);
    ReaderThread thread;
    std::atomic<int> reopened{0};
    QString lastDescription;
    std::mutex lock;
    // Counter and text are guarded because the callback need not run on the test's thread.
    thread.SetWriteErrFile([&](const QString &, const QString &description) {
        ++reopened;
        std::lock_guard guard(lock);
        lastDescription = description;
    });
    thread.Init(&link, makerSettings(), {}, QStringLiteral("Device"));
    thread.Resume();

    PumpFor(2500);
    // The callback refers to variables declared after the thread and therefore destroyed before
    // it, so the thread must have ended before this scope does.
    thread.Terminate();
    thread.WaitFor();
    PumpFor(50);  // reopens still queued find the thread gone
    EXPECT_GE(reopened.load(), 1);
    // At one reopen a second, 2.5 seconds allow about three; the fourth is leeway for timing.
    // Reopening without a pause would go far beyond it.
    EXPECT_LE(reopened.load(), 4);
    std::lock_guard guard(lock);
    EXPECT_TRUE(lastDescription.startsWith(QStringLiteral("VKR configuration ")));
}
