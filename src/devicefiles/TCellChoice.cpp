/*
 * Lays a combo box over one grid cell, preselects the item that fits the cell's text or number,
 * and writes a choice back into the grid. OpenOver sets Tag and Close clears it; Take acts only
 * while it is set, so a choice arriving after closing changes nothing.
 */
#include "devicefiles/TCellChoice.h"

#include "devicefiles/DeviceIniForms.h"
#include "devicefiles/GridCells.h"

#include <QTableWidget>

TCellChoice::TCellChoice(QTableWidget *grid, int column, const QString &name, Pick pick, int offset)
    : QComboBox(grid->viewport()), m_grid(grid), m_column(column), m_pick(pick), m_offset(offset)
{
    setObjectName(name);
    hide();
}

void TCellChoice::OpenOver(int row)
{
    Tag = 1;
    const QString cell = GridCells::Text(m_grid, row, m_column);
    if (m_pick == Pick::ByText) {
        const int found = findText(cell, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            setCurrentIndex(found);
    } else {
        int32_t number = 1;
        if (!DeviceIniForms::ReadInteger(cell, number))
            number = 1;
        // The sum is taken in 64 bits so that a cell near the int32 limit cannot overflow. With
        // offset -1 a cell "1" gives item 0, while "0" gives -1, which clears the selection and
        // makes Take return -1.
        const int64_t item = int64_t(number) + m_offset;
        setCurrentIndex(item >= 0 && item < count() ? int(item) : -1);
    }
    const QRect rect = m_grid->visualRect(m_grid->model()->index(row, m_column));
    setGeometry(rect.left(), rect.top(), std::max(rect.width(), 160), std::max(rect.height(), sizeHint().height()));
    show();
    raise();
    setFocus();
    showPopup();
}

void TCellChoice::Close()
{
    Tag = 0;
    hidePopup();
    hide();
}

int TCellChoice::Take(const QString &cellText)
{
    const int row = m_grid->currentRow();
    // Must be evaluated before Close, which resets Tag to 0.
    const bool onCell = Tag != 0 && m_grid->currentColumn() == m_column && row >= 0 && currentIndex() >= 0;
    Close();
    if (!onCell)
        return -1;
    GridCells::SetText(m_grid, row, m_column, cellText);
    return row;
}

void TCellChoice::OpenForCell(const QList<TCellChoice *> &choices, int row, int column)
{
    for (TCellChoice *choice : choices) {
        if (choice->Column() == column)
            choice->OpenOver(row);
        else
            choice->Close();
    }
}

void TCellChoice::ReopenOnClick(QTableWidget *grid, const QList<TCellChoice *> &choices)
{
    QObject::connect(grid, &QTableWidget::cellClicked, grid, [choices](int row, int column) {
        for (TCellChoice *choice : choices)
            if (choice->Column() == column && choice->isHidden())
                choice->OpenOver(row);
    });
}
