/*
 * Runs one device command at a time as a small state machine that the caller drives by calling
 * ProcessCmd again and again. In the step SEND_CMD, sendStep clears the old state and
 * SendCmd_StrCmd builds and writes the request for the chosen protocol; after that each call goes
 * to readStep, which adds received bytes to m_bReadBuf and lets GetRes evaluate them. Success,
 * error or timeout leads back to SEND_CMD. XMODEM sending and idle reading bypass this step but
 * share the read buffer. Init has to supply the link and settings before the first command.
 */
#include "interpreter/InterpreterClass.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/ModbusDecoders.h"
#include "interpreter/ModbusFraming.h"

#include <QTime>

#include <algorithm>

namespace {

// Must match the length of the auto-detection command word: sendStep compares this many characters
// and takes the rest as its argument.
constexpr int kAutoDetectPrefixLen = 13;
// Longest single sleep of the always-wait mode, so that a closing thread is never held long.
constexpr int kAlwaysWaitSliceMs = 20;

// The result is bytes in the Windows-1252 code page, the form in which requests are written and
// answers arrive.
QByteArray decodeEscapes(const QString &text)
{
    QString parsed;
    ParseString(text, parsed);
    return Win1252::fromUnicode(parsed);
}

QString requestTime() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

// Takes the part from the first blank up to the CR that follows the brace, the blank itself
// included. "{F00RDD 001; 23.4" with a CR gives " 001; 23.4". On any other outcome result is left
// untouched.
int32_t EvaluateHC2Answer(QByteArrayView data, QByteArray &result)
{
    if (data.isEmpty())
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    const qsizetype brace = data.indexOf('{');
    // A brace that is the last byte so far counts as having no CR yet, so the answer is treated as
    // incomplete.
    const qsizetype cr = (brace >= 0 && brace + 1 < data.size()) ? data.indexOf(CHAR_CR, brace) : -1;
    const qsizetype blank = data.indexOf(' ');
    if (blank < 0 || cr < 0)
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    // A blank in front of the brace or behind the CR cannot start the data, and more bytes would
    // not change that, so this is an error and not an incomplete answer.
    if (blank < brace || blank >= cr)
        return ERROR_INTERPRETER_ROTRONIC_HC2_WRONG_START_DATA_POS;
    result = data.sliced(blank, cr - blank).toByteArray();
    return ERROR_NO_ERROR;
}

// The buffer is one byte larger than ReadData ever fills.
InterpreterClass::InterpreterClass(LinkClock clock) : m_clock(std::move(clock)), m_bReadBuf(READ_BUF_SIZE + 1, 0) {}

// May be called with no link; reads and writes then fail until a later call supplies one. The
// command step and the received bytes are not touched here.
void InterpreterClass::Init(ComLink *link, const TInterpreterSettings &settings)
{
    m_link = link;
    m_linkCaps = link ? link->Capabilities() : LinkCapabilities{};
    m_ConfInterpreter = settings;
    m_ownAutoDetect.Attach(link, settings);
    m_framing.termination = decodeEscapes(settings.sEndeKennung);
    m_framing.terminationAnswer = decodeEscapes(settings.sEndeKennungAntwort);
    m_framing.terminationAnswerMultiLine = decodeEscapes(settings.sEndeKennungAntwortMultiLine);
    // An unknown name leaves the checksum type as it was; the interpreter name below is handled
    // the same way.
    if (const auto type = ChecksumTypeFromName(settings.sChecksumType))
        m_framing.checksumType = *type;
    if (const auto type = InterpreterTypeFromName(settings.sInterpreter))
        m_iConfiguredType = *type;
    m_iTimeoutLimit = settings.iTimeoutRead;
}

QByteArray InterpreterClass::GetInBuffer() const
{
    return QByteArray(m_bReadBuf.data(), m_iReadBufIndex);
}

// Makes the next ProcessCmd send instead of read. The read buffer need not be cleared here, as
// sendStep empties it before each request.
void InterpreterClass::Reset()
{
    m_iCmdStep = SEND_CMD;
    m_iErrorResult = 0;
}

// Sets the stored setting for later commands and the limit in use, so a command already waiting is
// affected too.
void InterpreterClass::SetReadTimeout(int32_t ms)
{
    m_ConfInterpreter.iTimeoutRead = ms;
    m_iTimeoutLimit = ms;
}

int32_t InterpreterClass::SetAlwaysWaitUntilTimeout(int32_t value)
{
    m_ConfInterpreter.bAlwaysWaitUntilTimeout = value != 0;
    return 0;
}

// Hands the log over and empties it in one go, so no byte is delivered twice.
QByteArray InterpreterClass::TakeIODataInput() { return std::exchange(m_sIO_Data_Input, {}); }

QByteArray InterpreterClass::TakeIODataOutput() { return std::exchange(m_sIO_Data_Output, {}); }

// An empty list is refused and the earlier one stays in force.
int32_t InterpreterClass::SetBaudrates4AutoDetect(const QStringList &baudrates)
{
    if (baudrates.isEmpty())
        return -1;
    m_slBaudrates4AutoDetect = baudrates;
    return 0;
}

// The image is kept here as well, and storing it counts as success when there is no XMODEM object.
int32_t InterpreterClass::SetXmodemSendData(const QByteArray &image)
{
    m_sXmodemSendData = image;
    return m_xmodem ? m_xmodem->SetXmodemSendData(image) : 0;
}

tXMODEM_SEND_INFO InterpreterClass::GetXmodemSendInfo() const
{
    return m_xmodem ? m_xmodem->GetXmodemSendInfo() : tXMODEM_SEND_INFO{};
}

void InterpreterClass::GetModbusDevId(std::span<TModbusRTU_ReadDevId_ObjItem> dest) const
{
    ::GetModbusDevId(m_modbus, dest);
}

// Each call does one step and returns; the caller repeats it with the same command while the
// result says that it is running. startTick belongs to the caller and is set when a request or an
// XMODEM transfer starts.
int32_t InterpreterClass::ProcessCmd(const QString &sCmd, int32_t iUseInterpreterType, int64_t &startTick,
                                     TInterpreterSettings &settings, QString &sAutoDetectData,
                                     QString &sRequestData, QString &sSendData, bool bCmd4AutoInstVal,
                                     bool /*bTextMode: every command runs in text mode*/)
{
    m_sAutoDetectInfoStr.clear();
    const bool xmodemCmd = sCmd == QLatin1String(READER_CMD_XMODEM_SEND);
    // Only the first call of a transfer starts the clock and resets the synchronisation. Repeated
    // calls carry on, and any other command ends the transfer state.
    if (xmodemCmd && !m_bXMODEM_SEND_Cmd) {
        startTick = m_clock.nowMs();
        m_bXMODEM_SYNC = false;
        m_bXMODEM_SEND_Cmd = true;
    } else if (!xmodemCmd) {
        m_bXMODEM_SEND_Cmd = false;
        m_bXMODEM_SYNC = false;
    }

    int32_t result;
    // The first two branches do not look at m_iCmdStep, so they run whether or not an answer is
    // still awaited.
    if (m_bXMODEM_SEND_Cmd)
        result = xmodemStep(startTick, sSendData);
    else if (sCmd == QLatin1String(DUMMY_CMD_4_TERMINAL_MODE))
        result = idleRead();
    else if (m_iCmdStep == SEND_CMD)
        result = sendStep(sCmd, iUseInterpreterType, startTick, sRequestData, sSendData, bCmd4AutoInstVal);
    else
        result = readStep(settings, sSendData);
    sAutoDetectData = m_sAutoDetectInfoStr;
    return result;
}

int32_t InterpreterClass::xmodemStep(int64_t &startTick, QString &sSendData)
{
    ReadData();
    const QByteArray received(m_bReadBuf.data(), m_iReadBufIndex);
    // Emptied at once, so that each received byte is handed to the transfer a single time.
    m_iReadBufIndex = 0;
    const int32_t code = m_xmodem ? m_xmodem->Process_XMODEM_SEND(received, m_bXMODEM_SYNC, startTick)
                                  : WARNING_INTERPRETER_INCOMPLETE_TELE;
    m_iErrorResult = code;
    int32_t result = RET_VAL_RUNNING_XMODEM_SEND;
    if (code == WARNING_INTERPRETER_SEND_XMODEM_PACKET) {
        int32_t packetCode = 0;
        // Reached only with an XMODEM object, because without one the code above is the
        // incomplete-answer warning.
        const QByteArray packet = m_xmodem->LoadedPacket(packetCode);
        if (packetCode != 0) {
            m_iErrorResult = packetCode;
            result = RET_VAL_ERROR;
        } else {
            sSendData = Win1252::toUnicode(packet);
            if (!WriteData(packet)) {
                m_iErrorResult = ERROR_INTERPRETER_SEND_STRING;
                result = RET_VAL_ERROR;
            }
        }
    } else if (code == WARNING_INTERPRETER_SEND_XMODEM_COMPLETE) {
        m_iErrorResult = ERROR_NO_ERROR;
        result = RET_VAL_SUCCESS;
    } else if (code < 0) {
        result = RET_VAL_ERROR;
    }
    // Checked last, so a transfer over its time ends as a timeout even if this very step reported
    // completion.
    if (m_clock.nowMs() - startTick > XMODEM_STALL_TIMEOUT_MS) {
        m_iErrorResult = ERROR_INTERPRETER_CMD_TIMEOUT;
        result = RET_VAL_ERROR;
    }
    return result;
}

// Returns whatever arrives, without framing or evaluation. A quiet link gives RET_VAL_ERROR, but
// m_iErrorResult is not changed by it.
int32_t InterpreterClass::idleRead()
{
    m_StrResult.clear();
    // Bytes left from before are dropped anyway; dropping them first also keeps a full buffer from
    // blocking every later idle read.
    m_iReadBufIndex = 0;
    ReadData(m_bIdleReadWaits);
    if (m_iReadBufIndex == 0)
        return RET_VAL_ERROR;
    m_StrResult = QByteArray(m_bReadBuf.data(), m_iReadBufIndex);
    m_iReadBufIndex = 0;
    return RET_VAL_SUCCESS;
}

// Prepares and sends one request. Everything an earlier command left behind is cleared before the
// build, since the evaluation reads the same members.
int32_t InterpreterClass::sendStep(const QString &sCmd, int32_t iUseInterpreterType, int64_t &startTick,
                                   QString &sRequestData, QString &sSendData, bool bCmd4AutoInstVal)
{
    startTick = m_clock.nowMs();
    // Stray bytes that arrived before the request are no part of its answer; none are waited for.
    ReadData(false);
    m_iReadBufIndex = 0;

    m_StrResult.clear();
    m_StrParaResult.clear();
    m_sProcessCmd = Win1252::fromUnicode(sCmd);
    m_bCmdIs4AutoInstVal = bCmd4AutoInstVal;
    m_iTimeoutCnt = 0;
    m_modbus.iModbusErrorResult = 0;
    m_iInterpreterType = iUseInterpreterType;
    m_answerState = {};
    m_request = {};

    m_bAutoDetectCmd = sCmd.left(kAutoDetectPrefixLen) == QLatin1String(READER_CMD_AUTO_DEVICE_DETECTION);
    if (m_bAutoDetectCmd) {
        if (!m_autoDetect) {
            m_iErrorResult = ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE;
            return RET_VAL_ERROR;
        }
        // The list is built at the start of a detection only; later calls continue with it and
        // take the next entry.
        if (m_autoDetect->AutoDetectIndex() <= 1)
            m_autoDetect->BuildCmdList(sCmd.mid(kAutoDetectPrefixLen), m_slBaudrates4AutoDetect);
        QString next;
        int32_t type = INTERPRETER_TYPE_USE_CONFIGURED;
        // The detection supplies both command and protocol type, which replace those passed in by
        // the caller.
        m_autoDetect->NextCmd(next, type, m_sAutoDetectInfoStr);
        m_sProcessCmd = Win1252::fromUnicode(next);
        m_iInterpreterType = type;
    }

    m_iErrorResult = SendCmd_StrCmd(sSendData);
    m_iTimeoutCnt = 0;
    // Has to follow the send, because SendCmd_StrCmd may replace m_sProcessCmd, the text that is
    // looked up here.
    m_iTotalTimeout = GetTotalTimeout4Cmd();
    sRequestData = requestTime() + QStringLiteral(": ") + sSendData;

    int32_t result = RET_VAL_ERROR;
    // After a failed send the step stays at SEND_CMD, so the next call sends again instead of
    // waiting for an answer.
    if (m_iErrorResult == ERROR_NO_ERROR) {
        result = RET_VAL_SEND_CMD;
        m_iCmdStep = GET_CMD_RESULT;
    }
    if (m_link && m_linkCaps.pauseAfterWriteMs > 0)
        m_clock.sleepMs(m_linkCaps.pauseAfterWriteMs);
    return result;
}

// The type given with the command goes before the configured name; an unknown name gives 0.
int32_t InterpreterClass::currentProtocolType() const
{
    if (m_iInterpreterType != INTERPRETER_TYPE_USE_CONFIGURED)
        return m_iInterpreterType;
    const auto type = InterpreterTypeFromName(m_ConfInterpreter.sInterpreter);
    return type ? int32_t(*type) : 0;
}

// Chooses the protocol by name, builds the request and writes it. sSendData receives a readable
// form of what was sent and stays empty when nothing was.
int32_t InterpreterClass::SendCmd_StrCmd(QString &sSendData)
{
    sSendData.clear();
    // Works on a copy, so a protocol chosen for one command does not change the stored settings.
    TInterpreterSettings work = m_ConfInterpreter;
    if (m_iInterpreterType != INTERPRETER_TYPE_USE_CONFIGURED)
        work.sInterpreter = InterpreterTypeName(m_iInterpreterType);
    const QString &name = work.sInterpreter;

    if (name == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]) ||
        name == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER])) {
        // An empty command succeeds without touching the link.
        if (m_sProcessCmd.isEmpty())
            return ERROR_NO_ERROR;
        QByteArray frame;
        const QString cmd = Win1252::toUnicode(m_sProcessCmd);
        const bool tcp = name == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]);
        const int32_t rc = tcp ? BuildModbusTCPRequest(cmd, m_modbus, frame, sSendData)
                               : BuildModbusRTURequest(cmd, m_modbus, frame, sSendData);
        // A command that cannot be built is never written; its own error code goes back to the
        // caller.
        if (rc != ERROR_NO_ERROR)
            return rc;
        return WriteData(frame) ? ERROR_NO_ERROR : ERROR_INTERPRETER_SEND_STRING;
    }

    if (name == QLatin1String(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER])) {
        m_iTimeoutLimit = work.iTimeoutRead;
        const QByteArray request = AsciiMakeCmdString(work, m_sProcessCmd);
        if (request.isEmpty()) {
            WriteData({});  // renews the answer timer only
            return ERROR_NO_ERROR;
        }
        sSendData = Win1252::toUnicode(request);
        return WriteData(request) ? ERROR_NO_ERROR : ERROR_INTERPRETER_SEND_STRING;
    }

    if (name == QLatin1String(aINTERPRETER_STRING_TYPES[enROTRONIC_HYGRO_CLIP_2_INTERPRETER])) {
        m_iTimeoutLimit = work.iTimeoutRead;
        // The request comes from the settings alone and the caller's command text is not used. An
        // identification number that cannot be parsed counts as 0.
        const int64_t id = VarekParseInt64(Win1252::fromUnicode(work.sIdentifikationsNummer)).value_or(0);
        const QByteArray request = "{" + Win1252::fromUnicode(work.sDeviceID_HC2) + IntToStrF(id, 2) +
                                   Win1252::fromUnicode(work.sCmdMomentanwerteHC2) + "}" + CHAR_CR;
        m_sProcessCmd = request;
        sSendData = Win1252::toUnicode(request);
        return WriteData(request) ? ERROR_NO_ERROR : ERROR_INTERPRETER_SEND_STRING;
    }

    // The maker's command format ("VAREK", "TX83", the gateway's command part, or no known name).
    const bool gateway = name == QLatin1String(aINTERPRETER_STRING_TYPES[enELKA_KNX_GATEWAY_RS232_INTERPRETER]);
    GatewayRequestPlan plan;
    if (gateway) {
        // The read index must go back to 0 along with the emptied read buffer; otherwise decoding
        // would start behind the new answer's first bytes.
        m_gateway = {};
        plan = GatewayPlanRequest(m_sProcessCmd, work.ElkaKnxGatewayRS232.sWriteGroupAddress);
        // The build below must see only the command inside the gateway entry. Address, priority
        // and function byte stay in plan until the packets are made.
        m_sProcessCmd = plan.cmdText;
    }
    m_request = VarekMakeCmdString(work, name, m_sProcessCmd, m_bCmdIs4AutoInstVal, m_framing.termination);
    m_iTimeoutLimit = m_request.timeoutLimit;
    m_sProcessCmd = m_request.processCmd;
    // Nothing is put on the line in these cases, yet the call succeeds, so the command goes on to
    // its read step.
    if (m_sProcessCmd.isEmpty() || m_bCmdIs4AutoInstVal) {
        WriteData({});
        return ERROR_NO_ERROR;
    }
    if (gateway)
        return writeGatewayRequest(plan, sSendData);
    sSendData = Win1252::toUnicode(m_request.request);
    return WriteData(m_request.request) ? ERROR_NO_ERROR : ERROR_INTERPRETER_SEND_STRING;
}

int32_t InterpreterClass::writeGatewayRequest(const GatewayRequestPlan &plan, QString &sSendData)
{
    QByteArray packets;
    QString description;
    if (const int32_t rc = GatewayWrapRequest(plan, m_request.request, packets, description))
        return rc;
    // The packet builder has refused function bytes outside 0 to 0xFF by now, so the cast loses
    // nothing. The decoder later needs this byte to recognise the matching answer.
    m_gateway.fbReq = uint8_t(plan.fb);
    // The description is for display only; the line gets the packets alone.
    sSendData = Win1252::toUnicode(packets) + description;
    return WriteData(packets) ? ERROR_NO_ERROR : ERROR_INTERPRETER_SEND_STRING;
}

// Takes the total timeout of the first configured entry whose command equals the processed one
// exactly. Without a match or a valid number the result is -1, which readStep treats as no total
// timeout.
int32_t InterpreterClass::GetTotalTimeout4Cmd() const
{
    const QString cmd = Win1252::toUnicode(m_sProcessCmd);
    for (const QString &entry : m_ConfInterpreter.aConfigCmds) {
        TCmdEntryFields fields;
        if (GetCmdFormatEntries(entry, fields) != 0 || fields.sBefehl != cmd)
            continue;
        return StrToIntDef(fields.sTotalTimeoutStr, -1);
    }
    return -1;
}

// Appends new bytes behind those already held and updates the time count. With waitForData false
// it takes only what is already there.
int32_t InterpreterClass::ReadData(bool waitForData)
{
    if (!m_link)
        return ERROR_COM_OBJECT_NO_READ_EVENT;
    if (m_iReadBufIndex >= READ_BUF_SIZE) {
        // The answer can no longer be kept, but the link is still read (and what comes dropped), so
        // the time since the request goes on counting and the command ends by its timeout.
        char discard[4096];
        uint32_t got = 0;
        int32_t ms = m_iTimeoutCnt;
        m_link->ReadData(discard, sizeof discard, got, ms);
        m_iTimeoutCnt = ms;
        return ERROR_INTERPRETER_READ_BUFFER_OVERFLOW;
    }
    // Such a link delivers a complete answer with each read, so the new one replaces the old
    // instead of being appended.
    if (m_linkCaps.wholeAnswerPerRead) {
        m_iReadBufIndex = 0;
        m_bReadBuf[0] = CHAR_CR;
    }
    const uint32_t maximum = uint32_t(READ_BUF_SIZE - m_iReadBufIndex);
    uint32_t got = 0;
    int32_t ms = m_iTimeoutCnt;
    char *dest = m_bReadBuf.data() + m_iReadBufIndex;
    const int32_t code =
        waitForData ? m_link->ReadData(dest, maximum, got, ms) : m_link->ReadAvailable(dest, maximum, got, ms);
    m_iTimeoutCnt = ms;
    // The count becomes a length and an index below, so it is held to the space offered even if
    // the link reports more.
    got = std::min(got, maximum);
    // Logged before the index moves, because m_iReadBufIndex still marks where the new bytes
    // begin.
    if (m_bIODataLogActive && got > 0)
        m_sIO_Data_Input.append(m_bReadBuf.data() + m_iReadBufIndex, qsizetype(got));
    m_iReadBufIndex += int32_t(got);
    return code;
}

// Empty data are still passed to the link but leave no trace in the log. Without a link the result
// is false.
bool InterpreterClass::WriteData(const QByteArray &bytes)
{
    if (!m_link)
        return false;
    if (m_bIODataLogActive && !bytes.isEmpty())
        m_sIO_Data_Output += bytes;
    return m_link->WriteData(bytes.constData(), int32_t(bytes.size()));
}

int32_t InterpreterClass::readStep(TInterpreterSettings &settings, QString &sSendData)
{
    ReadData();
    // With a total timeout the bytes are only gathered until it is reached, even if the answer
    // looks complete. With 500 set, a call at 200 returns without evaluating.
    if (m_iTotalTimeout > 0 && m_iTimeoutCnt < m_iTotalTimeout)
        return RET_VAL_RUNNING;
    if (m_ConfInterpreter.bAlwaysWaitUntilTimeout && m_iTimeoutCnt < m_iTimeoutLimit) {
        // Sleeps for the rest of the time or one slice, whichever is shorter: with a limit of
        // 1000, a count of 990 sleeps 10 ms and a count of 300 sleeps 20 ms.
        m_clock.sleepMs(std::min(m_iTimeoutLimit - m_iTimeoutCnt, kAlwaysWaitSliceMs));
        return RET_VAL_RUNNING;
    }

    // Zero means a finished answer, a negative code a final error, and a positive one that more
    // bytes are needed. In the last case the command runs on until the count exceeds the limit.
    m_iErrorResult = GetRes(settings, sSendData);
    if (m_iErrorResult == ERROR_NO_ERROR) {
        m_iCmdStep = SEND_CMD;
        return m_bAutoDetectCmd ? finishAutoDetect(m_iErrorResult, RET_VAL_SUCCESS) : RET_VAL_SUCCESS;
    }
    if (m_iErrorResult < 0) {
        m_iCmdStep = SEND_CMD;
        return m_bAutoDetectCmd ? finishAutoDetect(m_iErrorResult, RET_VAL_ERROR) : RET_VAL_ERROR;
    }
    // Tested after the evaluation, so an answer completed by the last read still counts although
    // its time is over.
    if (m_iTimeoutCnt > m_iTimeoutLimit) {
        m_iErrorResult = ERROR_INTERPRETER_CMD_TIMEOUT;
        m_iCmdStep = SEND_CMD;
        return m_bAutoDetectCmd ? finishAutoDetect(m_iErrorResult, RET_VAL_ERROR) : RET_VAL_ERROR;
    }
    return RET_VAL_RUNNING;
}

// Lets the detection judge the outcome of one trial command, failures included. successResult is
// what the caller returns once the detection has ended, and may itself be RET_VAL_ERROR.
int32_t InterpreterClass::finishAutoDetect(int32_t code, int32_t successResult)
{
    if (!m_autoDetect)
        return successResult;
    bool ended = false;
    QByteArray finalPara;
    // Modbus RTU keeps its record id with its own state, while the other protocols use the member
    // filled in GetRes.
    const QString &recId = currentProtocolType() == enMODBUS_RTU_INTERPRETER ? m_modbus.sRecId : m_sRecId;
    m_iErrorResult = m_autoDetect->Evaluate(code, m_StrResult, m_StrParaResult, recId, m_link, ended, finalPara,
                                            m_sAutoDetectInfoStr);
    // The step is already back at SEND_CMD, so the caller's next call sends the following trial
    // command.
    if (!ended)
        return RET_VAL_RUNNING_AUTO_DETECT;
    m_StrParaResult = finalPara;
    m_sAutoDetectInfoStr += QStringLiteral("AUTO-DETECTION: END\r\n") + QString(99, QLatin1Char('+'));
    return successResult;
}

// Evaluates everything received so far for the current protocol, and is called again with more
// bytes until the code is final.
int32_t InterpreterClass::GetRes(TInterpreterSettings &settings, QString &sSendData)
{
    sSendData.clear();
    // A view into the read buffer, not a copy, so it holds only until the next read.
    const QByteArrayView data(m_bReadBuf.data(), m_iReadBufIndex);
    const int32_t type = currentProtocolType();
    switch (type) {
    case enTX83_INTERPRETER:
    case enVAREK_INTERPRETER:
    case enELKA_KNX_GATEWAY_RS232_INTERPRETER: {
        QByteArrayView makerData = data;
        if (type == enELKA_KNX_GATEWAY_RS232_INTERPRETER) {
            // The maker's evaluation sees only the data collected from the gateway's packets.
            QByteArray text;
            const int32_t rc = Decode_ELKA_KNX_Gateway_Result(data, m_gateway.readIndex, m_gateway.fbReq, text);
            if (rc == ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED) {
                m_StrResult = text;  // the gateway's error text; waiting on would only end in a timeout
                return rc;
            }
            if (rc == GATEWAY_DECODE_DATA) {
                // Data of successive packets are joined, so an answer split over two packets is
                // evaluated as a whole once the second has come.
                m_gateway.paraResult += text;
                m_gateway.debug.append(Win1252::toUnicode(text));
            }
            // An ACK, a NAK, a bad character or an unexpected function byte passes on an empty
            // view, so packets collected earlier are not evaluated a second time.
            makerData = rc == GATEWAY_DECODE_DATA ? QByteArrayView(m_gateway.paraResult) : QByteArrayView();
        }
        // In both modes readStep gets here only after the waiting time is over, so no further
        // bytes are to be expected.
        const bool readTimeOver = m_iTotalTimeout > 0 || m_ConfInterpreter.bAlwaysWaitUntilTimeout;
        const VarekAnswer a = VarekEvaluateAnswer(m_ConfInterpreter, m_framing, m_request, type, makerData,
                                                  m_clock.nowMs(), m_answerState, readTimeOver);
        if (a.renewWriteTime && m_link)
            m_link->ResetWriteDataTickCount();
        m_StrResult = a.result;
        m_StrParaResult = a.paraResult;
        m_sRecId = Win1252::toUnicode(a.recId);
        return a.code;
    }
    case enASCII_INTERPRETER: {
        QByteArray result;
        const int32_t code = AsciiEvaluateAnswer(data, m_iTimeoutCnt, m_iTimeoutLimit, result);
        // The result members change only on success. Until then they stay as sendStep cleared
        // them, so a partial answer never shows.
        if (code == ERROR_NO_ERROR) {
            m_StrResult = result;
            m_StrParaResult = result;
        }
        return code;
    }
    case enMODBUS_RTU_INTERPRETER:
        return EvalModbusRTUAnswer(data.toByteArray(), m_iTimeoutCnt, m_iTimeoutLimit, settings, m_modbus,
                                   m_StrResult, m_StrParaResult, sSendData);
    case enMODBUS_RTU_TCP_IP_INTERPRETER:
        return EvalModbusTCPAnswer(data.toByteArray(), settings, m_modbus, m_StrResult, m_StrParaResult,
                                   sSendData);
    case enROTRONIC_HYGRO_CLIP_2_INTERPRETER: {
        QByteArray result;
        const int32_t code = EvaluateHC2Answer(data, result);
        if (code == ERROR_NO_ERROR) {
            m_StrResult = result;
            m_StrParaResult = result;
        }
        return code;
    }
    // A type without a branch here cannot be evaluated, however many bytes arrive.
    default:
        return ERROR_INTERPRETER_INVALID_INTERPRETER_TYPE;
    }
}
