// The firmware tab end to end on a pty to the simulated logger: the read shown in FW_RichEdit,
// saving it as a CR LF hex file (new, and onto an existing file only when confirmed), and the
// download from a chosen file.
#include "logger/editor/TConfig_Form.h"

#include "../transfer/VkrEngineRig.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Window, simulated logger and pty wired together for one test. A test first waits with settled()
// for the job started by opening the window, then presses buttons through run() or directly.
struct FirmwareWindow {
    static constexpr int kComPort = 7;

    // Destroyed in reverse: the window closes its link before the simulator and the pty go.
    ScriptedPrompts prompts;
    TempDataHome home;
    PtyPair pty;
    VkrSimLogger sim;
    TConfig_Form form;

    FirmwareWindow()
    {
        SetLanguage(QStringLiteral("DEU"));
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        form.SetClock(FixedClock(March1st2026()));
        // The port number is mapped and the simulator started before the window is shown, so that
        // the logger can already answer when the window opens its link. The port and baud rate in
        // the details below must match this mapping.
        pty.mapToComPort(kComPort, 19200);
        sim.attachPty(pty.master(), 0);
        sim.start();
        TConfigDeviceDetails details;
        details.DevPara.sId = QStringLiteral("01");
        details.DevPara.sInterpreter = QStringLiteral("VAREK");
        details.DevPara.sSW_Version = QStringLiteral("6.05");
        details.DevPara.sPort = QStringLiteral("COM%1").arg(kComPort);
        details.DevPara.sBaudrate = QStringLiteral("19200");
        details.DevPara.iDatabits = 8;
        details.Settings = VkrDefaultLoggerSettings();
        details.iTimeoutRead = 600;
        details.iTimeoutWrite = 700;
        details.bVKR_Dev_Available = true;
        form.SetDeviceDetails(details);
        form.show();
    }
    ~FirmwareWindow() { form.hide(); }

    bool settled()
    {
        // Both conditions are needed. A start that is still pending leaves iCFG_Cmd at 0, so
        // testing the command alone could report an idle window before the job has begun.
        return PumpUntil([&] { return form.State.iCFG_Cmd == 0 && !form.JobEngine().StartPending(); }, 30000);
    }
    bool run(QPushButton *button)
    {
        button->click();
        return settled();
    }
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

// A data record and the Intel HEX end record. The CR LF pairs belong to the value, so comparing
// bytes also checks the line ends.
const QByteArray kHex = ":100000000C9434000C943E00\r\n:00000001FF\r\n";

}  // namespace

TEST(TConfig_FormFirmware, ReadIsShownAndSavedWithCrLfAndAnExistingFileOnlyWhenConfirmed)
{
    FirmwareWindow w;
    ASSERT_TRUE(w.settled());
    w.sim.setFirmwareHex(kHex, 10);
    ASSERT_TRUE(w.run(w.form.ReadFW_Button));
    // After the read the page shows each CR LF as the visible text #0D#0A, which leaves both
    // records on one line. Saving turns these marks into real line ends: CR LF in the file and
    // plain line breaks in the page, as checked further down.
    EXPECT_EQ(w.form.FW_RichEdit->toPlainText(), QStringLiteral(":100000000C9434000C943E00#0D#0A:00000001FF#0D#0A"));
    EXPECT_FALSE(w.form.RdWrFile_ProgressBar->isVisible());

    const QString fresh = w.home.file(QStringLiteral("fw.hex"));
    // The file dialog is answered from this queue, so the name must be there before the click.
    w.prompts.QueueFileName(fresh);
    w.form.Save_Button->click();
    EXPECT_EQ(w.fileBytes(fresh), kHex);
    EXPECT_EQ(w.form.FW_RichEdit->toPlainText(), QStringLiteral(":100000000C9434000C943E00\n:00000001FF\n"));
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("question")).isEmpty());

    const QString existing = w.home.file(QStringLiteral("old.hex"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    w.prompts.QueueFileName(existing);
    // Declining the replacement must leave the three bytes "old" in place. The same name is then
    // confirmed in the next round and the file is overwritten.
    w.prompts.QueueQuestion(false);
    w.form.Save_Button->click();
    EXPECT_EQ(w.fileBytes(existing), "old");
    ASSERT_EQ(w.prompts.Texts(QStringLiteral("question")).size(), 1);
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("question")).first().startsWith(
        QStringLiteral("Die Datei existiert bereits. Ersetzen?")));

    w.prompts.QueueFileName(existing);
    w.prompts.QueueQuestion(true);
    w.form.Save_Button->click();
    EXPECT_EQ(w.fileBytes(existing), kHex);
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("message")).isEmpty());
}

TEST(TConfig_FormFirmware, DownloadSendsTheChosenFileAndACancelledChoiceSendsNothing)
{
    FirmwareWindow w;
    ASSERT_TRUE(w.settled());
    // Drops the commands sent while the window opened, so the empty list below speaks for the
    // button alone.
    w.sim.clearCommands();
    // No file name is queued, which the prompts treat as a cancelled choice.
    ASSERT_TRUE(w.run(w.form.Button2));
    EXPECT_TRUE(w.sim.commands().isEmpty());

    const QString path = w.home.file(QStringLiteral("new.hex"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHex);
    }
    w.prompts.QueueFileName(path);
    ASSERT_TRUE(w.run(w.form.Button2));
    EXPECT_EQ(w.sim.firmwareReceived(), kHex);
    EXPECT_TRUE(w.sim.firmwareAccepted());
    // Two entries, one from the cancelled choice and one from the chosen file, both with the same
    // filter.
    EXPECT_EQ(w.prompts.Texts(QStringLiteral("open")), QStringList(2, QStringLiteral("Hex-Dateien (*.hex)")));
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("message")).isEmpty());
    EXPECT_FALSE(w.form.RdWrFile_ProgressBar->isVisible());
}
