// The maker's-protocol answer check over whatever an instrument sends: framing, start and
// terminator search, multi-line settling, XOR checksum, the inner check (ID, echo) and the parameter
// check, for the protocol types and settings that decide the path.
#include "interpreter/VarekProtocol.h"

#include "FuzzInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

// With iNumCharsPerCmd at 2, TT and SV are bare commands, TT5 and TF20 carry characters beyond the
// command, and 05SV has digits in front of it. TR is also the text set as sCmdMomentanwerte.
constexpr const char *kCommands[] = {"TT", "SV", "TT5", "TTab", "TA1", "05SV", "TR", "CS", "TF20"};
constexpr int kProtocols[] = {enTX83_INTERPRETER, enVAREK_INTERPRETER, enELKA_KNX_GATEWAY_RS232_INTERPRETER};
constexpr const char *kTerminators[] = {"\r", "\r\n", "\n", "#"};
constexpr const char *kEndMarks[] = {"", "", "END\r", "\r\r"};

}  // namespace

// One input is split into settings, framing, request and answer. The flags and picks are drawn in
// a fixed order ahead of rest(), so adding, removing or moving one gives a stored input another
// meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sIdentifikationsNummer = in.flag() ? QStringLiteral("1") : QString();
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 300;
    s.sCmdMomentanwerte = QStringLiteral("TR");
    s.cTrennzeichenPruefsumme = QLatin1Char(in.flag() ? ';' : '*');
    s.bSTX_ETX_Frame_4_Cmds_Answer = in.flag();
    s.bSTX_ETX_Frame_4_InstValues = in.flag();
    s.bWait4Endekennung = in.flag();
    s.bChecksum4TeleOnly = in.flag();
    s.bSepCharChecksumInCalc = in.flag();

    VarekFraming framing;
    framing.terminationAnswer = kTerminators[in.pick(std::size(kTerminators))];
    framing.termination = framing.terminationAnswer;
    framing.terminationAnswerMultiLine = kEndMarks[in.pick(std::size(kEndMarks))];
    // Picks one of three consecutive values from enNO_CHECKSUM upwards: a pick of 2 gives
    // enNO_CHECKSUM + 2. This holds only while the checksum types stay numbered without gaps.
    framing.checksumType = static_cast<int>(in.pick(3)) + enNO_CHECKSUM;
    const int protocol = kProtocols[in.pick(std::size(kProtocols))];
    const QByteArray cmd = kCommands[in.pick(std::size(kCommands))];
    const bool liveValue = in.flag();
    const QByteArray answer = in.rest();

    const VarekRequest req = VarekMakeCmdString(s, s.sInterpreter, cmd, liveValue, framing.termination);
    VarekAnswerState state;
    // All three calls share one state and the same bytes while the time argument rises from 1000
    // to 1200 and 1300, so a later call works on what an earlier one remembered. The last step
    // lies 300 after the first, as much as iTimeoutRead.
    VarekAnswer a = VarekEvaluateAnswer(s, framing, req, protocol, answer, 1000, state);
    a = VarekEvaluateAnswer(s, framing, req, protocol, answer, 1200, state);
    VarekEvaluateAnswer(s, framing, req, protocol, answer, 1300, state, true);
    // Here a holds the second evaluation, since the third one's result is dropped. A result may be
    // shorter than the answer but not longer: five received bytes must not give six.
    if (a.code == ERROR_NO_ERROR && a.result.size() > answer.size())
        std::abort();

    // The pieces on their own, from every start the answer allows.
    int further = 0;
    VarekInterpreter_FindFirstChar(answer, true);
    VarekInterpreter_FindTerminationString(answer, 0, framing.terminationAnswer, further);
    VarekInterpreter_FindTerminationMultiLineString(answer, 0, "END\r", "\r");
    QByteArray value = answer;
    QByteArray recId;
    CheckInnerFrame(req, protocol, false, value, recId);
    // CheckInnerFrame works on value in place, so it is filled again and the checksum starts from
    // the complete answer.
    value = answer;
    CalcChecksum(s, framing.checksumType, liveValue, value);
    CheckParameter(req.parameter, answer);
    QByteArray plain;
    AsciiEvaluateAnswer(answer, 400, 300, plain);
    return 0;
}
