/*
 * Owns one terminal link: the port, its reader thread, and the commands waiting for that thread.
 * OpenLink comes first, then StartReader; CloseLink undoes both and also runs on destruction. A
 * command waits in DevCmd while bNewDeviceCmd is set, CollectFinished polls it, and
 * TakeNextQueuedCmd loads its successor or clears the flag.
 */
#include "terminal/TTerminalSession.h"

#include "comm/TMyComObject.h"
#include "core/FieldCodecs.h"
#include "interpreter/ReaderThread.h"

namespace {
constexpr int32_t kCalibrationLibraryWaitMs = 1000;
}  // namespace

TTerminalSession::TTerminalSession() = default;

TTerminalSession::~TTerminalSession()
{
    CloseLink();
}

bool TTerminalSession::OpenLink(const QString &sInterface)
{
    // Ends the previous reader before its port is replaced, so no thread is left using the old
    // object.
    CloseLink();
    Device = std::make_unique<TMyComObject>(sInterface, kCalibrationLibraryWaitMs, false);
    // Any result but 0 counts as failure; the object is dropped, so Device stays null without an
    // open port.
    if (Device->Open() != 0) {
        Device.reset();
        return false;
    }
    return true;
}

void TTerminalSession::StartReader(const TInterpreterSettings &settings, const ReaderControls &controls,
                                   bool bGerman, bool bBinaryView, bool bIoLog)
{
    DeviceReaderThread = std::make_unique<ReaderThread>(m_clock);
    if (bBinaryView)
        DeviceReaderThread->SetBinaryViewMode();
    else
        DeviceReaderThread->ResetBinaryViewMode();
    DeviceReaderThread->SetLanguage(bGerman);
    m_liveValues.SetDisplay(controls.liveValues);
    m_liveValues.SetLocale(QLocale());
    // The thread gets raw pointers to this member and to the port, so both must outlive it;
    // CloseLink sees to that by waiting for the thread first.
    DeviceReaderThread->SetLiveValueHook(&m_liveValues);
    DeviceReaderThread->Init(Device.get(), settings, controls, QStringLiteral("Device"));
    DeviceReaderThread->ActiveIODataLog(bIoLog);
    DeviceReaderThread->IODataLogWithCommPort(bIoLog);
    // Comes last, after the view mode, language, hook and logging have been set.
    DeviceReaderThread->Resume();
}

void TTerminalSession::CloseLink()
{
    if (DeviceReaderThread) {
        DeviceReaderThread->Terminate();
        DeviceReaderThread->WaitFor();
        DeviceReaderThread.reset();
    }
    m_liveValues.CloseLogFile();  // the log ends with the thread that writes it
    Device.reset();
}

bool TTerminalSession::Post(const QString &sCmd)
{
    // One command at a time: a second one is refused, not queued, until the flag is cleared.
    if (bNewDeviceCmd)
        return false;
    DevCmd.sCmd = sCmd;
    DevCmd.iRemoteCtrlIndex = -1;
    bNewDeviceCmd = true;
    return true;
}

// The three lists run in parallel, one entry per command, so they must be filled and emptied
// together.
void TTerminalSession::QueueCommand(const QString &sCmd, int32_t iInterpreterType, const QString &sErrorKey)
{
    slSwitchInterpreter.append(sCmd);
    slSwitchInterpreterUsedIntType.append(QString::number(iInterpreterType));
    slSwitchInterpreterSuppressErrors.append(sErrorKey);
}

void TTerminalSession::StartCommandSequence()
{
    if (slSwitchInterpreter.isEmpty() || bNewDeviceCmd)
        return;
    // The error key stays at the head of its list while its command is in flight.
    DevCmd.sCmd = slSwitchInterpreter.takeFirst();
    DevCmd.iInterpreterType = StrToIntDef(slSwitchInterpreterUsedIntType.takeFirst(), INTERPRETER_TYPE_USE_CONFIGURED);
    DevCmd.iRemoteCtrlIndex = -1;
    bNewDeviceCmd = true;
}

// Drops waiting commands and the pause, but leaves a command already in DevCmd pending.
void TTerminalSession::ClearQueue()
{
    slSwitchInterpreter.clear();
    slSwitchInterpreterUsedIntType.clear();
    slSwitchInterpreterSuppressErrors.clear();
    m_nextPostNotBeforeMs = 0;
}

QString TTerminalSession::CurrentErrorKey() const
{
    return slSwitchInterpreterSuppressErrors.isEmpty() ? QString() : slSwitchInterpreterSuppressErrors.first();
}

bool TTerminalSession::CollectFinished()
{
    // A queued command waits for its pause without holding up the event loop.
    return bNewDeviceCmd && DeviceReaderThread && m_clock.nowMs() >= m_nextPostNotBeforeMs &&
           DeviceReaderThread->ExecCmd(DevCmd) == 1;
}

// Meant to follow a finished command. After A of A and B, the commands hold B and the keys hold A,
// B; this call loads B and removes key A, so CurrentErrorKey names B. The next call finds no
// command, clears the keys and returns false.
bool TTerminalSession::TakeNextQueuedCmd()
{
    if (slSwitchInterpreter.isEmpty()) {
        slSwitchInterpreterSuppressErrors.clear();
        bNewDeviceCmd = false;
        return false;
    }
    DevCmd.sCmd = slSwitchInterpreter.takeFirst();
    DevCmd.iInterpreterType = slSwitchInterpreterUsedIntType.isEmpty()
                                  ? INTERPRETER_TYPE_USE_CONFIGURED
                                  : StrToIntDef(slSwitchInterpreterUsedIntType.takeFirst(),
                                                INTERPRETER_TYPE_USE_CONFIGURED);
    if (!slSwitchInterpreterSuppressErrors.isEmpty())
        slSwitchInterpreterSuppressErrors.removeFirst();
    DevCmd.iRemoteCtrlIndex = -1;
    m_nextPostNotBeforeMs = m_clock.nowMs() + kQueuedCmdPauseMs;
    return true;
}
