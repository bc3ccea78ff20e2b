/*
 * Lays items out from left to right and starts a new line when the next one would pass the right
 * edge. doLayout does the work for both uses: setGeometry lets it place the items, heightForWidth
 * only has it measure. The width of the last placement is kept, so that minimumSize can ask for
 * the height of the lines at that width.
 */
#include "ui/TFlowLayout.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *parent, int spacing) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    // The layout owns its items; takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int TFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *TFlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    // A height of 0 does no harm, as doLayout takes only position and width from the rectangle.
    return doLayout(QRect(0, 0, width, 0), true);
}

QSize TFlowLayout::minimumSize() const
{
    // As narrow as the widest single item: the rest wraps, and as high as its lines at the width
    // it was last given.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    size = size.grownBy(contentsMargins());
    // Before the first setGeometry the width is still -1, and the tallest single item sets the
    // height.
    if (m_lastWidth > 0)
        size.setHeight(std::max(size.height(), heightForWidth(m_lastWidth)));
    return size;
}

QSize TFlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (width > 0 ? m_spacing : 0);
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
    if (rect.width() != m_lastWidth) {
        // Invalidating only when the height differs keeps a mere change of width from setting off
        // another layout pass.
        const bool heightChanges = m_lastWidth < 0 || heightForWidth(rect.width()) != heightForWidth(m_lastWidth);
        m_lastWidth = rect.width();
        // The window's minimum follows the new number of lines once this layout pass is over.
        if (heightChanges)
            QMetaObject::invokeMethod(this, [this] { invalidate(); }, Qt::QueuedConnection);
    }
}

int TFlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // right() is x + width - 1, hence the + 1. With width 100, spacing 4 and items 40, 40 and
        // 30 wide, the third would start at 88 and end at 118, so it wraps. The first test keeps
        // an item wider than the whole area from leaving an empty line before it.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_spacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // y started below the top margin, so subtracting rect.y() leaves that margin in the height and
    // only the bottom one is added.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}
