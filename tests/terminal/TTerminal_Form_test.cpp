// The terminal end to end: the window opens its own link to a simulated or independent instrument
// on a pty or loopback TCP, and the user's commands and register requests go through its reader
// thread and come back as answers, decoded values and messages.

#include "terminal/TTerminal_Form.h"

#include "core/ErrorCodes.h"
#include "sim/VarekSimInstrument.h"
#include "support/EventPump.h"
#include "support/LibmodbusPeer.h"
#include "support/LoopbackServer.h"
#include "support/ModbusPeers.h"
#include "support/PtyPair.h"
#include "support/ScopedComPort.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "terminal/QStringPrinter.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TMODBUS_DevId_Form.h"
#include "terminal/TerminalForms.h"
#include "terminal/TerminalRules.h"
#include "ui/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The simulated and libmodbus serial peers map their pty to this COM number, and serialDeviceFor()
// puts the same number into the port name. The two must agree or the window opens a port nobody
// serves. One expected window title spells it out as COM71, so it changes along with this value.
constexpr int kPort = 71;
constexpr int kAnswerWaitMs = 8000;

// Sets only the fields the tests need; whatever else the definition holds keeps its default.
TModbusRTU_RegisterDef reg(uint16_t addr, const QString &name, uint8_t type, const QString &order, int32_t mult = 1,
                           const QString &unit = QString())
{
    TModbusRTU_RegisterDef def;
    def.uRegAddr = addr;
    def.sName = name;
    def.uDataType = type;
    def.sByteOrder = order;
    def.iMultiplikator = mult;
    def.sUnit = unit;
    return def;
}

// A description's settings with a small register catalogue.
TInterpreterSettings describedModbusSettings()
{
    TInterpreterSettings s;
    // The three entries cover 30001 to 30005 without a gap: two registers for the float, two for
    // the U32, one for the S16. One read of five registers therefore decodes all of them. The
    // catalogue test also relies on this order, with Zaehler at index 1 and Temp at index 2.
    s.ModbusRTU.aRegisterDef = {
        reg(30001, QStringLiteral("Druck"), enMB_FLOAT, QStringLiteral("ABCD"), 1, QStringLiteral("hPa")),
        reg(30003, QStringLiteral("Zaehler"), enU32, QStringLiteral("CDAB")),
        reg(30005, QStringLiteral("Temp"), enS16, QStringLiteral("AB"), 10, QStringLiteral("°C")),
    };
    return s;
}

// 123456.0 as ABCD, 500000 as CDAB, -100 (shown as -10 with the multiplier 10).
void loadInputRegisters(LibmodbusPeer &server) { server.setInputRegisters(0, {0x47F1, 0x2000, 0xA120, 0x0007, 0xFF9C}); }

// Leaves Settings unset; tests that need a catalogue or polling assign it first and only then
// reach through it. The default id 01 turns up as the address at the front of the requests, as in
// "01TT\r".
TTerminalDeviceDetails serialDeviceFor(const QString &protocol, const QString &id = QStringLiteral("01"))
{
    TTerminalDeviceDetails d;
    d.DevPara.sName = QStringLiteral("unknown device");
    d.DevPara.sInterpreter = protocol;
    d.DevPara.sPort = QStringLiteral("COM%1").arg(kPort);
    d.DevPara.sBaudrate = QStringLiteral("9600");
    d.DevPara.iDatabits = 8;
    d.DevPara.sId = id;
    d.DevPara.sTT = QStringLiteral("0");
    // Also decides how long the tests with a silent instrument take, since each unanswered command
    // has to run into its timeout, and must stay well below kAnswerWaitMs.
    d.iTimeoutRead = 300;
    d.iTimeoutWrite = 300;
    d.iDelayTimeAfterCmd = 0;
    return d;
}

const QString kVarek = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
const QString kAscii = QLatin1String(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER]);
const QString kRtu = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]);

TTerminalDeviceDetails describedRtuDevice()
{
    TTerminalDeviceDetails d = serialDeviceFor(kRtu);
    d.Settings = describedModbusSettings();
    return d;
}

// Every test gets its own form, and the messages the form raises are recorded in prompts instead
// of waiting for a user. An empty prompts log is therefore the tests' proof that a command ran
// without complaint.
class TerminalTest : public ::testing::Test
{
protected:
    // Runs after the test body has returned, so the ptys and servers local to a test are already
    // gone when the form closes here. The form is destroyed while home and prompts still exist.
    void TearDown() override
    {
        form->close();
        form.reset();
    }

    // Starts from the serial description and blanks port and baud rate, so that only the IP fields
    // name the link. The zero transaction and protocol IDs appear as "0000;0000;" at the front of
    // every command sent this way.
    static TTerminalDeviceDetails tcpDevice(quint16 port)
    {
        TTerminalDeviceDetails d = serialDeviceFor(QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]));
        d.DevPara.sBaudrate.clear();
        d.DevPara.sPort.clear();
        d.DevPara.sIP_Address = QStringLiteral("127.0.0.1");
        d.DevPara.sIP_Port_No = QString::number(port);
        d.DevPara.sTransactionID = QStringLiteral("0");
        d.DevPara.sProtocolID = QStringLiteral("0");
        d.DevPara.sUnitID = QStringLiteral("1");
        return d;
    }

    // The peer and its port mapping have to be in place before this call: tests check
    // HasReaderThread() or the open error directly afterwards, without pumping events in between.
    void open(const TTerminalDeviceDetails &d)
    {
        form->SetDeviceDetails(d);
        form->show();
    }

    // True means only that no command is pending any more. A timeout or a Modbus exception ends a
    // command just as an answer does, so callers check prompts or the answer as well. It also
    // returns at once if nothing was sent. Events must be pumped because answers come in through
    // the reader thread.
    bool waitForAnswer() { return PumpUntil([this] { return !form->CommandPending(); }, kAnswerWaitMs); }

    // Waits up to two seconds instead of looking once, so text that reaches the memo after the
    // command has ended still counts.
    bool memoContains(const QString &text)
    {
        return PumpUntil([&] { return form->InputOutput_Memo->toPlainText().contains(text); }, 2000);
    }

    // Sends a real key event to the edit, so the window's own handling of Return is tested and not
    // just a send method.
    void typeAndEnter(const QString &cmd)
    {
        form->Cmd2Send_Edit->setText(cmd);
        QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Return);
    }

    // Manual register page: read or write from an address.
    void manualRequest(int fctIndex, const QString &addr, const QString &count, const QString &data = QString())
    {
        // Typing an address can select a catalogue register, so the count, function and data the
        // test wants are set after it. Address 30001 with count 5 has to go out as five registers,
        // not as the two of the float stored there.
        form->RegisterAddress_Edit->setText(addr);
        form->RegisterCount_Edit->setText(count);
        form->FunctionCode_ComboBox->setCurrentIndex(fctIndex);
        form->Data_manual_register_Edit->setText(data);
        // click() does nothing on a disabled button, and waitForAnswer() would then succeed at
        // once. The tests therefore also look at LastCommand(), the answer, the prompts or the
        // server's registers.
        form->manual_register_request_Button->click();
    }

    TempDataHome home;
    ScriptedPrompts prompts;
    // Declared last so that the temporary data home and the scripted prompts are already in place
    // when the form is constructed.
    std::unique_ptr<TTerminal_Form> form = std::make_unique<TTerminal_Form>();
};


// A simulated instrument of the maker's protocol on a pty mapped to the terminal's COM port.
struct VarekOnPty
{
    // The port is mapped and the simulator is answering on the master end before the constructor
    // returns, so a test can open the terminal right after it.
    explicit VarekOnPty(VarekSimInstrument::Config config = {}) : sim(config)
    {
        pty.mapToComPort(kPort);
        sim.attachFd(pty.master());
        sim.start();
    }
    // Declared before sim and so destroyed after it: the simulator stops using the master
    // descriptor before the pty closes it.
    PtyPair pty;
    VarekSimInstrument sim;
};

// The window adds address and carriage return to what was typed: TT goes out as "01TT\r". The memo
// shows the whole telegram "!01TT12.5", the answer edit only the value 12.5.
TEST_F(TerminalTest, MakerProtocolCommandShowsItsAnswerInMemoAndAnswerEdit)
{
    VarekOnPty inst;
    inst.sim.setAnswer("TT", "12.5");
    open(serialDeviceFor(kVarek));
    ASSERT_TRUE(form->HasReaderThread());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Terminal (COM71, 9600baud, )"));

    typeAndEnter(QStringLiteral("TT"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(form->Answer_Edit->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(memoContains(QStringLiteral("!01TT12.5")));
    ASSERT_EQ(inst.sim.requestCount(), 1);
    EXPECT_EQ(inst.sim.requests().first(), QByteArray("01TT\r"));
    EXPECT_TRUE(prompts.Log().isEmpty());

    // A new baud rate goes to the open link.
    form->ChangeBaudrate_TerminalView_ComboBox->setCurrentText(QStringLiteral("19200"));
    // The handler is called directly after the selection is set from code. The new rate is then
    // read back from the pty's slave end, which shows that it reached the open port and not just
    // the window.
    form->ChangeBaudrate_TerminalView_ComboBoxChange();
    EXPECT_EQ(inst.pty.slaveBaudrate(), 19200);
}

// Closing the master end makes the terminal's side fail with an input/output error. The status
// label has to change, later commands still have to finish, and the log must not fill up with the
// same error.
TEST_F(TerminalTest, APortThatGoesAwayShowsTheLostLinkAndNamesItOnceNotEveryPoll)
{
    // There is no simulator on this pty; the test needs only a port that opens and later breaks.
    PtyPair pty;
    pty.mapToComPort(kPort);
    TTerminalDeviceDetails d = serialDeviceFor(kVarek);
    // Settings must hold a value before the polling flag can be set through it.
    d.Settings = TInterpreterSettings{};
    d.Settings->bPollInstValues = true;
    // With a poll every 50 ms, the 500 ms of pumping further down leave room for about ten polls,
    // enough to expose an error that is logged on each one.
    form->SetPollIntervall(50);
    open(d);
    ASSERT_TRUE(form->HasReaderThread());
    const QString label = QStringLiteral("Schnittstelle: COM%1,9600,0,0,8,0, ").arg(kPort);
    ASSERT_TRUE(PumpUntil([&] { return form->Connection_Status_Label->text() == label + "(geöffnet)"; }, 2000));

    // The label must already have shown the open state at this point; otherwise the change to the
    // lost link would prove nothing.
    pty.closeMaster();
    EXPECT_TRUE(PumpUntil([&] { return form->Connection_Status_Label->text() == label + "(Verbindung verloren)"; }, 3000))
        << form->Connection_Status_Label->text().toStdString();
    // Polls and two commands of the user's later: the port's error stands in the log once.
    for (int i = 0; i < 2; ++i) {
        typeAndEnter(QStringLiteral("TT"));
        // Commands sent on the broken link must end too; one left pending would run into the wait
        // limit here.
        ASSERT_TRUE(waitForAnswer());
    }
    PumpFor(500);
    const QString lost = QStringLiteral("COM%1 (%2): Input/output error").arg(kPort).arg(pty.slavePath());
    const QString memo = form->InputOutput_Memo->toPlainText();
    EXPECT_EQ(memo.count(lost), 1) << memo.toStdString();
    // The same failure must not appear a second time in another form that starts with the bare
    // device path.
    EXPECT_FALSE(memo.contains(pty.slavePath() + " : ")) << memo.toStdString();
}

TEST_F(TerminalTest, TickedIoDataBoxLogsTheBytesIntoTheIoDataWindow)
{
    IO_Data_Form = new TIO_Data_Form;
    // IO_Data_Form is a global the terminal uses. The guard deletes and clears it even when an
    // ASSERT leaves the test early, so neither TearDown() nor a later test meets a dangling
    // pointer.
    const auto dropWindow = qScopeGuard([] {
        delete IO_Data_Form;
        IO_Data_Form = nullptr;
    });
    VarekOnPty inst;
    inst.sim.setAnswer("TT", "7");
    // Ticked before the window opens, which checks that opening the terminal also brings up the
    // data window for a box that is already set.
    form->IO_Data_CheckBox->setChecked(true);
    open(serialDeviceFor(kVarek));
    EXPECT_TRUE(IO_Data_Form->isVisible());

    typeAndEnter(QStringLiteral("TT"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(PumpUntil([] { return IO_Data_Form->IO_ASCII_RichEdit->toPlainText().contains(QStringLiteral("!01TT7")); }));
    // These are the bytes of the request "01TT\r" in hexadecimal; the sent side is logged as well
    // as the answer.
    EXPECT_TRUE(IO_Data_Form->IO_BINAER_RichEdit->toPlainText().contains(QStringLiteral("30 31 54 54 0D")));

    // Unticked, the window goes and the log stops.
    form->IO_Data_CheckBox->click();
    EXPECT_FALSE(IO_Data_Form->isVisible());
    form->close();
    EXPECT_FALSE(IO_Data_Form->isVisible());
}

// Nothing is opened here, because SetDeviceDetails() alone settles these controls. The second call
// on the same form checks that a device with sTT 0 undoes what the self-sending one had set.
TEST_F(TerminalTest, SelfSendingInstrumentHasItsAutoTelegramChoiceDisabled)
{
    TTerminalDeviceDetails d = serialDeviceFor(kVarek);
    d.DevPara.sTT = QStringLiteral("3");
    form->SetDeviceDetails(d);
    EXPECT_FALSE(form->Disable_AutoInstValues_CheckBox->isChecked());
    EXPECT_FALSE(form->Disable_AutoInstValues_CheckBox->isEnabled());
    EXPECT_TRUE(form->InterpreterSettings().bDeviceWithAutoInstValues);
    // The telegram number is 1 although sTT is 3, so sTT is not simply copied into it.
    EXPECT_TRUE(form->InterpreterSettings().sTeleNrMomentanwerte == QStringLiteral("1"));
    EXPECT_EQ(form->InterpreterSettings().sEndeKennung, QStringLiteral("\r"));

    d.DevPara.sTT = QStringLiteral("0");
    form->SetDeviceDetails(d);
    EXPECT_TRUE(form->Disable_AutoInstValues_CheckBox->isChecked());
    EXPECT_TRUE(form->Disable_AutoInstValues_CheckBox->isEnabled());
    EXPECT_FALSE(form->InterpreterSettings().bDeviceWithAutoInstValues);
}

TEST_F(TerminalTest, ChoosingACatalogueRegisterFillsTheManualPage)
{
    form->SetDeviceDetails(describedRtuDevice());
    // The predefined page offers the description's registers, the manual page the default ones too.
    EXPECT_EQ(form->Parameter_predef_Register_ComboBox->count(), 3);
    // The description's registers come first and the default ones follow, so indexes 0 to 2 are
    // the same entries in both lists.
    ASSERT_GT(form->Parameter_manual_Register_ComboBox->count(), 3);
    EXPECT_EQ(form->Parameter_manual_Register_ComboBox->itemText(1), QStringLiteral("Zaehler (30003)"));

    form->Parameter_manual_Register_ComboBox->setCurrentIndex(1);
    form->Parameter_manual_Register_ComboBoxChange();
    EXPECT_EQ(form->RegisterAddress_Edit->text(), QStringLiteral("30003"));
    // A U32 value takes two 16-bit registers, hence a count of 2; the address in the 30000 range
    // leads to the function that reads input registers.
    EXPECT_EQ(form->RegisterCount_Edit->text(), QStringLiteral("2"));
    EXPECT_EQ(form->FunctionCode_ComboBox->currentIndex(), int(enFCT_CODE_READ_INPUT_REGS));

    // Typing an address selects its catalogue entry.
    form->RegisterAddress_Edit->setText(QStringLiteral("30005"));
    // No handler is called here: the change of text alone must move the selection. An address the
    // catalogue does not know clears it to -1 instead of leaving the previous entry selected.
    EXPECT_EQ(form->Parameter_manual_Register_ComboBox->currentIndex(), 2);
    form->RegisterAddress_Edit->setText(QStringLiteral("30999"));
    EXPECT_EQ(form->Parameter_manual_Register_ComboBox->currentIndex(), -1);
}

// The failure has to show up twice: as exactly one message with the command and the error text,
// and as the numeric code in the memo.
TEST_F(TerminalTest, UnansweredCommandReportsTimeoutWithItsGermanText)
{
    VarekOnPty inst;
    inst.sim.setFault(VarekSimInstrument::Fault::Silent);
    open(serialDeviceFor(kVarek));

    typeAndEnter(QStringLiteral("TT"));
    ASSERT_TRUE(waitForAnswer());
    const QStringList messages = prompts.Texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), CommandErrorReport(QStringLiteral("TT"), ERROR_INTERPRETER_CMD_TIMEOUT));
    EXPECT_TRUE(messages.first().contains(GetErrorString(ERROR_INTERPRETER_CMD_TIMEOUT)));
    EXPECT_TRUE(memoContains(QStringLiteral("ERROR -206")));
}

// A libmodbus RTU server on one end of a linked pty pair; the terminal opens the other end.
struct LibmodbusOnPty
{
    // ASSERT macros cannot be used in a constructor, so the outcome is kept in started and each
    // test asserts it before opening the terminal.
    LibmodbusOnPty()
    {
        loadInputRegisters(server);
        started = ptys.start();
        if (started) {
            // Held by pointer because the path to map is known only once the linked ptys have
            // started.
            port = std::make_unique<ScopedComPort>(kPort, ptys.a());
            // Server address 1 matches the default id 01 of serialDeviceFor(); requests to another
            // address would not be meant for this server.
            started = server.serveRtuDevice(ptys.b(), 1);
        }
    }
    // Destroyed last, so the server and the port mapping are gone before the ptys they use.
    LinkedPtys ptys;
    std::unique_ptr<ScopedComPort> port;
    LibmodbusPeer server;
    bool started = false;
};

// Traced from the loaded words: 47F1 2000 in ABCD order is the float 123456. A120 0007 in CDAB
// order swaps its words to 0007A120, which is 500000. FF9C is -100 as S16, and the multiplier 10
// turns it into -10 for Temp. Each part gives the raw value with its type first, then the named
// value with its unit.
const QString kDecodedInputs = QStringLiteral(
    "Binär: 47 F1 20 00 A1 20 00 07 FF 9C , Fließkomma: 123456 (FLOAT), Druck=123456hPa"
    " | Ganzzahl ohne VZ: 500000 (U32), Zaehler=500000"
    " | Ganzzahl mit VZ: -100 (S16), Temp=-10°C");

TEST_F(TerminalTest, ReadingInputRegistersOfModbusRtuInstrumentShowsDecodedValues)
{
    LibmodbusOnPty peer;
    ASSERT_TRUE(peer.started);
    open(describedRtuDevice());
    ASSERT_TRUE(form->HasReaderThread());
    // A Modbus device is driven through the register pages, so the free command line is not
    // offered.
    EXPECT_FALSE(form->Cmd2Send_Edit->isVisibleTo(form.get()));

    manualRequest(enFCT_CODE_READ_INPUT_REGS, QStringLiteral("30001"), QStringLiteral("5"));
    // The fields are address 01, register 30001 as hexadecimal 7531, function 04 and count 05. The
    // command text is ready as soon as the button has been clicked, before any answer.
    EXPECT_EQ(form->LastCommand().sCmd, QStringLiteral("01;7531;04;05;"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();
    EXPECT_EQ(form->Answer_Edit->text(), kDecodedInputs);

    // Does nothing in a normal run; a picture is saved only when the variable names a file.
    if (const QString shot = qEnvironmentVariable("VDU_TERMINAL_SCREENSHOT"); !shot.isEmpty()) {
        // The condition never holds, so this pumps events for the full 300 ms and lets the window
        // finish painting before it is grabbed.
        PumpUntil([] { return false; }, 300);
        form->grab().save(shot);
    }
}

TEST_F(TerminalTest, WritesChangeHoldingRegistersOfLibmodbusServer)
{
    LibmodbusOnPty peer;
    ASSERT_TRUE(peer.started);
    open(describedRtuDevice());

    // "Schreiben" on the manual page: write multiple registers.
    form->Modbus_manual_register_read_write_RadioGroup->Button(1)->click();
    // Choosing the write button must switch the function code by itself; the test does not set it.
    ASSERT_EQ(form->FunctionCode_ComboBox->currentIndex(), int(enFCT_CODE_WRITE_MULTIPLE_REG));
    form->RegisterAddress_Edit->setText(QStringLiteral("40001"));
    form->RegisterCount_Edit->setText(QStringLiteral("2"));
    form->Data_manual_register_Edit->setText(QStringLiteral("70000"));
    form->manual_register_request_Button->click();
    // 70000 is hexadecimal 00011170 and fills two registers, high word first: 0001 goes to 40001
    // and 1170 to 40002. 9C41 is 40001, and function 10 is hexadecimal for 16, write multiple
    // registers.
    EXPECT_EQ(form->LastCommand().sCmd, QStringLiteral("01;9C41;10;02;00011170;"));
    ASSERT_TRUE(waitForAnswer());
    // Index 0 of the server's holding registers is register 40001 in the terminal's numbering.
    EXPECT_EQ(peer.server.holdingRegister(0), 0x0001);
    EXPECT_EQ(peer.server.holdingRegister(1), 0x1170);
    // The echo is address and count, not a value of the register written.
    EXPECT_EQ(form->Answer_Edit->text(), QStringLiteral("Binär: 9C 41 00 02 , geschrieben: Register 40001 (9C41), Anzahl 2"));

    // A single register write carries its value.
    manualRequest(enFCT_CODE_WRITE_SINGLE_REG, QStringLiteral("40003"), QStringLiteral("1"), QStringLiteral("-2"));
    ASSERT_TRUE(waitForAnswer());
    // -2 is stored as the 16-bit pattern FFFE. The echo carries no sign information, so the answer
    // shows the same pattern as 65534.
    EXPECT_EQ(peer.server.holdingRegister(2), 0xFFFE);
    EXPECT_EQ(form->Answer_Edit->text(),
              QStringLiteral("Binär: 9C 43 FF FE , geschrieben: Register 40003 (9C43), Wert 65534 (FFFE)"));
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();
}

// The server refuses register 30100 with an exception. That is an answer too, so the command ends
// normally and the refusal reaches the user as a single message with its text.
TEST_F(TerminalTest, ModbusExceptionAnswerShowsItsText)
{
    LibmodbusOnPty peer;
    ASSERT_TRUE(peer.started);
    open(describedRtuDevice());

    manualRequest(enFCT_CODE_READ_INPUT_REGS, QStringLiteral("30100"), QStringLiteral("1"));
    ASSERT_TRUE(waitForAnswer());
    ASSERT_EQ(prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Die Registeradresse in der Anforderung ist nicht gültig!")});
    EXPECT_EQ(prompts.Log().first().sCaption, QStringLiteral("Varek Device Utility"));
}

TEST_F(TerminalTest, ModbusTcpReadsThroughLoopback)
{
    LibmodbusPeer server;
    loadInputRegisters(server);
    ASSERT_TRUE(server.serveTcp());
    // The port number is read from the server only after serveTcp() has succeeded.
    TTerminalDeviceDetails d = tcpDevice(server.port());
    d.Settings = describedModbusSettings();
    open(d);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Terminal (127.0.0.1, %1, )").arg(server.port()));

    manualRequest(enFCT_CODE_READ_INPUT_REGS, QStringLiteral("30001"), QStringLiteral("5"));
    // The same request as on the serial link, with transaction and protocol ID in front; the
    // decoded answer must not differ between the two links.
    EXPECT_EQ(form->LastCommand().sCmd, QStringLiteral("0000;0000;01;7531;04;05;"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();
    EXPECT_EQ(form->Answer_Edit->text(), kDecodedInputs);
}

TEST_F(TerminalTest, DeviceIdentificationFromPymodbusFillsItsWindow)
{
    if (!PymodbusDevIdServer::Available())
        GTEST_SKIP() << "python3-pymodbus is not installed";
    LinkedPtys ptys;
    ASSERT_TRUE(ptys.start());
    // Created only after the ptys have started, since the path of their first end is needed; it is
    // also released before them.
    ScopedComPort port(kPort, ptys.a());
    PymodbusDevIdServer server;
    ASSERT_TRUE(server.start(ptys.b(), 1));
    open(serialDeviceFor(kRtu));

    form->FunctionCode_ComboBox->setCurrentIndex(enFCT_CODE_READ_DEVICE_IDENTIFICATION);
    form->FunctionCode_ComboBoxChange();
    // In this mode the identification code takes the place of the register choice, and the address
    // edit is locked. isHidden() tells whether the widget itself was hidden, whatever the state of
    // its parents.
    EXPECT_FALSE(form->ReadDevIdCode_ComboBox->isHidden());
    EXPECT_TRUE(form->Parameter_manual_Register_ComboBox->isHidden());
    EXPECT_FALSE(form->RegisterAddress_Edit->isEnabled());
    EXPECT_TRUE(form->DevIdForm()->isVisible());
    form->ReadDevIdCode_ComboBox->setCurrentIndex(enREAD_DEV_ID_CODE_01_BASIC_DEV);
    form->manual_register_request_Button->click();
    // Function 2B with type 0E is Modbus's Read Device Identification; 01 asks for the basic
    // objects, and 00 is the object to start from.
    EXPECT_EQ(form->LastCommand().sCmd, QStringLiteral("01;0E01;2B;00;"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();

    const QTableWidget *grid = form->DevIdForm()->DevId_StringGrid;
    // item() returns null for a cell that was never filled; such a cell reads as empty text here,
    // so a missing entry fails its comparison instead of crashing the test.
    auto cell = [grid](int row, int col) { return grid->item(row, col) ? grid->item(row, col)->text() : QString(); };
    EXPECT_EQ(cell(0, 1), QStringLiteral("Object Name / Description"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("00"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("VendorName"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Basic"));
    // The length column: "Simulated Maker" has 15 characters.
    EXPECT_EQ(cell(1, 3), QStringLiteral("15"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("Simulated Maker"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("SIM-43"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("1.2"));

    // The next showing starts on a register request again.
    form->close();
    // The window is closed at this point and stays so. The register controls must come back from
    // SetDeviceDetails() alone, which isHidden() can tell without a showing.
    form->SetDeviceDetails(serialDeviceFor(kRtu));
    EXPECT_FALSE(form->Parameter_manual_Register_ComboBox->isHidden());
    EXPECT_TRUE(form->ReadDevIdCode_ComboBox->isHidden());
    EXPECT_TRUE(form->RegisterAddress_Edit->isEnabled());
}

TEST_F(TerminalTest, DeviceIdentificationOverModbusTcpFillsItsWindow)
{
    if (!PymodbusDevIdServer::Available())
        GTEST_SKIP() << "python3-pymodbus is not installed";
    PymodbusDevIdTcpServer server;
    ASSERT_TRUE(server.start(1));
    TTerminalDeviceDetails d = tcpDevice(server.port());
    d.Settings = describedModbusSettings();
    open(d);

    form->FunctionCode_ComboBox->setCurrentIndex(enFCT_CODE_READ_DEVICE_IDENTIFICATION);
    form->FunctionCode_ComboBoxChange();
    form->ReadDevIdCode_ComboBox->setCurrentIndex(enREAD_DEV_ID_CODE_01_BASIC_DEV);
    form->manual_register_request_Button->click();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();
    const QTableWidget *grid = form->DevIdForm()->DevId_StringGrid;
    EXPECT_EQ(form->LastCommand().sCmd, QStringLiteral("0000;0000;01;0E01;2B;00;"));
    ASSERT_TRUE(grid->item(2, 4));
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("Simulated Maker"));
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("SIM-43"));
}

TEST_F(TerminalTest, TooShortReadTimeoutIsRaisedOnTheWindowsCopyOnly)
{
    LibmodbusOnPty peer;
    ASSERT_TRUE(peer.started);
    TTerminalDeviceDetails d = describedRtuDevice();
    d.iTimeoutRead = 100;
    // The polled range of 61 registers goes with a read timeout of only 100 ms; the window has to
    // announce the change and work with 212 ms instead.
    d.Settings->ModbusRTU.iPollStartAddress = 35001;
    d.Settings->ModbusRTU.iPollEndAddress = 35061;
    // Copied before opening, so the comparison at the end would notice a change made through the
    // handed-over object.
    const TTerminalDeviceDetails callers = d;
    open(d);

    EXPECT_EQ(prompts.Texts(QStringLiteral("message")), QStringList{ReadTimeoutRaisedText(100, 212)});
    EXPECT_EQ(form->InterpreterSettings().iTimeoutRead, 212);
    EXPECT_EQ(form->InterpreterSettings().sInterpreter, kRtu);
    // The caller's settings stay as they were handed over.
    EXPECT_EQ(d.Settings->iTimeoutRead, callers.Settings->iTimeoutRead);
    // The window fills in the interpreter name in its own settings; the caller's must still be
    // empty.
    EXPECT_TRUE(d.Settings->sInterpreter.isEmpty());
}

TEST_F(TerminalTest, FailedOpenLeavesWindowWithSendingDisabled)
{
    // Maps the COM port to a path in the temporary home where no device exists, so the open fails
    // whatever ports the machine has.
    ScopedComPort port(kPort, home.file(QStringLiteral("no-such-tty")));
    open(serialDeviceFor(kVarek));

    EXPECT_EQ(prompts.Texts(QStringLiteral("message")), QStringList{QStringLiteral("Der COM-Port kann nicht geöffnet werden!")});
    EXPECT_FALSE(form->HasReaderThread());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Terminal "));
    // Every control that can send must be disabled, as there is no reader thread to carry a
    // command out.
    for (const QWidget *w : std::initializer_list<const QWidget *>{form->Cmd2Send_Edit, form->Varek_request_Button,
                                                                    form->predef_register_request_Button,
                                                                    form->manual_register_request_Button})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The window still closes cleanly, with the result of a showing without protocol switch.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 2);
}

// The third argument decides how a failure is treated: with key KY0 the timeout passes without a
// message, with KY it is reported. Both commands still reach the instrument, so the first failure
// does not stop the sequence.
TEST_F(TerminalTest, QueuedCommandWithSilentKeyFailsQuietlyAndOthersReport)
{
    VarekOnPty inst;
    inst.sim.setFault(VarekSimInstrument::Fault::Silent);
    open(serialDeviceFor(kVarek));

    form->QueueCommand(QStringLiteral("01KY0"), INTERPRETER_TYPE_USE_CONFIGURED, QStringLiteral("KY0"));
    form->QueueCommand(QStringLiteral("01KY1"), INTERPRETER_TYPE_USE_CONFIGURED, QStringLiteral("KY"));
    form->StartCommandSequence();
    // The command state stays pending through the pause between queued commands, so one wait
    // covers the whole sequence.
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(inst.sim.requestCount(), 2);
    EXPECT_EQ(prompts.Texts(QStringLiteral("message")),
              QStringList{CommandErrorReport(QStringLiteral("01KY1"), ERROR_INTERPRETER_CMD_TIMEOUT)});
}

TEST_F(TerminalTest, PauseBetweenQueuedCommandsKeepsTheEventLoopRunning)
{
    // Shared ownership because the form keeps the clock until TearDown(), after this test's locals
    // are gone; atomic because the time may be read from another thread while the test moves it.
    auto now = std::make_shared<std::atomic<int64_t>>(1000);
    LinkClock clock = LinkClock::System();
    // Only the time source is replaced; everything else in the clock stays that of the system.
    clock.nowMs = [now] { return now->load(); };
    form->SetClock(clock);
    VarekOnPty inst;
    inst.sim.setAnswer("SV", "1.0");
    open(serialDeviceFor(kVarek));

    form->QueueCommand(QStringLiteral("SV"), INTERPRETER_TYPE_USE_CONFIGURED, QStringLiteral("SV"));
    form->QueueCommand(QStringLiteral("SV"), INTERPRETER_TYPE_USE_CONFIGURED, QStringLiteral("SV"));
    form->StartCommandSequence();
    ASSERT_TRUE(PumpUntil([&] { return inst.sim.requestCount() == 1; }));
    // The second command waits for its deadline while the window goes on answering events.
    int events = 0;
    // Twenty ticks at 5 ms take at least about 100 ms of real time. A pause that blocked the event
    // loop would stop them from arriving.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&events] { ++events; });
    ticker.start(5);
    EXPECT_TRUE(PumpUntil([&] { return events >= 20 && form->Answer_Edit->text() == QStringLiteral("1.0"); }));
    // The test's clock is still at 1000, so the deadline of the second command cannot pass however
    // long the real wait was.
    EXPECT_EQ(inst.sim.requestCount(), 1);
    EXPECT_TRUE(form->CommandPending());

    // Moves the time forward by exactly one pause, which must be enough to release the second
    // command.
    now->fetch_add(TTerminal_Form::kQueuedCmdPauseMs);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(inst.sim.requestCount(), 2);
}

// The command line on a plain ASCII link: what goes out for Enter and for the send button.
TEST_F(TerminalTest, EnterAndSendButtonExpandEscapesAsChosen)
{
    PtyPair pty;
    pty.mapToComPort(kPort);
    VarekSimInstrument::Config config;
    config.plainAscii = true;
    VarekSimInstrument sim(config);
    sim.attachFd(pty.master());
    sim.start();
    open(serialDeviceFor(kAscii));
    EXPECT_TRUE(form->Endekennung_ComboBox->isVisibleTo(form.get()));
    EXPECT_EQ(form->Endekennung_ComboBox->currentText(), QStringLiteral("CR"));

    // The three ways of sending: Return in the command edit, Return in the answer edit, and the
    // send button.
    enum class Way { Enter, AnswerEnter, Button };
    struct Case
    {
        Way way;
        bool parse;
        const char *typed;
        int lineEnding;
        QByteArray sent;
    };
    // With parsing ticked, Enter turns #41#42 into AB; unticked, #41 goes out as typed. The button
    // expands it even when unticked. An incomplete #4 and the non-hexadecimal #G1 stay as they
    // are. Line ending 0 adds nothing, 1 a CR, 3 CR LF and 4 LF CR. Return in the answer edit also
    // sends the command line's text.
    const Case cases[] = {
        {Way::Enter, true, "#41#42", 1, "AB\r"},
        {Way::Enter, false, "#41", 1, "#41\r"},
        {Way::Button, false, "#41", 1, "A\r"},
        {Way::Enter, true, "X#4", 0, "X#4"},
        {Way::Enter, true, "#G1", 3, "#G1\r\n"},
        {Way::AnswerEnter, true, "#61", 4, "a\n\r"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        form->Parse_Cmd_Str->setChecked(c.parse);
        form->Endekennung_ComboBox->setCurrentIndex(c.lineEnding);
        form->Cmd2Send_Edit->setText(QString::fromLatin1(c.typed));
        if (c.way == Way::Button)
            form->Varek_request_Button->click();
        else
            QTest::keyClick(c.way == Way::Enter ? static_cast<QWidget *>(form->Cmd2Send_Edit) : form->Answer_Edit,
                            Qt::Key_Return);
        ASSERT_TRUE(waitForAnswer());
        // The end of the command does not prove that the simulator has read the bytes, so the test
        // also waits for its running total of requests.
        ASSERT_TRUE(sim.waitForRequests(++n, 3000));
        EXPECT_EQ(sim.requests().last(), c.sent);
        // Works because all six sent strings differ, so each adds one entry. The newest stands at
        // index 0 and holds what was really sent, with escapes expanded and line ending added.
        PumpUntil([&] { return form->LastCmds_ComboBox->count() == n; }, 1000);
        EXPECT_EQ(form->LastCmds_ComboBox->itemText(0), QString::fromLatin1(c.sent));
    }
    EXPECT_TRUE(prompts.Log().isEmpty());

    // History: Down opens it on the newest entry, Up stays there, Enter takes the chosen one.
    form->Cmd2Send_Edit->clear();
    ASSERT_EQ(form->LastCmds_ComboBox->currentIndex(), -1);
    QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Down);
    EXPECT_TRUE(form->LastCmds_ComboBox->isVisible());
    EXPECT_EQ(form->LastCmds_ComboBox->currentIndex(), 0);
    QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Up);
    EXPECT_EQ(form->LastCmds_ComboBox->currentIndex(), 0);
    QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Down);
    // Index 1 is the second newest entry, the "#G1" case, which explains the text expected after
    // Return, its CR LF included.
    EXPECT_EQ(form->LastCmds_ComboBox->currentIndex(), 1);
    QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Return);
    EXPECT_FALSE(form->LastCmds_ComboBox->isVisible());
    EXPECT_EQ(form->Cmd2Send_Edit->text(), QStringLiteral("#G1\r\n"));
}

}  // namespace
