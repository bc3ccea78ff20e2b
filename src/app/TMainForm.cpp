#include "app/TMainForm.h"

#include "app/AppForms.h"
#include "app/MainFormInput.h"
#include "app/SearchResultRows.h"
#include "app/TDeviceSearch.h"
#include "app/TDlgSelListEntry_Form.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "comm/ComPortMap.h"
#include "comm/TSerialIOClass.h"
#include "core/SharedHelpers.h"
#include "core/TMemIniFile.h"
#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TGenIniFile_Form.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalWindow.h"
#include "ui/Language.h"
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
constexpr int kSearchTimerMs = 50;
// The present ports are compared this often in place of the system's device-change message.
constexpr int kDeviceChangeMs = 1000;
constexpr std::array<int, 4> kDefaultBaudrates = {9600, 19200, 57600, 115200};
constexpr std::array<int, 4> kGridColWidths = {230, 330, 220, 80};
constexpr int kGridHeaderHeight = 30;
constexpr int kResultsTopWithDetails = 244;

QString gExecPathOverride;

QLineEdit *makeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QGroupBox *makeGroup(const QString &name, const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

QToolButton *makeToolButton(QToolBar *bar, const QString &name, const QString &caption, const QIcon &icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(100, 56);
    button->setIconSize(QSize(28, 28));
    bar->addWidget(button);
    return button;
}

QString portNameOfItem(const QListWidgetItem *item)
{
    return item ? item->text() : QString();
}

int comPortNumber(const QString &name)
{
    return name.startsWith(QLatin1String("COM")) ? name.mid(3).toInt() : -1;
}

}  // namespace

void TMainForm::SetExecPathOverride(const QString &path)
{
    gExecPathOverride = path;
}

QString TMainForm::LoggerArticleNumber()
{
    return VkrArticleNumber();
}

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    // FormCreate
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, 504);

    OpenDocument = [](const QString &target) {
        const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        QDesktopServices::openUrl(url);
    };

    SearchTimer = new QTimer(this);
    SearchTimer->setObjectName(QStringLiteral("SearchTimer"));
    SearchTimer->setInterval(kSearchTimerMs);
    DeviceChange_Timer = new QTimer(this);
    DeviceChange_Timer->setObjectName(QStringLiteral("DeviceChange_Timer"));
    DeviceChange_Timer->setInterval(kDeviceChangeMs);
    connect(DeviceChange_Timer, &QTimer::timeout, this, &TMainForm::CheckDeviceChange);

    BuildToolBar();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central_Widget"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    BuildSettingsPanel();
    BuildResultsArea();
    Settings_Panel->setParent(central);
    Results_GroupBox->setParent(central);
    layout->addWidget(Settings_Panel);
    layout->addWidget(Results_GroupBox, 1);
    // Keeps the settings at the top while no results are shown.
    layout->addStretch(0);
    Search_BitBtn->setParent(central);
    setCentralWidget(central);

    ReadINI();
    StartupInit();

    DeviceSearch = new TDeviceSearch(*this);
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

void TMainForm::BuildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    QStyle *st = style();
    Suchen_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Suchen_ToolButton"), tr("Suchen"),
                                       st->standardIcon(QStyle::SP_FileDialogContentsView));
    Details_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Details_ToolButton"), tr("Einstellungen"),
                                        st->standardIcon(QStyle::SP_FileDialogDetailedView));
    Terminal_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Terminal_ToolButton"), tr("Terminal"),
                                         st->standardIcon(QStyle::SP_ComputerIcon));
    VKR_CFG_ToolButton = makeToolButton(ToolBar1, QStringLiteral("VKR_CFG_ToolButton"), tr("VKR Config"),
                                        st->standardIcon(QStyle::SP_DriveHDIcon));
    ToolButton1 = makeToolButton(ToolBar1, QStringLiteral("ToolButton1"), tr("Info"),
                                 st->standardIcon(QStyle::SP_MessageBoxInformation));
    ToolButton2 = makeToolButton(ToolBar1, QStringLiteral("ToolButton2"), tr("Hilfe"),
                                 st->standardIcon(QStyle::SP_DialogHelpButton));
    German_ToolButton = makeToolButton(ToolBar1, QStringLiteral("German_ToolButton"), QStringLiteral("German"),
                                       st->standardIcon(QStyle::SP_ArrowLeft));
    English_ToolButton = makeToolButton(ToolBar1, QStringLiteral("English_ToolButton"), QStringLiteral("English"),
                                        st->standardIcon(QStyle::SP_ArrowRight));
    Test_ToolButton = makeToolButton(ToolBar1, QStringLiteral("Test_ToolButton"), QStringLiteral("Test"), QIcon());
    GenDevIni_ToolButton = makeToolButton(ToolBar1, QStringLiteral("GenDevIni_ToolButton"),
                                          QStringLiteral("Device Init-Files"), QIcon());
    // A toolbar hides its widgets through their actions.
    for (QAction *a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == Test_ToolButton)
            a->setObjectName(QStringLiteral("Test_ToolButton_Action"));
        if (ToolBar1->widgetForAction(a) == GenDevIni_ToolButton)
            a->setObjectName(QStringLiteral("GenDevIni_ToolButton_Action"));
    }

    connect(Suchen_ToolButton, &QToolButton::clicked, this, &TMainForm::Suchen_ToolButtonClick);
    connect(Details_ToolButton, &QToolButton::clicked, this, &TMainForm::Details_ToolButtonClick);
    connect(Terminal_ToolButton, &QToolButton::clicked, this, &TMainForm::StartTerminalFunc);
    connect(VKR_CFG_ToolButton, &QToolButton::clicked, this, &TMainForm::VKR_CFG_ToolButtonClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TMainForm::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TMainForm::ToolButton2Click);
    connect(German_ToolButton, &QToolButton::clicked, this, &TMainForm::German_ToolButtonClick);
    connect(English_ToolButton, &QToolButton::clicked, this, &TMainForm::English_ToolButtonClick);
    connect(Test_ToolButton, &QToolButton::clicked, this, &TMainForm::Test_ToolButtonClick);
    connect(GenDevIni_ToolButton, &QToolButton::clicked, this, &TMainForm::GenDevIni_ToolButtonClick);
}

void TMainForm::BuildSettingsPanel()
{
    Settings_Panel = new QWidget(this);
    Settings_Panel->setObjectName(QStringLiteral("Settings_Panel"));
    auto *panel = new QHBoxLayout(Settings_Panel);
    panel->setContentsMargins(0, 0, 0, 0);

    // Interface, ports, baud rates and framing.
    ComPort_GroupBox = makeGroup(QStringLiteral("ComPort_GroupBox"), tr("serielle Schnittstellen"), Settings_Panel);
    auto *com = new QGridLayout(ComPort_GroupBox);
    RadioButton_COM = new QRadioButton(tr("COM (seriell)"), ComPort_GroupBox);
    RadioButton_COM->setObjectName(QStringLiteral("RadioButton_COM"));
    RadioButton_Ethernet = new QRadioButton(tr("Ethernet"), ComPort_GroupBox);
    RadioButton_Ethernet->setObjectName(QStringLiteral("RadioButton_Ethernet"));
    RadioButton_Modbus_TCP_IP = new QRadioButton(tr("Modbus over TCP/IP"), ComPort_GroupBox);
    RadioButton_Modbus_TCP_IP->setObjectName(QStringLiteral("RadioButton_Modbus_TCP_IP"));
    auto *radios = new QVBoxLayout;
    radios->addWidget(RadioButton_COM);
    radios->addWidget(RadioButton_Ethernet);
    radios->addWidget(RadioButton_Modbus_TCP_IP);
    radios->addStretch();
    com->addLayout(radios, 0, 0, 4, 1);

    ComPorts_Label = makeLabel(QStringLiteral("ComPorts_Label"), tr("COM-Ports:"), ComPort_GroupBox);
    ComPorts_CheckListBox = new QListWidget(ComPort_GroupBox);
    ComPorts_CheckListBox->setObjectName(QStringLiteral("ComPorts_CheckListBox"));
    ComPorts_CheckListBox->setFixedWidth(110);
    ComPorts_CheckListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    Baudrates_Label = makeLabel(QStringLiteral("Baudrates_Label"), tr("Baudraten:"), ComPort_GroupBox);
    Baudrates_CheckListBox = new QListWidget(ComPort_GroupBox);
    Baudrates_CheckListBox->setObjectName(QStringLiteral("Baudrates_CheckListBox"));
    Baudrates_CheckListBox->setFixedWidth(110);
    for (auto [label, list, column] : {std::tuple{ComPorts_Label, ComPorts_CheckListBox, 1},
                                       std::tuple{Baudrates_Label, Baudrates_CheckListBox, 2}}) {
        auto *box = new QVBoxLayout;
        box->addWidget(label);
        box->addWidget(list);
        box->addStretch();
        com->addLayout(box, 0, column, 4, 1);
    }

    auto *framing = new QGridLayout;
    Databits_Label = makeLabel(QStringLiteral("Databits_Label"), tr("Datenbits:"), ComPort_GroupBox);
    Databits_ComboBox = new QComboBox(ComPort_GroupBox);
    Databits_ComboBox->setObjectName(QStringLiteral("Databits_ComboBox"));
    Paritaet_Label = makeLabel(QStringLiteral("Paritaet_Label"), tr("Parität:"), ComPort_GroupBox);
    Paritaet_ComboBox = new QComboBox(ComPort_GroupBox);
    Paritaet_ComboBox->setObjectName(QStringLiteral("Paritaet_ComboBox"));
    Stopbits_Label = makeLabel(QStringLiteral("Stopbits_Label"), tr("Stopbits:"), ComPort_GroupBox);
    Stopbits_ComboBox = new QComboBox(ComPort_GroupBox);
    Stopbits_ComboBox->setObjectName(QStringLiteral("Stopbits_ComboBox"));
    framing->addWidget(Databits_Label, 0, 0);
    framing->addWidget(Databits_ComboBox, 0, 1);
    framing->addWidget(Paritaet_Label, 1, 0);
    framing->addWidget(Paritaet_ComboBox, 1, 1);
    framing->addWidget(Stopbits_Label, 2, 0);
    framing->addWidget(Stopbits_ComboBox, 2, 1);
    framing->setRowStretch(3, 1);
    com->addLayout(framing, 1, 3, 3, 1);

    auto *ethernet = new QGridLayout;
    IP_Address_Label = makeLabel(QStringLiteral("IP_Address_Label"), tr("IP-Adresse:"), ComPort_GroupBox);
    IP_Address_Edit = makeEdit(QStringLiteral("IP_Address_Edit"), ComPort_GroupBox);
    IP_Port_No_Label = makeLabel(QStringLiteral("IP_Port_No_Label"), tr("Port:"), ComPort_GroupBox);
    IP_Port_No_Edit = makeEdit(QStringLiteral("IP_Port_No_Edit"), ComPort_GroupBox);
    Transaction_ID_Label = makeLabel(QStringLiteral("Transaction_ID_Label"), tr("Transaction ID:"), ComPort_GroupBox);
    Transaction_ID_Edit = makeEdit(QStringLiteral("Transaction_ID_Edit"), ComPort_GroupBox);
    Protocol_ID_Label = makeLabel(QStringLiteral("Protocol_ID_Label"), tr("Protocol ID:"), ComPort_GroupBox);
    Protocol_ID_Edit = makeEdit(QStringLiteral("Protocol_ID_Edit"), ComPort_GroupBox);
    Unit_ID_Label = makeLabel(QStringLiteral("Unit_ID_Label"), tr("Unit ID:"), ComPort_GroupBox);
    Unit_ID_Edit = makeEdit(QStringLiteral("Unit_ID_Edit"), ComPort_GroupBox);
    ethernet->addWidget(IP_Address_Label, 0, 0);
    ethernet->addWidget(IP_Address_Edit, 0, 1, 1, 3);
    ethernet->addWidget(IP_Port_No_Label, 1, 0);
    ethernet->addWidget(IP_Port_No_Edit, 1, 1);
    ethernet->addWidget(Transaction_ID_Label, 2, 0);
    ethernet->addWidget(Transaction_ID_Edit, 2, 1);
    ethernet->addWidget(Protocol_ID_Label, 2, 2);
    ethernet->addWidget(Protocol_ID_Edit, 2, 3);
    ethernet->addWidget(Unit_ID_Label, 3, 0);
    ethernet->addWidget(Unit_ID_Edit, 3, 1);
    ethernet->setRowStretch(4, 1);
    com->addLayout(ethernet, 1, 4, 3, 1);
    com->setColumnStretch(5, 1);
    panel->addWidget(ComPort_GroupBox, 3);

    // Bus IDs and timeouts, one above the other.
    auto *middle = new QVBoxLayout;
    BusAddr_GroupBox = makeGroup(QStringLiteral("BusAddr_GroupBox"), tr("Bus-Adressen"), Settings_Panel);
    auto *bus = new QGridLayout(BusAddr_GroupBox);
    SearchID_CheckBox = new QCheckBox(tr("folgende ID's prüfen"), BusAddr_GroupBox);
    SearchID_CheckBox->setObjectName(QStringLiteral("SearchID_CheckBox"));
    StartID_Label = makeLabel(QStringLiteral("StartID_Label"), tr("Start:"), BusAddr_GroupBox);
    StartID_Edit = makeEdit(QStringLiteral("StartID_Edit"), BusAddr_GroupBox);
    EndID_Label = makeLabel(QStringLiteral("EndID_Label"), tr("Ende:"), BusAddr_GroupBox);
    EndID_Edit = makeEdit(QStringLiteral("EndID_Edit"), BusAddr_GroupBox);
    bus->addWidget(SearchID_CheckBox, 0, 0, 1, 4);
    bus->addWidget(StartID_Label, 1, 0);
    bus->addWidget(StartID_Edit, 1, 1);
    bus->addWidget(EndID_Label, 1, 2);
    bus->addWidget(EndID_Edit, 1, 3);
    middle->addWidget(BusAddr_GroupBox);

    Timeout_GroupBox = makeGroup(QStringLiteral("Timeout_GroupBox"), tr("Wartezeiten"), Settings_Panel);
    auto *timeouts = new QGridLayout(Timeout_GroupBox);
    ReadTimeout_Label = makeLabel(QStringLiteral("ReadTimeout_Label"), tr("Lesen:"), Timeout_GroupBox);
    ReadTimeout_Edit = makeEdit(QStringLiteral("ReadTimeout_Edit"), Timeout_GroupBox);
    WriteTimeout_Label = makeLabel(QStringLiteral("WriteTimeout_Label"), tr("Schreiben:"), Timeout_GroupBox);
    WriteTimeout_Edit = makeEdit(QStringLiteral("WriteTimeout_Edit"), Timeout_GroupBox);
    NachBefehTimeout_Label = makeLabel(QStringLiteral("NachBefehTimeout_Label"), tr("Nach Befehl:"), Timeout_GroupBox);
    NachBefehTimeout_Edit = makeEdit(QStringLiteral("NachBefehTimeout_Edit"), Timeout_GroupBox);
    const std::array<QLabel *, 3> labels = {ReadTimeout_Label, WriteTimeout_Label, NachBefehTimeout_Label};
    const std::array<QLineEdit *, 3> edits = {ReadTimeout_Edit, WriteTimeout_Edit, NachBefehTimeout_Edit};
    for (int i = 0; i < 3; ++i) {
        QLabel *ms = makeLabel(QStringLiteral("Ms_Label") + QString::number(i + 1), QStringLiteral("[ms]"),
                               Timeout_GroupBox);
        Ms_Labels.append(ms);
        timeouts->addWidget(labels[size_t(i)], i, 0);
        timeouts->addWidget(edits[size_t(i)], i, 1);
        timeouts->addWidget(ms, i, 2);
    }
    middle->addWidget(Timeout_GroupBox);
    panel->addLayout(middle, 1);

    // General switches and the status memo.
    auto *right = new QVBoxLayout;
    General_GroupBox = makeGroup(QStringLiteral("General_GroupBox"), tr("Allgemein"), Settings_Panel);
    auto *general = new QVBoxLayout(General_GroupBox);
    Stop_Search_After_First_Found_Device_CheckBox = new QCheckBox(tr("Suche nach einem Gerät beenden"), General_GroupBox);
    Stop_Search_After_First_Found_Device_CheckBox->setObjectName(
        QStringLiteral("Stop_Search_After_First_Found_Device_CheckBox"));
    IO_Data_CheckBox = new QCheckBox(tr("E/A-Datenanzeige"), General_GroupBox);
    IO_Data_CheckBox->setObjectName(QStringLiteral("IO_Data_CheckBox"));
    general->addWidget(Stop_Search_After_First_Found_Device_CheckBox);
    general->addWidget(IO_Data_CheckBox);
    right->addWidget(General_GroupBox);
    Status_GroupBox = makeGroup(QStringLiteral("Status_GroupBox"), tr("Status"), Settings_Panel);
    auto *status = new QVBoxLayout(Status_GroupBox);
    Status_Memo = new QPlainTextEdit(Status_GroupBox);
    Status_Memo->setObjectName(QStringLiteral("Status_Memo"));
    Status_Memo->setReadOnly(true);
    status->addWidget(Status_Memo);
    right->addWidget(Status_GroupBox, 1);
    panel->addLayout(right, 1);
    Settings_Panel->setMaximumHeight(kResultsTopWithDetails + 40);
    ComPorts_CheckListBox->setFixedHeight(150);
    Baudrates_CheckListBox->setFixedHeight(150);
    Status_Memo->setMinimumHeight(60);

    // Port popup menu on the port group and the port list.
    SerialPorts_PopupMenu = new QMenu(this);
    SerialPorts_PopupMenu->setObjectName(QStringLiteral("SerialPorts_PopupMenu"));
    erminal1 = SerialPorts_PopupMenu->addAction(tr("Terminal"));
    erminal1->setObjectName(QStringLiteral("erminal1"));
    connect(SerialPorts_PopupMenu, &QMenu::aboutToShow, this, &TMainForm::SerialPorts_PopupMenuPopup);
    connect(erminal1, &QAction::triggered, this, &TMainForm::erminal1Click);
    ComPort_GroupBox->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto popup = [this](QWidget *w) {
        return [this, w](const QPoint &pos) { SerialPorts_PopupMenu->popup(w->mapToGlobal(pos)); };
    };
    connect(ComPort_GroupBox, &QWidget::customContextMenuRequested, this, popup(ComPort_GroupBox));
    connect(ComPorts_CheckListBox, &QWidget::customContextMenuRequested, this, popup(ComPorts_CheckListBox));

    // Handlers.
    connect(RadioButton_COM, &QRadioButton::clicked, this, &TMainForm::RadioButton_COMClick);
    connect(RadioButton_Ethernet, &QRadioButton::clicked, this, &TMainForm::RadioButton_EthernetClick);
    connect(RadioButton_Modbus_TCP_IP, &QRadioButton::clicked, this, &TMainForm::RadioButton_Modbus_TCP_IPClick);
    connect(ComPorts_CheckListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListClickCheck(item, bComPorts_ClickChecked); });
    connect(ComPorts_CheckListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { CheckListClick(item, bComPorts_ClickChecked); });
    connect(Baudrates_CheckListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListClickCheck(item, bBaudrates_ClickChecked); });
    connect(Baudrates_CheckListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { CheckListClick(item, bBaudrates_ClickChecked); });
    connect(ReadTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::ReadTimeout_EditChange);
    connect(WriteTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::WriteTimeout_EditChange);
    connect(NachBefehTimeout_Edit, &QLineEdit::textChanged, this, &TMainForm::NachBefehTimeout_EditChange);
    connect(SearchID_CheckBox, &QCheckBox::toggled, this, &TMainForm::SearchID_CheckBoxClick);
    connect(IO_Data_CheckBox, &QCheckBox::toggled, this, &TMainForm::IO_Data_CheckBoxClick);
    const auto changed = [this] { bSettingsChanged = true; };
    connect(Stop_Search_After_First_Found_Device_CheckBox, &QCheckBox::toggled, this, changed);
    connect(StartID_Edit, &QLineEdit::textChanged, this, changed);
    connect(EndID_Edit, &QLineEdit::textChanged, this, changed);
    connect(IP_Address_Edit, &QLineEdit::textChanged, this, changed);
    connect(Databits_ComboBox, &QComboBox::currentIndexChanged, this, changed);
    connect(Paritaet_ComboBox, &QComboBox::currentIndexChanged, this, changed);
    connect(Stopbits_ComboBox, &QComboBox::currentIndexChanged, this, changed);
}

void TMainForm::BuildResultsArea()
{
    Results_GroupBox = makeGroup(QStringLiteral("Results_GroupBox"), tr("Gefundene Geräte"), this);
    auto *layout = new QVBoxLayout(Results_GroupBox);
    SearchResults_StringGrid = new QTableWidget(0, int(kGridColWidths.size()), Results_GroupBox);
    SearchResults_StringGrid->setObjectName(QStringLiteral("SearchResults_StringGrid"));
    SearchResults_StringGrid->setHorizontalHeaderLabels(
        {tr("Abbildung der Geräte"), tr("Geräteeigenschaften"), tr("Bedienungsanleitung"), tr("Terminal")});
    SearchResults_StringGrid->verticalHeader()->hide();
    SearchResults_StringGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SearchResults_StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SearchResults_StringGrid->horizontalHeader()->setStretchLastSection(true);
    QFont headerFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    SearchResults_StringGrid->horizontalHeader()->setFont(headerFont);
    layout->addWidget(SearchResults_StringGrid);

    Search_BitBtn = new QPushButton(tr("Hier klicken um angeschlossene Geräte zu suchen"), this);
    Search_BitBtn->setObjectName(QStringLiteral("Search_BitBtn"));
    QFont big = Search_BitBtn->font();
    big.setPointSize(14);
    big.setBold(true);
    Search_BitBtn->setFont(big);
    Search_BitBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Search_BitBtn->setIconSize(QSize(40, 40));
    Search_BitBtn->resize(std::max(520, Search_BitBtn->sizeHint().width() + 40), 90);
    connect(Search_BitBtn, &QPushButton::clicked, this, &TMainForm::Suchen_ToolButtonClick);
}

void TMainForm::SetupGrid()
{
    SearchResults_StringGrid->setRowCount(0);
    SearchResults_StringGrid->horizontalHeader()->setFixedHeight(kGridHeaderHeight);
    iColWidths.clear();
    for (size_t c = 0; c < kGridColWidths.size(); ++c) {
        SearchResults_StringGrid->setColumnWidth(int(c), kGridColWidths[c]);
        iColWidths.append(kGridColWidths[c]);
    }
    SearchResults_StringGrid->clearSelection();
}

void TMainForm::ReadINI()
{
    sExecPath = gExecPathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : gExecPathOverride;
    if (!sExecPath.endsWith(QLatin1Char('/')))
        sExecPath += QLatin1Char('/');
    sAppDataPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kAppDataSubPath;
    QDir().mkpath(sAppDataPath);
    IniDeviceList.SetAppDataPath(sAppDataPath);
    IniDeviceList.SetProgramPath(sExecPath);

    const TProgramIniSettings program = ReadProgramIni(TMemIniFile(sAppDataPath + QLatin1Char('/') + QLatin1String(PROGRAM_INI_FILE_NAME)));
    TerminalPollIntervall = program.TerminalPollIntervall;
    bSerNoPageVisible = program.bSerNoPageVisible;
    ToolBar1->findChild<QAction *>(QStringLiteral("Test_ToolButton_Action"))->setVisible(program.bTestButtonVisible);
    ToolBar1->findChild<QAction *>(QStringLiteral("GenDevIni_ToolButton_Action"))
        ->setVisible(program.bGenDevIniButtonVisible);

    // The port list of the start already needs the port paths of the settings file.
    QString settingsFile = sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME);
    if (!QFileInfo::exists(settingsFile))
        settingsFile = sExecPath + QLatin1String(SETTINGS_INI_DEFAULT_FILE_NAME);
    LoadComPortOverrides(TMemIniFile(settingsFile));
}

void TMainForm::StartupInit()
{
    // 1. Timeouts, bus IDs, COM group.
    ReadTimeout_Edit->setText(QStringLiteral("500"));
    WriteTimeout_Edit->setText(QStringLiteral("500"));
    NachBefehTimeout_Edit->setText(QStringLiteral("20"));
    SearchID_CheckBox->setChecked(false);
    SearchID_CheckBoxClick();
    ComPort_GroupBox->setVisible(true);

    // 2. The large search button.
    Search_BitBtn->setText(tr("Hier klicken um angeschlossene Geräte zu suchen"));
    Suchen_ToolButton->setToolTip(Search_BitBtn->text());
    Search_BitBtn->setVisible(true);
    Search_BitBtn->raise();

    // 3. Groups shown only with the settings or with results.
    Timeout_GroupBox->setVisible(false);
    Results_GroupBox->setVisible(false);
    BusAddr_GroupBox->setVisible(false);

    // 4. Version.
    sVersion = GetFileVersion(QString());

    // 5. No search, no results.
    iCmd = 0;
    iPortSearchStep = 0;
    DevParaDetails.clear();
    aiGlobIDCheckIndex.clear();

    // 6. Ports and baud rates.
    UpdateComPortList();
    UpdateComBaudrateList();
    MarkDefBaudrates();

    // 8. Protocol settings of the search links.
    TInterpreterSettings &v = VarekInterpreterSettings;
    v = TInterpreterSettings();
    v.uNumRetries = 0;
    v.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
    v.sEndeKennung = QStringLiteral("\r");
    v.sEndeKennungAntwort = QStringLiteral("\r");
    v.sIdentifikationsNummer = QStringLiteral("99");
    v.sTeleNrMomentanwerte = QStringLiteral("1");
    v.sCmdMomentanwerte = QStringLiteral("TR");
    v.iNumCharsPerCmd = 2;
    v.bSTX_ETX_Frame_4_Cmds_Req = false;
    v.bSTX_ETX_Frame_4_Cmds_Answer = false;
    v.bSTX_ETX_Frame_4_InstValues = false;
    v.bChecksum4TeleOnly = true;
    v.bPollInstValues = false;
    v.iTimeoutRead = 500;
    v.iTimeoutWrite = 500;
    v.iDelayTimeAfterCmd = 20;
    v.bAlwaysWaitUntilTimeout = true;

    // 9. The search tick (acts only while a search runs).
    SearchTimer->start();

    // 11. Results grid.
    SetupGrid();

    // 12. Toggling the panel hides it, since step 1 made the port group visible.
    Details_ToolButtonClick();

    // 14. The device-change watch.
    m_lastPorts = PresentComPorts();
    DeviceChange_Timer->start();
    FHooked = true;

    // 15. Framing lists; 16. Ethernet fields.
    FillFramingLists();
    LayoutEthernetFields();

    // 17. The COM interface.
    RadioButton_COM->setChecked(true);
    RadioButton_COMClick();
    // Header last: the Modbus TCP IDs are now in their edits.
    v.ModbusMBAP_Header.uTransaction_ID = uint16_t(ParseIntText(Transaction_ID_Edit->text()).value_or(0));
    v.ModbusMBAP_Header.uProtocol_ID = uint16_t(ParseIntText(Protocol_ID_Edit->text()).value_or(0));
    v.ModbusMBAP_Header.uUnit_ID = uint8_t(ParseIntText(Unit_ID_Edit->text()).value_or(0));
}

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
    Pos_SearchBitBtn();
}

void TMainForm::FormShow()
{
    if (!bFirstShow)
        return;
    ReadMainFormSettings();
    IniDeviceList.ReadDevCfgByIniFiles();
    IniDeviceList.LoadSubDevTypeList4Vkr(slSubDevTypes4Vkr);
    bFirstShow = false;
    if (Terminal_Form)
        Terminal_Form->SetPollIntervall(TerminalPollIntervall);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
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
    Pos_SearchBitBtn();
    bResize = true;
}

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

void TMainForm::ShowDetails(bool bShow)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ComPort_GroupBox, BusAddr_GroupBox, Timeout_GroupBox,
                                                       General_GroupBox, Status_GroupBox, Settings_Panel})
        w->setVisible(bShow);
    Pos_SearchBitBtn();
}

void TMainForm::Details_ToolButtonClick()
{
    ShowDetails(!ComPort_GroupBox->isVisibleTo(this));
}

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

void TMainForm::NotThereYet(const QString &function)
{
    Prompts().Message(kCaption, function + QStringLiteral(": ") + tr("Diese Funktion ist noch nicht verfügbar."));
}

// ---------------------------------------------------------------------------------------------
// Settings INI

void TMainForm::ApplyWindowRect(QWidget *window, const TWindowRect &rect, const QSize &minSize)
{
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->availableGeometry());
    const QRect placed = PlaceOnScreens(QRect(rect.iLeft, rect.iTop, rect.iWidth, rect.iHeight), screens,
                                        minSize.expandedTo(window->minimumSize()));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

TWindowRect TMainForm::WindowRectOf(const QWidget *window, const TWindowRect &fallback)
{
    if (!window)
        return fallback;
    return {window->y(), window->x(), window->width(), window->height()};
}

int TMainForm::ReadMainFormSettings()
{
    QString fileName = sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME);
    if (!QFileInfo::exists(fileName)) {
        fileName = sExecPath + QLatin1String(SETTINGS_INI_DEFAULT_FILE_NAME);
        if (!QFileInfo::exists(fileName))
            return 0;
    }
    const TMemIniFile ini(fileName);
    m_settings = ReadSurfaceSettings(ini);
    const TMainFormSettings &s = m_settings;

    IP_Address_Edit->setText(s.sIP_Address);
    IP_Port_No_Edit->setText(s.sIP_Port_No);
    Transaction_ID_Edit->setText(s.sTransactionID);
    Protocol_ID_Edit->setText(s.sProtocolID);
    Unit_ID_Edit->setText(s.sUnitID);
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
    SearchID_CheckBoxClick();
    StartID_Edit->setText(s.sStartID);
    EndID_Edit->setText(s.sEndID);
    ReadTimeout_Edit->setText(s.sReadTimeout);
    WriteTimeout_Edit->setText(s.sWriteTimeout);
    NachBefehTimeout_Edit->setText(s.sAfterCmdTimeout);
    Stop_Search_After_First_Found_Device_CheckBox->setChecked(s.bStopAfterFirstFoundDevice);
    IO_Data_CheckBox->setChecked(s.bShowIOData);
    IO_Data_CheckBoxClick();

    // A saved default smaller than the window's minimum, or a position on a screen that is gone,
    // would leave the window cut or out of reach.
    ApplyWindowRect(this, s.MainForm, QSize(kMinWidth, kMinHeight));
    if (Terminal_Form && Terminal_Form->Window())
        ApplyWindowRect(Terminal_Form->Window(), s.TerminalForm, QSize());
    if (InstValues_Form)
        ApplyWindowRect(InstValues_Form, s.MeasValForm, QSize());
    return 0;
}

int TMainForm::WriteMainFormSettings()
{
    TMemIniFile ini(sAppDataPath + QLatin1Char('/') + QLatin1String(SETTINGS_INI_FILE_NAME));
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
    s.MainForm = WindowRectOf(this, s.MainForm);
    s.TerminalForm = WindowRectOf(Terminal_Form ? Terminal_Form->Window() : nullptr, s.TerminalForm);
    s.MeasValForm = WindowRectOf(InstValues_Form, s.MeasValForm);
    WriteSurfaceSettings(ini, s, ComPortState(), BaudrateState());
    QString error;
    if (!ini.UpdateFile(&error))
        Prompts().Message(kCaption, tr("Die Einstellungen konnten nicht gespeichert werden:") + QLatin1Char('\n') + error,
                          IPrompts::Icon::Error);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Interface, ports, baud rates

void TMainForm::ShowInterfaceControls(bool bSerial, bool bModbusIds)
{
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

QStringList TMainForm::PresentComPorts() const
{
    QStringList ports;
    TSerialIOClass::GetComPortList(ports);
    TSerialIOClass::OnlyComNames(ports);
    return ports;
}

TCheckListState TMainForm::ListState(const QListWidget *list) const
{
    TCheckListState state;
    for (int i = 0; i < list->count(); ++i) {
        state.slItems.append(list->item(i)->text());
        state.abChecked.append(list->item(i)->checkState() == Qt::Checked);
    }
    return state;
}

void TMainForm::SetListState(QListWidget *list, const TCheckListState &state)
{
    m_bFillingLists = true;
    list->clear();
    for (qsizetype i = 0; i < state.slItems.size(); ++i) {
        auto *item = new QListWidgetItem(state.slItems[i], list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool checked = i < state.abChecked.size() && state.abChecked[i];
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (list == ComPorts_CheckListBox) {
            const QString path = ComPortDevicePath(comPortNumber(state.slItems[i]));
            item->setToolTip(path);
        }
    }
    m_bFillingLists = false;
}

TCheckListState TMainForm::ComPortState() const
{
    return ListState(ComPorts_CheckListBox);
}

TCheckListState TMainForm::BaudrateState() const
{
    return ListState(Baudrates_CheckListBox);
}

void TMainForm::SetComPortState(const TCheckListState &state)
{
    SetListState(ComPorts_CheckListBox, state);
}

void TMainForm::SetBaudrateState(const TCheckListState &state)
{
    SetListState(Baudrates_CheckListBox, state);
}

void TMainForm::UpdateComPortList()
{
    const TCheckListState before = ComPortState();
    TCheckListState now;
    now.slItems = PresentComPorts();
    now.abChecked = QList<bool>(now.slItems.size(), false);
    for (qsizetype i = 0; i < now.slItems.size(); ++i) {
        const qsizetype old = before.slItems.indexOf(now.slItems[i]);
        if (old >= 0)
            now.abChecked[i] = before.abChecked[old];
    }
    SetComPortState(now);
    m_lastPorts = now.slItems;
}

void TMainForm::UpdateComBaudrateList()
{
    TSerialIOClass::GetBaudrateList(BaudrateList);
    TCheckListState state;
    state.slItems = BaudrateList;
    state.abChecked = QList<bool>(BaudrateList.size(), false);
    SetBaudrateState(state);
}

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

void TMainForm::CheckListClickCheck(QListWidgetItem *item, bool &bClickChecked)
{
    if (m_bFillingLists || !item)
        return;
    bClickChecked = true;
    bSettingsChanged = true;
}

void TMainForm::CheckListClick(QListWidgetItem *item, bool &bClickChecked)
{
    bSettingsChanged = true;
    if (bClickChecked) {
        // The box itself was clicked and has already toggled.
        bClickChecked = false;
        return;
    }
    if (!item)
        return;
    m_bFillingLists = true;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_bFillingLists = false;
}

void TMainForm::CheckTimeoutEdit(QLineEdit *edit, int32_t &stored, int maxValue)
{
    bSettingsChanged = true;
    const std::optional<int> value = CheckTimeoutText(edit->text(), maxValue);
    if (!value) {
        edit->setText(QString::number(stored));
        return;
    }
    stored = *value;
    if (maxValue > 0 && *value == maxValue && edit->text() != QString::number(maxValue))
        edit->setText(QString::number(maxValue));
}

void TMainForm::ReadTimeout_EditChange()
{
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

int TMainForm::TimeoutEditValue(const QLineEdit *edit, int def) const
{
    return ParseIntText(edit->text()).value_or(def);
}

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
        if (const QListWidgetItem *item = ComPorts_CheckListBox->currentItem(); item && item->isSelected())
            erminal1->setText(QStringLiteral("Terminal ") + portNameOfItem(item));
    } else {
        erminal1->setText(QStringLiteral("Terminal ") + IP_Address_Edit->text() + QStringLiteral(", ")
                          + IP_Port_No_Edit->text());
    }
}

void TMainForm::erminal1Click()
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

void TMainForm::StartTerminalFunc()
{
    if (!Select_IP_Or_COM_Form || !SelectComPort_Form || !SelectInterpreter_Form || !SelectBaudrate_Form)
        return;
    const QStringList ports = ComPortState().slItems;

    // 1. The port dialog's list; it prefers the port chosen there last when it shows.
    SelectComPort_Form->SetPortList(ports);
    const int mainIndex = ComPorts_CheckListBox->currentRow();
    SelectComPort_Form->SetItemIndex(mainIndex >= 0 && mainIndex < ports.size() ? mainIndex : 0);

    // 2. Interface.
    if (Select_IP_Or_COM_Form->exec() < 0)
        return;
    const bool bSerial = Select_IP_Or_COM_Form->GetInterfaceType() == 1;

    // 3. Port.
    int decision = 0;
    int portIndex = 0;
    if (bSerial) {
        if (RadioButton_COM->isChecked()) {
            decision = SelectComPort_Form->exec();
            portIndex = SelectComPort_Form->ItemIndex();
        }
        SelectInterpreter_Form->EnableModbusTcpIp(false);
    } else {
        SelectInterpreter_Form->EnableModbusTcpIp(true);
        decision = 1;
    }
    if (decision < 0)
        return;
    // A serial terminal needs a port; without one the row would carry an empty port.
    if (bSerial && (portIndex < 0 || portIndex >= ports.size())) {
        Prompts().Message(kCaption, tr("Keine serielle Schnittstelle ausgewählt!"), IPrompts::Icon::Warning);
        return;
    }

    // 4. Protocol.
    const int protocol = SelectInterpreter_Form->exec();
    if (protocol < 0)
        return;

    // 5. The temporary row (removed again on every way out).
    TAutoDetectDevPara row;
    switch (protocol) {
    case enVAREK_INTERPRETER: row.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]); break;
    case enASCII_INTERPRETER: row.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER]); break;
    case enMODBUS_RTU_TCP_IP_INTERPRETER:
        row.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]);
        break;
    default: row.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]); break;
    }
    row.sIniFilename.clear();
    row.sName = QStringLiteral("unknown device");
    row.sId = QStringLiteral("00");
    row.sTT = QStringLiteral("0");
    row.sPort = portIndex >= 0 && portIndex < ports.size() ? ports[portIndex] : QString();
    DevParaDetails.append(row);
    const auto removeRow = qScopeGuard([this] { DevParaDetails.removeLast(); });

    // 6. Baud rate.
    int baudrate = 0;
    if (bSerial) {
        baudrate = SelectBaudrate_Form->exec();
        if (baudrate < 0)
            return;
    }

    // 7. Link values.
    TAutoDetectDevPara &r = DevParaDetails.last();
    if (bSerial) {
        r.sIP_Address.clear();
        r.sIP_Port_No.clear();
        r.sTransactionID.clear();
        r.sProtocolID.clear();
        r.sUnitID.clear();
        r.sBaudrate = QString::number(baudrate);
        r.iDatabits = TSerialIOClass::DatabitListIndex2API_Value(Databits_ComboBox->currentIndex());
        r.iStopbits = TSerialIOClass::StopbitListIndex2API_Value(Stopbits_ComboBox->currentIndex());
        r.iParity = TSerialIOClass::ParityListIndex2API_Value(Paritaet_ComboBox->currentIndex());
        if (Terminal_Form)
            Terminal_Form->EnableBaudSelect();
    } else {
        r.sIP_Address = IP_Address_Edit->text();
        r.sIP_Port_No = IP_Port_No_Edit->text();
        r.sTransactionID = Transaction_ID_Edit->text();
        r.sProtocolID = Protocol_ID_Edit->text();
        r.sUnitID = Unit_ID_Edit->text();
        r.sBaudrate.clear();
        if (Terminal_Form)
            Terminal_Form->DisableBaudSelect();
    }

    // 8. Bus ID; 9. FB password.
    int fbPassword = 861;
    if (protocol != enASCII_INTERPRETER) {
        r.sId = BusIdFromInput(Prompts().InputBox(QStringLiteral("Bus-ID"), QStringLiteral("ID:"), QStringLiteral("0")));
        fbPassword = PasswordFromInput(
            Prompts().InputBox(tr("Passwort für den Parameter FB"), tr("Passwort:"), QStringLiteral("861")), 861);
    }

    // 10. Hand the row to the terminal.
    TTerminalDeviceDetails details;
    details.DevPara = r;
    details.iPW4CI = 861;
    details.iDisableCI = 0;
    details.iPW4FB = fbPassword;
    details.iBaudrate4Bootloader = baudrate;
    details.sFW_File_Extension = QStringLiteral("*.*");
    details.iCmdValue4SavePara = 0;
    details.iTimeoutRead = TimeoutEditValue(ReadTimeout_Edit, 500);
    details.iTimeoutWrite = TimeoutEditValue(WriteTimeout_Edit, 500);
    details.iDelayTimeAfterCmd = TimeoutEditValue(NachBefehTimeout_Edit, 20);
    details.sLanguage = Language();
    if (!Terminal_Form) {
        NotThereYet(tr("Terminal"));
        return;
    }
    Terminal_Form->SetDeviceDetails(details);
    Terminal_Form->ShowModal();
}

void TMainForm::VKR_CFG_ToolButtonClick()
{
    // 1. The logger rows among the results.
    QStringList entries;
    QList<int> loggerRows;
    for (qsizetype i = 0; i < DevParaDetails.size(); ++i) {
        if (IsVkrArticleNumber(DevParaDetails[i].sArtNo)) {
            entries.append(QStringLiteral("VKR, ") + DevParaDetails[i].sPort);
            loggerRows.append(int(i));
        }
    }
    int row = -1;
    if (!loggerRows.isEmpty()
        && !Prompts().Question(tr("Offline Konfiguration"),
                               tr("Wollen Sie die Konfiguration offline (ohne VKR) erstellen ?"))) {
        if (loggerRows.size() == 1) {
            row = loggerRows.first();
        } else {
            if (!DlgSelListEntry_Form)
                return;
            DlgSelListEntry_Form->Init(tr("VKR Auswahl"), tr("Wählen Sie einen VKR aus der Liste:"), entries);
            if (DlgSelListEntry_Form->exec() != TDlgSelListEntry_Form::mrOk)
                return;
            const int chosen = DlgSelListEntry_Form->GetSelIndex();
            row = chosen >= 0 && chosen < loggerRows.size() ? loggerRows[chosen] : -1;
        }
    }
    if (OnOpenConfiguration)
        OnOpenConfiguration(row);
    else
        NotThereYet(tr("VKR Config"));
}

void TMainForm::ToolButton1Click()
{
    NotThereYet(tr("Info"));
}

void TMainForm::ToolButton2Click()
{
    OpenDocument(sExecPath + kUserManualFile);
}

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
    GenIniFile_Form->Init();
    GenIniFile_Form->exec();
}

void TMainForm::German_ToolButtonClick()
{
    NotThereYet(QStringLiteral("German"));
}

void TMainForm::English_ToolButtonClick()
{
    NotThereYet(QStringLiteral("English"));
}
