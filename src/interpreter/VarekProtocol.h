#pragma once
#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The maker's ASCII command protocol (types 1 "TX83", 2 "VAREK", 7's command part) and plain ASCII
// (type 3): request building and answer evaluation as pure functions over byte strings, so the
// interpreter's step function only feeds them and keeps their state.

// The decimal text of value with "0" characters added in front until it has digits digits. A negative
// value keeps its sign in front of the padded digits ("-0005"), never "00-5".
QByteArray IntToStrF(int64_t value, int digits);

// Full-match decimal integer (optional sign, leading blanks allowed); nullopt for anything else.
std::optional<int64_t> VarekParseInt64(QByteArrayView text);

// Search routines; every one compares only where the searched text fits completely into the data
// and never reads before position 0 or past the last byte. Positions are 0-based; -1 means none.
int FindFirstChar(QByteArrayView data, char c);
// 1 when an STX lies at or after start, else -1 (also for a start outside the data).
int FindSTX(QByteArrayView data, int start);
// Start of a maker's answer: the first "!" outside an unclosed STX frame that two bytes follow (two
// digits when an ID is expected).
int VarekInterpreter_FindFirstChar(QByteArrayView data, bool expectId);
// First answer terminator at or after start; further occurrences (overlapping ones too) are counted
// into numFurther. -1 unless more than term.size() bytes lie from start on.
int VarekInterpreter_FindTerminationString(QByteArrayView data, int start, QByteArrayView term, int &numFurther);
// End of a multi-line answer: the terminator that closes the end mark.
int VarekInterpreter_FindTerminationMultiLineString(QByteArrayView data, int start, QByteArrayView mark,
                                                    QByteArrayView term);
int FindTerminationString(QByteArrayView data, int start, QByteArrayView text);

// Terminators decoded from the escape notation of the settings, and the checksum type in force.
struct VarekFraming
{
    QByteArray termination;               // appended to every request
    QByteArray terminationAnswer;         // ends one answer line
    QByteArray terminationAnswerMultiLine;  // end mark of a multi-line answer, empty for one-line instruments
    int checksumType = enNO_CHECKSUM;
};

// Everything building a request of the maker's format decides about the command.
struct VarekRequest
{
    QByteArray request;      // bytes to write, framing and terminator included
    QByteArray processCmd;   // the command text as used for the request (a one-digit ID gets its "0")
    QByteArray cmdWord;
    QByteArray idText;
    QByteArray parameter;    // parameter of a setting command, empty otherwise
    QByteArray sendId;       // the two ID digits at the start of the request, or empty
    bool cmdWithId = false;  // the command text itself began with the two-digit ID
    bool isInstValCmd = false;
    int extProtCmdLen = 0;
    int timeoutLimit = 0;    // read timeout in force for this command
};

// protocolName is the working copy's protocol ("VAREK", "TX83", ...); it decides the write timeout
// and the zero-padding of numeric parameters.
VarekRequest VarekMakeCmdString(const TInterpreterSettings &work, const QString &protocolName,
                                const QByteArray &cmdText, bool autoInstVal, const QByteArray &termination);

// Plain ASCII: the command unchanged, between STX and ETX when the settings frame requests; no terminator.
QByteArray AsciiMakeCmdString(const TInterpreterSettings &work, const QByteArray &cmdText);

// Evaluation state of one command, kept by the interpreter between evaluations.
struct VarekAnswerState
{
    bool lineSeen = false;     // a complete line has been seen for this command
    int64_t lineSeenMs = 0;    // when
    int numTerminations = 0;   // further terminators at the previous evaluation
};

struct VarekAnswer
{
    int code = WARNING_INTERPRETER_INCOMPLETE_TELE;
    QByteArray result;       // StrResult
    QByteArray paraResult;   // StrParaResult
    QByteArray recId;        // the two characters after "!"
    bool renewWriteTime = false;  // a further line arrived: the read timeout starts again
};

// Answer evaluation of types 1, 2 and 7 (7 after the gateway frame has been removed from data).
// With a multi-line end mark configured, an answer counts as complete only once it has settled for
// 100 ms; readTimeOver says the whole read time has passed already (a total read time or the
// always-wait mode), so the one evaluation that follows need not wait.
VarekAnswer VarekEvaluateAnswer(const TInterpreterSettings &conf, const VarekFraming &framing,
                                const VarekRequest &req, int protocolType, QByteArrayView data, int64_t nowMs,
                                VarekAnswerState &state, bool readTimeOver = false);

// Checksum rule on the value; on success the value loses its separator and digits.
int CalcChecksum(const TInterpreterSettings &conf, int checksumType, bool isInstValCmd, QByteArray &value);
// Inner check of an unframed answer line: "!", ID, echoed command word; the value keeps what follows.
// Live-value telegrams and "TX83" answers pass unchecked and whole.
int CheckInnerFrame(const VarekRequest &req, int protocolType, bool framedOrMultiLine, QByteArray &value,
                    QByteArray &recId);
// Setting commands: the answered value must match the parameter sent.
int CheckParameter(QByteArrayView parameter, QByteArrayView value);

// Plain ASCII answer: complete once bytes arrived and the read timeout has passed.
int AsciiEvaluateAnswer(QByteArrayView data, int timeoutCnt, int timeoutLimit, QByteArray &result);
