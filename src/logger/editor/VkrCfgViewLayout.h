#pragma once
// Geometry of the terminal-strip view: where the two terminal grids sit on the strip picture, and
// where the view goes beside the configuration window.

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr int VKR_TERMINALS_PER_ROW = 26;

struct TStripLayout {
    QRect upperGrid;  // terminals 27..52
    QRect lowerGrid;  // terminals 1..26
    int iColWidth = 0;
    int iRowHeight = 0;
    int iWidthDiff = 0;  // pixels of a grid's width the 26 columns leave uncovered
};

// The grids over a picture of the given size, with grid lines iGridLine pixels wide.
TStripLayout StripLayout(QSize picture, int iGridLine = 1);
// The window width at which the columns cover the grids to within two pixels.
int FittedStripWidth(QSize picture, int iGridLine = 1);

// Top-left corner of a view of size view beside the configuration window cfgWindow on screen:
// centred vertically on the window, on the side with more room, against the screen's edge when it
// does not fit there.
QPoint VkrCfgViewPosition(const QRect &cfgWindow, QSize view, const QRect &screen);
