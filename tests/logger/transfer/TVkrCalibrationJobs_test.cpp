// The calibration jobs against the simulated logger: reading the grid, writing defaults, and the
// two-point calibration with its set-up, pause, measuring steps, checks and read-back.

#include "VkrEngineRig.h"

#include "logger/model/VkrCalibration.h"
#include "logger/transfer/VkrCalibrationCmds.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QString kParamError = QStringLiteral("Parameter kann nicht gesetzt werden:\n");
// The numbers used here fit a pair of buttons for each row, defaults on 2 * (row - 1) and
// calibration one above: row 2 has its defaults on 2, row 7 its calibration on 13.
constexpr int kPt100Button = 13;  // row 7, calibration
constexpr int kAin1OffButton = 1; // row 1, calibration

// The window's working copy holds one channel on the row's input source.
void AddChannel(VkrEngineRig &rig, int slot, uint8_t adcChannel, const QByteArray &name)
{
    ChannelDesc_t ch = MeanChannel(6);
    // Ties the channel to a row of the grid: the tests use 1 for the PT100 row and 2 for the first
    // AIN1 row.
    ch.uAdcChannel = adcChannel;
    // Must be the name in the simulator's points, because an answer that does not name the channel
    // counts as no value.
    SetBytes(ch.uChName_ger, name);
    rig.state.Cfg_PC.channels[size_t(slot)] = ch;
}

// Keeps the last text reported for each cell, keyed by row and column. The connection captures
// this, so the spy must not be copied or moved, and the engine must not report a cell once the spy
// is gone.
struct CellSpy {
    explicit CellSpy(TVkrJobEngine &engine)
    {
        QObject::connect(&engine, &TVkrJobEngine::calCellChanged,
                         [this](int row, int col, const QString &text) { cells[{row, col}] = text; });
    }
    QMap<QPair<int, int>, QString> cells;
};

// Works on its own copy of the list. The tests take out "SV" this way, since they do not fix how
// often it is sent.
QList<QByteArray> Without(QList<QByteArray> cmds, const QByteArray &cmd)
{
    cmds.removeAll(cmd);
    return cmds;
}

// The codes of the jobs that ended: one job, or the write and its read-back as one.
QList<int> EndedJobs(const QSignalSpy &spy)
{
    QList<int> codes;
    for (const QList<QVariant> &args : spy)
        codes += args.at(0).toInt();
    return codes;
}

// Starts a calibration button and waits for the job and its read-back to end.
bool Click(VkrEngineRig &rig, int k)
{
    // Drops what was sent while the rig settled, so a test can compare the whole list that the
    // click causes.
    rig.sim.clearCommands();
    rig.engine.CalButtonClick(k);
    return rig.waitIdle();
}

const QList<VkrSimLogger::CalPoint> kPt100Points = {
    {"PT100 Temp", "0.1mV", "ADC CH0/1 (PT100)", "1000 50000"},
    {"PT100 Temp", "100.2mV", "ADC CH0/1 (PT100)", "2000 90000"},
};

}  // namespace

class TVkrCalibrationReadTest : public ::testing::TestWithParam<LinkKindUnderTest>
{
};

TEST_P(TVkrCalibrationReadTest, ReadFillsEveryCellAndAFailingReadKeepsOnlyItsOwn)
{
    VkrEngineRig rig(GetParam());
    ASSERT_TRUE(rig.showAndSettle());
    // This is 2^32 - 5: the logger gives a negative offset as an unsigned 32-bit number, and the
    // cell has to show -5.
    rig.sim.setCalValue("AIN1_BOFF_O", "4294967291");
    // Gains are sent in millionths, so this one shows as 1.025679.
    rig.sim.setCalValue("UBATC_G", "1025679");
    rig.sim.setFault(VkrSimLogger::Fault::WrongEcho, "AIN2_BOFF_G");
    CellSpy spy(rig.engine);

    rig.sim.clearCommands();
    rig.press(VKR_JOB_READ_CAL);
    ASSERT_TRUE(rig.waitIdle());

    // Ten rows with gain and offset each: the failing parameter does not end the read.
    EXPECT_EQ(Without(rig.sim.commands(), "SV").size(), 20);
    EXPECT_EQ(rig.messages(), QStringList{kParamError + "00AIN2_BOFF_G"});
    EXPECT_EQ(spy.cells.size(), 19);
    EXPECT_EQ(spy.cells.value({1, 1}), "1.000000");
    EXPECT_EQ(spy.cells.value({1, 2}), "-5");
    // Row 3 loses only its gain cell; the offset is a command of its own and still arrives.
    EXPECT_FALSE(spy.cells.contains({3, 1}));
    EXPECT_EQ(spy.cells.value({3, 2}), "0");
    EXPECT_EQ(spy.cells.value({10, 1}), "1.025679");
    EXPECT_EQ(spy.cells.value({10, 2}), "0");
    // The job must hand back the window's timeout and the normal cursor even though one of its
    // commands failed.
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, TVkrCalibrationReadTest,
                         ::testing::Values(LinkKindUnderTest::Pty, LinkKindUnderTest::Tcp));

TEST(TVkrCalibrationJobs, DefaultsOfOneRowAreWrittenAndReadBack)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // Both values differ from the defaults, so the checks below can only pass if the write reached
    // the logger.
    rig.sim.setCalValue("AIN1_BON_G", "999000");
    rig.sim.setCalValue("AIN1_BON_O", "12");
    CellSpy spy(rig.engine);
    QSignalSpy disabled(&rig.engine, &TVkrJobEngine::calButtonsDisabled);
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    ASSERT_TRUE(Click(rig, 2));

    // The access code opens the logger and KY0 locks it again before the read-back, so reading
    // works on the locked logger.
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"KY3958", "AIN1_BON_G1000000", "AIN1_BON_O0", "KY0",
                                                     "AIN1_BON_G", "AIN1_BON_O"}));
    EXPECT_EQ(rig.sim.calValue("AIN1_BON_G"), "1000000");
    EXPECT_EQ(rig.sim.calValue("AIN1_BON_O"), "0");
    EXPECT_EQ(spy.cells, (QMap<QPair<int, int>, QString>{{{2, 1}, "1.000000"}, {{2, 2}, "0"}}));
    ASSERT_EQ(disabled.count(), 1);
    EXPECT_EQ(disabled.at(0).at(0).toInt(), 2);
    // Write and read-back end as one job, reported under the code of the read.
    EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_READ_CAL});
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
}

TEST(TVkrCalibrationJobs, DefaultsOfAllRowsGoOutUnderCodeA)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    rig.sim.setCalValue("UBATC_O", "77");
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    rig.sim.clearCommands();
    rig.press(VKR_JOB_WRITE_CAL_DEFAULTS);
    ASSERT_TRUE(rig.waitIdle());

    const QList<QByteArray> cmds = Without(rig.sim.commands(), "SV");
    // Twenty parameters between the unlock and the lock.
    ASSERT_EQ(cmds.size(), 22);
    EXPECT_EQ(cmds.first(), "KY3958");
    EXPECT_EQ(cmds[1], "AIN1_BOFF_G1000000");
    EXPECT_EQ(cmds.last(), "KY0");
    EXPECT_EQ(rig.sim.calValue("UBATC_O"), "0");
    // Unlike the defaults of one row, no read-back follows, so the job ends under its own code and
    // KY0 stays the last command.
    EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_WRITE_CAL_DEFAULTS});
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
}

TEST(TVkrCalibrationJobs, Pt100IsMeasuredAtOnceAndItsResultWrittenWithTheBusIdAndReadBack)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // Slot 4 has no relation to the button or the row; the job has to find the channel by its ADC
    // channel.
    AddChannel(rig, 4, 1, "PT100 Temp");
    rig.sim.setCalPoints(kPt100Points);
    rig.prompts.QueueInput(QStringLiteral("0"));
    // The leading blank must not matter: the log below shows the value as 100.
    rig.prompts.QueueInput(QStringLiteral(" 100"));
    CellSpy spy(rig.engine);
    QSignalSpy log(&rig.engine, &TVkrJobEngine::calLogAdded);
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    ASSERT_TRUE(Click(rig, kPt100Button));

    // What the logger's figures give, by the model's formula.
    tVKR_Cal_Struct expected;
    expected.iCalRow = 7;
    expected.iCalStep = 10;
    expected.dRefVal = {0, 100};
    expected.dVal = {0.1, 100.2};
    expected.dValAdc = {1000, 2000};
    expected.dValAdc_uV = {50000, 90000};
    // Has to run before the command list is made: it puts gain and offset into expected, from
    // which the commands are built.
    ASSERT_EQ(Calc_Ch_GainOffset(&expected), 0);
    const QStringList write = GenerateCalCmdList(expected, QStringLiteral("3958"));
    // Unlock, gain, offset and lock, so sent[1] is the gain and sent[2] the offset.
    ASSERT_EQ(write.size(), 4);

    QList<QByteArray> sent;
    for (const QString &c : write)
        sent += c.toLatin1();
    // Two queries for each point, with no set-up command ahead of them as the analog input has.
    // The write and the read-back follow only after the second point.
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"MM ADI ", "MM ADC ", "MM ADI ", "MM ADC "} + sent +
                                   QList<QByteArray>{"PT100_G", "PT100_O"}));
    bool writtenWithBusId = false;
    // commands() lists the text without the bus ID, so the raw requests are searched for "01" in
    // front of the gain command.
    for (const auto &r : rig.sim.requests())
        writtenWithBusId = writtenWithBusId || r.bytes.startsWith("01" + sent[1]);
    EXPECT_TRUE(writtenWithBusId);
    // "PT100_G" has seven characters, so mid(7) leaves the figure alone.
    EXPECT_EQ(rig.sim.calValue("PT100_G"), sent[1].mid(7));
    EXPECT_EQ(spy.cells.value({7, 1}), CalGainCellText("x " + sent[1].mid(7)));
    EXPECT_EQ(spy.cells.value({7, 2}), CalOffsetCellText("x " + sent[2].mid(7)));

    EXPECT_EQ(rig.prompts.Texts(QStringLiteral("input")),
              (QStringList{"1. Referenzwert (°C):", "2. Referenzwert (°C):"}));
    // Reference and measured value for each of the two points, then the result as the fifth entry.
    ASSERT_EQ(log.count(), 5);
    EXPECT_EQ(log.at(0).at(0).toStringList().at(1), "Referenzwert 1=0");
    EXPECT_EQ(log.at(1).at(0).toStringList().at(0),
              "Prüflingswert 1=0.1  Prüflingswert 1=1000[LSB]  Prüflingswert 1=50000[0.1uV]");
    EXPECT_EQ(log.at(2).at(0).toStringList().at(1), "Referenzwert 2=100");
    EXPECT_TRUE(log.at(4).at(0).toStringList().at(1).startsWith("Gain="));
    EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_READ_CAL});
    EXPECT_TRUE(rig.messages().isEmpty()) << rig.messages().join(" | ").toStdString();
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
}

TEST(TVkrCalibrationJobs, AnalogInputIsSetUpAndMeasuredOnlyAfterThePause)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    AddChannel(rig, 0, 2, "Analog 1");
    rig.sim.setCalPoints({{"Analog 1", "10.0mV", "ADC CH2/3 (AIN1)", "100 2000"}});
    rig.prompts.QueueInput(QStringLiteral("10"));
    rig.prompts.QueueInput(std::nullopt);  // the second reference is cancelled
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    ASSERT_TRUE(Click(rig, kAin1OffButton));

    // The set-up is written and locked before the first measurement. The list ends after one point
    // because the cancel comes next.
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"KY3958", "AIN1_CFG2", "KY0", "MM ADI ", "MM ADC "}));
    EXPECT_EQ(rig.sim.inputSetup(1), "2");
    qint64 lockedAt = -1;
    qint64 measuredAt = -1;
    // Takes the time of the last lock and of the first measurement after the job began; the pause
    // lies between them.
    for (const VkrSimLogger::TimedCmd &t : rig.sim.calTimeline()) {
        if (t.cmd == "KY0")
            lockedAt = t.ms;
        if (t.cmd == "MM ADI " && measuredAt < 0)
            measuredAt = t.ms;
    }
    ASSERT_GE(lockedAt, 0);
    // Without a measurement measuredAt stays -1, the difference is negative and the check fails as
    // well.
    EXPECT_GE(measuredAt - lockedAt, 1000);
    // Cancelled: nothing written, nothing read back, the window's timeouts again.
    EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_CALIBRATION});
    EXPECT_TRUE(rig.state.slLoggerCalCmds.isEmpty());
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    EXPECT_EQ(rig.engine.WriteTimeout(), 600);
}

TEST(TVkrCalibrationJobs, PointsTooCloseWriteNothing)
{
    struct Case {
        QString ref2;
        QByteArray adc2;
        QString message;
    };
    // Each case brings one pair too close and keeps the other apart: references 0 and 0.05 with
    // 1000 and 2000 LSB, then references 0 and 100 with 1000 LSB twice.
    const Case cases[] = {
        {QStringLiteral("0.05"), "2000 90000", QStringLiteral("Die beiden Referenzwerte liegen zu dicht beieinander!")},
        {QStringLiteral("100"), "1000 90000", QStringLiteral("Die beiden AD-Werte liegen zu dicht beieinander!")},
    };
    for (const Case &c : cases) {
        // A new rig for each case, so that messages and commands of the first do not count in the
        // second.
        VkrEngineRig rig;
        ASSERT_TRUE(rig.showAndSettle());
        AddChannel(rig, 0, 1, "PT100 Temp");
        QList<VkrSimLogger::CalPoint> points = kPt100Points;
        points[1].adcValue = c.adc2;
        rig.sim.setCalPoints(points);
        rig.prompts.QueueInput(QStringLiteral("0"));
        rig.prompts.QueueInput(c.ref2);
        QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

        ASSERT_TRUE(Click(rig, kPt100Button));

        EXPECT_EQ(rig.messages(), QStringList{c.message});
        // Not even the unlock may go out: the check comes before the first write command.
        EXPECT_EQ(rig.sim.commandCount("KY"), 0);
        EXPECT_EQ(rig.sim.commandCount("PT100"), 0);
        EXPECT_EQ(rig.sim.calValue("PT100_G"), "1000000");
        EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_CALIBRATION});
        EXPECT_EQ(rig.engine.ReadTimeout(), 600);
    }
}

TEST(TVkrCalibrationJobs, LoggerThatNeverNamesTheChannelIsGivenUpAfterTenTries)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    AddChannel(rig, 0, 1, "PT100 Temp");
    rig.sim.setCalPoints(kPt100Points);
    rig.sim.setCalNamesChannel(false);
    // One reference is enough, as the job gives up at its first point and does not ask for the
    // second.
    rig.prompts.QueueInput(QStringLiteral("0"));
    QSignalSpy ended(&rig.engine, &TVkrJobEngine::jobEnded);

    ASSERT_TRUE(Click(rig, kPt100Button));

    // Ten equal queries and no "MM ADC ": the ADC figures are asked for only once an answer has
    // named the channel.
    EXPECT_EQ(rig.sim.commands(), QList<QByteArray>(10, "MM ADI "));
    EXPECT_EQ(rig.messages(), QStringList{"Der Logger liefert keinen Messwert für PT100 Temp"});
    EXPECT_EQ(EndedJobs(ended), QList<int>{VKR_JOB_CALIBRATION});
    EXPECT_EQ(rig.state.iCFG_Cmd, 0);
    EXPECT_EQ(rig.engine.ReadTimeout(), 600);
}

TEST(TVkrCalibrationJobs, RowWithoutChannelOrCancelledFirstReferenceStartsNothing)
{
    VkrEngineRig rig;
    ASSERT_TRUE(rig.showAndSettle());
    // No channel uses the row's input yet, so the click ends before the first prompt.
    rig.engine.CalButtonClick(kPt100Button);
    EXPECT_TRUE(rig.prompts.Texts(QStringLiteral("input")).isEmpty());

    AddChannel(rig, 0, 1, "PT100 Temp");
    rig.prompts.QueueInput(std::nullopt);
    ASSERT_TRUE(Click(rig, kPt100Button));
    // Counts both clicks, so the single prompt belongs to the second one.
    EXPECT_EQ(rig.prompts.Texts(QStringLiteral("input")).size(), 1);
    // The first reference is asked for before anything is sent, so a cancel here leaves the logger
    // untouched.
    EXPECT_TRUE(rig.sim.commands().isEmpty());
    EXPECT_TRUE(rig.state.slLoggerCalCmds.isEmpty());
    EXPECT_EQ(rig.state.iCFG_Cmd, 0);
}
