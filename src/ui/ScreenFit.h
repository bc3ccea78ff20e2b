#pragma once
// Windows kept on the screen a laptop has: stored positions and sizes clamped to the available
// screen area, dialogs centred by the size they show with.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QTableWidget;
class QWidget;

// A window rectangle (top-left of the frame, client size) made to fit one of the screens' available
// areas: the screen that holds most of it, the first one when none does. The size shrinks to the
// area less the frame, never below minSize; the frame is then moved inside the area.
QRect ClampToScreens(const QRect &wanted, const QList<QRect> &screens, const QSize &minSize,
                     const QMargins &frame = QMargins());

// The frame a window manager puts around a window: the real one once the window has been shown,
// else room for a title bar and borders.
QMargins WindowFrameMargins(const QWidget *window);

// Moves and sizes a top-level window to a stored rectangle, clamped to the present screens and at
// least minSize (and the window's own minimum) large.
void RestoreWindowRect(QWidget *window, const QRect &wanted, const QSize &minSize = QSize());

// Clamps a window's present geometry to the screens (before it shows, or after a move or resize).
void FitWindowToScreen(QWidget *window);

// Puts a window's centre on the point. A window not yet laid out is measured by its layout, and it
// is centred once more by the size it has when it shows, so a dialog filled after this call still
// opens centred; the result stays on the screen.
void CentreWindowAt(QWidget *window, const QPoint &centre);

// The width a title bar needs to show the window's caption whole: the caption in bold beside the
// icon and the title buttons.
int CaptionWidth(const QWidget *window);

// From now on every window that shows is at least as wide as its caption needs and is clamped to
// the available screen (a maximised or full-screen window is left to the window manager).
void InstallScreenFit();

// Widens a grid's columns so that the texts of one row (the titles of a grid whose row 0 holds
// them) fit whole in the given font, with padding pixels beside each text.
void WidenColumnsToRow(QTableWidget *grid, int row, const QFont &font, int padding);
