/*
 * Paints the picture and text cells of the results table straight from the shared result list,
 * looked up by row on every paint, so nothing is cached. The list is borrowed and must outlive the
 * delegate. The static helpers supply fonts, picture and geometry, and the grid takes its row
 * height from here too.
 */
#include "app/TResultsGridDelegate.h"

#include "app/BuiltInPictures.h"
#include "app/SearchResultRows.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

TResultsGridDelegate::TResultsGridDelegate(const QList<TAutoDetectDevPara> *rows, std::function<bool()> comInterface,
                                           QObject *parent)
    : QStyledItemDelegate(parent), m_rows(rows), m_comInterface(std::move(comInterface))
{
}

QFont TResultsGridDelegate::NameFont()
{
    return QFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
}

QFont TResultsGridDelegate::PropertiesFont()
{
    // The style hint steers the font substitution towards another fixed-width face where this one
    // is not installed.
    QFont font(QStringLiteral("Lucida Console"), 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// Measured from the fonts in use, so a GUI application object must exist. With heights of 20 and
// 14 the result is 20 + 12 * 14 = 188.
int TResultsGridDelegate::RowHeight()
{
    return QFontMetrics(NameFont()).height() + 12 * QFontMetrics(PropertiesFont()).height();
}

const QImage *TResultsGridDelegate::PictureOf(const TAutoDetectDevPara &row)
{
    // Tested before the general family name, so a name that both tests accept gets this picture.
    if (IsFamilyWssName(row.sName))
        return ZentoSensorUS_WSS_DevPicture().get();
    if (IsFamilyName(row.sName))
        return ZentoSensorUS_DevPicture().get();
    return row.pPicturePtr ? row.pPicturePtr.get() : nullptr;
}

QRect TResultsGridDelegate::PictureRect(const QRect &cell, const QSize &picture)
{
    // Also keeps a zero width or height out of the divisions below.
    if (picture.isEmpty() || cell.isEmpty())
        return {};
    int h = cell.height();
    // In a cell of 230 by 188, a picture of 100 by 200 becomes 94 by 188 and is inset by 68. One
    // of 400 by 200 would need a width of 376, so it is cut back to 230 by 115 and stays at the
    // top.
    int w = int(std::nearbyint(double(h) * picture.width() / picture.height()));
    if (w > cell.width()) {
        w = cell.width();
        h = int(std::nearbyint(double(w) * picture.height() / picture.width()));
    }
    return QRect(cell.left() + (cell.width() - w) / 2, cell.top(), w, h);
}

void TResultsGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    // Fills every column, so the button cells get the same white ground.
    painter->fillRect(option.rect, Qt::white);
    const int r = index.row();
    // The table can still hold rows the list has already lost, until the grid is next brought in
    // line.
    if (r >= 0 && r < m_rows->size()) {
        const TAutoDetectDevPara &row = m_rows->at(r);
        if (index.column() == 0) {
            if (const QImage *picture = PictureOf(row); picture && !picture->isNull())
                painter->drawImage(PictureRect(option.rect, picture->size()), *picture);
        } else if (index.column() == 1) {
            const QFont nameFont = NameFont();
            const int nameHeight = QFontMetrics(nameFont).height() + 5;
            const QRect nameBox(option.rect.left() + 4, option.rect.top(), option.rect.width() - 8, nameHeight);
            painter->setFont(nameFont);
            painter->setPen(Qt::black);
            painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, row.sName);

            const QFont font = PropertiesFont();
            painter->setFont(font);
            const int lineHeight = QFontMetrics(font).height();
            // QRect's bottom is the last row inside the box: top 0 and height 25 give 24, so the
            // text starts at 25.
            int top = nameBox.bottom() + 1;
            // Without a callback the COM form is shown. The callback is asked at each paint, so a
            // changed interface shows at the next repaint.
            const QStringList lines = PropertiesText(row, !m_comInterface || m_comInterface())
                                          .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            for (const QString &line : lines) {
                painter->drawText(QRect(nameBox.left(), top, nameBox.width(), lineHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, line);
                top += lineHeight;
            }
        }
    }
    painter->restore();
}
