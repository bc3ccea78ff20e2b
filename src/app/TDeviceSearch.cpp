#include "app/TDeviceSearch.h"

#include "app/AppForms.h"
#include "app/ConfigWindowHook.h"
#include "app/MainFormInput.h"
#include "app/SearchResultRows.h"
#include "app/TMainForm.h"
#include "app/TResultsGrid.h"
#include "comm/TSerialIOClass.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TIoDataPanesSink.h"
#include "terminal/TerminalWindow.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");

QString trMain(const char *text)
{
    return QCoreApplication::translate("TMainForm", text);
}

void notThereYet(const QString &function)
{
    Prompts().Message(kCaption, function + QStringLiteral(": ") + trMain("Diese Funktion ist noch nicht verfügbar."));
}

QStringList checkedEntries(const TCheckListState &state)
{
    QStringList entries;
    for (qsizetype i = 0; i < state.slItems.size(); ++i)
        if (i < state.abChecked.size() && state.abChecked[i])
            entries.append(state.slItems[i]);
    return entries;
}

}  // namespace

TDeviceSearch::TDeviceSearch(TMainForm &form, ISearchLinkFactory *factory)
    : QObject(&form),
      m_form(form),
      m_links(factory ? factory : &m_ownLinks),
      m_grid(new TResultsGrid(form.SearchResults_StringGrid, &form.DevParaDetails,
                              [&form] { return form.RadioButton_COM->isChecked(); }, this)),
      m_controller(*this, *m_links)
{
    connect(m_grid, &TResultsGrid::PdfButtonClick, this, &TDeviceSearch::PdfButtonClick);
    connect(m_grid, &TResultsGrid::PdfWebButtonClick, this, &TDeviceSearch::PdfWebButtonClick);
    connect(m_grid, &TResultsGrid::TerminalButtonClick, this, &TDeviceSearch::TerminalButtonClick);
    connect(m_grid, &TResultsGrid::ConfigButtonClick, this, &TDeviceSearch::ConfigButtonClick);
    // The toolbar is locked during a search; Escape ends it at any time.
    auto *stop = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    stop->setObjectName(QStringLiteral("StopSearch_Shortcut"));
    stop->setContext(Qt::WindowShortcut);
    connect(stop, &QShortcut::activated, this, &TDeviceSearch::StopSearch);
    // Closing the window ends the program: the search's threads and links go first.
    form.installEventFilter(this);
}

bool TDeviceSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_form && event->type() == QEvent::Close)
        FreeAndNil_DynamicComResources();
    return QObject::eventFilter(watched, event);
}

TDeviceSearch::~TDeviceSearch()
{
    m_controller.StopSearch();
    if (m_bCursorSet)
        QApplication::restoreOverrideCursor();
}

void TDeviceSearch::EnsureIoMonitor()
{
    if (m_ioSink || !IO_Data_Form)
        return;
    m_ioSink = std::make_unique<TIoDataPanesSink>(IO_Data_Form->IO_ASCII_RichEdit, IO_Data_Form->IO_BINAER_RichEdit);
    m_ownLinks.SetIoMonitor(m_ioSink.get());
}

void TDeviceSearch::StartSearch()
{
    TMainForm &f = m_form;
    // 1. The Modbus TCP header of the search links.
    TModbusMBAP_Header &header = f.VarekInterpreterSettings.ModbusMBAP_Header;
    header.uTransaction_ID = uint16_t(ParseIntText(f.Transaction_ID_Edit->text()).value_or(0));
    header.uProtocol_ID = uint16_t(ParseIntText(f.Protocol_ID_Edit->text()).value_or(0));
    header.uUnit_ID = uint8_t(ParseIntText(f.Unit_ID_Edit->text()).value_or(0));

    // 2. A serial search needs a port.
    TSearchChoice choice;
    if (f.RadioButton_Ethernet->isChecked())
        choice.eInterface = TSearchChoice::Interface::Ethernet;
    else if (f.RadioButton_Modbus_TCP_IP->isChecked())
        choice.eInterface = TSearchChoice::Interface::ModbusTcp;
    choice.slComPorts = checkedEntries(f.ComPortState());
    if (choice.eInterface == TSearchChoice::Interface::Com && choice.slComPorts.isEmpty()) {
        if (!f.ComPort_GroupBox->isVisibleTo(&f))
            f.ShowDetails(true);
        Prompts().Message(kCaption, trMain("Keine seriellen Schnittstellen ausgewählt!"));
        return;
    }
    // A search still running is ended before the next one takes its links.
    m_controller.StopSearch();

    // 3. Lock the window.
    if (!m_bCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_bCursorSet = true;
    }
    f.DisableAllMainFormControls();

    // 4. The ticked rates and the rest of the choice.
    f.slBaudList = checkedEntries(f.BaudrateState());
    choice.slBaudList = f.slBaudList;
    choice.iParity = TSerialIOClass::ParityListIndex2API_Value(f.Paritaet_ComboBox->currentIndex());
    choice.iStopbits = TSerialIOClass::StopbitListIndex2API_Value(f.Stopbits_ComboBox->currentIndex());
    choice.iDatabits = TSerialIOClass::DatabitListIndex2API_Value(f.Databits_ComboBox->currentIndex());
    choice.sIP_Address = f.IP_Address_Edit->text();
    choice.sIP_Port_No = f.IP_Port_No_Edit->text();
    choice.bSearchID = f.SearchID_CheckBox->isChecked();
    choice.sStartID = f.StartID_Edit->text();
    choice.sEndID = f.EndID_Edit->text();
    choice.bIoDataLog = f.IO_Data_CheckBox->isChecked();
    choice.Settings = f.VarekInterpreterSettings;

    // 5. and 6. No results, no status.
    f.DevParaDetails.clear();
    m_grid->SetButtonsEnabled(false);
    m_grid->ManageButtons();
    f.Status_Memo->clear();

    // 7. Arm.
    EnsureIoMonitor();
    m_controller.Arm(choice);
    f.iCmd = 1;
    f.iPortSearchStep = 1;
    f.Search_BitBtn->setVisible(false);
    f.Results_GroupBox->setVisible(true);
    f.Suchen_ToolButton->setEnabled(false);
}

void TDeviceSearch::SearchTimerTimer()
{
    m_controller.SearchTimerTimer();
    m_form.iCmd = m_controller.iCmd;
    m_form.iPortSearchStep = m_controller.iPortSearchStep;
}

void TDeviceSearch::StopSearch()
{
    if (!m_controller.StopSearch())
        return;
    m_form.iCmd = 0;
    m_form.iPortSearchStep = 0;
    AddStatusLine(trMain("Suche abgebrochen"));
    UnlockWindow();
}

void TDeviceSearch::FreeAndNil_DynamicComResources()
{
    m_controller.StopSearch();
    m_form.iCmd = 0;
    m_form.iPortSearchStep = 0;
}

void TDeviceSearch::UnlockWindow()
{
    m_form.Suchen_ToolButton->setEnabled(true);
    if (m_bCursorSet) {
        QApplication::restoreOverrideCursor();
        m_bCursorSet = false;
    }
    m_form.EnableAllMainFormControls();
    m_grid->SetButtonsEnabled(true);
}

void TDeviceSearch::SearchEnded()
{
    UnlockWindow();
}

void TDeviceSearch::AddStatusLine(const QString &line)
{
    m_form.Status_Memo->appendPlainText(line);
}

void TDeviceSearch::AddDevice2StringGrid(const QByteArray &sFoundDevice)
{
    TModbusTcpIds ids{m_form.Transaction_ID_Edit->text(), m_form.Protocol_ID_Edit->text(),
                      m_form.Unit_ID_Edit->text()};
    const bool modbusTcp = m_form.RadioButton_Modbus_TCP_IP->isChecked();
    const TAutoDetectDevPara row = ResultRowFromText(sFoundDevice, m_form.IniDevices(), modbusTcp ? &ids : nullptr);
    m_form.DevParaDetails.append(row);
    m_controller.RememberFoundDevice(row.sPort, row.sBaudrate);
    m_grid->ManageButtons();
}

void TDeviceSearch::ManageButtons()
{
    m_grid->ManageButtons();
}

int TDeviceSearch::ResultRowCount() const
{
    return int(m_form.DevParaDetails.size());
}

bool TDeviceSearch::StopAfterFirstFoundDevice() const
{
    return m_form.Stop_Search_After_First_Found_Device_CheckBox->isChecked();
}

void TDeviceSearch::AddSampleRows()
{
    for (const QByteArray &text : SampleResultTexts())
        AddDevice2StringGrid(text);
    m_form.Search_BitBtn->setVisible(false);
    m_form.Results_GroupBox->setVisible(true);
    m_form.SearchResults_StringGrid->viewport()->update();
}

bool TDeviceSearch::RowIndexValid(int row) const
{
    return row >= 0 && row < m_form.DevParaDetails.size();
}

void TDeviceSearch::CloseIoDataWindow()
{
    if (IO_Data_Form)
        IO_Data_Form->close();
}

void TDeviceSearch::PdfButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    const QString name = LocalManualFile(m_form.DevParaDetails[row], m_form.IniDevices(), Language());
    if (name.isEmpty())
        return;
    const QString path = m_form.sExecPath + name;
    if (!QFileInfo(path).isFile()) {
        Prompts().Message(kCaption, trMain("Die Bedienungsanleitung wurde nicht gefunden:") + QLatin1Char('\n') + path,
                          IPrompts::Icon::Warning);
        return;
    }
    m_form.OpenDocument(path);
}

void TDeviceSearch::PdfWebButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    const QString address = WebManualAddress(m_form.DevParaDetails[row], m_form.IniDevices(), Language());
    // An address written without its scheme is still a web address, not a file of the program folder.
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || !url.isValid())
        return;
    m_form.OpenDocument(url.toString());
}

namespace {

TRowTimeouts timeoutsOf(const TMainForm &f)
{
    TRowTimeouts t;
    t.iRead = ParseIntText(f.ReadTimeout_Edit->text()).value_or(500);
    t.iWrite = ParseIntText(f.WriteTimeout_Edit->text()).value_or(500);
    t.iDelayAfterCmd = ParseIntText(f.NachBefehTimeout_Edit->text()).value_or(20);
    return t;
}

}  // namespace

void TDeviceSearch::TerminalButtonClick(int row)
{
    if (!RowIndexValid(row))
        return;
    CloseIoDataWindow();
    const TTerminalDeviceDetails details =
        TerminalDetails4Row(m_form.DevParaDetails[row], m_form.IniDevices(), Language(), timeoutsOf(m_form));
    if (details.Settings)
        m_form.IntSettings4Terminal = *details.Settings;
    if (!Terminal_Form) {
        notThereYet(trMain("Terminal"));
        return;
    }
    Terminal_Form->SetDeviceDetails(details);
    // The terminal switched the instrument's protocol: its row no longer holds.
    if (Terminal_Form->ShowModal() == 1)
        StartSearch();
}

void TDeviceSearch::ConfigButtonClick(int row)
{
    TAutoDetectDevPara record;
    bool bVkrPresent = false;
    bool bReadCfg = true;
    if (row == -1) {
        record = OfflineVkrRecord(m_form.IniDevices());
    } else {
        // The row is checked before the question, which would otherwise be asked for nothing.
        if (!RowIndexValid(row))
            return;
        bReadCfg = Prompts().Question(trMain("Konfiguration lesen"),
                                      trMain("Wollen Sie die Konfiguration vom Datalogger VKR lesen ?"));
        record = m_form.DevParaDetails[row];
        bVkrPresent = true;
    }
    CloseIoDataWindow();
    TConfigDeviceDetails details = ConfigDetails4Row(record, m_form.IniDevices(), Language(), timeoutsOf(m_form));
    details.bVKR_Dev_Available = bVkrPresent;
    details.bVKR_ReadCfg = bReadCfg;
    details.bSerNoPageVisible = m_form.bSerNoPageVisible;
    IConfigWindow *window = ConfigForm();
    if (!window) {
        notThereYet(trMain("VKR Config"));
        return;
    }
    window->SetDeviceDetails(details);
    window->ShowModal();
}
