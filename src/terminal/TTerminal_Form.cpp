#include "terminal/TTerminal_Form.h"

#include "app/AppForms.h"
#include "app/Prompts.h"
#include "app/TIO_Data_Form.h"
#include "app/TIoDataPanesSink.h"
#include "app/TMainForm.h"
#include "app/TRadioGroup.h"
#include "comm/TMyComObject.h"
#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/ComObjectLink.h"
#include "interpreter/ReaderThread.h"
#include "terminal/TMODBUS_DevId_Form.h"
#include "terminal/TerminalRules.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMinWidth = 748;
constexpr int kMinHeight = 392;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 560;
constexpr int kReadItem = 0;
constexpr int kWriteItem = 1;
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int32_t kCalibrationLibraryWaitMs = 1000;

QString caption() { return QLatin1String(kTerminalCaption); }

void setGrey(QLineEdit *edit, bool grey)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, grey ? QColor(Qt::lightGray) : QColor(Qt::white));
    edit->setPalette(p);
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

TTerminal_Form::TTerminal_Form(QWidget *parent) : QDialog(parent), pInterprSettings(&IntSettings)
{
    setObjectName(QStringLiteral("Terminal_Form"));
    setWindowTitle(QStringLiteral("Terminal"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
    buildControls();
    MODBUS_DevId_Form = new TMODBUS_DevId_Form(this);
    m_memoSink = std::make_unique<MemoLogSink>(InputOutput_Memo);
    m_labelSink = std::make_unique<LabelCaptionSink>(Connection_Status_Label);
    m_messageSink = std::make_unique<PromptMessageSink>(this);

    // FormCreate.
    IntSettings.ModbusRTU.aRegisterDef = VarekDefaultModbusRegisters();
    for (const char *desc : aMODBUS_FCT_CODES_DESC)
        FunctionCode_ComboBox->addItem(QString::fromLatin1(desc));
    for (const char *desc : aMODBUS_READ_DEV_ID_CODES_DESC)
        ReadDevIdCode_ComboBox->addItem(QString::fromLatin1(desc));
    FunctionCode_ComboBox->setCurrentIndex(-1);
    ReadDevIdCode_ComboBox->setCurrentIndex(-1);
    Endekennung_ComboBox->addItems(LineEndingNames(german()));
    Endekennung_ComboBox->setCurrentIndex(1);
    QStringList baudrates;
    TSerialIOClass::GetBaudrateList(baudrates);
    if (!baudrates.isEmpty())
        ChangeBaudrate_TerminalView_ComboBox->addItems(baudrates);
    setGrey(Answer_Edit, true);
}

TTerminal_Form::~TTerminal_Form()
{
    Timer1->stop();
    CloseObjects();
}

// ---------------------------------------------------------------------------------------------
// Controls

void TTerminal_Form::buildControls()
{
    Connection_Status_Label = label(QStringLiteral("Connection_Status_Label"), QString(), this);
    Disable_AutoInstValues_CheckBox = named(new QCheckBox(QStringLiteral("automatische Telegrammabfrage"), this),
                                            QStringLiteral("Disable_AutoInstValues_CheckBox"));
    Disable_AutoInstValues_CheckBox->setChecked(true);
    IO_Data_CheckBox = named(new QCheckBox(QStringLiteral("E/A-Datenanzeige"), this), QStringLiteral("IO_Data_CheckBox"));
    ChangeBaudrate_TerminalView_Label = label(QStringLiteral("ChangeBaudrate_TerminalView_Label"),
                                              QStringLiteral("Baudrate:"), this);
    ChangeBaudrate_TerminalView_ComboBox = named(new QComboBox(this), QStringLiteral("ChangeBaudrate_TerminalView_ComboBox"));
    Switch_Modbus_Varek_Button = named(new QPushButton(QStringLiteral("VAREK >> MODBUS-RTU"), this),
                                       QStringLiteral("Switch_Modbus_Varek_Button"));
    FW_Update_Button = named(new QPushButton(QStringLiteral("Firmware Update"), this), QStringLiteral("FW_Update_Button"));

    InputOutput_Memo = named(new QPlainTextEdit(this), QStringLiteral("InputOutput_Memo"));
    InputOutput_Memo->setReadOnly(true);
    InputOutput_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont(QStringLiteral("Lucida Console"));
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(17);
    InputOutput_Memo->setFont(memoFont);

    Cmd2Send_Label = label(QStringLiteral("Cmd2Send_Label"), QStringLiteral("Befehl:"), this);
    Cmd2Send_Edit = named(new QLineEdit(this), QStringLiteral("Cmd2Send_Edit"));
    CmdLine_PopupMenu = named(new QMenu(this), QStringLiteral("CmdLine_PopupMenu"));
    Parse_Cmd_Str = CmdLine_PopupMenu->addAction(QStringLiteral("Parse String (#xx)"));
    Parse_Cmd_Str->setObjectName(QStringLiteral("Parse_Cmd_Str"));
    Parse_Cmd_Str->setCheckable(true);
    Parse_Cmd_Str->setChecked(true);
    Cmd2Send_Edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Cmd2Send_Edit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { CmdLine_PopupMenu->popup(Cmd2Send_Edit->mapToGlobal(pos)); });
    Varek_request_Button = named(new QPushButton(QStringLiteral("senden"), this), QStringLiteral("Varek_request_Button"));
    Erase_TerminalView_Button = named(new QPushButton(QStringLiteral("Löschen"), this),
                                      QStringLiteral("Erase_TerminalView_Button"));
    Endekennung_Panel = named(new QWidget(this), QStringLiteral("Endekennung_Panel"));
    Endekennung_Label = label(QStringLiteral("Endekennung_Label"), QStringLiteral("Endekennung:"), Endekennung_Panel);
    Endekennung_ComboBox = named(new QComboBox(Endekennung_Panel), QStringLiteral("Endekennung_ComboBox"));
    auto *endLayout = new QHBoxLayout(Endekennung_Panel);
    endLayout->setContentsMargins(0, 0, 0, 0);
    endLayout->addWidget(Endekennung_Label);
    endLayout->addWidget(Endekennung_ComboBox);
    Endekennung_Panel->hide();

    // The history lies over the command edit while it is shown, outside the layout.
    LastCmds_ComboBox = named(new QComboBox(this), QStringLiteral("LastCmds_ComboBox"));
    LastCmds_ComboBox->setMaxVisibleItems(10);
    LastCmds_ComboBox->hide();

    Answer_Label = label(QStringLiteral("Answer_Label"), QStringLiteral("Antwort:"), this);
    Answer_Edit = named(new QLineEdit(this), QStringLiteral("Answer_Edit"));
    Answer_Edit->setReadOnly(true);

    Modbus_PageControl = named(new QTabWidget(this), QStringLiteral("Modbus_PageControl"));
    predef_register_TabSheet = buildPredefPage();
    manual_register_TabSheet = buildManualPage();
    Modbus_PageControl->addTab(predef_register_TabSheet, QStringLiteral("Vordefinierte Register"));
    Modbus_PageControl->addTab(manual_register_TabSheet, QStringLiteral("Manuelle Eingabe"));

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(kPumpIntervalMs);

    auto *top = new QHBoxLayout;
    top->addWidget(Connection_Status_Label, 1);
    top->addWidget(Switch_Modbus_Varek_Button);
    top->addWidget(FW_Update_Button);
    auto *options = new QHBoxLayout;
    options->addWidget(Disable_AutoInstValues_CheckBox);
    options->addWidget(IO_Data_CheckBox);
    options->addStretch(1);
    options->addWidget(ChangeBaudrate_TerminalView_Label);
    options->addWidget(ChangeBaudrate_TerminalView_ComboBox);
    options->addWidget(Erase_TerminalView_Button);
    auto *cmdRow = new QHBoxLayout;
    cmdRow->addWidget(Cmd2Send_Label);
    cmdRow->addWidget(Cmd2Send_Edit, 1);
    cmdRow->addWidget(Endekennung_Panel);
    cmdRow->addWidget(Varek_request_Button);
    auto *answerRow = new QHBoxLayout;
    answerRow->addWidget(Answer_Label);
    answerRow->addWidget(Answer_Edit, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(InputOutput_Memo, 1);
    layout->addLayout(cmdRow);
    layout->addLayout(answerRow);
    layout->addWidget(Modbus_PageControl);

    connect(Timer1, &QTimer::timeout, this, &TTerminal_Form::Timer1Timer);
    connect(Varek_request_Button, &QPushButton::clicked, this, &TTerminal_Form::Varek_request_ButtonClick);
    connect(Erase_TerminalView_Button, &QPushButton::clicked, this, &TTerminal_Form::Erase_TerminalView_ButtonClick);
    connect(ChangeBaudrate_TerminalView_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::ChangeBaudrate_TerminalView_ComboBoxChange);
    connect(LastCmds_ComboBox, &QComboBox::activated, this, &TTerminal_Form::LastCmds_ComboBoxSelect);
    connect(IO_Data_CheckBox, &QCheckBox::clicked, this, &TTerminal_Form::IO_Data_CheckBoxClick);
    connect(Disable_AutoInstValues_CheckBox, &QCheckBox::clicked, this,
            &TTerminal_Form::Disable_AutoInstValues_CheckBoxClick);
    Cmd2Send_Edit->installEventFilter(this);
    Answer_Edit->installEventFilter(this);
    LastCmds_ComboBox->installEventFilter(this);
}

QWidget *TTerminal_Form::buildPredefPage()
{
    auto *page = named(new QWidget, QStringLiteral("predef_register_TabSheet"));
    Parameter_predef_Register_ComboBox = named(new QComboBox(page), QStringLiteral("Parameter_predef_Register_ComboBox"));
    Parameter_predef_Register_ComboBox->setEditable(true);
    Data_predef_register_Label = label(QStringLiteral("Data_predef_register_Label"), QStringLiteral("Daten:"), page);
    Data_predef_register_Edit = named(new QLineEdit(page), QStringLiteral("Data_predef_register_Edit"));
    Data_predef_register_Edit->setEnabled(false);
    Modbus_predef_register_read_write_RadioGroup = named(new TRadioGroup(QString(), page),
                                                         QStringLiteral("Modbus_predef_register_read_write_RadioGroup"));
    Modbus_predef_register_read_write_RadioGroup->SetItems({QStringLiteral("Lesen"), QStringLiteral("Schreiben")});
    predef_register_request_Button = named(new QPushButton(QStringLiteral("Lesen"), page),
                                           QStringLiteral("predef_register_request_Button"));

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(Parameter_predef_Register_ComboBox, 2);
    layout->addWidget(Data_predef_register_Label);
    layout->addWidget(Data_predef_register_Edit, 1);
    layout->addWidget(Modbus_predef_register_read_write_RadioGroup);
    layout->addWidget(predef_register_request_Button);

    connect(Parameter_predef_Register_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::Parameter_predef_Register_ComboBoxChange);
    connect(Modbus_predef_register_read_write_RadioGroup, &TRadioGroup::ItemClicked, this,
            [this] { read_write_RadioGroup_Click(predefPage()); });
    connect(predef_register_request_Button, &QPushButton::clicked, this,
            [this] { SendData(Data_predef_register_Edit); });
    return page;
}

QWidget *TTerminal_Form::buildManualPage()
{
    auto *page = named(new QWidget, QStringLiteral("manual_register_TabSheet"));
    auto digits = [page](const QString &name, int maximum) {
        auto *edit = named(new QLineEdit(page), name);
        edit->setValidator(new QIntValidator(0, maximum, edit));
        return edit;
    };
    SlaveAddress_Label = label(QStringLiteral("SlaveAddress_Label"), QStringLiteral("Slave Adresse:"), page);
    SlaveAddress_Edit = digits(QStringLiteral("SlaveAddress_Edit"), 255);
    RegisterAddress_Label = label(QStringLiteral("RegisterAddress_Label"), QStringLiteral("Register Adresse:"), page);
    RegisterAddress_Edit = digits(QStringLiteral("RegisterAddress_Edit"), 65535);
    RegisterCount_Label = label(QStringLiteral("RegisterCount_Label"), QStringLiteral("Anzahl Register:"), page);
    RegisterCount_Edit = digits(QStringLiteral("RegisterCount_Edit"), 255);
    FunctionCode_Label = label(QStringLiteral("FunctionCode_Label"), QStringLiteral("Funktion:"), page);
    FunctionCode_ComboBox = named(new QComboBox(page), QStringLiteral("FunctionCode_ComboBox"));
    Parameter_manual_Register_ComboBox = named(new QComboBox(page), QStringLiteral("Parameter_manual_Register_ComboBox"));
    ReadDevIdCode_ComboBox = named(new QComboBox(page), QStringLiteral("ReadDevIdCode_ComboBox"));
    ReadDevIdCode_ComboBox->hide();
    Data_manual_register_Label = label(QStringLiteral("Data_manual_register_Label"), QStringLiteral("Daten:"), page);
    Data_manual_register_Edit = named(new QLineEdit(page), QStringLiteral("Data_manual_register_Edit"));
    Modbus_manual_register_read_write_RadioGroup = named(new TRadioGroup(QString(), page),
                                                         QStringLiteral("Modbus_manual_register_read_write_RadioGroup"));
    Modbus_manual_register_read_write_RadioGroup->SetItems({QStringLiteral("Lesen"), QStringLiteral("Schreiben")});
    manual_register_request_Button = named(new QPushButton(QStringLiteral("Lesen"), page),
                                           QStringLiteral("manual_register_request_Button"));

    auto *fields = new QHBoxLayout;
    for (auto [l, w] : {std::pair<QWidget *, QWidget *>{SlaveAddress_Label, SlaveAddress_Edit},
                        {RegisterAddress_Label, RegisterAddress_Edit},
                        {RegisterCount_Label, RegisterCount_Edit},
                        {FunctionCode_Label, FunctionCode_ComboBox}}) {
        fields->addWidget(l);
        fields->addWidget(w);
    }
    auto *second = new QHBoxLayout;
    second->addWidget(Parameter_manual_Register_ComboBox, 2);
    second->addWidget(ReadDevIdCode_ComboBox, 2);
    second->addWidget(Data_manual_register_Label);
    second->addWidget(Data_manual_register_Edit, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(second);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(Modbus_manual_register_read_write_RadioGroup);
    layout->addWidget(manual_register_request_Button);

    connect(Parameter_manual_Register_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::Parameter_manual_Register_ComboBoxChange);
    connect(RegisterAddress_Edit, &QLineEdit::textChanged, this, &TTerminal_Form::RegisterAddress_EditChange);
    connect(FunctionCode_ComboBox, &QComboBox::activated, this, &TTerminal_Form::FunctionCode_ComboBoxChange);
    connect(Modbus_manual_register_read_write_RadioGroup, &TRadioGroup::ItemClicked, this,
            [this] { read_write_RadioGroup_Click(manualPage()); });
    connect(manual_register_request_Button, &QPushButton::clicked, this,
            [this] { SendData(Data_manual_register_Edit); });
    return page;
}

TTerminal_Form::RegisterPage TTerminal_Form::predefPage() const
{
    return {Modbus_predef_register_read_write_RadioGroup, predef_register_request_Button, Data_predef_register_Label,
            Data_predef_register_Edit};
}

TTerminal_Form::RegisterPage TTerminal_Form::manualPage() const
{
    return {Modbus_manual_register_read_write_RadioGroup, manual_register_request_Button, Data_manual_register_Label,
            Data_manual_register_Edit};
}

QString TTerminal_Form::language() const
{
    return MainForm ? MainForm->sLanguage : QStringLiteral("DEU");
}

bool TTerminal_Form::isFamilyDevice() const
{
    return IsFamilyDevice(DevParaDetails.sName);
}

// ---------------------------------------------------------------------------------------------
// Showing

void TTerminal_Form::EnableBaudSelect()
{
    ChangeBaudrate_TerminalView_Label->show();
    ChangeBaudrate_TerminalView_ComboBox->show();
}

void TTerminal_Form::DisableBaudSelect()
{
    ChangeBaudrate_TerminalView_Label->hide();
    ChangeBaudrate_TerminalView_ComboBox->hide();
}

int TTerminal_Form::ShowModal()
{
    return exec();
}

void TTerminal_Form::SetDeviceDetails(const TTerminalDeviceDetails &details)
{
    // 1.
    DevParaDetails = details.DevPara;
    iPW_4_CI = details.iPW4CI;
    sCmd_4_SavePara = details.sCmd4SavePara;
    iValue_4_SavePara = details.iCmdValue4SavePara;
    sFW_File_Ext = details.sFW_File_Extension;
    sFW_PartOfFilename = details.sFileNamePart;
    iPW_4_FB = details.iPW4FB;
    iBaudrate_4_Bootloader = details.iBaudrate4Bootloader;
    // 2.
    Switch_Modbus_Varek_Button->setVisible(details.iDisableCI == 0);
    // 3. The caller's settings are copied: the window never changes the caller's record.
    const bool bFamily = isFamilyDevice();
    const bool bWithDescription = !bFamily && details.Settings.has_value();
    if (bWithDescription) {
        m_DescriptionSettings = *details.Settings;
        pInterprSettings = &m_DescriptionSettings;
    } else {
        pInterprSettings = &IntSettings;
    }
    TInterpreterSettings &s = *pInterprSettings;

    // 4.
    bool bSwitchEnabled = true;
    s.sInterpreter = DevParaDetails.sInterpreter;
    s.sIdentifikationsNummer = DevParaDetails.sId;
    if (!bWithDescription)
        s.bPollInstValues = false;
    s.bDeviceWithAutoInstValues = false;
    const bool bAscii = IsProtocol(s.sInterpreter, enASCII_INTERPRETER);
    s.iTimeoutRead = bAscii ? 1 : details.iTimeoutRead;
    s.iTimeoutWrite = bAscii ? 1 : details.iTimeoutWrite;
    s.iDelayTimeAfterCmd = details.iDelayTimeAfterCmd;
    s.uNumRetries = 0;
    s.iPollIntervall = uPollIntervall != 0 ? int32_t(uPollIntervall) : 1000;
    DevCmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;

    // 5.
    SlaveAddress_Edit->setText(DevParaDetails.sId);
    s.ModbusRTU.iSlaveAddress = StrToIntDef(DevParaDetails.sId, 1);
    s.ModbusMBAP_Header.uTransaction_ID = uint16_t(StrToIntDef(DevParaDetails.sTransactionID, 0));
    s.ModbusMBAP_Header.uProtocol_ID = uint16_t(StrToIntDef(DevParaDetails.sProtocolID, 0));
    s.ModbusMBAP_Header.uUnit_ID = uint8_t(StrToIntDef(DevParaDetails.sUnitID, 0));

    // 6.
    if (IsProtocol(s.sInterpreter, enMODBUS_RTU_INTERPRETER) ||
        IsProtocol(s.sInterpreter, enMODBUS_RTU_TCP_IP_INTERPRETER)) {
        Switch_Modbus_Varek_Button->setText(QStringLiteral("MODBUS-RTU >> VAREK"));
        if (IsProtocol(s.sInterpreter, enMODBUS_RTU_TCP_IP_INTERPRETER))
            Switch_Modbus_Varek_Button->hide();
        Disable_AutoInstValues_CheckBox->setEnabled(true);
        Disable_AutoInstValues_CheckBox->setChecked(true);
    } else if (IsProtocol(s.sInterpreter, enVAREK_INTERPRETER)) {
        if (!bWithDescription) {
            s.sEndeKennung = QString(QChar(CHAR_CR));
            s.sEndeKennungAntwort = QString(QChar(CHAR_CR));
            s.sCmdMomentanwerte = QStringLiteral("TR");
            s.bMultipleSepCharAsOne = true;
            s.bSTX_ETX_Frame_4_Cmds_Req = false;
            s.bSTX_ETX_Frame_4_Cmds_Answer = false;
            s.bSTX_ETX_Frame_4_InstValues = false;
            s.bChecksum4TeleOnly = true;
            s.iNumCharsPerCmd = 2;
            s.cTrennzeichenPruefsumme = QLatin1Char('*');
        }
        Switch_Modbus_Varek_Button->setText(QStringLiteral("VAREK >> MODBUS-RTU"));
        const int32_t tt = StrToIntDef(DevParaDetails.sTT, 99);
        if (tt == 0 || bWithDescription) {
            Disable_AutoInstValues_CheckBox->setEnabled(true);
            Disable_AutoInstValues_CheckBox->setChecked(true);
        } else {
            Disable_AutoInstValues_CheckBox->setChecked(false);
            Disable_AutoInstValues_CheckBox->setEnabled(false);
            s.sTeleNrMomentanwerte.clear();
            s.bDeviceWithAutoInstValues = true;  // the instrument sends its telegrams by itself
        }
    }

    // 7.
    applyLiveValuePreset(bFamily, bWithDescription, bSwitchEnabled);
    Switch_Modbus_Varek_Button->setEnabled(bSwitchEnabled);

    // 8.
    if (InstValues_Form)
        if (auto *group = InstValues_Form->findChild<QGroupBox *>(QStringLiteral("GroupBox1")))
            group->setTitle(InstValuesGroupCaption(s));

    // 9.
    for (const RegisterPage &page : {predefPage(), manualPage()}) {
        page.group->SetItemIndex(kReadItem);
        read_write_RadioGroup_Click(page);
        setGrey(page.dataEdit, true);
        page.button->setText(QStringLiteral("Lesen"));
    }
    // The manual page follows its function code again (a previous showing may have left it on 43).
    FunctionCode_ComboBoxChange();
    AdjustDialog();
    Cmd2Send_Edit->clear();
    Answer_Edit->clear();
    InputOutput_Memo->clear();
    FW_Update_Button->setVisible(!sFW_File_Ext.isEmpty());

    // 10.
    slResetSeq_VAREK = IsProtocol(s.sInterpreter, enVAREK_INTERPRETER) ? SequenceItems(details.sResetSeq_VAREK)
                                                                        : QStringList();
    slResetSeq_MODBUS_RTU = IsProtocol(s.sInterpreter, enMODBUS_RTU_INTERPRETER)
                                ? SequenceItems(details.sResetSeq_MODBUS_RTU)
                                : QStringList();
}

void TTerminal_Form::applyLiveValuePreset(bool bFamily, bool bWithDescription, bool &bSwitchEnabled)
{
    TInterpreterSettings &s = *pInterprSettings;
    if (bFamily) {
        s.cTrennzeichenTele = QLatin1Char(' ');
        s.bSTX_ETX_Frame_4_InstValues = true;
        if (s.bDeviceWithAutoInstValues) {
            if (StrToIntDef(DevParaDetails.sTT, 99) == 6) {
                s.iTimeoutRead = 1500;
                s.iTimeoutWrite = 250;
                s.iPollIntervall = 100;
            } else {
                s.bDeviceWithAutoInstValues = false;
            }
        } else {
            s.bPollInstValues = true;
            s.sTeleNrMomentanwerte = QStringLiteral("6");
        }
        s.sChecksumType = QLatin1String(aINTERPRETER_CHECKSUM_STRING_TYPES[enXOR_CHECKSUM]);
    } else if (!bWithDescription) {
        s.sCmdMomentanwerte = QStringLiteral("TR");
        s.sTeleNrMomentanwerte = QStringLiteral("1");
        s.cTrennzeichenTele = QLatin1Char(';');
        s.bChecksum4TeleOnly = true;
        s.sChecksumType = QLatin1String(aINTERPRETER_CHECKSUM_STRING_TYPES[enXOR_CHECKSUM]);
        bSwitchEnabled = false;
    }
}

void TTerminal_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TTerminal_Form::FormShow()
{
    fitToScreen();
    slSwitchInterpreter.clear();
    slSwitchInterpreterUsedIntType.clear();
    slSwitchInterpreterSuppressErrors.clear();
    bSwitchInterpreter = 0;
    bFW_Update = 0;
    m_nextPostNotBeforeMs = 0;
    OpenCOM();
    Timer1->start();
    if (Cmd2Send_Edit->isVisible())
        Cmd2Send_Edit->setFocus();
    placeHistoryList();
}

void TTerminal_Form::fitToScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    QRect r = geometry();
    if (area.height() < r.height())
        r.setHeight(area.height() / 3);
    if (area.width() < r.width())
        r.setWidth(area.width() / 3);
    if (r.top() > area.height())
        r.moveTop(0);
    if (r.left() > area.width())
        r.moveLeft(0);
    if (r != geometry())
        setGeometry(r);
}

void TTerminal_Form::done(int result)
{
    Q_UNUSED(result);
    FormClose();
    QDialog::done(bSwitchInterpreter == 1 ? 1 : 2);
}

void TTerminal_Form::FormClose()
{
    Timer1->stop();
    bNewDeviceCmd = false;
    CloseObjects();
    if (IO_Data_Form)
        IO_Data_Form->hide();
    if (InstValues_Form)
        InstValues_Form->hide();
}

// ---------------------------------------------------------------------------------------------
// Link

void TTerminal_Form::setSendingEnabled(bool enabled)
{
    predef_register_request_Button->setEnabled(enabled);
    manual_register_request_Button->setEnabled(enabled);
    Varek_request_Button->setEnabled(enabled);
    Cmd2Send_Edit->setEnabled(enabled && !IsProtocol(protocol(), enMODBUS_RTU_INTERPRETER));
}

void TTerminal_Form::OpenCOM()
{
    // 1.
    CloseObjects();
    const bool bSerial = IsSerialDevice(DevParaDetails);
    const QString iface = TerminalInterfaceString(DevParaDetails);
    // 2.
    const int baudIndex = ChangeBaudrate_TerminalView_ComboBox->findText(DevParaDetails.sBaudrate);
    if (baudIndex >= 0)
        ChangeBaudrate_TerminalView_ComboBox->setCurrentIndex(baudIndex);

    // 3.
    Device = std::make_unique<TMyComObject>(iface, kCalibrationLibraryWaitMs, false);
    if (Device->Open() != 0) {
        Device.reset();
        Prompts().Message(caption(), OpenFailedText(bSerial), IPrompts::Icon::Error);
        setSendingEnabled(false);
        setWindowTitle(QStringLiteral("Terminal "));
        return;
    }

    // 4. and 5.
    TInterpreterSettings &s = *pInterprSettings;
    const int32_t n = ExpectedAnswerLength(s);
    if (n > 0 && !IsProtocol(s.sInterpreter, enASCII_INTERPRETER)) {
        const int32_t minimum = MinimumReadTimeout(n, DevParaDetails.sBaudrate);
        if (s.iTimeoutRead < minimum) {
            Prompts().Message(caption(), ReadTimeoutRaisedText(s.iTimeoutRead, minimum));
            s.iTimeoutRead = minimum;
        }
    }

    // 6.
    DeviceReaderThread = std::make_unique<ReaderThread>();
    if (InstValues_Form && (s.bPollInstValues || s.bDeviceWithAutoInstValues))
        InstValues_Form->show();
    if (IsModbusProtocol(s.sInterpreter))
        DeviceReaderThread->SetBinaryViewMode();
    else
        DeviceReaderThread->ResetBinaryViewMode();

    // 7.
    m_link = std::make_unique<ComObjectLink>(Device.get());
    m_ioSink = IO_Data_Form ? std::make_unique<TIoDataPanesSink>(IO_Data_Form->IO_ASCII_RichEdit,
                                                            IO_Data_Form->IO_BINAER_RichEdit)
                            : nullptr;
    ReaderControls controls;
    controls.commandLog = m_memoSink.get();
    controls.label = m_labelSink.get();
    controls.messages = m_messageSink.get();
    controls.ioMonitor = m_ioSink.get();
    DeviceReaderThread->SetLanguage(german());
    DeviceReaderThread->Init(m_link.get(), s, controls, QStringLiteral("Device"));

    // 8.
    const bool ioLog = IO_Data_CheckBox->isChecked();
    DeviceReaderThread->ActiveIODataLog(ioLog);
    DeviceReaderThread->IODataLogWithCommPort(ioLog);
    if (IO_Data_Form)
        IO_Data_Form->setVisible(ioLog);

    // 9.
    DeviceReaderThread->Resume();
    setSendingEnabled(true);

    // 10. and 11.
    setWindowTitle(TerminalCaption(DevParaDetails));
    DeviceReaderThread->SetLanguage(german());
}

void TTerminal_Form::CloseObjects()
{
    if (DeviceReaderThread) {
        DeviceReaderThread->Terminate();
        DeviceReaderThread->WaitFor();
        DeviceReaderThread.reset();
    }
    m_link.reset();
    Device.reset();
}

// ---------------------------------------------------------------------------------------------
// Command pump

void TTerminal_Form::QueueCommand(const QString &sCmd, int32_t iInterpreterType, const QString &sErrorKey)
{
    slSwitchInterpreter.append(sCmd);
    slSwitchInterpreterUsedIntType.append(QString::number(iInterpreterType));
    slSwitchInterpreterSuppressErrors.append(sErrorKey);
}

void TTerminal_Form::StartCommandSequence()
{
    if (slSwitchInterpreter.isEmpty() || bNewDeviceCmd)
        return;
    // The error key stays at the head of its list while its command is in flight.
    DevCmd.sCmd = slSwitchInterpreter.takeFirst();
    DevCmd.iInterpreterType = StrToIntDef(slSwitchInterpreterUsedIntType.takeFirst(), INTERPRETER_TYPE_USE_CONFIGURED);
    DevCmd.iRemoteCtrlIndex = -1;
    bNewDeviceCmd = true;
}

int32_t TTerminal_Form::commandProtocolType() const
{
    if (DevCmd.iInterpreterType != INTERPRETER_TYPE_USE_CONFIGURED)
        return DevCmd.iInterpreterType;
    return InterpreterTypeFromName(protocol()).value_or(enLAST_ITEM);
}

void TTerminal_Form::Timer1Timer()
{
    // 1.
    Timer1->stop();
    // 2.
    if (bAdd2LastCmds) {
        bAdd2LastCmds = false;
        const bool noSelection = LastCmds_ComboBox->currentIndex() < 0;
        LastCmds_ComboBox->insertItem(0, DevCmd.sCmd);
        if (noSelection)
            LastCmds_ComboBox->setCurrentIndex(-1);
    }
    // 3. A queued command waits for its pause without holding up the event loop.
    if (bNewDeviceCmd && DeviceReaderThread && m_clock.nowMs() >= m_nextPostNotBeforeMs &&
        DeviceReaderThread->ExecCmd(DevCmd) == 1) {
        if (bFW_Update == 2)
            iXMODEM_Send_Error = DevCmd.iError;
        if (DevCmd.iError == ERROR_INTERPRETER_MODBUS_EXCEPTION)
            Prompts().Message(caption(), ModbusExceptionText(DevCmd.iModbusException), IPrompts::Icon::Error);
        else if (DevCmd.iError != 0)
            reportError();
        else
            showAnswer();
        if (slSwitchInterpreter.isEmpty())
            slSwitchInterpreterSuppressErrors.clear();
        if (slSwitchInterpreter.isEmpty()) {
            bNewDeviceCmd = false;
            Switch_Modbus_Varek_Button->setEnabled(true);
            if (bSwitchInterpreter == 1) {
                close();
                return;
            }
        } else {
            takeNextQueuedCmd();
        }
    }
    // 4.
    Timer1->start();
}

void TTerminal_Form::reportError()
{
    if (!slSwitchInterpreterSuppressErrors.isEmpty() && IsSilentErrorKey(slSwitchInterpreterSuppressErrors.first()))
        return;
    const QString report = CommandErrorReport(DevCmd.sCmd, DevCmd.iError);
    if (bFW_Update != 0)
        sFW_Update_Errors += report + QStringLiteral("\r\n");
    else if (commandProtocolType() != enASCII_INTERPRETER)
        Prompts().Message(caption(), report, IPrompts::Icon::Error);
}

void TTerminal_Form::showAnswer()
{
    const int32_t type = commandProtocolType();
    if (type == enMODBUS_RTU_INTERPRETER || type == enMODBUS_RTU_TCP_IP_INTERPRETER) {
        if (IsDeviceIdAnswer(DevCmd, type == enMODBUS_RTU_TCP_IP_INTERPRETER) && DeviceReaderThread) {
            DeviceReaderThread->GetModbusDevId(aMODBUS_DeviceIdentification);
            MODBUS_DevId_Form->ShowObjects(aMODBUS_DeviceIdentification);
        }
        Answer_Edit->setText(DecodeRecData(DevCmd, pInterprSettings->ModbusRTU.aRegisterDef, uReqAddress));
        Answer_Edit->setCursorPosition(0);
    } else if (type == enVAREK_INTERPRETER) {
        Answer_Edit->setText(Win1252::toUnicode(DevCmd.sCmdParaRes));
    }
}

void TTerminal_Form::takeNextQueuedCmd()
{
    DevCmd.sCmd = slSwitchInterpreter.takeFirst();
    DevCmd.iInterpreterType = slSwitchInterpreterUsedIntType.isEmpty()
                                  ? INTERPRETER_TYPE_USE_CONFIGURED
                                  : StrToIntDef(slSwitchInterpreterUsedIntType.takeFirst(),
                                                INTERPRETER_TYPE_USE_CONFIGURED);
    if (!slSwitchInterpreterSuppressErrors.isEmpty())
        slSwitchInterpreterSuppressErrors.removeFirst();
    DevCmd.iRemoteCtrlIndex = -1;
    m_nextPostNotBeforeMs = m_clock.nowMs() + kQueuedCmdPauseMs;
}

// ---------------------------------------------------------------------------------------------
// Command line

bool TTerminal_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Cmd2Send_Edit || watched == Answer_Edit)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Cmd2Send_EditKeyPress(kKeyEnter);
            return true;
        }
        if (watched == Cmd2Send_Edit && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            Cmd2Send_EditKeyDown(key == Qt::Key_Up ? kKeyUp : kKeyDown);
            return true;
        }
    }
    if (watched == LastCmds_ComboBox && event->type() == QEvent::FocusOut && LastCmds_ComboBox->isVisible() &&
        !LastCmds_ComboBox->view()->isVisible())
        LastCmds_ComboBoxSelect();
    return QDialog::eventFilter(watched, event);
}

void TTerminal_Form::placeHistoryList()
{
    const QRect r = Cmd2Send_Edit->geometry();
    LastCmds_ComboBox->setGeometry(QRect(Cmd2Send_Edit->mapTo(this, QPoint(0, 0)), r.size()));
    LastCmds_ComboBox->raise();
}

void TTerminal_Form::hideHistoryList()
{
    LastCmds_ComboBox->hidePopup();
    LastCmds_ComboBox->hide();
}

void TTerminal_Form::Cmd2Send_EditKeyPress(int key)
{
    if (key != kKeyEnter)
        return;
    // 1.
    if (LastCmds_ComboBox->isVisible() && LastCmds_ComboBox->count() > 0 && LastCmds_ComboBox->currentIndex() >= 0)
        Cmd2Send_Edit->setText(LastCmds_ComboBox->currentText());
    hideHistoryList();
    // 2. and 3.
    if (bNewDeviceCmd)
        return;
    Answer_Edit->clear();
    QString cmd = Cmd2Send_Edit->text();
    if (Parse_Cmd_Str->isChecked()) {
        QString parsed;
        ParseString(cmd, parsed);
        cmd = parsed;
    }
    if (IsProtocol(protocol(), enASCII_INTERPRETER))
        cmd += LineEnding(Endekennung_ComboBox->currentIndex());
    DevCmd.sCmd = cmd;
    DevCmd.iRemoteCtrlIndex = -1;
    bAdd2LastCmds = true;
    bNewDeviceCmd = true;
}

void TTerminal_Form::Cmd2Send_EditKeyDown(int key)
{
    const int count = LastCmds_ComboBox->count();
    if (count == 0 || (key != kKeyUp && key != kKeyDown))
        return;
    if (!LastCmds_ComboBox->isVisible()) {
        if (count == 1)
            LastCmds_ComboBox->setCurrentIndex(0);
        placeHistoryList();
        LastCmds_ComboBox->show();
        LastCmds_ComboBox->showPopup();
    }
    const int current = LastCmds_ComboBox->currentIndex();
    if (key == kKeyDown && current < count - 1)
        LastCmds_ComboBox->setCurrentIndex(current + 1);
    else if (key == kKeyUp && current > 0)
        LastCmds_ComboBox->setCurrentIndex(current - 1);
}

void TTerminal_Form::LastCmds_ComboBoxSelect()
{
    if (LastCmds_ComboBox->count() > 0 && LastCmds_ComboBox->currentIndex() >= 0)
        Cmd2Send_Edit->setText(LastCmds_ComboBox->currentText());
    hideHistoryList();
}

void TTerminal_Form::Varek_request_ButtonClick()
{
    Answer_Edit->clear();
    hideHistoryList();
    SendData(Cmd2Send_Edit);
}

void TTerminal_Form::SendData(QLineEdit *DataEdit)
{
    // 1. and 2.
    if (bNewDeviceCmd)
        return;
    Answer_Edit->clear();
    // 3.
    if (IsModbusProtocol(protocol())) {
        ModbusRequestFields f;
        f.bTcp = IsProtocol(protocol(), enMODBUS_RTU_TCP_IP_INTERPRETER);
        f.sSlaveAddress = SlaveAddress_Edit->text();
        f.sTransactionID = DevParaDetails.sTransactionID;
        f.sProtocolID = DevParaDetails.sProtocolID;
        f.sUnitID = DevParaDetails.sUnitID;
        f.iFctIndex = FunctionCode_ComboBox->currentIndex();
        f.iDevIdCodeIndex = ReadDevIdCode_ComboBox->currentIndex();
        f.sRegisterAddress = RegisterAddress_Edit->text();
        f.sRegisterCount = RegisterCount_Edit->text();
        f.sData = DataEdit ? DataEdit->text() : QString();
        const std::optional<QString> request = BuildModbusRequestText(f, uReqAddress);
        if (!request)
            return;  // no function code chosen: nothing to send
        Cmd2Send_Edit->setText(*request);
    }
    // 4. and 5.
    QString cmd;
    ParseString(Cmd2Send_Edit->text(), cmd);
    if (IsProtocol(protocol(), enASCII_INTERPRETER))
        cmd += LineEnding(Endekennung_ComboBox->currentIndex());
    // 6.
    DevCmd.sCmd = cmd;
    bAdd2LastCmds = true;
    DevCmd.iRemoteCtrlIndex = -1;
    bNewDeviceCmd = true;
}

void TTerminal_Form::ChangeBaudrate_TerminalView_ComboBoxChange()
{
    if (DeviceReaderThread)
        DeviceReaderThread->SetNewBaudrate(StrToIntDef(ChangeBaudrate_TerminalView_ComboBox->currentText(), 9600));
}

void TTerminal_Form::Erase_TerminalView_ButtonClick()
{
    InputOutput_Memo->clear();
}

void TTerminal_Form::AdjustDialog()
{
    Endekennung_Panel->hide();
    const QString p = protocol();
    if (IsModbusProtocol(p)) {
        Modbus_PageControl->show();
        Cmd2Send_Label->hide();
        Cmd2Send_Edit->hide();
        Varek_request_Button->hide();
        Disable_AutoInstValues_CheckBox->show();
        AdjustRegisterComboBox();
    } else if (IsProtocol(p, enVAREK_INTERPRETER)) {
        Modbus_PageControl->hide();
        Cmd2Send_Label->show();
        Cmd2Send_Edit->show();
        Varek_request_Button->show();
        Disable_AutoInstValues_CheckBox->show();
        Varek_request_Button->setText(QStringLiteral("Lesen/Schreiben"));
    } else if (IsProtocol(p, enASCII_INTERPRETER)) {
        Modbus_PageControl->hide();
        Endekennung_Panel->show();
        Cmd2Send_Label->show();
        Cmd2Send_Edit->show();
        Varek_request_Button->show();
        Varek_request_Button->setText(QStringLiteral("Lesen/Schreiben"));
        Disable_AutoInstValues_CheckBox->hide();
        Switch_Modbus_Varek_Button->hide();
    }
}

void TTerminal_Form::IO_Data_CheckBoxClick()
{
    const bool on = IO_Data_CheckBox->isChecked();
    if (IO_Data_Form)
        IO_Data_Form->setVisible(on);
    if (DeviceReaderThread) {
        DeviceReaderThread->ActiveIODataLog(on);
        DeviceReaderThread->IODataLogWithCommPort(on);
    }
}

void TTerminal_Form::Disable_AutoInstValues_CheckBoxClick()
{
    if (!DeviceReaderThread)
        return;
    if (Disable_AutoInstValues_CheckBox->isChecked())
        DeviceReaderThread->ResetBlockMode();
    else
        DeviceReaderThread->SetBlockMode();
}

// ---------------------------------------------------------------------------------------------
// Register pages

void TTerminal_Form::AdjustRegisterComboBox()
{
    Parameter_predef_Register_ComboBox->clear();
    Parameter_manual_Register_ComboBox->clear();
    const RegisterLists lists = BuildRegisterLists(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs);
    Parameter_predef_Register_ComboBox->addItems(lists.predefined);
    Parameter_manual_Register_ComboBox->addItems(lists.manual);
    Parameter_predef_Register_ComboBox->setCurrentIndex(-1);
    Parameter_manual_Register_ComboBox->setCurrentIndex(-1);
}

std::optional<RegisterChoice> TTerminal_Form::registerComboBoxChange(QComboBox *box) const
{
    return ChooseRegister(pInterprSettings->ModbusRTU.aRegisterDef, box->count(), box->currentIndex(),
                          box->currentText(), bModbusWrite);
}

void TTerminal_Form::applyRegisterChoice(const RegisterChoice &choice)
{
    RegisterAddress_Edit->setText(QString::number(choice.uRegAddr));
    RegisterCount_Edit->setText(choice.sCount);
    if (choice.iFctIndex >= 0)
        FunctionCode_ComboBox->setCurrentIndex(choice.iFctIndex);
}

void TTerminal_Form::Parameter_manual_Register_ComboBoxChange()
{
    const std::optional<RegisterChoice> choice = registerComboBoxChange(Parameter_manual_Register_ComboBox);
    if (!choice)
        return;
    applyRegisterChoice(*choice);
    if (choice->iResult == 1) {
        Modbus_manual_register_read_write_RadioGroup->SetItemIndex(kReadItem);
        read_write_RadioGroup_Click(manualPage(), false);
    }
}

void TTerminal_Form::Parameter_predef_Register_ComboBoxChange()
{
    const std::optional<RegisterChoice> choice = registerComboBoxChange(Parameter_predef_Register_ComboBox);
    if (!choice)
        return;
    applyRegisterChoice(*choice);
    if (choice->iResult == 1) {
        Modbus_predef_register_read_write_RadioGroup->SetItemIndex(kReadItem);
        read_write_RadioGroup_Click(predefPage(), false);
        Modbus_predef_register_read_write_RadioGroup->setEnabled(false);
    } else {
        Modbus_predef_register_read_write_RadioGroup->setEnabled(true);
    }
}

void TTerminal_Form::RegisterAddress_EditChange()
{
    const int32_t addr = std::max(0, StrToIntDef(RegisterAddress_Edit->text(), 0));
    const TRegisterCatalogue &catalogue = pInterprSettings->ModbusRTU.aRegisterDef;
    const int selected = Parameter_manual_Register_ComboBox->currentIndex();
    if (selected >= 0 && selected < catalogue.size() && catalogue[selected].uRegAddr == addr)
        return;
    Parameter_manual_Register_ComboBox->setCurrentIndex(-1);
    const int32_t index = CatalogueIndexOfAddress(catalogue, uint16_t(addr));
    if (index >= 0 && index < Parameter_manual_Register_ComboBox->count())
        Parameter_manual_Register_ComboBox->setCurrentIndex(index);
}

void TTerminal_Form::read_write_RadioGroup_Click(const RegisterPage &page, bool bSetFunctionCode)
{
    if (page.group->ItemIndex() == kWriteItem) {
        page.button->setText(QStringLiteral("Schreiben"));
        if (bSetFunctionCode)
            FunctionCode_ComboBox->setCurrentIndex(enFCT_CODE_WRITE_MULTIPLE_REG);
        page.dataEdit->setEnabled(true);
        setGrey(page.dataEdit, false);
        page.dataLabel->setEnabled(true);
        bModbusWrite = true;
    } else {
        setReadMode(page, bSetFunctionCode);
    }
}

void TTerminal_Form::setReadMode(const RegisterPage &page, bool bSetFunctionCode)
{
    page.button->setText(QStringLiteral("Lesen"));
    if (bSetFunctionCode)
        FunctionCode_ComboBox->setCurrentIndex(StrToIntDef(RegisterAddress_Edit->text(), 0) > 40000
                                                   ? enFCT_CODE_READ_HOLDING_REGS
                                                   : enFCT_CODE_READ_INPUT_REGS);
    page.dataEdit->setEnabled(false);
    setGrey(page.dataEdit, true);
    page.dataLabel->setEnabled(false);
    bModbusWrite = false;
}

void TTerminal_Form::FunctionCode_ComboBoxChange()
{
    const bool devId = FunctionCode_ComboBox->currentIndex() == enFCT_CODE_READ_DEVICE_IDENTIFICATION;
    Parameter_manual_Register_ComboBox->setVisible(!devId);
    ReadDevIdCode_ComboBox->setVisible(devId);
    for (QWidget *w : std::initializer_list<QWidget *>{RegisterAddress_Label, RegisterAddress_Edit, RegisterCount_Label,
                                                       RegisterCount_Edit, Modbus_manual_register_read_write_RadioGroup})
        w->setEnabled(!devId);
    if (!devId)
        return;
    // Reading mode without giving up the chosen identification function.
    Modbus_manual_register_read_write_RadioGroup->SetItemIndex(kReadItem);
    setReadMode(manualPage(), false);
    MODBUS_DevId_Form->show();
}

void TTerminal_Form::Add_Varek_Default_Modbus_Input_Register()
{
    AddVarekDefaultInputRegisters(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs, isFamilyDevice(),
                                  language());
}

void TTerminal_Form::Add_Varek_Default_Modbus_Holding_Register()
{
    AddVarekDefaultHoldingRegisters(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs, isFamilyDevice());
}

int32_t TTerminal_Form::GetModbusRegisterAddress(const QString &sRegName) const
{
    return ::GetModbusRegisterAddress(pInterprSettings->ModbusRTU.aRegisterDef, sRegName);
}
