#include "logger/editor/VkrCfgSatellites.h"

#include "logger/editor/EditorForms.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "ui/Companion.h"

#include "ArchiveFixtures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {


// Part of the strip's own rule where it leaves the window free; where it would cover the window, off
// its title bar (the offscreen screen is narrower than the view).
QPoint Beside(const QWidget &window, const QWidget &view)
{
    const QPoint own = VkrCfgViewPosition(window.frameGeometry(), view.frameGeometry().size(),
                                          QGuiApplication::primaryScreen()->geometry());
    if (!QRect(own, view.frameGeometry().size()).intersects(window.frameGeometry()))
        return own;
    return CompanionPosition(window.frameGeometry(), window.geometry(), view.frameGeometry().size(),
                             QGuiApplication::primaryScreen()->availableGeometry(), own);
}

QRect TitleBar(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    return QRect(frame.left(), frame.top(), frame.width(), window.geometry().top() - frame.top());
}

// A window with the view shown beside it; the view is given back before the window goes.
struct ViewBesideWindow : ::testing::Test {
    Satellites sat;
    QWidget window;
    ViewBesideWindow()
    {
        window.setGeometry(20, 40, 300, 400);
        window.show();
        ShowCfgViewBeside(window, {});
        QApplication::processEvents();
    }
    ~ViewBesideWindow() override { CloseCfgSatellites(); }
};

}  // namespace

TEST_F(ViewBesideWindow, TheViewFollowsTheWindowOffItsTitleBarAndClosesWithIt)
{
    EXPECT_TRUE(sat.view.isVisible());
    EXPECT_EQ(sat.view.parentWidget(), &window);

    // Checked after the frame has come (the offscreen platform adds it once the window is up).
    window.move(60, 100);
    PlaceCfgViewBeside(window, {});
    EXPECT_EQ(sat.view.frameGeometry().topLeft(), Beside(window, sat.view));
    EXPECT_FALSE(sat.view.frameGeometry().intersects(TitleBar(window)));
    window.setGeometry(400, 60, 200, 500);
    PlaceCfgViewBeside(window, {});
    EXPECT_EQ(sat.view.frameGeometry().topLeft(), Beside(window, sat.view));
    EXPECT_FALSE(sat.view.frameGeometry().intersects(TitleBar(window)));

    tChannelDescList channels = archive_fixture::AllArchives();
    ShowArchCfgWindow(window, channels);
    EXPECT_TRUE(sat.archive.isVisible());
    EXPECT_EQ(sat.archive.parentWidget(), &window);
    EXPECT_EQ(sat.archive.ArchCfg_StringGrid->rowCount(), MAX_ARCHIVE_ROWS);

    CloseCfgSatellites();
    EXPECT_FALSE(sat.view.isVisible());
    EXPECT_FALSE(sat.archive.isVisible());
    // Given back: the window's end does not take the shared windows with it.
    EXPECT_EQ(sat.view.parentWidget(), nullptr);
    EXPECT_EQ(sat.archive.parentWidget(), nullptr);
}

TEST_F(ViewBesideWindow, AViewTheUserMovedStaysUntilItIsShownAgain)
{
    const QPoint dropped(5, 300);
    sat.view.move(dropped);
    window.move(80, 120);
    PlaceCfgViewBeside(window, {});
    EXPECT_EQ(sat.view.pos(), dropped);

    CloseCfgSatellites();
    ShowCfgViewBeside(window, {});
    EXPECT_EQ(sat.view.frameGeometry().topLeft(), Beside(window, sat.view));
}

TEST(VkrCfgSatellites, ATreeClickMarksTheWorkingCopy)
{
    Satellites sat;
    TConfigState state;
    DeInitChDescList(state.ChannelDescList_PC());
    DeInitDevDescList(state.DeviceDescList_PC());
    state.ChannelDescList_PC()[3].uChType = enChType_MEAN;
    state.ChannelDescList_PC()[3].uAdcChannel = enAdcCh_NS1;
    MarkCfgViewSelection(3, -1, state);
    EXPECT_EQ(sat.view.Marks().mark(50), enTerminal_SIGNAL);
    MarkCfgViewSelection(-1, -1, state);
    EXPECT_EQ(sat.view.Marks().mark(50), enTerminal_NONE);
}

TEST(VkrCfgSatellites, WithoutSatellitesNothingHappens)
{
    QWidget window;
    TConfigState state;
    tChannelDescList channels{};
    ShowCfgViewBeside(window, {});
    PlaceCfgViewBeside(window, {});
    MarkCfgViewSelection(0, -1, state);
    ShowArchCfgWindow(window, channels);
    CloseCfgSatellites();
    SUCCEED();
}
