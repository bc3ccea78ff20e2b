// The job engine over a real link and reader thread against the simulated logger: status, read,
// write, their faults, and the order every starter keeps.

#include "logger/model/VkrCfgReader.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgTextFile.h"

#include "VkrEngineRig.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an existing but
// empty file.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString IniPath(const VkrEngineRig &rig)
{
    return rig.appData.filePath(QString::fromLatin1(VKR_CFG_INI_FILE_NAME));
}

// The commands the write sent, from the unlock on.
QList<QByteArray> WriteCommands(const VkrSimLogger &sim)
{
    QList<QByteArray> cmds = sim.commands();
    // Drops what came before the first KY command, such as the SV probe. Without a KY command the
    // list ends up empty, which the caller's size check then catches.
    while (!cmds.isEmpty() && !cmds.first().startsWith("KY"))
        cmds.removeFirst();
    return cmds;
}

class VkrJobSuite : public ::testing::TestWithParam<LinkKindUnderTest>
{
};

}  // namespace

TEST(TVkrJobEngine, StatusJobFillsRowsCaptionAndStoringAndRestoresTimeouts)
{
    VkrEngineRig rig;
    // The spies are connected before the window is shown, because the status job runs during
    // showAndSettle and its signals would otherwise be missed.
    QSignalSpy rows(&rig.engine, &TVkrJobEngine::statusRowsChanged);
    QSignalSpy caption(&rig.engine, &TVkrJobEngine::sourceCaptionChanged);
    QSignalSpy storing(&rig.engine, &TVkrJobEngine::storingStateChanged);
    ASSERT_TRUE(rig.showAndSettle());

    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    ASSERT_EQ(rows.count(), 1);
    const auto got = rows.at(0).at(0).value<QList<TVkrStatusRow>>();
    const QList<TVkrStatusRow> want = {{"Station", "Teststation"},
                                       {"HW-ID", "120001"},
                                       {"Speicherung", "gestartet"},
                                       {"GUID", "{00000000-0000-0000-0000-000000000001}"}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(Cmd_LL_Get_VKR_GUID(rig.engine.StatusRows()), "{00000000-0000-0000-0000-000000000001}");
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.at(0).at(0).toString(), "Datalogger-VKR (HW-ID=120001)");
    ASSERT_EQ(storing.count(), 1);
    EXPECT_TRUE(storing.at(0).at(0).toBool());
    // Only the status was asked for; the timeouts are back at the read timeout it was opened with.
    EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"LL"});
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(VkrJobSuite, ReadAtFirstShowFillsBothCopiesPageAndFileAndTheCrcsAgree)
{
    // The second argument makes the first show read the configuration after the status. Without
    // it, as in the test above, LL is the sole command.
    VkrEngineRig rig(GetParam(), true);
    QSignalSpy loaded(&rig.engine, &TVkrJobEngine::configurationLoaded);
    ASSERT_TRUE(rig.showAndSettle());

    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    EXPECT_EQ(rig.sim.commands().first(), "LL");
    EXPECT_EQ(rig.sim.commands().last(), "LC READ CRC CFG");
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(rig.state.VkrCfgTextLines, VkrCfgLinesToPage(rig.cfgLines));
    // Right after a read the PC copy and the logger copy are equal. Edits are then made in the PC
    // copy alone, and a write sends that one.
    EXPECT_TRUE(rig.state.Cfg_PC == rig.state.Cfg_Logger);
    EXPECT_EQ(VkrCfgTextLines(rig.state.Cfg_Logger), rig.cfgLines);
    EXPECT_EQ(rig.state.wCRC_PC, rig.sim.storedCrc());
    EXPECT_EQ(rig.state.wCRC_LOGGER, rig.sim.storedCrc());
    // VkrCfg.ini holds the text as read, and the automatic copy was kept under the GUID.
    TVkrConfig fromFile;
    ASSERT_EQ(GetDevChaDescListsFromIniString(&fromFile.devices, &fromFile.channels, IniPath(rig), fromFile.genSett), 0);
    EXPECT_EQ(VkrCfgTextLines(fromFile), rig.cfgLines);
    EXPECT_TRUE(QFile::exists(rig.appData.filePath(VkrAutoCopyFileName(rig.state.GeneralSettings_Logger()))));
    EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
}

TEST_P(VkrJobSuite, WriteSendsBlocksBetweenTheAccessCodesAndTheLoggerHoldsTextAndCrc)
{
    VkrEngineRig rig(GetParam(), true);
    ASSERT_TRUE(rig.showAndSettle());
    SetBytes(rig.state.ChannelDescList_PC()[1].uChName_ger, "Neu");
    rig.sim.clearCommands();
    // The write asks whether to make a new GUID. The answer is queued before the press, and No
    // keeps the GUID as read.
    rig.prompts.QueueThreeWay(IPrompts::Answer::No);
    rig.press(VKR_JOB_WRITE_CFG);
    // iCFG_Cmd holds the number of the running job and is 0 when none runs. Waiting for it here
    // catches the write under way, while its window is still up; after waitIdle the window is
    // hidden.
    ASSERT_TRUE(PumpUntil([&] { return rig.state.iCFG_Cmd == VKR_JOB_WRITE_CFG; }, VkrEngineRig::kWaitMs));
    EXPECT_TRUE(rig.engine.ProgressForm()->isVisible());
    EXPECT_EQ(rig.engine.ProgressForm()->windowTitle(), "Schreiben der Konfiguration");
    ASSERT_TRUE(rig.waitIdle());

    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    const QList<QByteArray> cmds = WriteCommands(rig.sim);
    // The shortest write is six commands: unlock, begin, one last block, end with CRC, lock, and
    // the CRC read back. The indexes below, from the front and from the back, rely on this.
    ASSERT_GE(cmds.size(), 6);
    EXPECT_EQ(cmds[0], "KY3958");
    EXPECT_EQ(cmds[1], "LC BEGIN CFG");
    const int blockSize = GetParam() == LinkKindUnderTest::Tcp ? VKR_CFG_WRITE_BLOCK_SOCKET : VKR_CFG_WRITE_BLOCK_SERIAL;
    // Every closed block went over the size with its last line, and only then.
    for (qsizetype i = 2; i < cmds.size() - 4; ++i) {
        // The three characters of the command head are replaced by the plain one, so the length
        // counts the same whichever head a block was sent with.
        const QByteArray block = "LC " + cmds[i].mid(3);
        ASSERT_TRUE(block.endsWith('\x06')) << i;
        // Takes off the closing 0x06, so that lastIndexOf finds the separator before the last
        // line. With a limit of 100, a text of 115 whose last line starts after 90 characters
        // passes: 115 is over the limit and 90 is not. A text of 98 would fail as closed too
        // early.
        const QByteArray text = block.chopped(1);
        EXPECT_GT(text.size(), blockSize) << i;
        EXPECT_LE(text.left(text.lastIndexOf('\x06')).size(), blockSize) << i;
    }
    EXPECT_TRUE(cmds[cmds.size() - 4].startsWith("LC "));
    // The CRC goes out as a decimal number. The lock follows before the CRC is read back, so that
    // read needs no access code.
    EXPECT_EQ(cmds[cmds.size() - 3], "LC END CFG " + QByteArray::number(rig.state.wCRC_PC));
    EXPECT_EQ(cmds[cmds.size() - 2], "KY0");
    EXPECT_EQ(cmds[cmds.size() - 1], "LC READ CRC CFG");
    EXPECT_EQ(rig.sim.configText(), JoinedCrLf(VkrCfgPageToLines(rig.state.VkrCfgTextLines)));
    EXPECT_TRUE(rig.sim.configText().contains("Neu"));
    EXPECT_EQ(rig.state.wCRC_LOGGER, rig.state.wCRC_PC);
    EXPECT_TRUE(rig.sim.locked());
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);
    EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
}

TEST(TVkrJobEngine, SilenceMidReadKeepsPageAndFileAndStillReadsTheCrc)
{
    VkrEngineRig rig(LinkKindUnderTest::Pty, true);
    ASSERT_TRUE(rig.showAndSettle());
    const QStringList page = rig.state.VkrCfgTextLines;
    const QByteArray ini = FileBytes(IniPath(rig));
    // The logger now holds the text of a default configuration, which differs from the page. If a
    // part of the broken read were taken over, the page or the file would change.
    rig.sim.setConfigText(JoinedCrLf(VkrCfgTextLines(TVkrConfig{})));
    // Small chunks make the answer come in pieces, so the silence falls in the middle of it, after
    // one chunk has arrived.
    rig.sim.setChunkSize(40);
    rig.sim.setFault(VkrSimLogger::Fault::SilentAfterChunks, "LC", 1);
    rig.sim.clearCommands();
    ASSERT_TRUE(rig.readConfiguration());

    EXPECT_EQ(rig.messages(), QStringList{"Kanalkonfiguration kann nicht gelesen werden!"});
    EXPECT_EQ(rig.state.VkrCfgTextLines, page);
    EXPECT_EQ(FileBytes(IniPath(rig)), ini);
    EXPECT_EQ(rig.sim.commands().last(), "LC READ CRC CFG");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TVkrJobEngine, FailedStatusIsReportedAndTheReadStillFollows)
{
    VkrEngineRig rig(LinkKindUnderTest::Pty, true);
    // Silence on LL makes the status part run into its timeout. The configuration read belongs to
    // the same start and has to go on regardless.
    rig.sim.setFault(VkrSimLogger::Fault::SilentFromRequest, "LL");
    ASSERT_TRUE(rig.showAndSettle());
    EXPECT_EQ(rig.messages(), QStringList{"Loggerstatus kann nicht gelesen werden!"});
    EXPECT_EQ(rig.prompts.Log()[0].sCaption, "Varek Device Utility");
    EXPECT_EQ(rig.sim.commands().last(), "LC READ CRC CFG");
    EXPECT_EQ(rig.state.VkrCfgTextLines, VkrCfgLinesToPage(rig.cfgLines));
}

TEST(TVkrJobEngine, WithoutADescriptionTheLoggersOwnFramingServesAndAsciiGetsItsTimeouts)
{
    // No rig and no link here: SetDeviceDetails works on the details alone. Settings in d is left
    // unset, which is the case where the default logger settings supply the framing.
    TConfigState state;
    TVkrJobEngine engine(state);
    TDeviceWindowDetails d;
    d.DevPara.sId = QStringLiteral("05");
    d.DevPara.sInterpreter = QStringLiteral("VAREK");
    d.iTimeoutRead = 500;
    d.iTimeoutWrite = 700;
    d.iDelayTimeAfterCmd = 20;
    engine.SetDeviceDetails(d, true, false);
    const TInterpreterSettings &s = engine.InterpreterSettings();
    EXPECT_EQ(s.sEndeKennung, VkrDefaultLoggerSettings().sEndeKennung);
    EXPECT_EQ(s.sEndeKennungAntwortMultiLine, VkrDefaultLoggerSettings().sEndeKennungAntwortMultiLine);
    EXPECT_EQ(s.sIdentifikationsNummer, "05");
    EXPECT_EQ(s.ModbusRTU.iSlaveAddress, 5);
    EXPECT_EQ(s.iTimeoutRead, 500);
    EXPECT_EQ(s.iTimeoutWrite, 700);
    EXPECT_EQ(s.iDelayTimeAfterCmd, 20);
    EXPECT_EQ(s.uNumRetries, 0);
    EXPECT_EQ(s.iPollIntervall, 1000);
    EXPECT_TRUE(state.bVKR_Dev_Available);

    d.DevPara.sInterpreter = QStringLiteral("ASCII");
    // An id that is no number gives slave address 1. The ASCII interpreter also replaces the
    // timeouts in d, which still say 500 and 700, with 50 and 1.
    d.DevPara.sId = QStringLiteral("x");
    engine.SetDeviceDetails(d, false, false);
    EXPECT_EQ(engine.InterpreterSettings().iTimeoutRead, 50);
    EXPECT_EQ(engine.InterpreterSettings().iTimeoutWrite, 1);
    EXPECT_EQ(engine.InterpreterSettings().ModbusRTU.iSlaveAddress, 1);
}

TEST(TVkrJobEngine, DisconnectClosesTheLinkAndConnectOpensANewOne)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // The spies start after the first open, so they count just what Disconnect and Connect emit:
    // one false, then one true.
    QSignalSpy open(&rig.engine, &TVkrJobEngine::linkOpenChanged);
    QSignalSpy cleared(&rig.engine, &TVkrJobEngine::connectionStatusCleared);
    const int generation = rig.engine.LinkGeneration();
    EXPECT_TRUE(rig.engine.Disconnect());
    EXPECT_EQ(rig.engine.DeviceReaderThread(), nullptr);
    EXPECT_EQ(rig.engine.Device(), nullptr);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(rig.engine.Connect());
    ASSERT_NE(rig.engine.DeviceReaderThread(), nullptr);
    EXPECT_EQ(rig.engine.LinkGeneration(), generation + 1);
    ASSERT_EQ(open.count(), 2);
    EXPECT_FALSE(open.at(0).at(0).toBool());
    EXPECT_TRUE(open.at(1).at(0).toBool());
    rig.sim.clearCommands();
    rig.engine.StatusTabShown();
    ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount("LL") == 1; }, VkrEngineRig::kWaitMs));
    EXPECT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.sim.commandCount("SV"), 0) << "the status tab starts its job without a probe";
}

TEST(TVkrJobEngine, ScreenOfTheProgressWindowDuringAWrite)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    VkrEngineRig rig(LinkKindUnderTest::Pty, true);
    ASSERT_TRUE(rig.showAndSettle());
    // At line rate the write lasts long enough to be caught half way.
    rig.sim.setPacedAtLineRate(true);
    rig.prompts.QueueThreeWay(IPrompts::Answer::No);
    rig.press(VKR_JOB_WRITE_CFG);
    TReadWriteCfgProgress_Form *form = rig.engine.ProgressForm();
    // Doubling the position avoids the rounding of an integer division: with a maximum of 7,
    // position 3 gives 6 and waits, position 4 gives 8 and passes.
    ASSERT_TRUE(PumpUntil([&] { return form->isVisible() && form->Position() * 2 >= form->Maximum(); },
                          VkrEngineRig::kWaitMs));
    EXPECT_TRUE(form->grab().save(QDir(folder).filePath(QStringLiteral("vkr_write_progress.png")), "PNG"));
    EXPECT_TRUE(rig.waitIdle());
}

// The function gives the runs readable names, so they end in /Pty and /Tcp instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(OverPtyAndLoopback, VkrJobSuite,
                         ::testing::Values(LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp),
                         [](const auto &info) { return info.param == LinkKindUnderTest::Pty ? "Pty" : "Tcp"; });
