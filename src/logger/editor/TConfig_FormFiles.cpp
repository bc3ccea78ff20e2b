// The configuration window's file and document commands: save, open, factory configuration, the
// logger manual and the channel document ("BA").
#include "logger/editor/TConfig_Form.h"

#include "app/AppForms.h"
#include "app/TMainForm.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/editor/VkrCfgSatellites.h"
#include "logger/transfer/ChannelDocument.h"
#include "logger/transfer/ConfigWindowText.h"
#include "logger/transfer/TPdfReportWriter.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgOpen.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QToolButton>

namespace {

// The main window's "open", which tells whether a program took the document.
class TMainFormDocumentOpener : public IDocumentOpener
{
public:
    // The hook set on the main window goes first; the desktop opener runs only when there is no
    // main window or its hook is empty. A false from the hook is returned as it is, with no second
    // try through the desktop.
    bool OpenDocument(const QString &sPath) override
    {
        if (MainForm && MainForm->OpenDocument)
            return MainForm->OpenDocument(sPath);
        return TDesktopDocumentOpener().OpenDocument(sPath);
    }
};

}  // namespace

// Either folder may be left empty: ExecPath and AppDataPath then ask the main window at each call,
// so nothing has to be set again when its folders change.
void TConfig_Form::SetProgramFolders(const QString &sExecPath, const QString &sAppDataPath)
{
    m_sExecPath = sExecPath;
    m_sAppDataPath = sAppDataPath;
}

// The window's own folder wins. With an empty one the main window's is used, and with no main
// window either the result is an empty string.
QString TConfig_Form::ExecPath() const
{
    if (m_sExecPath.isEmpty() && MainForm)
        return MainForm->sExecPath;
    return m_sExecPath;
}

// Same fallback as ExecPath. Besides the channel document, TakeLinkDetails builds the path of the
// settings file from it, and PrepareLinkOpening hands it to the engine.
QString TConfig_Form::AppDataPath() const
{
    if (m_sAppDataPath.isEmpty() && MainForm)
        return MainForm->sAppDataPath;
    return m_sAppDataPath;
}

// An opener set from outside takes precedence. Otherwise the default one is made at the first call
// and kept by the window, so the returned reference stays valid between calls.
IDocumentOpener &TConfig_Form::Opener()
{
    if (m_opener)
        return *m_opener;
    if (!m_mainFormOpener)
        m_mainFormOpener = std::make_unique<TMainFormDocumentOpener>();
    return *m_mainFormOpener;
}

void TConfig_Form::ShowMessage(const QString &text)
{
    Prompts().Message(QString::fromUtf8(VKR_MESSAGE_CAPTION), text);
}

// Common end of opening a file and loading the factory configuration. The state must be complete
// before the display calls, which work on it.
void TConfig_Form::TakeLoadedConfig(const TVkrOpenResult &loaded)
{
    State.Cfg_Logger = loaded.config;
    // Working copy and logger copy start out equal, so edits made from here on are the only
    // differences between them.
    State.Cfg_PC = State.Cfg_Logger;
    VkrCfg_TabSheet->SetLines(loaded.page);
    // Indexes from the previous configuration may not exist in the new one, so neither channel nor
    // device is carried over.
    DisplayChannelConfiguration(-1, -1);
    WriteFileCfg_ToolButton->setEnabled(true);
    UpdateDifferenciesTreeView();
    // A file cut short loses nothing of the window's general settings, but the user should know
    // that they did not come from the file.
    if (loaded.bWithoutGenSett)
        ShowMessage(tr("Die Datei enthält keine allgemeinen Einstellungen ([GenSett]). Die bisherigen allgemeinen "
                       "Einstellungen bleiben erhalten."));
}

void TConfig_Form::ResetCfg_ToolButtonClick()
{
    // The logger's GUID comes with the status job; offline there is none to compare.
    const TVkrOpenResult loaded = LoadFactoryVkrCfg(ExecPath(), State.Cfg_Logger, LoggerGuid());
    if (loaded.bLoaded)
        TakeLoadedConfig(loaded);
    // The message is independent of bLoaded: a refused load can explain itself, and a successful
    // one can still carry a remark.
    if (!loaded.sMessage.isEmpty())
        ShowMessage(loaded.sMessage);
}

// Cancelling the file dialog gives an empty path and changes nothing. The dialog starts in the
// folder of the last save; opening a file does not move that folder.
void TConfig_Form::ReadFileCfg_ToolButtonClick()
{
    const QString path =
        Prompts().OpenFileName(ConfigWindowText(VKR_CFG_OPEN_TITLE), ConfigWindowText(VKR_CFG_FILE_FILTER), m_sLastSaveFolder);
    if (path.isEmpty())
        return;
    const TVkrOpenResult loaded = OpenVkrCfgFile(path, State.Cfg_Logger, LoggerGuid());
    if (loaded.bLoaded)
        TakeLoadedConfig(loaded);
    if (!loaded.sMessage.isEmpty())
        ShowMessage(loaded.sMessage);
}

void TConfig_Form::WriteFileCfg_ToolButtonClick()
{
    const QString folder = m_sLastSaveFolder.isEmpty() ? VkrCfgInitialSaveFolder() : m_sLastSaveFolder;
    const QString chosen = Prompts().SaveFileName(ConfigWindowText(VKR_CFG_SAVE_TITLE), ConfigWindowText(VKR_CFG_FILE_FILTER), folder);
    if (chosen.isEmpty())
        return;
    // The writer is made at the first save and reused. Its language is set again before each save
    // because the user may have switched it since.
    if (!m_pdfReports)
        m_pdfReports = std::make_unique<TPdfReportWriter>(Language());
    m_pdfReports->SetLanguage(Language());
    const TVkrSaveResult saved = SaveVkrCfgFile(State.Cfg_PC, State.Cfg_Logger, chosen, m_clock, m_pdfReports.get());
    // Generating the text and writing the file are reported separately. When the text was
    // generated but bOk is false, the window still takes over the renumbered configuration and
    // then shows the error.
    if (saved.bGenerated) {
        // The writer renumbered archives and register addresses of the working copy.
        State.Cfg_PC = saved.gen.config;
        VkrCfg_TabSheet->SetLines(VkrCfgLinesToPage(saved.gen.lines));
        for (const QString &message : saved.gen.archiveMessages)
            Prompts().Message(ConfigWindowText(VKR_ARCHIVE_MESSAGE_CAPTION), message);
        m_sLastSaveFolder = QFileInfo(saved.sPath).absolutePath();
        DisplayChannelConfiguration(State.iChDescInd, -1);
    }
    if (!saved.bOk)
        ShowMessage(saved.sError);
}

// Writes no file, yet it changes the working copy just as a save does. The generated configuration
// has to be in State before the archive window opens, since that window is given the channel list
// from there.
void TConfig_Form::ArchCfg_ToolButtonClick()
{
    // Generating the text numbers the archives the window then shows.
    const TVkrCfgGeneration gen = GenerateVkrCfgINI(State.Cfg_PC, State.Cfg_Logger, m_clock);
    State.Cfg_PC = gen.config;
    VkrCfg_TabSheet->SetLines(VkrCfgLinesToPage(gen.lines));
    for (const QString &message : gen.archiveMessages)
        Prompts().Message(ConfigWindowText(VKR_ARCHIVE_MESSAGE_CAPTION), message);
    ShowArchCfgWindow(*this, State.ChannelDescList_PC());
}

void TConfig_Form::UserManual_ToolButtonClick()
{
    const TDocumentResult result = OpenUserManual(ExecPath(), Language(), Opener());
    if (result.state != TDocumentResult::Opened)
        ShowMessage(result.sMessage);
}

// The document describes the working copy, including edits not yet sent to the logger. The clock
// is read once here and passed as a time, while the save and the generator receive the clock
// itself.
void TConfig_Form::Button1Click()
{
    const TDocumentResult result =
        Generate_UserManual(State.DeviceDescList_PC(), State.ChannelDescList_PC(), State.GeneralSettings_PC(),
                            Language(), AppDataPath(), m_clock(), Opener());
    if (result.state != TDocumentResult::Opened)
        ShowMessage(result.sMessage);
}
