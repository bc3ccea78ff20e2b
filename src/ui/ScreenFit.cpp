/*
 * Keeps windows within the screens there are. ClampToScreens does the arithmetic on plain
 * rectangles; the functions for live windows feed it the screens' available areas and the frame
 * margins, then move or resize. The rectangles pair the frame's top-left corner, as QWidget::move
 * takes it, with the size without the frame. Two event filters repeat the work when a window
 * shows: one centres it around a remembered point, the other, installed on the application, fits
 * windows and dialogs.
 */
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace {

// Room for a title bar and borders while the window manager has not framed the window yet.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);
// Holds the remembered centre on the window; once it is set, the window has its TCentreOnShow
// filter.
constexpr const char *kCentreProperty = "vduCentre";

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen *s : QGuiApplication::screens())
        areas.append(s->availableGeometry());
    return areas;
}

// The start gives way, not the length: 400 from 1800 in an area from 0 to 1920 starts at 1520.
// What is longer than the area starts at areaStart; the inner max also keeps clamp's bounds in
// order.
int ClampStart(int start, int length, int areaStart, int areaLength)
{
    return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

// The size the window will show with: its own once it has one, else what its layout asks for.
QSize ShownSize(QWidget *w)
{
    if (w->isVisible() || w->testAttribute(Qt::WA_Resized))
        return w->size();
    if (QLayout *layout = w->layout())
        layout->activate();
    return w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

void MoveCentreTo(QWidget *w, const QPoint &centre)
{
    const QSize size = ShownSize(w);
    const QMargins frame = WindowFrameMargins(w);
    const QSize outer = size.grownBy(frame);
    // Centred by the outer size: 392 x 266 with the assumed frame is 400 x 300 outside, so centre
    // (500, 400) gives (300, 250).
    const QRect wanted(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2, size.width(), size.height());
    w->move(ClampToScreens(wanted, AvailableAreas(), QSize(), frame).topLeft());
}

// Centres a window again when it shows, by its size then.
class TCentreOnShow : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow()) {
                const QVariant centre = w->property(kCentreProperty);
                if (centre.isValid())
                    MoveCentreTo(w, centre.toPoint());
            }
        return false;
    }
};

// Widens a window to its caption and keeps it on the screen whenever it shows.
class TScreenFitOnShow : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // Popups, tooltips and tool windows are left alone, and so are windows whose size the
        // screen dictates.
        const Qt::WindowType type = w->windowType();
        if (!w->isWindow() || (type != Qt::Window && type != Qt::Dialog) || w->isMaximized() || w->isFullScreen())
            return false;
        if (!w->windowTitle().isEmpty()) {
            const int needed = CaptionWidth(w);
            // The maximum goes up first, else a window of fixed width would get a minimum above
            // it.
            if (w->maximumWidth() < needed)
                w->setMaximumWidth(needed);
            if (w->minimumWidth() < needed)
                w->setMinimumWidth(needed);
        }
        // Comes after the widening, because the fit reads the new minimum size.
        FitWindowToScreen(w);
        return false;
    }
};

}  // namespace

QRect ClampToScreens(const QRect &wanted, const QList<QRect> &screens, const QSize &minSize, const QMargins &frame)
{
    if (screens.isEmpty())
        return QRect(wanted.topLeft(), wanted.size().expandedTo(minSize));
    const auto outerOf = [&frame](const QPoint &topLeft, const QSize &size) {
        return QRect(topLeft, size.grownBy(frame));
    };
    const QRect outer = outerOf(wanted.topLeft(), wanted.size().expandedTo(minSize));
    // The screen sharing the most area with the framed window wins; with no overlap the first one
    // stays.
    const QRect *area = &screens.first();
    qint64 best = 0;
    for (const QRect &s : screens) {
        const QRect common = s.intersected(outer);
        const qint64 shared = qint64(common.width()) * common.height();
        if (shared > best) {
            best = shared;
            area = &s;
        }
    }
    const QSize room = area->size().shrunkBy(frame);
    // minSize comes last and so wins over the room: a window that must be larger than the screen
    // sticks out to the right and below.
    const QSize size = wanted.size().boundedTo(room).expandedTo(minSize);
    const QSize outerSize = size.grownBy(frame);
    const int left = ClampStart(wanted.left(), outerSize.width(), area->left(), area->width());
    const int top = ClampStart(wanted.top(), outerSize.height(), area->top(), area->height());
    return QRect(QPoint(left, top), size);
}

QMargins WindowFrameMargins(const QWidget *window)
{
    if (window && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        const QMargins real(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
        // A top margin of 0 means no title bar yet, so the assumed frame stands in.
        if (real.top() > 0)
            return real;
    }
    return kAssumedFrame;
}

void RestoreWindowRect(QWidget *window, const QRect &wanted, const QSize &minSize)
{
    const QRect placed = ClampToScreens(wanted, AvailableAreas(), minSize.expandedTo(window->minimumSize()),
                                        WindowFrameMargins(window));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

void FitWindowToScreen(QWidget *window)
{
    const QRect present(window->pos(), window->size());
    const QRect placed = ClampToScreens(present, AvailableAreas(), window->minimumSize(), WindowFrameMargins(window));
    if (placed.topLeft() != present.topLeft())
        window->move(placed.topLeft());
    if (placed.size() != present.size())
        window->resize(placed.size());
}

void CentreWindowAt(QWidget *window, const QPoint &centre)
{
    // Tested before the property is set, so the filter goes in once; as the window's child it ends
    // with it.
    if (!window->property(kCentreProperty).isValid())
        window->installEventFilter(new TCentreOnShow(window));
    window->setProperty(kCentreProperty, centre);
    MoveCentreTo(window, centre);
}

int CaptionWidth(const QWidget *window)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    // 112 pixels beside the text: a 200 pixel caption needs 312.
    constexpr int kIconAndButtons = 4 * 28;
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kIconAndButtons;
}

void InstallScreenFit()
{
    static TScreenFitOnShow *filter = nullptr;
    // Without an application nothing is recorded, so a call after its creation still installs the
    // filter.
    if (filter || !qApp)
        return;
    filter = new TScreenFitOnShow(qApp);
    qApp->installEventFilter(filter);
}

void WidenColumnsToRow(QTableWidget *grid, int row, const QFont &font, int padding)
{
    // Measured in the font given, not the item's own; columns only grow, and cells without an item
    // are passed over.
    const QFontMetrics metrics(font);
    for (int c = 0; c < grid->columnCount(); ++c)
        if (const QTableWidgetItem *item = grid->item(row, c)) {
            const int needed = metrics.horizontalAdvance(item->text()) + padding;
            if (grid->columnWidth(c) < needed)
                grid->setColumnWidth(c, needed);
        }
}
