#include "logger/editor/VkrCfgSatellites.h"

#include "logger/editor/EditorForms.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"

#include "ArchiveFixtures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {


QPoint Beside(const QWidget &window, const QWidget &view)
{
    return VkrCfgViewPosition(window.frameGeometry(), view.frameGeometry().size(),
                              QGuiApplication::primaryScreen()->geometry());
}

}  // namespace

TEST(VkrCfgSatellites, TheViewFollowsTheWindowAndClosesWithIt)
{
    Satellites sat;
    QWidget window;
    window.setGeometry(20, 40, 300, 400);
    window.show();
    ShowCfgViewBeside(window);
    QApplication::processEvents();
    EXPECT_TRUE(sat.view.isVisible());

    // Checked after the frame has come (the offscreen platform adds it once the window is up).
    window.move(60, 100);
    PlaceCfgViewBeside(window);
    EXPECT_EQ(sat.view.frameGeometry().topLeft(), Beside(window, sat.view));
    window.setGeometry(400, 60, 200, 500);
    PlaceCfgViewBeside(window);
    EXPECT_EQ(sat.view.frameGeometry().topLeft(), Beside(window, sat.view));
    EXPECT_EQ(sat.view.frameGeometry().center().y(), window.frameGeometry().center().y());

    tChannelDescList channels = archive_fixture::AllArchives();
    ShowArchCfgWindow(channels);
    EXPECT_TRUE(sat.archive.isVisible());
    EXPECT_EQ(sat.archive.ArchCfg_StringGrid->rowCount(), MAX_ARCHIVE_ROWS);

    CloseCfgSatellites();
    EXPECT_FALSE(sat.view.isVisible());
    EXPECT_FALSE(sat.archive.isVisible());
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
    ShowCfgViewBeside(window);
    PlaceCfgViewBeside(window);
    MarkCfgViewSelection(0, -1, state);
    ShowArchCfgWindow(channels);
    CloseCfgSatellites();
    SUCCEED();
}
