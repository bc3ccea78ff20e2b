/*
 * Runs the main window: it loads and saves the settings, keeps the interface, port, baud rate and
 * timeout controls consistent, and starts the other windows. The constructor builds and connects
 * the widgets, sets start values and creates the search object last; the saved settings are laid
 * over the start values at the first show. SearchFormValues gathers the controls into one struct
 * for the search and the terminal, while the search reaches back through the callbacks of
 * SearchInputs. One timer ticks the search, another watches the port list. Closing writes the
 * settings when they are marked as changed.
 */
#include "app/TMainForm.h"
#include "app/TAbout_Form.h"

#include "app/AppForms.h"
#include "app/MainFormInput.h"
#include "app/SearchResultRows.h"
#include "app/TDeviceSearch.h"
#include "app/TDlgSelListEntry_Form.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "app/TTerminalLauncher.h"
#include "comm/ComPortMap.h"
#include "comm/TSerialIOClass.h"
#include "core/SharedHelpers.h"
#include "core/TMemIniFile.h"
#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TGenIniFile_Form.h"
#include "interpreter/SearchProtocolSettings.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalWindow.h"
#include "ui/Language.h"
#include "ui/Opener.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");
const QString kAppDataSubPath = QStringLiteral("/VAREK Zento/VarekDeviceUtility");
const QString kUserManualFile = QStringLiteral("VarekDeviceUtility_Bedienungsanleitung.doc");
// At 50 ms the search gets about 20 ticks a second.
constexpr int kSearchTimerMs = 50;
// The present ports are compared this often in place of the system's device-change message.
constexpr int kDeviceChangeMs = 1000;
// MarkDefBaudrates ticks these rates at the start; a saved selection replaces them at the first
// show.
constexpr std::array<int, 4> kDefaultBaudrates = {9600, 19200, 57600, 115200};
constexpr int kGridHeaderHeight = 30;

QString gExecPathOverride;

QString portNameOfItem(const QListWidgetItem *item)
{
    return item ? item->text() : QString();
}

// "COM12" gives 12. A name that starts with COM but has no number after it gives 0, and any other
// name gives -1.
int comPortNumber(const QString &name)
{
    return name.startsWith(QLatin1String("COM")) ? name.mid(3).toInt() : -1;
}


}  // namespace

// Has to be set before the window is constructed, because ReadINI takes the path during
// construction. An empty override means the folder of the application.
void TMainForm::SetExecPathOverride(const QString &path)
{
    gExecPathOverride = path;
}

QString TMainForm::LoggerArticleNumber()
{
    return VkrArticleNumber();
}

// The order matters. The widgets must exist before they are connected, and ReadINI must have set
// the paths and port overrides before StartupInit lists the ports. As the connections are made
// first, start values already run through the change handlers.
TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    // FormCreate
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, 504);

    OpenDocument = [](const QString &target) { return OpenTarget(target); };

    SearchTimer = new QTimer(this);
    SearchTimer->setObjectName(QStringLiteral("SearchTimer"));
    SearchTimer->setInterval(kSearchTimerMs);
    DeviceChange_Timer = new QTimer(this);
    DeviceChange_Timer->setObjectName(QStringLiteral("DeviceChange_Timer"));
    DeviceChange_Timer->setInterval(kDeviceChangeMs);
    connect(DeviceChange_Timer, &QTimer::timeout, this, &TMainForm::CheckDeviceChange);

    BuildWidgets(this);
    ConnectControls();

    ReadINI();
    StartupInit();
    RetranslateUi();

    // Created after the widgets and lists whose addresses SearchInputs hands over. SearchTimer has
    // been running since StartupInit, but its ticks need the event loop, so none is lost before
    // the connection below.
    DeviceSearch = new TDeviceSearch(SearchInputs());
    // The toolbar handlers call the search through these two functions and show a notice instead
    // when they are empty.
    OnStartSearch = [this] { DeviceSearch->StartSearch(); };
    OnOpenConfiguration = [this](int row) { DeviceSearch->ConfigButtonClick(row); };
    connect(SearchTimer, &QTimer::timeout, DeviceSearch, &TDeviceSearch::SearchTimerTimer);
}

TMainForm::~TMainForm()
{
    // FormDestroy: the device-change watch goes with the window.
    DeviceChange_Timer->stop();
    SearchTimer->stop();
    FHooked = false;
}

void TMainForm::ConnectControls()
{
    connect(Suchen_ToolButton, &QToolButton::clicked, this, &TMainForm::Suchen_ToolButtonClick);
    connect(Details_ToolButton, &QToolButton::clicked, this, &TMainForm::Details_ToolButtonClick);
    connect(Terminal_ToolButton, &QToolButton::clicked, this, &TMainForm::StartTerminalFunc);
    connect(VKR_CFG_ToolButton, &QToolButton::clicked, this, &TMainForm::VKR_CFG_ToolButtonClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TMainForm::ShowAboutBox);
    connect(ToolButton2, &QToolButton::clicked, this, &TMainForm::OpenUserManual);
    connect(German_ToolButton, &QToolButton::clicked, this, &TMainForm::German_ToolButtonClick);
    connect(English_ToolButton, &QToolButton::clicked, this, &TMainForm::English_ToolButtonClick);
    connect(Test_ToolButton, &QToolButton::clicked, this, &TMainForm::Test_ToolButtonClick);
    connect(GenDevIni_ToolButton, &QToolButton::clicked, this, &TMainForm::GenDevIni_ToolButtonClick);

    connect(SerialPorts_PopupMenu, &QMenu::aboutToShow, this, &TMainForm::SerialPorts_PopupMenuPopup);
    connect(erminal1, &QAction::triggered, this, &TMainForm::OpenTerminalFromPortMenu);
    // The request gives the position in the widget's own coordinates, while popup expects screen
    // coordinates.
    const auto popup = [this](QWidget *w) {
        return [this, w](const QPoint &pos) { SerialPorts_PopupMenu->popup(w->mapToGlobal(pos)); };
    };
    connect(ComPort_GroupBox, &QWidget::customContextMenuRequested, this, popup(ComPort_GroupBox));
    connect(ComPorts_CheckListBox, &QWidget::customContextMenuRequested, this, popup(ComPorts_CheckListBox));
    // The radio buttons are connected by clicked, which setChecked does not emit. Code that checks
    // one has to call its handler as well, as StartupInit does.
    connect(RadioButton_COM, &QRadioButton::clicked, this, &TMainForm::RadioButton_COMClick);
    connect(RadioButton_Ethernet, &QRadioButton::clicked, this, &TMainForm::RadioButton_EthernetClick);
    connect(RadioButton_Modbus_TCP_IP, &QRadioButton::clicked, this, &TMainForm::RadioButton_Modbus_TCP_IPClick);
    // A click on a box sends itemChanged first and itemClicked after it. The flag carries the news
    // from the first handler to the second, so that one click does not toggle the box twice. Each
    // list has its own flag.
    connect(ComPorts_CheckListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListClickCheck(ComPorts_CheckListBox, item, bComPorts_ClickChecked); });
    connect(ComPorts_CheckListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { CheckListClick(ComPorts_CheckListBox, item, bComPorts_ClickChecked); });
    connect(Baudrates_CheckListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListClickCheck(Baudrates_CheckListBox, item, bBaudrates_ClickChecked); });
    connect(Baudrates_CheckListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { CheckListClick(Baudrates_CheckListBox, item, bBaudrates_ClickChecked); });
    connect(ReadTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::ReadTimeout_EditChange);
    connect(WriteTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::WriteTimeout_EditChange);
    connect(NachBefehTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::NachBefehTimeout_EditChange);
    connect(SearchID_CheckBox, &QCheckBox::toggled, this, &TMainForm::SearchID_CheckBoxClick);
    connect(IO_Data_CheckBox, &QCheckBox::toggled, this, &TMainForm::IO_Data_CheckBoxClick);
    // One handler serves controls that need no check of their own and merely mark the settings as
    // changed.
    const auto changed = [this] { bSettingsChanged = true; };
    connect(Stop_Search_After_First_Found_Device_CheckBox, &QCheckBox::toggled, this, changed);
    connect(StartID_Edit, &QLineEdit::textChanged, this, changed);
    connect(EndID_Edit, &QLineEdit::textChanged, this, changed);
    connect(IP_Address_Edit, &QLineEdit::textChanged, this, changed);
    connect(Databits_ComboBox, &QComboBox::currentIndexChanged, this, changed);
    connect(Paritaet_ComboBox, &QComboBox::currentIndexChanged, this, changed);
    connect(Stopbits_ComboBox, &QComboBox::currentIndexChanged, this, changed);
    connect(Search_BitBtn, &QPushButton::clicked, this, &TMainForm::Suchen_ToolButtonClick);
}

// iColWidths holds one width per column in column order. It is cleared first so that a second run
// does not append the widths again.
void TMainForm::SetupGrid()
{
    SearchResults_StringGrid->setRowCount(0);
    SearchResults_StringGrid->horizontalHeader()->setFixedHeight(kGridHeaderHeight);
    iColWidths.clear();
    for (size_t c = 0; c < TMainFormWidgets::kGridColWidths.size(); ++c) {
        SearchResults_StringGrid->setColumnWidth(int(c), TMainFormWidgets::kGridColWidths[c]);
        iColWidths.append(TMainFormWidgets::kGridColWidths[c]);
    }
    SearchResults_StringGrid->clearSelection();
}

// Sets the paths on which the rest of the class builds. sExecPath ends with a slash, so file names
// are appended directly; sAppDataPath has none, so each use adds it.
void TMainForm::ReadINI()
{
    sExecPath = gExecPathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : gExecPathOverride;
    if (!sExecPath.endsWith(QLatin1Char('/')))
        sExecPath += QLatin1Char('/');
    sAppDataPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kAppDataSubPath;
    // Creates the missing folders, so that the settings file has a place to be written to. A
    // folder that already exists is no error.
    QDir().mkpath(sAppDataPath);
    IniDeviceList.SetAppDataPath(sAppDataPath);
    IniDeviceList.SetProgramPath(sExecPath);

    const TProgramIniSettings program = ReadProgramIni(TMemIniFile(sAppDataPath + QLatin1Char('/') + QLatin1String(PROGRAM_INI_FILE_NAME)));
    TerminalPollIntervall = program.TerminalPollIntervall;
    iFamilyAccessCode = program.iFamilyAccessCode;
    bSerNoPageVisible = program.bSerNoPageVisible;
    // A tool bar widget is shown or hidden through its action, not by its own setVisible. Both
    // actions must exist under these names, as the result of findChild is used without a test.
    ToolBar1->findChild<QAction *>(QStringLiteral("Test_ToolButton_Action"))->setVisible(program.bTestButtonVisible);
    ToolBar1->findChild<QAction *>(QStringLiteral("GenDevIni_ToolButton_Action"))
        ->setVisible(program.bGenDevIniButtonVisible);

    // The port list of the start already needs the port paths of the settings file.
    QString settingsFile = sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME);
    // Before the user has a settings file, the default file in the program folder supplies the
    // port paths.
    if (!QFileInfo::exists(settingsFile))
        settingsFile = sExecPath + QLatin1String(SETTINGS_INI_DEFAULT_FILE_NAME);
    LoadComPortOverrides(TMemIniFile(settingsFile));
}

// Brings the controls to their start state. Several steps rest on earlier ones: the baud rates
// must be listed before they can be marked, and the ID edits filled before the header is taken
// from them.
void TMainForm::StartupInit()
{
    ResetSearchEdits();
    ShowSearchButton();
    // Shown only with the settings or with results.
    for (QWidget *w : std::initializer_list<QWidget *>{Timeout_GroupBox, Results_GroupBox, BusAddr_GroupBox})
        w->setVisible(false);
    sVersion = GetFileVersion(QString());
    DevParaDetails.clear();
    aiGlobIDCheckIndex.clear();
    UpdateComPortList();
    UpdateComBaudrateList();
    MarkDefBaudrates();
    // This replaces the whole struct, including timeouts that the edit handlers stored above. The
    // interpreter name and the Modbus header are therefore set after this line.
    VarekInterpreterSettings = SearchProtocolSettings();
    // The search tick acts only while a search runs.
    SearchTimer->start();
    SetupGrid();
    // ResetSearchEdits showed the port group, so toggling the panel hides it.
    Details_ToolButtonClick();
    StartDeviceChangeWatch();
    FillFramingLists();
    LayoutEthernetFields();
    // setChecked sends no clicked signal, so the handler is called by hand to show the right
    // controls and choose the interpreter.
    RadioButton_COM->setChecked(true);
    RadioButton_COMClick();
    // Last: the Modbus TCP IDs are now in their edits.
    TakeModbusTcpHeader();
}

// These texts match the fallback values in RowTimeouts: 500, 500 and 20. Change both together.
void TMainForm::ResetSearchEdits()
{
    ReadTimeout_Edit->setText(QStringLiteral("500"));
    WriteTimeout_Edit->setText(QStringLiteral("500"));
    NachBefehTimeout_Edit->setText(QStringLiteral("20"));
    SearchID_CheckBox->setChecked(false);
    // The toggled signal comes only when the state changes. The direct call also disables the ID
    // edits when the box was clear already.
    SearchID_CheckBoxClick();
    ComPort_GroupBox->setVisible(true);
}

void TMainForm::ShowSearchButton()
{
    Search_BitBtn->setText(tr("Hier klicken um angeschlossene Geräte zu suchen"));
    Suchen_ToolButton->setToolTip(Search_BitBtn->text());
    Search_BitBtn->setVisible(true);
    // The button lies on top of the other contents and is placed by Pos_SearchBitBtn, so it has to
    // be brought to the front.
    Search_BitBtn->raise();
}

// The present ports are taken as the baseline before the timer starts; otherwise the first
// comparison could report them as newly arrived.
void TMainForm::StartDeviceChangeWatch()
{
    m_lastPorts = PresentComPorts();
    DeviceChange_Timer->start();
    FHooked = true;
}

// The combo boxes deliver list positions, which TSerialIOClass turns into the port's values. This
// holds as long as the boxes keep the order in which FillFramingLists filled them.
SerialSettings TMainForm::FramingSettings() const
{
    SerialSettings s;
    s.iDataBits = TSerialIOClass::DatabitListIndex2API_Value(Databits_ComboBox->currentIndex());
    s.iStopBits = TSerialIOClass::StopbitListIndex2API_Value(Stopbits_ComboBox->currentIndex());
    s.iParity = TSerialIOClass::ParityListIndex2API_Value(Paritaet_ComboBox->currentIndex());
    return s;
}

// The fallbacks 500, 500 and 20 apply when an edit's text is not a number.
TRowTimeouts TMainForm::RowTimeouts() const
{
    TRowTimeouts t;
    t.iRead = TimeoutEditValue(ReadTimeout_Edit, 500);
    t.iWrite = TimeoutEditValue(WriteTimeout_Edit, 500);
    t.iDelayAfterCmd = TimeoutEditValue(NachBefehTimeout_Edit, 20);
    return t;
}

// Text that is not a number counts as 0. The casts keep just the low bits: two 16-bit fields and
// an 8-bit unit ID, so 257 in the unit edit would become 1.
void TMainForm::TakeModbusTcpHeader()
{
    TModbusMBAP_Header &header = VarekInterpreterSettings.ModbusMBAP_Header;
    header.uTransaction_ID = uint16_t(ParseIntText(Transaction_ID_Edit->text()).value_or(0));
    header.uProtocol_ID = uint16_t(ParseIntText(Protocol_ID_Edit->text()).value_or(0));
    header.uUnit_ID = uint8_t(ParseIntText(Unit_ID_Edit->text()).value_or(0));
}

// A snapshot of the settings panel. It is not const, because reading the form also updates the
// Modbus header in VarekInterpreterSettings.
TSearchFormValues TMainForm::SearchFormValues()
{
    TSearchFormValues v;
    TSearchChoice &c = v.Choice;
    // With neither network button checked, eInterface keeps the default of TSearchChoice.
    if (RadioButton_Ethernet->isChecked())
        c.eInterface = TSearchChoice::Interface::Ethernet;
    else if (RadioButton_Modbus_TCP_IP->isChecked())
        c.eInterface = TSearchChoice::Interface::ModbusTcp;
    c.slComPorts = ComPortState().CheckedItems();
    c.slBaudList = BaudrateState().CheckedItems();
    c.Framing = FramingSettings();
    c.sIP_Address = IP_Address_Edit->text();
    c.sIP_Port_No = IP_Port_No_Edit->text();
    c.bSearchID = SearchID_CheckBox->isChecked();
    c.sStartID = StartID_Edit->text();
    c.sEndID = EndID_Edit->text();
    c.bIoDataLog = IO_Data_CheckBox->isChecked();
    // Must come before the copy in the next line, or the search would run with the header of the
    // previous reading.
    TakeModbusTcpHeader();
    c.Settings = VarekInterpreterSettings;
    // The IDs travel twice: as numbers inside Settings and here as the texts the user typed.
    v.ModbusTcpIds = {Transaction_ID_Edit->text(), Protocol_ID_Edit->text(), Unit_ID_Edit->text()};
    v.Timeouts = RowTimeouts();
    // isVisibleTo also takes hidden parents into account, so a group inside the hidden
    // Settings_Panel counts as not shown.
    v.bSettingsShown = ComPort_GroupBox->isVisibleTo(this);
    v.bSerNoPageVisible = bSerNoPageVisible;
    v.sExecPath = sExecPath;
    return v;
}

// The pointers and lambdas refer to this window, so the search object must not use them once the
// window's members are gone.
TDeviceSearchInputs TMainForm::SearchInputs()
{
    TDeviceSearchInputs in;
    in.pWindow = this;
    in.pResultsGrid = SearchResults_StringGrid;
    in.pStatusMemo = Status_Memo;
    in.pDevParaDetails = &DevParaDetails;
    // The return type has to be spelled out. Without it the lambda would return a copy of the
    // list, and the reference handed on would point to a temporary.
    in.IniDevices = [this]() -> const QList<TIniDevice> & { return IniDevices(); };
    in.ReadForm = [this] { return SearchFormValues(); };
    in.IsComInterface = [this] { return RadioButton_COM->isChecked(); };
    in.StopAfterFirstFoundDevice = [this] { return Stop_Search_After_First_Found_Device_CheckBox->isChecked(); };
    in.LockWindow = [this](bool bLocked) {
        if (bLocked)
            DisableAllMainFormControls();
        else
            EnableAllMainFormControls();
        Suchen_ToolButton->setEnabled(!bLocked);
    };
    in.ShowSettings = [this] { ShowDetails(true); };
    in.ShowIpAddress = [this] {
        // The panel is opened first, so that the edit is visible when it gets the focus. With all
        // text selected, the next key typed replaces the refused address.
        ShowDetails(true);
        IP_Address_Edit->setFocus(Qt::OtherFocusReason);
        IP_Address_Edit->selectAll();
    };
    in.ShowResults = [this] {
        Search_BitBtn->setVisible(false);
        Results_GroupBox->setVisible(true);
    };
    in.KeepTerminalSettings = [this](const TInterpreterSettings &s) { IntSettings4Terminal = s; };
    // The member is looked up at the time of the call, so a function assigned to OpenDocument
    // later takes effect here too.
    in.OpenDocument = [this](const QString &target) { OpenDocument(target); };
    return in;
}

// Each list function fills the texts and returns the position to preselect. The parity texts
// depend on the language, but FramingSettings converts the position the same way for both, so the
// two lists must share one order.
void TMainForm::FillFramingLists()
{
    QStringList list;
    Databits_ComboBox->clear();
    const int databits = TSerialIOClass::GetDatabitList(list);
    Databits_ComboBox->addItems(list);
    Databits_ComboBox->setCurrentIndex(databits);
    Paritaet_ComboBox->clear();
    const int parity = IsGermanLanguage() ? TSerialIOClass::GetParityListShort_DEU(list)
                                                         : TSerialIOClass::GetParityListShort_ENG(list);
    Paritaet_ComboBox->addItems(list);
    Paritaet_ComboBox->setCurrentIndex(parity);
    Stopbits_ComboBox->clear();
    const int stopbits = TSerialIOClass::GetStopbitListShort(list);
    Stopbits_ComboBox->addItems(list);
    Stopbits_ComboBox->setCurrentIndex(stopbits);
}

// The width fits six digits of the current font plus 12 pixels. The ID texts set here are the
// start values that TakeModbusTcpHeader reads at the end of StartupInit.
void TMainForm::LayoutEthernetFields()
{
    const int idWidth = fontMetrics().horizontalAdvance(QStringLiteral("999999")) + 12;
    for (QLineEdit *e : {IP_Port_No_Edit, Transaction_ID_Edit, Protocol_ID_Edit, Unit_ID_Edit})
        e->setFixedWidth(idWidth);
    Transaction_ID_Edit->setText(QStringLiteral("0"));
    Protocol_ID_Edit->setText(QStringLiteral("0"));
    Unit_ID_Edit->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------------------------------------
// Window events

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
    // FormShow may have changed the size of the window and what is visible, so the button is
    // placed after it.
    Pos_SearchBitBtn();
}

// A window can be shown many times, for instance after being minimised. Without the guard each
// show would overwrite the user's edits with the values of the file.
void TMainForm::FormShow()
{
    if (!bFirstShow)
        return;
    ReadMainFormSettings();
    IniDeviceList.ReadDevCfgByIniFiles();
    IniDeviceList.LoadSubDevTypeList4Vkr(slSubDevTypes4Vkr);
    bFirstShow = false;
    // The terminal window may not exist, in which case the values read from the program INI are
    // not passed on.
    if (Terminal_Form)
        Terminal_Form->SetPollIntervall(TerminalPollIntervall);
    if (Terminal_Form)
        Terminal_Form->SetFamilyAccessCode(iFamilyAccessCode);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The search object filters this window's events and has stopped the search by now. The
    // settings are saved before the base class handles the event, and Closed is sent last.
    FormClose();
    QMainWindow::closeEvent(event);
    emit Closed();
}

void TMainForm::FormClose()
{
    if (bSettingsChanged)
        WriteMainFormSettings();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // No layout moves the search button, so it has to be placed again after each change of size.
    Pos_SearchBitBtn();
    bResize = true;
}

// Centres the button in the free area. In an area of 800 x 500, a button of 200 x 40 goes to 300,
// 230. With a settings panel 200 high, the space below it runs from 200 to 500, and top becomes
// 150 + 200 - 20 = 330, which puts the button's middle at 350.
void TMainForm::Pos_SearchBitBtn()
{
    if (!Search_BitBtn->isVisibleTo(this))
        return;
    const QWidget *area = centralWidget();
    if (!area)
        return;
    const int h = area->height();
    const int w = area->width();
    int top = h / 2 - Search_BitBtn->height() / 2;
    if (ComPort_GroupBox->isVisibleTo(this)) {
        const int groupHeight = Settings_Panel->height();
        top = (h - groupHeight) / 2 + groupHeight - Search_BitBtn->height() / 2;
    }
    Search_BitBtn->move(w / 2 - Search_BitBtn->width() / 2, top);
    Search_BitBtn->raise();
}

// The groups get the flag as well as the panel around them, because Details_ToolButtonClick
// decides by the own flag of ComPort_GroupBox.
void TMainForm::ShowDetails(bool bShow)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ComPort_GroupBox, BusAddr_GroupBox, Timeout_GroupBox,
                                                       General_GroupBox, Status_GroupBox, Settings_Panel})
        w->setVisible(bShow);
    Pos_SearchBitBtn();
}

void TMainForm::Details_ToolButtonClick()
{
    // The group's own flag, as hidden parents do not count: a re-run of StartupInit shows the group
    // inside the hidden panel and must then hide the panel again.
    ShowDetails(ComPort_GroupBox->isHidden());
}

// Locks the inputs while a search runs. The results grid and the status memo are not in the list,
// so they can still be read and scrolled.
void TMainForm::DisableAllMainFormControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             ToolBar1, ComPorts_CheckListBox, Baudrates_CheckListBox, SearchID_CheckBox, StartID_Edit, EndID_Edit,
             StartID_Label, EndID_Label, Timeout_GroupBox, ReadTimeout_Edit, WriteTimeout_Edit,
             NachBefehTimeout_Edit, ReadTimeout_Label, WriteTimeout_Label, NachBefehTimeout_Label})
        w->setEnabled(false);
    for (QLabel *l : Ms_Labels)
        l->setEnabled(false);
}

void TMainForm::EnableAllMainFormControls()
{
    ToolBar1->setEnabled(true);
    // Enabling the tool bar does not bring back buttons that were disabled one by one, such as the
    // search button in the LockWindow callback. They are therefore enabled individually. Actions
    // without a widget are skipped.
    for (QAction *a : ToolBar1->actions())
        if (QWidget *w = ToolBar1->widgetForAction(a))
            w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ComPorts_CheckListBox, Baudrates_CheckListBox, SearchID_CheckBox, StartID_Edit, EndID_Edit,
             StartID_Label, EndID_Label, Timeout_GroupBox, ReadTimeout_Edit, WriteTimeout_Edit,
             NachBefehTimeout_Edit, ReadTimeout_Label, WriteTimeout_Label, NachBefehTimeout_Label})
        w->setEnabled(true);
    for (QLabel *l : Ms_Labels)
        l->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Settings INI

int TMainForm::ReadMainFormSettings()
{
    // The user's own file wins over the default file in the program folder. With neither present,
    // the start values from StartupInit remain.
    QString fileName = sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME);
    if (!QFileInfo::exists(fileName)) {
        fileName = sExecPath + QLatin1String(SETTINGS_INI_DEFAULT_FILE_NAME);
        if (!QFileInfo::exists(fileName))
            return 0;
    }
    const TMemIniFile ini(fileName);
    // The loaded settings are kept, as WriteMainFormSettings starts from them.
    m_settings = ReadSurfaceSettings(ini);
    const TMainFormSettings &s = m_settings;

    IP_Address_Edit->setText(s.sIP_Address);
    IP_Port_No_Edit->setText(s.sIP_Port_No);
    Transaction_ID_Edit->setText(s.sTransactionID);
    Protocol_ID_Edit->setText(s.sProtocolID);
    Unit_ID_Edit->setText(s.sUnitID);
    // If the file has no port selection, the present ticks stay. The same goes for the baud rates
    // below, where the four default rates then remain ticked.
    if (s.CheckedComPorts) {
        TCheckListState ports = ComPortState();
        ApplyCheckedNames(*s.CheckedComPorts, ports);
        SetComPortState(ports);
    }
    if (s.CheckedBaudrates) {
        TCheckListState bauds = BaudrateState();
        ApplyCheckedNames(*s.CheckedBaudrates, bauds);
        SetBaudrateState(bauds);
    }
    SearchID_CheckBox->setChecked(s.bCheckID);
    // Called directly because setChecked sends no signal when the box already has the saved state;
    // the ID edits must match it in any case.
    SearchID_CheckBoxClick();
    StartID_Edit->setText(s.sStartID);
    EndID_Edit->setText(s.sEndID);
    // Setting these texts runs the change handlers, so a saved timeout is checked like a typed one
    // and reaches VarekInterpreterSettings. A refused text is replaced by the number stored
    // before.
    ReadTimeout_Edit->setText(s.sReadTimeout);
    WriteTimeout_Edit->setText(s.sWriteTimeout);
    NachBefehTimeout_Edit->setText(s.sAfterCmdTimeout);
    Stop_Search_After_First_Found_Device_CheckBox->setChecked(s.bStopAfterFirstFoundDevice);
    IO_Data_CheckBox->setChecked(s.bShowIOData);
    // Shows or hides the I/O window to match the setting, even if the box did not change.
    IO_Data_CheckBoxClick();

    // A saved default smaller than the window's minimum, or a position on a screen that is gone,
    // would leave the window cut or out of reach.
    ApplyWindowRect(this, s.MainForm, QSize(kMinWidth, kMinHeight));
    // The terminal object can exist while its window does not, so both are tested.
    if (Terminal_Form && Terminal_Form->Window())
        ApplyWindowRect(Terminal_Form->Window(), s.TerminalForm, QSize());
    if (InstValues_Form)
        ApplyWindowRect(InstValues_Form, s.MeasValForm, QSize());
    return 0;
}

int TMainForm::WriteMainFormSettings()
{
    // Saving goes to the user's data folder, even if the values were read from the default file of
    // the program folder.
    TMemIniFile ini(sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME));
    // Starting from the loaded settings keeps the fields that are not set below.
    TMainFormSettings s = m_settings;
    s.sIP_Address = IP_Address_Edit->text();
    s.sIP_Port_No = IP_Port_No_Edit->text();
    s.sTransactionID = Transaction_ID_Edit->text();
    s.sProtocolID = Protocol_ID_Edit->text();
    s.sUnitID = Unit_ID_Edit->text();
    s.bCheckID = SearchID_CheckBox->isChecked();
    s.sStartID = StartID_Edit->text();
    s.sEndID = EndID_Edit->text();
    s.sReadTimeout = ReadTimeout_Edit->text();
    s.sWriteTimeout = WriteTimeout_Edit->text();
    s.sAfterCmdTimeout = NachBefehTimeout_Edit->text();
    s.bStopAfterFirstFoundDevice = Stop_Search_After_First_Found_Device_CheckBox->isChecked();
    s.bShowIOData = IO_Data_CheckBox->isChecked();
    // The rectangle loaded before is passed along with each window, as the terminal and measured
    // value windows may not exist.
    s.MainForm = WindowRectOf(this, s.MainForm);
    s.TerminalForm = WindowRectOf(Terminal_Form ? Terminal_Form->Window() : nullptr, s.TerminalForm);
    s.MeasValForm = WindowRectOf(InstValues_Form, s.MeasValForm);
    WriteSurfaceSettings(ini, s, ComPortState(), BaudrateState());
    QString error;
    // A failed save is reported, but it does not stop the window from closing, and the return
    // value is 0 all the same.
    if (!ini.UpdateFile(&error))
        Prompts().Message(kCaption, tr("Die Einstellungen konnten nicht gespeichert werden:") + QLatin1Char('\n') + error,
                          IPrompts::Icon::Error);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Interface, ports, baud rates

void TMainForm::ShowInterfaceControls(bool bSerial, bool bModbusIds)
{
    // Serial and IP controls exclude each other, so one flag drives both groups. The Modbus ID
    // fields have a flag of their own: plain Ethernet passes false for both, Modbus TCP shows the
    // IP fields and the IDs.
    for (QWidget *w : std::initializer_list<QWidget *>{ComPorts_Label, ComPorts_CheckListBox, Baudrates_Label,
                                                       Baudrates_CheckListBox, Databits_Label, Databits_ComboBox,
                                                       Paritaet_Label, Paritaet_ComboBox, Stopbits_Label,
                                                       Stopbits_ComboBox})
        w->setVisible(bSerial);
    for (QWidget *w : std::initializer_list<QWidget *>{IP_Address_Label, IP_Address_Edit, IP_Port_No_Label,
                                                       IP_Port_No_Edit})
        w->setVisible(!bSerial);
    for (QWidget *w : std::initializer_list<QWidget *>{Transaction_ID_Label, Transaction_ID_Edit, Protocol_ID_Label,
                                                       Protocol_ID_Edit, Unit_ID_Label, Unit_ID_Edit})
        w->setVisible(bModbusIds);
    bSettingsChanged = true;
}

void TMainForm::RadioButton_COMClick()
{
    ShowInterfaceControls(true, false);
    // The interpreter follows the interface and reaches the search with the settings copied in
    // SearchFormValues. COM and plain Ethernet share the same one.
    VarekInterpreterSettings.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
}

void TMainForm::RadioButton_EthernetClick()
{
    ShowInterfaceControls(false, false);
    VarekInterpreterSettings.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
}

void TMainForm::RadioButton_Modbus_TCP_IPClick()
{
    ShowInterfaceControls(false, true);
    VarekInterpreterSettings.sInterpreter =
        QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]);
}

// OnlyComNames works on the list in place. The result is used both to fill the port list and to
// detect changes, so the two have to come from here to be comparable.
QStringList TMainForm::PresentComPorts() const
{
    QStringList ports;
    TSerialIOClass::GetComPortList(ports);
    TSerialIOClass::OnlyComNames(ports);
    return ports;
}

TCheckListState TMainForm::ComPortState() const
{
    return ComPorts_CheckListBox->State();
}

TCheckListState TMainForm::BaudrateState() const
{
    return Baudrates_CheckListBox->State();
}

void TMainForm::SetComPortState(const TCheckListState &state)
{
    // The function passed along gives the device path for a port name: "COM3" is looked up as port
    // 3.
    ComPorts_CheckListBox->SetState(state, [](const QString &port) { return ComPortDevicePath(comPortNumber(port)); });
}

void TMainForm::SetBaudrateState(const TCheckListState &state)
{
    Baudrates_CheckListBox->SetState(state);
}

// Ticks are carried over by name, not by position. If COM3 was ticked and COM5 not, and now COM3
// and COM7 are present, COM3 stays ticked and COM7 starts clear. A port that disappears loses its
// tick and comes back without it.
void TMainForm::UpdateComPortList()
{
    const TCheckListState before = ComPortState();
    TCheckListState now;
    now.slItems = PresentComPorts();
    // abChecked must have one entry for each item, because the loop and the list address both by
    // the same index.
    now.abChecked = QList<bool>(now.slItems.size(), false);
    for (qsizetype i = 0; i < now.slItems.size(); ++i) {
        const qsizetype old = before.slItems.indexOf(now.slItems[i]);
        if (old >= 0)
            now.abChecked[i] = before.abChecked[old];
    }
    SetComPortState(now);
    // The new list becomes the baseline, so the next check does not report the same change again.
    m_lastPorts = now.slItems;
}

// Fills the list with all ticks cleared, so a selection has to be applied afterwards.
void TMainForm::UpdateComBaudrateList()
{
    TSerialIOClass::GetBaudrateList(BaudrateList);
    TCheckListState state;
    state.slItems = BaudrateList;
    state.abChecked = QList<bool>(BaudrateList.size(), false);
    SetBaudrateState(state);
}

// Sets each tick anew and so discards an earlier selection: 9600 is ticked, a rate outside the
// default list is cleared, and a text that is not a number is cleared too.
void TMainForm::MarkDefBaudrates()
{
    TCheckListState state = BaudrateState();
    for (qsizetype i = 0; i < state.slItems.size(); ++i) {
        const std::optional<int> rate = ParseIntText(state.slItems[i]);
        state.abChecked[i] = rate && std::find(kDefaultBaudrates.begin(), kDefaultBaudrates.end(), *rate)
                                         != kDefaultBaudrates.end();
    }
    SetBaudrateState(state);
}

void TMainForm::AddStatusLine(const QString &line)
{
    Status_Memo->appendPlainText(line);
}

// Compares the ports with the last known list. If COM3 gives way to COM4 between two ticks, both
// an arrival and a removal are written. A port that is unplugged and back before the next tick
// goes unnoticed.
void TMainForm::CheckDeviceChange()
{
    const QStringList now = PresentComPorts();
    if (now == m_lastPorts)
        return;
    const bool arrived = std::any_of(now.begin(), now.end(), [this](const QString &p) { return !m_lastPorts.contains(p); });
    const bool removed = std::any_of(m_lastPorts.begin(), m_lastPorts.end(), [&now](const QString &p) { return !now.contains(p); });
    if (arrived)
        AddStatusLine(QStringLiteral("WM_DEVICECHANGE message\nevent: DBT_DEVICEARRIVAL (0x8000)"));
    if (removed)
        AddStatusLine(QStringLiteral("WM_DEVICECHANGE message\nevent: DBT_DEVICEREMOVECOMPLETE (0x8004)"));
    AddStatusLine(QStringLiteral("Update COM-Port-List"));
    UpdateComPortList();
}

void TMainForm::CheckListClickCheck(const TCheckListBox *list, QListWidgetItem *item, bool &bClickChecked)
{
    // Changes made while the list is being filled are not clicks. Counting them would leave the
    // flag set and make CheckListClick ignore the user's next click on an entry.
    if (list->Filling() || !item)
        return;
    bClickChecked = true;
    bSettingsChanged = true;
}

// A click on the text of an entry toggles its box as well, so the user need not hit the box
// itself.
void TMainForm::CheckListClick(TCheckListBox *list, QListWidgetItem *item, bool &bClickChecked)
{
    bSettingsChanged = true;
    if (bClickChecked) {
        // The box itself was clicked and has already toggled.
        bClickChecked = false;
        return;
    }
    list->Toggle(item);
}

// Runs at every change of the text, so it also sees half-typed input. An accepted number is
// stored; a refused text is replaced by the last accepted number.
void TMainForm::CheckTimeoutEdit(QLineEdit *edit, int32_t &stored, int maxValue)
{
    bSettingsChanged = true;
    const std::optional<int> value = CheckTimeoutText(edit->text(), maxValue);
    if (!value) {
        // setText sends textChanged, so this method runs once more, now with the stored number.
        edit->setText(QString::number(stored));
        return;
    }
    stored = *value;
    // Applies when the check returned the limit for a different text: with a limit of 1000 and a
    // result of 1000 for "1500", the edit is changed to "1000". The handler runs again, finds text
    // and limit equal, and stops there.
    if (maxValue > 0 && *value == maxValue && edit->text() != QString::number(maxValue))
        edit->setText(QString::number(maxValue));
}

void TMainForm::ReadTimeout_EditChange()
{
    // A limit of 0 switches off the correction of the text at the upper limit. Read and write
    // timeouts pass 0; the delay after a command has a limit of 1000.
    CheckTimeoutEdit(ReadTimeout_Edit, VarekInterpreterSettings.iTimeoutRead, 0);
}

void TMainForm::WriteTimeout_EditChange()
{
    CheckTimeoutEdit(WriteTimeout_Edit, VarekInterpreterSettings.iTimeoutWrite, 0);
}

void TMainForm::NachBefehTimeout_EditChange()
{
    CheckTimeoutEdit(NachBefehTimeout_Edit, VarekInterpreterSettings.iDelayTimeAfterCmd, 1000);
}

// The fallback replaces text that is not a number; a typed 0 is a valid value and is kept.
int TMainForm::TimeoutEditValue(const QLineEdit *edit, int def) const
{
    return ParseIntText(edit->text()).value_or(def);
}

// Also called directly after setChecked, so it has to work from the state of the box and not from
// a signal.
void TMainForm::SearchID_CheckBoxClick()
{
    const bool on = SearchID_CheckBox->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{StartID_Edit, EndID_Edit, StartID_Label, EndID_Label})
        w->setEnabled(on);
    bSettingsChanged = true;
}

void TMainForm::IO_Data_CheckBoxClick()
{
    bSettingsChanged = true;
    // The choice is marked for saving even when there is no I/O window to show or hide.
    if (!IO_Data_Form)
        return;
    if (IO_Data_CheckBox->isChecked())
        IO_Data_Form->show();
    else
        IO_Data_Form->hide();
}

void TMainForm::SerialPorts_PopupMenuPopup()
{
    if (RadioButton_COM->isChecked()) {
        // The menu text names the selected port, such as "Terminal COM3". With no port selected,
        // the text from before stays.
        if (const QListWidgetItem *item = ComPorts_CheckListBox->currentItem(); item && item->isSelected())
            erminal1->setText(QStringLiteral("Terminal ") + portNameOfItem(item));
    } else {
        erminal1->setText(QStringLiteral("Terminal ") + IP_Address_Edit->text() + QStringLiteral(", ")
                          + IP_Port_No_Edit->text());
    }
}

void TMainForm::OpenTerminalFromPortMenu()
{
    StartTerminalFunc();
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void TMainForm::Suchen_ToolButtonClick()
{
    if (OnStartSearch)
        OnStartSearch();
    else
        NotThereYet(tr("Suchen"));
}

// The terminal gets the whole port list, ticked or not, and the position of the current row in it.
// Both come from the same widget, so the index fits the list; it is -1 when there is no current
// row.
void TMainForm::StartTerminalFunc()
{
    TTerminalLauncher::Inputs in;
    in.slPorts = ComPortState().slItems;
    in.iCurrentPort = ComPorts_CheckListBox->currentRow();
    in.Form = SearchFormValues();
    in.pDevParaDetails = &DevParaDetails;
    TTerminalLauncher(std::move(in)).StartTerminalFunc();
}

void TMainForm::VKR_CFG_ToolButtonClick()
{
    // The logger rows among the results.
    QStringList entries;
    // Runs parallel to entries: position i holds the results row of entry i. With loggers in rows
    // 2 and 5, picking the second entry gives index 1 and so row 5.
    QList<int> loggerRows;
    for (qsizetype i = 0; i < DevParaDetails.size(); ++i) {
        if (IsVkrArticleNumber(DevParaDetails[i].sArtNo)) {
            entries.append(QStringLiteral("VKR, ") + DevParaDetails[i].sPort);
            loggerRows.append(int(i));
        }
    }
    // -1 stands for the offline configuration and remains if no logger was found or the user
    // answers Yes to the question.
    int row = -1;
    if (!loggerRows.isEmpty()
        && !Prompts().Question(tr("Offline Konfiguration"),
                               tr("Wollen Sie die Konfiguration offline (ohne VKR) erstellen ?"))) {
        // A single logger needs no choice, so the list dialog is skipped.
        if (loggerRows.size() == 1) {
            row = loggerRows.first();
        } else {
            if (!DlgSelListEntry_Form)
                return;
            DlgSelListEntry_Form->Init(tr("VKR Auswahl"), tr("Wählen Sie einen VKR aus der Liste:"), entries);
            // Leaving the dialog by anything but Ok ends the whole action, without opening a
            // configuration.
            if (DlgSelListEntry_Form->exec() != TDlgSelListEntry_Form::mrOk)
                return;
            const int chosen = DlgSelListEntry_Form->GetSelIndex();
            // Ok without a selected entry gives -1 and so opens the offline configuration.
            row = chosen >= 0 && chosen < loggerRows.size() ? loggerRows[chosen] : -1;
        }
    }
    if (OnOpenConfiguration)
        OnOpenConfiguration(row);
    else
        NotThereYet(tr("VKR Config"));
}

void TMainForm::ShowAboutBox()
{
    if (!About_Form) {
        NotThereYet(tr("Info"));
        return;
    }
    // SetFoundDevices expects the last index, not the count; an empty list gives -1, which means
    // none.
    About_Form->SetFoundDevices(DevParaDetails, int(DevParaDetails.size()) - 1);
    About_Form->exec();
}

void TMainForm::OpenUserManual()
{
    OpenDocument(sExecPath + kUserManualFile);
}

// Shows the data folder and the system language, then adds sample rows through the search object,
// which must exist by then.
void TMainForm::Test_ToolButtonClick()
{
    Prompts().Message(kCaption, sAppDataPath);
    const QLocale system = QLocale::system();
    Prompts().Message(kCaption, QLocale::languageToString(system.language()) + QStringLiteral("\n") + QStringLiteral("ID: ")
                                    + QString::number(int(system.language())));
    DeviceSearch->AddSampleRows();
}

void TMainForm::GenDevIni_ToolButtonClick()
{
    if (!GenIniFile_Form) {
        NotThereYet(QStringLiteral("Device Init-Files"));
        return;
    }
    // The dialog object is reused, so Init is called before each run.
    GenIniFile_Form->Init();
    GenIniFile_Form->exec();
}

void TMainForm::German_ToolButtonClick()
{
    SwitchLanguage(QStringLiteral("DEU"));
}

void TMainForm::English_ToolButtonClick()
{
    SwitchLanguage(QStringLiteral("ENG"));
}
