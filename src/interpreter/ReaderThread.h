#pragma once
#include "comm/LinkClock.h"
#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterClass.h"
#include "interpreter/InterpreterHooks.h"
#include "comm/ComLink.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/ReaderOutput.h"
#include "interpreter/ReaderSinks.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

inline constexpr int32_t READER_THREAD_NO_CMD = 0;
inline constexpr int32_t READER_THREAD_DEF_CMD = 1;
inline constexpr int32_t READER_THREAD_SPEC_CMD = 2;

// The worker thread of one link: runs the commands that a window posts through ExecCmd, polls live
// values when the settings ask for it, and otherwise collects bytes that arrive unasked. It is
// created suspended; Resume starts it. Output goes through the sinks handed to Init, which never
// block it.
class ReaderThread
{
public:
    // writeErrFile(error text, description): called on the reader thread; the owner queues it.
    using ErrorFileWriter = std::function<void(const QString &, const QString &)>;

    explicit ReaderThread(LinkClock clock = LinkClock::System());
    ~ReaderThread();
    ReaderThread(const ReaderThread &) = delete;
    ReaderThread &operator=(const ReaderThread &) = delete;

    // Before Resume. link may be null (a window whose link failed to open).
    int32_t Init(ComLink *link, const TInterpreterSettings &settings, const ReaderControls &controls,
                 const QString &name);

    void Resume();
    void Terminate();
    void WaitFor();
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }

    // First call posts and returns 0, later calls return 0 until the command is done, then 1 with
    // the filled record.
    int32_t ExecCmd(TReaderCmd &cmd);

    void SetReadTimeout(int32_t ms);
    void SetWriteTimeout(int32_t ms);
    int32_t GetWriteTimeout() const;
    void SetAlwaysWaitUntilTimeout(int32_t value);
    int32_t SetBaudrates4AutoDetect(const QStringList &baudrates);
    int32_t SetXmodemSendData(const QByteArray &image);
    void GetXmodemSendInfo(tXMODEM_SEND_INFO &info) const;
    void GetModbusDevId(std::span<TModbusRTU_ReadDevId_ObjItem> dest) const;
    int32_t GetSettings(TInterpreterSettings &settings) const;

    void SetLanguage(bool german) { m_bLang_DEU.store(german, std::memory_order_relaxed); }
    void SetBlockMode() { m_bBlockMode.store(true, std::memory_order_relaxed); }
    void ResetBlockMode() { m_bBlockMode.store(false, std::memory_order_relaxed); }
    void SetBinaryViewMode() { m_bBinaryViewMode.store(true, std::memory_order_relaxed); }
    void ResetBinaryViewMode() { m_bBinaryViewMode.store(false, std::memory_order_relaxed); }
    void IODataLogWithCommPort(bool on) { m_bIODataLogWithCommPort.store(on, std::memory_order_relaxed); }
    void ActiveIODataLog(bool on);

    // Pauses the thread at the top of its loop, changes the link's rate and lets it go on.
    int32_t SetNewBaudrate(int32_t baudrate);

    void SetWriteErrFile(ErrorFileWriter writer) { m_pfWriteErrFile = std::move(writer); }
    // Hooks are set before Init (the live-value hook builds the live-value command there).
    void SetLiveValueHook(LiveValueHook *hook) { m_liveValues = hook; }
    void SetAutoDetectHook(AutoDetectHook *hook) { m_interpreter.SetAutoDetectHook(hook); }
    void SetXmodemSendHook(XmodemSendHook *hook) { m_interpreter.SetXmodemSendHook(hook); }

    int32_t NewInstValuesAvailable() const { return m_iNewInstValuesAvailable.load(std::memory_order_acquire); }
    void ResetNewInstValuesAvailable() { m_iNewInstValuesAvailable.store(0, std::memory_order_release); }

private:
    struct PendingSettings
    {
        std::optional<int32_t> readTimeout;
        std::optional<int32_t> writeTimeout;
        std::optional<int32_t> alwaysWait;
        std::optional<bool> ioDataLog;
        std::optional<QStringList> baudrates;
        std::optional<QByteArray> xmodemImage;
    };

    void Execute();
    void runLoop();
    void runPass();
    void finishWithFault(const QString &what);
    void applyPendingSettings();
    void pauseIfAsked();
    // Waits ms milliseconds; returns early on Terminate, and for idle waits also when a command is posted.
    void sleepFor(int ms, bool wakeOnPost);
    // Waits up to ms milliseconds for bytes on the link; returns early on a posted command, a pause
    // request or Terminate, which all wake the link's wait.
    void waitForLink(int ms);
    bool awaitQuickPost();
    void wakeLinkWait();
    void SetCmd2Process();
    void processResult();
    void checkSocket();
    // A device that went away: the label says so, the log names it once and live polling stops.
    void checkLinkLost();
    // The link's error text when it reports one not logged just before.
    std::optional<QString> newLinkError();
    bool pollingPaused() const { return m_bBlockMode.load(std::memory_order_relaxed) || m_linkLost; }
    void updateInterfaceLabel();
    void reconnectAfterSocketError();
    // Runs fn while the thread waits at the top of its loop (at once when called by the thread itself).
    void runPaused(const std::function<void()> &fn);
    template <typename BuildEntry>
    void logWhenListened(BuildEntry &&build);
    void logEntry(const std::optional<CommandLogEntry> &entry);
    void writeIoMonitor();
    ReaderLogContext logContext() const;
    void buildDefaultCmd();
    bool terminated() const { return m_terminated.load(std::memory_order_acquire); }

    LinkClock m_clock;
    ComLink *m_link = nullptr;
    LinkCapabilities m_linkCaps;
    InterpreterClass m_interpreter;
    ReaderControls m_controls;
    LiveValueHook *m_liveValues = nullptr;
    ErrorFileWriter m_pfWriteErrFile;
    // The Modbus evaluation writes decoded values into the settings; GetSettings reads them.
    mutable std::mutex m_settingsLock;
    TInterpreterSettings m_Settings;
    QString m_sThreadName;

    // Hand-over, pause and pending settings, all under m_lock.
    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    TReaderCmd m_NewCmd;
    // 0 free, 1 posted, 2 done; written under m_lock, read without it by a poster that polls.
    std::atomic<int32_t> m_iCmdDone{0};
    int64_t m_doneAtNs = 0;  // thread only: when the last posted command was handed back
    bool m_bNewCmd = false;
    bool m_pauseRequested = false;
    bool m_paused = false;
    PendingSettings m_pending;
    bool m_hasPending = false;
    tXMODEM_SEND_INFO m_XmodemSendInfo;
    // Every object id, 0xFF too.
    std::array<TModbusRTU_ReadDevId_ObjItem, MODBUS_READ_DEV_ID_NUM_ENTRIES> m_devIds{};
    int32_t m_writeTimeout = 0;

    std::thread m_thread;
    // Tasks queued to the link's thread check it, so one that runs after the thread has gone does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_bBlockMode{false};
    std::atomic<bool> m_bBinaryViewMode{false};
    std::atomic<bool> m_bIODataLogWithCommPort{false};
    std::atomic<bool> m_bLang_DEU{true};
    std::atomic<int32_t> m_iNewInstValuesAvailable{0};

    // Reader thread only.
    TReaderCmd m_DefCmd;
    TReaderCmd m_Cmd2Process;
    int32_t m_iCmd = READER_THREAD_NO_CMD;
    int32_t m_iProcCmdRes = RET_VAL_SUCCESS;
    int32_t m_delay = 0;
    int64_t m_startTick = 0;
    int32_t m_lastSocketState = -9999;
    int64_t m_lastReconnectMs = 0;
    bool m_reconnected = false;
    uint32_t m_retries = 0;
    bool m_pollLive = false;
    bool m_linkLost = false;
    QString m_lastLinkError;
};
