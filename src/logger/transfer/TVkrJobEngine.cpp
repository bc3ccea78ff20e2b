/*
 * Drives the logger's jobs from one timer, while a reader thread carries out the commands. A
 * starter sets iCFG_Cmd and bCFG_Cmd_State; the ticks then call that job's step, which polls for
 * the answer through collect() and chooses the next command or ends the job. Starts made after a
 * probe are first recorded in m_pending, and servePendingStart() reopens the link if the logger
 * did not answer. Online mode uses the same reader thread, so while it holds the thread the tick
 * serves it and not a job. A job has to return iCFG_Cmd to VKR_JOB_NONE through endJob(), or later
 * starts are turned away.
 */
#include "logger/transfer/TVkrJobEngine.h"

#include "comm/ComPortMap.h"
#include "comm/TMyComObject.h"
#include "core/FieldCodecs.h"
#include "core/TypesUnit.h"
#include "logger/transfer/TReadWriteCfgProgress_Form.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Language.h"
#include "ui/Companion.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <utility>

namespace {

constexpr int32_t kCalibrationLibraryWaitMs = 1000;

bool IsAscii(const QString &interpreter)
{
    return interpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER]);
}

}  // namespace

TVkrJobEngine::TVkrJobEngine(TConfigState &state, QObject *parent)
    : QObject(parent), m_state(state), m_progress(std::make_unique<TReadWriteCfgProgress_Form>())
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kTickMs);
    connect(&Timer1, &QTimer::timeout, this, &TVkrJobEngine::Timer1Timer);
    Timer1.start();
    m_devCmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
}

// The timer goes first so that no tick meets a half-closed link, then the reader thread is ended.
// The wait cursor belongs to the whole application and would outlive the engine if it were not
// taken back here.
TVkrJobEngine::~TVkrJobEngine()
{
    Timer1.stop();
    CloseObjects();
    setHourglass(false);
}

// Prepares the settings without touching an open link; the reader thread gets them when OpenCOM()
// next calls Init().
void TVkrJobEngine::SetDeviceDetails(const TDeviceWindowDetails &details, bool bVKR_Dev_Available, bool bVKR_ReadCfg)
{
    m_devParaDetails = details.DevPara;
    // Holds the device's read timeout, despite its name, and restoreTimeouts() applies it to both
    // directions: a read timeout of 3000 gives 3000 for reading and writing after a job.
    iTimeoutWrite_BAK = details.iTimeoutRead;
    m_state.bVKR_Dev_Available = bVKR_Dev_Available;
    m_state.bVKR_ReadCfg = bVKR_ReadCfg;

    m_intSettings = details.Settings ? *details.Settings : VkrDefaultLoggerSettings();
    TInterpreterSettings &s = m_intSettings;
    s.sInterpreter = m_devParaDetails.sInterpreter;
    s.sIdentifikationsNummer = m_devParaDetails.sId;
    s.bDeviceWithAutoInstValues = false;
    const bool ascii = IsAscii(s.sInterpreter);
    // The ASCII interpreter gets fixed short limits and ignores those of the device details.
    s.iTimeoutRead = ascii ? 50 : details.iTimeoutRead;
    s.iTimeoutWrite = ascii ? 1 : details.iTimeoutWrite;
    s.iDelayTimeAfterCmd = details.iDelayTimeAfterCmd;
    s.uNumRetries = 0;
    s.iPollIntervall = 1000;
    // An ID that is not a number falls back to slave address 1.
    s.ModbusRTU.iSlaveAddress = StrToIntDef(m_devParaDetails.sId, 1);
    m_devCmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
}

void TVkrJobEngine::ShowWithLogger()
{
    m_state.bOM_CmdDone = true;
    if (!m_state.bVKR_Dev_Available)
        return;
    setHourglass(true);
    OpenCOM();
    emit linkOpenChanged(true);
    // Lets the coming status job run on into a configuration read; stepReadStatus() clears it.
    m_state.bOnFirstShowReadSettings = true;
    // Without a reader thread nothing would ever serve the status job, and it would block every
    // starter: the window then waits for Connect.
    if (!m_reader) {
        setHourglass(false);
        return;
    }
    startStatusJob();
}

// Replaces any link that is open. The reader thread is created after the port has opened, so
// m_reader being set is what the other methods take as the sign of a usable link.
bool TVkrJobEngine::OpenCOM()
{
    CloseObjects();
    m_device = std::make_unique<TMyComObject>(VkrLinkInterfaceText(m_devParaDetails), kCalibrationLibraryWaitMs, false);
    // After a failure m_device stays without a reader, so IsComPortAvailable() can still look up
    // its port and a later read or write start can try to open it again.
    if (m_device->Open() != 0) {
        Prompts().Message(VkrMessageCaption(), tr("Der COM-Port kann nicht geöffnet werden!"), IPrompts::Icon::Error);
        return false;
    }
    m_intSettings.iTimeoutRead = VkrLiveValueReadTimeout(m_intSettings, m_devParaDetails.sBaudrate);

    m_reader = std::make_unique<ReaderThread>();
    m_reader->SetWriteErrFile([this](const QString &text, const QString &description) {
        // Called on the reader thread; the log is written on the main thread.
        QMetaObject::invokeMethod(
            this,
            [this, text, description] {
                if (m_errorFileWriter)
                    m_errorFileWriter(text, description);
            },
            Qt::QueuedConnection);
    });
    if (m_intSettings.sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]))
        m_reader->SetBinaryViewMode();
    else
        m_reader->ResetBinaryViewMode();
    // The thread gets a plain pointer to the device, which is why CloseObjects() ends the thread
    // before it frees the device.
    m_reader->Init(m_device.get(), m_intSettings, m_controls, QStringLiteral("Device"));
    m_reader->ActiveIODataLog(m_ioDataLog);
    m_reader->IODataLogWithCommPort(m_ioDataLog);
    m_reader->Resume();
    m_reader->SetLanguage(IsGermanLanguage());
    // Copies of the thread's limits; the read value is needed to undo the short limit of a probe.
    m_readTimeout = m_intSettings.iTimeoutRead;
    m_writeTimeout = m_intSettings.iTimeoutWrite;
    ++m_linkGeneration;
    return true;
}

// The order matters: the thread is resumed so that it can run to its end, told to terminate and
// waited for, and the device it uses is freed after that. A probe still under way is lost with its
// thread, so its flag is cleared too.
void TVkrJobEngine::CloseObjects()
{
    if (m_reader) {
        m_reader->Resume();
        m_reader->Terminate();
        m_reader->WaitFor();
        m_reader.reset();
    }
    m_probePosted = false;
    m_device.reset();
}

// A TCP link has no port to look up and counts as present. For a serial link the port number is
// searched in the supplied list or, without one, asked of the system. If nothing matches, the user
// is told, so callers need no message of their own.
bool TVkrJobEngine::IsComPortAvailable()
{
    if (m_device && m_device->Describe().kind == LinkKind::Tcp)
        return true;
    bool present = false;
    if (m_device) {
        const int32_t portNo = m_device->GetComPortNo();
        if (portNo >= 1 && m_comPortList) {
            for (const QString &item : m_comPortList())
                present = present || StrToIntDef(item.mid(3), -1) == portNo;
        } else if (portNo >= 1) {
            present = ComPortExists(portNo);
        }
    }
    if (!present) {
        const QString port = m_device ? m_device->GetComPort() : QStringLiteral("COM?");
        Prompts().Message(tr("Schnittstelle"),
                          tr("Der COM-Port") + QStringLiteral("\n\n") + port + QStringLiteral("\n\n") +
                              tr("ist nicht mehr vorhanden!"),
                          IPrompts::Icon::Warning);
    }
    return present;
}

bool TVkrJobEngine::IsLoggerCmdDone() const
{
    return m_state.iCFG_Cmd == VKR_JOB_NONE && m_reader;
}

// Stays true after online mode is switched off until its last command is done, so that no job
// takes the thread in the middle of an exchange.
bool TVkrJobEngine::onlineHoldsThread() const
{
    return m_state.bOnlineMode || !m_state.bOM_CmdDone;
}

// Posts the probe and returns without waiting. The answer is picked up by servePendingStart() if a
// start follows, or else by collectStaleProbe(); both put back the read timeout that is shortened
// here.
void TVkrJobEngine::ProbeWrite()
{
    if (m_state.iCFG_Cmd != VKR_JOB_NONE || m_pending.active || m_probePosted || !m_reader || onlineHoldsThread())
        return;
    m_reader->SetAlwaysWaitUntilTimeout(0);
    m_reader->SetReadTimeout(kProbeAnswerMs);
    m_probeCmd = TReaderCmd{};
    m_probeCmd.sCmd = QLatin1String(VKR_CMD_PROBE);
    m_probeCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_reader->ExecCmd(m_probeCmd);
    m_probePosted = true;
}

void TVkrJobEngine::StartJobAfterProbe(int32_t jobCode)
{
    beginPendingStart(jobCode, {});
}

void TVkrJobEngine::StartAfterProbe(std::function<void()> start)
{
    beginPendingStart(VKR_JOB_NONE, std::move(start));
}

// Records the start and leaves the rest to the tick. A request made during a job or while another
// start is pending is dropped without a message.
void TVkrJobEngine::beginPendingStart(int32_t jobCode, std::function<void()> start)
{
    if (m_state.iCFG_Cmd != VKR_JOB_NONE || m_pending.active)
        return;
    if (!IsComPortAvailable())
        return;
    // The read and write starters may reopen a link whose thread is gone.
    if (!m_reader && jobCode != VKR_JOB_READ_CFG && jobCode != VKR_JOB_WRITE_CFG)
        return;
    m_pending.active = true;
    m_pending.jobCode = jobCode;
    m_pending.start = std::move(start);
    // Limits how long servePendingStart() waits for a probe before it treats the logger as silent.
    m_pending.deadline.setRemainingTime(kProbeVerdictDeadlineMs);
}

bool TVkrJobEngine::probeAnswered(const TReaderCmd &cmd)
{
    // "!99SV" and the firmware version: the logger answers the probe's bus ID 99 whatever its own.
    const QByteArray &a = cmd.sCmdRes;
    // The size test comes before the indexing. In "!99SV" the characters at 0, 3 and 4 are
    // compared; the two ID digits between them are not.
    return (cmd.iError == 0 || cmd.iError == ERROR_INTERPRETER_VAREK_WRONG_ID_NO) && cmd.sInBuffer.size() >= 8 &&
           a.size() >= 5 && a[0] == '!' && a[3] == 'S' && a[4] == 'V';
}

// While a probe is unanswered and the deadline is running, this returns and the next tick tries
// again. A good answer starts the job on the present link. A wrong answer, an expired deadline or
// a start without any probe outside online mode closes and reopens the link first.
void TVkrJobEngine::servePendingStart()
{
    bool answered = false;
    if (m_probePosted) {
        if (m_reader && m_reader->ExecCmd(m_probeCmd) == 1) {
            m_probePosted = false;
            answered = probeAnswered(m_probeCmd);
            m_reader->SetReadTimeout(m_readTimeout);
        } else if (!m_pending.deadline.hasExpired()) {
            return;
        }
    } else {
        // Online mode holds the thread, and its own traffic shows the logger alive.
        answered = m_reader && onlineHoldsThread();
    }
    const int32_t jobCode = m_pending.jobCode;
    std::function<void()> start = std::move(m_pending.start);
    // Cleared before anything is started, so the request cannot be served twice.
    m_pending = PendingStart{};
    if (!answered) {
        CloseObjects();
        OpenCOM();
    }
    // The reopening failed and OpenCOM() has told the user; the start is given up.
    if (!m_reader)
        return;
    if (!start) {
        startJob(jobCode);
        return;
    }
    // Outside the tick, so that a modal window it shows leaves the tick's timer running.
    QMetaObject::invokeMethod(
        this,
        [this, start = std::move(start)] {
            // Checked again because the queued call runs after the tick, and a job may have begun
            // in between.
            if (m_state.iCFG_Cmd == VKR_JOB_NONE)
                start();
        },
        Qt::QueuedConnection);
}

// True lets the tick go on, either because the answer has been taken or because there is no reader
// left to give one. Until then online mode and jobs have to wait, since the thread is still busy
// with the probe.
bool TVkrJobEngine::collectStaleProbe()
{
    // A probe pressed without a click: its answer is dropped before any job uses the thread.
    if (m_reader && m_reader->ExecCmd(m_probeCmd) == 1) {
        m_probePosted = false;
        m_reader->SetReadTimeout(m_readTimeout);
        return true;
    }
    return !m_reader;
}

// Called inside a tick while Timer1 is stopped, so the questions of startWriteCfgJob() cannot let
// another tick in. A starter that declines leaves iCFG_Cmd at VKR_JOB_NONE, so its result is not
// needed here.
void TVkrJobEngine::startJob(int32_t jobCode)
{
    switch (jobCode) {
    case VKR_JOB_READ_STATUS: startStatusJob(); break;
    case VKR_JOB_READ_CFG: startReadCfgJob(); break;
    case VKR_JOB_WRITE_CFG: startWriteCfgJob(); break;
    case VKR_JOB_FW_READ: startFirmwareReadJob(); break;
    case VKR_JOB_FW_DOWNLOAD: startFirmwareDownloadJob(); break;
    case VKR_JOB_READ_CAL: startReadCalJob(); break;
    case VKR_JOB_WRITE_CAL_DEFAULTS: startCalDefaultsJob(); break;
    default: startServiceJob(jobCode); break;
    }
}

void TVkrJobEngine::StatusTabShown()
{
    if (!m_state.bVKR_Dev_Available || !m_reader || m_state.iCFG_Cmd != VKR_JOB_NONE || m_pending.active)
        return;
    startStatusJob();
}

bool TVkrJobEngine::Connect()
{
    if (!m_state.bVKR_Dev_Available)
        return false;
    OpenCOM();
    emit linkOpenChanged(true);
    return true;
}

bool TVkrJobEngine::Disconnect()
{
    if (!m_state.bVKR_Dev_Available)
        return false;
    // A job on a closed link would block every later starter.
    m_pending = PendingStart{};
    if (m_state.iCFG_Cmd != VKR_JOB_NONE) {
        CloseCompanion(m_progress.get());
        // Ends the job before the link is closed, so that listeners get jobEnded and the wait
        // cursor is removed.
        endJob();
    }
    CloseObjects();
    emit connectionStatusCleared();
    emit linkOpenChanged(false);
    return true;
}

void TVkrJobEngine::SetIoDataLog(bool on)
{
    // Remembered as well as passed on, because OpenCOM() hands it to each new reader.
    m_ioDataLog = on;
    if (m_reader) {
        m_reader->ActiveIODataLog(on);
        m_reader->IODataLogWithCommPort(on);
    }
}

// Stopped during the work and restarted at the end, so a message box with its own event loop
// cannot re-enter the tick. The order is a pending start, then a leftover probe, then online mode,
// then the current job's step.
void TVkrJobEngine::Timer1Timer()
{
    Timer1.stop();
    if (m_pending.active) {
        servePendingStart();
    } else if (!m_probePosted || collectStaleProbe()) {
        if (m_reader && onlineHoldsThread()) {
            if (m_onlineStep)
                m_onlineStep->ServeOnlineCycle(*this);
        } else if (m_reader && m_state.iCFG_Cmd != VKR_JOB_NONE) {
            m_reader->SetAlwaysWaitUntilTimeout(0);
            if (m_state.bCFG_Cmd_State == 1) {
                switch (m_state.iCFG_Cmd) {
                case VKR_JOB_READ_STATUS: stepReadStatus(); break;
                case VKR_JOB_READ_CFG: stepReadCfg(); break;
                case VKR_JOB_WRITE_CFG: stepWriteCfg(); break;
                case VKR_JOB_READ_CRC: stepReadCrc(); break;
                case VKR_JOB_STORE_OFF:
                case VKR_JOB_STORE_ON:
                case VKR_JOB_DELETE_ARCHIVES:
                case VKR_JOB_RESET:
                case VKR_JOB_SET_DATE_TIME:
                case VKR_JOB_READ_CAL:
                case VKR_JOB_WRITE_CAL_DEFAULTS:
                case VKR_JOB_PASS_THROUGH_FETCH:
                case VKR_JOB_PASS_THROUGH_SEND:
                case VKR_JOB_FW_DOWNLOAD:
                case VKR_JOB_READ_SERIAL_NUMBER:
                case VKR_JOB_WRITE_SERIAL_NUMBER: stepCmdList(); break;
                case VKR_JOB_CALIBRATION: stepCalibration(); break;
                case VKR_JOB_READ_LOGFILE: stepReadLogfile(); break;
                case VKR_JOB_READ_FLASH: stepReadFlash(); break;
                case VKR_JOB_FW_READ: stepFirmwareRead(); break;
                default: endJob(); break;  // a code without a job here would block every starter
                }
                postNextCmd();
            }
        }
    }
    Timer1.start();
}

// Hands m_devCmd to the reader thread and, on later ticks, asks for the result; true means that
// the answer is now in m_devCmd. A step must not change the command before that. The caller must
// have made sure that m_reader exists.
bool TVkrJobEngine::collect()
{
    if (m_reader->ExecCmd(m_devCmd) != 1)
        return false;
    m_collected = true;
    return true;
}

void TVkrJobEngine::postNextCmd()
{
    // The next command goes out in the tick that took the last answer, not one tick later.
    if (std::exchange(m_collected, false) && m_reader && m_state.iCFG_Cmd != VKR_JOB_NONE &&
        m_state.bCFG_Cmd_State == 1 && !onlineHoldsThread())
        m_reader->ExecCmd(m_devCmd);
}

// The values are kept even without a reader, but OpenCOM() overwrites them with those of the
// device settings.
void TVkrJobEngine::setTimeouts(int32_t readMs, int32_t writeMs)
{
    setReadTimeout(readMs);
    m_writeTimeout = writeMs;
    if (m_reader)
        m_reader->SetWriteTimeout(writeMs);
}

void TVkrJobEngine::setReadTimeout(int32_t readMs)
{
    m_readTimeout = readMs;
    if (m_reader)
        m_reader->SetReadTimeout(readMs);
}

void TVkrJobEngine::restoreTimeouts()
{
    setTimeouts(iTimeoutWrite_BAK, iTimeoutWrite_BAK);
}

void TVkrJobEngine::setHourglass(bool on)
{
    // Override cursors form a stack in Qt, so setting one twice and restoring it once would leave
    // the wait cursor on. The flag makes repeated calls harmless, and without a GUI application
    // nothing is done.
    if (on == m_hourglass || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    m_hourglass = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// The code is saved before the reset and the signal comes last, so a slot already finds the engine
// idle and may start the next job. Timeouts are not restored here.
void TVkrJobEngine::endJob()
{
    const int32_t code = m_state.iCFG_Cmd;
    setHourglass(false);
    m_state.iCFG_Cmd = VKR_JOB_NONE;
    m_state.bCFG_Cmd_State = 0;
    m_writeStopping = false;
    emit jobEnded(code);
}
