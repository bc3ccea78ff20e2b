// The configuration window on a link to the simulated logger over a pty: showing it with a found
// logger, the starters on its tool buttons, Connect and Disconnect, the status tab, the I/O data
// switch and closing it.
#include "logger/editor/TConfig_Form.h"

#include "../transfer/VkrEngineRig.h"
#include "EditorFixtures.h"
#include "LinkedWindow.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/GenSettingsPages.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgOpen.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace link_fixture;

TEST(TConfig_FormLink, ShowingWithAFoundLoggerReadsStatusConfigurationAndCrcIntoTheWindow)
{
    // With true the window also reads the configuration and its CRC when shown. With false, as
    // other tests here use it, opening sends just the status command LL.
    LinkedWindow w(true);
    ASSERT_TRUE(w.showAndSettle());

    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
    // The status comes first and the CRC last, with the configuration read between them.
    EXPECT_EQ(w.sim.commands().first(), "LL");
    EXPECT_EQ(w.sim.commands().last(), "LC READ CRC CFG");
    EXPECT_EQ(w.gridColumn(0), (QStringList{"Station", "HW-ID", "Speicherung", "GUID"}));
    EXPECT_EQ(w.gridColumn(1),
              (QStringList{"Teststation", "120001", "gestartet", "{00000000-0000-0000-0000-000000000001}"}));
    EXPECT_EQ(w.form.Cfg_Source_Label->text(), "Datalogger-VKR (HW-ID=120001)");

    // Both copies, the tree and the text page hold what the logger holds.
    EXPECT_EQ(w.form.State.Cfg_PC, w.form.State.Cfg_Logger);
    // The lines are produced again from the parsed structure, so equality shows that reading lost
    // or altered nothing of the logger's text.
    EXPECT_EQ(VkrCfgTextLines(w.form.State.Cfg_Logger), w.cfgLines);
    EXPECT_GE(FindTreeNodeByChannel(w.form.Tree(), kSensorChannel), 0);
    EXPECT_FALSE(w.anyNodeMarked());
    EXPECT_EQ(w.form.VkrCfg_TabSheet->VkrCfg_RichEdit->toPlainText(), VkrCfgLinesToPage(w.cfgLines).join('\n'));
    // The CRC of the PC side and the one of the logger are both expected to equal the simulator's
    // stored value, as the two copies are the same after a read.
    EXPECT_EQ(w.form.VkrCfg_TabSheet->VkrCfg_Ini_CRC_PC_Label->text(), VkrCfgCrcPcLabelText(w.sim.storedCrc()));
    EXPECT_EQ(w.form.VkrCfg_TabSheet->VkrCfg_Ini_CRC_LOGGER_Label->text(),
              VkrCfgCrcLoggerLabelText(w.sim.storedCrc()));
    EXPECT_TRUE(w.form.WriteFileCfg_ToolButton->isEnabled());

    EXPECT_TRUE(w.form.Disconnect_ToolButton->isVisible());
    EXPECT_FALSE(w.form.Connect_ToolButton->isVisible());
    // The override cursor is shared by the whole application, so one left behind by a job would
    // outlast this window.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.form.JobEngine().ProgressForm()->isVisible());
}

TEST(TConfig_FormLink, WriteButtonSendsTheWorkingCopyAndTheReadButtonBringsItIntoTheLoggersCopy)
{
    LinkedWindow w(true);
    ASSERT_TRUE(w.showAndSettle());
    // Changes the working copy alone, and the comparison has to be run by hand because the edit
    // bypasses the window. The mark is asserted so that its absence after the read back means
    // something.
    SetChName_ger(&w.form.State.ChannelDescList_PC()[kSensorChannel], QStringLiteral("Neu"));
    w.form.UpdateDifferenciesTreeView();
    ASSERT_TRUE(w.anyNodeMarked());
    w.sim.clearCommands();
    w.prompts.QueueThreeWay(IPrompts::Answer::No);

    ASSERT_TRUE(w.run(w.form.WriteCfg_ToolButton));
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
    // The press sent the probe ("99SV", recorded without its bus ID) before the release started the write.
    EXPECT_EQ(w.sim.commands().mid(0, 2), (QList<QByteArray>{"SV", "KY3958"}));
    // The simulator must hold the working copy's text, joined with CR LF as it goes over the line.
    EXPECT_EQ(w.sim.configText(), JoinedCrLf(VkrCfgTextLines(w.form.State.Cfg_PC)));
    EXPECT_TRUE(w.sim.locked());
    EXPECT_EQ(w.form.State.wCRC_PC, w.sim.storedCrc());
    EXPECT_EQ(w.form.VkrCfg_TabSheet->VkrCfg_Ini_CRC_LOGGER_Label->text(),
              VkrCfgCrcLoggerLabelText(w.sim.storedCrc()));
    EXPECT_EQ(w.form.VkrCfg_TabSheet->VkrCfg_RichEdit->toPlainText(),
              VkrCfgLinesToPage(VkrCfgTextLines(w.form.State.Cfg_PC)).join('\n'));

    ASSERT_TRUE(w.run(w.form.ReadCfg_ToolButton));
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
    // The working copy had this name before the write, so the logger's copy is the one that proves
    // it came back over the link.
    EXPECT_EQ(GetChName_ger(&w.form.State.ChannelDescList_Logger()[kSensorChannel]), "Neu");
    EXPECT_EQ(w.form.State.Cfg_PC, w.form.State.Cfg_Logger);
    EXPECT_FALSE(w.anyNodeMarked());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TConfig_FormLink, DisconnectClosesTheLinkConnectReopensItAndTheStatusTabReadsWithoutAProbe)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    EXPECT_EQ(w.sim.commands(), QList<QByteArray>{"LL"});

    w.form.Disconnect_ToolButton->click();
    EXPECT_EQ(w.form.JobEngine().Device(), nullptr);
    EXPECT_EQ(w.form.JobEngine().DeviceReaderThread(), nullptr);
    EXPECT_TRUE(w.form.Connection_Status_Label->text().isEmpty());
    EXPECT_TRUE(w.form.Connect_ToolButton->isVisible());
    EXPECT_FALSE(w.form.Disconnect_ToolButton->isVisible());
    // Without a link the status starter finds no port and the status tab starts nothing.
    w.form.ReadLoggerSts_ToolButton->click();
    w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet);
    EXPECT_EQ(w.form.State.iCFG_Cmd, 0);
    // With the link closed the message names the port as "COM?". The single entry also shows that
    // switching to the status tab raised no message of its own.
    EXPECT_EQ(w.messages(), QStringList{"Der COM-Port\n\nCOM?\n\nist nicht mehr vorhanden!"});
    w.prompts.ClearLog();
    // Back to the first page, because a tab widget signals only a real change. Otherwise selecting
    // the status tab again further down would start nothing.
    w.form.PageControl1->setCurrentIndex(0);

    // The counter is compared with its earlier value, so exactly one new link must have been
    // opened.
    const int generation = w.form.JobEngine().LinkGeneration();
    w.form.Connect_ToolButton->click();
    EXPECT_EQ(w.form.JobEngine().LinkGeneration(), generation + 1);
    EXPECT_NE(w.form.JobEngine().DeviceReaderThread(), nullptr);
    EXPECT_FALSE(w.form.Connect_ToolButton->isVisible());
    EXPECT_TRUE(w.form.Disconnect_ToolButton->isVisible());

    // Emptied so that the four rows found below can only come from the new status read.
    w.form.VkrStatus_StringGrid->setRowCount(0);
    w.sim.clearCommands();
    ASSERT_TRUE(w.run(w.form.ReadLoggerSts_ToolButton));
    // The button sends the probe SV before LL, whereas selecting the status tab, checked at the
    // end, sends LL alone.
    EXPECT_EQ(w.sim.commands(), (QList<QByteArray>{"SV", "LL"}));
    EXPECT_EQ(w.gridColumn(0).size(), 4);

    w.sim.clearCommands();
    w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet);
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.sim.commands(), QList<QByteArray>{"LL"});
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}

TEST(TConfig_FormLink, ClosingDuringAReadClosesTheLinkAndLeavesNoJobCursorOrProgressBehind)
{
    LinkedWindow w(true);
    // The read stops getting answers after its first chunk, so it is still running at the close.
    w.sim.setChunkSize(40);
    w.sim.setFault(VkrSimLogger::Fault::SilentAfterChunks, {}, 1);
    w.form.show();
    // The progress window, the single LC2 command and the running job together make sure that the
    // close below really falls into the middle of the read.
    ASSERT_TRUE(PumpUntil([&] { return w.form.JobEngine().ProgressForm()->isVisible(); }, LinkedWindow::kWaitMs));
    ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("LC2") == 1; }));
    ASSERT_EQ(w.form.State.iCFG_Cmd, VKR_JOB_READ_CFG);

    w.form.close();
    EXPECT_EQ(w.form.result(), 1);
    EXPECT_EQ(w.form.JobEngine().Device(), nullptr);
    EXPECT_EQ(w.form.JobEngine().DeviceReaderThread(), nullptr);
    EXPECT_EQ(w.form.State.iCFG_Cmd, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.form.JobEngine().ProgressForm()->isVisible());

    // The next opening serves its own status job.
    w.sim.setFault(VkrSimLogger::Fault::None);
    // Without the configuration read the reopened window needs only LL, which makes a leftover of
    // the aborted job easy to see.
    w.details.bVKR_ReadCfg = false;
    w.form.SetDeviceDetails(w.details);
    w.sim.clearCommands();
    ASSERT_TRUE(w.showAndSettle());
    EXPECT_EQ(w.sim.commands(), QList<QByteArray>{"LL"});
}

TEST(TConfig_FormLink, TheIoDataSwitchShowsTheWindowAndLogsTheLinksTraffic)
{
    TIO_Data_Form ioData;
    // The window reaches the I/O data form through this global pointer. The form is declared
    // outside the inner block so that it outlives the linked window, and the pointer is cleared
    // before the form itself goes.
    IO_Data_Form = &ioData;
    {
        LinkedWindow w(false);
        ASSERT_TRUE(w.showAndSettle());
        w.form.IO_Data_CheckBox->click();
        EXPECT_TRUE(ioData.isVisible());
        ASSERT_TRUE(w.run(w.form.ReadLoggerSts_ToolButton));
        EXPECT_TRUE(PumpUntil([&] { return ioData.IO_ASCII_RichEdit->toPlainText().contains("LL"); }));

        // The close takes the I/O data window along; the next link opening brings it back.
        w.form.close();
        EXPECT_FALSE(ioData.isVisible());
        ASSERT_TRUE(w.showAndSettle());
        EXPECT_TRUE(ioData.isVisible());

        w.form.IO_Data_CheckBox->click();
        EXPECT_FALSE(ioData.isVisible());
        ioData.IO_ASCII_RichEdit->clear();
        ASSERT_TRUE(w.run(w.form.ReadLoggerSts_ToolButton));
        // Nothing can be awaited when no output is expected, so the event loop runs a little
        // longer to let late traffic show up before the check.
        PumpFor(100);
        EXPECT_TRUE(ioData.IO_ASCII_RichEdit->toPlainText().isEmpty());
    }
    IO_Data_Form = nullptr;
}

TEST(TConfig_FormLink, OpeningAFileComparesItsGuidWithTheLoggersAlsoAfterAWriteGaveANewOne)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    const QString differs = QString::fromUtf8(VKR_MSG_GUID_DIFFERS);
    // The reset configuration does not carry the logger's GUID, which raises the message.
    w.form.ResetCfg_ToolButtonClick();
    EXPECT_EQ(w.messages(), QStringList{differs});

    w.prompts.ClearLog();
    w.prompts.QueueQuestion(true);
    w.prompts.QueueThreeWay(IPrompts::Answer::Yes);
    ASSERT_TRUE(w.run(w.form.WriteCfg_ToolButton));
    EXPECT_FALSE(w.messages().contains(differs));
    // Writing gives the configuration a new GUID, so the start value of the simulator must be gone
    // from the edit field.
    const QString guid = w.form.GenSettingsView().Controls().Cfg_GUID_Edit->text();
    EXPECT_NE(guid, "{00000000-0000-0000-0000-000000000001}");
    // Ties the file saved below to what the logger holds, without which the GUID comparison would
    // prove nothing.
    ASSERT_EQ(w.sim.configText(), JoinedCrLf(VkrCfgTextLines(w.form.State.Cfg_PC)));

    // A file of the configuration just written carries the logger's new GUID.
    const QString saved = w.home.file(QStringLiteral("written"));
    w.prompts.QueueFileName(saved);
    w.form.WriteFileCfg_ToolButtonClick();
    w.prompts.ClearLog();
    // The name was queued for saving without an extension. Opening it with .cfg relies on the save
    // having added that.
    w.prompts.QueueFileName(saved + QStringLiteral(".cfg"));
    w.form.ReadFileCfg_ToolButtonClick();
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}

TEST(TConfig_FormLink, ServiceButtonsStopStoringAndSetTheClockTimeASecondAhead)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    // The logger starts out storing, so only stopping is offered. After the stop the two buttons
    // must have changed places.
    ASSERT_FALSE(w.form.EnableStore_ToolButton->isEnabled());
    ASSERT_TRUE(w.form.DisableStore_ToolButton->isEnabled());
    EXPECT_EQ(w.form.Datum_DateTimePicker->minimumDate(), QDate(2000, 1, 1));

    w.sim.clearCommands();
    ASSERT_TRUE(w.run(w.form.DisableStore_ToolButton));
    // The order matters: the probe comes first, the stop command stands between the two KY
    // commands, and the closing LL reads the status again so that the grid shows "gestoppt".
    EXPECT_EQ(w.sim.commands(), (QList<QByteArray>{"SV", "KY3958", "STOP_ST1", "KY0", "LL"}));
    EXPECT_FALSE(w.sim.storing());
    EXPECT_TRUE(w.form.EnableStore_ToolButton->isEnabled());
    EXPECT_FALSE(w.form.DisableStore_ToolButton->isEnabled());
    EXPECT_TRUE(w.gridColumn(1).contains(QStringLiteral("gestoppt")));

    // The pickers follow the clock only while the status tab shows.
    w.form.UseActTime_CheckBox->setChecked(true);
    w.form.UseActDate_CheckBox->setChecked(true);
    // The wait keeps the event loop running, so a timer that wrongly moved the pickers would have
    // time to do so before 0:00 is checked.
    QTest::qWait(700);
    EXPECT_EQ(w.form.Uhrzeit_DateTimePicker->time(), QTime(0, 0));
    w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet);
    ASSERT_TRUE(w.settled());
    ASSERT_TRUE(PumpUntil([&] { return w.form.Uhrzeit_DateTimePicker->time() == QTime(14, 5, 33); }, w.kWaitMs));
    EXPECT_EQ(w.form.Datum_DateTimePicker->date(), QDate(2026, 3, 1));

    w.sim.clearCommands();
    ASSERT_TRUE(w.run(w.form.SetTime_ToolButton));
    // The picker shows 14:05:33 and the logger receives 140534, one second later. The date goes
    // out as year, month and day with two digits each, so 1 March 2026 becomes 260301.
    EXPECT_EQ(w.sim.timeNumber(), "140534");
    ASSERT_TRUE(w.run(w.form.SetDate_ToolButton));
    EXPECT_EQ(w.sim.dateNumber(), "260301");
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}

TEST(TConfig_FormLink, ScreenOfTheStatusTabFilledFromTheLogger)
{
    // Makes a picture for viewing rather than a check of behaviour, so the test is skipped unless
    // the environment names a target folder.
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    LinkedWindow w(true);
    w.form.resize(1280, 820);
    ASSERT_TRUE(w.showAndSettle());
    w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet);
    ASSERT_TRUE(w.settled());
    // Pending layout and paint events are handled first, so that the picture shows the filled tab.
    QApplication::processEvents();
    EXPECT_TRUE(w.form.grab().save(QDir(folder).filePath(QStringLiteral("config_window_status_tab.png"))));
}

TEST(TConfig_FormLink, LogFileFlashAbortAndSerialNumberButtonsFillTheirTabs)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    w.sim.setLogText("Zeile 1\r\nZeile 2\r\n");
    // A line with its CR LF has 9 bytes, more than one chunk of 5, so the page is right only if
    // lines are joined across chunks.
    w.sim.setLogChunkSize(5);
    EXPECT_EQ(w.form.Logfile_RichEdit->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_FALSE(w.form.AbortRead_Button->isEnabled());

    w.form.ReadLogfile_Button->click();
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.form.Logfile_RichEdit->toPlainText(), "Zeile 1\nZeile 2\n");

    // A logger that keeps sending flash blocks: the bar shows, and Abbruch ends the read.
    w.sim.setEndlessReads(true);
    // Four bytes sent two at a time. Because the reads are endless the image starts over, so
    // address 00000004 shows 01 02 again.
    w.sim.setFlashImage(QByteArray("\x01\x02\x03\x04"), 2);
    w.form.ReadBinFlashMem_Button->click();
    // A line ends with a break that opens a further empty block, so four blocks mean that the
    // three lines compared below are complete.
    ASSERT_TRUE(PumpUntil([&] { return w.form.Logfile_RichEdit->document()->blockCount() >= 4; }, w.kWaitMs));
    // isHidden() looks at the bar's own state. isVisible() would also be false just because the
    // page holding the bar is not in front.
    EXPECT_FALSE(w.form.RdData_ProgressBar->isHidden());
    EXPECT_EQ(w.form.RdData_ProgressBar->maximum(), 67108864);
    ASSERT_TRUE(w.form.AbortRead_Button->isEnabled());
    w.form.AbortRead_Button->click();
    // The simulator never stops sending by itself, so the window can become idle here only through
    // the abort.
    ASSERT_TRUE(w.settled());
    EXPECT_TRUE(w.form.RdData_ProgressBar->isHidden());
    EXPECT_FALSE(w.form.AbortRead_Button->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QStringList lines = w.form.Logfile_RichEdit->toPlainText().split('\n');
    // How many blocks arrive before the abort depends on timing, so just the first three lines are
    // compared.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"00000000 : 01 02 ", "00000002 : 03 04 ", "00000004 : 01 02 "}));

    w.sim.setSerialNumber("120034");
    w.form.ReadSerNo_Button->click();
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.form.SerNo_Edit->text(), "120034");
    // A number different from the one just read, so the simulator's value shows that the edit
    // field was really sent.
    w.form.SerNo_Edit->setText(QStringLiteral("4711"));
    w.form.WriteSerNo_Button->click();
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.sim.serialNumber(), "4711");
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}
