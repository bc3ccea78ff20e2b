// The terminal's firmware update end to end: the window's queue and pump, its reader thread and the
// XMODEM transfer against our boot-loader simulator on a pty, which listens only at its own rate.
#include "terminal/TTerminal_Form.h"

#include "core/ErrorCodes.h"
#include "interpreter/ProductData.h"
#include "FamilyDevice.h"
#include "sim/BootLoaderSimInstrument.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/UserInput.h"
#include "terminal/QStringPrinter.h"
#include "terminal/TInfoDialog_Form.h"
#include "terminal/TXMODEM_Info_Form.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

constexpr int kPort = 72;
// Differs from the 9600 of the ordinary commands, so the transfer succeeds only if the terminal
// really changes the rate.
constexpr int kBootRate = 57600;

// Adds to the shared family device what the update needs: the extension for the file dialog and
// the rate for the transfer.
TTerminalDeviceDetails familyDevice(const QString &protocol)
{
    TTerminalDeviceDetails d = FamilyDevice(protocol, kPort);
    d.sFW_File_Extension = QStringLiteral("bin");
    d.iBaudrate4Bootloader = kBootRate;
    return d;
}

// A described instrument outside the family on the maker's protocol, with ID 00: its switch asks for an ID.
TTerminalDeviceDetails switchableDevice()
{
    TTerminalDeviceDetails d = familyDevice(QStringLiteral("VAREK"));
    d.DevPara.sName = QStringLiteral("other device");
    // These fresh settings and the password set the device apart from the one in
    // DeviceWithoutDescriptionKeepsItsSwitchDisabledAfterItsCommands, which has the same new name
    // but whose switch button stays disabled.
    d.Settings = TInterpreterSettings{};
    d.iPW4CI = 861;
    return d;
}

class TerminalFirmwareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The terminal's clock runs with the real one; a test may move it on (a stall costs no time).
        form->SetClock(LinkClock{[this] {
                                     return std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count() +
                                            offsetMs.load();
                                 },
                                 [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }});
        pty.mapToComPort(kPort);
        // The result dialog is modal: answer it as the user would.
        connect = new QTimer(form.get());
        QObject::connect(connect, &QTimer::timeout, [this] {
            if (form->InfoDialogForm()->isVisible()) {
                // Copies everything before done closes the dialog. dialogShown is set last, so a
                // test that sees it finds the other three filled.
                dialogSuccess = form->InfoDialogForm()->Success();
                dialogText = form->InfoDialogForm()->Info_Label->text();
                dialogErrors = form->InfoDialogForm()->Error_Memo->toPlainText();
                form->InfoDialogForm()->done(1);
                dialogShown = true;
            }
        });
        connect->start(20);
    }
    void TearDown() override
    {
        // The simulator local to the test is already gone here, but pty, prompts and home are
        // still alive while the terminal shuts its link down.
        form->close();
        form.reset();
    }

    // Reuses one file name, so a later call overwrites the image. The file is closed when f leaves
    // scope, before the dialog's answer points to it. The check is an EXPECT because ASSERT can't
    // be used in a function that returns a value.
    QString writeImage(const QByteArray &bytes)
    {
        const QString path = home.file(QStringLiteral("fw.bin"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The file name has to be queued before the click, because the click opens the file dialog. An
    // ASSERT failing here leaves just this helper, not the test.
    void startUpdate(const TTerminalDeviceDetails &d, const QByteArray &image)
    {
        form->SetDeviceDetails(d);
        form->show();
        ASSERT_TRUE(form->HasReaderThread());
        prompts.QueueFileName(writeImage(image));
        form->FW_Update_Button->click();
    }

    // Declared ahead of form on purpose: data home, prompts and pty exist before the terminal is
    // built and outlive it.
    TempDataHome home;
    ScriptedPrompts prompts;
    PtyPair pty;
    // Added to the steady clock that the terminal reads; atomic because the clock may be read
    // outside the test's thread.
    std::atomic<int64_t> offsetMs{0};
    std::unique_ptr<TTerminal_Form> form = std::make_unique<TTerminal_Form>();
    QTimer *connect = nullptr;
    bool dialogShown = false;
    bool dialogSuccess = false;
    QString dialogText;
    QString dialogErrors;
};

// A reproducible pattern in which neighbouring 128-byte blocks differ, so a lost or repeated block
// shows up. The 1000-byte image ends in 0 (999 * 31 + 7 = 30976 = 121 * 256), which can't be
// mistaken for the 0x1A padding.
QByteArray image(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 31 + 7);
    return b;
}

}  // namespace

TEST_F(TerminalFirmwareTest, FamilyUpdateOnTheMakersProtocolRunsTheWholeSequence)
{
    BootLoaderSimInstrument boot(pty.master(), kBootRate);
    const QByteArray img = image(1000);
    startUpdate(familyDevice(QStringLiteral("VAREK")), img);
    EXPECT_FALSE(form->Disable_AutoInstValues_CheckBox->isChecked());
    ASSERT_TRUE(PumpUntil([&] { return dialogShown; }, 30000));

    EXPECT_TRUE(dialogSuccess);
    EXPECT_EQ(dialogText, QStringLiteral("Firmware Update war erfolgreich!"));
    EXPECT_EQ(form->FirmwareUpdateState(), 0);
    EXPECT_TRUE(boot.imageComplete());
    // XMODEM sends whole blocks: 1000 bytes fill 7 blocks of 128 and part of an eighth, which is
    // padded with 24 bytes of 0x1A to 1024. The info window therefore counts 8 packets but still
    // reports the unpadded 1000 bytes.
    EXPECT_EQ(boot.image(), img + QByteArray(1024 - 1000, '\x1A'));
    QList<QByteArray> sent;
    for (const auto &r : boot.requests()) {
        sent << r.bytes;
        // Covers the closing commands too, so the rate has to be back at 9600 once the transfer at
        // the boot rate is over.
        EXPECT_EQ(r.baudrate, 9600) << r.bytes.toStdString();
    }
    // FB0 precedes the transfer and FB1 follows it, and the password is sent again before each.
    EXPECT_EQ(sent, (QList<QByteArray>{"00KY8397\r", "00FB0\r", "00KY8397\r", "00FB1\r"}));
    EXPECT_TRUE(prompts.Texts(QStringLiteral("message")).contains(QStringLiteral("Sensor neu starten lassen!")));
    EXPECT_EQ(form->XmodemInfoForm()->Total_Num_Bytes_Edit->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->XmodemInfoForm()->Actual_Paket_Edit->text(), QStringLiteral("8"));
}

TEST_F(TerminalFirmwareTest, SilentBootLoaderEndsInTheFailureDialogWithTheTimeout)
{
    BootLoaderSimInstrument boot(pty.master(), kBootRate);
    boot.setSilentBootLoader(true);
    startUpdate(familyDevice(QStringLiteral("VAREK")), image(300));
    // State 2 with the info window open means that the transfer itself is running, not the command
    // queue before it.
    ASSERT_TRUE(PumpUntil([&] { return form->FirmwareUpdateState() == 2 && form->XmodemInfoForm()->isVisible(); },
                          10000));
    // Lets the transfer begin its wait before the clock jumps. A jump made earlier would be part
    // of its start time and no stall would be measured.
    PumpFor(200);
    offsetMs += 16000;  // the stall limit passes
    ASSERT_TRUE(PumpUntil([&] { return dialogShown; }, 20000));
    EXPECT_FALSE(dialogSuccess);
    EXPECT_EQ(dialogText, QStringLiteral("Firmware Update gescheitert!"));
    EXPECT_TRUE(dialogErrors.contains(QStringLiteral("Fehlernummer: -206"))) << dialogErrors.toStdString();
    // The closing commands still go out, but a boot loader that hangs answers none of them.
    EXPECT_EQ(boot.requests().size(), 2);
    // The failed closing command is listed along with the transfer's own error, so the first error
    // does not hide the later one.
    EXPECT_TRUE(dialogErrors.contains(QStringLiteral("Fehler bei Kommando \"00FB1\"")));
}

TEST_F(TerminalFirmwareTest, EmptyFileIsRefusedAndLinksWithoutSequenceDisableTheButton)
{
    BootLoaderSimInstrument boot(pty.master(), kBootRate);
    startUpdate(familyDevice(QStringLiteral("VAREK")), QByteArray());
    EXPECT_EQ(form->FirmwareUpdateState(), 0);
    EXPECT_TRUE(prompts.Texts(QStringLiteral("message")).contains(QStringLiteral("Die Firmware-Datei ist leer!")));
    // Gives a command queued by mistake time to reach the simulator before its log is checked.
    PumpFor(300);
    EXPECT_TRUE(boot.requests().isEmpty());
    form->close();

    // A link over TCP has no update sequence, so setting the details alone has to disable the
    // button.
    TTerminalDeviceDetails tcp = familyDevice(QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_TCP_IP_INTERPRETER]));
    form->SetDeviceDetails(tcp);
    EXPECT_FALSE(form->FW_Update_Button->isEnabled());
}

TEST_F(TerminalFirmwareTest, SwitchToModbusAsksForAnIdAndClosesWithResultOne)
{
    // No simulator is attached in this test: it reads the pty itself, and the switch has to finish
    // although nobody answers its commands.
    form->SetDeviceDetails(switchableDevice());
    form->show();
    ASSERT_TRUE(form->HasReaderThread());

    // No leaves everything as it was.
    prompts.QueueInput(QStringLiteral("5"));
    prompts.QueueQuestion(false);
    form->Switch_Modbus_Varek_Button->click();
    EXPECT_EQ(form->DeviceDetails().sId, QStringLiteral("00"));
    EXPECT_FALSE(form->CommandPending());

    // An ID out of range keeps the prompt open; a cancelled prompt ends the switch.
    prompts.QueueInput(QStringLiteral("120"));
    prompts.QueueInput(std::nullopt);
    form->Switch_Modbus_Varek_Button->click();
    // One prompt from the refused attempt above, one for 120 and the repeated one that was
    // cancelled.
    EXPECT_EQ(prompts.Texts(QStringLiteral("input")).size(), 3);
    EXPECT_FALSE(form->CommandPending());

    prompts.QueueInput(QStringLiteral("5"));
    prompts.QueueQuestion(true);
    form->Switch_Modbus_Varek_Button->click();
    // The new ID, padded to two digits, is in the details straight after the click, before the
    // commands have run.
    EXPECT_EQ(form->DeviceDetails().sId, QStringLiteral("05"));
    EXPECT_FALSE(form->Switch_Modbus_Varek_Button->isEnabled());
    QByteArray sent;
    // The condition also collects what the terminal sends, so the bytes are gathered until the
    // window closes by itself.
    ASSERT_TRUE(PumpUntil([&] {
        sent += pty.readUntilQuiet(5);
        return !form->isVisible();
    }, 15000));
    EXPECT_TRUE(sent.contains("00KY861")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("00ID5"));
    // The command after the ID change already addresses the new ID.
    EXPECT_TRUE(sent.contains("05CI1"));
    EXPECT_EQ(form->result(), 1);
}

TEST_F(TerminalFirmwareTest, DeviceWithoutDescriptionKeepsItsSwitchDisabledAfterItsCommands)
{
    TTerminalDeviceDetails d = familyDevice(QStringLiteral("VAREK"));
    d.DevPara.sName = QStringLiteral("other device");
    form->SetDeviceDetails(d);
    form->show();
    ASSERT_TRUE(form->HasReaderThread());
    // The device was renamed out of the family and has no password of its own, so there is nothing
    // to switch with.
    EXPECT_FALSE(form->Switch_Modbus_Varek_Button->isEnabled());
    form->Cmd2Send_Edit->setText(QStringLiteral("TT"));
    QTest::keyClick(form->Cmd2Send_Edit, Qt::Key_Return);
    // Two waits are needed: asking just for "not pending" would already hold before the command
    // has started.
    ASSERT_TRUE(PumpUntil([&] { return form->CommandPending(); }, 2000));
    ASSERT_TRUE(PumpUntil([&] { return !form->CommandPending(); }, 8000));
    // The end of a command must not enable the button for a device that can't be switched.
    EXPECT_FALSE(form->Switch_Modbus_Varek_Button->isEnabled());
}

TEST_F(TerminalFirmwareTest, EscapeAndTheCloseBoxWaitForTheUpdateWhichEndsWithItsReport)
{
    BootLoaderSimInstrument boot(pty.master(), kBootRate);
    // 6000 bytes make 47 blocks, long enough for the key presses to fall into the running
    // transfer.
    const QByteArray img = image(6000);
    form->SetDeviceDetails(familyDevice(QStringLiteral("VAREK")));
    // ShowModal blocks, so the steps run in the second function while the dialog is open. An
    // ASSERT in there leaves that function alone; the checks after RunModally still run.
    RunModally(form.get(), [&] { return form->ShowModal(); }, [&] {
        ASSERT_TRUE(form->HasReaderThread());
        prompts.QueueFileName(writeImage(img));
        ClickAsUser(form->FW_Update_Button);
        // Once in the preparation queue, once in the transfer.
        EXPECT_EQ(form->FirmwareUpdateState(), 1);
        KeyAsUser(form.get(), Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        ASSERT_TRUE(PumpUntil([&] { return form->FirmwareUpdateState() == 2 && form->XmodemInfoForm()->isVisible(); },
                              10000));
        // The terminal is modal at this point, and the info window with its progress bar still has
        // to be usable.
        ExpectReachable(form->XmodemInfoForm()->Update_ProgressBar);
        KeyAsUser(form.get(), Qt::Key_Escape);
        CloseBoxAsUser(form.get());
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->FirmwareUpdateState(), 0);

        // The timer from SetUp answers the result dialog here as well.
        ASSERT_TRUE(PumpUntil([&] { return dialogShown; }, 30000));
        // Over: Escape closes the terminal as ever.
        KeyAsUser(form.get(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_TRUE(dialogSuccess);
    EXPECT_TRUE(boot.imageComplete());
    ASSERT_FALSE(boot.requests().isEmpty());
    // The sequence ran to its last command in spite of the attempts to close the window.
    EXPECT_EQ(boot.requests().last().bytes, QByteArray("00FB1\r"));
    EXPECT_FALSE(form->XmodemInfoForm()->isVisible());
}

TEST_F(TerminalFirmwareTest, EscapeAndTheCloseBoxWaitForTheProtocolSwitchWhichClosesWithResultOne)
{
    form->SetDeviceDetails(switchableDevice());
    QByteArray sent;
    // Takes the result of ShowModal itself: 1 shows that the switch ended the dialog and not the
    // Escape or the close box tried on the way.
    const int result = RunModally(form.get(), [&] { return form->ShowModal(); }, [&] {
        ASSERT_TRUE(form->HasReaderThread());
        prompts.QueueInput(QStringLiteral("5"));
        prompts.QueueQuestion(true);
        ClickAsUser(form->Switch_Modbus_Varek_Button);
        // The command has to be pending as soon as the click returns, or Escape would find nothing
        // to wait for.
        ASSERT_TRUE(form->CommandPending());
        KeyAsUser(form.get(), Qt::Key_Escape);
        CloseBoxAsUser(form.get());
        EXPECT_TRUE(form->isVisible());
        ASSERT_TRUE(PumpUntil([&] {
            // Nothing else reads the pty here, so the wait drains it and keeps the bytes for the
            // checks below.
            sent += pty.readUntilQuiet(5);
            return !form->isVisible();
        }, 15000));
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(sent.contains("00KY861")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("05CI1"));
}

TEST_F(TerminalFirmwareTest, TheFileDialogOffersTheDescriptionsExtensionAsANameFilter)
{
    // "bin" and "*.bin" have to give the same filter, without a doubled "*.", and "*.*" has to
    // pass through unchanged.
    for (const char *ext : {"bin", "*.bin", "*.*"}) {
        TTerminalDeviceDetails d = familyDevice(QStringLiteral("VAREK"));
        d.sFW_File_Extension = QString::fromLatin1(ext);
        form->SetDeviceDetails(d);
        // Starts each round with an empty log, so a single entry is the file dialog of this round.
        prompts.ClearLog();
        RunModally(form.get(), [&] { return form->ShowModal(); }, [&] {
            ClickAsUser(form->FW_Update_Button);  // no file queued: the dialog is cancelled
            ASSERT_EQ(prompts.Log().size(), 1) << ext;
            // Compared as string_view, because == on two const char pointers would compare
            // addresses.
            EXPECT_EQ(prompts.Log().first().sText.toStdString(),
                      std::string_view(ext) == "*.*" ? "firmware files (*.*)" : "firmware files (*.bin)")
                << ext;
            // A cancelled file dialog leaves the update idle, so the next round can set a new
            // device.
            EXPECT_EQ(form->FirmwareUpdateState(), 0);
        });
    }
}
