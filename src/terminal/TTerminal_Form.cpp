/*
 * Runs the modal terminal window in which a user exchanges commands with one instrument.
 * SetDeviceDetails must come before ShowModal, because it fills the interpreter settings that
 * opening the link reads. Showing the window opens the link, starts the reader thread and then the
 * timer, whose ticks collect finished commands, show answers or errors, and push queued sequences
 * forward. Typed text and register requests alike go out through the session's single command
 * slot, so nothing new is accepted while a command is pending. The flags bSwitchInterpreter and
 * bFW_Update tell the pump which sequence is under way and decide whether the window may close.
 */
#include "terminal/TTerminal_Form.h"

#include "ui/Language.h"

#include <QEvent>

#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/ReaderThread.h"
#include "terminal/TFirmwareUpdate.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TInfoDialog_Form.h"
#include "terminal/TInstValChart_Form.h"
#include "terminal/TInterpreterInfo_Form.h"
#include "terminal/TProtocolSwitch.h"
#include "terminal/TXMODEM_Info_Form.h"
#include "terminal/TIoDataPanesSink.h"
#include "terminal/TMODBUS_DevId_Form.h"
#include "terminal/TerminalFormParts.h"
#include "terminal/TerminalForms.h"
#include "terminal/TerminalRules.h"
#include "ui/Companion.h"
#include "ui/Prompts.h"
#include "ui/ScreenFit.h"
#include "ui/TRadioGroup.h"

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
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMinWidth = 748;
constexpr int kMinHeight = 392;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 560;
// eventFilter translates the Qt keys into these codes before it calls the key handlers, so the
// handlers never compare with Qt::Key values.
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

QString caption() { return QLatin1String(kTerminalCaption); }

}  // namespace

// The settings pointer starts on the window's own record, so it is valid before a device has been
// set.
TTerminal_Form::TTerminal_Form(QWidget *parent) : QDialog(parent), pInterprSettings(&IntSettings)
{
    setObjectName(QStringLiteral("Terminal_Form"));
    setWindowTitle(QStringLiteral("Terminal"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
    BuildWidgets(this, kPumpIntervalMs);
    // Needs the widgets from BuildWidgets, since it connects them and installs event filters on
    // them directly.
    connectControls();
    MODBUS_DevId_Form = new TMODBUS_DevId_Form(this);
    XMODEM_Info_Form = new TXMODEM_Info_Form(this);
    InfoDialog_Form = new TInfoDialog_Form(this);
    InterpreterInfo_Form = new TInterpreterInfo_Form(this);
    // Double clicks on the register pages and on the answer label have no signal to connect to;
    // eventFilter catches them and calls Panel1DblClick.
    Modbus_PageControl->installEventFilter(this);
    Answer_Label->installEventFilter(this);
    iFamilyAccessCode = FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE;
    connect(FW_Update_Button, &QPushButton::clicked, this, &TTerminal_Form::FW_Update_ButtonClick);
    connect(Switch_Modbus_Varek_Button, &QPushButton::clicked, this, &TTerminal_Form::Switch_Modbus_Varek_ButtonClick);
    // The window owns the sinks, while startReader hands the reader plain pointers to them. They
    // must therefore outlive the reader thread.
    m_memoSink = std::make_unique<MemoLogSink>(InputOutput_Memo);
    m_labelSink = std::make_unique<LabelCaptionSink>(Connection_Status_Label);
    m_messageSink = std::make_unique<PromptMessageSink>(this);

    // FormCreate.
    IntSettings.ModbusRTU.aRegisterDef = VarekDefaultModbusRegisters();
    for (const char *desc : aMODBUS_FCT_CODES_DESC)
        FunctionCode_ComboBox->addItem(QString::fromLatin1(desc));
    for (const char *desc : aMODBUS_READ_DEV_ID_CODES_DESC)
        ReadDevIdCode_ComboBox->addItem(QString::fromLatin1(desc));
    // Qt selects the first entry when items go into an empty combo box. Index -1 undoes this, so
    // that no function code counts as chosen until the user picks one.
    FunctionCode_ComboBox->setCurrentIndex(-1);
    ReadDevIdCode_ComboBox->setCurrentIndex(-1);
    Endekennung_ComboBox->addItems(LineEndingNames(german()));
    Endekennung_ComboBox->setCurrentIndex(1);
    QStringList baudrates;
    TSerialIOClass::GetBaudrateList(baudrates);
    if (!baudrates.isEmpty())
        ChangeBaudrate_TerminalView_ComboBox->addItems(baudrates);
    SetEditGrey(Answer_Edit, true);
    // Comes after the line endings are filled and preselected: it rebuilds that list and puts back
    // the index it finds, here 1.
    RetranslateUi();
}

TTerminal_Form::~TTerminal_Form()
{
    // The timer stops first so that no pump step runs during teardown. CloseObjects then ends the
    // reader while the sinks and widgets it writes to still exist; the members are destroyed only
    // after this body.
    Timer1->stop();
    CloseObjects();
    ReleaseCompanions(this);
}

// ---------------------------------------------------------------------------------------------
// Controls

void TTerminal_Form::connectControls()
{
    connect(Cmd2Send_Edit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { CmdLine_PopupMenu->popup(Cmd2Send_Edit->mapToGlobal(pos)); });
    connect(Timer1, &QTimer::timeout, this, &TTerminal_Form::Timer1Timer);
    connect(Varek_request_Button, &QPushButton::clicked, this, &TTerminal_Form::Varek_request_ButtonClick);
    connect(Erase_TerminalView_Button, &QPushButton::clicked, this, &TTerminal_Form::Erase_TerminalView_ButtonClick);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. OpenCOM can
    // thus preselect the device's rate without sending a baud rate change to the reader.
    connect(ChangeBaudrate_TerminalView_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::ChangeBaudrate_TerminalView_ComboBoxChange);
    connect(LastCmds_ComboBox, &QComboBox::activated, this, &TTerminal_Form::LastCmds_ComboBoxSelect);
    // QCheckBox emits clicked for user action only, so the setChecked calls made while a device is
    // being set up do not reach these handlers.
    connect(IO_Data_CheckBox, &QCheckBox::clicked, this, &TTerminal_Form::IO_Data_CheckBoxClick);
    connect(Disable_AutoInstValues_CheckBox, &QCheckBox::clicked, this,
            &TTerminal_Form::Disable_AutoInstValues_CheckBoxClick);
    Cmd2Send_Edit->installEventFilter(this);
    Answer_Edit->installEventFilter(this);
    LastCmds_ComboBox->installEventFilter(this);
    connect(Parameter_predef_Register_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::Parameter_predef_Register_ComboBoxChange);
    connect(Modbus_predef_register_read_write_RadioGroup, &TRadioGroup::ItemClicked, this,
            [this] { read_write_RadioGroup_Click(predefPage()); });
    connect(predef_register_request_Button, &QPushButton::clicked, this,
            [this] { SendData(Data_predef_register_Edit); });
    connect(Parameter_manual_Register_ComboBox, &QComboBox::activated, this,
            &TTerminal_Form::Parameter_manual_Register_ComboBoxChange);
    // Unlike textEdited, textChanged also fires when code writes into the field, so the handler
    // follows addresses filled in by the program too.
    connect(RegisterAddress_Edit, &QLineEdit::textChanged, this, &TTerminal_Form::RegisterAddress_EditChange);
    connect(FunctionCode_ComboBox, &QComboBox::activated, this, &TTerminal_Form::FunctionCode_ComboBoxChange);
    connect(Modbus_manual_register_read_write_RadioGroup, &TRadioGroup::ItemClicked, this,
            [this] { read_write_RadioGroup_Click(manualPage()); });
    connect(manual_register_request_Button, &QPushButton::clicked, this,
            [this] { SendData(Data_manual_register_Edit); });
}

// Bundles the four widgets of one register page, so that resetting, retranslating and the
// read/write choice are written once for both pages.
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

// Blocks until the window closes and returns the code set in done: 1 after a protocol switch, 2
// otherwise.
int TTerminal_Form::ShowModal()
{
    return exec();
}

// The order of the steps matters. The device values come first because the later steps read
// DevParaDetails; then the settings record is chosen, since the rest writes through
// pInterprSettings. applyLinkSettings stores the protocol name that applyProtocolDefaults tests,
// and that step sets the automatic-telegram flag that applyLiveValuePreset evaluates.
void TTerminal_Form::SetDeviceDetails(const TTerminalDeviceDetails &details)
{
    takeDeviceValues(details);
    Switch_Modbus_Varek_Button->setVisible(details.iDisableCI == 0);
    const bool bFamily = isFamilyDevice();
    // A family device works on the window's own settings even when the caller supplies a
    // description, so bFamily and bWithDescription are never both true.
    const bool bWithDescription = !bFamily && details.Settings.has_value();
    chooseSettings(bWithDescription ? &*details.Settings : nullptr);
    applyLinkSettings(details, bWithDescription);
    applyProtocolDefaults(bWithDescription);
    bool bSwitchEnabled = true;
    // The last argument is also an output: it turns false for a device that is neither of the
    // family nor described.
    applyLiveValuePreset(bFamily, bWithDescription, bSwitchEnabled);
    // The switch is offered on the maker's protocol and on Modbus RTU only.
    if (!ProtocolSwitchSupported(DevParaDetails.sInterpreter)) {
        bSwitchEnabled = false;
        Switch_Modbus_Varek_Button->hide();
    }
    // Kept because the pump restores the button to this state once no queued command is left.
    m_bSwitchEnabled = bSwitchEnabled;
    Switch_Modbus_Varek_Button->setEnabled(bSwitchEnabled);
    FW_Update_Button->setEnabled(FirmwareUpdateSupported(DevParaDetails.sInterpreter));
    if (InstValues_Form)
        InstValues_Form->GroupBox1->setTitle(InstValuesGroupCaption(*pInterprSettings));
    resetPages();
    // Only the reset sequence of the active protocol is filled. The other list is emptied, so no
    // commands of a previously shown device remain in it.
    const QString &protocol = pInterprSettings->sInterpreter;
    slResetSeq_VAREK = IsProtocol(protocol, enVAREK_INTERPRETER) ? SequenceItems(details.sResetSeq_VAREK)
                                                                 : QStringList();
    slResetSeq_MODBUS_RTU = IsProtocol(protocol, enMODBUS_RTU_INTERPRETER)
                                ? SequenceItems(details.sResetSeq_MODBUS_RTU)
                                : QStringList();
}

void TTerminal_Form::takeDeviceValues(const TTerminalDeviceDetails &details)
{
    DevParaDetails = details.DevPara;
    iPW_4_CI = details.iPW4CI;
    sCmd_4_SavePara = details.sCmd4SavePara;
    iValue_4_SavePara = details.iCmdValue4SavePara;
    sFW_File_Ext = details.sFW_File_Extension;
    sFW_PartOfFilename = details.sFileNamePart;
    iPW_4_FB = details.iPW4FB;
    iBaudrate_4_Bootloader = details.iBaudrate4Bootloader;
    m_sLanguage = details.sLanguage;
}

// In both cases the pointer ends on a member of this window, so it stays valid after the caller's
// details are gone.
void TTerminal_Form::chooseSettings(const TInterpreterSettings *description)
{
    // The caller's settings are copied: the window never changes the caller's record.
    if (description) {
        m_DescriptionSettings = *description;
        pInterprSettings = &m_DescriptionSettings;
    } else {
        pInterprSettings = &IntSettings;
    }
}

void TTerminal_Form::applyLinkSettings(const TTerminalDeviceDetails &details, bool bWithDescription)
{
    TInterpreterSettings &s = *pInterprSettings;
    s.sInterpreter = DevParaDetails.sInterpreter;
    s.sIdentifikationsNummer = DevParaDetails.sId;
    // A description keeps its own polling flag. Otherwise polling starts switched off, and
    // applyLiveValuePreset may turn it on for a family device.
    if (!bWithDescription)
        s.bPollInstValues = false;
    // Cleared for each device, because applyProtocolDefaults only ever sets it to true and a value
    // from the previous device would otherwise survive.
    s.bDeviceWithAutoInstValues = false;
    // ASCII gets a timeout of 1 in both directions, whatever the caller passes; the other
    // protocols take the caller's values.
    const bool bAscii = IsProtocol(s.sInterpreter, enASCII_INTERPRETER);
    s.iTimeoutRead = bAscii ? 1 : details.iTimeoutRead;
    s.iTimeoutWrite = bAscii ? 1 : details.iTimeoutWrite;
    s.iDelayTimeAfterCmd = details.iDelayTimeAfterCmd;
    s.uNumRetries = 0;
    // An interval of 0 means not set and becomes 1000.
    s.iPollIntervall = uPollIntervall != 0 ? int32_t(uPollIntervall) : 1000;
    // Removes a protocol type left by an earlier queued command, so that typed commands follow the
    // configured protocol again; see commandProtocolType.
    m_session.Command().iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;

    SlaveAddress_Edit->setText(DevParaDetails.sId);
    s.ModbusRTU.iSlaveAddress = StrToIntDef(DevParaDetails.sId, 1);
    // The casts keep the low bits only: a transaction ID of 65537 becomes 1, and so does a unit ID
    // of 257.
    s.ModbusMBAP_Header.uTransaction_ID = uint16_t(StrToIntDef(DevParaDetails.sTransactionID, 0));
    s.ModbusMBAP_Header.uProtocol_ID = uint16_t(StrToIntDef(DevParaDetails.sProtocolID, 0));
    s.ModbusMBAP_Header.uUnit_ID = uint8_t(StrToIntDef(DevParaDetails.sUnitID, 0));
}

void TTerminal_Form::applyProtocolDefaults(bool bWithDescription)
{
    TInterpreterSettings &s = *pInterprSettings;
    if (IsProtocol(s.sInterpreter, enMODBUS_RTU_INTERPRETER) ||
        IsProtocol(s.sInterpreter, enMODBUS_RTU_TCP_IP_INTERPRETER)) {
        Switch_Modbus_Varek_Button->setText(QStringLiteral("MODBUS-RTU >> VAREK"));
        if (IsProtocol(s.sInterpreter, enMODBUS_RTU_TCP_IP_INTERPRETER))
            Switch_Modbus_Varek_Button->hide();
        // Set through code, so only the display changes here; block mode is switched when the user
        // clicks the box.
        Disable_AutoInstValues_CheckBox->setEnabled(true);
        Disable_AutoInstValues_CheckBox->setChecked(true);
    } else if (IsProtocol(s.sInterpreter, enVAREK_INTERPRETER)) {
        // A description brings its own framing, line endings and checksum rules, which these
        // defaults must not overwrite.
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
        // With \"0\", or with a description, the user may operate the check box. With \"6\" and no
        // description, the box is unticked and locked, the telegram number is cleared and the
        // instrument counts as sending by itself. Unreadable text becomes 99 and takes the same
        // path as \"6\".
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
}

// Needs the finished settings, because the button texts and the visible controls depend on the
// protocol. It also clears the texts of the previous showing.
void TTerminal_Form::resetPages()
{
    for (const RegisterPage &page : {predefPage(), manualPage()}) {
        page.group->SetItemIndex(kRegisterReadItem);
        read_write_RadioGroup_Click(page);
        SetEditGrey(page.dataEdit, true);
        page.button->setText(registerButtonText(page));
    }
    // The manual page follows its function code again (a previous showing may have left it on 43).
    FunctionCode_ComboBoxChange();
    AdjustDialog();
    Cmd2Send_Edit->clear();
    Answer_Edit->clear();
    InputOutput_Memo->clear();
    // Visibility depends on the firmware file extension alone, whereas SetDeviceDetails enables
    // the button by protocol. Both must agree before an update can be started.
    FW_Update_Button->setVisible(!sFW_File_Ext.isEmpty());
}

// On the VAREK protocol a family device with sTT \"0\" is polled for telegram 6. With \"6\" it
// keeps sending by itself and gets its own timeouts and interval. With \"3\" the automatic flag
// set earlier is taken back and polling stays off. A described device outside the family keeps its
// own values.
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
    applyLiveValueTables(bFamily, bWithDescription);
}

void TTerminal_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for them would clear the queue and reopen the link in the middle
    // of work.
    if (!event->spontaneous())
        FormShow();
}

void TTerminal_Form::FormShow()
{
    fitToScreen();
    // Each showing starts without a leftover sequence. The two flags must be 0 as well, because
    // closing, error reporting and the result of the window all depend on them.
    m_session.ClearQueue();
    bSwitchInterpreter = 0;
    bFW_Update = 0;
    OpenCOM();
    Timer1->start();
    if (Cmd2Send_Edit->isVisible())
        Cmd2Send_Edit->setFocus();
    placeHistoryList();
    startLoggerConfigRequest();
}

void TTerminal_Form::fitToScreen()
{
    FitWindowToScreen(this);
}

// A firmware update holds the window for as long as its state is not 0, even between two commands.
// A protocol switch holds it only while a command is pending, which lets handleFinishedCommand
// close the window after the last one.
bool TTerminal_Form::SequenceRunning() const
{
    // Without a reader thread nothing can run, and nothing may hold the window open.
    return m_session.Reader() && (bFW_Update != 0 || (bSwitchInterpreter == 1 && m_session.CommandPending()));
}

// QDialog routes the close box through reject and ignores the close event if the window is still
// visible afterwards, so returning early is enough to keep it open.
void TTerminal_Form::reject()
{
    // Escape and the close box: a firmware update or a protocol switch cut half-way would leave
    // the instrument in its boot loader or without its closing commands.
    if (SequenceRunning())
        return;
    QDialog::reject();
}

// Accepting and rejecting both end here, so the clean-up runs whichever way the dialog is closed.
// The code passed in is replaced by 1 or 2.
void TTerminal_Form::done(int result)
{
    Q_UNUSED(result);
    FormClose();
    QDialog::done(bSwitchInterpreter == 1 ? 1 : 2);
}

// Stops the timer first, so no pump step meets a link that is being freed. The reader ends before
// the companion windows close, because it may still be writing to their panes.
void TTerminal_Form::FormClose()
{
    Timer1->stop();
    m_session.DropPending();
    CloseObjects();
    // Closing the grid unticks its chart box, which closes the chart; the chart is closed here too
    // in case it was opened on its own.
    for (QWidget *companion : std::initializer_list<QWidget *>{IO_Data_Form, InstValues_Form, InstValChart_Form,
                                                              XMODEM_Info_Form, InterpreterInfo_Form,
                                                              MODBUS_DevId_Form})
        CloseCompanion(companion);
}

// ---------------------------------------------------------------------------------------------
// Link

void TTerminal_Form::setSendingEnabled(bool enabled)
{
    predef_register_request_Button->setEnabled(enabled);
    manual_register_request_Button->setEnabled(enabled);
    Varek_request_Button->setEnabled(enabled);
    // On Modbus RTU the command line stays disabled even with an open link: requests are built
    // from the register page, and SendData only uses the line to hold the finished text.
    Cmd2Send_Edit->setEnabled(enabled && !IsProtocol(protocol(), enMODBUS_RTU_INTERPRETER));
}

// May be called with a link still open, since it closes the old one first. On failure the window
// stays open with sending disabled.
void TTerminal_Form::OpenCOM()
{
    CloseObjects();
    const int baudIndex = ChangeBaudrate_TerminalView_ComboBox->findText(DevParaDetails.sBaudrate);
    // A rate missing from the list leaves the present selection alone; the link is opened from
    // DevParaDetails either way.
    if (baudIndex >= 0)
        ChangeBaudrate_TerminalView_ComboBox->setCurrentIndex(baudIndex);
    if (!m_session.OpenLink(TerminalInterfaceString(DevParaDetails))) {
        Prompts().Message(caption(), OpenFailedText(IsSerialDevice(DevParaDetails)), IPrompts::Icon::Error);
        setSendingEnabled(false);
        setWindowTitle(QStringLiteral("Terminal "));
        return;
    }
    // Must come before startReader, which passes the settings on to the new thread.
    raiseReadTimeoutToMinimum();
    startReader();
    setSendingEnabled(true);
    setWindowTitle(TerminalCaption(DevParaDetails));
}

// Ensures that the read timeout leaves time for an answer of the expected length at the device's
// baud rate. If the minimum is 900, a timeout of 500 is raised to 900 after a message, while 1200
// stays. Nothing happens when no answer length is known, or on ASCII, which keeps its timeout of
// 1.
void TTerminal_Form::raiseReadTimeoutToMinimum()
{
    TInterpreterSettings &s = *pInterprSettings;
    const int32_t n = ExpectedAnswerLength(s);
    if (n <= 0 || IsProtocol(s.sInterpreter, enASCII_INTERPRETER))
        return;
    const int32_t minimum = MinimumReadTimeout(n, DevParaDetails.sBaudrate);
    if (s.iTimeoutRead < minimum) {
        Prompts().Message(caption(), ReadTimeoutRaisedText(s.iTimeoutRead, minimum));
        s.iTimeoutRead = minimum;
    }
}

void TTerminal_Form::startReader()
{
    const TInterpreterSettings &s = *pInterprSettings;
    if (InstValues_Form && (s.bPollInstValues || s.bDeviceWithAutoInstValues))
        ShowCompanion(this, InstValues_Form);
    // Replacing the sink destroys the previous one, which is allowed only because OpenCOM has
    // already ended the reader that used it. Without a monitor window the reader gets a null
    // pointer.
    m_ioSink = IO_Data_Form ? std::make_unique<TIoDataPanesSink>(IO_Data_Form->IO_ASCII_RichEdit,
                                                            IO_Data_Form->IO_BINAER_RichEdit)
                            : nullptr;
    ReaderControls controls;
    controls.commandLog = m_memoSink.get();
    controls.label = m_labelSink.get();
    controls.messages = m_messageSink.get();
    controls.ioMonitor = m_ioSink.get();
    attachLiveValueWindows(controls);
    const bool ioLog = IO_Data_CheckBox->isChecked();
    m_session.StartReader(s, controls, german(), IsModbusProtocol(s.sInterpreter), ioLog);
    SetCompanionVisible(this, IO_Data_Form, ioLog);
}

// Lets go of the live-value windows before the link and its reader go. OpenCOM, FormClose and the
// destructor all come through here, so both steps must cope with a link that is already closed.
void TTerminal_Form::CloseObjects()
{
    detachLiveValueWindows();
    m_session.CloseLink();
}

// ---------------------------------------------------------------------------------------------
// Command pump

void TTerminal_Form::QueueCommand(const QString &sCmd, int32_t iInterpreterType, const QString &sErrorKey)
{
    m_session.QueueCommand(sCmd, iInterpreterType, sErrorKey);
}

void TTerminal_Form::StartCommandSequence()
{
    m_session.StartCommandSequence();
}

// A queued command can carry its own protocol type, which differs from the configured one during a
// protocol switch. Error reports and answers must follow the type of the command, not that of the
// window. An unknown protocol name yields enLAST_ITEM.
int32_t TTerminal_Form::commandProtocolType() const
{
    const TReaderCmd &cmd = m_session.Command();
    if (cmd.iInterpreterType != INTERPRETER_TYPE_USE_CONFIGURED)
        return cmd.iInterpreterType;
    return InterpreterTypeFromName(protocol()).value_or(enLAST_ITEM);
}

void TTerminal_Form::Timer1Timer()
{
    // The timer rests during the step, because a message box can run its own event loop and a
    // further tick would then re-enter the pump.
    Timer1->stop();
    // Precedes collecting, because the next queued command takes over the session's command record
    // and with it the text needed for the history.
    addSentCommandToHistory();
    if (m_session.CollectFinished()) {
        // False means that the window has been closed, so the timer must not be started again.
        if (!handleFinishedCommand())
            return;
    } else if (bFW_Update == 2 && m_session.CommandPending()) {
        refreshFirmwareProgress();
    }
    Timer1->start();
}

// Puts the newest command on top. Inserting into an empty combo box makes Qt select the entry, so
// a missing selection is restored; otherwise the next Enter or arrow key would start from an entry
// nobody chose.
void TTerminal_Form::addSentCommandToHistory()
{
    if (!bAdd2LastCmds)
        return;
    bAdd2LastCmds = false;
    const bool noSelection = LastCmds_ComboBox->currentIndex() < 0;
    LastCmds_ComboBox->insertItem(0, m_session.Command().sCmd);
    if (noSelection)
        LastCmds_ComboBox->setCurrentIndex(-1);
}

// Processes the result of one command and then decides how to go on. Everything that needs the
// result must happen before TakeNextQueuedCmd, which moves the command slot on to the next entry.
bool TTerminal_Form::handleFinishedCommand()
{
    TReaderCmd &cmd = m_session.Command();
    if (bFW_Update == 2)
        iXMODEM_Send_Error = cmd.iError;
    if (bRead_VKR_Config && cmd.iError == ERROR_INTERPRETER_CMD_TIMEOUT)
        cmd.iError = 0;  // the logger ends its configuration answer by silence
    // One of three outcomes follows: the exception text, an error report or the answer.
    // takeLoggerConfiguration returns true when it has used up the answer itself, which then does
    // not appear in the answer field.
    if (cmd.iError == ERROR_INTERPRETER_MODBUS_EXCEPTION)
        Prompts().Message(caption(), ModbusExceptionText(cmd.iModbusException), IPrompts::Icon::Error);
    else if (cmd.iError != 0)
        reportError();
    else if (!takeLoggerConfiguration())
        showAnswer();
    if (bFW_Update == 2 && cmd.iError == 0)
        refreshFirmwareProgress();
    finishLoggerConfigRequest();
    // While commands remain, the steps below wait; they belong to the end of a sequence.
    if (m_session.TakeNextQueuedCmd())
        return true;
    Switch_Modbus_Varek_Button->setEnabled(m_bSwitchEnabled);
    if (bSwitchInterpreter == 1) {
        // close leads to reject, which lets the window go because no command is pending any more.
        // done then reports 1, as bSwitchInterpreter is still set.
        close();
        return false;
    }
    if (bFW_Update != 0)
        advanceFirmwareUpdate();
    return true;
}

// Commands queued with a silent error key fail without notice. During a firmware update the
// reports are collected in sFW_Update_Errors instead of interrupting the sequence with message
// boxes. Failures of ASCII commands are not shown.
void TTerminal_Form::reportError()
{
    const TReaderCmd &cmd = m_session.Command();
    if (IsSilentErrorKey(m_session.CurrentErrorKey()))
        return;
    const QString report = CommandErrorReport(cmd.sCmd, cmd.iError);
    if (bFW_Update != 0)
        sFW_Update_Errors += report + QStringLiteral("\r\n");
    else if (commandProtocolType() != enASCII_INTERPRETER)
        Prompts().Message(caption(), report, IPrompts::Icon::Error);
}

void TTerminal_Form::showAnswer()
{
    const TReaderCmd &cmd = m_session.Command();
    const int32_t type = commandProtocolType();
    if (type == enMODBUS_RTU_INTERPRETER || type == enMODBUS_RTU_TCP_IP_INTERPRETER) {
        // The identification objects are fetched from the reader thread, so they can be shown only
        // while it exists.
        if (IsDeviceIdAnswer(cmd, type == enMODBUS_RTU_TCP_IP_INTERPRETER) && m_session.Reader()) {
            m_session.Reader()->GetModbusDevId(aMODBUS_DeviceIdentification);
            MODBUS_DevId_Form->ShowObjects(aMODBUS_DeviceIdentification);
        }
        // A Modbus read answer does not repeat the register address, so the address remembered
        // from the request, uReqAddress, is needed to match the values to registers.
        Answer_Edit->setText(ModbusAnswerText(cmd, type == enMODBUS_RTU_TCP_IP_INTERPRETER,
                                              pInterprSettings->ModbusRTU.aRegisterDef, uReqAddress));
        // Shows the beginning of a long answer; setText leaves the cursor at the end.
        Answer_Edit->setCursorPosition(0);
    } else if (type == enVAREK_INTERPRETER) {
        Answer_Edit->setText(Win1252::toUnicode(cmd.sCmdParaRes));
    }
}

// ---------------------------------------------------------------------------------------------
// Command line

bool TTerminal_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Modbus_PageControl || watched == Answer_Label)) {
        Panel1DblClick();
        return true;
    }
    // Returning true consumes the key, so Enter does not also trigger a default button of the
    // dialog.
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
    // Leaving the history list accepts its entry. Opening the popup also takes the focus away from
    // the combo box, hence the check that the popup view is not visible. The event itself is
    // passed on.
    if (watched == LastCmds_ComboBox && event->type() == QEvent::FocusOut && LastCmds_ComboBox->isVisible() &&
        !LastCmds_ComboBox->view()->isVisible())
        LastCmds_ComboBoxSelect();
    return QDialog::eventFilter(watched, event);
}

// Lays the history list exactly over the command line. The line's position is mapped to window
// coordinates because it may sit inside another container. This is repeated at each opening, since
// a resize can move the line.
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
    // Comes before the text is read, so that Enter on an open history list sends the selected
    // entry.
    takeHistoryChoice();
    if (m_session.CommandPending())
        return;
    Answer_Edit->clear();
    postTyped(commandText(Cmd2Send_Edit->text(), Parse_Cmd_Str->isChecked()));
}

// Requires a visible list; otherwise an old selection in the hidden list would overwrite what the
// user has just typed.
void TTerminal_Form::takeHistoryChoice()
{
    if (LastCmds_ComboBox->isVisible() && LastCmds_ComboBox->count() > 0 && LastCmds_ComboBox->currentIndex() >= 0)
        Cmd2Send_Edit->setText(LastCmds_ComboBox->currentText());
    hideHistoryList();
}

QString TTerminal_Form::commandText(const QString &typed, bool bParse) const
{
    QString cmd = typed;
    if (bParse) {
        QString parsed;
        ParseString(typed, parsed);
        cmd = parsed;
    }
    // The line ending is added after parsing, so the parser never sees it.
    if (IsProtocol(protocol(), enASCII_INTERPRETER))
        cmd += LineEnding(Endekennung_ComboBox->currentIndex());
    return cmd;
}

// Only a command accepted by the session is marked for the history; the next timer tick then
// inserts it.
void TTerminal_Form::postTyped(const QString &cmd)
{
    if (m_session.Post(cmd))
        bAdd2LastCmds = true;
}

// With three entries and none selected, Down opens the list and selects entry 0, while Up only
// opens it. A single entry is selected at once and neither key moves it. The selection stops at
// both ends instead of wrapping round.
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

// Serves both the user's choice and the loss of focus. It only copies the entry into the command
// line; sending still takes Enter or the button.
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

// On Modbus the request is built from the page's fields and written into the command line, so that
// every protocol sends from the same place. On the other protocols DataEdit is not read.
void TTerminal_Form::SendData(QLineEdit *DataEdit)
{
    if (m_session.CommandPending())
        return;
    Answer_Edit->clear();
    if (IsModbusProtocol(protocol())) {
        const std::optional<QString> request = modbusRequestText(DataEdit);
        if (!request)
            return;  // no function code chosen: nothing to send
        Cmd2Send_Edit->setText(*request);
    }
    // Parsing is always on here, whereas the Enter key follows the Parse_Cmd_Str check box.
    postTyped(commandText(Cmd2Send_Edit->text(), true));
}

// Gathers the fields of the request; the address passes through uReqAddress, which showAnswer
// needs later. A null DataEdit counts as empty data.
std::optional<QString> TTerminal_Form::modbusRequestText(const QLineEdit *DataEdit)
{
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
    return BuildModbusRequestText(f, uReqAddress);
}

// Changes the rate of the running reader only. DevParaDetails keeps its value, so the next OpenCOM
// returns to the device's own rate. Unreadable text falls back to 9600.
void TTerminal_Form::ChangeBaudrate_TerminalView_ComboBoxChange()
{
    if (ReaderThread *reader = m_session.Reader())
        reader->SetNewBaudrate(StrToIntDef(ChangeBaudrate_TerminalView_ComboBox->currentText(), 9600));
}

void TTerminal_Form::Erase_TerminalView_ButtonClick()
{
    InputOutput_Memo->clear();
}

// The line-ending panel is hidden first and shown again only for ASCII, the one protocol for which
// commandText appends an ending.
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
        Varek_request_Button->setText(tr("Lesen/Schreiben"));
    } else if (IsProtocol(p, enASCII_INTERPRETER)) {
        Modbus_PageControl->hide();
        Endekennung_Panel->show();
        Cmd2Send_Label->show();
        Cmd2Send_Edit->show();
        Varek_request_Button->show();
        Varek_request_Button->setText(tr("Lesen/Schreiben"));
        Disable_AutoInstValues_CheckBox->hide();
        Switch_Modbus_Varek_Button->hide();
    }
}

void TTerminal_Form::IO_Data_CheckBoxClick()
{
    const bool on = IO_Data_CheckBox->isChecked();
    SetCompanionVisible(this, IO_Data_Form, on);
    // Without a reader only the window is switched. The tick still counts later, because
    // startReader reads the check box again.
    if (ReaderThread *reader = m_session.Reader()) {
        reader->ActiveIODataLog(on);
        reader->IODataLogWithCommPort(on);
    }
}

void TTerminal_Form::Disable_AutoInstValues_CheckBoxClick()
{
    ReaderThread *reader = m_session.Reader();
    if (!reader)
        return;
    // The logic is inverted because the box disables the automatic values: ticked resets block
    // mode, unticked sets it.
    if (Disable_AutoInstValues_CheckBox->isChecked())
        reader->ResetBlockMode();
    else
        reader->SetBlockMode();
}

void TTerminal_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
    // Runs second so that the texts depending on protocol and page state win over the fixed ones
    // just written.
    retranslateStateTexts();
    // The line endings are a German/English table chosen by the marker, not texts of the module.
    const int ending = Endekennung_ComboBox->currentIndex();
    Endekennung_ComboBox->clear();
    Endekennung_ComboBox->addItems(LineEndingNames(IsGermanLanguage()));
    Endekennung_ComboBox->setCurrentIndex(ending);
}

void TTerminal_Form::retranslateStateTexts()
{
    // Before the first instrument the window shows its construction texts only.
    if (protocol().isEmpty())
        return;
    for (const RegisterPage &page : {predefPage(), manualPage()})
        page.button->setText(registerButtonText(page));
    if (IsProtocol(protocol(), enVAREK_INTERPRETER) || IsProtocol(protocol(), enASCII_INTERPRETER))
        Varek_request_Button->setText(tr("Lesen/Schreiben"));
    if (InstValues_Form)
        InstValues_Form->GroupBox1->setTitle(InstValuesGroupCaption(*pInterprSettings));
}

void TTerminal_Form::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so the window changes
    // language while it is open.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
