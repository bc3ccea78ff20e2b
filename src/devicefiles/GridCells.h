#pragma once
#include <QString>
#include <QStringList>

#include <Qt>

class QTableWidget;

// Cell access and marks shared by the description editor's two grids.
namespace GridCells {

// Set on a cell whose edit was refused; the tooltip says why.
inline constexpr int RefusedRole = Qt::UserRole + 1;

void SetUp(QTableWidget *grid, const QStringList &headings, int rows);
// Writes the row's texts without raising the grid's change signals.
void SetRow(QTableWidget *grid, int row, const QStringList &cells);
QStringList Row(const QTableWidget *grid, int row);
QString Text(const QTableWidget *grid, int row, int column);
void SetText(QTableWidget *grid, int row, int column, const QString &text);
// Empties the grid to one row (all cells empty) below the heading.
void CutToOneRow(QTableWidget *grid);
void MarkRefused(QTableWidget *grid, int row, int column, const QString &reason);
void ClearMarks(QTableWidget *grid, int row);
bool IsMarked(const QTableWidget *grid, int row, int column);

}  // namespace GridCells
