#include "logger/editor/VkrTreeImages.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSide = 16;
constexpr int kGap = 2;

// Images 1 to 4 are mean-like channels (blue), 5 to 8 counting channels (green); within each run:
// plain, MAX, MIN, both. Image 0 is a channel without a kind of its own.
void DrawNodeImage(QPainter &p, int x, int imageIndex)
{
    const QRect box(x + 2, 2, kSide - 4, kSide - 4);
    if (imageIndex <= 0 || imageIndex > 8) {
        p.setPen(QColor(110, 110, 110));
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(box);
        return;
    }
    const bool bCounter = imageIndex >= 5;
    const int variant = (imageIndex - 1) % 4;
    p.setPen(bCounter ? QColor(0, 100, 0) : QColor(0, 40, 140));
    p.setBrush(bCounter ? QColor(80, 180, 80) : QColor(70, 120, 220));
    if (bCounter)
        p.drawRect(box);
    else
        p.drawEllipse(box);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const int cx = x + kSide / 2;
    if (variant == 1 || variant == 3)  // MAX: a triangle pointing up
        p.drawPolygon(QPolygon({QPoint(cx, 3), QPoint(cx - 4, 8), QPoint(cx + 4, 8)}));
    if (variant == 2 || variant == 3)  // MIN: a triangle pointing down
        p.drawPolygon(QPolygon({QPoint(cx, 13), QPoint(cx - 4, 9), QPoint(cx + 4, 9)}));
}

void DrawStateImage(QPainter &p, int stateIndex)
{
    if (stateIndex == 1) {
        p.setPen(QColor(150, 0, 0));
        p.setBrush(QColor(230, 30, 30));
        p.drawEllipse(QRect(4, 4, 8, 8));
    }
}

QPixmap NodePixmap(int stateIndex, int imageIndex)
{
    QPixmap pixmap(2 * kSide + kGap, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawStateImage(p, stateIndex);
    DrawNodeImage(p, kSide + kGap, imageIndex);
    return pixmap;
}

}  // namespace

QIcon VkrTreeNodeIcon(int stateIndex, int imageIndex, int selectedImageIndex)
{
    QIcon icon(NodePixmap(stateIndex, imageIndex));
    icon.addPixmap(NodePixmap(stateIndex, selectedImageIndex), QIcon::Selected);
    return icon;
}
