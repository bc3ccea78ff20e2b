/*
 * Runs a device search for the main window and turns its answers into result rows. StartSearch
 * checks the form, ends a running search, locks the window, empties the results and arms the
 * controller, which SearchTimerTimer then drives. Text of a found device comes back through
 * AddDevice2StringGrid into the list that the window owns and the grid displays; SearchEnded or
 * StopSearch unlocks the window. The row buttons find their device by its index in that list and
 * open a manual, the terminal or the configuration.
 */
#include "app/TDeviceSearch.h"

#include "app/AppForms.h"
#include "app/ConfigWindowHook.h"
#include "app/MainFormInput.h"
#include "app/SearchResultRows.h"
#include "app/TResultsGrid.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TIoDataPanesSink.h"
#include "terminal/TerminalWindow.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTableWidget>
#include <QUrl>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");

}  // namespace

// The base class reads inputs.pWindow before m_in takes the struct over, so later code must use
// m_in. Members are built in header order, which has m_in and m_ownLinks ready before the grid and
// the controller that need them.
TDeviceSearch::TDeviceSearch(TDeviceSearchInputs inputs, ISearchLinkFactory *factory)
    : QObject(inputs.pWindow),
      m_in(std::move(inputs)),
      m_links(factory ? factory : &m_ownLinks),
      m_grid(new TResultsGrid(m_in.pResultsGrid, m_in.pDevParaDetails, m_in.IsComInterface, this)),
      m_controller(*this, *m_links)
{
    connect(m_grid, &TResultsGrid::PdfButtonClick, this, &TDeviceSearch::PdfButtonClick);
    connect(m_grid, &TResultsGrid::PdfWebButtonClick, this, &TDeviceSearch::PdfWebButtonClick);
    connect(m_grid, &TResultsGrid::TerminalButtonClick, this, &TDeviceSearch::TerminalButtonClick);
    connect(m_grid, &TResultsGrid::ConfigButtonClick, this, &TDeviceSearch::ConfigButtonClick);
    // The toolbar is locked during a search; Escape ends it at any time.
    auto *stop = new QShortcut(QKeySequence(Qt::Key_Escape), m_in.pWindow);
    stop->setObjectName(QStringLiteral("StopSearch_Shortcut"));
    stop->setContext(Qt::WindowShortcut);
    connect(stop, &QShortcut::activated, this, &TDeviceSearch::StopSearch);
    // Closing the window ends the program: the search's threads and links go first.
    m_in.pWindow->installEventFilter(this);
}

// The filter sees the close event before the window does and passes it on, so the search is
// already stopped when the window's own closeEvent runs.
bool TDeviceSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_in.pWindow && event->type() == QEvent::Close)
        FreeAndNil_DynamicComResources();
    return QObject::eventFilter(watched, event);
}

// This object is a child of the window and can be deleted during the window's destruction, so no
// callback into the window may be used here. The override cursor belongs to the whole application
// and has to be given back.
TDeviceSearch::~TDeviceSearch()
{
    m_controller.StopSearch();
    if (m_bCursorSet)
        QApplication::restoreOverrideCursor();
}

// The sink is made once, at the first search that finds the I/O window, and then kept. It is
// attached to the program's own links; a factory passed to the constructor does not get it.
void TDeviceSearch::EnsureIoMonitor()
{
    if (m_ioSink || !IO_Data_Form)
        return;
    m_ioSink = std::make_unique<TIoDataPanesSink>(IO_Data_Form->IO_ASCII_RichEdit, IO_Data_Form->IO_BINAER_RichEdit);
    m_ownLinks.SetIoMonitor(m_ioSink.get());
}

bool TDeviceSearch::HasPortsToSearch(const TSearchFormValues &form)
{
    if (form.Choice.eInterface != TSearchChoice::Interface::Com || !form.Choice.slComPorts.isEmpty())
        return true;
    if (!form.bSettingsShown)
        m_in.ShowSettings();
    Prompts().Message(kCaption, QCoreApplication::translate("TMainForm", "Keine seriellen Schnittstellen ausgewählt!"));
    return false;
}

// An empty refusal text means the address is accepted. ShowIpAddress may be left unset, hence the
// test before the call.
bool TDeviceSearch::HasAddressToSearch(const TSearchFormValues &form)
{
    if (form.Choice.eInterface == TSearchChoice::Interface::Com)
        return true;
    const QString refusal = IpAddressRefusal(form.Choice.sIP_Address);
    if (refusal.isEmpty())
        return true;
    Prompts().Message(kCaption, refusal, IPrompts::Icon::Warning);
    if (m_in.ShowIpAddress)
        m_in.ShowIpAddress();
    return false;
}

// StartSearch ends a running search without unlocking, so the lock may still hold here. Qt stacks
// override cursors: a second push would leave the wait cursor standing after the single restore in
// UnlockWindow.
void TDeviceSearch::LockWindow()
{
    if (!m_bCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_bCursorSet = true;
    }
    m_in.LockWindow(true);
}

// The list is emptied first because the grid works on that same list when ManageButtons is called.
void TDeviceSearch::ClearResults()
{
    rows().clear();
    m_grid->SetButtonsEnabled(false);
    m_grid->ManageButtons();
    m_in.pStatusMemo->clear();
}

// Both checks come before any change, so a refused start leaves a running search and the old
// results untouched. The controller gets the same form values that were checked.
void TDeviceSearch::StartSearch()
{
    const TSearchFormValues form = m_in.ReadForm();
    if (!HasPortsToSearch(form) || !HasAddressToSearch(form))
        return;
    // A search still running is ended before the next one takes its links.
    m_controller.StopSearch();
    LockWindow();
    ClearResults();
    EnsureIoMonitor();
    m_controller.Arm(form.Choice);
    m_in.ShowResults();
}

void TDeviceSearch::SearchTimerTimer()
{
    m_controller.SearchTimerTimer();
}

// When the controller returns false, no abort line is written and the window is not unlocked.
void TDeviceSearch::StopSearch()
{
    if (!m_controller.StopSearch())
        return;
    AddStatusLine(QCoreApplication::translate("TMainForm", "Suche abgebrochen"));
    UnlockWindow();
}

// The wait cursor stays set here; the destructor or a later UnlockWindow takes it back.
void TDeviceSearch::FreeAndNil_DynamicComResources()
{
    m_controller.StopSearch();
}

void TDeviceSearch::UnlockWindow()
{
    if (m_bCursorSet) {
        QApplication::restoreOverrideCursor();
        m_bCursorSet = false;
    }
    m_in.LockWindow(false);
    m_grid->SetButtonsEnabled(true);
}

void TDeviceSearch::SearchEnded()
{
    UnlockWindow();
}

void TDeviceSearch::AddStatusLine(const QString &line)
{
    m_in.pStatusMemo->appendPlainText(line);
}

// The form is read again for each device, so the row gets the Modbus IDs as they are now. The
// pointer to them refers to the local form and holds for this call alone; other interfaces pass
// nullptr.
void TDeviceSearch::AddDevice2StringGrid(const QByteArray &sFoundDevice)
{
    const TSearchFormValues form = m_in.ReadForm();
    const bool modbusTcp = form.Choice.eInterface == TSearchChoice::Interface::ModbusTcp;
    const TAutoDetectDevPara row =
        ResultRowFromText(sFoundDevice, m_in.IniDevices(), modbusTcp ? &form.ModbusTcpIds : nullptr);
    rows().append(row);
    m_controller.RememberFoundDevice(row.sPort, row.sBaudrate);
    m_grid->ManageButtons();
}

void TDeviceSearch::ManageButtons()
{
    m_grid->ManageButtons();
}

int TDeviceSearch::ResultRowCount() const
{
    return int(rows().size());
}

bool TDeviceSearch::StopAfterFirstFoundDevice() const
{
    return m_in.StopAfterFirstFoundDevice();
}

// Sample rows take the same path as real answers and are added behind the rows already there.
void TDeviceSearch::AddSampleRows()
{
    for (const QByteArray &text : SampleResultTexts())
        AddDevice2StringGrid(text);
    m_in.ShowResults();
    m_in.pResultsGrid->viewport()->update();
}

bool TDeviceSearch::RowIndexValid(int row) const
{
    return row >= 0 && row < rows().size();
}

void TDeviceSearch::CloseIoDataWindow()
{
    if (IO_Data_Form)
        IO_Data_Form->close();
}

// The path is a plain concatenation, which relies on sExecPath ending with a separator.
void TDeviceSearch::PdfButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    const QString name = LocalManualFile(rows()[row], m_in.IniDevices(), Language());
    if (name.isEmpty())
        return;
    const QString path = m_in.ReadForm().sExecPath + name;
    if (!QFileInfo(path).isFile()) {
        Prompts().Message(kCaption, QCoreApplication::translate("TMainForm", "Die Bedienungsanleitung wurde nicht gefunden:") + QLatin1Char('\n') + path,
                          IPrompts::Icon::Warning);
        return;
    }
    m_in.OpenDocument(path);
}

void TDeviceSearch::PdfWebButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    const QString address = WebManualAddress(rows()[row], m_in.IniDevices(), Language());
    // An address written without its scheme is still a web address, not a file of the program folder.
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || !url.isValid())
        return;
    m_in.OpenDocument(url.toString());
}

// A result of 1 from the terminal starts a whole new search, which empties the list, so row must
// not be used after that.
void TDeviceSearch::TerminalButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    CloseIoDataWindow();
    const TTerminalDeviceDetails details =
        TerminalDetails4Row(rows()[row], m_in.IniDevices(), Language(), m_in.ReadForm().Timeouts);
    if (details.Settings)
        m_in.KeepTerminalSettings(*details.Settings);
    if (!Terminal_Form) {
        NotThereYet(QCoreApplication::translate("TMainForm", "Terminal"));
        return;
    }
    Terminal_Form->SetDeviceDetails(details);
    // The terminal switched the instrument's protocol: its row no longer holds.
    if (Terminal_Form->ShowModal() == 1)
        StartSearch();
}

// For -1 the record is built from the INI devices and marked as not available. Answering No for a
// real row still opens the window, with bVKR_ReadCfg set to false.
void TDeviceSearch::ConfigButtonClick(int row)
{
    TAutoDetectDevPara record;
    bool bVkrPresent = false;
    bool bReadCfg = true;
    if (row == -1) {
        record = OfflineVkrRecord(m_in.IniDevices());
    } else {
        // The row is checked before the question, which would otherwise be asked for nothing.
        if (!RowIndexValid(row))
            return;
        bReadCfg = Prompts().Question(QCoreApplication::translate("TMainForm", "Konfiguration lesen"),
                                      QCoreApplication::translate("TMainForm", "Wollen Sie die Konfiguration vom Datalogger VKR lesen ?"));
        record = rows()[row];
        bVkrPresent = true;
    }
    CloseIoDataWindow();
    const TSearchFormValues form = m_in.ReadForm();
    TConfigDeviceDetails details = ConfigDetails4Row(record, m_in.IniDevices(), Language(), form.Timeouts);
    details.bVKR_Dev_Available = bVkrPresent;
    details.bVKR_ReadCfg = bReadCfg;
    details.bSerNoPageVisible = form.bSerNoPageVisible;
    IConfigWindow *window = ConfigForm();
    if (!window) {
        NotThereYet(QCoreApplication::translate("TMainForm", "VKR Config"));
        return;
    }
    window->SetDeviceDetails(details);
    window->ShowModal();
}
