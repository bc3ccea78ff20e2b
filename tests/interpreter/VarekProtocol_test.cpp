/*
 * Checks the functions that build instrument requests and judge the answers, using byte strings
 * alone, with no serial port or thread. VarekMakeCmdString turns settings and a command into a
 * VarekRequest, and VarekEvaluateAnswer compares the received bytes with that request. Time is
 * passed in as a plain number, so a test waits by passing a larger one. What must be remembered
 * between evaluations sits in a VarekAnswerState, so one object has to be reused for the whole of
 * one answer and a fresh one taken for the next. The search, checksum and plain ASCII routines are
 * also called directly.
 */
#include "interpreter/VarekProtocol.h"

#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// Baseline that the tests change field by field. The read and write timeouts differ, 300 against
// 900, so that a test can tell which of them a request was given.
TInterpreterSettings makerSettings(const QString &busId = QStringLiteral("1"))
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sIdentifikationsNummer = busId;
    // Splits a command into word and parameter: "TT5" becomes "TT" and "5".
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 900;
    s.sCmdMomentanwerte = QStringLiteral("TR");
    s.cTrennzeichenPruefsumme = QLatin1Char(';');
    return s;
}

// Leaves the multi-line end mark unset. Setting it changes when an answer is accepted, so tests
// that need it add it to their own copy.
VarekFraming crFraming()
{
    VarekFraming f;
    f.termination = "\r";
    f.terminationAnswer = "\r";
    return f;
}

// The terminator is passed here as a literal, so changing the termination in a VarekFraming does
// not change the requests built by this helper.
VarekRequest request(const TInterpreterSettings &s, const QByteArray &cmd)
{
    return VarekMakeCmdString(s, s.sInterpreter, cmd, false, "\r");
}

// Evaluates once and again after the multi-line settle time, as the step function would over time.
VarekAnswer evaluateSettled(const TInterpreterSettings &s, const VarekFraming &f, const VarekRequest &req,
                            const QByteArray &data, int type = enVAREK_INTERPRETER)
{
    // A new state per call keeps table rows from influencing each other. The first result is
    // dropped on purpose: it may still be a wait for more data, and the second call comes 200
    // later, beyond the settle time of 100.
    VarekAnswerState state;
    VarekEvaluateAnswer(s, f, req, type, data, 1000, state);
    return VarekEvaluateAnswer(s, f, req, type, data, 1200, state);
}

}  // namespace

// The width counts digits and not the sign, so -5 at width 4 becomes five characters. A number
// longer than the width is never cut.
TEST(VarekProtocol, IntToStrFPadsDigitsAndKeepsTheSignInFront)
{
    EXPECT_EQ(IntToStrF(5, 4), "0005");
    EXPECT_EQ(IntToStrF(12345, 2), "12345");
    EXPECT_EQ(IntToStrF(0, 0), "0");
    EXPECT_EQ(IntToStrF(-5, 4), "-0005");
    // The smallest 64-bit value has no positive counterpart in the same type, so a conversion that
    // simply negates it would overflow.
    EXPECT_EQ(IntToStrF(INT64_MIN, 2), "-9223372036854775808");
}

TEST(VarekProtocol, RequestFollowsTheBusIdAndParameterRules)
{
    struct Case
    {
        const char *busId;
        // Goes into iNumDigits_Cmds. With 0 the parameter is sent as typed; with 4, "TT5" is sent
        // as "01TT0005" while parameter and processCmd keep the unpadded 5.
        int digits;
        QByteArray cmd;
        QByteArray request;
        QByteArray parameter;
        // Has no configured bus ID in front, but an ID typed as part of the command stays and is
        // brought to two digits: "5SV" gives "05SV".
        QByteArray processCmd;
        // True when the command brings its own ID, which then replaces the configured one: "5TT"
        // on bus 1 is sent as "05TT", not "0105TT".
        bool cmdWithId;
    };
    const Case cases[] = {
        {"1", 0, "TT", "01TT\r", "", "TT", false},
        {"1", 0, "TT5", "01TT5\r", "5", "TT5", false},
        {"1", 4, "TT5", "01TT0005\r", "5", "TT5", false},
        {"1", 4, "TT-5", "01TT-0005\r", "-5", "TT-5", false},
        {"1", 4, "TT-1", "01TT-1\r", "-1", "TT-1", false},  // -1 counts as no number
        {"1", 4, "TTab", "01TTab\r", "ab", "TTab", false},
        {"1", 0, "05SV", "05SV\r", "", "05SV", true},
        {"1", 0, "5SV", "05SV\r", "", "05SV", true},
        {"1", 0, "5TT", "05TT\r", "", "05TT", true},
        {"1", 0, "tt", "01tt\r", "", "tt", false},
        {"", 0, "TT5", "TT5\r", "", "TT5", false},
        {"12", 0, "T", "12T\r", "", "T", false},
    };
    for (const Case &c : cases) {
        TInterpreterSettings s = makerSettings(QString::fromLatin1(c.busId));
        s.iNumDigits_Cmds = c.digits;
        const VarekRequest r = request(s, c.cmd);
        EXPECT_EQ(r.request, c.request) << c.cmd.constData();
        EXPECT_EQ(r.parameter, c.parameter) << c.cmd.constData();
        EXPECT_EQ(r.processCmd, c.processCmd) << c.cmd.constData();
        EXPECT_EQ(r.cmdWithId, c.cmdWithId) << c.cmd.constData();
    }
}

TEST(VarekProtocol, RequestChoosesTimeoutLiveValueCommandAndFraming)
{
    TInterpreterSettings s = makerSettings();
    EXPECT_EQ(request(s, "TT").timeoutLimit, 300);
    EXPECT_EQ(request(s, "TT5").timeoutLimit, 900);  // setting commands wait the write timeout

    // "tr5" matches the live value command "TR" despite its case. Its 5 is a telegram number and
    // not a value to set, so the parameter stays empty and the read timeout applies, unlike "TT5"
    // above.
    const VarekRequest live = request(s, "tr5");
    EXPECT_TRUE(live.isInstValCmd);
    EXPECT_TRUE(live.parameter.isEmpty());
    EXPECT_EQ(live.timeoutLimit, 300);

    // Telegram numbers have a padding width of their own, apart from iNumDigits_Cmds.
    s.iNumDigits_TeleNrMomentanwerte = 3;
    EXPECT_EQ(request(s, "TR5").request, "01TR005\r");
    EXPECT_EQ(request(s, "TR").request, "01TR\r");  // no telegram number: nothing to pad

    s.bSTX_ETX_Frame_4_Cmds_Req = true;
    const VarekRequest framed = request(s, "TT");
    // The terminator stays outside the frame. The literal is split because a hex escape would
    // otherwise swallow the digits 01 that follow it.
    EXPECT_EQ(framed.request, QByteArray("\x02" "01TT\x03\r"));
    EXPECT_TRUE(framed.sendId.isEmpty());  // a framed request carries no ID to compare
    EXPECT_EQ(request(makerSettings(), "TT").sendId, "01");
}

TEST(VarekProtocol, ExtendedCommandWordsEndAtTheFirstBlank)
{
    TInterpreterSettings s = makerSettings();
    s.bExtendedVarekProtocol = true;
    // The leading 01 is the bus ID and does not count towards the word. The blank does: "MM " has
    // length 3, so the parameter starts at "ADI".
    const VarekRequest r = request(s, "01MM ADI 3");
    EXPECT_EQ(r.cmdWord, "MM ");
    EXPECT_EQ(r.extProtCmdLen, 3);
    EXPECT_EQ(r.parameter, "ADI 3");
    EXPECT_EQ(request(s, "01SV").extProtCmdLen, 2);  // no blank: the fixed length applies
}

TEST(VarekProtocol, AnswerEvaluationOfTheMakersProtocol)
{
    struct Case
    {
        const char *name;
        const char *busId;
        QByteArray cmd;
        QByteArray answer;
        int code;
        QByteArray value;
    };
    // A numeric parameter is compared by value, so "00005" confirms 5, while a text parameter must
    // come back as sent. Some errors still deliver the value read, such as the 6 returned when 5
    // was to be set.
    const Case cases[] = {
        {"plain answer", "1", "TT", "!01TT12.5\r", 0, "12.5"},
        {"answer with CR LF", "1", "TT", "!01TT12.5\r\n", 0, "12.5"},
        {"other bus ID still delivers", "2", "TT", "!01TT12.5\r", ERROR_INTERPRETER_VAREK_WRONG_ID_NO, "12.5"},
        {"ID characters not digits", "1", "TT", "!0xTT12.5\r", WARNING_INTERPRETER_INCOMPLETE_TELE, ""},
        {"wrong echo", "1", "TT", "!01SV\r", ERROR_INTERPRETER_VAREK_WRONG_CMD, ""},
        {"echo in other case", "1", "TT", "!01tt7\r", 0, "7"},
        {"no exclamation mark", "1", "TT", "TT12\r", WARNING_INTERPRETER_INCOMPLETE_TELE, ""},
        {"answer not yet ended", "1", "TT", "!01TT12", WARNING_INTERPRETER_INCOMPLETE_TELE, ""},
        {"stray bytes before the answer", "1", "TT", "xx\r!01TT3\r", 0, "3"},
        {"answer too short", "", "TT", "!T\r", ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR, ""},
        {"numeric parameter padded", "1", "TT5", "!01TT00005\r", 0, "00005"},
        {"parameter not set", "1", "TT5", "!01TT6\r", ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET, "6"},
        {"answer no number", "1", "TT5", "!01TTabc\r", ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER, "abc"},
        {"text parameter echoed", "1", "TTab", "!01TTab\r", 0, "ab"},
        {"text parameter differs", "1", "TTab", "!01TTcd\r", ERROR_INTERPRETER_WRONG_CMD_PARAMETER, "cd"},
        {"no ID configured", "", "TT", "!TT4\r", 0, "4"},
    };
    for (const Case &c : cases) {
        const TInterpreterSettings s = makerSettings(QString::fromLatin1(c.busId));
        const VarekAnswer a = evaluateSettled(s, crFraming(), request(s, c.cmd), c.answer);
        EXPECT_EQ(a.code, c.code) << c.name;
        // An empty expected value means that paraResult is not checked for that row, not that it
        // must be empty.
        if (!c.value.isEmpty()) {
            EXPECT_EQ(a.paraResult, c.value) << c.name;
        }
    }
}

TEST(VarekProtocol, MultiLineInstrumentsLetTheAnswerSettleFirst)
{
    const TInterpreterSettings s = makerSettings();
    const VarekRequest req = request(s, "TT");
    VarekAnswerState single;
    EXPECT_EQ(VarekEvaluateAnswer(s, crFraming(), req, enVAREK_INTERPRETER, "!01TT1\r", 5000, single).code, 0);

    VarekFraming f = crFraming();
    f.terminationAnswerMultiLine = "END\r";
    VarekAnswerState state;
    // The first sight of the answer at 5000 starts the settle time. At 5100 exactly 100 have
    // passed and the answer is still held back; 5101 is the first moment it is accepted.
    EXPECT_EQ(VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01TT1\r", 5000, state).code,
              WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01TT1\r", 5100, state).code,
              WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01TT1\r", 5101, state).code, 0);

    // After a total read time the one evaluation takes the answer as it stands.
    VarekAnswerState once;
    EXPECT_EQ(VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01TT1\r", 9000, once, true).code, 0);
}

TEST(VarekProtocol, FramedAnswersAreTakenFromBetweenStxAndEtx)
{
    TInterpreterSettings s = makerSettings();
    s.bSTX_ETX_Frame_4_Cmds_Answer = true;
    const VarekRequest req = request(s, "TT");
    const VarekAnswer ok = evaluateSettled(s, crFraming(), req, "\x02!01TT1\x03\r");
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.paraResult, "!01TT1");  // no inner check on a framed answer
    // A second STX inside an open frame is an error, whereas a missing ETX just means that more
    // bytes are awaited.
    EXPECT_EQ(evaluateSettled(s, crFraming(), req, "\x02\x02x\x03").code, ERROR_INTERPRETER_FRAMING_ERROR);
    EXPECT_EQ(evaluateSettled(s, crFraming(), req, "\x02!01TT1").code, WARNING_INTERPRETER_INCOMPLETE_TELE);

    // A frame evaluated again as more bytes come must not collect its bytes twice.
    VarekAnswerState state;
    const QByteArray full = "\x02!01TT12.5\x03\r";
    VarekAnswer a;
    // Each pass sees all bytes so far, like a growing receive buffer, and shares one state. Code
    // that appended the frame content on each call would end up with repeated characters in the
    // result.
    for (int n = 1; n <= full.size(); ++n)
        a = VarekEvaluateAnswer(s, crFraming(), req, enVAREK_INTERPRETER, full.left(n), 1000 + n, state);
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.result, "!01TT12.5");

    // With this flag ETX alone no longer completes the answer; the terminator has to arrive as
    // well.
    s.bWait4Endekennung = true;
    EXPECT_EQ(evaluateSettled(s, crFraming(), req, "\x02!01TT1\x03").code, WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(evaluateSettled(s, crFraming(), req, "\x02!01TT1\x03\r").code, 0);
}

TEST(VarekProtocol, XorChecksumIsCheckedAndRemoved)
{
    TInterpreterSettings s = makerSettings();
    // Without framing CalcChecksum would return 0 unchecked, as the end of this test shows.
    s.bSTX_ETX_Frame_4_Cmds_Answer = true;
    VarekFraming f = crFraming();
    f.checksumType = enXOR_CHECKSUM;
    const QByteArray body = "12.5";
    uint8_t x = 0;
    // For "12.5" this runs 0x31, 0x03, 0x2D, 0x18, so the expected digits are "18".
    for (char c : body)
        x ^= uint8_t(c);
    const QByteArray digits = QByteArray::number(x, 16).rightJustified(2, '0');

    struct Case
    {
        QByteArray value;
        bool sepInCalc;
        int code;
        QByteArray result;
    };
    // Including the separator 0x3B turns 0x18 into 0x23, the sum expected when
    // bSepCharChecksumInCalc is set.
    uint8_t withSep = x ^ uint8_t(';');
    const Case cases[] = {
        {body + ";" + digits.toUpper(), false, 0, body},
        {body + ";" + digits.toLower(), false, 0, body},
        {body + ";" + QByteArray::number(x ^ 1, 16).rightJustified(2, '0'), false, ERROR_INTERPRETER_CHECKSUM_ERROR, {}},
        {body, false, ERROR_INTERPRETER_CHECKSUM_ERROR, {}},
        {body + ";", false, ERROR_INTERPRETER_CHECKSUM_ERROR, {}},
        {body + ";zz", false, ERROR_INTERPRETER_CHECKSUM_ERROR, {}},
        {body + ";" + QByteArray::number(withSep, 16), true, 0, body},
        {"a;b;" + QByteArray::number(uint8_t('a' ^ ';' ^ 'b'), 16), false, 0, "a;b"},  // the last separator counts
    };
    for (const Case &c : cases) {
        s.bSepCharChecksumInCalc = c.sepInCalc;
        // Works on a copy because CalcChecksum cuts the separator and digits off its argument when
        // the sum matches.
        QByteArray value = c.value;
        EXPECT_EQ(CalcChecksum(s, f.checksumType, false, value), c.code) << c.value.constData();
        if (c.code == 0) {
            EXPECT_EQ(value, c.result);
        }
    }
    QByteArray value = body;
    EXPECT_EQ(CalcChecksum(s, enQXV_CHECKSUM, false, value), ERROR_INTERPRETER_INVALID_CHECKSUM_TYPE);
    s.bSTX_ETX_Frame_4_Cmds_Answer = false;
    EXPECT_EQ(CalcChecksum(s, enXOR_CHECKSUM, false, value), 0);  // only framed answers or live telegrams
    // The third argument marks a live telegram, which this flag makes subject to the check even
    // without framing. The plain body has no separator, so the error proves that the check ran.
    s.bChecksum4TeleOnly = true;
    EXPECT_EQ(CalcChecksum(s, enXOR_CHECKSUM, true, value), ERROR_INTERPRETER_CHECKSUM_ERROR);
}

TEST(VarekProtocol, MultiLineAnswerEndsAfterTheEndMarkAndRenewsTheTimeout)
{
    TInterpreterSettings s = makerSettings();
    VarekFraming f = crFraming();
    f.terminationAnswerMultiLine = "END\r";
    const VarekRequest req = request(s, "LL");
    VarekAnswerState state;

    VarekAnswer a = VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01LLa\rb\r", 0, state);
    EXPECT_EQ(a.code, WARNING_INTERPRETER_INCOMPLETE_TELE);
    a = VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01LLa\rb\rc\r", 50, state);
    EXPECT_TRUE(a.renewWriteTime);  // a further line restarts the read timeout
    // At 300 the settle time is long over, so what holds the answer back is the missing mark
    // alone.
    a = VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01LLa\rb\rc\r", 300, state);
    EXPECT_EQ(a.code, WARNING_INTERPRETER_INCOMPLETE_TELE);  // end mark still missing
    a = VarekEvaluateAnswer(s, f, req, enVAREK_INTERPRETER, "!01LLa\rb\rc\rEND\r", 400, state);
    EXPECT_EQ(a.code, 0);
    // The mark itself stays in the result; just the terminator behind it is removed.
    EXPECT_EQ(a.result, "!01LLa\rb\rc\rEND");
    EXPECT_EQ(a.paraResult, a.result);  // multi-line answers skip the inner check
}

TEST(VarekProtocol, SearchRoutinesStayInsideTheData)
{
    // The result is the index of the last byte before the STX: 1 here, with the STX at 2.
    EXPECT_EQ(FindSTX("ab\x02", 0), 1);
    EXPECT_EQ(FindSTX("\x02" "ab", 1), -1);
    EXPECT_EQ(FindSTX("ab", 2), -1);
    EXPECT_EQ(FindSTX("ab", -1), -1);

    int further = 0;
    // Returns the start of the first terminator and counts those directly following it: two more
    // CRs here.
    EXPECT_EQ(VarekInterpreter_FindTerminationString("a\r\r\r", 0, "\r", further), 1);
    EXPECT_EQ(further, 2);
    EXPECT_EQ(VarekInterpreter_FindTerminationString("a\r\n\r\n", 0, "\r\n", further), 1);
    EXPECT_EQ(further, 1);
    EXPECT_EQ(VarekInterpreter_FindTerminationString("\r", 0, "\r", further), -1);  // needs more than the terminator
    EXPECT_EQ(VarekInterpreter_FindTerminationString("ab\r", 5, "\r", further), -1);
    EXPECT_EQ(VarekInterpreter_FindTerminationString("ab\r", 0, "", further), -1);

    // A one-byte mark with a long terminator would start the search before the data.
    EXPECT_EQ(VarekInterpreter_FindTerminationMultiLineString("X\r\n\r\n", 0, "X", "\r\n\r\n"), 1);
    EXPECT_EQ(VarekInterpreter_FindTerminationMultiLineString("ab", 0, "ab", "\r"), -1);
    // The result is where the line end after the mark begins, even if the mark includes it: in
    // this data the CR after "OK" is at 4.
    EXPECT_EQ(VarekInterpreter_FindTerminationMultiLineString("a\rOK\r\n", 2, "OK\r", "\r"), 4);
    EXPECT_EQ(FindTerminationString("ab\r", 0, ""), -1);

    EXPECT_EQ(VarekInterpreter_FindFirstChar("!0", true), -1);      // two bytes must follow
    EXPECT_EQ(VarekInterpreter_FindFirstChar("\x02!01\x03!02", true), 5);  // inside an open frame: no start
    // With false the bytes after "!" need not be digits, so the first one is taken although "!12"
    // follows.
    EXPECT_EQ(VarekInterpreter_FindFirstChar("!ab!12", false), 0);
}

TEST(VarekProtocol, PlainAsciiIsSentUnchangedAndAnsweredAfterTheTimeout)
{
    TInterpreterSettings s = makerSettings();
    EXPECT_EQ(AsciiMakeCmdString(s, "hello"), "hello");
    EXPECT_EQ(AsciiMakeCmdString(s, ""), "");
    s.bSTX_ETX_Frame_4_Cmds_Req = true;
    EXPECT_EQ(AsciiMakeCmdString(s, "hi"), "\x02hi\x03");

    QByteArray result;
    // Plain ASCII has no end mark, so time decides: 300 of 300 still waits, 301 is accepted.
    // Without data it stays incomplete however long it takes.
    EXPECT_EQ(AsciiEvaluateAnswer("abc", 300, 300, result), WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(AsciiEvaluateAnswer("", 900, 300, result), WARNING_INTERPRETER_INCOMPLETE_TELE);
    EXPECT_EQ(AsciiEvaluateAnswer("abc", 301, 300, result), 0);
    EXPECT_EQ(result, "abc");
}

TEST(VarekProtocol, OlderLoggerAnswersCarryNoInnerChecks)
{
    // The older logger answers without "!", bus ID and echo: the whole line is the value.
    TInterpreterSettings s = makerSettings();
    s.sInterpreter = QStringLiteral("TX83");
    const struct {
        QByteArray cmd;
        QByteArray answer;
        QByteArray value;
    } cases[] = {
        {"TT", "12.5\r", "12.5"},
        {"SV", "!01SV123\r", "!01SV123"},
        {"SN", "4380\r\n", "4380"},
    };
    for (const auto &c : cases) {
        // The type is passed separately from sInterpreter, so both must name the older logger. It
        // decides how the line is read: "!01SV123" looks like a checked answer but comes back
        // whole.
        const VarekAnswer a = evaluateSettled(s, crFraming(), request(s, c.cmd), c.answer, enTX83_INTERPRETER);
        EXPECT_EQ(a.code, ERROR_NO_ERROR) << c.answer.constData();
        EXPECT_EQ(a.paraResult, c.value) << c.answer.constData();
    }
}
