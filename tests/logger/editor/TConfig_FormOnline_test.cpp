// Online mode from the configuration window on a pty to the simulated logger: the start and stop
// buttons, the buttons it holds back, and the ways it ends (stop, page change, closing either
// window).
#include "LinkedWindow.h"
#include "logger/editor/TVkr_OnlineMode_Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct OnlineWindow : link_fixture::LinkedWindow {
    OnlineWindow() : LinkedWindow(false) {}

    // Gives false when the window does not settle or a wait runs out. The second wait needs both a
    // TF100 at the simulator and bOM_CmdDone, so callers go on from a finished request, not one
    // still under way.
    bool startOnline()
    {
        if (!showAndSettle())
            return false;
        form.StartOnlineMode_ToolButton->click();
        return PumpUntil([&] { return form.State.bOnlineMode; }, kWaitMs) &&
               PumpUntil([&] { return sim.commandCount("TF100") >= 1 && form.State.bOM_CmdDone; }, kWaitMs);
    }
    // Dereferences the form's pointer, so the tests call it after startOnline() has succeeded.
    TVkr_OnlineMode_Form &values() { return *form.OnlineModeForm(); }
    // Start, ReadCfg, WriteCfg and Stop enabled.
    QList<bool> onlineButtons() const
    {
        return {form.StartOnlineMode_ToolButton->isEnabled(), form.ReadCfg_ToolButton->isEnabled(),
                form.WriteCfg_ToolButton->isEnabled(), form.StopOnlineMode_ToolButton->isEnabled()};
    }
};

// Same order as onlineButtons(): during online mode Stop alone is enabled, and offline the four
// values are reversed.
const QList<bool> kButtonsOnline = {false, false, false, true};
const QList<bool> kButtonsOffline = {true, true, true, false};

}  // namespace

TEST(TConfig_FormOnline, StartProbesOpensTheValuesWindowAndStopEndsIt)
{
    OnlineWindow w;
    ASSERT_TRUE(w.startOnline());
    const QList<QByteArray> cmds = w.sim.commands();
    // Index 0 or -1 (not found) would make the next line read before the start of the list.
    ASSERT_GE(cmds.indexOf("TF100"), 1);
    EXPECT_EQ(cmds[cmds.indexOf("TF100") - 1], "SV");
    EXPECT_TRUE(w.values().isVisible());
    EXPECT_EQ(w.onlineButtons(), kButtonsOnline);
    // bOM_CmdDone does not promise filled labels, so the time is awaited first and the table cell
    // is read after it.
    ASSERT_TRUE(PumpUntil([&] { return w.values().VKR_OM_DateTime_Label->text() == "12:00:00"; }, 5000));
    EXPECT_EQ(w.values().OM_Data_StringGrid->item(1, 4)->text(), "000002(ADC Error, )");

    w.form.StopOnlineMode_ToolButton->click();
    // No events are pumped after the click, so the stop has to be complete when click() returns.
    EXPECT_FALSE(w.form.State.bOnlineMode);
    EXPECT_FALSE(w.values().isVisible());
    EXPECT_EQ(w.onlineButtons(), kButtonsOffline);
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}

TEST(TConfig_FormOnline, PageChangeAndClosingEitherWindowEndOnlineMode)
{
    const QList<std::pair<const char *, std::function<void(OnlineWindow &)>>> ways = {
        {"page change", [](OnlineWindow &w) { w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet); }},
        {"values window closed", [](OnlineWindow &w) { w.values().close(); }},
        {"configuration window closed", [](OnlineWindow &w) { w.form.close(); }},
    };
    for (const auto &[name, end] : ways) {
        // A fresh window for each way keeps one ending from hiding the failure of the next. A
        // failed ASSERT leaves the whole test, so later ways are then not tried.
        OnlineWindow w;
        ASSERT_TRUE(w.startOnline()) << name;
        end(w);
        EXPECT_FALSE(w.form.State.bOnlineMode) << name;
        EXPECT_FALSE(w.values().isVisible()) << name;
        EXPECT_EQ(w.onlineButtons(), kButtonsOffline) << name;
        ASSERT_TRUE(w.settled()) << name;
    }
}

TEST(TConfig_FormOnline, StatusTabShownDuringOnlineModeReadsTheStatusAfterTheStop)
{
    OnlineWindow w;
    ASSERT_TRUE(w.startOnline());
    // Drops the commands of the start, so the counts below cover the page change onward.
    w.sim.clearCommands();
    w.form.PageControl1->setCurrentWidget(w.form.Status_TabSheet);
    ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("LL") == 1; }, OnlineWindow::kWaitMs));
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.sim.commands().last(), "LL");
    // One TF100 is tolerated because a request may already be on its way when the page changes.
    EXPECT_LE(w.sim.commandCount("TF100"), 1);
}

TEST(TConfig_FormOnline, ScreenOfTheOnlineValuesWindow)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    OnlineWindow w;
    // One time stamp, then groups of four per channel, such as 0, Lufttemperatur, 23456,
    // 23.4(000002): 1 + 4 * 4 = 17 entries.
    w.sim.setOnlineFields({"26.12.2026 14:05:31", "0", "Lufttemperatur", "23456", "23.4(000002)", "1", "Rel. Feuchte",
                           "51234", "51.2(000000)", "2", "Luftdruck", "10132", "1013.2(000000)", "3", "Windgeschw.",
                           "412", "4.1(000000)"});
    w.sim.setTraffic(1, VkrSimLogger::TrafficText({{"Time:1200ms", "01TT", "Time:1260ms", "!01TT+023.4", "OK", "1"},
                                                   {"Time:2200ms", "02TT", "Time:2240ms", "!02TT+051.2", "OK", "2"},
                                                   {"Time:3200ms", "03TT", "Time:3700ms", "", "Timeout", "3"}}));
    w.form.resize(1100, 700);
    ASSERT_TRUE(w.startOnline());
    w.values().Enable_COM1_CheckBox->setChecked(true);
    ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("LL32") >= 1; }, OnlineWindow::kWaitMs));
    // startOnline() waited for one TF100; the picture waits until at least three were sent.
    ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("TF100") >= 3; }, OnlineWindow::kWaitMs));
    QApplication::processEvents();
    EXPECT_TRUE(w.values().grab().save(QDir(folder).filePath(QStringLiteral("online_values_window.png"))));
    w.form.StopOnlineMode_ToolButton->click();
    ASSERT_TRUE(w.settled());
}
