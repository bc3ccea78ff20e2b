/*
 * Turns a command text into the bytes to write and judges the bytes that come back, without
 * touching the link. VarekMakeCmdString splits the command into ID, word and parameter, and its
 * VarekRequest later tells VarekEvaluateAnswer which ID, echo and parameter to expect. The
 * evaluation runs on the whole buffer each time: it first finds the end of the answer, then passes
 * the text through CalcChecksum, CheckInnerFrame and CheckParameter, stopping at the first error.
 * Only VarekAnswerState survives between evaluations, so it has to start fresh for each command.
 * Plain ASCII has its own pair of functions and uses none of this.
 */
#include "interpreter/VarekProtocol.h"

#include "core/Win1252.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

// multiLineEnd compares with <=, so an answer is first accepted 101 ms after its first terminator
// was seen.
constexpr int kMultiLineSettleMs = 100;
// CheckParameter treats this one value as "not a number", although it parses as an integer.
constexpr int64_t INT_TO_STR_DEFAULTVALUE = -999999999999999LL;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only a to z change; bytes above 127, such as Windows-1252 umlauts, stay as they are, independent
// of the locale.
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

QByteArray asciiUpper(const QByteArray &text)
{
    QByteArray out = text;
    for (char &c : out)
        c = asciiUpper(c);
    return out;
}

bool sameTextAscii(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

// First position at or after from where text fits completely and begins; -1 when none.
int findFrom(QByteArrayView data, int from, QByteArrayView text)
{
    // An empty text counts as not found instead of matching everywhere. A from equal to the size
    // is allowed, because callers continue at p + 1 after a match on the last byte.
    if (text.isEmpty() || from < 0 || from > data.size())
        return -1;
    return int(data.indexOf(text, from));
}

char settingsChar(QChar c)
{
    char byte = 0;
    // A character that cannot be encoded yields '\0', and CalcChecksum then looks for that byte as
    // its separator.
    if (!Win1252::encodeChar(c, byte))
        return '\0';
    return byte;
}

// A parameter that reads as an integer is padded to digits; anything else (and -1, the old
// conversion's "not a number") stays as it is.
QByteArray formatParameter(const QByteArray &param, int digits)
{
    const auto value = VarekParseInt64(param);
    if (!value || *value == -1)
        return param;
    // The number is printed anew, so blanks and a plus sign disappear: " +7" with 4 digits becomes
    // "0007".
    return IntToStrF(*value, digits);
}

QByteArray busIdText(const QString &configured)
{
    const QByteArray raw = Win1252::fromUnicode(configured);
    const auto value = VarekParseInt64(raw);
    if (!value)
        return raw;  // a bus ID that is no number is sent as it is configured
    // "7" becomes "07", the two-digit form that the sendId test and the answer's ID check work
    // with.
    return IntToStrF(*value, 2);
}

}  // namespace

QByteArray IntToStrF(int64_t value, int digits)
{
    const bool negative = value < 0;
    // Digits of the magnitude without overflow for INT64_MIN.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    QByteArray text = QByteArray::number(qulonglong(magnitude));
    // digits is a minimum for the magnitude alone: the sign comes on top, and a longer number is
    // never cut, so 12345 with 3 digits stays "12345".
    if (text.size() < digits)
        text.prepend(QByteArray(digits - text.size(), '0'));
    return negative ? "-" + text : text;
}

std::optional<int64_t> VarekParseInt64(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    QByteArrayView rest = text.sliced(i);
    bool plus = false;
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. The flag keeps
    // "+-5" from then passing as -5.
    if (!rest.isEmpty() && rest[0] == '+') {
        rest = rest.sliced(1);
        plus = true;
    }
    if (rest.isEmpty() || (plus && rest[0] == '-'))
        return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Trailing characters, even a blank as in "5 ", leave end short of the text's end, and a value
    // outside int64_t sets ec; both give nullopt.
    if (ec != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    return value;
}

int FindFirstChar(QByteArrayView data, char c) { return int(data.indexOf(c)); }

int FindSTX(QByteArrayView data, int start)
{
    if (start < 0 || start >= data.size())
        return -1;
    return data.sliced(start).indexOf(CHAR_STX) >= 0 ? 1 : -1;
}

int VarekInterpreter_FindFirstChar(QByteArrayView data, bool expectId)
{
    int lastStx = -1;
    int lastEtx = -1;
    for (int i = 0; i < int(data.size()); ++i) {
        const char c = data[i];
        if (c == CHAR_STX) {
            lastStx = i;
        } else if (c == CHAR_ETX) {
            lastEtx = i;
        } else if (c == '!') {
            // A "!" after an STX that no later ETX has closed is payload, not the start of an
            // answer.
            const bool insideFrame = lastStx >= 0 && lastEtx < lastStx;
            // With fewer than two bytes behind it the "!" is passed over for now; the next
            // evaluation sees a longer buffer and can accept it.
            if (insideFrame || i + 2 >= int(data.size()))
                continue;
            // With an ID expected, "!AB!05" starts at 3, because "AB" are no digits; without one
            // it starts at 0.
            if (expectId && !(isDigit(data[i + 1]) && isDigit(data[i + 2])))
                continue;
            return i;
        }
    }
    return -1;
}

int VarekInterpreter_FindTerminationString(QByteArrayView data, int start, QByteArrayView term, int &numFurther)
{
    numFurther = 0;
    // A buffer holding nothing but the terminator is not yet an answer, hence <= and not <.
    if (start < 0 || term.isEmpty() || data.size() - start <= term.size())
        return -1;
    const int first = findFrom(data, start, term);
    if (first < 0)
        return -1;
    // Searching on from p + 1 fills the count that multiLineEnd uses to notice new lines: "A\rB\r"
    // with "\r" returns 1 and counts one further.
    for (int p = findFrom(data, first + 1, term); p >= 0; p = findFrom(data, p + 1, term))
        ++numFurther;
    return first;
}

// Returns the position of the terminator, so the text of the mark before it stays in the answer.
// With mark "END\r" at 10 and terminator "\r", the search starts at 12 and returns 13; with mark
// "END" it starts at 11 and also finds a "\r" at 13, or gives -1 until that byte has arrived.
int VarekInterpreter_FindTerminationMultiLineString(QByteArrayView data, int start, QByteArrayView mark,
                                                    QByteArrayView term)
{
    if (start < 0 || mark.isEmpty() || term.isEmpty() || data.size() - start <= mark.size())
        return -1;
    const int p = findFrom(data, start, mark);
    if (p < 0)
        return -1;
    if (data.size() < p + mark.size() + term.size() - 1)
        return -1;
    // The terminator may end the mark itself, so the search starts inside it, never before the answer.
    const int from = std::max<int>(start, int(p + mark.size() - 1 - term.size()));
    return findFrom(data, from, term);
}

int FindTerminationString(QByteArrayView data, int start, QByteArrayView text)
{
    if (start < 0 || text.isEmpty() || data.size() - start <= text.size())
        return -1;
    return findFrom(data, start, text);
}

VarekRequest VarekMakeCmdString(const TInterpreterSettings &work, const QString &protocolName,
                                const QByteArray &cmdText, bool autoInstVal, const QByteArray &termination)
{
    VarekRequest r;
    QByteArray text = cmdText;
    const QByteArray prefix = work.bSTX_ETX_Frame_4_Cmds_Req ? QByteArray(1, CHAR_STX) : QByteArray();
    const bool withBusId = !work.sIdentifikationsNummer.isEmpty();

    // A one-digit bus ID in front of the command becomes two digits.
    if (withBusId && text.size() > 1 && isDigit(text[0]) && !isDigit(text[1]))
        text.prepend('0');

    // A negative setting would make left() and mid() take the whole text, so it counts as 0.
    int len = std::max(0, int(work.iNumCharsPerCmd));
    if (work.bExtendedVarekProtocol && text.size() > 1) {
        // The word runs up to and including the first blank behind a leading ID. "05ABC 7" has
        // start 2 and blank 5, so len is 4, the word "ABC " and the parameter "7". Without a blank
        // the configured length stays.
        const int start = (isDigit(text[0]) ? 1 : 0) + (isDigit(text[1]) ? 1 : 0);
        const int blank = int(text.indexOf(' ', start));
        if (blank >= 0)
            len = blank - start + 1;
    }
    r.extProtCmdLen = len;

    QByteArray word;
    QByteArray param;
    QByteArray request;
    if (withBusId) {
        r.idText = busIdText(work.sIdentifikationsNummer);
        // Too short to hold both an ID and a full word, so leading digits are not taken as an ID
        // and the configured one goes in front. This test also has to precede the next one, which
        // reads text[0] and text[1].
        if (text.size() < len + 2) {
            word = text.size() < len ? text : text.left(len);
            param = text.mid(len);
            request = prefix + r.idText + text;
        } else if (!(isDigit(text[0]) && isDigit(text[1]))) {
            word = text.left(len);
            param = text.mid(len);
            request = prefix + r.idText + text;
        } else {
            // An ID typed in the command wins over the configured one. cmdWithId lets
            // CheckInnerFrame skip these two digits when it compares the echo.
            r.idText = text.left(2);
            r.cmdWithId = true;
            word = text.mid(2, len);
            param = text.mid(2 + len);
            request = prefix + text;
        }
    } else {
        // Without a configured bus ID no parameter is split off, so neither the padding below nor
        // CheckParameter ever applies to such a command.
        word = text.left(len);
        request = prefix + text;
    }
    if (!work.bCaseSensitivity_4_InstValues)
        word = asciiUpper(word);

    const bool varek = protocolName == QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
    // The word decides whether live values are requested; autoInstVal forces that path for any
    // word.
    if (word != Win1252::fromUnicode(work.sCmdMomentanwerte) && !autoInstVal) {
        r.isInstValCmd = false;
        r.timeoutLimit = (varek && !param.isEmpty()) ? work.iTimeoutWrite : work.iTimeoutRead;
        // The request is rebuilt from its parts to take the padded number; r.parameter keeps the
        // unpadded text, which is enough because CheckParameter compares numbers.
        if (varek && !param.isEmpty() && work.iNumDigits_Cmds > 0)
            request = prefix + r.idText + word + formatParameter(param, work.iNumDigits_Cmds);
    } else {
        r.isInstValCmd = true;
        // Only a telegram number that is there is padded; without one the request stays as built.
        if (work.iNumDigits_TeleNrMomentanwerte > 0 && !param.isEmpty())
            request = prefix + r.idText + word + formatParameter(param, work.iNumDigits_TeleNrMomentanwerte);
        // A telegram number is not echoed as a set value, so it must not reach CheckParameter.
        param.clear();
        r.timeoutLimit = work.iTimeoutRead;
    }
    if (work.bSTX_ETX_Frame_4_Cmds_Req)
        request += CHAR_ETX;
    // The terminator follows the ETX and so lies outside the frame.
    request += termination;

    // Taken from the finished request. With an STX in front the first byte is no digit, sendId
    // stays empty and the answer is searched without expecting an ID.
    if (request.size() >= 3 && isDigit(request[0]) && isDigit(request[1]))
        r.sendId = request.left(2);
    r.request = request;
    r.processCmd = text;
    r.cmdWord = word;
    r.parameter = param;
    return r;
}

QByteArray AsciiMakeCmdString(const TInterpreterSettings &work, const QByteArray &cmdText)
{
    // An empty command gives no bytes at all, not an empty STX/ETX pair.
    if (cmdText.isEmpty())
        return {};
    if (work.bSTX_ETX_Frame_4_Cmds_Req)
        return CHAR_STX + cmdText + CHAR_ETX;
    return cmdText;
}

namespace {

// Multi-line rule: wait until the answer has settled, then find where it ends. Returns the end
// position or -1 while incomplete.
int multiLineEnd(QByteArrayView data, int start, int firstTerm, int further, const VarekFraming &framing,
                 int64_t nowMs, bool readTimeOver, VarekAnswerState &state, VarekAnswer &answer, bool &multiLine)
{
    // The time is taken at the first terminator only; later lines do not restart the 100 ms, they
    // only set renewWriteTime for the caller.
    if (!state.lineSeen) {
        state.lineSeen = true;
        state.lineSeenMs = nowMs;
    }
    if (further > state.numTerminations)
        answer.renewWriteTime = true;
    state.numTerminations = further;
    if (!readTimeOver && nowMs - state.lineSeenMs <= kMultiLineSettleMs)
        return -1;
    const QByteArray &term = framing.terminationAnswer;
    const QByteArray &mark = framing.terminationAnswerMultiLine;
    // Bytes behind the first terminator mean more lines, and then only the end mark completes the
    // answer. "OK\r" has none (2 + 1 is not below 3), so it ends at 2 as a single line.
    if (firstTerm + term.size() < data.size() && !mark.isEmpty()) {
        multiLine = true;
        return VarekInterpreter_FindTerminationMultiLineString(data, start, mark, term);
    }
    return firstTerm;
}

}  // namespace

VarekAnswer VarekEvaluateAnswer(const TInterpreterSettings &conf, const VarekFraming &framing,
                                const VarekRequest &req, int protocolType, QByteArrayView data, int64_t nowMs,
                                VarekAnswerState &state, bool readTimeOver)
{
    // Every evaluation starts from an empty result: the buffer holds the whole answer so far.
    VarekAnswer a;
    const QByteArray &term = framing.terminationAnswer;
    const QByteArray &mark = framing.terminationAnswerMultiLine;

    bool framed = false;
    // For commands of the "VAREK" type the setting alone is not enough: without an STX in the data
    // the answer is evaluated as an unframed line.
    if (req.isInstValCmd)
        framed = conf.bSTX_ETX_Frame_4_InstValues;
    else
        framed = conf.bSTX_ETX_Frame_4_Cmds_Answer &&
                 (protocolType != enVAREK_INTERPRETER || (data.size() >= 2 && FindSTX(data, 0) == 1));

    bool multiLine = false;
    if (framed) {
        // Only bytes at depth 1 are collected, without STX and ETX themselves. With
        // bWait4Endekennung an ETX counts only once the terminator has arrived too. A counted ETX
        // with a depth other than 0 is a framing error; without a counted ETX the telegram is
        // still incomplete.
        int depth = 0;
        bool began = false;
        bool lastEtxValid = false;
        for (const char c : data) {
            if (c == CHAR_STX) {
                ++depth;
                began = true;
            } else if (c == CHAR_ETX) {
                --depth;
                lastEtxValid = !conf.bWait4Endekennung || FindTerminationString(data, 1, term) >= 0;
            } else if (depth == 1) {
                a.result += c;
            }
        }
        if (began && lastEtxValid)
            a.code = depth == 0 ? ERROR_NO_ERROR : ERROR_INTERPRETER_FRAMING_ERROR;
        else
            a.code = WARNING_INTERPRETER_INCOMPLETE_TELE;
    } else if (protocolType == enTX83_INTERPRETER) {
        int further = 0;
        const int first = VarekInterpreter_FindTerminationString(data, 0, term, further);
        if (first >= 0) {
            const int end = mark.isEmpty()
                                ? first
                                : multiLineEnd(data, 0, first, further, framing, nowMs, readTimeOver, state, a,
                                               multiLine);
            if (end >= 0) {
                a.result = data.first(end).toByteArray();
                a.code = ERROR_NO_ERROR;
            }
        }
    } else if (protocolType == enVAREK_INTERPRETER) {
        int further = 0;
        const int anyTerm = VarekInterpreter_FindTerminationString(data, 0, term, further);
        const int terminators = anyTerm >= 0 ? further + 1 : 0;
        int start = 0;
        // From three terminators on, with an end mark configured, the answer is taken from byte 0,
        // so lines ahead of a "!" are kept. Otherwise a command's answer starts at its "!", and -1
        // leaves it incomplete.
        if (!req.isInstValCmd && !(terminators >= 3 && !mark.isEmpty()))
            start = VarekInterpreter_FindFirstChar(data, !req.sendId.isEmpty());
        if (start >= 0) {
            const int first = VarekInterpreter_FindTerminationString(data, start, term, further);
            if (first >= 0) {
                // Instruments without an end mark answer in one line: the first terminator ends it.
                const int end = mark.isEmpty() ? first
                                               : multiLineEnd(data, start, first, further, framing, nowMs,
                                                              readTimeOver, state, a, multiLine);
                if (end >= 0) {
                    a.result = data.sliced(start, end - start).toByteArray();
                    a.code = ERROR_NO_ERROR;
                }
            }
        }
    } else {
        // Command part of the gateway protocol: no multi-line answers.
        const int start = req.isInstValCmd ? 0 : VarekInterpreter_FindFirstChar(data, !req.sendId.isEmpty());
        const int end = start >= 0 ? FindTerminationString(data, start, term) : -1;
        if (end >= 0) {
            a.result = data.sliced(start, end - start).toByteArray();
            a.code = ERROR_NO_ERROR;
        }
    }

    if (a.code != ERROR_NO_ERROR)
        return a;
    // result keeps the answer as received, while the checks below strip paraResult down to the
    // value.
    a.paraResult = a.result;
    // The checksum comes first because it covers the "!", ID and echo that CheckInnerFrame cuts
    // off, and because its digits would spoil the comparison in CheckParameter.
    if (!a.paraResult.isEmpty())
        a.code = CalcChecksum(conf, framing.checksumType, req.isInstValCmd, a.paraResult);
    if (a.code == ERROR_NO_ERROR)
        a.code = CheckInnerFrame(req, protocolType, framed || multiLine, a.paraResult, a.recId);
    if (a.code == ERROR_NO_ERROR && !req.parameter.isEmpty())
        a.code = CheckParameter(req.parameter, a.paraResult);
    return a;
}

int CalcChecksum(const TInterpreterSettings &conf, int checksumType, bool isInstValCmd, QByteArray &value)
{
    const bool applies = (conf.bChecksum4TeleOnly && isInstValCmd) || conf.bSTX_ETX_Frame_4_Cmds_Answer;
    if (!applies || checksumType == enNO_CHECKSUM)
        return ERROR_NO_ERROR;
    if (checksumType == enQXV_CHECKSUM)
        return ERROR_INTERPRETER_INVALID_CHECKSUM_TYPE;
    const char sep = settingsChar(conf.cTrennzeichenPruefsumme);
    // The last separator counts, so the value may contain the same character.
    const qsizetype pos = value.lastIndexOf(sep);
    if (pos < 0)
        return ERROR_INTERPRETER_CHECKSUM_ERROR;
    uint8_t x = 0;
    for (qsizetype i = 0; i < pos; ++i)
        x ^= uint8_t(value[i]);
    // With ";" as separator "AB" gives 0x41 ^ 0x42 = 0x03, so "AB;03" passes; with the separator
    // included it is 0x03 ^ 0x3B = 0x38 and "AB;38" passes.
    if (conf.bSepCharChecksumInCalc)
        x ^= uint8_t(sep);
    const QByteArray digits = value.mid(pos + 1, 2);
    if (digits.isEmpty())
        return ERROR_INTERPRETER_CHECKSUM_ERROR;
    unsigned received = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), received, 16);
    if (ec != std::errc() || end != digits.data() + digits.size() || received >= 256 || received != x)
        return ERROR_INTERPRETER_CHECKSUM_ERROR;
    // Reached only on a match; after an error the value is still whole.
    value.truncate(pos);
    return ERROR_NO_ERROR;
}

int CheckInnerFrame(const VarekRequest &req, int protocolType, bool framedOrMultiLine, QByteArray &value,
                    QByteArray &recId)
{
    // The older logger answers without "!", bus ID and echo, and a live-value telegram may come
    // with or without its head: either line is the value as it stands.
    if (req.isInstValCmd || protocolType == enTX83_INTERPRETER)
        return ERROR_NO_ERROR;
    if (protocolType != enVAREK_INTERPRETER && protocolType != enELKA_KNX_GATEWAY_RS232_INTERPRETER)
        return ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE;
    const bool expectId = !req.sendId.isEmpty();
    const int len = req.extProtCmdLen;
    const int shortest = expectId ? 5 : 3;
    const int echoIndex = expectId ? 3 : 1;
    // For ID "05" and len 2, "!05MM12" has its echo "MM" at 3 and its value "12" at 5. The two
    // length checks below make the later index accesses and the full echo possible.
    const int valueIndex = echoIndex + len;
    if (framedOrMultiLine)
        return ERROR_NO_ERROR;
    if (value.size() < shortest)
        return ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR;
    if (value.size() < valueIndex)
        return ERROR_INTERPRETER_INVALID_ANSWER_LENGTH;
    if (value[0] != '!')
        return ERROR_INTERPRETER_VAREK_MISSING_FIRST_CHAR;

    recId = value.mid(1, 2);
    bool wrongId = false;
    if (expectId) {
        if (!isDigit(recId[0]) || !isDigit(recId[1]))
            return ERROR_INTERPRETER_VAREK_WRONG_ID_NO;
        // A foreign ID is only noted here, so that recId and the stripped value are filled in
        // before the error is returned. A wrong echo takes precedence over it.
        wrongId = recId != req.sendId;
    }
    const QByteArray echo = value.mid(echoIndex, len);
    // Compared with processCmd and not cmdWord, ignoring ASCII case, because cmdWord may have been
    // converted to upper case.
    const QByteArray sent = req.processCmd.mid(req.cmdWithId ? 2 : 0, len);
    if (!sameTextAscii(echo, sent))
        return ERROR_INTERPRETER_VAREK_WRONG_CMD;
    value = value.mid(valueIndex);
    return wrongId ? ERROR_INTERPRETER_VAREK_WRONG_ID_NO : ERROR_NO_ERROR;
}

int CheckParameter(QByteArrayView parameter, QByteArrayView value)
{
    auto asNumber = [](QByteArrayView text) -> std::optional<int64_t> {
        const auto v = VarekParseInt64(text);
        if (!v || *v == INT_TO_STR_DEFAULTVALUE)
            return std::nullopt;
        return v;
    };
    const auto p = asNumber(parameter);
    const auto v = asNumber(value);
    // A parameter that is no number must come back byte for byte, case included.
    if (!p)
        return parameter == value ? ERROR_NO_ERROR : ERROR_INTERPRETER_WRONG_CMD_PARAMETER;
    if (!v)
        return ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER;
    // Comparing numbers lets an answer of "0005" confirm a parameter "5".
    return *p == *v ? ERROR_NO_ERROR : ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET;
}

int AsciiEvaluateAnswer(QByteArrayView data, int timeoutCnt, int timeoutLimit, QByteArray &result)
{
    // The answer carries no end sign to look for, so only silence ends it: the count must exceed
    // the limit, and until then result is left untouched.
    if (data.isEmpty() || timeoutCnt <= timeoutLimit)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    result = data.toByteArray();
    return ERROR_NO_ERROR;
}
