// What only the TCP and calibration-library links do (what every link does is in LinkContract_test). TCP events run on this (main) thread, so the tests pump Qt's
// event loop while a second thread plays the reader thread where the link waits for the connection.
#include "comm/TClientSocket.h"
#include "comm/TMyComObject.h"
#include "comm/TReadFunc.h"
#include "core/ErrorCodes.h"
#include "support/AppEnvironment.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "support/ReadLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {



// Runs fn on a thread of its own, as the reader thread would, while this thread serves socket events.
void OnReaderThread(const std::function<void()> &fn)
{
    // The flag is written by the reader thread and polled by this one, hence atomic. fn has to end
    // by itself, because join() waits for it without serving any more events.
    std::atomic<bool> finished{false};
    std::thread reader([&] {
        fn();
        finished = true;
    });
    PumpUntil([&] { return finished.load(); }, 30000);
    reader.join();
}

// Runs one read on the second thread, because the connection event it waits for is delivered by
// this thread's event loop. The result starts at 1 so that a read that never ran does not look
// like success, and it is looked at only after the join.
int32_t FirstRead(TMyComObject &link)
{
    int32_t result = 1;
    OnReaderThread([&] {
        char buffer[8];
        uint32_t got = 0;
        int32_t ms = 0;
        result = link.ReadData(buffer, sizeof buffer, got, ms);
    });
    return result;
}


struct TcpSocketLink : ::testing::Test
{
    void SetUp() override
    {
        // The application object has to exist before a Qt socket can work with events. A server
        // that did not start ends the test here, before its body runs.
        EnsureCoreApplication();
        ASSERT_TRUE(server.ok());
    }

    // Opens the link, waits for the connection as the reader thread does and takes the server's end.
    void Connect(TMyComObject &link)
    {
        // The order is fixed: Open() only starts connecting, the first read waits for the outcome,
        // and only then is state 3 (connected) certain and a client there for the server to
        // accept.
        ASSERT_EQ(link.Open(), 0);
        ASSERT_EQ(FirstRead(link), 0);
        ASSERT_EQ(link.SocketState(), 3);
        ASSERT_GE(server.acceptClient(), 0);
    }

    LoopbackServer server;
};

}  // namespace

TEST_F(TcpSocketLink, RefusedConnectionIsReportedByTheFirstRead)
{
    TMyComObject link(QStringLiteral("127.0.0.1,%1").arg(LoopbackServer::unusedPort()));
    // Open() reports success although nothing listens on the port. The refusal arrives later as a
    // socket event, so the first read is the earliest call that can return it.
    EXPECT_EQ(link.Open(), 0);
    EXPECT_TRUE(link.IsComOpen());
    EXPECT_EQ(FirstRead(link), ERR_COM_SOCKET_CONNECTION_REFUSED);
    EXPECT_EQ(link.GetSocketError(), ERR_COM_SOCKET_CONNECTION_REFUSED);
    EXPECT_TRUE(link.IsError());
    // The text carries the system's own errno number, while GetSocketError() returns the link's
    // code for it.
    EXPECT_TRUE(link.GetErrorString().startsWith(QStringLiteral("Error code=%1  Error string=").arg(ECONNREFUSED)))
        << link.GetErrorString().toStdString();
    EXPECT_FALSE(link.WriteData(QByteArray("x")));
    // Later reads keep reporting the receiver's error.
    char buffer[4];
    uint32_t got = 0;
    int32_t ms = 0;
    // This read runs on the main thread without pumping events. That works because the failure is
    // already recorded and nothing has to be waited for.
    EXPECT_EQ(link.ReadData(buffer, 4, got, ms), ERR_COM_SOCKET_CONNECTION_REFUSED);
}

TEST_F(TcpSocketLink, FirstReadWithoutSocketEventsTimesOutAndLeavesTheCountAlone)
{
    TMyComObject link(server.interfaceString());
    ASSERT_EQ(link.Open(), 0);
    // No event loop runs during this read, so the connection cannot be reported in time.
    char buffer[4];
    // 77 and 55 are markers: a first read that times out must leave both output values untouched.
    uint32_t got = 77;
    int32_t ms = 55;
    EXPECT_EQ(link.ReadData(buffer, 4, got, ms), ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT);
    EXPECT_EQ(got, 77u);
    EXPECT_EQ(ms, 55);
    // The timeout does not give up the connection. Once events are served the state still reaches
    // 3, and data sent after that is read normally.
    ASSERT_TRUE(PumpUntil([&] { return link.SocketState() == 3; }));
    ASSERT_GE(server.acceptClient(), 0);
    ASSERT_TRUE(server.write("late"));
    EXPECT_EQ(ReadLink(link, 4), QByteArray("late"));
}

TEST_F(TcpSocketLink, PeerClosingNeitherKillsTheProgramNorGoesUnnoticed)
{
    TMyComObject link(server.interfaceString());
    Connect(link);
    server.closeClient();
    // The close may show up as an error or as state 0, depending on what the socket reports, so
    // either one ends the wait.
    ASSERT_TRUE(PumpUntil([&] { return link.IsError() || link.SocketState() == 0; }));
    // Writing into a closed connection must fail quietly (no SIGPIPE).
    for (int i = 0; i < 50; ++i) {
        // The system may still accept the first writes after the peer has closed, so their results
        // are ignored. Repeating them with event processing in between lets the failure reach the
        // link before the write that is checked.
        link.WriteData(QByteArray(1000, 'x'));
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(link.WriteData(QByteArray("x")));
    EXPECT_TRUE(link.IsError());
}

TEST_F(TcpSocketLink, HostNamesConnectAndCloseFreesTheSocket)
{
    TMyComObject link(QStringLiteral("localhost,%1").arg(server.port()));
    Connect(link);
    EXPECT_EQ(link.Close(), 0);
    EXPECT_FALSE(link.IsSocketConnection());
    EXPECT_FALSE(link.IsComOpen());
    // After Close() there is no socket left to ask, so the state is -1 rather than the 0 of a lost
    // connection, and the error is back to 0.
    EXPECT_EQ(link.SocketState(), -1);
    EXPECT_EQ(link.GetSocketError(), 0);
    EXPECT_FALSE(link.WriteData(QByteArray("x")));
    // Reopening connects again.
    Connect(link);
}

TEST(TReadFunc, SystemErrorsMapToTheLinkCodes)
{
    // ECONNRESET and 0 have no link code of their own here and show the fallback,
    // ERR_COM_UNKNOWN_SOCKET_ERROR.
    const std::pair<int, int32_t> cases[] = {
        {ENETDOWN, ERR_COM_NETWORK_IS_DOWN},         {ENETUNREACH, ERR_COM_NETWORK_IS_UNREACHABLE},
        {ECONNABORTED, ERR_COM_SW_CAUSED_CONNECTION_ABORT}, {EISCONN, ERR_COM_SOCKET_IS_ALREADY_CONNECTED},
        {ENOTCONN, ERR_COM_SOCKET_IS_NOT_CONNECTED}, {ETIMEDOUT, ERR_COM_NO_RESPONSE_FROM_SOCKET},
        {ECONNREFUSED, ERR_COM_SOCKET_CONNECTION_REFUSED}, {ECONNRESET, ERR_COM_UNKNOWN_SOCKET_ERROR},
        {0, ERR_COM_UNKNOWN_SOCKET_ERROR},
    };
    for (const auto &[systemError, code] : cases)
        EXPECT_EQ(TReadFunc::MapSocketError(systemError), code) << systemError;
}

TEST(TReadFunc, ErrorsSetTextAndEventAndAConnectClearsOnlyTheCode)
{
    EnsureCoreApplication();
    TReadFunc receiver;
    TClientSocket socket(&receiver);
    receiver.ClientSocketConnecting(socket);
    int code = ECONNREFUSED;
    receiver.ClientSocketError(socket, code, QStringLiteral("Connection refused"));
    // The handler takes the code by reference and sets it to 0. The system's number is still found
    // in the error text, the mapped code in SocketError().
    EXPECT_EQ(code, 0);
    EXPECT_EQ(receiver.SocketError(), ERR_COM_SOCKET_CONNECTION_REFUSED);
    // The error leaves the state at the 1 set by ClientSocketConnecting().
    EXPECT_EQ(receiver.SocketState(), 1);
    EXPECT_EQ(receiver.ErrorString(), QStringLiteral("Error code=%1  Error string=Connection refused").arg(ECONNREFUSED));
    // A failure sets the connect event too, so a thread waiting on it is released by either
    // outcome and has to check the error code afterwards.
    EXPECT_TRUE(receiver.ConnectEvent.IsSet());

    receiver.ClientSocketConnect(socket);
    EXPECT_EQ(receiver.SocketError(), 0);
    EXPECT_EQ(receiver.SocketState(), 3);
    // The old text outlives a successful connect. Whether there is an error must therefore be
    // judged by the code, not by the text.
    EXPECT_FALSE(receiver.ErrorString().isEmpty());

    // A read event on a socket that is not connected stores nothing.
    receiver.SocketRead(socket);
    EXPECT_FALSE(receiver.ReadDataEvent.IsSet());
    int none = 0;
    // Code 0 is still handled as an error: it maps to the unknown error, and an empty message
    // clears the text instead of giving one with "Error code=0".
    receiver.ClientSocketError(socket, none, QString());
    EXPECT_TRUE(receiver.ErrorString().isEmpty());
    EXPECT_EQ(receiver.SocketError(), ERR_COM_UNKNOWN_SOCKET_ERROR);
}

// ---- calibration library ----------------------------------------------------------------------------

namespace {

QString FakeCalPath(const char *variant)
{
    // The build must define VDU_FAKECAL_DIR as a string literal, since it is joined to the rest at
    // compile time. The variants share one file name and differ by folder only.
    return QStringLiteral(VDU_FAKECAL_DIR "/%1/EZCalibrationAPI.dll").arg(QLatin1String(variant));
}

// The test's own handle on the fake library: keeps its recorded state alive and scripts it.
struct FakeCal
{
    // Loading the same path again gives the library instance already in the process, so this
    // object and the link see the same recorded calls. It has to be created before the link and
    // outlive it; otherwise the record would go when the link unloads the library. The reset drops
    // what an earlier test left.
    FakeCal() : handle(dlopen(FakeCalPath("full").toLocal8Bit().constData(), RTLD_NOW))
    {
        if (handle)
            Fn<void (*)()>("FakeCal_Reset")();
    }
    ~FakeCal()
    {
        if (handle)
            dlclose(handle);
    }
    template <typename F>
    F Fn(const char *name) const
    {
        // The cast is unchecked: F has to match the exported function's signature exactly, and the
        // handle must be valid, which is why the tests assert it first.
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    std::string Calls() const { return Fn<const char *(*)()>("FakeCal_Calls")(); }
    std::string LastWrite() const { return Fn<const char *(*)()>("FakeCal_LastWrite")(); }
    int LastReadMax() const { return Fn<int32_t (*)()>("FakeCal_LastReadMax")(); }
    void Reply(const QByteArray &bytes) const
    {
        Fn<void (*)(const char *, int32_t)>("FakeCal_SetReadReply")(bytes.constData(), int32_t(bytes.size()));
    }
    void Result(const char *entry, int32_t rc) const { Fn<void (*)(const char *, int32_t)>("FakeCal_SetResult")(entry, rc); }

    void *handle;
};

// Sleeping moves the time forward instead of waiting, so timed waits end at once and can be
// measured through slept. The functions returned by Clock() hold this object's address, so it must
// stay in place for as long as the link may use them.
struct ManualClock
{
    int64_t now = 10000;
    int slept = 0;
    LinkClock Clock()
    {
        return {[this] { return now; }, [this](int ms) {
                    slept += ms;
                    now += ms;
                }};
    }
};

}  // namespace

TEST(LibraryLink, AMissingEntryPointGivesItsCodeAndTheLibraryIsUnloaded)
{
    // Each folder is named after the entry point its library lacks, which ties every missing
    // function to a code of its own. The last one holds no library, so loading itself fails.
    const std::pair<const char *, int32_t> cases[] = {
        {"EZCOpenA", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED},
        {"EZCClose", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED},
        {"EZCWriteCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED},
        {"EZCReadCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED},
        {"EZCInitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED},
        {"EZCUninitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED},
        {"EZ_Program_Mode", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED},
        {"EZCDefaultInit", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED},
        {"no-such-folder", ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED},
    };
    for (const auto &[variant, code] : cases) {
        TMyComObject link(FakeCalPath(variant));
        EXPECT_EQ(link.Open(), code) << variant;
        EXPECT_FALSE(link.Is_Int_EZCalibrationApiDll()) << variant;
        EXPECT_EQ(link.OpenEZCalibrationAPI(), 0) << variant;  // nothing loaded, nothing called
        EXPECT_FALSE(link.IsComOpen()) << variant;
        char buffer[8];
        uint32_t got = 0;
        int32_t ms = 0;
        EXPECT_EQ(link.ReadData(buffer, 8, got, ms), ERROR_COM_OBJECT_NO_READ_EVENT) << variant;
    }
}

TEST(LibraryLink, WritesAndReadsLinesThroughTheOpenConnection)
{
    FakeCal fake;
    ASSERT_NE(fake.handle, nullptr) << dlerror();
    ManualClock clock;
    TMyComObject link(FakeCalPath("full"));
    link.SetClock(clock.Clock());
    ASSERT_EQ(link.Open(), 0);
    EXPECT_TRUE(link.Is_Int_EZCalibrationApiDll());
    // Open() has only loaded the library. The connection is made by OpenEZCalibrationAPI(), so
    // until then the link is not open and a refused write leaves no call in the fake's record.
    EXPECT_FALSE(link.IsComOpen());
    EXPECT_FALSE(link.WriteData(QByteArray("early")));  // no connection yet
    EXPECT_EQ(fake.Calls(), "");

    ASSERT_EQ(link.OpenEZCalibrationAPI(), 0);
    EXPECT_EQ(fake.Calls(), "EZCInitialize;EZCOpenA;");
    EXPECT_TRUE(link.IsComOpen());
    EXPECT_TRUE(link.WriteData(QByteArray("AB\r")));
    EXPECT_EQ(fake.LastWrite(), "AB\r");

    // The read waits out the rest of 500 ms after the write and asks for at most 254 bytes.
    clock.now += 100;
    uint8_t buffer[1000] = {};
    uint32_t got = 0;
    int32_t ms = 7;
    // The write was at 10000 and the clock now stands at 10100, so the read sleeps 500 - 100 = 400
    // ms. A completed library read returns 1 and leaves ms alone.
    EXPECT_EQ(link.ReadData(buffer, sizeof buffer, got, ms), 1);
    EXPECT_EQ(clock.slept, 400);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(ms, 7);
    EXPECT_EQ(fake.LastReadMax(), 254);

    fake.Reply("no line end");
    // The result stays 1 although the reply has no line end; only the count of 0 tells the caller
    // that there is no line.
    EXPECT_EQ(link.ReadData(buffer, sizeof buffer, got, ms), 1);
    EXPECT_EQ(got, 0u);

    fake.Result("EZCReadCalibrationData", 3);
    EXPECT_EQ(link.ReadData(buffer, sizeof buffer, got, ms), ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED);
    // A failed read adds 25 to ms, here 7 to 32, unlike the successful reads above.
    EXPECT_EQ(ms, 7 + 25);

    EXPECT_EQ(link.CloseEZCalibrationAPI(), 0);
    EXPECT_FALSE(link.Is_Int_EZCalibrationApiDll());
    // Closing has to come before uninitializing. EZ_Program_Mode must exist for the library to
    // load, yet a whole session of opening, writing, reading and closing never calls it.
    EXPECT_NE(fake.Calls().find("EZCClose;EZCUninitialize;"), std::string::npos);
    EXPECT_EQ(fake.Calls().find("EZ_Program_Mode"), std::string::npos);
}

TEST(LibraryLink, TheConnectionCountsAsOpenOnlyAfterEZCOpenASucceeded)
{
    FakeCal fake;
    ASSERT_NE(fake.handle, nullptr);
    {
        // The block ends the link's life before the calls are compared, so whatever its destructor
        // calls is in the record as well.
        fake.Result("EZCInitialize", 9);
        TMyComObject link(FakeCalPath("full"));
        ASSERT_EQ(link.Open(), 0);
        EXPECT_EQ(link.OpenEZCalibrationAPI(), 9);  // passed back unchanged
        EXPECT_FALSE(link.IsComOpen());
    }
    EXPECT_EQ(fake.Calls(), "EZCInitialize;");  // nothing opened, so nothing closed

    // The reset also clears the scripted result 9; otherwise EZCInitialize would fail again and
    // EZCOpenA would not be reached.
    fake.Fn<void (*)()>("FakeCal_Reset")();
    fake.Result("EZCOpenA", 5);
    {
        TMyComObject link(FakeCalPath("full"));
        ASSERT_EQ(link.Open(), 0);
        // Unlike a failed EZCInitialize, whose 9 was passed through, a failed EZCOpenA is replaced
        // by the link's own code and the 5 is not returned.
        EXPECT_EQ(link.OpenEZCalibrationAPI(), ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED);
        EXPECT_FALSE(link.IsComOpen());
        EXPECT_FALSE(link.WriteData(QByteArray("x")));
        char buffer[4];
        uint32_t got = 0;
        int32_t ms = 0;
        EXPECT_EQ(link.ReadData(buffer, 4, got, ms), ERROR_COM_OBJECT_NO_READ_EVENT);
    }
    // Initializing succeeded and has to be undone, but no connection was opened, so EZCClose must
    // not appear.
    EXPECT_EQ(fake.Calls(), "EZCInitialize;EZCOpenA;EZCUninitialize;");

    fake.Fn<void (*)()>("FakeCal_Reset")();
    {
        TMyComObject link(FakeCalPath("full"));
        ASSERT_EQ(link.Open(), 0);
        ASSERT_EQ(link.OpenEZCalibrationAPI(), 0);
        fake.Result("EZCClose", 4);
        EXPECT_EQ(link.CloseEZCalibrationAPI(), ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED);
        // A failed close keeps the library loaded and the connection open, so that closing can be
        // tried again.
        EXPECT_TRUE(link.Is_Int_EZCalibrationApiDll());
        // Lets the destructor's second attempt succeed; this is why EZCClose appears twice in the
        // record below.
        fake.Result("EZCClose", 0);
    }
    // The destructor closes the connection that stayed open.
    EXPECT_EQ(fake.Calls(), "EZCInitialize;EZCOpenA;EZCClose;EZCClose;EZCUninitialize;");
}
