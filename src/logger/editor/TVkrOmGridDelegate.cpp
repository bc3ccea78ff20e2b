/*
 * Draws the cells of the online window's grids and decides their text colour from a status vector
 * owned by the caller. The vector is read at paint time, so after a status change the owner has to
 * repaint the grid. CellFont serves both painting and column fitting, which keeps measured and
 * drawn title widths in step.
 */
#include "logger/editor/TVkrOmGridDelegate.h"

#include "ui/ScreenFit.h"

#include <QPainter>

TVkrOmGridDelegate::TVkrOmGridDelegate(const std::vector<uint32_t> *status, QObject *parent)
    : QStyledItemDelegate(parent), m_status(status)
{
}

namespace {
// The text stands 2 pixels in from either side; the grid line takes one more.
constexpr int kCellPadding = 2 * 2 + 2;
}  // namespace

QFont TVkrOmGridDelegate::CellFont(bool title)
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(title);
    return font;
}

void TVkrOmGridDelegate::FitColumnsToTitles(QTableWidget *grid)
{
    // Row 0 must already hold its titles, since their text is what gets measured.
    WidenColumnsToRow(grid, 0, CellFont(true), kCellPadding);
}

QColor TVkrOmGridDelegate::TextColor(int row) const
{
    // Grid row 3 reads entry 2. The title row, a missing vector and rows without an entry yet stay
    // black.
    if (!m_status || row < 1 || std::size_t(row - 1) >= m_status->size())
        return Qt::black;
    return (*m_status)[std::size_t(row - 1)] != 0 ? QColor(Qt::red) : QColor(Qt::black);
}

void TVkrOmGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool title = index.row() == 0;
    const QFont font = CellFont(title);
    QColor background = option.palette.color(title ? QPalette::Button : QPalette::Base);
    if (option.state & QStyle::State_Selected)
        background = Qt::white;

    painter->save();
    painter->fillRect(option.rect, background);
    painter->setFont(font);
    painter->setPen(TextColor(index.row()));
    const Qt::Alignment align = Qt::AlignVCenter | (title ? Qt::AlignHCenter : Qt::AlignLeft);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), static_cast<int>(align | Qt::TextSingleLine),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
