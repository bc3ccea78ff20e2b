#pragma once
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"

#include <QList>
#include <QStyledItemDelegate>

#include <functional>

// Draws the results grid's data cells: the instrument's picture in column 0 and its properties in
// column 1. Columns 2 and 3 hold the row buttons.
class TResultsGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // rows: the results, row r of the grid showing rows[r]; comInterface: whether the COM
    // interface is chosen (the port settings are shown then).
    TResultsGridDelegate(const QList<TAutoDetectDevPara> *rows, std::function<bool()> comInterface,
                         QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QFont NameFont();
    static QFont PropertiesFont();
    // As high as the name line and twelve lines of properties.
    static int RowHeight();
    // The picture a row shows: the family's built-in pictures before the description's.
    static const QImage *PictureOf(const TAutoDetectDevPara &row);
    // The picture's place in a cell: the cell's height, or its width when that is narrower.
    static QRect PictureRect(const QRect &cell, const QSize &picture);

private:
    const QList<TAutoDetectDevPara> *m_rows;
    std::function<bool()> m_comInterface;
};
