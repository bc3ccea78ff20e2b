// The auto-detection end to end: a reader thread on a real serial link (pty) or TCP link runs
// "%AUTO_DETECT%" against our simulated instruments, which answer only at their own baud rate and
// bus ID, and hands back the result block.

#include "AutoDetectFixture.h"

#include "interpreter/ProductData.h"
#include "sim/IdentSimInstrument.h"
#include "sim/ModbusSimInstrument.h"

namespace {

QByteArray rtuFrame(const QByteArray &head)
{
    QByteArray frame = head;
    uint16_t crc = 0xFFFF;
    for (char c : head) {
        crc ^= uint8_t(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

}  // namespace

TEST(AutoDetectSearch, SensorIsFoundAtTheThirdRateOfTheList)
{
    SearchPort port(97);
    ASSERT_EQ(port.opened, 0);
    IdentSimInstrument sim(1);
    IdentSimInstrument::presetSensor(sim);
    sim.attachPty(port.pty.master(), 38400);
    sim.start();

    const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), kFourRates);
    EXPECT_EQ(cmd.iError, ERROR_NO_ERROR);  // TA1 and TA2 answers end the run with 0
    const TAutoDetectDevPara res = parse(cmd);
    EXPECT_EQ(res.sName, QStringLiteral("unknown device"));
    EXPECT_EQ(res.sArtNo, QStringLiteral("4.1234.56.789"));
    EXPECT_EQ(res.sSW_Version, QStringLiteral("2.15"));
    EXPECT_EQ(res.sId, QStringLiteral("01"));
    EXPECT_EQ(res.sPort, QStringLiteral("COM97"));
    EXPECT_EQ(res.sBaudrate, QStringLiteral("38400"));
    EXPECT_EQ(res.sInterpreter, QStringLiteral("VAREK"));
    EXPECT_EQ(res.iDatabits, 8);
    EXPECT_EQ(port.pty.slaveBaudrate(), 38400);  // the fourth rate was never set
    EXPECT_TRUE(cmd.sAutoDetectData.contains(QStringLiteral("AUTO-DETECTION: END")));
}

TEST(AutoDetectSearch, StartBusIdAndWrongIdAnswersAreFinds)
{
    SearchPort port(98);
    ASSERT_EQ(port.opened, 0);
    IdentSimInstrument sim(12);
    IdentSimInstrument::presetFamilySensor(sim);
    sim.attachPty(port.pty.master(), 19200);
    sim.start();

    // Addressed by its own ID: plain answers.
    TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%12"), {"19200"});
    EXPECT_EQ(cmd.iError, ERROR_NO_ERROR);
    TAutoDetectDevPara res = parse(cmd);
    EXPECT_EQ(res.sId, QStringLiteral("12"));
    EXPECT_EQ(res.sName, QString::fromLatin1(ProductData::kDeviceNames[0].name.data()));
    EXPECT_EQ(res.sDT, QStringLiteral("1"));  // the family goes on past TT to DT
    EXPECT_TRUE(sim.requests().front().bytes.startsWith("12SV"));

    // Addressed by 99: the answer carries another ID (-211), which the search accepts.
    cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {"19200"});
    EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_VAREK_WRONG_ID_NO);
    EXPECT_TRUE(accepted(cmd));
    res = parse(cmd);
    EXPECT_EQ(res.sId, QStringLiteral("12"));
    EXPECT_EQ(res.sArtNo, QStringLiteral("4.3800.00.000"));

    // Another ID is not answered at all.
    cmd = port.search(QStringLiteral("%AUTO_DETECT%13"), {"19200"});
    EXPECT_FALSE(accepted(cmd));
}

TEST(AutoDetectSearch, ExactRequestSequenceForAStartId)
{
    SearchPort port(99);
    ASSERT_EQ(port.opened, 0);
    // Answers SV only, so every request of the list goes out, the silent ones twice.
    IdentSimInstrument sim(12);
    sim.setAnswer("SV", "101");
    sim.attachPty(port.pty.master(), 0);
    sim.start();

    const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%12"), {"9600"});
    EXPECT_EQ(cmd.iError, ERROR_NO_ERROR);  // listed although only SV was answered
    EXPECT_EQ(parse(cmd).sSW_Version, QStringLiteral("1.01"));

    const QByteArray ta = rtuFrame(QByteArray::fromHex("0C03AFC90004"));
    const QByteArray sv = rtuFrame(QByteArray::fromHex("0C03AFCD0002"));
    QList<QByteArray> expected = {"12SV\r"};
    for (const QByteArray &r : {QByteArray("12CS\r"), QByteArray("12TA1\r"), QByteArray("12TA2\r"), QByteArray("12TT\r"),
                                QByteArray("12DT\r"), ta, sv})
        expected << r << r;
    QList<QByteArray> sent;
    for (const SimFrameServer::Request &r : sim.requests())
        sent << r.bytes;
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(sent.mid(0, expected.size()), expected);
    // Then the older logger's LL (in the link's own framing) and TF20, twice each.
    ASSERT_EQ(sent.size(), expected.size() + 4);
    EXPECT_TRUE(sent[expected.size()].contains("LL"));
    EXPECT_EQ(sent.mid(expected.size() + 2), (QList<QByteArray>{"12TF20\r", "12TF20\r"}));
}

TEST(AutoDetectSearch, NothingConnectedEndsWithTimeoutAndTheLog)
{
    SearchPort port(96);
    ASSERT_EQ(port.opened, 0);
    const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {"9600", "19200"});
    EXPECT_EQ(cmd.iError, ERROR_INTERPRETER_CMD_TIMEOUT);
    const QString log = QString::fromLatin1(cmd.sCmdParaRes);
    EXPECT_TRUE(log.startsWith(QStringLiteral("baudrate=9600\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("baudrate=19200\r\n")));
    EXPECT_EQ(log.count(QStringLiteral(": 99SV\r\n")), 4);
    EXPECT_EQ(log.count(QStringLiteral(": 99TF20\r\n")), 4);
    EXPECT_FALSE(log.contains(QStringLiteral("99CS")));
}

TEST(AutoDetectSearch, ModbusInstrumentAtAddress5AndLoggerAreFound)
{
    {
        SearchPort port(95);
        ASSERT_EQ(port.opened, 0);
        ModbusSimInstrument sim(5);
        sim.setArticleNumber(4123456789ULL);
        sim.setFirmwareVersion(207);
        sim.attachPty(port.pty.master(), 19200);
        // Noise at the wrong rate must not be taken for an instrument.
        sim.setNoiseAtWrongBaudrate(QByteArray::fromHex("00fe13"));
        sim.start();

        const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {"9600", "19200"});
        EXPECT_EQ(cmd.iError, ERROR_NO_ERROR);
        const TAutoDetectDevPara res = parse(cmd);
        EXPECT_EQ(res.sInterpreter, QStringLiteral("MODBUS RTU"));
        EXPECT_EQ(res.sId, QStringLiteral("5"));
        EXPECT_EQ(res.sBaudrate, QStringLiteral("19200"));
        EXPECT_EQ(res.sArtNo, QStringLiteral("4.1234.56.789"));
        EXPECT_EQ(res.sSW_Version, QStringLiteral("2.07"));
        // The version request went to the answering address.
        EXPECT_EQ(sim.requests().last().bytes, rtuFrame(QByteArray::fromHex("0503AFCD0002")));
    }
    {
        SearchPort port(94);
        ASSERT_EQ(port.opened, 0);
        IdentSimInstrument sim(3);
        IdentSimInstrument::presetLogger(sim);
        sim.attachPty(port.pty.master(), 9600);
        sim.start();
        const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {"9600"});
        EXPECT_TRUE(accepted(cmd));
        const TAutoDetectDevPara res = parse(cmd);
        EXPECT_EQ(res.sArtNo, QString::fromLatin1(ProductData::kLoggerVariants[0].artNoPattern.data()));
        EXPECT_EQ(res.sName, QStringLiteral("unknown device"));
        EXPECT_EQ(res.sTT, QStringLiteral("0"));
        for (const SimFrameServer::Request &r : sim.requests())
            EXPECT_FALSE(r.bytes.startsWith("99TA")) << r.bytes.constData();
    }
}

// A program connects anew for each job: the simulator serves the next client once one has gone.
TEST(AutoDetectSearch, ASecondConnectionToTheSameTcpInstrumentIsServedToo)
{
    ModbusSimInstrument sim(7, true);
    sim.setArticleNumber(4123456789ULL);
    sim.setFirmwareVersion(1234);
    const int tcpPort = sim.listenTcp();
    ASSERT_GT(tcpPort, 0);
    sim.start();
    for (int round = 0; round < 2; ++round) {
        SearchPort port(0, QStringLiteral("127.0.0.1,%1").arg(tcpPort));
        ASSERT_EQ(port.opened, 0);
        const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {});
        EXPECT_EQ(cmd.iError, ERROR_NO_ERROR) << "round " << round;
        EXPECT_EQ(parse(cmd).sArtNo, QStringLiteral("4.1234.56.789")) << "round " << round;
    }
    EXPECT_EQ(sim.requestCount(), 4);
}

TEST(AutoDetectSearch, ModbusTcpInstrumentAnswersTheTwoRequests)
{
    ModbusSimInstrument sim(7, true);
    sim.setArticleNumber(4123456789ULL);
    sim.setFirmwareVersion(1234);
    const int tcpPort = sim.listenTcp();
    ASSERT_GT(tcpPort, 0);
    sim.start();
    SearchPort port(0, QStringLiteral("127.0.0.1,%1").arg(tcpPort));
    ASSERT_EQ(port.opened, 0);

    const TReaderCmd cmd = port.search(QStringLiteral("%AUTO_DETECT%"), {});
    EXPECT_EQ(cmd.iError, ERROR_NO_ERROR);
    const TAutoDetectDevPara res = parse(cmd);
    EXPECT_EQ(res.sInterpreter, QStringLiteral("MODBUS OVER TCP/IP"));
    EXPECT_EQ(res.sIP_Address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(res.sIP_Port_No, QString::number(tcpPort));
    EXPECT_EQ(res.sArtNo, QStringLiteral("4.1234.56.789"));
    EXPECT_EQ(res.sSW_Version, QStringLiteral("12.34"));
    EXPECT_EQ(res.sId, QStringLiteral("0"));  // the unit id of the request
    EXPECT_TRUE(res.sBaudrate.isEmpty());
    EXPECT_EQ(sim.requestCount(), 2);
}
