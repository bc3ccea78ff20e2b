#include "terminal/InstValPlotItem.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

namespace {

// Above the chart's grid and its own (empty) series, below nothing that overlaps the plot area.
constexpr qreal kPlotZ = 100;

}  // namespace

InstValPlotItem::InstValPlotItem(QChart *chart, QDateTimeAxis *x, QValueAxis *y, QValueAxis *y2)
    : QGraphicsItem(chart), m_chart(chart), m_x(x), m_y(y), m_y2(y2)
{
    setZValue(kPlotZ);
    setAcceptedMouseButtons(Qt::NoButton);
    const auto repaint = [this] { update(); };
    QObject::connect(x, &QDateTimeAxis::rangeChanged, chart, repaint);
    QObject::connect(y, &QValueAxis::rangeChanged, chart, repaint);
    QObject::connect(y2, &QValueAxis::rangeChanged, chart, repaint);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { fitToPlotArea(); });
    fitToPlotArea();
}

void InstValPlotItem::fitToPlotArea()
{
    const QRectF area = m_chart->plotArea();
    if (area == m_area)
        return;
    prepareGeometryChange();
    m_area = area;
}

void InstValPlotItem::addSeries(int tag, QLineSeries *series)
{
    m_traces[tag] = Trace{series, {}};
    const auto repaint = [this] { update(); };
    // Pen, marks, axis and visibility are the series' own: a change to them redraws the item.
    QObject::connect(series, &QLineSeries::penChanged, m_chart, repaint);
    QObject::connect(series, &QLineSeries::lightMarkerChanged, m_chart, repaint);
    QObject::connect(series, &QLineSeries::visibleChanged, m_chart, repaint);
    update();
}

void InstValPlotItem::removeSeries(int tag)
{
    if (m_traces.remove(tag))
        update();
}

const QList<QPointF> &InstValPlotItem::points(int tag) const
{
    static const QList<QPointF> none;
    const auto it = m_traces.constFind(tag);
    return it == m_traces.cend() ? none : it->points;
}

QList<QPointF> *InstValPlotItem::pointsFor(int tag)
{
    const auto it = m_traces.find(tag);
    return it == m_traces.end() ? nullptr : &it->points;
}

void InstValPlotItem::clearPoints()
{
    for (Trace &t : m_traces)
        t.points.clear();
    update();
}

void InstValPlotItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_area.isEmpty())
        return;
    painter->save();
    painter->setClipRect(m_area);
    for (const Trace &t : std::as_const(m_traces))
        if (t.series->isVisible() && !t.points.isEmpty())
            paintTrace(painter, t);
    painter->restore();
}

void InstValPlotItem::drawLine(QPainter *painter, const QPen &pen)
{
    // A solid line goes as separate segments: the raster engine rasterises those directly, while
    // a polyline of a wide pen is stroked join by join, about half again slower. The pen's square
    // caps close the corners.
    if (pen.style() != Qt::SolidLine || pen.capStyle() != Qt::SquareCap) {
        painter->drawPolyline(m_polygon);
        return;
    }
    m_segments.resize(m_polygon.size() - 1);
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        m_segments[i] = QLineF(m_polygon[i], m_polygon[i + 1]);
    painter->drawLines(m_segments);
}

void InstValPlotItem::paintTrace(QPainter *painter, const Trace &t)
{
    const QValueAxis *axis = t.series->attachedAxes().contains(m_y2) ? m_y2 : m_y;
    const double x0 = double(m_x->min().toMSecsSinceEpoch());
    const double xSpan = double(m_x->max().toMSecsSinceEpoch()) - x0;
    const double ySpan = axis->max() - axis->min();
    if (xSpan <= 0 || ySpan <= 0)
        return;
    // One linear map from axis values to plot pixels; pixels grow downwards, values upwards.
    const double sx = m_area.width() / xSpan, sy = -m_area.height() / ySpan;
    const double ox = m_area.left() - x0 * sx, oy = m_area.bottom() - axis->min() * sy;
    m_polygon.resize(t.points.size());
    QPointF *out = m_polygon.data();
    for (const QPointF &p : t.points)
        *out++ = QPointF(ox + p.x() * sx, oy + p.y() * sy);
    const QPen pen = t.series->pen();
    painter->setPen(pen);
    if (m_polygon.size() > 1)
        drawLine(painter, pen);
    const QImage mark = t.series->lightMarker();
    if (mark.isNull())
        return;
    const QPointF half(mark.width() / 2.0, mark.height() / 2.0);
    for (const QPointF &p : std::as_const(m_polygon))
        painter->drawImage(p - half, mark);
}
