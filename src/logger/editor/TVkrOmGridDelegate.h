#pragma once
// Paints the cells of the online values window's grids: Tahoma 8 pt, the titles in row 0 bold and
// centred, a selected cell on white; in the channel grid a row whose channel reports status bits
// is red.

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

#include <cstdint>
#include <vector>

class QTableWidget;

class TVkrOmGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // status: the channel rows' status bits (entry row - 1), read at every paint; null for the
    // traffic grids, whose rows have no status of their own.
    explicit TVkrOmGridDelegate(const std::vector<uint32_t> *status, QObject *parent = nullptr);

    QColor TextColor(int row) const;
    // The font of a cell: titles (row 0) bold.
    static QFont CellFont(bool title);
    // Widens the grid's columns where their title in row 0 would not fit in bold.
    static void FitColumnsToTitles(QTableWidget *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const std::vector<uint32_t> *m_status;
};
