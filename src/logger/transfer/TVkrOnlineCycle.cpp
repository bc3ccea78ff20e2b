#include "logger/transfer/TVkrOnlineCycle.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "interpreter/ReaderThread.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Prompts.h"

#include <utility>

namespace {

// QAbstractSocket::ConnectedState, as the link reports its socket.
constexpr int32_t kSocketConnected = 3;

}  // namespace

TVkrOnlineCycle::TVkrOnlineCycle(TVkrJobEngine &engine) : m_engine(engine)
{
    m_devCmdOm.sCmd = QLatin1String(kCmdValues);
    m_devCmdOm.iInterpreterType = enVAREK_INTERPRETER;
    engine.SetOnlineStep(this);
}

bool TVkrOnlineCycle::CanStart() const
{
    const TConfigState &state = m_engine.State();
    return state.bVKR_Dev_Available && m_engine.Device() && m_engine.DeviceReaderThread() &&
           state.iCFG_Cmd == VKR_JOB_NONE && !state.bOnlineMode;
}

void TVkrOnlineCycle::Start()
{
    // Every round begins with the channel values: the traffic is shown only once a frame came.
    if (m_engine.State().bOM_CmdDone)
        m_devCmdOm.sCmd = QLatin1String(kCmdValues);
    m_failureNoticed = false;
    m_engine.DevCmd().iInterpreterType = enVAREK_INTERPRETER;
    m_engine.State().bOnlineMode = true;
}

void TVkrOnlineCycle::Stop()
{
    TConfigState &state = m_engine.State();
    state.bOnlineMode = false;
    if (state.bOM_CmdDone)
        giveBackJobTimeouts();
}

void TVkrOnlineCycle::ServeOnlineCycle(TVkrJobEngine &engine)
{
    ReaderThread *reader = engine.DeviceReaderThread();
    TConfigState &state = engine.State();
    if (!reader)
        return;
    if (state.bOM_CmdDone)
        applyCommandSettings(*reader);
    if (reader->ExecCmd(m_devCmdOm) != 1) {
        state.bOM_CmdDone = false;
        return;
    }
    state.bOM_CmdDone = true;
    if (CountsAsAnswer(m_devCmdOm.iError)) {
        m_failureNoticed = false;
        takeAnswer();
    } else {
        judgeFailure();
    }
    if (!state.bOnlineMode)
        giveBackJobTimeouts();
}

bool TVkrOnlineCycle::CountsAsAnswer(int32_t iError)
{
    // A traffic answer read to its timeout, or one whose value is no number, still holds the bytes.
    return iError == ERROR_NO_ERROR || iError == ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER ||
           iError == ERROR_INTERPRETER_CMD_TIMEOUT;
}

void TVkrOnlineCycle::applyCommandSettings(ReaderThread &reader) const
{
    // In force for the command posted next (the thread takes pending settings with it).
    const bool traffic = m_devCmdOm.sCmd != QLatin1String(kCmdValues);
    const int32_t timeout = traffic ? kTrafficTimeoutMs : kValuesTimeoutMs;
    reader.SetReadTimeout(timeout);
    reader.SetWriteTimeout(timeout);
    // The traffic has no end mark of its own: it is read for the whole timeout.
    reader.SetAlwaysWaitUntilTimeout(traffic ? 1 : 0);
}

void TVkrOnlineCycle::takeAnswer()
{
    const QByteArray &bytes = m_devCmdOm.sInBuffer;
    const bool com1 = m_sink && m_sink->Get_COM1_ActState();
    const bool com2 = m_sink && m_sink->Get_COM2_ActState();
    const QString cmd = m_devCmdOm.sCmd;
    const char *next = kCmdValues;
    if (cmd == QLatin1String(kCmdValues)) {
        if (m_sink)
            m_sink->SetActual_OM_Data(bytes);
        next = com1 ? kCmdTrafficCom1 : (com2 ? kCmdTrafficCom2 : kCmdValues);
    } else if (cmd == QLatin1String(kCmdTrafficCom1)) {
        if (m_sink)
            m_sink->SetActual_COM1_OM_Data(bytes);
        next = com2 ? kCmdTrafficCom2 : kCmdValues;
    } else if (m_sink) {
        m_sink->SetActual_COM2_OM_Data(bytes);
    }
    m_devCmdOm.sCmd = QLatin1String(next);
}

void TVkrOnlineCycle::judgeFailure()
{
    // The same command goes out again on the next tick.
    TMyComObject *device = m_engine.Device();
    if (!device)
        return;
    if (device->Describe().kind == LinkKind::Tcp) {
        if (device->SocketState() != kSocketConnected)
            endOnBrokenSocket();
        return;
    }
    if (std::exchange(m_failureNoticed, true))
        return;
    // A port that is gone has its own message.
    if (m_engine.IsComPortAvailable())
        Prompts().Message(VkrMessageCaption(), QStringLiteral("Error"), IPrompts::Icon::Error);
}

void TVkrOnlineCycle::endOnBrokenSocket()
{
    Prompts().Message(VkrMessageCaption(), tr("Socket-Verbindung ist gestört!"), IPrompts::Icon::Error);
    m_engine.State().bOnlineMode = false;
    if (m_sink)
        m_sink->CloseOnlineWindow();
}

void TVkrOnlineCycle::giveBackJobTimeouts()
{
    ReaderThread *reader = m_engine.DeviceReaderThread();
    if (!reader)
        return;
    reader->SetReadTimeout(m_engine.ReadTimeout());
    reader->SetWriteTimeout(m_engine.WriteTimeout());
    reader->SetAlwaysWaitUntilTimeout(0);
}
