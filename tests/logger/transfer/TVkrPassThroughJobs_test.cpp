// The pass-through jobs against the simulated logger and a scripted device behind its COM1 and
// COM2, over a pty and over loopback TCP.

#include "VkrEngineRig.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class TVkrPassThroughJobs : public ::testing::TestWithParam<LinkKindUnderTest>
{
protected:
    void SetUp() override
    {
        // Built here because the link kind comes from the test's parameter. The show opens the
        // link and sends LL, which clearCommands then forgets.
        rig = std::make_unique<VkrEngineRig>(GetParam());
        ASSERT_TRUE(rig->showAndSettle());
        // Each device answers with its port's name in front, so a reply tells which port the data
        // went to: ABC and a CR on port 2 come back as COM2:ABC, CR, LF.
        rig->sim.setPortDevice(1, [](const QByteArray &data) { return "COM1:" + data + "\n"; });
        rig->sim.setPortDevice(2, [](const QByteArray &data) { return "COM2:" + data + "\n"; });
        rig->sim.clearCommands();
    }

    bool run(const std::function<void()> &start)
    {
        start();
        return rig->waitIdle();
    }

    std::unique_ptr<VkrEngineRig> rig;
};

}  // namespace

TEST_P(TVkrPassThroughJobs, OpenSendFetchAndCloseReachTheDeviceOnTheChosenPort)
{
    VkrEngineRig &r = *rig;
    QSignalSpy received(&r.engine, &TVkrJobEngine::passThroughReceived);

    // False picks COM2 and true COM1. Opening takes the second access code, then the port command
    // with a 1 appended; a 2 appended closes the port, and the bare command fetches.
    ASSERT_TRUE(run([&] { r.engine.StartPassThrough(false); }));
    EXPECT_EQ(r.sim.commands(), (QList<QByteArray>{"KY861", "WR_COM21"}));
    EXPECT_TRUE(r.sim.passThroughOpen(2));
    EXPECT_FALSE(r.sim.passThroughOpen(1));
    EXPECT_EQ(r.engine.ReadTimeout(), 600);

    // The leading 00 does not show up in the recorded command, and #0D reaches the device as the
    // single byte CR.
    ASSERT_TRUE(run([&] { r.engine.SendPassThrough(QStringLiteral("00WR_COM2 ABC#0D")); }));
    EXPECT_EQ(r.sim.portReceived(2), "ABC\r");
    EXPECT_EQ(r.sim.portReceived(1), "");
    EXPECT_EQ(r.engine.ReadTimeout(), 600);

    // The device's reply comes raw, without the logger's frame; the fetch keeps its short timeouts.
    ASSERT_TRUE(run([&] { r.engine.FetchPassThrough(false); }));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toByteArray(), "COM2:ABC\r\n");
    EXPECT_EQ(r.engine.ReadTimeout(), 100);
    EXPECT_EQ(r.engine.WriteTimeout(), 100);

    // The first fetch has already taken the reply, so this one finds no data and must not raise
    // the signal with an empty text.
    ASSERT_TRUE(run([&] { r.engine.FetchPassThrough(false); }));
    EXPECT_EQ(received.count(), 1) << "an empty fetch brings nothing";

    ASSERT_TRUE(run([&] { r.engine.SendPassThrough(QStringLiteral("00WR_COM22")); }));
    EXPECT_FALSE(r.sim.passThroughOpen(2));
    EXPECT_EQ(r.sim.commands().mid(2),
              (QList<QByteArray>{"WR_COM2 ABC#0D", "WR_COM2", "WR_COM2", "WR_COM22"}));
    EXPECT_EQ(r.engine.ReadTimeout(), 600);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(" | ").toStdString();
}

TEST_P(TVkrPassThroughJobs, WrongCodeBIsNotJudgedAndTheJobEnds)
{
    VkrEngineRig &r = *rig;
    r.engine.SetAccessCodes(TVkrAccessCodes{QStringLiteral("3958"), QStringLiteral("111")});

    ASSERT_TRUE(run([&] { r.engine.StartPassThrough(true); }));
    // The port command follows although KY111 was refused. The answer to the code is not looked
    // at, so the port just stays closed and no message appears.
    EXPECT_EQ(r.sim.commands(), (QList<QByteArray>{"KY111", "WR_COM11"}));
    EXPECT_FALSE(r.sim.passThroughOpen(1));
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(" | ").toStdString();
}

TEST_P(TVkrPassThroughJobs, SendAtOnceWaitsForTheCommandOutAndSendsOnce)
{
    VkrEngineRig &r = *rig;
    ASSERT_TRUE(run([&] { r.engine.StartPassThrough(true); }));
    r.sim.clearCommands();

    // A fetch on its way when the link must close.
    r.engine.FetchPassThrough(true);
    // Waits until the fetch has left, the case where SendAtOnce has to let the running command
    // finish before it sends its own.
    ASSERT_TRUE(PumpUntil([&] { return r.sim.commandCount("WR_COM1") == 1; }));
    EXPECT_TRUE(r.engine.SendAtOnce(QStringLiteral("00WR_COM12")));
    EXPECT_EQ(r.state.iCFG_Cmd, 0);
    EXPECT_FALSE(r.sim.passThroughOpen(1));
    PumpFor(300);
    EXPECT_EQ(r.sim.commands(), (QList<QByteArray>{"WR_COM1", "WR_COM12"}));
    EXPECT_EQ(r.engine.ReadTimeout(), 600);

    // A job started but its command not yet out gives way without being sent.
    r.sim.clearCommands();
    r.engine.FetchPassThrough(true);
    // No event loop runs between the two calls, so the fetch cannot have left yet.
    EXPECT_TRUE(r.engine.SendAtOnce(QStringLiteral("00WR_COM12")));
    PumpFor(300);
    EXPECT_EQ(r.sim.commands(), QList<QByteArray>{"WR_COM12"});
}

TEST_P(TVkrPassThroughJobs, StartAfterProbeRunsItsStartOutsideTheTick)
{
    VkrEngineRig &r = *rig;
    int runs = 0;
    bool jobFreeAtStart = false;
    // The probe goes first; the start is kept and runs once when the probe is through.
    // IsLoggerCmdDone inside it tells that the job slot is free, so the start may itself begin a
    // job.
    r.engine.ProbeWrite();
    r.engine.StartAfterProbe([&] {
        ++runs;
        jobFreeAtStart = r.engine.IsLoggerCmdDone();
    });
    ASSERT_TRUE(PumpUntil([&] { return runs == 1; }));
    EXPECT_TRUE(jobFreeAtStart);
    EXPECT_EQ(r.sim.commands(), QList<QByteArray>{"SV"});

    // Without a reader thread nothing is started.
    r.engine.CloseObjects();
    r.engine.StartAfterProbe([&] { ++runs; });
    PumpFor(200);
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Links, TVkrPassThroughJobs,
                         ::testing::Values(LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp),
                         [](const auto &info) { return info.param == LinkKindUnderTest::Pty ? "Pty" : "Tcp"; });
