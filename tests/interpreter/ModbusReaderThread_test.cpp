// Modbus end to end: a request string posted to the reader thread goes out over a real link (pty
// or loopback TCP) to libmodbus as the server, and the answer comes back checked and decoded into
// the register definitions. The same suite runs over Modbus RTU and Modbus TCP.
#include "interpreter/ReaderThread.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "sim/ModbusSimInstrument.h"
#include "support/LibmodbusPeer.h"
#include "support/AppEnvironment.h"
#include "support/EventPump.h"
#include "support/RunCommand.h"
#include "support/PtyPair.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Port number passed to mapToComPort by the RTU rigs; a TCP rig gets a host and port string
// instead.
constexpr int kPort = 99;


// Defines three 32-bit values at 30001, 30003 and 30005. Each takes two 16-bit registers, so the
// addresses lie two apart without a gap and one read of six registers from 30001 fills all three.
TInterpreterSettings modbusSettings(bool tcp)
{
    TInterpreterSettings s;
    s.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[tcp ? enMODBUS_RTU_TCP_IP_INTERPRETER
                                                                 : enMODBUS_RTU_INTERPRETER]);
    // The request to an unanswered address waits for this read timeout to run out, so a larger
    // value slows the suite.
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 300;
    TModbusRTU_RegisterDef windspeed;
    windspeed.uRegAddr = 30001;
    windspeed.uDataType = enU32;
    windspeed.sByteOrder = QStringLiteral("ABCD");
    TModbusRTU_RegisterDef pressure = windspeed;
    pressure.uRegAddr = 30003;
    pressure.uDataType = enMB_FLOAT;
    TModbusRTU_RegisterDef temperature = windspeed;
    temperature.uRegAddr = 30005;
    temperature.uDataType = enS32;
    s.ModbusRTU.aRegisterDef = {windspeed, pressure, temperature};
    return s;
}


// One link to a Modbus server and a reader thread on it; members go in reverse order, so the thread
// stops before its link and the link before the server.
struct ModbusRig
{
    ScopedCoreApplication app;
    PtyPair pty;
    std::unique_ptr<TMyComObject> com;
    ComLink *link = nullptr;
    std::unique_ptr<ReaderThread> thread;

    // Opens the link before the thread exists and resumes the thread only after Init has given it
    // link and settings. On false there is no thread, so callers must assert the result before
    // using run or registerDef.
    bool start(const QString &iface, bool tcp)
    {
        com = std::make_unique<TMyComObject>(iface, 1000, tcp);
        if (com->Open() != 0)
            return false;
        link = com.get();
        thread = std::make_unique<ReaderThread>();
        thread->Init(link, modbusSettings(tcp), {}, QStringLiteral("Device"));
        thread->Resume();
        return true;
    }
    // Ends the thread while its link still exists, then drops the link. It may also follow a
    // failed start, since resetting an empty pointer does nothing.
    void stop()
    {
        thread.reset();
        link = nullptr;
        com.reset();
    }
    // RunCommand fills the record in place. A command that does not finish only marks the test as
    // failed, and the record is still returned.
    TReaderCmd run(const QString &request)
    {
        TReaderCmd cmd;
        cmd.sCmd = request;
        EXPECT_TRUE(RunCommand(*thread, cmd)) << request.toStdString();
        return cmd;
    }
    // Reads the definition from a fresh copy of the thread's settings, so it shows what the last
    // answer decoded into them. An index outside the list gives a default definition.
    TModbusRTU_RegisterDef registerDef(int index) const
    {
        TInterpreterSettings s;
        thread->GetSettings(s);
        return s.ModbusRTU.aRegisterDef.value(index);
    }
};

struct LinkCase
{
    const char *name;
    bool tcp;
    const char *prefix;  // the request string's fields before the register address
    // "7531;04;0002;;" and the peer's answer on the wire, hexadecimal (RTU CRCs worked out apart).
    const char *readTwoRequest;
    const char *readTwoAnswer;
};

// The TCP prefix holds transaction, protocol and unit but no length. The length appears only in
// the frame: 0006 counts unit, function, address and count, and the answer's 0007 counts unit,
// function, byte count and four data bytes.
const LinkCase kLinks[] = {
    {"Rtu", false, "01;", "010475310002" "3A08", "0104040000" "01F4" "FB93"},
    {"Tcp", true, "0001;0000;01;", "000100000006" "010475310002", "000100000007" "0104040000" "01F4"},
};

// The peer is declared after the rig and would be destroyed before it, so TearDown stops the rig
// explicitly first.
class ModbusReaderThread : public ::testing::TestWithParam<LinkCase>
{
protected:
    // The peer has to serve before the rig opens its link; over TCP its port number is also needed
    // for the interface string.
    void SetUp() override
    {
        const LinkCase &c = GetParam();
        QString iface;
        if (c.tcp) {
            ASSERT_TRUE(peer.serveTcp());
            iface = QStringLiteral("127.0.0.1,%1").arg(peer.port());
        } else {
            ASSERT_TRUE(rig.pty.ok());
            ASSERT_TRUE(peer.serveRtu(rig.pty.master(), 1));
            iface = rig.pty.mapToComPort(kPort, 19200);
        }
        ASSERT_TRUE(rig.start(iface, c.tcp));
    }
    // Runs even when an assertion in SetUp failed, so it has to cope with a rig that never
    // started.
    void TearDown() override
    {
        rig.stop();
        peer.stop();
    }
    TReaderCmd run(const char *fields) { return rig.run(QLatin1String(GetParam().prefix) + QLatin1String(fields)); }

    ModbusRig rig;
    LibmodbusPeer peer;
};

}  // namespace

TEST_P(ModbusReaderThread, ReadRequestGoesOutAsItsFrameAndTheAnswerIsDecodedIntoTheDefinitions)
{
    const LinkCase &c = GetParam();
    // 0x7531 is 30001, and two registers make four data bytes: 000001F4, which is 500.
    const TReaderCmd two = run("7531;04;0002;;");
    EXPECT_EQ(two.iError, 0);
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests()[0].toHex().toUpper(), QByteArray(c.readTwoRequest));
    EXPECT_EQ(two.sCmdRes, QByteArray::fromHex(c.readTwoAnswer));
    EXPECT_EQ(two.sCmdParaRes, QByteArray::fromHex("000001F4"));

    const TReaderCmd six = run("7531;04;0006;;");
    EXPECT_EQ(six.iError, 0);
    EXPECT_EQ(six.iModbusException, 0);
    // Six registers give 12 bytes (0C): 000001F4 is 500, 47F12000 is the float 123456 and FFFFFF9C
    // is -100 in two's complement.
    EXPECT_EQ(six.sCmdParaRes, QByteArray::fromHex("000001F447F12000FFFFFF9C"));
    EXPECT_TRUE(six.sSendData.startsWith(QLatin1String(" (MODBUS-RESPONSE: ")));
    EXPECT_TRUE(six.sSendData.endsWith(QLatin1String(" FctCode=04 ByteCnt=0C DecodedData=500, 123456, -100)")))
        << six.sSendData.toStdString();
    EXPECT_EQ(rig.registerDef(0).U32_Val, 500u);
    EXPECT_EQ(rig.registerDef(1).F32_Val, 123456.0f);
    EXPECT_EQ(rig.registerDef(2).S32_Val, -100);
}

TEST_P(ModbusReaderThread, WrittenRegistersAreEchoedAndReadBack)
{
    const TReaderCmd single = run("9C41;06;0001;1234;");
    EXPECT_EQ(single.iError, 0);
    // A single write (06) is echoed with address and value, a multiple write (10) with address and
    // register count.
    EXPECT_EQ(single.sCmdParaRes, QByteArray::fromHex("9C411234"));

    const TReaderCmd multiple = run("9C42;10;0003;ABCD0102FFFF;");
    EXPECT_EQ(multiple.iError, 0);
    EXPECT_EQ(multiple.sCmdParaRes, QByteArray::fromHex("9C420003"));
    EXPECT_TRUE(multiple.sSendData.endsWith(QLatin1String(" FctCode=10 RegAddr=9C42 RegData=0003)")));
    ASSERT_EQ(peer.requests().size(), 2);
    // The byte count 06, two for each of the three registers, is not in the request string and is
    // added to the frame. Only this middle part is compared, because header and checksum differ
    // between the links.
    EXPECT_TRUE(peer.requests()[1].contains(QByteArray::fromHex("109C42000306ABCD0102FFFF")));

    const TReaderCmd back = run("9C41;03;0004;;");
    EXPECT_EQ(back.iError, 0);
    // 9C41 to 9C44 cover both writes, so the single value comes first and the three others follow.
    EXPECT_EQ(back.sCmdParaRes, QByteArray::fromHex("1234ABCD0102FFFF"));
}

TEST_P(ModbusReaderThread, ExceptionOfThePeerEndsTheCommandWithItsCodeAndTheLinkStaysInStep)
{
    // The third request starts at an address that can be read, but asks for 17 registers (0x11)
    // and so runs past the range the peer offers.
    for (const char *fields : {"0001;03;0001;;", "0001;06;0001;0001;", "7531;04;0011;;"}) {
        SCOPED_TRACE(fields);
        const TReaderCmd cmd = run(fields);
        EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_MODBUS_EXCEPTION);
        EXPECT_EQ(cmd.iModbusException, 2);
        EXPECT_TRUE(cmd.sSendData.endsWith(QLatin1String(") (MODBUS-EXCEPTION: 0x02)"))) << cmd.sSendData.toStdString();
        // Over TCP seven header bytes precede function and exception code; over RTU it is address,
        // function, code and two CRC bytes.
        EXPECT_EQ(cmd.sCmdRes.size(), GetParam().tcp ? 9 : 5);
    }
    // The exception code belongs to its command only.
    const TReaderCmd next = run("7533;04;0002;;");
    EXPECT_EQ(next.iError, 0);
    EXPECT_EQ(next.iModbusException, 0);
    // 0x7533 is 30003, the address of the float definition.
    EXPECT_EQ(next.sCmdParaRes, QByteArray::fromHex("47F12000"));
}

// The generator puts the link's name, Rtu or Tcp, into the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Links, ModbusReaderThread, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST(ModbusReaderThreadRtu, RequestToAddressZeroTakesTheAnswerOfWhicheverInstrumentResponds)
{
    ModbusRig rig;
    ASSERT_TRUE(rig.pty.ok());
    ModbusSimInstrument sim(5);
    sim.setFirmwareVersion(0x00010203);
    sim.attachPty(rig.pty.master(), 0);
    sim.start();
    ASSERT_TRUE(rig.start(rig.pty.mapToComPort(kPort, 19200), false));

    const TReaderCmd any = rig.run(QStringLiteral("00;AFCD;03;0002;;"));
    EXPECT_EQ(any.iError, 0);
    // The answer carries address 05 although the request went to 00; for any other requested
    // address the two would have to agree.
    EXPECT_EQ(any.sCmdRes.left(3), QByteArray::fromHex("050304"));
    EXPECT_EQ(any.sCmdParaRes, QByteArray::fromHex("00010203"));
    EXPECT_TRUE(any.sSendData.startsWith(QLatin1String(" (MODBUS-RESPONSE: SlaveAddr=05 FctCode=03 ByteCnt=04")))
        << any.sSendData.toStdString();
    ASSERT_EQ(sim.requestCount(), 1);
    EXPECT_EQ(sim.requests()[0].bytes.left(6), QByteArray::fromHex("0003AFCD0002"));

    // An address nobody has stays unanswered and the command ends by its read timeout.
    EXPECT_EQ(rig.run(QStringLiteral("07;AFCD;03;0002;;")).iError, ERROR_INTERPRETER_CMD_TIMEOUT);
    // Thread and link stop before the simulator; the pty both were using closes later with the
    // rig.
    rig.stop();
    sim.stop();
}
