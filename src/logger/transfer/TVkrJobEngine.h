#pragma once
// The configuration window's link to the logger and its job engine, without widgets: one link and
// one reader thread of its own, and a 25 ms tick that runs one job at a time, one command per
// completed hand-over. The window forwards its handlers here and shows what the signals bring;
// messages go through the prompts.

#include "core/AutoDetectResult.h"
#include "devicefiles/DeviceWindowDetails.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/ReaderSinks.h"
#include "interpreter/ReaderThread.h"
#include "logger/model/TConfigState.h"
#include "logger/transfer/TLocalClock.h"
#include "logger/transfer/VkrAccessCodes.h"
#include "logger/transfer/VkrCfgTransfer.h"

#include <QByteArray>
#include <QDate>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class TMyComObject;
class QWidget;
class TReadWriteCfgProgress_Form;
class TVkrJobEngine;

// Job codes of iCFG_Cmd (0: none).
enum TVkrJobCode : int32_t {
    VKR_JOB_NONE = 0,
    VKR_JOB_READ_STATUS = 1,
    VKR_JOB_READ_CFG = 2,
    VKR_JOB_WRITE_CFG = 3,
    VKR_JOB_READ_CRC = 6,
    VKR_JOB_STORE_OFF = 8,
    VKR_JOB_STORE_ON = 9,
    VKR_JOB_DELETE_ARCHIVES = 10,
    VKR_JOB_RESET = 11,
    VKR_JOB_SET_DATE_TIME = 12,
    VKR_JOB_READ_CAL = 13,
    VKR_JOB_WRITE_CAL_DEFAULTS = 14,
    VKR_JOB_CALIBRATION = 15,
    VKR_JOB_READ_LOGFILE = 16,
    VKR_JOB_PASS_THROUGH_FETCH = 18,
    VKR_JOB_READ_FLASH = 19,
    VKR_JOB_PASS_THROUGH_SEND = 20,
    VKR_JOB_FW_READ = 21,
    VKR_JOB_FW_DOWNLOAD = 22,
    VKR_JOB_READ_SERIAL_NUMBER = 23,
    VKR_JOB_WRITE_SERIAL_NUMBER = 24,
};

// Online mode serves the reader thread before any job while it is on or its last command is out.
class IVkrOnlineStep
{
public:
    virtual ~IVkrOnlineStep() = default;
    virtual void ServeOnlineCycle(TVkrJobEngine &engine) = 0;
};

class TVkrJobEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 25;
    // The logger must answer the liveness probe within this time.
    static constexpr int kProbeAnswerMs = 500;
    // Beyond the probe's own timeout, how long a starter waits for the reader thread's verdict.
    static constexpr int kProbeVerdictDeadlineMs = 2500;

    explicit TVkrJobEngine(TConfigState &state, QObject *parent = nullptr);
    ~TVkrJobEngine() override;

    // Wiring by the window, before the link opens.
    void SetReaderControls(const ReaderControls &controls) { m_controls = controls; }
    // Called on the main thread (the reader thread's calls are queued here).
    void SetErrorFileWriter(ReaderThread::ErrorFileWriter writer) { m_errorFileWriter = std::move(writer); }
    // The main window's COM port list ("COMn" items); without one the port must still exist.
    void SetComPortList(std::function<QStringList()> list) { m_comPortList = std::move(list); }
    void SetAccessCodes(const TVkrAccessCodes &codes) { m_accessCodes = codes; }
    const TVkrAccessCodes &AccessCodes() const { return m_accessCodes; }
    // Where VkrCfg.ini and the automatic copy of a read configuration go.
    void SetAppDataPath(const QString &path) { m_appDataPath = path; }
    void SetLocalClock(TLocalClock clock) { m_localClock = std::move(clock); }
    void SetOnlineStep(IVkrOnlineStep *step) { m_onlineStep = step; }
    TReadWriteCfgProgress_Form *ProgressForm() const { return m_progress.get(); }
    // The window the progress window shows beside while it runs modally (so its "Abbruch" works).
    void SetProgressOwner(QWidget *owner) { m_progressOwner = owner; }

    // From the main window, before the window shows (the window's SetDeviceDetails). Without a
    // description (details.Settings empty) the logger's own settings serve.
    void SetDeviceDetails(const TDeviceWindowDetails &details, bool bVKR_Dev_Available, bool bVKR_ReadCfg);
    // The window is shown with a logger: open the link and read the status (and, when asked, the
    // configuration after it).
    void ShowWithLogger();

    // The link: false when it could not be opened (the message has been shown).
    bool OpenCOM();
    void CloseObjects();
    bool IsComPortAvailable();
    bool IsLoggerCmdDone() const;

    // Job starters: the pressed half writes the probe, the clicked half collects its answer and
    // starts the job (code 1, 2 or 3) once the logger answered or the link was reopened.
    void ProbeWrite();
    void StartJobAfterProbe(int32_t jobCode);
    // A starter of something other than a job (online mode, the pass-through terminal): start runs
    // on the main loop after the probe's verdict, on the link it left, when no job runs by then.
    void StartAfterProbe(std::function<void()> start);
    // The date and time starters: the clicked half with the picker's value.
    void StartSetDateAfterProbe(const QDate &date);
    void StartSetTimeAfterProbe(const QTime &time);
    // The firmware download's clicked half, with the file the user chose before the probe.
    void StartFirmwareDownloadAfterProbe(const QString &fileName);
    // A calibration grid button k (0 to 19), without probe: the row's defaults or its calibration.
    void CalButtonClick(int k);
    // The log-file and serial-number tabs (TVkrReadJobs.cpp, TVkrServiceJobs.cpp): the write's
    // clicked half with the edit's text.
    void StartWriteSerialNumberAfterProbe(const QString &text);
    // The Abbruch buttons: end a running log-file, flash or firmware read once the answer in
    // flight is in, so that no later command finds it in the hand-over.
    void AbortRead();
    // The flash read ends at the flash size at the latest, whatever the logger keeps sending. Tests
    // of that end set a smaller size: the link reads no faster than about 1 MB/s.
    static constexpr int32_t kFlashSize = 0x4000000;
    void SetFlashSize(int32_t bytes) { m_flashSize = bytes; }

    // Status tab shown: the status job without a probe.
    void StatusTabShown();
    bool Connect();
    bool Disconnect();

    // The COM1/COM2 pass-through terminal (TVkrPassThroughJobs.cpp).
    // "00WR_COM1" or "00WR_COM2": the fetch, and the head of the data and closing commands.
    static QString PassThroughPortCmd(bool bCOM1);
    // Job 20: unlock with code B and switch the logger's port to pass-through.
    void StartPassThrough(bool bCOM1);
    // Job 20 with one command (data for the port, or the closing command).
    void SendPassThrough(const QString &cmd);
    // Job 18: fetch what the port received; passThroughReceived brings it.
    void FetchPassThrough(bool bCOM1);
    // Sends cmd now, before the link closes: the running job gives way and whatever is out on the
    // link comes back first. False when it could not be sent within its deadline.
    bool SendAtOnce(const QString &cmd);
    void SetIoDataLog(bool on);

    // The engine tick (Timer1Timer).
    void Timer1Timer();

    // For the window and its tests.
    TMyComObject *Device() const { return m_device.get(); }
    ReaderThread *DeviceReaderThread() const { return m_reader.get(); }
    // Counts every link opened, so a reopen shows.
    int LinkGeneration() const { return m_linkGeneration; }
    const TAutoDetectDevPara &DevParaDetails() const { return m_devParaDetails; }
    const TInterpreterSettings &InterpreterSettings() const { return m_intSettings; }
    int32_t ReadTimeout() const { return m_readTimeout; }
    int32_t WriteTimeout() const { return m_writeTimeout; }
    TReaderCmd &DevCmd() { return m_devCmd; }
    TConfigState &State() { return m_state; }
    bool StartPending() const { return m_pending.active; }
    // The rows of the last status reply (Cmd_LL_Get_VKR_GUID reads the GUID from them).
    const QList<TVkrStatusRow> &StatusRows() const { return m_statusRows; }

signals:
    // VkrStatus_StringGrid: one empty row, then the rows of a status reply.
    void statusGridReset();
    void statusRowsChanged(const QList<TVkrStatusRow> &rows);
    void sourceCaptionChanged(const QString &caption);
    // Storing on: EnableStore off and DisableStore on; off: the opposite.
    void storingStateChanged(bool started);
    // State().VkrCfgTextLines and wCRC_PC hold a new text page.
    void cfgTextChanged();
    void loggerCrcLabelChanged(const QString &text);
    // Both CRCs are known: the page marks their difference.
    void crcsCompared();
    // Both copies hold the configuration just read: show it and mark the differences.
    void configurationLoaded();
    // The write renumbered the working copy (and may have given it a new GUID): show it again.
    void workingCopyChanged();
    void guidChanged(const QString &guid);
    // Connect shown / Disconnect shown; the interface label is emptied on close.
    void linkOpenChanged(bool open);
    void connectionStatusCleared();
    void jobEnded(int32_t jobCode);
    // FW_RichEdit: emptied, and a piece of a firmware read appended to its last line.
    void firmwareTextCleared();
    void firmwareTextAppended(const QString &text);
    // RdWrFile_ProgressBar: shown from 0 to maximum, advanced, hidden.
    void firmwareProgressShown(int maximum);
    void firmwareProgressAdvanced(int by);
    void firmwareProgressHidden();
    // Calibration: a grid cell (row 1 to 10, column 1 gain, 2 offset), lines for the calibration
    // log, and all buttons but k disabled while a calibration job runs (jobEnded releases them).
    void calCellChanged(int row, int column, const QString &text);
    void calLogAdded(const QStringList &lines);
    void calButtonsDisabled(int k);
    // The log-file tab: Logfile_RichEdit emptied, text appended to its last line (CR starts a new
    // line), a line added; RdData_ProgressBar shown at a position. A read's end is its jobEnded.
    void readStarted(int32_t jobCode);
    void logTextCleared();
    void logTextAppended(const QString &text);
    void logLineAdded(const QString &line);
    void readProgressChanged(int position, int maximum);
    void serialNumberRead(int32_t number);
    // The bytes a pass-through fetch brought, never empty.
    void passThroughReceived(const QByteArray &bytes);

private:
    void startJob(int32_t jobCode);
    void beginPendingStart(int32_t jobCode, std::function<void()> start);
    void servePendingStart();
    bool collectStaleProbe();
    bool onlineHoldsThread() const;
    static bool probeAnswered(const TReaderCmd &cmd);

    // Takes the answer of the job's command; false while it is still out.
    bool collect();
    void postNextCmd();
    void setTimeouts(int32_t readMs, int32_t writeMs);
    void setReadTimeout(int32_t readMs);
    void restoreTimeouts();
    void setHourglass(bool on);
    void endJob();

    // The configuration jobs (TVkrCfgJobs.cpp).
    void startStatusJob();
    void startReadCfgJob();
    bool startWriteCfgJob();
    void stepReadStatus();
    void stepReadCfg();
    void finishReadCfg();
    bool loadReadCfg(const QByteArray &text);
    void startReadCrcJob();
    void stepReadCrc();
    void stepWriteCfg();
    void checkWrittenCrc(bool answered);
    void stopWrite();
    void endWrite();
    void showParameterError(const QString &cmd);
    bool writeBlockedByFirmware();
    bool confirmWrite();
    void applyStatus(const QList<TVkrStatusRow> &rows);
    static bool WriteAnswerAccepted(int32_t iError);

    // The service jobs (TVkrServiceJobs.cpp), all lists of commands.
    bool startServiceJob(int32_t jobCode);
    void startCmdList(int32_t jobCode, const QStringList &cmds, bool hourglass = true);
    void stepCmdList();
    bool cmdListAnswerAccepted(const QString &cmd);
    void endCmdList();
    void takeSerialNumber();

    // The log-file and flash reads (TVkrReadJobs.cpp).
    void startReadJob(int32_t jobCode);
    void stepReadLogfile();
    void stepReadFlash();
    bool collectReadAnswer();
    void endRead(bool aborted);
    void endPassThroughFetch();

    // The calibration jobs (TVkrCalibrationJobs.cpp).
    void startReadCalJob();
    void startCalDefaultsJob();
    void startCalDefaultsOfRow(int k, int row);
    bool startCalibration(int k, int row);
    bool takeCalReadAnswer();
    void stepCalibration();
    void calMeasure(const char *cmd, int nextStep);
    bool collectCalMeasurement(int point, bool adc);
    void askSecondReference();
    void calculateCalibration();
    void calListDone();
    void endCalWrite();
    void abandonCalibration();
    void addCalLog();

    // The firmware jobs (TVkrFirmwareJobs.cpp); the download runs on the service jobs' list step.
    void startFirmwareReadJob();
    void stepFirmwareRead();
    void takeFirmwarePiece();
    void endFirmwareJob();
    bool startFirmwareDownloadJob();
    bool firmwareDownloadAnswerAccepted() const;
    void firmwareCommandDone(bool accepted);
    void stopFirmwareDownload();

    TConfigState &m_state;
    std::unique_ptr<TMyComObject> m_device;
    std::unique_ptr<ReaderThread> m_reader;
    std::unique_ptr<TReadWriteCfgProgress_Form> m_progress;
    QWidget *m_progressOwner = nullptr;
    QTimer Timer1;

    TAutoDetectDevPara m_devParaDetails;
    TInterpreterSettings m_intSettings;
    int32_t iTimeoutWrite_BAK = 0;
    int32_t m_readTimeout = 0;
    int32_t m_writeTimeout = 0;
    TReaderCmd m_devCmd;
    QByteArray sRecCfgStr;
    QList<TVkrStatusRow> m_statusRows;
    bool m_writeStopping = false;
    // The "DD"/"ZZ" command of the next date or time job.
    QString m_dateTimeCmd;
    // The "SN" command of the next serial number write.
    QString m_serialNumberCmd;
    // Address of the next flash block; 64-bit, so no block can wrap it past the flash size.
    int64_t uRdDataAddr = 0;
    int32_t m_flashSize = kFlashSize;
    // Abbruch pressed during a log-file, flash or firmware read.
    bool m_readAborted = false;
    bool m_collected = false;
    bool m_readLoaded = false;
    bool m_hourglass = false;
    bool m_ioDataLog = false;
    int m_linkGeneration = 0;

    // The liveness probe goes through the reader thread, which would otherwise read its answer
    // as unasked bytes while idle.
    TReaderCmd m_probeCmd;
    bool m_probePosted = false;
    struct PendingStart {
        bool active = false;
        int32_t jobCode = 0;
        // Runs in place of the job's start when set.
        std::function<void()> start;
        QDeadlineTimer deadline;
    } m_pending;

    ReaderControls m_controls;
    ReaderThread::ErrorFileWriter m_errorFileWriter;
    std::function<QStringList()> m_comPortList;
    TVkrAccessCodes m_accessCodes;
    QString m_appDataPath;
    TLocalClock m_localClock = SystemLocalClock();
    IVkrOnlineStep *m_onlineStep = nullptr;

    // The firmware jobs' state.
    QString m_fwFileName;
    uint8_t uRetry = 0;
    int32_t iCmdNo = 0;
    // Calibration: the pause after the input set-up, and the tries of a measuring step.
    QDeadlineTimer m_calPause;
    bool m_calPausing = false;
    int m_calTries = 0;
};
