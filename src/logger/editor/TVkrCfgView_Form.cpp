/*
 * Shows the terminal strip as a painted background with two one-row grids on top, 27 to 52 above
 * and 1 to 26 below. StripLayout supplies the geometry for both the picture and the grids, which
 * keeps them aligned. A selection replaces m_marks and repaints; the cell delegates and the bridge
 * drawing read the marks from there at paint time. Placement is separate: SetPosition moves the
 * view unconditionally, while PlaceBeside remembers its last position to notice a move by the
 * user.
 */
#include "logger/editor/TVkrCfgView_Form.h"

#include "ui/Companion.h"
#include "ui/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

constexpr QSize DEFAULT_SIZE(960, 420);
constexpr int GRID_LINE = 1;
constexpr int NUMBER_BAND = 19;  // the terminal number's part of a labelled cell
// One pixel more than NUMBER_BAND, so the label's rectangle starts below the number's: the band
// covers offsets 0 to 18 and the label begins at 20.
constexpr int LABEL_GAP = 20;
constexpr int BRIDGE_TOP_MARGIN = 8;
const QColor BRIDGE_COLOUR(236, 102, 8);

QFont TerminalFont(bool bBold)
{
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(bBold);
    return font;
}

// Any mark other than signal or supply, including that of an unused terminal, gives white.
QColor MarkColour(int iMark)
{
    switch (iMark) {
    case enTerminal_SIGNAL: return Qt::yellow;
    case enTerminal_SUPPLY: return Qt::red;
    default: return Qt::white;
    }
}

}  // namespace

// Our own drawing of the logger's terminal strip, under the two grids; it also carries the
// half-duplex bridges, which run above the upper grid.
class TTerminalStripImage : public QWidget
{
public:
    TTerminalStripImage(const TVkrCfgView_Form *view, QWidget *parent) : QWidget(parent), m_view(view)
    {
        setObjectName(QStringLiteral("Image1"));
        // Tells Qt not to erase the background first; this holds because paintEvent fills the
        // whole rectangle before drawing anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TStripLayout layout = StripLayout(size());
        p.fillRect(rect(), QColor(210, 214, 206));
        // The housing fills the space between the grids, 8 pixels clear of each. With the upper
        // grid's bottom at 100 and the lower grid's top at 200 it runs from y = 108 to y = 191.
        const QRect housing = rect().adjusted(2, layout.upperGrid.bottom() + 8, -2, -(height() - layout.lowerGrid.top() + 8));
        p.setPen(QPen(QColor(90, 96, 90), 2));
        p.setBrush(QColor(236, 238, 232));
        p.drawRoundedRect(housing, 8, 8);
        // The last argument points from the grid towards the housing: +1 is down from the upper
        // grid, -1 is up from the lower one.
        DrawBlock(p, layout.upperGrid, layout, layout.upperGrid.bottom() + 2, +1);
        DrawBlock(p, layout.lowerGrid, layout, layout.lowerGrid.top() - 2, -1);
        p.setPen(QPen(BRIDGE_COLOUR, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The polygons are in the view's coordinates and need no shift, since PlaceGrids gives
        // this widget the view's whole rectangle.
        for (const QPolygon &bridge : m_view->Bridges())
            p.drawPolyline(bridge);
    }

private:
    // A green terminal block behind a grid, with a screw head per terminal on the housing side.
    static void DrawBlock(QPainter &p, const QRect &grid, const TStripLayout &layout, int iEdge, int iDir)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 130, 70));
        p.drawRect(grid.adjusted(-4, -4, 4, 4));
        const int radius = std::max(3, layout.iColWidth / 4);
        for (int c = 0; c < VKR_TERMINALS_PER_ROW; ++c) {
            // Steps by column width plus one grid line, as the grid's sections do. With a column
            // width of 35, column 2 has its centre at left + 1 + 2 * 36 + 17 = left + 90.
            const int x = grid.left() + 1 + c * (layout.iColWidth + 1) + layout.iColWidth / 2;
            // Leaves 6 pixels between the edge and the screw head, whatever the radius.
            const QPoint centre(x, iEdge + iDir * (radius + 6));
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(180, 180, 176));
            p.drawEllipse(centre, radius, radius);
            p.drawLine(centre - QPoint(radius - 2, 0), centre + QPoint(radius - 2, 0));
        }
    }

    const TVkrCfgView_Form *m_view;
};

namespace {

// Paints a terminal cell by its mark: number and label, or the number alone.
class TTerminalCellDelegate : public QStyledItemDelegate
{
public:
    // Holds the marks by reference, so a new selection needs only a repaint. The referenced object
    // must stay in place while cells are painted.
    TTerminalCellDelegate(const TTerminalMarks &marks, int iFirstTerminal, QObject *parent)
        : QStyledItemDelegate(parent), m_marks(marks), m_first(iFirstTerminal)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Column 7 is terminal 8 in the grid starting at 1 and terminal 34 in the one starting at
        // 27. The number drawn comes from here, not from the item's text.
        const int terminal = m_first + index.column();
        const QRect cell = option.rect;
        p->save();
        p->fillRect(cell, MarkColour(m_marks.mark(terminal)));
        p->setPen(Qt::black);
        p->setFont(TerminalFont(true));
        const QString &label = m_marks.label(terminal);
        if (label.isEmpty()) {
            p->drawText(cell, Qt::AlignCenter, QString::number(terminal));
        } else {
            p->drawText(QRect(cell.left(), cell.top(), cell.width(), NUMBER_BAND), Qt::AlignCenter,
                        QString::number(terminal));
            p->setFont(TerminalFont(false));
            p->drawText(QRect(cell.left(), cell.top() + LABEL_GAP, cell.width(), cell.height() - LABEL_GAP),
                        Qt::AlignCenter, label);
        }
        p->restore();
    }

private:
    const TTerminalMarks &m_marks;
    int m_first;
};

}  // namespace

TVkrCfgView_Form::TVkrCfgView_Form(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VkrCfgView_Form"));
    setWindowTitle(tr("Klemmenbelegung"));
    // Created before the grids so that it lies beneath them; later siblings are stacked on top.
    Image1 = new TTerminalStripImage(this, this);
    Klemmen1_26_StringGrid = CreateGrid("Klemmen1_26_StringGrid", 1);
    Klemmen27_52_StringGrid = CreateGrid("Klemmen27_52_StringGrid", VKR_TERMINALS_PER_ROW + 1);
    // Narrow the window once so the columns cover the grids; every later show keeps that width.
    iNewFormWidth = FittedStripWidth(DEFAULT_SIZE);
    resize(iNewFormWidth, DEFAULT_SIZE.height());
    iWidthDiff = StripLayout(size()).iWidthDiff;
    // Qt holds back the resize event of a hidden widget until it is shown, so the grids are placed
    // here to make TerminalRect and Bridges usable before that.
    PlaceGrids();
}

QTableWidget *TVkrCfgView_Form::CreateGrid(const char *name, int iFirstTerminal)
{
    auto *grid = new QTableWidget(1, VKR_TERMINALS_PER_ROW, this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFrameShape(QFrame::NoFrame);
    // The view does not take ownership of a delegate, so the grid is passed as its parent and
    // deletes it.
    grid->setItemDelegate(new TTerminalCellDelegate(m_marks, iFirstTerminal, grid));
    for (int c = 0; c < VKR_TERMINALS_PER_ROW; ++c)
        grid->setItem(0, c, new QTableWidgetItem(QString::number(iFirstTerminal + c)));
    return grid;
}

// Lays the picture and both grids out for the current size. It runs at construction, on every
// resize and on every show, so positions must not be set elsewhere.
void TVkrCfgView_Form::PlaceGrids()
{
    Image1->setGeometry(rect());
    const TStripLayout layout = StripLayout(size(), GRID_LINE);
    for (auto [grid, area] : {std::pair{Klemmen27_52_StringGrid, layout.upperGrid},
                              std::pair{Klemmen1_26_StringGrid, layout.lowerGrid}}) {
        grid->setGeometry(area);
        // A Qt section holds its own grid line, so it is one line wider than the cell.
        grid->setRowHeight(0, layout.iRowHeight + GRID_LINE);
        for (int c = 0; c < VKR_TERMINALS_PER_ROW; ++c)
            grid->setColumnWidth(c, layout.iColWidth + GRID_LINE);
    }
}

void TVkrCfgView_Form::showEvent(QShowEvent *event)
{
    // Only the width is restored; a height the user has chosen stays.
    if (width() != iNewFormWidth)
        resize(iNewFormWidth, height());
    PlaceGrids();
    QWidget::showEvent(event);
}

void TVkrCfgView_Form::hideEvent(QHideEvent *event)
{
    // Forgets the position, so the next PlaceBeside places the view afresh even if the user had
    // moved it.
    m_placedAt.reset();
    QWidget::hideEvent(event);
}

void TVkrCfgView_Form::resizeEvent(QResizeEvent *event)
{
    PlaceGrids();
    QWidget::resizeEvent(event);
}

void TVkrCfgView_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Klemmenbelegung"));
    QWidget::changeEvent(event);
}

void TVkrCfgView_Form::SetSelTerminalIndex(int iChInd, int iDevInd, const tChannelDescList *pChList,
                                           const tDeviceDescList *pDevList, const tVKR_GeneralSettings *pGenSett)
{
    // Assigned into the existing member because the delegates refer to that object.
    m_marks = ComputeTerminalMarks(iChInd, iDevInd, pChList, pDevList, pGenSett);
    RepaintAll();
}

void TVkrCfgView_Form::ResetAllTerminalInd()
{
    m_marks = TTerminalMarks{};
    RepaintAll();
}

void TVkrCfgView_Form::RepaintAll()
{
    Image1->update();
    // An item view paints its cells in the viewport, so the update has to go there and not to the
    // grid.
    Klemmen1_26_StringGrid->viewport()->update();
    Klemmen27_52_StringGrid->viewport()->update();
}

void TVkrCfgView_Form::SetPosition(int iTop, int iLeft, int iWidth, int iHeight)
{
    const QRect cfgWindow(iLeft, iTop, iWidth, iHeight);
    // The window's centre decides the screen. If it lies on none, the primary screen is used, and
    // a fixed area only if there is no screen at all.
    QScreen *screen = QGuiApplication::screenAt(cfgWindow.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    move(VkrCfgViewPosition(cfgWindow, frameGeometry().size(), area));
}

void TVkrCfgView_Form::PlaceBeside(const QWidget &cfgWindow, const QList<const QWidget *> &keepClear)
{
    // A position other than the one stored after the last placement means the view was moved
    // since, so it is left alone. The first call after a hide finds nothing stored and goes on.
    if (m_placedAt && pos() != *m_placedAt)
        return;
    const QRect frame = cfgWindow.frameGeometry();
    const QSize size = frameGeometry().size();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    QPoint p = VkrCfgViewPosition(frame, size, area);
    // CompanionPosition is asked only when the usual place would overlap the configuration window.
    if (QRect(p, size).intersects(frame))
        p = CompanionPosition(&cfgWindow, this, p, keepClear);
    // Before the window manager has framed the view its frame is not known yet: the whole frame
    // stays on the screen all the same.
    move(ClampToScreens(QRect(p, this->size()), {screen ? screen->availableGeometry() : area}, QSize(),
                        WindowFrameMargins(this)).topLeft());
    // Reads pos() back instead of storing the computed point, because clamping may have changed it
    // and the check at the top compares with pos().
    m_placedAt = pos();
}

// Expects a terminal from 1 to 52. Terminal 26 is the last column of the lower grid, 27 gives (27
// - 1) % 26 = column 0 of the upper one, and 34 gives column 7.
QRect TVkrCfgView_Form::TerminalRect(int iTerminal) const
{
    const bool upper = iTerminal > VKR_TERMINALS_PER_ROW;
    const QTableWidget *grid = upper ? Klemmen27_52_StringGrid : Klemmen1_26_StringGrid;
    const int column = (iTerminal - 1) % VKR_TERMINALS_PER_ROW;
    const QRect cell = grid->visualRect(grid->model()->index(0, column));
    // visualRect answers in viewport coordinates, so the cell is shifted into the view's.
    return cell.translated(grid->viewport()->mapTo(this, QPoint(0, 0)));
}

QList<QPolygon> TVkrCfgView_Form::Bridges() const
{
    if (!m_marks.bCOM2_HalfDuplex)
        return {};
    const int gridTop = Klemmen27_52_StringGrid->geometry().top();
    // Goes up from the middle of one cell's top edge to height y, across, and down to the other
    // cell.
    auto bridge = [&](int from, int to, int y) {
        const QRect a = TerminalRect(from);
        const QRect b = TerminalRect(to);
        QPolygon line;
        line << QPoint(a.center().x(), a.top()) << QPoint(a.center().x(), y) << QPoint(b.center().x(), y)
             << QPoint(b.center().x(), b.top());
        return line;
    };
    // The spans 34 to 36 and 35 to 37 overlap sideways, so their horizontal parts run at different
    // heights: with the grid's top at 60, one at y = 30 and the other at y = 8.
    return {bridge(34, 36, gridTop / 2), bridge(35, 37, BRIDGE_TOP_MARGIN)};
}
