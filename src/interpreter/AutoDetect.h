#pragma once
// Auto-detection of the instrument on one link: for each baud rate of the search it hands out the
// identification requests (maker's protocol, Modbus RTU or Modbus TCP, the older logger), evaluates
// every answer into the search result and decides whether the run goes on with the next request,
// the next baud rate, or ends. Runs on the link's reader thread inside the interpreter's step
// function; the state belongs to that link alone.

#include "comm/LinkClock.h"
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterHooks.h"
#include "interpreter/InterpreterSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class ComLink;

inline constexpr char GENERIC_VAREK_DEVICE[] = "GENERIC";
inline constexpr char KMV52_VAREK_DEVICE[] = "KMV52";
// A request without answer is handed out once more.
inline constexpr uint8_t NUM_AUTO_DETECT_RETRIES = 1;

inline constexpr char AUTO_DETECT_UNKNOWN_DEVICE[] = "unknown device";
inline constexpr char AUTO_DETECT_NO_VAREK_DEVICE[] = "no Varek device";

// One identification request of the list of a baud rate.
struct TAutoDetectCmds
{
    QString sDeviceType;  // GENERIC_VAREK_DEVICE or KMV52_VAREK_DEVICE
    QString sCmd;         // as sent: maker's command with ID, or a Modbus (TCP) request string
    int32_t iInterpreterType = enVAREK_INTERPRETER;
    QString sPara;        // kind of answer: "SV", "CS", "TA", "TT", "DT", "LL" or "TF20"
    uint8_t uRetries = 0;
    bool bDone = false;
};

// The answer of the request just finished, as the step function's evaluation left it.
struct AutoDetectAnswer
{
    QByteArray result;  // the answer text
    QByteArray para;    // its parameter part; for Modbus the register data bytes
    QString recId;      // the answering bus ID (maker's protocol: two characters; Modbus: decimal)
};

class AutoDetect final : public AutoDetectHook
{
public:
    explicit AutoDetect(ComLink *link = nullptr, LinkClock clock = LinkClock::System());

    void SetLink(ComLink *link) { m_link = link; }
    // Runs on the interpreter's link with the interpreter's settings.
    void Attach(ComLink *link, const TInterpreterSettings &settings);
    // Uses the pause after each command and the Modbus TCP header of the settings.
    void SetSettings(const TInterpreterSettings &settings);

    // An empty list returns -1 and changes nothing.
    int32_t SetBaudrates4AutoDetect(const QStringList &baudrates);
    // Builds the request list for the next baud rate and sets that rate on the link.
    void InitAutoDetectCmdList(const QString &startId);
    // The next request and its list index, or -1 when there is none.
    int32_t GetCmd(QString &cmd, QString &para, QString &devType, int32_t &interpreterType);
    // Evaluates the answer (or error) of the request at index; 0 the run goes on, -1 it has ended.
    // An ended run leaves the code at 0 or -211 when an instrument was identified, else at an error.
    int32_t ProcessAutoDetectResult(int32_t interpreterType, int32_t &code, int32_t index,
                                    const AutoDetectAnswer &answer);
    int32_t MoreAutoDetectCmds2Process() const;

    void DisableMoreRequests4Cmd(const QString &devType, int32_t index);
    void DisableVarekTACmds(const QString &devType, int32_t index);
    void DisableVarekAutoRequests(const QString &devType, int32_t index);
    void DisableTx83AutoRequests(const QString &devType, int32_t index);
    void SetModbusSlaveAddr4AutoDetect(const QString &busId);

    static QString GetDeviceName(const QString &artNo);
    static bool IsPartOfArticleNo(const QString &text);

    // ProcessAutoDetectResult for the request GetCmd handed out last.
    int32_t EvaluateRequest(int32_t &code, const AutoDetectAnswer &answer);

    // The step function's side (AutoDetectHook).
    int32_t AutoDetectIndex() const override { return m_iAutoDetectIndex; }
    void BuildCmdList(const QString &startId, const QStringList &baudrates) override;
    void NextCmd(QString &cmd, int32_t &interpreterType, QString &progressText) override;
    int32_t Evaluate(int32_t code, const QByteArray &result, const QByteArray &paraResult, const QString &recId,
                     ComLink *link, bool &ended, QByteArray &finalParaResult,
                     QString &progressText) override;

    const std::vector<TAutoDetectCmds> &Cmds() const { return m_aAutoDetectCmds; }
    const TAutoDetectDevPara &Result() const { return m_AutoDetectResult; }
    const QString &Log() const { return m_StrAutoDetectResult; }
    // After each evaluation the result block; after a run without find the run's log.
    const QString &ParaResult() const { return m_StrParaResult; }
    // Progress text written since the last call.
    QString TakeProgress();

private:
    void FillCmdList(const QString &startId);
    void TakeNextBaudrate();
    void EvaluateVarek(int32_t code, const QString &param, const QString &recId);
    void EvaluateModbus(int32_t interpreterType, const QByteArray &data, const QString &recId);
    void WritePortLines();
    void WriteIdLine(const QString &recId);
    void SetInterpreterLine(int32_t interpreterType);
    void CompleteIdentifiedBlock();
    void AppendLog(const QString &line);

    ComLink *m_link;
    LinkClock m_clock;
    int32_t m_iDelayTimeAfterCmd = 0;
    TModbusMBAP_Header m_mbapHeader;

    std::vector<TAutoDetectCmds> m_aAutoDetectCmds;
    int32_t m_iAutoDetectIndex = 0;
    QStringList m_slBaudrates4AutoDetect;
    QStringList m_slProcBaudrates;
    TAutoDetectDevPara m_AutoDetectResult;
    QString m_StrAutoDetectResult;  // the run's log
    QString m_StrParaResult;
    QString m_progress;
    QString m_sTA1_Res;
    QString m_sTA2_Res;

    QString m_sProcessCmd;
    QString m_sProcessCmdFct;
    QString m_sProcessCmdDevType;
    int32_t m_iInterpreterType = enVAREK_INTERPRETER;
    int32_t m_iAutoDetectCmdIndex = -1;

    // Per baud rate: an instrument has answered (a find even when its last requests stay silent),
    // with this code (0 or -211).
    bool m_bIdentified = false;
    bool m_bAnswerSeen = false;
    int32_t m_iAnswerCode = 0;
    QString m_sAnswerRecId;
    int32_t m_iAnswerType = enVAREK_INTERPRETER;
};
