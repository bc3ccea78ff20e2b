// The service jobs against the simulated logger: each job's command list, its checks and its end.

#include "VkrEngineRig.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The commands after the status read of the window's opening.
QList<QByteArray> JobCommands(const VkrSimLogger &sim)
{
    // Drops everything ahead of the first probe or unlock, because a late answer to the window's
    // opening can still be recorded after the list was cleared. A list with neither command comes
    // out empty, and the simulator's own record is not touched.
    QList<QByteArray> cmds = sim.commands();
    while (!cmds.isEmpty() && cmds.first() != "SV" && !cmds.first().startsWith("KY"))
        cmds.removeFirst();
    cmds.removeAll("SV");
    return cmds;
}

// Clears the record, starts the probe and then queues the job that waits for it. The start
// function must be one of the engine's calls that follow a probe. The result is false if the
// engine does not become idle in time.
bool RunJob(VkrEngineRig &rig, const std::function<void()> &start)
{
    rig.sim.clearCommands();
    rig.engine.ProbeWrite();
    start();
    return rig.waitIdle();
}

const QString kParamError = QStringLiteral("Parameter kann nicht gesetzt werden:\n");

}  // namespace

TEST(TVkrServiceJobs, StoringOffThenOnSendsTheListAndTheStatusSwapsTheButtons)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    QSignalSpy storing(&rig.engine, &TVkrJobEngine::storingStateChanged);

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_STORE_OFF); }));
    // LL follows the lock and reads the status back. The storing signal comes from this answer and
    // so tells what the logger really does, not what was asked of it.
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY3958", "STOP_ST1", "KY0", "LL"}));
    EXPECT_FALSE(rig.sim.storing());
    ASSERT_EQ(storing.count(), 1);
    EXPECT_FALSE(storing.at(0).at(0).toBool());

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_STORE_ON); }));
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY3958", "STOP_ST0", "KY0", "LL"}));
    ASSERT_EQ(storing.count(), 2);
    EXPECT_TRUE(storing.at(1).at(0).toBool());
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    EXPECT_TRUE(rig.sim.locked());
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TVkrServiceJobs, RefusedCommandIsNamedAndTheListGoesOn)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    rig.engine.SetAccessCodes(TVkrAccessCodes{QStringLiteral("1111"), QStringLiteral("861")});

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_STORE_OFF); }));
    // With the wrong code both the unlock and the command are refused, but the lock and the status
    // read are still sent. Stopping at the first refusal would leave the window without the
    // current state.
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY1111", "STOP_ST1", "KY0", "LL"}));
    EXPECT_EQ(rig.messages(), (QStringList{kParamError + "KY1111", kParamError + "STOP_ST1"}));
    EXPECT_TRUE(rig.sim.storing());
}

TEST(TVkrServiceJobs, DeleteArchivesIsJudgedByTheAnswerText)
{
    struct Case {
        QByteArray answer;
        QStringList messages;
    };
    // Both answers belong to the right command, so the echo cannot tell them apart. Success
    // depends on the text after it, and any other text is reported like a refused command.
    const QList<Case> cases = {
        {"!!! ALL ARCHIVES DELETED !!!", {}},
        {"!!! ALL ARCHIVES KEPT !!!", {kParamError + "DEL_MEM1"}},
    };
    for (const Case &c : cases) {
        // A new rig for each row keeps the questions and messages of the first row out of the
        // second.
        VkrEngineRig rig;
        ASSERT_TRUE(rig.showAndSettle());
        rig.sim.setDeleteAnswer(c.answer);
        // The answer has to be queued before the job starts, because the question is asked while
        // the job runs.
        rig.prompts.QueueQuestion(true);

        ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_DELETE_ARCHIVES); }));
        EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY3958", "DEL_MEM1", "KY0"}));
        EXPECT_EQ(rig.prompts.Texts(QStringLiteral("question")),
                  QStringList{"Wollen Sie alle im Vkr gespeicherten Werte löschen?\n\n"});
        EXPECT_EQ(rig.messages(), c.messages) << c.answer.constData();
        EXPECT_EQ(rig.engine.ReadTimeout(), 600);
        EXPECT_EQ(rig.engine.WriteTimeout(), 600);
    }
}

TEST(TVkrServiceJobs, DeleteArchivesAnsweredNoSendsNothing)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    rig.prompts.QueueQuestion(false);

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_DELETE_ARCHIVES); }));
    // The probe may have gone out, but it is taken out of the list; neither the unlock nor the
    // delete command may follow a "no".
    EXPECT_EQ(JobCommands(rig.sim), QList<QByteArray>{});
    EXPECT_EQ(rig.sim.archiveDeletions(), 0);
    // The pending command must be back at 0 after a refusal by the user as well, or the engine
    // would still look busy with it.
    EXPECT_EQ(rig.state.iCFG_Cmd, 0);
}

TEST(TVkrServiceJobs, ResetUnlocksWithCodeBAndSendsNoLock)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartJobAfterProbe(VKR_JOB_RESET); }));
    // The reset uses the second access code, 861, where the other service jobs use the first. No
    // KY0 comes after RS2, so the list ends with the reset itself.
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY861", "RS2"}));
    EXPECT_EQ(rig.sim.resets(), 1);
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
}

TEST(TVkrServiceJobs, DateAndTimeNumbersReachTheLogger)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartSetDateAfterProbe(QDate(2005, 3, 7)); }));
    // The date is sent as one number, two-digit year times 10000 plus month times 100 plus day: 5,
    // 3 and 7 give 50307. Being a number, it has no leading zero for the year.
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY3958", "DD50307", "KY0"}));
    EXPECT_EQ(rig.sim.dateNumber(), "50307");

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartSetDateAfterProbe(QDate(2026, 12, 31)); }));
    EXPECT_EQ(rig.sim.dateNumber(), "261231");

    ASSERT_TRUE(RunJob(rig, [&] { rig.engine.StartSetTimeAfterProbe(QTime(9, 5, 3)); }));
    // The time is built in the same way from hour, minute and second: 9, 5 and 3 give 90503, five
    // digits before ten o'clock.
    EXPECT_EQ(JobCommands(rig.sim), (QList<QByteArray>{"KY3958", "ZZ90503", "KY0"}));
    EXPECT_EQ(rig.sim.timeNumber(), "90503");
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);
}
