#pragma once
#include <QComboBox>

#include <optional>

class QTableWidget;

// A drop-down list that opens over one cell of a grid column for picking the cell's value. It
// carries a marker (Tag) that is set while the grid has it open, so a choice acts only then.
class TCellChoice : public QComboBox
{
    Q_OBJECT
public:
    TCellChoice(QTableWidget *grid, int column, const QString &name);

    int Column() const { return m_column; }
    int Tag = 0;

    // Places the list over the cell, selects `item` (none: keeps the selection), drops it down.
    void OpenOver(int row, std::optional<int> item);
    void Close();
    // Whether the grid's current cell is in this list's column.
    bool OnItsColumn() const;

private:
    QTableWidget *m_grid;
    int m_column;
};
