// Online mode's cycle in the engine's tick, on a real link to the simulated logger, with the
// online values window as what it fills: the order of its commands and their timeouts, the jobs
// that wait behind it, and its failures.
#include "logger/transfer/TVkrOnlineCycle.h"

#include "../transfer/VkrEngineRig.h"
#include "logger/editor/TVkr_OnlineMode_Form.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Joins the simulated logger, the engine, the cycle and the real window for one test. A test calls
// start() once, waits on command counts with waitFor(), and ends with stop() or a direct
// cycle.Stop().
struct OnlineRig {
    explicit OnlineRig(LinkKindUnderTest kind = LinkKindUnderTest::Pty) : rig(kind), cycle(rig.engine)
    {
        cycle.SetSink(&form);
    }

    bool start()
    {
        if (!rig.showAndSettle())
            return false;
        // Cleared after the window has settled, so command counts and commands() start from here
        // and leave out what the opening itself sent.
        rig.sim.clearCommands();
        form.show();
        // The probe goes out first and the cycle starts only in its callback. Its "SV" lands after
        // the clear above, which is why commands() has to drop it.
        rig.engine.ProbeWrite();
        rig.engine.StartAfterProbe([this] { cycle.Start(); });
        return PumpUntil([&] { return rig.state.bOnlineMode; }, VkrEngineRig::kWaitMs);
    }
    // The count runs from the clear in start(), not from this call: after one TF100 has been seen,
    // waitFor("TF100", 4) waits for three more.
    bool waitFor(const QByteArray &cmd, int count = 1)
    {
        return PumpUntil([&] { return rig.sim.commandCount(cmd) >= count; }, VkrEngineRig::kWaitMs);
    }
    // The command in flight collected after the stop.
    bool stop()
    {
        cycle.Stop();
        // Stop() alone does not mean the last answer is in, so events are pumped until bOM_CmdDone
        // is set. The result is false if that takes longer than kWaitMs.
        return PumpUntil([&] { return rig.state.bOM_CmdDone; }, VkrEngineRig::kWaitMs);
    }
    // The commands since the start, the probe left out.
    QList<QByteArray> commands() const
    {
        QList<QByteArray> cmds = rig.sim.commands();
        cmds.removeAll("SV");
        return cmds;
    }

    // Must stay ahead of cycle: members are built in declaration order, and cycle's constructor
    // takes rig.engine.
    VkrEngineRig rig;
    TVkrOnlineCycle cycle;
    TVkr_OnlineMode_Form form;
};

QList<QList<QByteArray>> SixBlocks()
{
    QList<QList<QByteArray>> blocks;
    // Block n begins at 100*n ms and its answer comes 40 ms later, so block 6 carries 600ms and
    // 640ms and every block lasts 40ms.
    for (int n = 1; n <= 6; ++n)
        blocks.append({"Time:" + QByteArray::number(100 * n) + "ms", "01RD" + QByteArray::number(n),
                       "Time:" + QByteArray::number(100 * n + 40) + "ms", "!01RD 12.5", "OK", QByteArray::number(n)});
    return blocks;
}

// Milliseconds until the simulator has seen cmd count times.
int ElapsedUntil(OnlineRig &o, const QByteArray &cmd, int count)
{
    QElapsedTimer timer;
    timer.start();
    // A wait that runs out gives -1, which also fails the callers' lower bounds. The clock starts
    // at this call, so a count already reached gives about 0.
    return o.waitFor(cmd, count) ? int(timer.elapsed()) : -1;
}

}  // namespace

TEST(TVkrOnlineCycle, WithBothPortsTickedTheTrafficIsReadToTheEndOfItsTimeout)
{
    for (const LinkKindUnderTest kind : {LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp}) {
        OnlineRig o(kind);
        // At line rate the blocks come one after the other: a read that ended at the first "END"
        // would lose the later ones.
        o.rig.sim.setPacedAtLineRate(true);
        o.rig.sim.setTraffic(1, VkrSimLogger::TrafficText(SixBlocks()));
        o.rig.sim.setTraffic(2, VkrSimLogger::TrafficText({{"Time:5ms", "02RD", "Time:9ms"}}));
        o.form.Enable_COM1_CheckBox->setChecked(true);
        o.form.Enable_COM2_CheckBox->setChecked(true);
        ASSERT_TRUE(o.start());

        ASSERT_TRUE(o.waitFor("LL32"));
        // LL35 goes out only when the read for LL32 has ended, so the gap between the two shows
        // how long that read lasted. 2400 is only a lower bound.
        EXPECT_GE(ElapsedUntil(o, "LL35", 1), 2400);
        EXPECT_EQ(o.rig.engine.DeviceReaderThread()->GetWriteTimeout(), TVkrOnlineCycle::kTrafficTimeoutMs);
        // The first TF100 came before LL32, so the second one marks the end of the LL35 read and
        // the start of the next round.
        EXPECT_GE(ElapsedUntil(o, "TF100", 2), 2400);
        ASSERT_TRUE(o.stop());

        const QList<QByteArray> cmds = o.commands();
        ASSERT_GE(cmds.size(), 4);
        // Only the first round and the start of the next are compared, since the cycle may have
        // sent more before the stop took hold.
        EXPECT_EQ(cmds.mid(0, 4), (QList<QByteArray>{"TF100", "LL32", "LL35", "TF100"}));
        // One header row and six blocks. Row 6 holds the last block, which would be missing had
        // the read ended early.
        ASSERT_EQ(o.form.OM_COM1_StringGrid->rowCount(), 7);
        EXPECT_EQ(o.form.OM_COM1_StringGrid->item(6, 1)->text(), "01RD6");
        EXPECT_EQ(o.form.OM_COM1_StringGrid->item(6, 6)->text(), "40ms");
        // A block of three lines has its duration straight after them, in column 3: 9 - 5 = 4ms.
        // The six-line blocks have theirs in column 6.
        EXPECT_EQ(o.form.OM_COM2_StringGrid->item(1, 3)->text(), "4ms");
        EXPECT_EQ(o.form.OM_Data_StringGrid->item(1, 3)->text(), "23.4");
        EXPECT_TRUE(o.rig.messages().isEmpty()) << o.rig.messages().join(" | ").toStdString();
    }
}

TEST(TVkrOnlineCycle, StoppingGivesBackTheTimeoutsAndJobsAfterwardsRestoreTheWindowsValue)
{
    OnlineRig o;
    o.form.Enable_COM1_CheckBox->setChecked(true);
    ASSERT_TRUE(o.start());
    ASSERT_TRUE(o.waitFor("LL32"));
    ASSERT_TRUE(o.stop());
    ReaderThread *reader = o.rig.engine.DeviceReaderThread();
    // The stop came during a traffic read, whose longer timeout must be gone from the reader
    // itself, not just from the engine's settings.
    EXPECT_EQ(reader->GetWriteTimeout(), 600);

    // The date job restores the timeouts at its end: to the window's opening value, not online mode's.
    o.rig.engine.ProbeWrite();
    o.rig.engine.StartSetTimeAfterProbe(QTime(9, 5, 3));
    ASSERT_TRUE(o.rig.waitIdle());
    EXPECT_EQ(o.rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(o.rig.engine.WriteTimeout(), 600);
    EXPECT_EQ(reader->GetWriteTimeout(), 600);
    // The time is read back as one number without a leading zero: 9:05:03 gives 9 * 10000 + 5 *
    // 100 + 3 = 90503.
    EXPECT_EQ(o.rig.sim.timeNumber(), "90503");
}

TEST(TVkrOnlineCycle, StatusJobPressedDuringOnlineModeRunsAfterTheStop)
{
    OnlineRig o;
    ASSERT_TRUE(o.start());
    ASSERT_TRUE(o.waitFor("TF100"));
    o.rig.press(VKR_JOB_READ_STATUS);
    // Further polls have to pass with the job waiting; only then does the LL count of 0 show that
    // it does not slip in between them.
    ASSERT_TRUE(o.waitFor("TF100", 4));
    EXPECT_EQ(o.rig.sim.commandCount("LL"), 0);
    EXPECT_EQ(o.rig.state.iCFG_Cmd, VKR_JOB_READ_STATUS);

    // Stop() is called directly because waitIdle() must also cover the status job that the stop
    // lets through.
    o.cycle.Stop();
    ASSERT_TRUE(o.rig.waitIdle());
    const QList<QByteArray> cmds = o.commands();
    EXPECT_EQ(cmds.last(), "LL");
    EXPECT_EQ(cmds.count("LL"), 1);
    EXPECT_EQ(o.rig.engine.StatusRows().size(), 4);
    EXPECT_TRUE(o.rig.messages().isEmpty()) << o.rig.messages().join(" | ").toStdString();
}

TEST(TVkrOnlineCycle, FailingPollsOnASerialLinkGiveOneNoticeUntilAnAnswerComes)
{
    OnlineRig o;
    ASSERT_TRUE(o.start());
    o.rig.sim.setFault(VkrSimLogger::Fault::WrongId, "TF");
    // Several polls fail in this stretch, yet a single message is expected.
    ASSERT_TRUE(o.waitFor("TF100", 5));
    EXPECT_EQ(o.rig.messages(), QStringList{"Error"});

    o.rig.sim.setFault(VkrSimLogger::Fault::None);
    // The counts are cumulative, so going on to 8 lets good answers in between. They rearm the
    // notice, and the next run of failures adds exactly one more "Error".
    ASSERT_TRUE(o.waitFor("TF100", 8));
    o.rig.sim.setFault(VkrSimLogger::Fault::WrongId, "TF");
    ASSERT_TRUE(o.waitFor("TF100", 12));
    EXPECT_EQ(o.rig.messages(), (QStringList{"Error", "Error"}));
    EXPECT_TRUE(o.rig.state.bOnlineMode);
}

TEST(TVkrOnlineCycle, BrokenSocketEndsOnlineModeWithItsMessage)
{
    OnlineRig o(LinkKindUnderTest::Tcp);
    ASSERT_TRUE(o.start());
    ASSERT_TRUE(o.waitFor("TF100", 2));
    o.rig.sim.hangUp();

    // Nobody calls Stop() here: the broken socket ends the mode by itself and hides the window,
    // while failing polls on the serial link leave the mode on.
    ASSERT_TRUE(PumpUntil([&] { return !o.rig.state.bOnlineMode; }, VkrEngineRig::kWaitMs));
    EXPECT_EQ(o.rig.messages(), QStringList{"Socket-Verbindung ist gestört!"});
    EXPECT_FALSE(o.form.isVisible());
}
