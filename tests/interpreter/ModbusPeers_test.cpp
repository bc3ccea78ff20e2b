// Our Modbus frames against independent peers: libmodbus as RTU server on a pty and as TCP server
// on loopback, pymodbus for device identification on RTU and TCP. The test writes our request straight to
// the peer and judges the peer's answer with our evaluator, reading until it stops asking for more.

#include "core/ErrorCodes.h"
#include "interpreter/ModbusDecoders.h"
#include "interpreter/ModbusFraming.h"
#include "support/FdIo.h"
#include "support/LibmodbusPeer.h"
#include "support/ModbusPeers.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace {

// Upper bound for one answer, in milliseconds. A peer that replies ends the wait much sooner.
constexpr int kAnswerTimeoutMs = 3000;

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot shorten or stretch a
// timeout.
int msSince(Clock::time_point t)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// Reads from fd until the evaluation gives something other than "incomplete" or the read timeout
// has passed; then -206, as the step function would end it.
int32_t awaitAnswer(int fd, int timeoutMs, const std::function<int32_t(const QByteArray &, int)> &evaluate)
{
    const Clock::time_point sent = Clock::now();
    QByteArray rx;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Waits at most 10 ms, so the evaluation also runs while the line is silent. RTU needs
        // that, because a wrong CRC turns into an error only through elapsed time.
        if (::poll(&p, 1, 10) > 0) {
            char buf[512];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // End of file or a read error adds nothing, and the loop then runs on until the
            // timeout.
            if (n > 0)
                rx.append(buf, n);
        }
        const int elapsed = msSince(sent);
        // The evaluation gets everything received since the start on each pass. Nothing is removed
        // here, so skipping an earlier frame is up to the evaluator.
        const int32_t rc = evaluate(rx, elapsed);
        if (rc != WARNING_INTERPRETER_INCOMPLETE_TELE)
            return rc;
        // Checked after the evaluation, so bytes from the last pass are still judged, and an
        // overdue RTU frame with a wrong CRC reports that error rather than a plain timeout.
        if (elapsed > timeoutMs)
            return ERROR_INTERPRETER_CMD_TIMEOUT;
    }
}

// Describes what the peer's input registers hold. Addresses are decimal here and hex in the
// commands: 30001 is 7531. Each value is 32 bits wide and takes two registers, hence the steps of
// two.
TInterpreterSettings settingsWithInputRegisters()
{
    TInterpreterSettings s;
    TModbusRTU_RegisterDef windspeed;
    windspeed.uRegAddr = 30001;
    windspeed.uDataType = enU32;
    windspeed.sByteOrder = "ABCD";
    // Copied so that the byte order carries over; only address and type differ.
    TModbusRTU_RegisterDef floatReg = windspeed;
    floatReg.uRegAddr = 30003;
    floatReg.uDataType = enMB_FLOAT;
    TModbusRTU_RegisterDef temp = windspeed;
    temp.uRegAddr = 30005;
    temp.uDataType = enS32;
    s.ModbusRTU.aRegisterDef = {windspeed, floatReg, temp};
    return s;
}

// One Modbus RTU conversation over the master side of a pty.
struct RtuClient {
    // The descriptor is borrowed and not closed here, so the pty must outlive the client.
    explicit RtuClient(int masterFd) : fd(masterFd) {}
    int fd;
    TInterpreterSettings settings = settingsWithInputRegisters();
    TModbusContext ctx;
    QByteArray result, value;
    QString summary;

    int32_t exchange(const QString &cmd, int timeoutMs = kAnswerTimeoutMs)
    {
        QByteArray frame;
        QString sendData;
        const int32_t built = BuildModbusRTURequest(cmd, ctx, frame, sendData);
        if (built != 0)
            return built;
        // RTU frames carry no transaction id, so bytes left over from an earlier exchange would be
        // taken for the start of this answer. They are read off before the request goes out.
        ReadUntilQuietFd(fd, 5);
        if (!WriteAllFd(fd, frame))
            return ERROR_INTERPRETER_SEND_STRING;
        // The same timeout goes to the evaluator and to the wait loop, so both agree on when an
        // answer is overdue.
        return awaitAnswer(fd, timeoutMs, [&](const QByteArray &rx, int elapsed) {
            return EvalModbusRTUAnswer(rx, elapsed, timeoutMs, settings, ctx, result, value, summary);
        });
    }
};

// Owns its socket and closes it on destruction, so it must not be copied. The context lives as
// long as the client, which is why transaction ids count up over several exchanges.
struct TcpClient {
    int fd = -1;
    TInterpreterSettings settings = settingsWithInputRegisters();
    TModbusContext ctx;
    QByteArray result, value;
    QString summary;

    ~TcpClient()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool connectTo(uint16_t port)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // If the connection fails, fd stays set and the destructor closes it. Call this once per
        // client, since a second call would overwrite the descriptor.
        return fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    }
    // Separate from awaitIt() so that a test can have two requests under way at once. A request
    // the builder refuses is not written.
    bool send(const QString &cmd)
    {
        QByteArray frame;
        QString sendData;
        return BuildModbusTCPRequest(cmd, ctx, frame, sendData) == 0 && WriteAllFd(fd, frame);
    }
    int32_t awaitIt()
    {
        return awaitAnswer(fd, kAnswerTimeoutMs, [&](const QByteArray &rx, int) {
            return EvalModbusTCPAnswer(rx, settings, ctx, result, value, summary);
        });
    }
    // A refused command and a failed write both come back as the send error here, whereas
    // RtuClient passes the builder's own code on.
    int32_t exchange(const QString &cmd) { return send(cmd) ? awaitIt() : ERROR_INTERPRETER_SEND_STRING; }
};

class ModbusLibmodbusRtu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(server.serveRtuDevice(pty.slavePath(), 1));
    }
    // Declared before the server so that it is destroyed after it; the server works on the slave
    // side.
    PtyPair pty;
    LibmodbusPeer server;
};

class ModbusLibmodbusTcp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.serveTcp());
        // The port can be asked for only once the server has been started.
        ASSERT_TRUE(client.connectTo(server.port()));
    }
    LibmodbusPeer server;
    TcpClient client;
};

}  // namespace

TEST_F(ModbusLibmodbusRtu, ReadsInputRegistersIntoTheirDefinitions)
{
    RtuClient c(pty.master());
    ASSERT_EQ(c.exchange("01;7531;04;0006;;"), 0);
    // Three values of four bytes each: 1F4 is 500, 47F12000 is the float 123456 and FFFFFF9C is
    // -100 in two's complement.
    EXPECT_EQ(c.value, QByteArray::fromHex("000001F447F12000FFFFFF9C"));
    EXPECT_EQ(c.summary, " (MODBUS-RESPONSE: SlaveAddr=01 FctCode=04 ByteCnt=0C DecodedData=500, 123456, -100)");
    // The evaluation also stores the decoded value in the matching register definition, here the
    // second one.
    EXPECT_EQ(c.settings.ModbusRTU.aRegisterDef[1].F32_Val, 123456.0f);
    EXPECT_EQ(c.ctx.sRecId, "1");
}

TEST_F(ModbusLibmodbusRtu, WritesSingleAndMultipleRegistersAndReadsThemBack)
{
    RtuClient c(pty.master());
    ASSERT_EQ(c.exchange("01;9C41;06;0001;1234;"), 0);
    // A write reply has no byte count, so the value is the echoed address followed by the data.
    EXPECT_EQ(c.value, QByteArray::fromHex("9C411234"));
    ASSERT_EQ(c.exchange("01;9C42;10;0003;ABCD0102FFFF;"), 0);
    // For a multiple write the field shown as RegData holds the number of registers written.
    EXPECT_EQ(c.summary, " (MODBUS-RESPONSE: SlaveAddr=01 FctCode=10 RegAddr=9C42 RegData=0003)");
    ASSERT_EQ(c.exchange("01;9C41;03;0004;;"), 0);
    // One read across both writes: the first register comes from function 06, the next three from
    // function 10.
    EXPECT_EQ(c.value, QByteArray::fromHex("1234ABCD0102FFFF"));
}

TEST_F(ModbusLibmodbusRtu, ReportsTheExceptionsOfThePeer)
{
    struct Case {
        const char *cmd;
        int32_t code;
    };
    // Code 2 is Modbus's "illegal data address". In the third case the start address is valid, as
    // the read of six registers above shows, but 17 registers run past what the peer offers.
    for (const Case &e : {Case{"01;0001;03;0001;;", 2}, Case{"01;0001;06;0001;0001;", 2},
                          Case{"01;7531;04;0011;;", 2}}) {
        SCOPED_TRACE(e.cmd);
        RtuClient c(pty.master());
        EXPECT_EQ(c.exchange(e.cmd), ERROR_INTERPRETER_MODBUS_EXCEPTION);
        EXPECT_EQ(c.ctx.iModbusErrorResult, e.code);
        EXPECT_TRUE(c.summary.endsWith(QStringLiteral("(MODBUS-EXCEPTION: 0x0%1)").arg(e.code)));
    }
}

TEST_F(ModbusLibmodbusTcp, ReadsWritesAndReportsExceptions)
{
    ASSERT_EQ(client.exchange("0001;0000;01;7531;04;0004;;"), 0);
    // 000B is 11: unit, function, byte count and eight data bytes for four registers.
    EXPECT_TRUE(client.summary.startsWith(" (MODBUS-RESPONSE: TransactionID=0001 ProtocolID=0000 Length=000B UnitID=01"));
    EXPECT_TRUE(client.summary.endsWith("DecodedData=500, 123456)"));

    ASSERT_EQ(client.exchange("0001;0000;01;9C41;06;0001;00FF;"), 0);
    ASSERT_EQ(client.exchange("0001;0000;01;9C42;10;0002;00010002;"), 0);
    ASSERT_EQ(client.exchange("0001;0000;01;9C41;03;0003;;"), 0);
    EXPECT_EQ(client.value, QByteArray::fromHex("00FF00010002"));
    // This is the fourth request on the connection, so its id is 4 although each command says
    // 0001.
    EXPECT_TRUE(client.summary.contains("TransactionID=0004 "));

    EXPECT_EQ(client.exchange("0001;0000;01;0001;04;0001;;"), ERROR_INTERPRETER_MODBUS_EXCEPTION);
    EXPECT_EQ(client.ctx.iModbusErrorResult, 2);
}

TEST_F(ModbusLibmodbusTcp, TakesTheAnswerOfTheCurrentRequestAfterALateOne)
{
    // The first answer is not awaited; it arrives in front of the second one.
    ASSERT_TRUE(client.send("0100;0000;01;7531;04;0002;;"));
    // Both answers have the same length and layout, so only the transaction id tells them apart.
    ASSERT_TRUE(client.send("0100;0000;01;7533;04;0002;;"));
    ASSERT_EQ(client.awaitIt(), 0);
    EXPECT_EQ(client.ctx.uModbusReq_TransactionID, 0x0101);
    // Register 7533 is 30003, the float. The first answer would have given 000001F4.
    EXPECT_EQ(client.value, QByteArray::fromHex("47F12000"));
    EXPECT_EQ(client.result.left(2), QByteArray::fromHex("0101"));
}

TEST(ModbusPymodbusRtu, ReadsTheDeviceIdentificationOfThePeer)
{
    if (!PymodbusDevIdServer::Available())
        GTEST_SKIP() << "python3-pymodbus is not installed";
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    PymodbusDevIdServer server;
    ASSERT_TRUE(server.start(pty.slavePath(), 1));

    RtuClient c(pty.master());
    // pymodbus reports conformity level 0x83 (extended, with individual access).
    ASSERT_EQ(c.exchange("01;0E01;2B;0000;;"), 0) << c.summary.toStdString();
    // A reference into the context, so the checks below see what the later exchanges add.
    const auto &ids = c.ctx.aMODBUS_DeviceIdentification;
    EXPECT_EQ(ids[0].uObjStrValue, "Simulated Maker");
    EXPECT_EQ(ids[1].uObjStrValue, "SIM-43");
    EXPECT_EQ(ids[2].uObjStrValue, "1.2");
    EXPECT_EQ(ids[2].uObjLength, 3);
    // Code 01 asks for the basic objects only, so object 4 is still empty until the request with
    // code 02.
    EXPECT_TRUE(ids[4].uObjStrValue.isEmpty());
    EXPECT_TRUE(c.summary.contains(" ObjectId=01 ObjectLength=06 ObjectValue=SIM-43 "));

    ASSERT_EQ(c.exchange("01;0E02;2B;0000;;"), 0);
    EXPECT_EQ(ids[4].uObjStrValue, "Sim Station");
    EXPECT_EQ(ids[6].uObjStrValue, "devid test");

    // Code 04 asks for one single object, the one named in the count field, here 5.
    ASSERT_EQ(c.exchange("01;0E04;2B;0005;;"), 0);
    EXPECT_EQ(ids[5].uObjStrValue, "Sim Model");

    // A wrong code in the request makes the peer answer with an exception.
    EXPECT_EQ(c.exchange("01;0E07;2B;0000;;"), ERROR_INTERPRETER_MODBUS_EXCEPTION);
    // Code 3 is Modbus's "illegal data value": the function is known but 07 is not a valid read
    // code.
    EXPECT_EQ(c.ctx.iModbusErrorResult, 3);
}

TEST(ModbusPymodbusTcp, ReadsTheDeviceIdentificationOfThePeer)
{
    if (!PymodbusDevIdServer::Available())
        GTEST_SKIP() << "python3-pymodbus is not installed";
    PymodbusDevIdTcpServer server;
    ASSERT_TRUE(server.start(1));
    // Declared after the server, so the connection is closed before the server goes away.
    TcpClient c;
    ASSERT_TRUE(c.connectTo(server.port()));

    ASSERT_EQ(c.exchange("0001;0000;01;0E01;2B;0000;;"), 0) << c.summary.toStdString();
    const auto &ids = c.ctx.aMODBUS_DeviceIdentification;
    EXPECT_EQ(ids[0].uObjStrValue, "Simulated Maker");
    EXPECT_EQ(ids[1].uObjStrValue, "SIM-43");
    EXPECT_EQ(ids[2].uObjStrValue, "1.2");
    EXPECT_TRUE(c.summary.contains(" ObjectId=01 ObjectLength=06 ObjectValue=SIM-43 "));

    // The same single-object request as on RTU, with the transaction and protocol fields in front;
    // the MEI type and code still travel in the address field.
    ASSERT_EQ(c.exchange("0001;0000;01;0E04;2B;0005;;"), 0);
    EXPECT_EQ(ids[5].uObjStrValue, "Sim Model");

    EXPECT_EQ(c.exchange("0001;0000;01;0E07;2B;0000;;"), ERROR_INTERPRETER_MODBUS_EXCEPTION);
    EXPECT_EQ(c.ctx.iModbusErrorResult, 3);
}
