// What every link does, whatever carries its bytes: one suite run over a serial link on a pty, a TCP
// link on loopback and the calibration-library link on our fake library. Socket events need the
// main thread's event loop, so reads pump it while they wait.
#include "comm/TMyComObject.h"
#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"
#include "support/AppEnvironment.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "support/PtyPair.h"
#include "support/ReadLink.h"
#include "support/TestBytes.h"

#include <QCoreApplication>
#include <atomic>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Only the pty transport uses this number; the description test expects it back as comPortNo.
constexpr int kPort = 99;



// One transport and its far end, as the contract needs it.
class LinkPeer
{
public:
    virtual ~LinkPeer() = default;
    virtual QString Interface() const = 0;
    // Opens the link and brings it to carrying data, as the reader thread's start would.
    virtual void Connect(TMyComObject &link) = 0;
    // What reached the far end.
    virtual QByteArray Received(int n, int timeoutMs = 10000) = 0;
    // Sends from the far end (the library: its next read answers with these bytes).
    virtual bool Send(const QByteArray &bytes, int timeoutMs = 10000) = 0;
};

// The far end of the serial link is the master side of a pty. The port is mapped in the
// constructor because the fixture asks for Interface() right after making the peer and builds the
// link from it.
class PtyPeer final : public LinkPeer
{
public:
    PtyPeer() { m_interface = m_pty.mapToComPort(kPort, 115200); }
    QString Interface() const override { return m_interface; }
    void Connect(TMyComObject &link) override
    {
        ASSERT_EQ(link.Open(), 0) << link.GetErrorString().toStdString();
        // EveryByteValuePassesUnchangedBothWays depends on raw mode: a terminal in its normal mode
        // would translate carriage returns and act on control characters instead of passing them
        // on.
        EXPECT_TRUE(m_pty.slaveIsRaw());
    }
    QByteArray Received(int n, int timeoutMs) override { return m_pty.read(n, timeoutMs); }
    bool Send(const QByteArray &bytes, int timeoutMs) override { return m_pty.write(bytes, timeoutMs); }

private:
    PtyPair m_pty;
    QString m_interface;
};

class TcpPeer final : public LinkPeer
{
public:
    QString Interface() const override { return m_server.interfaceString(); }
    void Connect(TMyComObject &link) override
    {
        ASSERT_TRUE(m_server.ok());
        ASSERT_EQ(link.Open(), 0);
        // The first read waits for the connection: on another thread, while this one runs the events.
        std::atomic<int32_t> first{1};
        std::thread reader([&] {
            char buffer[8];
            uint32_t got = 0;
            int32_t ms = 0;
            first = link.ReadData(buffer, sizeof buffer, got, ms);
        });
        // The value 1 marks a read that is still running, so pumping stops on success and on
        // failure alike and the ASSERT after the join tells them apart. Joining before pumping
        // would block the thread that has to run the connection's events.
        PumpUntil([&] { return first.load() != 1; }, 30000);
        reader.join();
        ASSERT_EQ(first.load(), 0);
        ASSERT_EQ(link.SocketState(), 3);
        ASSERT_GE(m_server.acceptClient(), 0);
    }
    QByteArray Received(int n, int timeoutMs) override { return m_server.read(n, timeoutMs); }
    bool Send(const QByteArray &bytes, int timeoutMs) override { return m_server.write(bytes, timeoutMs); }

private:
    LoopbackServer m_server;
};

// Opens the same library file as the link. The loader keeps one copy of a file per process, so the
// FakeCal_ functions called here see what the link wrote and set what it reads next.
class FakeLibraryPeer final : public LinkPeer
{
public:
    FakeLibraryPeer() : m_handle(dlopen(Path().toLocal8Bit().constData(), RTLD_NOW))
    {
        // The library's state belongs to the process and not to this peer, so each new peer resets
        // it before a link uses it.
        if (m_handle)
            Fn<void (*)()>("FakeCal_Reset")();
    }
    ~FakeLibraryPeer() override
    {
        if (m_handle)
            dlclose(m_handle);
    }
    QString Interface() const override { return Path(); }
    void Connect(TMyComObject &link) override
    {
        ASSERT_NE(m_handle, nullptr) << dlerror();
        // No pause of half a second before each read in this suite.
        link.SetClock({[this] { return m_now += 1000; }, [](int) {}});
        ASSERT_EQ(link.Open(), 0);
        // The library link needs this second step after Open before it carries data; the pty link
        // is ready after Open alone.
        ASSERT_EQ(link.OpenEZCalibrationAPI(), 0);
    }
    // Ignores count and timeout and does not wait, so the write must have reached the library when
    // WriteData returns. The text is taken as a C string and ends at the first zero byte, which is
    // enough for the line test.
    QByteArray Received(int, int) override { return QByteArray(Fn<const char *(*)()>("FakeCal_LastWrite")()); }
    bool Send(const QByteArray &bytes, int) override
    {
        Fn<void (*)(const char *, int32_t)>("FakeCal_SetReadReply")(bytes.constData(), int32_t(bytes.size()));
        return true;
    }

private:
    // The macro has to expand to a string literal, because the compiler joins it with the rest of
    // the path.
    static QString Path() { return QStringLiteral(VDU_FAKECAL_DIR "/full/EZCalibrationAPI.dll"); }
    // The caller names the function's type as F. Nothing compares it with the library, so it must
    // match the exported signature exactly.
    template <typename F>
    F Fn(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(m_handle, name));
    }
    void *m_handle;
    // Grows by 1000 with each query of the link's clock, so two queries in a row already lie
    // further apart than the half-second pause. The clock lambda refers to this member through the
    // peer, so the peer has to outlive the link's use of it.
    int64_t m_now = 0;
};

// One row of the parameter table. The tests branch on the kind and the two flags, never on the
// name, which serves only for test names and messages.
struct Transport
{
    const char *name;
    // A factory instead of a finished peer, so the pty, server or library is set up for each test
    // in SetUp and not when the suite is registered.
    std::function<std::unique_ptr<LinkPeer>()> make;
    LinkKind kind;
    bool carriesAnyBytes;  // the library hands over lines up to a carriage return only
    bool hasBaudrate;
};

// Names the transport in the test's description instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const Transport &transport, std::ostream *os) { *os << transport.name; }

class LinkContract : public ::testing::TestWithParam<Transport>
{
protected:
    void SetUp() override
    {
        // Comes first because Qt's sockets and events need the application object before the peer
        // and the link are made.
        EnsureCoreApplication();
        peer = GetParam().make();
        link = std::make_unique<TMyComObject>(peer->Interface());
    }

    // The leading :: picks the global helper. Without it the name would find this member, which
    // hides the helper.
    QByteArray ReadLink(int n, int timeoutMs = 10000) { return ::ReadLink(*link, n, timeoutMs); }

    // Declared before link and therefore destroyed after it: the link goes away while its pty,
    // server or library and the clock it may use still exist.
    std::unique_ptr<LinkPeer> peer;
    std::unique_ptr<TMyComObject> link;
};

}  // namespace

TEST_P(LinkContract, ALineGoesOutAndAnAnswerComesBack)
{
    peer->Connect(*link);
    EXPECT_TRUE(link->IsComOpen());
    EXPECT_FALSE(link->IsError());
    // Both lines end in a carriage return because the calibration library hands over nothing that
    // lacks one.
    ASSERT_TRUE(link->WriteData(QByteArray("AB\r")));
    EXPECT_EQ(peer->Received(3), "AB\r");
    ASSERT_TRUE(peer->Send("xyz\r"));
    EXPECT_EQ(ReadLink(4), "xyz\r");
}

TEST_P(LinkContract, EveryByteValuePassesUnchangedBothWays)
{
    if (!GetParam().carriesAnyBytes)
        GTEST_SKIP() << "carries lines only";
    peer->Connect(*link);
    const QByteArray all = AllByteValues();
    ASSERT_TRUE(link->WriteData(all));
    EXPECT_EQ(peer->Received(256), all);
    ASSERT_TRUE(peer->Send(all));
    EXPECT_EQ(ReadLink(256), all);
}

TEST_P(LinkContract, BurstsOf200KBArriveInOrder)
{
    if (!GetParam().carriesAnyBytes)
        GTEST_SKIP() << "carries lines only";
    peer->Connect(*link);
    const QByteArray burst = Pattern(200 * 1024);
    QByteArray atPeer;
    // Reading runs beside the writing because the 204,800 bytes are too many to park on the way.
    // They go out as 50 chunks of 4096. A refused chunk is offered again whole, which is right
    // only if WriteData took none of it; a partly taken chunk would show up as repeated bytes in
    // the comparison.
    std::thread instrument([&] { atPeer = peer->Received(int(burst.size()), 20000); });
    // More than a send ring holds goes in chunks the ring can take.
    for (qsizetype at = 0; at < burst.size(); at += 4096)
        for (int i = 0; i < 20000 && !link->WriteData(burst.mid(at, 4096)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The thread fills atPeer, so it may be looked at only after the join.
    instrument.join();
    EXPECT_TRUE(atPeer == burst) << atPeer.size();

    // Here the sender gets the extra thread and the link is read on the main thread, where its
    // socket events are handled.
    std::thread sender([&] { peer->Send(burst, 20000); });
    const QByteArray atLink = ReadLink(int(burst.size()), 20000);
    sender.join();
    EXPECT_TRUE(atLink == burst) << atLink.size();
}

TEST_P(LinkContract, AnEmptyWriteFailsButRestartsTheAnswerTimer)
{
    peer->Connect(*link);
    std::atomic<int64_t> now{5000};
    // Set after Connect, because the library peer installs a clock of its own there. From here on
    // time moves only when the test changes now.
    link->SetClock({[&] { return now.load(); }, [](int) {}});
    EXPECT_FALSE(link->WriteData(nullptr, 0));
    EXPECT_EQ(link->GetWriteDataTickCount(), 5000);
    now = 6000;
    EXPECT_FALSE(link->WriteData(QByteArray()));
    EXPECT_EQ(link->GetWriteDataTickCount(), 6000);
    now = 6100;
    link->ResetWriteDataTickCount();
    EXPECT_EQ(link->GetWriteDataTickCount(), 6100);
}

TEST_P(LinkContract, AWaitForDataEndsOnAWake)
{
    peer->Connect(*link);
    // Uses up signals left over from connecting, so that the wait below can end only by the wake.
    while (link->WaitForData(0)) {
    }
    std::atomic<bool> woken{false};
    // The wake may come before or after this thread starts to wait. It is kept until a wait takes
    // it, so both orders end the wait, and the last check shows that it was used up by that one
    // wait.
    std::thread waiter([&] { woken = link->WaitForData(30000); });
    link->WakeDataWait();
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_FALSE(link->WaitForData(0));
}

TEST_P(LinkContract, ItDescribesItselfAndRefusesWhatItCannotDo)
{
    peer->Connect(*link);
    const LinkDescription d = link->Describe();
    EXPECT_EQ(d.kind, GetParam().kind);
    EXPECT_EQ(link->Capabilities().kind, GetParam().kind);
    EXPECT_EQ(d.interfaceText, link->GetComPort());
    EXPECT_EQ(d.socket, GetParam().kind == LinkKind::Tcp);
    EXPECT_EQ(link->IsSocketConnection(), d.socket);
    EXPECT_EQ(link->Capabilities().wholeAnswerPerRead, GetParam().kind == LinkKind::CalibrationLibrary);
    if (GetParam().hasBaudrate) {
        EXPECT_EQ(d.comPortNo, kPort);
        EXPECT_EQ(d.baudrate, 115200);
        EXPECT_EQ(d.framingShort, "parity=N data=8 stop=1 rts=off dtr=off ");
        EXPECT_EQ(link->SetNewBaudrate(19200), 0);
        EXPECT_EQ(link->Describe().baudrate, 19200);
    } else {
        EXPECT_EQ(d.comPortNo, -1);
        EXPECT_EQ(d.baudrate, -1);
        EXPECT_TRUE(d.framingShort.isEmpty());
        // A link without a baud rate has to refuse the call and keep its interface string as it
        // was.
        EXPECT_EQ(link->SetNewBaudrate(9600), ERROR_COM_OBJECT_INVALID_INTERFACE);
        EXPECT_EQ(link->GetComPort(), peer->Interface());
    }
    EXPECT_EQ(link->SerialTransport() != nullptr, GetParam().kind == LinkKind::Serial);
}

TEST_P(LinkContract, AfterCloseNothingIsCarried)
{
    peer->Connect(*link);
    EXPECT_EQ(link->Close(), 0);
    if (GetParam().kind == LinkKind::CalibrationLibrary) {
        // The library stays loaded and connected until its reader thread ends the connection.
        EXPECT_EQ(link->CloseEZCalibrationAPI(), 0);
    }
    EXPECT_FALSE(link->IsComOpen());
    EXPECT_FALSE(link->WriteData(QByteArray("x")));
    char buffer[4];
    uint32_t got = 0;
    int32_t ms = 0;
    // A closed link has nothing to wait on, so the read returns this error at once and not 0 with
    // no bytes.
    EXPECT_EQ(link->ReadData(buffer, 4, got, ms), ERROR_COM_OBJECT_NO_READ_EVENT);
}

// The last lambda turns the transport's name into the test's suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Transports, LinkContract,
    ::testing::Values(
        Transport{"SerialPty", [] { return std::unique_ptr<LinkPeer>(new PtyPeer); }, LinkKind::Serial, true, true},
        Transport{"LoopbackTcp", [] { return std::unique_ptr<LinkPeer>(new TcpPeer); }, LinkKind::Tcp, true, false},
        Transport{"FakeCalibrationLibrary", [] { return std::unique_ptr<LinkPeer>(new FakeLibraryPeer); },
                  LinkKind::CalibrationLibrary, false, false}),
    [](const ::testing::TestParamInfo<Transport> &info) { return std::string(info.param.name); });
