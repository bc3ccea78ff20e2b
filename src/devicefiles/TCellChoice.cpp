#include "devicefiles/TCellChoice.h"

#include <QTableWidget>

TCellChoice::TCellChoice(QTableWidget *grid, int column, const QString &name)
    : QComboBox(grid->viewport()), m_grid(grid), m_column(column)
{
    setObjectName(name);
    hide();
}

void TCellChoice::OpenOver(int row, std::optional<int> item)
{
    Tag = 1;
    if (item)
        setCurrentIndex(*item >= 0 && *item < count() ? *item : -1);
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, m_column));
    setGeometry(cell.left(), cell.top(), std::max(cell.width(), 160), std::max(cell.height(), sizeHint().height()));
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

bool TCellChoice::OnItsColumn() const
{
    return m_grid->currentColumn() == m_column;
}
