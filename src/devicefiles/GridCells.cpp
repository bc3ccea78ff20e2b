/*
 * Reads, fills and marks the cells of a QTableWidget. The functions that change the grid block its
 * signals meanwhile, so slots connected to them do not run for changes made here. A cell without
 * an item reads as empty text, and writing creates the item first. A refused cell carries a flag
 * under RefusedRole besides its colour and tooltip, and that flag decides what ClearMarks resets.
 */
#include "devicefiles/GridCells.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace GridCells {

namespace {
QTableWidgetItem *itemAt(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        const QSignalBlocker block(grid);
        item = new QTableWidgetItem;
        // The grid takes ownership of the item.
        grid->setItem(row, column, item);
    }
    return item;
}
}  // namespace

void SetUp(QTableWidget *grid, const QStringList &headings, int rows)
{
    const QSignalBlocker block(grid);
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(rows);
}

void SetRow(QTableWidget *grid, int row, const QStringList &cells)
{
    const QSignalBlocker block(grid);
    // Surplus texts are dropped, and columns beyond the list keep their old text.
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c)
        itemAt(grid, row, c)->setText(cells[c]);
}

QStringList Row(const QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells.append(Text(grid, row, c));
    return cells;
}

QString Text(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetText(QTableWidget *grid, int row, int column, const QString &text)
{
    const QSignalBlocker block(grid);
    itemAt(grid, row, column)->setText(text);
}

void CutToOneRow(QTableWidget *grid)
{
    // The calls below block again; each blocker restores the state it found, so signals stay off
    // until this one ends.
    const QSignalBlocker block(grid);
    grid->setRowCount(1);
    // One empty string per column, as a shorter list would leave old texts standing.
    SetRow(grid, 0, QStringList(grid->columnCount()));
    ClearMarks(grid, 0);
}

void MarkRefused(QTableWidget *grid, int row, int column, const QString &reason)
{
    const QSignalBlocker block(grid);
    QTableWidgetItem *item = itemAt(grid, row, column);
    item->setData(RefusedRole, true);
    item->setBackground(QColor(255, 200, 200));
    item->setToolTip(reason);
}

void ClearMarks(QTableWidget *grid, int row)
{
    const QSignalBlocker block(grid);
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem *item = grid->item(row, c);
        // Colours and tooltips of cells without the flag stay.
        if (!item || !item->data(RefusedRole).toBool())
            continue;
        item->setData(RefusedRole, QVariant());
        item->setBackground(QBrush());
        item->setToolTip(QString());
    }
}

bool IsMarked(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item && item->data(RefusedRole).toBool();
}

}  // namespace GridCells
