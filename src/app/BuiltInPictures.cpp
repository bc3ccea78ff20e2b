/*
 * Draws two sensor pictures in code instead of loading them from files. Each public function has
 * its picture made on the first call and returns the same shared image from then on, so a change
 * made through one pointer shows up for every holder.
 */
#include "app/BuiltInPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

// A mast with the sensor head on top: a flat disc carrying three transducer arms.
void drawSensor(QPainter &p, bool withWss)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor metal(170, 176, 184);
    const QColor dark(70, 76, 84);

    // The gradient runs from x 108 to 132, a little wider than the mast at 110 to 130, with the
    // light tone in the middle at 120 to make it look round.
    QLinearGradient mast(108, 0, 132, 0);
    mast.setColorAt(0, dark);
    mast.setColorAt(0.5, metal);
    mast.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(mast);
    p.drawRect(110, 150, 20, 160);

    // Body and head.
    p.setBrush(metal);
    p.setPen(QPen(dark, 2));
    p.drawRoundedRect(92, 110, 56, 48, 8, 8);
    p.drawEllipse(QRectF(50, 96, 140, 26));

    // Three arms down to the transducers.
    p.setPen(QPen(dark, 6, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF &end : {QPointF(58, 40), QPointF(120, 26), QPointF(182, 40)}) {
        // Each arm starts at y 106 straight below or above its end point, so it is vertical: the
        // first goes from (58, 106) to (58, 40).
        p.drawLine(QPointF(end.x(), 106), end);
        p.setBrush(dark);
        p.drawEllipse(end, 9, 9);
    }

    if (withWss) {
        // A cup anemometer on a side arm.
        p.setPen(QPen(dark, 4));
        p.drawLine(QPointF(130, 210), QPointF(200, 210));
        p.drawLine(QPointF(200, 210), QPointF(200, 176));
        p.setBrush(metal);
        // The points are centres and 10 and 7 are radii, so the first cup spans x 166 to 186.
        for (const QPointF &cup : {QPointF(176, 168), QPointF(224, 168), QPointF(200, 156)})
            p.drawEllipse(cup, 10, 7);
    }
}

std::shared_ptr<QImage> makePicture(bool withWss)
{
    auto image = std::make_shared<QImage>(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be filled before painting.
    image->fill(Qt::white);
    QPainter p(image.get());
    drawSensor(p, withWss);
    return image;
}

}  // namespace

std::shared_ptr<QImage> ZentoSensorUS_DevPicture()
{
    static const std::shared_ptr<QImage> picture = makePicture(false);
    return picture;
}

std::shared_ptr<QImage> ZentoSensorUS_WSS_DevPicture()
{
    static const std::shared_ptr<QImage> picture = makePicture(true);
    return picture;
}
