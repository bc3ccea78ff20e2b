/*
 * Draws the time-slice grid's cells itself: paint picks a background, takes the font from CellFont
 * and writes the display text. IsFlagged looks cells up in a table owned by the caller, so a
 * changed flag shows at the next repaint without a call to the delegate. Until a size font is set,
 * the option's font supplies the size.
 */
#include "logger/editor/TTimeSliceDelegate.h"

#include <QPainter>

TTimeSliceDelegate::TTimeSliceDelegate(const TFlags *flags, QObject *parent)
    : QStyledItemDelegate(parent), m_flags(flags)
{
}

void TTimeSliceDelegate::SetSizeFont(const QFont &font)
{
    m_sizeFont = font;
}

bool TTimeSliceDelegate::IsFlagged(const QModelIndex &index) const
{
    const int row = index.row();
    const int col = index.column();
    // Captions, a null table and indexes past the array count as unflagged, which keeps the lookup
    // below in bounds.
    if (!m_flags || row < 1 || col < 1 || row >= VKR_TIME_SLICE_ROWS || col >= VKR_TIME_SLICE_COLS)
        return false;
    return (*m_flags)[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

QFont TTimeSliceDelegate::CellFont(const QStyleOptionViewItem &option, bool caption) const
{
    QFont f = option.font;
    f.setFamily(QStringLiteral("Tahoma"));
    const QFont &size = m_sizeFont ? *m_sizeFont : option.font;
    // A QFont sized in points reports pixelSize() as -1, so the size is copied in whichever unit
    // it was set.
    if (size.pixelSize() > 0)
        f.setPixelSize(size.pixelSize());
    else
        f.setPointSizeF(size.pointSizeF());
    f.setItalic(false);
    f.setUnderline(false);
    f.setBold(caption);
    return f;
}

void TTimeSliceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool caption = index.row() == 0 || index.column() == 0;
    // Captions stand on the face colour of a grid's fixed cells; a selected cell stays white so
    // its yellow mark or its black text keeps reading.
    QColor background = option.palette.color(caption ? QPalette::Button : QPalette::Base);
    if (!caption && (option.state & QStyle::State_Selected))
        background = Qt::white;
    // Tested last, so yellow wins over the white of a selected cell.
    if (IsFlagged(index))
        background = Qt::yellow;

    painter->save();
    painter->fillRect(option.rect, background);
    painter->setFont(CellFont(option, caption));
    painter->setPen(Qt::black);
    const Qt::Alignment align = Qt::AlignVCenter | (caption ? Qt::AlignHCenter : Qt::AlignLeft);
    painter->drawText(option.rect, static_cast<int>(align | Qt::TextSingleLine),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
