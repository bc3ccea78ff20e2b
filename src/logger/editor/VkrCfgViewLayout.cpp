/*
 * Computes the pixel geometry of the terminal view from sizes and rectangles alone, without
 * touching a widget.
 */
#include "logger/editor/VkrCfgViewLayout.h"

#include <cmath>

namespace {

// Where the grids lie on the picture, as fractions of its size.
constexpr double UPPER_TOP = 0.05;
constexpr double LOWER_TOP = 0.81;
constexpr double GRID_HEIGHT = 0.12;
constexpr double GRID_LEFT = 0.02135;
constexpr double GRID_WIDTH = 0.954;

int Px(double fraction, int extent)
{
    return static_cast<int>(std::lround(fraction * extent));
}

}  // namespace

// Columns are whole pixels, which leaves a remainder. For a picture 1000 wide and 1-pixel lines
// the grid is 954 wide, 27 lines leave 927, a column gets 927 / 26 = 35, and iWidthDiff is 954 -
// (910 + 27) = 17.
TStripLayout StripLayout(QSize picture, int iGridLine)
{
    TStripLayout layout;
    const int left = Px(GRID_LEFT, picture.width());
    const int width = Px(GRID_WIDTH, picture.width());
    const int height = Px(GRID_HEIGHT, picture.height());
    layout.upperGrid = QRect(left, Px(UPPER_TOP, picture.height()), width, height);
    layout.lowerGrid = QRect(left, Px(LOWER_TOP, picture.height()), width, height);
    layout.iRowHeight = height - 2 * iGridLine;
    layout.iColWidth = (width - (VKR_TERMINALS_PER_ROW + 1) * iGridLine) / VKR_TERMINALS_PER_ROW;
    layout.iWidthDiff = width - (VKR_TERMINALS_PER_ROW * layout.iColWidth + (VKR_TERMINALS_PER_ROW + 1) * iGridLine);
    return layout;
}

// This only narrows the picture; a remainder below 3 keeps its width.
int FittedStripWidth(QSize picture, int iGridLine)
{
    const int diff = StripLayout(picture, iGridLine).iWidthDiff;
    return diff >= 3 ? picture.width() - (diff - 2) : picture.width();
}

// Edges are left plus width because QRect::right() is one pixel less. With a window from 300 to
// 1300 on a screen 1920 wide, a 500-wide view starts at 1300 and a 700-wide one at 1220,
// overlapping the window. Equal room on both sides picks the left.
QPoint VkrCfgViewPosition(const QRect &cfgWindow, QSize view, const QRect &screen)
{
    const int top = cfgWindow.top() + cfgWindow.height() / 2 - view.height() / 2;
    const int windowRight = cfgWindow.left() + cfgWindow.width();
    const int screenRight = screen.left() + screen.width();
    const int roomRight = windowRight > screenRight ? 0 : screenRight - windowRight;
    const int roomLeft = cfgWindow.left() - screen.left();
    int left;
    if (roomRight > roomLeft)
        left = view.width() <= roomRight ? windowRight : screenRight - view.width();
    else
        left = view.width() <= roomLeft ? cfgWindow.left() - view.width() : screen.left();
    return {left, top};
}
