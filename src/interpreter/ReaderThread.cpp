/*
 * Runs the commands for one link on a thread of its own and hands the answers back to windows that
 * poll for them. ExecCmd puts a command into a single slot, the loop takes it between two
 * exchanges, drives the interpreter one step per pass and puts the finished record back; with no
 * command waiting, the loop polls live values or listens for bytes. m_lock guards the slot, the
 * pending settings and the pause handshake, m_settingsLock the settings while the interpreter
 * works on them. Init comes before Resume, and Terminate before WaitFor.
 */
#include "interpreter/ReaderThread.h"

#include "comm/ThreadName.h"
#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"

#include <QDateTime>
#include <QTime>

#include <chrono>
#include <exception>

namespace {

// Only its being above 0 counts: it opens the idle read in runPass and is not the time waited.
constexpr int kIdleDelayMs = 1;
// With nothing to poll the thread waits this long for bytes; every post, pause and Terminate ends
// the wait at once.
constexpr int kIdleWaitMs = 20;
constexpr int kLiveValueSleepMs = 2;
// 0.2 ms, counted from the end of the last command and not from the start of the spin.
constexpr int64_t kQuickPostSpinNs = 200'000;

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
constexpr int kXmodemSleepMs = 2;
// A socket that keeps failing is reopened at most this often.
constexpr int64_t kReconnectIntervalMs = 1000;

// Any other step result means that an exchange is still under way, so no new command may be taken
// and no answer handed back.
bool finished(int32_t stepResult) { return stepResult == RET_VAL_SUCCESS || stepResult == RET_VAL_ERROR; }

QString nowText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Building from pointer and size copies the characters, where a plain assignment would only share
// the buffer. A null and an empty text both come back as null.
QString deep(const QString &s) { return s.isEmpty() ? QString() : QString(s.constData(), s.size()); }
QByteArray deep(const QByteArray &b) { return b.isEmpty() ? QByteArray() : QByteArray(b.constData(), b.size()); }

// A record that shares no text buffer with the original: the hand-over passes records between the
// window's thread and the reader thread, and neither may then change a buffer the other still holds.
TReaderCmd detachedCopy(const TReaderCmd &c)
{
    // This copy still shares the buffers; the lines below replace them one by one. A text or byte
    // field added to TReaderCmd needs its own line here.
    TReaderCmd r = c;
    r.sCmd = deep(c.sCmd);
    r.sCmdRes = deep(c.sCmdRes);
    r.sCmdParaRes = deep(c.sCmdParaRes);
    r.sInBuffer = deep(c.sInBuffer);
    r.sSendData = deep(c.sSendData);
    r.sRequestData = deep(c.sRequestData);
    r.sAutoDetectData = deep(c.sAutoDetectData);
    return r;
}

}  // namespace

// The interpreter gets the same clock because ProcessCmd works with m_startTick, which is read
// from m_clock.
ReaderThread::ReaderThread(LinkClock clock) : m_clock(clock), m_interpreter(clock)
{
    m_DefCmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    m_DefCmd.iError = 0;
    m_NewCmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    m_NewCmd.iError = 0;
}

// The thread must be joined before the members go: it uses them to the end, and destroying a
// joinable std::thread ends the program.
ReaderThread::~ReaderThread()
{
    Terminate();
    WaitFor();
}

// Takes no lock, so it has to be called before Resume. The order inside counts: the default
// command is built from the stored settings, and the idle read mode depends on the link's
// capabilities. The link may be null.
int32_t ReaderThread::Init(ComLink *link, const TInterpreterSettings &settings, const ReaderControls &controls,
                           const QString &name)
{
    m_Settings = settings;
    m_link = link;
    m_controls = controls;
    buildDefaultCmd();
    m_linkCaps = link ? link->Capabilities() : LinkCapabilities{};
    m_interpreter.Init(link, m_Settings);
    // The loop waits on the link's data event before each idle read.
    m_interpreter.SetIdleReadWaits(!link || !m_linkCaps.dataEvent);
    m_writeTimeout = m_Settings.iTimeoutWrite;
    m_sThreadName = name;
    updateInterfaceLabel();
    return 0;
}

void ReaderThread::buildDefaultCmd()
{
    if (m_liveValues) {
        // The module is asked only here, so it has to be in place before Init.
        m_liveValues->InitDefaultCmd4InstValues(m_Settings, m_DefCmd);
        return;
    }
    // Without the live-value module: the plain live-value command of the maker's and ASCII types.
    const QString &name = m_Settings.sInterpreter;
    // These types get no command text here and keep m_DefCmd as it is.
    if (name == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]) ||
        name == QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]) ||
        name == QLatin1String(aINTERPRETER_STRING_TYPES[enROTRONIC_HYGRO_CLIP_2_INTERPRETER]))
        return;
    m_DefCmd.bCmd4AutoInstVal = m_Settings.bDeviceWithAutoInstValues;
    m_DefCmd.sCmd = m_Settings.sCmdMomentanwerte;
    const bool teleNrType = name == QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]) ||
                            name == QLatin1String(aINTERPRETER_STRING_TYPES[enELKA_KNX_GATEWAY_RS232_INTERPRETER]);
    // The number is appended only when it parses to something other than the default value:
    // command "XX" with number "5" gives "XX5", with "abc" it stays "XX".
    if (teleNrType && !m_Settings.sTeleNrMomentanwerte.isEmpty() &&
        StrToInt64Def(m_Settings.sTeleNrMomentanwerte, STR_TO_INT64_DEF_VALUE) != STR_TO_INT64_DEF_VALUE)
        m_DefCmd.sCmd += m_Settings.sTeleNrMomentanwerte;
}

// Starts the thread once: a second call does nothing, and a thread that has ended is not started
// again.
void ReaderThread::Resume()
{
    std::lock_guard lock(m_lock);
    if (m_thread.joinable() || m_ended.load())
        return;
    // Set before the thread exists, so that a runPaused call right after Resume already waits for
    // the loop to stop.
    m_running.store(true, std::memory_order_release);
    m_thread = std::thread([this] { Execute(); });
}

void ReaderThread::Terminate()
{
    {
        // The flag changes under the lock, otherwise a thread that has just checked it and is
        // about to wait would miss the notification.
        std::lock_guard lock(m_lock);
        m_terminated.store(true, std::memory_order_release);
    }
    m_cv.notify_all();
    // The condition variable does not reach a thread waiting inside the link, so both ways of
    // waking are needed.
    wakeLinkWait();
}

void ReaderThread::wakeLinkWait()
{
    // A link is only used while the thread runs; the owner may have closed it once the thread ended.
    if (m_link && m_running.load(std::memory_order_acquire))
        m_link->WakeDataWait();
}

void ReaderThread::WaitFor()
{
    // A thread cannot join itself, so a call from the reader thread returns without waiting.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

// Called repeatedly with the same record: 0 means not finished, 1 means that cmd now holds the
// answer or an error. m_iCmdDone is 0 for a free slot, 1 for a command posted or running and 2 for
// an answer ready. While it is 1 the content of cmd is not looked at, so a different command
// passed then is not taken up.
int32_t ReaderThread::ExecCmd(TReaderCmd &cmd)
{
    // A window polls while its command runs: that answer needs no lock the reader thread contends for.
    if (m_iCmdDone.load(std::memory_order_acquire) == 1 && !m_ended.load(std::memory_order_acquire))
        return 0;
    std::unique_lock lock(m_lock);
    const bool ended = m_ended.load(std::memory_order_acquire);
    switch (m_iCmdDone.load(std::memory_order_relaxed)) {
    case 0:
        if (ended) {
            cmd.iError = ERROR_READER_THREAD_ENDED;
            return 1;
        }
        m_NewCmd = detachedCopy(cmd);
        m_iCmdDone = 1;
        m_bNewCmd = true;
        // Unlocked first, so that the woken thread does not run straight into a lock still held
        // here.
        lock.unlock();
        m_cv.notify_all();
        wakeLinkWait();
        return 0;
    case 1:
        if (!ended)
            return 0;
        // The thread is gone: hand the command back with an error instead of waiting for ever.
        cmd = detachedCopy(m_NewCmd);
        cmd.iError = ERROR_READER_THREAD_ENDED;
        m_iCmdDone = 0;
        m_bNewCmd = false;
        return 1;
    default:
        // Taking the answer frees the slot. This holds for an ended thread too, so an answer
        // finished before the end is still delivered.
        cmd = detachedCopy(m_NewCmd);
        m_iCmdDone = 0;
        return 1;
    }
}

void ReaderThread::SetReadTimeout(int32_t ms)
{
    std::lock_guard lock(m_lock);
    // Setters only note the value; the reader thread passes it on at the top of its next pass or
    // just before it takes a posted command. Of several calls before that, the last one counts.
    m_pending.readTimeout = ms;
    m_hasPending = true;
}

void ReaderThread::SetWriteTimeout(int32_t ms)
{
    std::lock_guard lock(m_lock);
    m_pending.writeTimeout = ms;
    // Kept beside the pending value, so that GetWriteTimeout gives the new figure before the
    // interpreter has it.
    m_writeTimeout = ms;
    m_hasPending = true;
}

int32_t ReaderThread::GetWriteTimeout() const
{
    std::lock_guard lock(m_lock);
    return m_writeTimeout;
}

void ReaderThread::SetAlwaysWaitUntilTimeout(int32_t value)
{
    std::lock_guard lock(m_lock);
    m_pending.alwaysWait = value;
    m_hasPending = true;
}

void ReaderThread::ActiveIODataLog(bool on)
{
    std::lock_guard lock(m_lock);
    m_pending.ioDataLog = on;
    m_hasPending = true;
}

int32_t ReaderThread::SetBaudrates4AutoDetect(const QStringList &baudrates)
{
    std::lock_guard lock(m_lock);
    m_pending.baudrates = baudrates;
    m_hasPending = true;
    return 0;
}

int32_t ReaderThread::SetXmodemSendData(const QByteArray &image)
{
    std::lock_guard lock(m_lock);
    m_pending.xmodemImage = image;
    m_hasPending = true;
    return 0;
}

void ReaderThread::GetXmodemSendInfo(tXMODEM_SEND_INFO &info) const
{
    std::lock_guard lock(m_lock);
    info = m_XmodemSendInfo;
}

void ReaderThread::GetModbusDevId(std::span<TModbusRTU_ReadDevId_ObjItem> dest) const
{
    std::lock_guard lock(m_lock);
    // Copies as many entries as both sides have; further entries of dest keep their content.
    for (size_t i = 0; i < dest.size() && i < m_devIds.size(); ++i)
        dest[i] = m_devIds[i];
}

int32_t ReaderThread::GetSettings(TInterpreterSettings &settings) const
{
    // The reader thread holds this lock during an interpreter step, so the copy never shows
    // settings halfway through a step, but the caller may have to wait for that step.
    std::lock_guard lock(m_settingsLock);
    settings = m_Settings;
    return 1;
}

int32_t ReaderThread::SetNewBaudrate(int32_t baudrate)
{
    if (!m_link)
        return ERROR_COM_OBJECT_IS_NIL;
    int32_t result = 0;
    // The change runs on the caller's thread while the loop stands still, and runPaused returns
    // only afterwards, so result is set by then.
    runPaused([&] {
        result = m_link->SetNewBaudrate(baudrate);
        updateInterfaceLabel();
    });
    return result;
}

// Runs fn while the reader thread makes no link call. The request flag stops the loop,
// pauseIfAsked confirms with m_paused, and clearing the flag lets it go on. Without a running
// thread fn is simply called.
void ReaderThread::runPaused(const std::function<void()> &fn)
{
    // On the reader thread itself, waiting for the pause would never end.
    if (m_thread.joinable() && std::this_thread::get_id() == m_thread.get_id()) {
        fn();
        return;
    }
    std::unique_lock lock(m_lock);
    const bool running = m_running.load(std::memory_order_acquire) && !m_ended.load(std::memory_order_acquire);
    if (running) {
        m_pauseRequested = true;
        m_cv.notify_all();
        // The lock is released for the wake call and taken again for the wait; a pause confirmed
        // in between is not lost, since the wait tests m_paused first.
        lock.unlock();
        wakeLinkWait();
        lock.lock();
        // A thread told to terminate may leave the loop without pausing, so its end has to release
        // the caller as well.
        m_cv.wait(lock, [&] { return m_paused || m_ended.load(std::memory_order_acquire); });
    }
    // The thread now waits at the top of its loop and holds no link call.
    lock.unlock();
    // Called without the lock, so fn may use methods that take it.
    fn();
    lock.lock();
    m_pauseRequested = false;
    lock.unlock();
    m_cv.notify_all();
}

void ReaderThread::applyPendingSettings()
{
    PendingSettings pending;
    {
        std::lock_guard lock(m_lock);
        if (!m_hasPending)
            return;
        // Emptying the record in the same locked step applies each value once; a setter called
        // from now on fills a new one for the next pass.
        pending = std::exchange(m_pending, {});
        m_hasPending = false;
    }
    // Passed on outside the lock and on the reader thread, so the interpreter is not changed from
    // a window's thread in the middle of a step.
    if (pending.readTimeout)
        m_interpreter.SetReadTimeout(*pending.readTimeout);
    if (pending.writeTimeout)
        m_interpreter.SetWriteTimeout(*pending.writeTimeout);
    if (pending.alwaysWait)
        m_interpreter.SetAlwaysWaitUntilTimeout(*pending.alwaysWait);
    if (pending.ioDataLog)
        m_interpreter.ActiveIODataLog(*pending.ioDataLog);
    if (pending.baudrates)
        m_interpreter.SetBaudrates4AutoDetect(*pending.baudrates);
    if (pending.xmodemImage)
        m_interpreter.SetXmodemSendData(*pending.xmodemImage);
}

void ReaderThread::pauseIfAsked()
{
    std::unique_lock lock(m_lock);
    if (!m_pauseRequested)
        return;
    m_paused = true;
    m_cv.notify_all();
    // Waiting releases the lock, which lets runPaused go on. Terminate ends the pause as well, so
    // callers check terminated() afterwards.
    m_cv.wait(lock, [&] { return !m_pauseRequested || terminated(); });
    m_paused = false;
}

// Sleeps up to ms but still serves pause requests. The deadline is fixed once, so a pause does not
// lengthen the sleep. With wakeOnPost false a posted command has to wait until the time is over.
void ReaderThread::sleepFor(int ms, bool wakeOnPost)
{
    if (ms <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            const bool woken = m_cv.wait_until(lock, deadline, [&] {
                return terminated() || m_pauseRequested || (wakeOnPost && m_bNewCmd);
            });
            if (!woken || terminated() || (wakeOnPost && m_bNewCmd))
                return;
        }
        // Called after the inner block has released m_lock, because pauseIfAsked locks the same
        // mutex.
        pauseIfAsked();
    }
}

bool ReaderThread::awaitQuickPost()
{
    // A window that posts its next command as soon as it took the last one finds this thread
    // still awake: a short spin right after a command saves the wake-up; an idle thread never spins.
    if (m_doneAtNs == 0)
        return false;
    const int64_t until = m_doneAtNs + kQuickPostSpinNs;
    // Cleared at once, so each finished command allows one spin at most.
    m_doneAtNs = 0;
    while (SteadyNs() < until) {
        // Read without the lock, which is enough to stop spinning; the pass takes the command
        // itself under the lock.
        if (m_iCmdDone.load(std::memory_order_acquire) == 1 || terminated())
            return true;
        std::this_thread::yield();
    }
    return false;
}

void ReaderThread::waitForLink(int ms)
{
    if (ms <= 0)
        return;
    if (!m_link || !m_linkCaps.dataEvent) {
        sleepFor(ms, true);
        return;
    }
    {
        // A wake raised before this check is still pending in the link's event, so none is lost.
        std::lock_guard lock(m_lock);
        if (terminated() || m_pauseRequested || m_bNewCmd)
            return;
    }
    // Called without m_lock, otherwise ExecCmd and the setters would block for the whole wait.
    m_link->WaitForData(ms);
}

void ReaderThread::Execute()
{
    SetCurrentThreadName("ReaderThread");
    m_Cmd2Process = m_DefCmd;
    m_delay = 0;
    // Lies outside the states the label knows (-1 to 3), so the first check of a TCP link
    // refreshes the label.
    m_lastSocketState = -9999;
    m_startTick = m_clock.nowMs();
    // Decided once per run. An ASCII link never polls; a sTeleNrMomentanwerte alone selects the
    // live command, but runPass sends it only when one of the two flags is set.
    m_pollLive = (m_Settings.bPollInstValues || m_Settings.bDeviceWithAutoInstValues ||
                  !m_Settings.sTeleNrMomentanwerte.isEmpty()) &&
                 m_Settings.sInterpreter != QLatin1String(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER]);
    m_iCmd = m_pollLive ? READER_THREAD_DEF_CMD : READER_THREAD_NO_CMD;

    try {
        if (m_link)
            m_link->BeginSession();
        runLoop();
        if (m_link)
            m_link->EndSession();
    } catch (const std::exception &e) {
        finishWithFault(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        finishWithFault(QStringLiteral("unknown exception"));
    }
    {
        // Set under the lock, so that a caller in runPaused cannot check for the end and then miss
        // the notification below.
        std::lock_guard lock(m_lock);
        m_ended.store(true, std::memory_order_release);
        m_running.store(false, std::memory_order_release);
    }
    m_cv.notify_all();
}

void ReaderThread::finishWithFault(const QString &what)
{
    const QString text = UnhandledExceptionText(
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), what);
    try {
        if (m_controls.commandLog)
            m_controls.commandLog->AddLine(text);
        if (m_controls.messages)
            m_controls.messages->ShowMessage(text);
    } catch (...) {
        // The notice is lost, but nothing may leave the thread.
    }
    // The command in flight comes back with an error, so that its window does not wait for ever.
    std::lock_guard lock(m_lock);
    // True only for a command already taken and not yet answered. One still waiting in the slot is
    // handed back by ExecCmd itself once m_ended is set.
    if (m_iCmd == READER_THREAD_SPEC_CMD && m_iCmdDone == 1 && !m_bNewCmd) {
        m_NewCmd = detachedCopy(m_Cmd2Process);
        m_NewCmd.iError = ERROR_READER_THREAD_ENDED;
        m_iCmdDone = 2;
    }
}

void ReaderThread::runLoop()
{
    while (!terminated())
        runPass();
}

// One round of the loop: serve pauses and settings, check the link, choose the command and the
// wait, take a posted command, then make at most one interpreter step. m_delay decides which step:
// above 0 allows the idle read, 0 allows the current command.
void ReaderThread::runPass()
{
    pauseIfAsked();
    applyPendingSettings();
    // Checked again because Terminate also ends a pause; the link must not be used after that.
    if (terminated())
        return;

    checkSocket();
    checkLinkLost();

    bool newCmdWaits = false;
    switch (m_iCmd) {
    case READER_THREAD_DEF_CMD:
        // The rest of the poll interval: with 1000 ms set and 300 ms gone since m_startTick it is
        // 700, with 1200 ms gone it is 0 and the poll is due. Each wait is at most 20 ms, so it is
        // worked out anew in each pass.
        if (finished(m_iProcCmdRes))
            m_delay = int32_t(std::max<int64_t>(0, m_Settings.iPollIntervall - (m_clock.nowMs() - m_startTick)));
        else
            m_delay = 0;
        if (!m_Settings.bPollInstValues && !m_Settings.bDeviceWithAutoInstValues)
            waitForLink(kIdleWaitMs);  // nothing to poll: bytes or a post end the wait early
        else if (m_delay > 0)
            waitForLink(std::min(m_delay, kIdleWaitMs));  // never past the next poll
        else if (m_iProcCmdRes != RET_VAL_SEND_CMD &&
                 !(m_Settings.bPollInstValues && m_iProcCmdRes == RET_VAL_SUCCESS))
            waitForLink(kLiveValueSleepMs);  // a poll under way: its answer ends the wait
        // else the next poll is due, or its request just went out and reading the answer waits on
        // the device itself (one hand-over between threads fewer than the link's data event)
        break;
    case READER_THREAD_NO_CMD:
        // Asked again in each idle pass, so live polling starts again by itself once it is no
        // longer paused.
        SetCmd2Process();
        {
            std::lock_guard lock(m_lock);
            newCmdWaits = m_bNewCmd;
        }
        if (!newCmdWaits && !awaitQuickPost())
            waitForLink(kIdleWaitMs);
        break;
    case READER_THREAD_SPEC_CMD:
        if (finished(m_iProcCmdRes)) {
            // Copied before SetCmd2Process, which may overwrite m_Cmd2Process with the live-value
            // command.
            const TReaderCmd done = detachedCopy(m_Cmd2Process);
            SetCmd2Process();
            {
                std::lock_guard lock(m_lock);
                m_NewCmd = done;
                // From here ExecCmd hands out the answer, so the record has to be stored first,
                // under the same lock.
                m_iCmdDone = 2;
            }
            m_doneAtNs = SteadyNs();
            m_retries = 0;
        }
        break;
    default:
        break;
    }

    {
        std::unique_lock lock(m_lock);
        // A command is taken only between two exchanges; a live poll under way is finished first.
        if (m_bNewCmd && finished(m_iProcCmdRes)) {
            // Settings the window set before posting are in force for its command.
            lock.unlock();
            applyPendingSettings();
            lock.lock();
            m_interpreter.Reset();
            m_Cmd2Process = detachedCopy(m_NewCmd);
            m_bNewCmd = false;
            // With no delay the command makes its first step in this same pass. That replaces the
            // old finished result, which the next pass would otherwise take for this command's
            // answer.
            m_delay = 0;
            m_iCmd = READER_THREAD_SPEC_CMD;
            m_retries = 0;
        }
    }

    // Listens while idle and shows what arrives in the log. The result is not stored in
    // m_iProcCmdRes, so the thread still counts as free for a posted command.
    if (m_delay > 0 && m_iCmd == READER_THREAD_NO_CMD) {
        QString autoDetect, requestData, sendData;
        // A copy, so that the idle read cannot move the start time the poll interval is measured
        // from.
        int64_t tick = m_startTick;
        std::unique_lock settingsLock(m_settingsLock);
        if (m_interpreter.ProcessCmd(QString::fromLatin1(DUMMY_CMD_4_TERMINAL_MODE), INTERPRETER_TYPE_USE_CONFIGURED,
                                     tick, m_Settings, autoDetect, requestData, sendData, false, true) ==
            RET_VAL_SUCCESS) {
            settingsLock.unlock();
            m_Cmd2Process.sCmdRes = m_interpreter.GetResult();
            logWhenListened([&] { return AddCommRes2Memo(m_Cmd2Process, logContext()); });
        }
    }

    const bool liveCmd = m_iCmd == READER_THREAD_DEF_CMD;
    if (m_delay <= 0 &&
        ((liveCmd && (m_Settings.bPollInstValues || m_Settings.bDeviceWithAutoInstValues)) ||
         m_iCmd == READER_THREAD_SPEC_CMD)) {
        {
            // Held for one step only and released before any log output.
            std::lock_guard settingsLock(m_settingsLock);
            m_iProcCmdRes = m_interpreter.ProcessCmd(m_Cmd2Process.sCmd, m_Cmd2Process.iInterpreterType,
                                                     m_startTick, m_Settings, m_Cmd2Process.sAutoDetectData,
                                                     m_Cmd2Process.sRequestData, m_Cmd2Process.sSendData,
                                                     m_Cmd2Process.bCmd4AutoInstVal, true);
        }
        if (!m_Cmd2Process.sAutoDetectData.isEmpty())
            logWhenListened([&] { return AddAutoDetectInfo2Memo(m_Cmd2Process, logContext()); });
        processResult();
    }

    writeIoMonitor();
}

// Evaluates the step just made. A finished command, good or bad, goes on to the shared end with
// the device identification and the delay; a request just sent or an exchange still running
// returns early.
void ReaderThread::processResult()
{
    const bool liveCmd = m_iCmd == READER_THREAD_DEF_CMD;
    switch (m_iProcCmdRes) {
    case RET_VAL_SUCCESS:
        m_Cmd2Process.sCmdRes = m_interpreter.GetResult();
        m_Cmd2Process.sInBuffer = m_interpreter.GetInBuffer();
        m_Cmd2Process.sCmdParaRes = m_interpreter.GetParaResult();
        m_Cmd2Process.iError = 0;
        m_Cmd2Process.iModbusException = m_interpreter.GetModbusError();
        logWhenListened([&] { return AddCommRes2Memo(m_Cmd2Process, logContext()); });
        if (liveCmd) {
            if (m_liveValues && m_liveValues->InstValuesReceived(m_Cmd2Process.sCmdParaRes, m_Settings)) {
                int32_t sent = 1;
                // Moves the flag only from 1, set when the request went out, to 2; any other value
                // is left as it is.
                m_iNewInstValuesAvailable.compare_exchange_strong(sent, 2, std::memory_order_acq_rel);
            }
            // Polling stops here, after the exchange is complete, and not in the middle of one.
            if (pollingPaused()) {
                m_iCmd = READER_THREAD_NO_CMD;
                m_delay = 0;
            }
        }
        break;
    case RET_VAL_SEND_CMD:
        m_Cmd2Process.iError = 0;
        m_Cmd2Process.iModbusException = 0;
        logWhenListened([&] { return AddStringCmd2Memo(m_Cmd2Process, logContext()); });
        if (liveCmd)
            m_iNewInstValuesAvailable.store(1, std::memory_order_release);
        return;
    case RET_VAL_RUNNING_XMODEM_SEND: {
        const tXMODEM_SEND_INFO info = m_interpreter.GetXmodemSendInfo();
        {
            std::lock_guard lock(m_lock);
            m_XmodemSendInfo = info;
        }
        if (m_controls.liveValues)
            m_controls.liveValues->XmodemProgress(info);
        // Gives the transfer a short rest between steps; a posted command does not shorten it.
        sleepFor(kXmodemSleepMs, false);
        return;
    }
    case RET_VAL_ERROR: {
        m_Cmd2Process.iError = m_interpreter.GetError();
        m_Cmd2Process.iModbusException = m_interpreter.GetModbusError();
        m_Cmd2Process.sCmdRes = m_interpreter.GetResult();
        m_Cmd2Process.sInBuffer = m_interpreter.GetInBuffer();
        m_Cmd2Process.sCmdParaRes = m_interpreter.GetParaResult();
        if (m_controls.commandLog) {
            // One context for all lines of this error, so they carry the same time.
            const ReaderLogContext ctx = logContext();
            logEntry(AddCommRes2Memo(m_Cmd2Process, ctx));
            logEntry(AddCommInBuffer2Memo(m_Cmd2Process, ctx));
            for (const CommandLogEntry &e : AddCommError2Memo(m_Cmd2Process, ctx, newLinkError()))
                logEntry(e);
        }
        if (liveCmd) {
            if (m_liveValues)
                m_liveValues->InstValuesFailed();
            if (pollingPaused()) {
                m_iCmd = READER_THREAD_NO_CMD;
                m_delay = 0;
            }
        } else if (m_Cmd2Process.iError == ERROR_INTERPRETER_CMD_TIMEOUT && m_retries < m_Settings.uNumRetries &&
                   m_Cmd2Process.sAutoDetectData.isEmpty()) {
            m_iProcCmdRes = RET_VAL_SEND_CMD;  // the next pass sends the same command again
            // Only a posted command that timed out and is no auto-detection gets here. With
            // uNumRetries at 2 it is sent three times, and since the result no longer counts as
            // finished, the window sees nothing of the failed tries.
            ++m_retries;
        }
        break;
    }
    default:
        return;  // running: the next pass goes on with the command
    }

    {
        // Copied under the lock, because GetModbusDevId reads the list from a window's thread.
        std::lock_guard lock(m_lock);
        m_interpreter.GetModbusDevId(m_devIds);
    }
    if (m_Settings.iDelayTimeAfterCmd > 0)
        sleepFor(m_Settings.iDelayTimeAfterCmd, false);
}

// Chooses what follows a finished command: the live-value command, due at once, or idling.
void ReaderThread::SetCmd2Process()
{
    if (pollingPaused() || !m_pollLive) {
        m_iCmd = READER_THREAD_NO_CMD;
        m_delay = kIdleDelayMs;
    } else {
        m_Cmd2Process = m_DefCmd;
        m_iCmd = READER_THREAD_DEF_CMD;
        m_delay = 0;
    }
}

void ReaderThread::checkSocket()
{
    if (!m_link || m_linkCaps.kind != LinkKind::Tcp)
        return;
    const int32_t state = m_link->SocketState();
    const bool error = m_link->IsError();
    // A change of state refreshes the label once; an error does so in each pass while it lasts,
    // and also tries to reconnect.
    if (state != m_lastSocketState || error) {
        updateInterfaceLabel();
        if (error)
            reconnectAfterSocketError();
    }
    m_lastSocketState = state;
}

void ReaderThread::checkLinkLost()
{
    if (m_linkLost || !m_link || !m_link->IsLost())
        return;
    // The loss is reported once; later passes return at the check above.
    m_linkLost = true;
    updateInterfaceLabel();
    if (!m_controls.commandLog)
        return;
    if (const std::optional<QString> error = newLinkError())
        logEntry(AddLinkError2Memo(logContext(), *error));
}

// Gives an error text once and then nothing until the text changes or the link has been free of
// errors, so a lasting fault does not fill the log.
std::optional<QString> ReaderThread::newLinkError()
{
    if (!m_link || !m_link->IsError()) {
        m_lastLinkError.clear();
        return std::nullopt;
    }
    QString error = m_link->GetErrorString();
    if (error == m_lastLinkError)
        return std::nullopt;
    m_lastLinkError = error;
    return error;
}

void ReaderThread::updateInterfaceLabel()
{
    if (!m_controls.label)
        return;
    InterfaceLabelState state;
    state.hasLink = m_link != nullptr;
    if (m_link) {
        const LinkDescription d = m_link->Describe();
        state.interfaceText = d.interfaceText;
        state.isSocket = d.socket;
        state.socketState = d.socket ? d.socketState : -1;
        state.isOpen = m_link->IsComOpen();
        state.isLost = m_link->IsLost();
    }
    m_controls.label->SetCaption(InterfaceLabelText(state, m_bLang_DEU.load(std::memory_order_relaxed)));
}

void ReaderThread::reconnectAfterSocketError()
{
    if (!m_link || !m_link->Describe().socket || !m_link->IsError())
        return;
    const QString errorText = m_link->GetErrorString();
    if (errorText.isEmpty())
        return;
    // A socket that keeps failing would otherwise be logged and reopened on every loop pass.
    const int64_t now = m_clock.nowMs();
    // The first failure reopens at once. After one at 0 ms, a failure at 400 ms is ignored and one
    // at 1000 ms reopens again.
    if (m_reconnected && now - m_lastReconnectMs < kReconnectIntervalMs)
        return;
    m_reconnected = true;
    m_lastReconnectMs = now;
    if (m_pfWriteErrFile)
        m_pfWriteErrFile(errorText, QStringLiteral("VKR configuration ") +
                                        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    // The socket belongs to the link's thread; it reopens it while this thread waits at the top of
    // its loop, so no link call of this thread runs meanwhile.
    ComLink *link = m_link;
    // The function may run after this object is gone; the weak pointer is checked before any
    // member is used.
    std::weak_ptr<int> alive = m_alive;
    link->RunOnOwnerThread([this, link, alive] {
        if (alive.expired())
            return;
        runPaused([&] {
            // The pause has to span both calls, otherwise the loop could use the link while it is
            // closed.
            link->Close();
            link->Open();
            updateInterfaceLabel();
        });
    });
}

ReaderLogContext ReaderThread::logContext() const
{
    return {m_bBinaryViewMode.load(std::memory_order_relaxed), m_Settings.sInterpreter, nowText()};
}

template <typename BuildEntry>
void ReaderThread::logWhenListened(BuildEntry &&build)
{
    // Texts nobody reads are not built: they cost more than the exchange itself on a fast link.
    if (m_controls.commandLog)
        logEntry(build());
}

void ReaderThread::logEntry(const std::optional<CommandLogEntry> &entry)
{
    if (!entry || !m_controls.commandLog)
        return;
    if (entry->kind == CommandLogEntry::Kind::Append)
        m_controls.commandLog->AppendText(entry->text);
    else
        m_controls.commandLog->AddLine(entry->text);
}

void ReaderThread::writeIoMonitor()
{
    // Comes last in the pass, so the bytes of an idle read are shown as well as those of a
    // command.
    if (!m_controls.ioMonitor || !m_interpreter.GetIODataLogState())
        return;
    const QByteArray read = m_interpreter.TakeIODataInput();
    const QByteArray written = m_interpreter.TakeIODataOutput();
    if (read.isEmpty() && written.isEmpty())
        return;
    const QString iface = m_link ? m_link->GetComPort() : QString();
    m_controls.ioMonitor->AddSegments(AddIOData2Memo(read, written,
                                                     m_bIODataLogWithCommPort.load(std::memory_order_relaxed), iface,
                                                     QTime::currentTime(), m_controls.ioMonitor->HasHexPane()));
}
