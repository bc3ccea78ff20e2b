/*
 * Checks how a stored window rectangle is fitted to the screens present now, using plain
 * rectangles and no window. The size is raised to the minimum and limited to the screen, then the
 * position is shifted until the window lies inside. In the expected rectangles the position is
 * that of the frame, while the size excludes the frame.
 */
#include "ui/ScreenFit.h"

#include <gtest/gtest.h>

TEST(ScreenFit, StoredWindowRectanglesAreClampedIntoTheAvailableScreen)
{
    const QList<QRect> twoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QList<QRect> laptop = {QRect(0, 24, 1280, 776)};  // a panel along the top
    const QSize min(1151, 500);
    const QMargins frame(4, 30, 4, 4);
    const struct {
        const char *what;
        QList<QRect> screens;
        QRect wanted;
        QMargins frame;
        QRect placed;
    } rows[] = {
        {"on the first screen", twoScreens, QRect(100, 50, 1200, 600), {}, QRect(100, 50, 1200, 600)},
        {"on the second screen", twoScreens, QRect(2000, 100, 1200, 600), {}, QRect(2000, 100, 1200, 600)},
        {"saved default below the minimum", twoScreens, QRect(0, 0, 898, 504), {}, QRect(0, 0, 1151, 504)},
        {"a screen that is gone", twoScreens, QRect(5000, 3000, 1200, 600), {}, QRect(720, 480, 1200, 600)},
        {"left of every screen", twoScreens, QRect(-3000, 10, 1200, 600), {}, QRect(0, 10, 1200, 600)},
        {"title bar above the screen", twoScreens, QRect(100, -200, 1200, 600), {}, QRect(100, 0, 1200, 600)},
        {"mostly on the second screen", twoScreens, QRect(1500, 100, 1200, 600), {}, QRect(1920, 100, 1200, 600)},
        {"saved on a large screen", laptop, QRect(0, 0, 1920, 1061), frame, QRect(0, 24, 1272, 742)},
        {"large and low", laptop, QRect(900, 300, 1300, 700), frame, QRect(0, 66, 1272, 700)},
        {"frame kept inside at the bottom", laptop, QRect(200, 700, 1200, 400), frame, QRect(72, 266, 1200, 500)},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ClampToScreens(row.wanted, row.screens, min, row.frame), row.placed) << row.what;
    // With no screen to fit into, the rectangle comes back unchanged.
    EXPECT_EQ(ClampToScreens(QRect(5, 5, 10, 10), {}, QSize()), QRect(5, 5, 10, 10)) << "no screen at all";
    // A minimum larger than the screen wins over the screen: the window's own minimum must fit.
    EXPECT_EQ(ClampToScreens(QRect(0, 0, 2000, 900), laptop, QSize(1507, 838), {}).size(), QSize(1507, 838));
}
