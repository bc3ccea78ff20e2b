// The configuration window's side of the logger link: the job engine it owns, the starters on its
// tool buttons (probe on press, job on release), Connect and Disconnect, the status tab and the I/O
// data switch, and what the jobs' results change in the window.
#include "logger/editor/TConfig_Form.h"

#include "app/AppForms.h"
#include "app/MainFormSettings.h"
#include "app/TMainForm.h"
#include "core/TMemIniFile.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/transfer/TReadWriteCfgProgress_Form.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/VkrAccessCodes.h"
#include "logger/transfer/VkrCfgTransfer.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TIoDataPanesSink.h"
#include "terminal/TerminalForms.h"
#include "terminal/TerminalSinks.h"
#include "ui/Companion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

// Builds the engine and then everything connected to it. The order matters: the calls after the
// engine's creation take its raw pointer for their connections, so none of them may move above it.
void TConfig_Form::SetUpLink()
{
    // The engine later receives the two sinks as raw pointers through PrepareLinkOpening. The
    // window owns them and must keep them alive while a link can use them.
    m_labelSink = std::make_unique<LabelCaptionSink>(Connection_Status_Label);
    m_messageSink = std::make_unique<PromptMessageSink>(this);
    m_engine = std::make_unique<TVkrJobEngine>(State);
    m_engine->SetProgressOwner(this);
    // The main window is looked up at each error, not once here, so an error that comes when there
    // is none is simply not written.
    m_engine->SetErrorFileWriter([](const QString &sStr, const QString &sDescription) {
        if (MainForm)
            MainForm->IniDeviceList.Write2ErrorLogFile(sStr, sDescription);
    });
    ConnectLinkControls();
    ConnectEngineSignals();
    SetUpServiceControls();
    SetUpFirmwareControls();
    SetUpLogfileControls();
    SetUpCalibrationControls();
    SetUpOnlineMode();
    ConnectPassThroughControls();
}

// Pressing sends the probe and releasing runs the given action, so the action should start its job
// with one of the engine's AfterProbe calls.
void TConfig_Form::ConnectStarter(QAbstractButton *button, std::function<void()> start)
{
    connect(button, &QAbstractButton::pressed, m_engine.get(), &TVkrJobEngine::ProbeWrite);
    connect(button, &QAbstractButton::clicked, this, std::move(start));
}

// For jobs that need no progress window placed first; the starters in ConnectLinkControls add that
// step.
void TConfig_Form::ConnectJobStarter(QAbstractButton *button, int32_t jobCode)
{
    ConnectStarter(button, [this, jobCode] { m_engine->StartJobAfterProbe(jobCode); });
}

void TConfig_Form::ConnectLinkControls()
{
    const auto starter = [this](QToolButton *button, int32_t jobCode) {
        // The position is taken at each click, so the progress window follows the configuration
        // window after it has been moved or resized.
        ConnectStarter(button, [this, jobCode] {
            PlaceProgressForm();
            m_engine->StartJobAfterProbe(jobCode);
        });
    };
    starter(ReadLoggerSts_ToolButton, VKR_JOB_READ_STATUS);
    starter(ReadCfg_ToolButton, VKR_JOB_READ_CFG);
    starter(WriteCfg_ToolButton, VKR_JOB_WRITE_CFG);
    connect(Connect_ToolButton, &QToolButton::clicked, this, &TConfig_Form::Connect_ToolButtonClick);
    connect(Disconnect_ToolButton, &QToolButton::clicked, this, &TConfig_Form::Disconnect_ToolButtonClick);
    // The clicked signal comes from the user only. Setting the box from code does not run the
    // handler, which is why PrepareLinkOpening applies the box's state itself.
    connect(IO_Data_CheckBox, &QCheckBox::clicked, this, &TConfig_Form::IO_Data_CheckBoxClick);
    // The page is compared by widget, not by index, so the order of the tabs can change without
    // touching this.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int iPage) {
        if (PageControl1->widget(iPage) == Status_TabSheet)
            Status_TabSheetShow();
    });
}

void TConfig_Form::ConnectEngineSignals()
{
    TVkrJobEngine *engine = m_engine.get();
    connect(engine, &TVkrJobEngine::statusGridReset, this, &TConfig_Form::ResetStatusGrid);
    connect(engine, &TVkrJobEngine::statusRowsChanged, this, &TConfig_Form::ShowStatusRows);
    connect(engine, &TVkrJobEngine::sourceCaptionChanged, Cfg_Source_Label, &QLabel::setText);
    // The signal carries no text; the lines are read from State, which the engine shares with the
    // window.
    connect(engine, &TVkrJobEngine::cfgTextChanged, this,
            [this] { VkrCfg_TabSheet->SetLines(QStringList(State.VkrCfgTextLines)); });
    connect(engine, &TVkrJobEngine::loggerCrcLabelChanged, VkrCfg_TabSheet->VkrCfg_Ini_CRC_LOGGER_Label,
            &QLabel::setText);
    connect(engine, &TVkrJobEngine::crcsCompared, VkrCfg_TabSheet, &TVkrCfgTextPage::Update_CRC_Differencies);
    // A configuration just loaded replaces everything, so no selection is kept. The working-copy
    // signal below keeps the selected channel, because there the same configuration was only
    // altered.
    connect(engine, &TVkrJobEngine::configurationLoaded, this, [this] {
        DisplayChannelConfiguration(-1, -1);
        WriteFileCfg_ToolButton->setEnabled(true);
        UpdateDifferenciesTreeView();
    });
    connect(engine, &TVkrJobEngine::workingCopyChanged, this,
            [this] { DisplayChannelConfiguration(State.iChDescInd, -1); });
    // A new GUID is the logger's only once the logger holds the text that carries it.
    connect(engine, &TVkrJobEngine::guidChanged, this, [this](const QString &guid) { m_sWrittenGuid = guid; });
    // Other jobs ending must not touch the GUID that waits for the result of a write.
    connect(engine, &TVkrJobEngine::jobEnded, this, [this](int32_t jobCode) {
        if (jobCode == VKR_JOB_WRITE_CFG)
            TakeWriteResult();
    });
    // Exactly one of the two buttons is to be shown, following the link's real state and not the
    // click that asked for it.
    connect(engine, &TVkrJobEngine::linkOpenChanged, this, [this](bool open) {
        Connect_ToolButton->setVisible(!open);
        Disconnect_ToolButton->setVisible(open);
    });
    connect(engine, &TVkrJobEngine::connectionStatusCleared, Connection_Status_Label, &QLabel::clear);
}

// Takes over the details of the device to be worked with. It must run again for each device, since
// the button states, access codes and remembered GUIDs all belong to one logger.
void TConfig_Form::TakeLinkDetails(const TConfigDeviceDetails &details)
{
    m_engine->SetDeviceDetails(details, details.bVKR_Dev_Available, details.bVKR_ReadCfg);
    for (QToolButton *b : {ReadCfg_ToolButton, WriteCfg_ToolButton, ReadLoggerSts_ToolButton,
                           StartOnlineMode_ToolButton, StopOnlineMode_ToolButton, WriteCom1_2_ToolButton})
        b->setEnabled(details.bVKR_Dev_Available);
    // Read from the settings file at each call, so codes changed there take effect with the next
    // device.
    m_engine->SetAccessCodes(
        ReadVkrAccessCodes(TMemIniFile(AppDataPath() + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME))));
    // The list is fetched when the engine asks for it, which can be much later; hence the second
    // check for the main window inside the function.
    if (MainForm)
        m_engine->SetComPortList([] { return MainForm ? MainForm->ComPortState().slItems : QStringList(); });
    // Another logger may answer with another GUID; until its status comes, there is none to compare.
    m_sLoggerGuid.clear();
    // A GUID still waiting for its write must go too, or the next write would credit the new
    // logger with the old one's.
    m_sWrittenGuid.clear();
}

// Common preparation for both ways of opening a link, ShowWithLogger and Connect_ToolButtonClick.
// It must come before the engine opens anything, so that the thread starts with its sinks, data
// path, clock and log switch in place.
void TConfig_Form::PrepareLinkOpening()
{
    // The I/O data panes take the thread's traffic; the sink stays for every later link.
    if (!m_ioSink && IO_Data_Form)
        m_ioSink =
            std::make_unique<TIoDataPanesSink>(IO_Data_Form->IO_ASCII_RichEdit, IO_Data_Form->IO_BINAER_RichEdit);
    // The monitor is null as long as the I/O data window has never existed; the sink is then made
    // at a later opening.
    ReaderControls controls;
    controls.ioMonitor = m_ioSink.get();
    controls.label = m_labelSink.get();
    controls.messages = m_messageSink.get();
    m_engine->SetReaderControls(controls);
    m_engine->SetAppDataPath(AppDataPath());
    m_engine->SetLocalClock(m_clock);
    // One check box drives both the engine's logging and the visibility of the I/O window, so the
    // two cannot drift apart.
    const bool ioLog = IO_Data_CheckBox->isChecked();
    m_engine->SetIoDataLog(ioLog);
    SetCompanionVisible(this, IO_Data_Form, ioLog);
}

void TConfig_Form::ShowWithLogger()
{
    PrepareLinkOpening();
    m_engine->ShowWithLogger();
    // Each opening begins with online mode stopped, so only its start button is usable, whatever
    // TakeLinkDetails set before.
    StartOnlineMode_ToolButton->setEnabled(true);
    StopOnlineMode_ToolButton->setEnabled(false);
}

// The pass-through is finished while the link still exists. CloseObjects runs only when Disconnect
// returns false, so that the engine's objects are closed on that path as well.
void TConfig_Form::CloseLink()
{
    // A job cut off by the close would keep its hourglass and progress window and block every
    // starter of the next opening.
    FinishPassThroughClosing();
    if (!m_engine->Disconnect())
        m_engine->CloseObjects();
}

// Passes the outer frame, title bar included, in the order top, left, width, height. Before
// SetUpLink there is no engine and so no progress window to place.
void TConfig_Form::PlaceProgressForm()
{
    if (!m_engine)
        return;
    const QRect frame = frameGeometry();
    m_engine->ProgressForm()->SetPosition(frame.top(), frame.left(), frame.width(), frame.height());
}

void TConfig_Form::Connect_ToolButtonClick()
{
    PrepareLinkOpening();
    m_engine->Connect();
}

// Same order as CloseLink: the pass-through ends first, then the link.
void TConfig_Form::Disconnect_ToolButtonClick()
{
    FinishPassThroughClosing();
    m_engine->Disconnect();
}

void TConfig_Form::Status_TabSheetShow()
{
    m_engine->StatusTabShown();
}

void TConfig_Form::IO_Data_CheckBoxClick()
{
    const bool on = IO_Data_CheckBox->isChecked();
    SetCompanionVisible(this, IO_Data_Form, on);
    m_engine->SetIoDataLog(on);
}

// Leaves one row with two empty cells, not an empty table. The table owns the items it is given
// and deletes those it clears.
void TConfig_Form::ResetStatusGrid()
{
    VkrStatus_StringGrid->clearContents();
    VkrStatus_StringGrid->setRowCount(1);
    VkrStatus_StringGrid->setItem(0, 0, new QTableWidgetItem);
    VkrStatus_StringGrid->setItem(0, 1, new QTableWidgetItem);
}

// Replaces the whole grid and takes the logger's GUID from the same rows, so what is shown and
// what later loads are compared with come from one status answer.
void TConfig_Form::ShowStatusRows(const QList<TVkrStatusRow> &rows)
{
    ResetStatusGrid();
    // At least one row stays: an empty list keeps the blank row from the reset, while 12 rows give
    // 12.
    VkrStatus_StringGrid->setRowCount(int(std::max<qsizetype>(1, rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        VkrStatus_StringGrid->setItem(r, 0, new QTableWidgetItem(rows[r].sKey));
        VkrStatus_StringGrid->setItem(r, 1, new QTableWidgetItem(rows[r].sValue));
    }
    m_sLoggerGuid = Cmd_LL_Get_VKR_GUID(rows);
}

// Adopts the GUID of a written configuration only when both CRCs match. Otherwise the previous
// GUID stays, as the logger may still hold the old text.
void TConfig_Form::TakeWriteResult()
{
    // The CRC read back after the write tells whether the logger took the text.
    if (!m_sWrittenGuid.isEmpty() && State.wCRC_LOGGER == State.wCRC_PC)
        m_sLoggerGuid = m_sWrittenGuid;
    // Cleared in either case, so that a later write without a new GUID cannot adopt this one.
    m_sWrittenGuid.clear();
}

// No value means there is nothing to compare with, which differs from a GUID that does not match.
// That is the result without an available device, and also before a status or a confirmed write
// has supplied a GUID.
std::optional<QString> TConfig_Form::LoggerGuid() const
{
    if (!State.bVKR_Dev_Available || m_sLoggerGuid.isEmpty())
        return std::nullopt;
    return m_sLoggerGuid;
}
