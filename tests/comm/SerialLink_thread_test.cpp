// Serial links over a pty, with the I/O thread running and no Qt event loop (also run under TSan).
#include "comm/SerialPort.h"
#include "comm/TMyComObject.h"
#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"
#include "support/PtyPair.h"
#include "support/ReadLink.h"
#include "support/TestBytes.h"

#include <QDir>
#include <termios.h>
#include <QFile>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kPort = 98;



// A pty and a link built for it, which is not open yet: each test calls Open itself and can set a
// clock before that. The order of the members matters, as the link's initialiser uses the pty, and
// the link is destroyed first while the pty still exists.
struct OpenLink
{
    PtyPair pty;
    TMyComObject link;
    explicit OpenLink(int baud = 9600, const char *tail = "")
        : link(pty.mapToComPort(kPort, baud) + QString::fromLatin1(tail))
    {
    }
};

// The thread names itself as its first step, which may come a moment after Open returned.
bool ThreadNamed(const QByteArray &name)
{
    // Linux lists each thread of the process as a directory under /proc/self/task, with the
    // thread's name in its comm file. The search is repeated up to 1000 times, about a millisecond
    // apart.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            // The kernel ends the name with a newline, hence the trim. A thread may end between
            // the listing and the open, so a file that cannot be opened is passed over.
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

TEST(SerialLink, SynchronousModeCarriesEveryByteValueToo)
{
    // The tail appends more fields to the port string. Its first field is 0, where the full
    // strings in the other tests have 1, and this selects the synchronous mode.
    OpenLink l(9600, "0,4294967295,0,20,0,100,");
    ASSERT_EQ(l.link.Open(), 0);
    const QByteArray all = AllByteValues();
    ASSERT_TRUE(l.link.WriteData(all));
    EXPECT_EQ(l.pty.read(256), all);
    ASSERT_TRUE(l.pty.write(all));
    EXPECT_EQ(ReadLink(l.link, 256), all);
    EXPECT_EQ(l.link.Close(), 0);
}

TEST(SerialLink, QuickWritesWhileOneIsInFlightAreAllSentInOrder)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    // The instrument reads nothing yet, so the first large write stays pending in the pty.
    const QByteArray big = Pattern(64 * 1024);
    // The three writes return true although nothing has been read yet: the link queues what the
    // device cannot take and keeps the order of the calls.
    ASSERT_TRUE(l.link.WriteData(big));
    ASSERT_TRUE(l.link.WriteData(QByteArray("first")));
    ASSERT_TRUE(l.link.WriteData(QByteArray("second")));
    // The 11 extra bytes are "first" with 5 and "second" with 6, so 65,536 + 11 = 65,547 bytes are
    // awaited.
    const QByteArray got = l.pty.read(int(big.size()) + 11, 10000);
    EXPECT_TRUE(got == big + "firstsecond") << got.size();
}

TEST(SerialLink, ReadReportsTheTimeSinceTheLastWriteOnTheInjectedClock)
{
    OpenLink l;
    std::atomic<int64_t> now{5000};
    // Installed before Open, so the link never sees the real time in this test.
    l.link.SetClock({[&] { return now.load(); }, [](int) {}});
    ASSERT_EQ(l.link.Open(), 0);
    EXPECT_TRUE(l.link.WriteData(QByteArray("?")));
    EXPECT_EQ(l.link.GetWriteDataTickCount(), 5000);
    now = 5123;
    char buffer[16];
    // Starts at a value that no read of this buffer can give, so the 0 checked below must have
    // been stored by ReadData.
    uint32_t got = 99;
    int32_t ms = 0;
    // No reply is not an error: the call returns 0 with no bytes and still reports the time, here
    // 5123 - 5000 = 123.
    EXPECT_EQ(l.link.ReadData(buffer, sizeof buffer, got, ms), 0);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(ms, 123);
    EXPECT_FALSE(l.link.WriteData(nullptr, 0));
    now = 6000;
    // Even a write of nothing moves the start of the time measurement, from the earlier tick to
    // 6000.
    EXPECT_FALSE(l.link.WriteData(QByteArray()));
    EXPECT_EQ(l.link.GetWriteDataTickCount(), 6000);
}

TEST(SerialLink, BytesLeftByASmallReadComeWithTheNextRead)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    ASSERT_TRUE(l.pty.write("abcdef"));
    char buffer[8] = {};
    uint32_t got = 0;
    int32_t ms = 0;
    // A read can return before the bytes have arrived, so it is repeated until something comes.
    // With room for 2 bytes it takes "ab" and has to leave "cdef" in the link.
    for (int i = 0; i < 1000 && got == 0; ++i)
        l.link.ReadData(buffer, 2, got, ms);
    ASSERT_EQ(got, 2u);
    QByteArray rest;
    // The rest may arrive in several pieces, so they are collected until all 4 bytes are there.
    for (int i = 0; i < 1000 && rest.size() < 4; ++i) {
        l.link.ReadData(buffer, 8, got, ms);
        rest.append(buffer, int(got));
    }
    EXPECT_EQ(rest, QByteArray("cdef"));
}

TEST(SerialLink, BaudRatesWithAndWithoutATermiosConstantReachTheDevice)
{
    // 110, 9600 and 19200 have a constant in termios; the other five have none and must be set as
    // plain numbers. Each rate gets a new pty and link, so none can pass on the setting of the one
    // before.
    for (const int baud : {110, 9600, 19200, 14400, 56000, 128000, 256000, 1000}) {
        OpenLink l(baud);
        ASSERT_EQ(l.link.Open(), 0) << baud << " " << l.link.GetErrorString().toStdString();
        EXPECT_EQ(l.pty.slaveBaudrate(), baud);
        EXPECT_EQ(l.link.GetComPortBaudrate(), baud);
    }
}

TEST(SerialLink, TwoStopBitsReachTheDevice)
{
    PtyPair pty;
    // The fourth field is 2, where the other port strings here have 0, and asks for two stop bits.
    TMyComObject link(QStringLiteral("COM%1,9600,0,2,8,0,").arg(kPort));
    // Needed only for the mapping of the port number to the pty, which has to exist before Open.
    // The string it returns is dropped because the link uses its own.
    pty.mapToComPort(kPort);
    ASSERT_EQ(link.Open(), 0);
    EXPECT_TRUE(pty.slaveHasTwoStopBits());
}

TEST(SerialLink, NewBaudrateIsAppliedAndOnlyThenWrittenIntoTheInterfaceString)
{
    OpenLink l(19200);
    ASSERT_EQ(l.link.Open(), 0);
    EXPECT_EQ(l.link.SetNewBaudrate(9600), 0);
    EXPECT_EQ(l.pty.slaveBaudrate(), 9600);
    EXPECT_EQ(l.link.GetComPort(), QStringLiteral("COM%1,9600,0,0,8,0,1,4294967295,0,100,0,100,").arg(kPort));
    EXPECT_EQ(l.link.GetComPortBaudrate(), 9600);

    // A refused rate must change nothing: the interface string, the reported rate and the device
    // all stay at 9600, and the port still carries data afterwards.
    EXPECT_EQ(l.link.SetNewBaudrate(300000), ERROR_COM_OBJECT_OPEN_SERIAL_FAILED);
    EXPECT_EQ(l.link.GetComPort(), QStringLiteral("COM%1,9600,0,0,8,0,1,4294967295,0,100,0,100,").arg(kPort));
    EXPECT_EQ(l.link.GetComPortBaudrate(), 9600);
    EXPECT_EQ(l.pty.slaveBaudrate(), 9600);
    EXPECT_TRUE(l.link.WriteData(QByteArray("still")));
    EXPECT_EQ(l.pty.read(5), QByteArray("still"));
}

TEST(SerialLink, RefusedBaudrateStaysTheLinksErrorUntilALaterCallSucceeds)
{
    OpenLink l(19200);
    ASSERT_EQ(l.link.Open(), 0);
    ASSERT_FALSE(l.link.IsError());
    // The first round clears the error with an accepted rate, the second with a write. Each round
    // ends without an error, so the next one starts from a clean state.
    for (const bool laterWrite : {false, true}) {
        SCOPED_TRACE(laterWrite ? "later write" : "later rate");
        // The port goes back to 19200 at once; that is no success of the refused call.
        EXPECT_EQ(l.link.SetNewBaudrate(300000), ERROR_COM_OBJECT_OPEN_SERIAL_FAILED);
        EXPECT_EQ(l.pty.slaveBaudrate(), 19200);
        EXPECT_TRUE(l.link.IsError());
        // The message has to name the rate that was refused, not the one the port went back to.
        EXPECT_TRUE(l.link.GetErrorString().contains(QLatin1String("300000"))) << l.link.GetErrorString().toStdString();

        if (laterWrite)
            EXPECT_TRUE(l.link.WriteData(QByteArray("ok")));
        else
            EXPECT_EQ(l.link.SetNewBaudrate(19200), 0);
        EXPECT_FALSE(l.link.IsError());
    }
}

TEST(SerialLink, FailedOpensLeaveNoOpenPort)
{
    // No device behind COM101: Init fails.
    TMyComObject missing(QStringLiteral("COM101,19200,0,0,8,0,"));
    EXPECT_EQ(missing.Open(), ERROR_COM_OBJECT_INIT_SERIAL_FAILED);
    // The number comes from the interface string, so it is known although the port could not be
    // opened.
    EXPECT_EQ(missing.GetComPortNo(), 101);
    EXPECT_FALSE(missing.IsComOpen());
    EXPECT_FALSE(missing.WriteData(QByteArray("x")));

    // The port is there, but in use by another link: Open fails and closes what it opened.
    OpenLink first;
    ASSERT_EQ(first.link.Open(), 0);
    // Built from the first link's own string, so both name the same port.
    TMyComObject second(first.link.GetComPort());
    EXPECT_EQ(second.Open(), ERROR_COM_OBJECT_OPEN_SERIAL_FAILED);
    EXPECT_FALSE(second.GetErrorString().isEmpty());
    EXPECT_FALSE(second.IsComOpen());
    EXPECT_FALSE(second.WriteData(QByteArray("x")));
    // The failed attempt must not disturb the link that holds the port.
    EXPECT_TRUE(first.link.IsComOpen());
    EXPECT_FALSE(first.link.IsError());
}

TEST(SerialLink, SerialOnlyCallsAreRefusedForOtherLinks)
{
    // This link is never opened, so no server is needed; the calls have to be refused by the kind
    // of link or for want of a connection.
    TMyComObject tcp(QStringLiteral("127.0.0.1,1"));
    EXPECT_EQ(tcp.SetNewBaudrate(9600), ERROR_COM_OBJECT_INVALID_INTERFACE);
    EXPECT_EQ(tcp.GetComPortNo(), -1);
    EXPECT_EQ(tcp.GetComPortBaudrate(), -1);
    EXPECT_EQ(tcp.SocketState(), -1);
    char buffer[4];
    uint32_t got = 0;
    int32_t ms = 0;
    EXPECT_EQ(tcp.ReadData(buffer, 4, got, ms), ERROR_COM_OBJECT_NO_READ_EVENT);
}

TEST(SerialLink, InstrumentGoingAwayEndsServingWithAnError)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    // Valid only while the port is open: after Close, SerialTransport returns null. The checks on
    // io therefore come before the Close at the end.
    TSerialIOClass *io = l.link.SerialTransport();
    ASSERT_NE(io, nullptr);
    l.pty.closeMaster();
    // The I/O thread finds out by itself that the other side is gone, without a read or write from
    // the test, so the test polls for up to about 2 seconds.
    for (int i = 0; i < 2000 && io->IsServing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(io->IsServing());
    EXPECT_NE(io->GetSystemError(), 0);
    EXPECT_TRUE(l.link.IsError());
    EXPECT_TRUE(l.link.IsLost());
    // The port as the user knows it, the device path beside it.
    EXPECT_EQ(l.link.GetErrorString(), QStringLiteral("COM%1 (%2): Input/output error").arg(kPort).arg(l.pty.slavePath()));
    EXPECT_FALSE(l.link.WriteData(QByteArray("x")));
    // A lost link still has to be closed, and closing it counts as success.
    EXPECT_EQ(l.link.Close(), 0);
}

TEST(SerialLink, CloseStopsAThreadThatIsWaitingAndTheThreadIsNamed)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    // Linux keeps 15 characters of a thread name, and this one is exactly that long.
    EXPECT_TRUE(ThreadNamed("COM_Writer_Thre"));
    // The thread waits for the device; Close must wake it and end it.
    EXPECT_EQ(l.link.Close(), 0);
    EXPECT_EQ(l.link.SerialTransport(), nullptr);
    EXPECT_FALSE(l.link.IsComOpen());
    // The port is free again for the next link.
    TMyComObject next(l.link.GetComPort());
    EXPECT_EQ(next.Open(), 0);
}

TEST(SerialLink, WritesAndReadsFromTwoThreadsAtOnceKeepTheirBytes)
{
    OpenLink l(115200);
    ASSERT_EQ(l.link.Open(), 0);
    // The instrument echoes; a reader thread and the main thread both write and read the link.
    std::atomic<bool> stop{false};
    // The pty's far end has its own thread, since both clients write while nobody else would empty
    // the pty.
    std::thread echo([&] {
        while (!stop) {
            const QByteArray got = l.pty.readUntilQuiet(5);
            if (!got.isEmpty())
                l.pty.write(got);
        }
    });
    // Both clients add to this counter at the same time, so it is atomic.
    std::atomic<int> total{0};
    auto client = [&](char tag) {
        for (int i = 0; i < 200; ++i) {
            // The result is not checked here: a dropped write would show as missing bytes in the
            // total.
            l.link.WriteData(QByteArray(4, tag));
            char buffer[64];
            uint32_t got = 0;
            int32_t ms = 0;
            l.link.ReadData(buffer, sizeof buffer, got, ms);
            total += int(got);
        }
    };
    std::thread other(client, 'b');
    client('a');
    other.join();
    // Each client sends 200 times 4 bytes, so 2 * 800 = 1600 must come back. Their reads do not
    // wait for the echo, so what is still on the way is fetched here. Either client may receive
    // the other's bytes, which is why only the count is compared.
    total += int(ReadLink(l.link, 1600 - total.load(), 5000).size());
    // Set only now, because the echo thread must still return the bytes awaited in the line above.
    stop = true;
    echo.join();
    EXPECT_EQ(total.load(), 1600);
}

TEST(SerialLink, ModemLineCallsOnAPtyCountAsDone)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    TSerialIOClass *io = l.link.SerialTransport();
    // A pty has no modem lines to switch, yet each of these calls has to report success, so that a
    // link over a pty works like one over a real port.
    for (const int fn : {SETRTS, CLRRTS, SETDTR, CLRDTR, SETBREAK, CLRBREAK})
        EXPECT_EQ(io->CtrlPin(fn), 0) << fn;
    // A function number that CtrlPin does not know fails with EINVAL, so the success above is not
    // given to just any number.
    EXPECT_EQ(io->CtrlPin(77), -1);
    EXPECT_EQ(io->GetSystemError(), EINVAL);
}

TEST(SerialLink, ReopeningWhileAReaderThreadUsesTheLinkIsSafe)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        char buffer[64];
        while (!stop) {
            uint32_t got = 0;
            int32_t ms = 0;
            // The results are ignored because any of these calls may meet the link while it is
            // closed. What counts is that they run beside Close and Open without a crash or a data
            // race.
            l.link.WriteData(QByteArray("?"));
            l.link.ReadData(buffer, sizeof buffer, got, ms);
            (void)l.link.IsComOpen();
            (void)l.link.IsError();
            (void)l.link.GetComPortNo();
            (void)l.link.GetErrorString();
        }
    });
    // The 30 rounds give the reader thread many chances to be inside a call while the port goes
    // away or comes back.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(l.link.Close(), 0);
        EXPECT_EQ(l.link.Open(), 0);
    }
    stop = true;
    reader.join();
    EXPECT_TRUE(l.link.IsComOpen());
}

TEST(SerialLink, IdleWaitEndsOnArrivingBytesOrAWakeAndReadAvailableTakesOnlyWhatCame)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    char buffer[64];
    uint32_t got = 99;
    int32_t ms = 0;
    // With nothing received, ReadAvailable returns 0 and sets the count to 0, replacing the 99.
    EXPECT_EQ(l.link.ReadAvailable(buffer, sizeof buffer, got, ms), 0);
    EXPECT_EQ(got, 0u);

    // Waits far longer than the test: only the bytes or the wake can end them.
    {
        std::atomic<bool> woken{false};
        std::thread waiter([&] { woken = l.link.WaitForData(30000); });
        ASSERT_TRUE(l.pty.write("xyz"));
        waiter.join();
        EXPECT_TRUE(woken);
    }
    QByteArray taken;
    // The wait can end on the first byte, before the others are in, so the loop collects until all
    // 3 are there.
    for (int i = 0; i < 10000 && taken.size() < 3; ++i) {
        l.link.ReadAvailable(buffer, sizeof buffer, got, ms);
        taken.append(buffer, int(got));
    }
    EXPECT_EQ(taken, "xyz");
    while (l.link.WaitForData(0)) {
    }  // a reply in pieces signals more than once
    {
        std::atomic<bool> woken{false};
        std::thread waiter([&] { woken = l.link.WaitForData(30000); });
        l.link.WakeDataWait();
        waiter.join();
        EXPECT_TRUE(woken);
    }
    // The wake was used up by the waiter, so a wait without time finds nothing.
    EXPECT_FALSE(l.link.WaitForData(0));

    // A reopened port feeds the same wait.
    ASSERT_EQ(l.link.Close(), 0);
    ASSERT_EQ(l.link.Open(), 0);
    std::atomic<bool> woken{false};
    std::thread waiter([&] { woken = l.link.WaitForData(30000); });
    ASSERT_TRUE(l.pty.write("!"));
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_EQ(ReadLink(l.link, 1), "!");
}

TEST(SerialLink, AFailedModemLineCallHoldsItsErrorOnlyUntilTheNextCallSucceeds)
{
    OpenLink l;
    ASSERT_EQ(l.link.Open(), 0);
    TSerialIOClass *io = l.link.SerialTransport();
    // An unknown function number is a simple way to make a call fail while the port itself stays
    // usable.
    ASSERT_EQ(io->CtrlPin(77), -1);
    EXPECT_TRUE(l.link.IsError());
    // The log line that follows a failed command names the failed call.
    EXPECT_FALSE(l.link.GetErrorString().isEmpty());
    ASSERT_TRUE(l.link.WriteData(QByteArray("ok")));
    EXPECT_FALSE(l.link.IsError());
    EXPECT_EQ(io->GetSystemError(), 0);

    // The second round shows that a modem-line call that succeeds clears the error as well, not
    // only a write.
    ASSERT_EQ(io->CtrlPin(77), -1);
    ASSERT_EQ(io->CtrlPin(SETDTR), 0);
    EXPECT_FALSE(l.link.IsError());
}

TEST(SerialLink, SoftwareHandshakeLeftByAnotherProgramIsSwitchedOff)
{
    PtyPair pty;
    TMyComObject link(pty.mapToComPort(kPort));
    // Set on the device before Open, as a program that used the port earlier would leave them.
    // With them on, the bytes for XON and XOFF would steer the flow instead of passing as data.
    ASSERT_TRUE(pty.addSlaveInputFlags(IXOFF | IXANY | IXON));
    ASSERT_EQ(link.Open(), 0);
    EXPECT_EQ(pty.slaveInputFlags() & (IXOFF | IXANY | IXON), 0u);
}

TEST(SerialLink, WithHandshakeAWriteTheLineNeverTakesEndsAtTheWriteTimeout)
{
    PtyPair pty;
    // RTS/CTS handshake, write timeout 100 ms; the instrument never reads, as if CTS stayed low.
    TMyComObject link(QStringLiteral("COM%1,9600,0,0,8,2,1,4294967295,0,100,0,100,").arg(kPort));
    pty.mapToComPort(kPort);
    ASSERT_EQ(link.Open(), 0);
    // 64 chunks of 16 KiB make 1,048,576 bytes, eight times the 128 KiB of the ring.
    const QByteArray chunk = Pattern(16 * 1024);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int taken = 0;
    // A refused chunk means the ring is full, so the loop pauses and offers it again once a
    // timed-out write has made room. Even if each chunk cost its own 100 ms, 64 of them would need
    // 6.4 s, which fits into the 10 s deadline.
    while (taken < 64 && std::chrono::steady_clock::now() < deadline) {
        if (link.WriteData(chunk))
            ++taken;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // 1 MB never fits into the pty and the send ring: only dropped writes let it all be taken.
    EXPECT_EQ(taken, 64);
    // The last chunk can be accepted before a write has timed out, so the error may appear a
    // little after the loop.
    for (int i = 0; i < 2000 && !link.IsError(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(link.IsError());
    EXPECT_TRUE(link.GetErrorString().startsWith(QStringLiteral("COM%1 (%2): WriteFile : ").arg(kPort).arg(pty.slavePath())))
        << link.GetErrorString().toStdString();
    EXPECT_EQ(link.SerialTransport()->GetSystemError(), ETIMEDOUT);
    EXPECT_EQ(link.Close(), 0);
}
