// The engine's starters (probe, reopen, port check) and the write's faults over a pty against
// the simulated logger.

#include "logger/model/FixedTextField.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "support/ScopedComPort.h"

#include "VkrEngineRig.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr const char *kCaption = "Varek Device Utility";

// Cuts the list at the first command equal to the given one, so the probe in front is left out. If
// that command was not sent, the result is empty and the caller's size check fails.
QList<QByteArray> From(const QList<QByteArray> &cmds, const QByteArray &first)
{
    const qsizetype i = cmds.indexOf(first);
    return i < 0 ? QList<QByteArray>{} : cmds.mid(i);
}

// Opened, configuration read, ready to write: the commands before the write are forgotten.
struct WriteRig : VkrEngineRig
{
    // A constructor cannot use the fatal ASSERT macros, so the outcome goes into ready and the
    // tests assert it. The GUID answer is queued here because a write that gets past its earlier
    // checks asks for it.
    explicit WriteRig(IPrompts::Answer guid = IPrompts::Answer::No) : VkrEngineRig(LinkKindUnderTest::Pty, true)
    {
        ready = showAndSettle() && messages().isEmpty();
        sim.clearCommands();
        prompts.QueueThreeWay(guid);
    }
    // Waits for the first sign of an outcome, an access code at the logger or a message, and then
    // for the job's end. A write refused before the unlock thus does not run into the timeout.
    bool write()
    {
        press(VKR_JOB_WRITE_CFG);
        return PumpUntil([&] { return sim.commandCount("KY") > 0 || !messages().isEmpty(); }, kWaitMs) &&
               waitIdle();
    }
    bool ready = false;
};

}  // namespace

TEST(TVkrJobStarters, ProbeAnswerReachesTheProbeThroughAnIdleThread)
{
    // The logger's settings name no live-value telegram: an idle thread reads unasked bytes, and
    // would take a probe answer that the probe itself waits for.
    VkrEngineRig rig;
    ASSERT_TRUE(rig.details.Settings->sTeleNrMomentanwerte.isEmpty());
    ASSERT_TRUE(rig.showAndSettle());
    const int generation = rig.engine.LinkGeneration();
    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_STATUS);
    ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount("LL") == 1; }, VkrEngineRig::kWaitMs));
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"SV", "LL"}));
    EXPECT_EQ(rig.engine.LinkGeneration(), generation) << "the link was reopened although the logger answered";
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
}

TEST(TVkrJobStarters, SilentProbeReopensTheLinkAndTheJobRuns)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    const int generation = rig.engine.LinkGeneration();
    // No answer to SV makes the starter take the link for dead. It opens a new one and runs the
    // job there, which shows in the generation going up by one and in the absence of a message.
    rig.sim.setFault(VkrSimLogger::Fault::SilentFromRequest, "SV");
    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_STATUS);
    ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount("LL") == 1; }, VkrEngineRig::kWaitMs));
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.engine.LinkGeneration(), generation + 1);
    EXPECT_TRUE(rig.messages().isEmpty());
}

TEST(TVkrJobStarters, ReopenWithoutReaderThreadStartsNoJobAndBlocksNoLaterStarter)
{
    QTemporaryDir dir;
    // The port goes through a link of the test's own, so it can be taken away and put back while
    // the pty itself stays alive.
    const QString link = dir.filePath(QStringLiteral("vkr"));
    PtyPair pty;
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    VkrEngineRig rig;
    // The rig's simulator is stopped and one on the test's own pty takes its place. From here on
    // faults and commands belong to sim, not to rig.sim.
    rig.sim.stop();
    VkrSimLogger sim;
    sim.setConfigText(JoinedCrLf(rig.cfgLines));
    sim.attachPty(pty.master(), 0);
    sim.start();
    const ScopedComPort port(VkrEngineRig::kComPort, link);
    ASSERT_TRUE(rig.showAndSettle());

    // Two conditions work together: the silent probe forces a reopen, and the missing link makes
    // that reopen fail.
    sim.setFault(VkrSimLogger::Fault::SilentFromRequest, "SV");
    ASSERT_TRUE(QFile::remove(link));
    rig.press(VKR_JOB_READ_CFG);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.messages(), QStringList{"Der COM-Port kann nicht geöffnet werden!"});
    EXPECT_EQ(rig.engine.DeviceReaderThread(), nullptr);
    // A job number left set here would make the engine look busy, and the press below would start
    // nothing.
    EXPECT_EQ(rig.state.iCFG_Cmd, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The port is back: the next press reopens and runs.
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    // SV stays silent, so the start below gets its way by opening the port and not by a probe
    // answer.
    sim.clearCommands();
    rig.press(VKR_JOB_READ_CFG);
    ASSERT_TRUE(PumpUntil([&] { return sim.commandCount("LC READ CRC CFG") == 1; }, VkrEngineRig::kWaitMs));
    EXPECT_TRUE(rig.waitIdle());
}

TEST(TVkrJobStarters, StarterDuringAJobSendsNothingNotEvenTheProbe)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // The small chunks stretch the read, so that it is still running when the other two starters
    // are tried.
    rig.sim.setChunkSize(60);
    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_CFG);
    ASSERT_TRUE(PumpUntil([&] { return rig.state.iCFG_Cmd == VKR_JOB_READ_CFG; }, VkrEngineRig::kWaitMs));
    rig.press(VKR_JOB_READ_STATUS);
    rig.engine.StatusTabShown();
    ASSERT_TRUE(rig.waitIdle());
    // The one SV is that of the read. Neither the button nor the status tab may put bytes on the
    // line in between, as they would mix with the answer the read is waiting for.
    EXPECT_EQ(rig.sim.commandCount("SV"), 1);
    EXPECT_EQ(rig.sim.commandCount("LL"), 0);
}

TEST(TVkrJobStarters, VanishedPortIsNamedAndNothingIsSent)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // The list of present ports now lacks COM7, the port the rig is set to. COM17 must not count
    // as a match for it.
    rig.comPorts = {QStringLiteral("COM1"), QStringLiteral("COM17")};
    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_CFG);
    // There is no event to wait for when nothing is to happen, so the loop runs for a fixed time
    // in which a wrongly started job would show up.
    PumpFor(200);
    ASSERT_EQ(rig.prompts.Log().size(), 1);
    EXPECT_EQ(rig.prompts.Log()[0].sCaption, "Schnittstelle");
    EXPECT_EQ(rig.prompts.Log()[0].sText, "Der COM-Port\n\nCOM7,19200,0,0,8,0,\n\nist nicht mehr vorhanden!");
    EXPECT_EQ(rig.state.iCFG_Cmd, 0);
    EXPECT_TRUE(rig.sim.commands().size() <= 1 && rig.sim.commandCount("LC") == 0);
}

TEST(TVkrJobStarters, FirmwareTooOldOrWithoutDigitsIsRefusedBeforeAnyWriteCommand)
{
    for (const char *version : {"6.04", "V6.x"}) {
        WriteRig rig;
        // The version is changed after the rig has read the configuration, so it meets just the
        // write. Both texts are refused, 6.04 as too low and V6.x as one that gives no usable
        // version, and the message quotes them unchanged after its own V.
        rig.details.DevPara.sSW_Version = QString::fromLatin1(version);
        rig.engine.SetDeviceDetails(rig.details, true, true);
        ASSERT_TRUE(rig.ready);
        rig.press(VKR_JOB_WRITE_CFG);
        ASSERT_TRUE(PumpUntil([&] { return !rig.messages().isEmpty(); }, VkrEngineRig::kWaitMs));
        ASSERT_TRUE(rig.waitIdle());
        EXPECT_EQ(rig.prompts.Log()[0].sCaption, "Firmware") << version;
        EXPECT_TRUE(rig.messages()[0].startsWith("Die aktuelle FW-Version des VKR V" + QString::fromLatin1(version)));
        EXPECT_EQ(rig.sim.commandCount("KY"), 0) << version;
        EXPECT_EQ(rig.sim.commandCount("LC"), 0) << version;
    }
}

TEST(TVkrJobStarters, GuidQuestionAbortSendsNothingAndYesWritesANewGuid)
{
    {
        WriteRig rig(IPrompts::Answer::Abort);
        ASSERT_TRUE(rig.ready);
        rig.press(VKR_JOB_WRITE_CFG);
        ASSERT_TRUE(PumpUntil([&] { return !rig.prompts.Log().isEmpty(); }, VkrEngineRig::kWaitMs));
        ASSERT_TRUE(rig.waitIdle());
        EXPECT_EQ(rig.prompts.Texts("question3"),
                  QStringList{"Wollen Sie eine neue GUID für die Konfiguration erzeugen?\n\n"
                              "Eine neue GUID führt zum Löschen der Archive im Vkr!\n\n"});
        // The probe comes before the question, so SV has gone out by the time Abort is given. No
        // access code follows it.
        EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"SV"});
    }
    WriteRig rig(IPrompts::Answer::Yes);
    ASSERT_TRUE(rig.ready);
    const QString oldGuid = FixedFieldText(rig.state.GeneralSettings_PC().uStrGUID);
    ASSERT_TRUE(rig.write());
    const QString guid = FixedFieldText(rig.state.GeneralSettings_PC().uStrGUID);
    EXPECT_NE(guid, oldGuid);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
        << guid.toStdString();
    EXPECT_TRUE(rig.sim.configText().contains("GUID=" + guid.toLatin1()));
    EXPECT_TRUE(rig.messages().isEmpty());
}

TEST(TVkrJobStarters, LinuxBoardOffAsksFirstAndNoEndsThere)
{
    WriteRig rig;
    ASSERT_TRUE(rig.ready);
    rig.state.GeneralSettings_PC().bLINUX_Board_Available = false;
    rig.prompts.QueueQuestion(false);
    rig.press(VKR_JOB_WRITE_CFG);
    ASSERT_TRUE(PumpUntil([&] { return !rig.prompts.Log().isEmpty(); }, VkrEngineRig::kWaitMs));
    ASSERT_TRUE(rig.waitIdle());
    // One entry means that the GUID question was not reached, although the rig has an answer
    // queued for it.
    ASSERT_EQ(rig.prompts.Log().size(), 1);
    EXPECT_TRUE(rig.prompts.Log()[0].sText.startsWith("Wollen Sie mit dem Download fortfahren?\n\nDas Linuxboard"));
    EXPECT_EQ(rig.sim.commandCount("KY"), 0);
}

TEST(TVkrJobStarters, RefusedBlockStopsTheWriteNamesItAndLocksTheLogger)
{
    WriteRig rig;
    ASSERT_TRUE(rig.ready);
    // Index 0 is the first configuration block. LC BEGIN CFG also starts with LC and a blank but
    // is accepted, so the refused command is cmds[2], after unlock and begin.
    rig.sim.setFault(VkrSimLogger::Fault::RefuseBlock, "LC ", 0);
    ASSERT_TRUE(rig.write());
    const QList<QByteArray> cmds = From(rig.sim.commands(), "KY3958");
    ASSERT_GE(cmds.size(), 4);
    EXPECT_EQ(cmds[1], "LC BEGIN CFG");
    EXPECT_EQ(rig.messages(), QStringList{"Parameter kann nicht gesetzt werden:\n" + QString::fromLatin1(cmds[2])});
    EXPECT_EQ(rig.prompts.Log().last().sCaption, kCaption);
    // After a refusal the write goes straight to the lock: no further block, no end command and no
    // CRC read.
    EXPECT_EQ(cmds.mid(3), QList<QByteArray>{"KY0"});
    EXPECT_TRUE(rig.sim.locked());
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);
    EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TVkrJobStarters, WrongAccessCodeIsNamedAndNothingIsWritten)
{
    WriteRig rig;
    ASSERT_TRUE(rig.ready);
    rig.engine.SetAccessCodes({QStringLiteral("1234"), QStringLiteral("861")});
    const QByteArray before = rig.sim.configText();
    ASSERT_TRUE(rig.write());
    EXPECT_EQ(rig.messages(), QStringList{"Parameter kann nicht gesetzt werden:\nKY1234"});
    // KY0 is sent even though the unlock failed, and nothing from the LC group goes out in
    // between.
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"SV", "KY1234", "KY0"}));
    EXPECT_EQ(rig.sim.configText(), before);
}

TEST(TVkrJobStarters, RefusedEndOfAWriteIsNamedAndLocksWhetherTheTextChangedOrNot)
{
    // "!01LCERR" passes as a setting's answer (-213) but is not the echo of "LC END CFG ...". With
    // the text unchanged the CRC read back would equal the one written.
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        WriteRig rig;
        ASSERT_TRUE(rig.ready);
        rig.sim.setFault(VkrSimLogger::Fault::RejectCrcOnWrite, "LC END CFG");
        if (changed)
            SetBytes(rig.state.ChannelDescList_PC()[0].uChName_ger, "Anders");
        const QByteArray before = rig.sim.configText();
        ASSERT_TRUE(rig.write());
        const QList<QByteArray> cmds = rig.sim.commands();
        ASSERT_GE(cmds.size(), 2);
        ASSERT_TRUE(cmds[cmds.size() - 2].startsWith("LC END CFG "));
        EXPECT_EQ(rig.messages(),
                  QStringList{"Parameter kann nicht gesetzt werden:\n" + QString::fromLatin1(cmds[cmds.size() - 2])});
        EXPECT_EQ(cmds.last(), "KY0");
        EXPECT_TRUE(rig.sim.locked());
        EXPECT_EQ(rig.sim.configText(), before);
        EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST(TVkrJobStarters, CrcOtherThanWrittenWarnsWithBothCrcs)
{
    WriteRig rig;
    ASSERT_TRUE(rig.ready);
    rig.sim.setFault(VkrSimLogger::Fault::WrongCrc, "LC READ CRC CFG");
    SetBytes(rig.state.ChannelDescList_PC()[0].uChName_ger, "Anders");
    ASSERT_TRUE(rig.write());
    ASSERT_EQ(rig.messages().size(), 1);
    // The fault flips the lowest bit of the true CRC, so 0x12A4 would be reported as 0x12A5. The
    // stored CRC is taken after the write, when it belongs to the new text.
    const uint16_t loggerCrc = rig.sim.storedCrc() ^ 1;
    EXPECT_EQ(rig.messages()[0], "Die Konfiguration wurde vom Logger nicht übernommen!\nCRC (PC): " +
                                     VkrCrcText(rig.state.wCRC_PC) + "\nCRC (Logger): " + VkrCrcText(loggerCrc));
    EXPECT_EQ(rig.state.wCRC_LOGGER, loggerCrc);
    EXPECT_EQ(rig.sim.commands().last(), "LC READ CRC CFG");
}

TEST(TVkrJobStarters, WrongCrcAfterAReadWarnsWithBothCrcsAndKeepsNoCopy)
{
    VkrEngineRig rig(LinkKindUnderTest::Pty, true);
    rig.sim.setFault(VkrSimLogger::Fault::WrongCrc, "LC READ CRC CFG");
    ASSERT_TRUE(rig.showAndSettle());
    const uint16_t crc = rig.sim.storedCrc();
    // The text itself arrived whole, so the PC side arrives at the stored CRC and just the
    // logger's answer is off by its lowest bit.
    EXPECT_EQ(rig.messages(), QStringList{"Die CRC der gelesenen Konfiguration stimmt nicht mit der CRC des Loggers "
                                          "überein!\nCRC (PC): " + VkrCrcText(crc) + "\nCRC (Logger): " +
                                          VkrCrcText(crc ^ 1)});
    EXPECT_FALSE(QFile::exists(rig.appData.filePath(VkrAutoCopyFileName(rig.state.GeneralSettings_Logger()))));
}

TEST(TVkrJobStarters, AbortFromTheProgressWindowStopsTheWriteAndLocks)
{
    WriteRig rig;
    ASSERT_TRUE(rig.ready);
    const QByteArray before = rig.sim.configText();
    rig.press(VKR_JOB_WRITE_CFG);
    // The click comes when the begin command has reached the logger, so the abort meets an
    // unlocked logger and has to lock it again.
    ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount("LC BEGIN CFG") == 1; }, VkrEngineRig::kWaitMs));
    ASSERT_TRUE(rig.engine.ProgressForm()->isVisible());
    rig.engine.ProgressForm()->Abbruch_Button->click();
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.sim.commands().last(), "KY0");
    EXPECT_EQ(rig.sim.commandCount("LC END CFG"), 0);
    // The logger takes over a new text at the end command, so a write broken off before it leaves
    // the old one in force.
    EXPECT_EQ(rig.sim.configText(), before);
    EXPECT_TRUE(rig.sim.locked());
    EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
    EXPECT_TRUE(rig.messages().isEmpty());
}

TEST(TVkrJobStarters, AbortOfAReadLoadsNothingAndReadsNoCrc)
{
    VkrEngineRig rig(LinkKindUnderTest::Pty, true);
    ASSERT_TRUE(rig.showAndSettle());
    const QStringList page = rig.state.VkrCfgTextLines;
    rig.sim.setConfigText(JoinedCrLf(VkrCfgTextLines(TVkrConfig{})));
    rig.sim.setChunkSize(30);
    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_CFG);
    // Waits until a request for the configuration is out, so that the abort hits a running read.
    ASSERT_TRUE(PumpUntil([&] { return rig.sim.commandCount("LC1") == 1; }, VkrEngineRig::kWaitMs));
    EXPECT_EQ(rig.engine.ProgressForm()->windowTitle(), "Lesen der Konfiguration");
    rig.engine.ProgressForm()->Abbruch_Button->click();
    ASSERT_TRUE(rig.waitIdle());
    // Unlike a read that fails by silence, an aborted one skips the CRC request as well.
    EXPECT_EQ(rig.sim.commandCount("LC READ CRC CFG"), 0);
    EXPECT_EQ(rig.state.VkrCfgTextLines, page);
    EXPECT_FALSE(rig.engine.ProgressForm()->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
