#pragma once
#include "comm/LinkClock.h"
#include "core/TypesUnit.h"
#include "interpreter/AutoDetect.h"
#include "interpreter/GatewayProtocol.h"
#include "interpreter/InterpreterHooks.h"
#include "comm/ComLink.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/TModbusContext.h"
#include "interpreter/VarekProtocol.h"
#include "interpreter/XmodemSend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

// Step results of ProcessCmd.
inline constexpr int32_t RET_VAL_ERROR = -1;
inline constexpr int32_t RET_VAL_SUCCESS = 0;
inline constexpr int32_t RET_VAL_RUNNING = 1;
inline constexpr int32_t RET_VAL_SEND_CMD = 2;
inline constexpr int32_t RET_VAL_RUNNING_AUTO_DETECT = 3;
inline constexpr int32_t RET_VAL_RUNNING_XMODEM_SEND = 4;

// Step states.
inline constexpr int32_t SEND_CMD = 1;
inline constexpr int32_t GET_CMD_RESULT = 2;

// Humidity-probe answer: the bytes from the first blank up to the CR after "{".
int32_t EvaluateHC2Answer(QByteArrayView data, QByteArray &result);

// The protocol engine of one link, driven by that link's reader thread one short step at a time:
// a call either sends a request or reads what has arrived and decides whether the answer is
// complete, wrong or overdue.
class InterpreterClass
{
public:
    static constexpr int32_t READ_BUF_SIZE = 524288;
    static constexpr int32_t DEFAULT_TIMEOUT = 250;
    static constexpr int64_t XMODEM_STALL_TIMEOUT_MS = 15000;

    explicit InterpreterClass(LinkClock clock = LinkClock::System());

    void Init(ComLink *link, const TInterpreterSettings &settings);

    int32_t ProcessCmd(const QString &sCmd, int32_t iUseInterpreterType, int64_t &startTick,
                       TInterpreterSettings &settings, QString &sAutoDetectData, QString &sRequestData,
                       QString &sSendData, bool bCmd4AutoInstVal, bool bTextMode);

    QByteArray GetResult() const { return m_StrResult; }
    QByteArray GetParaResult() const { return m_StrParaResult; }
    QByteArray GetInBuffer() const;
    int32_t GetError() const { return m_iErrorResult; }
    int32_t GetModbusError() const { return m_modbus.iModbusErrorResult; }

    void Reset();
    void SetReadTimeout(int32_t ms);
    void SetWriteTimeout(int32_t ms) { m_ConfInterpreter.iTimeoutWrite = ms; }
    int32_t GetWriteTimeout() const { return m_ConfInterpreter.iTimeoutWrite; }
    int32_t SetAlwaysWaitUntilTimeout(int32_t value);

    void ActiveIODataLog(bool on) { m_bIODataLogActive = on; }
    bool GetIODataLogState() const { return m_bIODataLogActive; }
    // Bytes read and written since the I/O monitor last took them.
    QByteArray TakeIODataInput();
    QByteArray TakeIODataOutput();

    int32_t SetBaudrates4AutoDetect(const QStringList &baudrates);
    int32_t SetXmodemSendData(const QByteArray &image);
    tXMODEM_SEND_INFO GetXmodemSendInfo() const;
    void GetModbusDevId(std::span<TModbusRTU_ReadDevId_ObjItem> dest) const;

    void SetAutoDetectHook(AutoDetectHook *hook) { m_autoDetect = hook; }
    void SetXmodemSendHook(XmodemSendHook *hook) { m_xmodem = hook; }
    // false: an idle read takes only what has arrived, for a caller that waits for bytes itself.
    void SetIdleReadWaits(bool waits) { m_bIdleReadWaits = waits; }

    int32_t CmdStep() const { return m_iCmdStep; }
    int32_t TimeoutLimit() const { return m_iTimeoutLimit; }
    const VarekFraming &Framing() const { return m_framing; }

private:
    int32_t sendStep(const QString &sCmd, int32_t iUseInterpreterType, int64_t &startTick, QString &sRequestData,
                     QString &sSendData, bool bCmd4AutoInstVal);
    int32_t readStep(TInterpreterSettings &settings, QString &sSendData);
    int32_t idleRead();
    int32_t xmodemStep(int64_t &startTick, QString &sSendData);
    int32_t finishAutoDetect(int32_t code, int32_t successResult);

    int32_t SendCmd_StrCmd(QString &sSendData);
    int32_t writeGatewayRequest(const GatewayRequestPlan &plan, QString &sSendData);
    int32_t GetRes(TInterpreterSettings &settings, QString &sSendData);
    int32_t GetTotalTimeout4Cmd() const;
    // waitForData false: take only what has arrived (the reader thread waits for bytes itself).
    int32_t ReadData(bool waitForData = true);
    bool WriteData(const QByteArray &bytes);
    int32_t currentProtocolType() const;

    LinkClock m_clock;
    ComLink *m_link = nullptr;
    LinkCapabilities m_linkCaps;  // learnt once at Init
    // The device search's auto-detection of this link; a hook set from outside replaces it.
    AutoDetect m_ownAutoDetect;
    AutoDetectHook *m_autoDetect = &m_ownAutoDetect;
    QString m_sRecId;  // bus ID of the last answer in the maker's protocol
    // The firmware send of this link; a hook set from outside replaces it.
    XmodemSender m_ownXmodem{m_clock};
    XmodemSendHook *m_xmodem = &m_ownXmodem;

    int32_t m_iCmdStep = SEND_CMD;
    QString m_sAutoDetectInfoStr;
    std::vector<char> m_bReadBuf;
    int32_t m_iReadBufIndex = 0;
    int32_t m_iTimeoutCnt = 0;
    int32_t m_iTimeoutLimit = DEFAULT_TIMEOUT;
    int32_t m_iTotalTimeout = -1;
    int32_t m_iErrorResult = 0;
    QByteArray m_StrResult;
    QByteArray m_StrParaResult;
    QByteArray m_sProcessCmd;
    TInterpreterSettings m_ConfInterpreter;
    VarekFraming m_framing;
    int32_t m_iConfiguredType = enVAREK_INTERPRETER;
    bool m_bCmdIs4AutoInstVal = false;
    int32_t m_iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    VarekRequest m_request;
    GatewayAnswerState m_gateway;
    VarekAnswerState m_answerState;
    TModbusContext m_modbus;
    bool m_bAutoDetectCmd = false;
    QStringList m_slBaudrates4AutoDetect;
    bool m_bIODataLogActive = false;
    bool m_bIdleReadWaits = true;
    QByteArray m_sIO_Data_Input;
    QByteArray m_sIO_Data_Output;
    bool m_bXMODEM_SEND_Cmd = false;
    bool m_bXMODEM_SYNC = false;
    QByteArray m_sXmodemSendData;
};
