#pragma once
#include <QComboBox>
#include <QList>

class QTableWidget;

// A drop-down list that opens over one cell of a grid column for picking the cell's value. It
// carries a marker (Tag) that is set while the grid has it open, so a choice acts only then.
class TCellChoice : public QComboBox
{
    Q_OBJECT
public:
    // How opening over a cell picks the item: the item whose text equals the cell (none: the
    // selection stays), or the item numbered by the cell's integer (1 when it is none) plus offset.
    enum class Pick { ByText, ByNumber };

    TCellChoice(QTableWidget *grid, int column, const QString &name, Pick pick, int offset = 0);

    int Column() const { return m_column; }
    int Tag = 0;

    void OpenOver(int row);
    void Close();
    // Writes the cell text of a choice into the grid's current cell when the list is open on its
    // column; closes the list in any case. The row written, or -1.
    int Take(const QString &cellText);

    // Opens the list of the cell's column over it and closes the others.
    static void OpenForCell(const QList<TCellChoice *> &choices, int row, int column);
    // A click on a cell whose list was closed by a choice opens it again.
    static void ReopenOnClick(QTableWidget *grid, const QList<TCellChoice *> &choices);

private:
    QTableWidget *m_grid;
    int m_column;
    Pick m_pick;
    int m_offset;
};
