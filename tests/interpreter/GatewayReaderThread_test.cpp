// The maker's protocol tunnelled through the building-bus gateway: reader thread, step function
// and serial link against our gateway simulator on a pty.
#include "interpreter/ReaderThread.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "sim/GatewaySimInstrument.h"
#include "support/PtyPair.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr int kPort = 94;

// The simulator is addressed as "1", which appears as "01" in the requests, and both directions
// end with a CR (#0D). The write group address 1234 is the one expected in the request
// description.
TInterpreterSettings gatewaySettings(int readTimeoutMs)
{
    TInterpreterSettings s;
    s.sInterpreter = QString::fromLatin1(aINTERPRETER_STRING_TYPES[enELKA_KNX_GATEWAY_RS232_INTERPRETER]);
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.sChecksumType = QStringLiteral("keine Pruefsumme");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = readTimeoutMs;
    s.iTimeoutWrite = 300;
    s.ElkaKnxGatewayRS232.sWriteGroupAddress = QStringLiteral("1234");
    return s;
}

// Members are destroyed in reverse order, so the reader thread goes first, then the port it uses,
// then the simulator and the pty beneath them. Keep this order when adding members.
struct GatewayRig
{
    PtyPair pty;
    GatewaySimInstrument sim;
    std::unique_ptr<TMyComObject> com;
    std::unique_ptr<ReaderThread> thread;

    explicit GatewayRig(int readTimeoutMs = 400)
    {
        com = std::make_unique<TMyComObject>(pty.mapToComPort(kPort, 9600));
        EXPECT_EQ(com->Open(), 0);
        sim.attachPty(pty.master(), 0);
        // The simulator already runs before the reader thread is resumed, so the first request
        // finds a listener.
        sim.start();
        thread = std::make_unique<ReaderThread>();
        // The thread receives a plain pointer while com stays the owner, so the port must outlive
        // the thread.
        thread->Init(com.get(), gatewaySettings(readTimeoutMs), ReaderControls{}, QStringLiteral("Gateway"));
        thread->Resume();
    }
    // Ends the reader thread while the port and the simulator still exist.
    ~GatewayRig() { thread.reset(); }

    // The 10 s limit lies well above the longest read timeout used here (3 s), so a command that
    // times out still comes back with its own error. If the limit passes, the test is marked as
    // failed but goes on with the command as it stands.
    TReaderCmd run(const QString &text)
    {
        TReaderCmd cmd;
        cmd.sCmd = text;
        EXPECT_TRUE(RunCommand(*thread, cmd, 10s)) << text.toStdString();
        return cmd;
    }
};

}  // namespace

TEST(GatewayReaderThread, AnswerCollectedFromGatewayPacketsIsEvaluatedAsTheMakersAnswer)
{
    using Fault = GatewaySimInstrument::Fault;
    // A wrong checksum or an ACK before the answer is passed over; the good packets still count.
    for (const Fault fault : {Fault::None, Fault::BadChecksumFirst, Fault::AckFirst}) {
        SCOPED_TRACE(int(fault));
        // A fresh rig for every fault keeps the recorded requests apart, so the list checked below
        // holds this round's request alone.
        GatewayRig rig;
        // The answer has 22 characters and a packet carries 14, so the reader has to join 14 and 8
        // before it finds the closing CR.
        rig.sim.setAnswer("!01TT12.5 C plus more\r");  // two answer packets
        rig.sim.setFault(fault);
        const TReaderCmd cmd = rig.run(QStringLiteral("TT"));
        EXPECT_EQ(cmd.iError, 0);
        EXPECT_EQ(cmd.sCmdParaRes, "12.5 C plus more");
        // A single entry shows that the request was not repeated because of the bad packet or the
        // ACK.
        EXPECT_EQ(rig.sim.makerRequests(), QList<QByteArray>{"01TT\r"});
        EXPECT_TRUE(cmd.sRequestData.contains(QStringLiteral("(Funktionsbyte: 0B, Gruppenadresse: 1234")));
    }
}

TEST(GatewayReaderThread, LongRequestTravelsInTwoPacketsAndTooLongIsNeverWritten)
{
    GatewayRig rig;
    rig.sim.setAnswer("!01SN12345678901234\r");
    const TReaderCmd cmd = rig.run(QStringLiteral("SN12345678901234"));
    EXPECT_EQ(cmd.iError, 0);
    // The 19 characters, address and CR included, travel as 14 and 5, and the simulator puts them
    // together again.
    EXPECT_EQ(rig.sim.makerRequests(), QList<QByteArray>{"01SN12345678901234\r"});
    EXPECT_EQ(rig.sim.packets().size(), 2);

    // With the address and the CR this makes 35 characters, more than the 28 that two packets
    // hold. The packet count below stays at 2 because nothing of it reaches the line.
    const TReaderCmd tooLong = rig.run(QStringLiteral("SN") + QString(30, QLatin1Char('7')));
    EXPECT_EQ(tooLong.iError, ERROR_INTERPRETER_SEND_STRING);
    EXPECT_EQ(rig.sim.packets().size(), 2);
}

TEST(GatewayReaderThread, GatewayErrorEndsTheCommandAtOnceWhileBadPacketsEndByTimeout)
{
    GatewayRig rig(3000);
    rig.sim.setFault(GatewaySimInstrument::Fault::ErrorPacket);
    rig.sim.setErrorText("07");
    const auto started = std::chrono::steady_clock::now();
    const TReaderCmd failed = rig.run(QStringLiteral("TT"));
    EXPECT_EQ(failed.iError, ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED);
    // Only the start is compared, since the decoder hands on the checksum digits behind the error
    // text.
    EXPECT_TRUE(failed.sCmdRes.startsWith("07"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);  // not by the 3 s read timeout

    rig.sim.setFault(GatewaySimInstrument::Fault::BadChecksumOnly);
    rig.sim.setAnswer("!01TT1\r");
    // No packet with a valid checksum ever arrives, so the command uses up the whole 3 s read
    // timeout before it fails.
    EXPECT_EQ(rig.run(QStringLiteral("TT")).iError, ERROR_INTERPRETER_CMD_TIMEOUT);
}
