#pragma once
#include <QGraphicsItem>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPolygonF>

class QChart;
class QDateTimeAxis;
class QLineSeries;
class QPen;
class QValueAxis;

// Draws the charted point windows inside the chart's plot area. The chart's own line series keep
// name, pen, marks, axis and visibility (legend and series editor read them) but hold no points:
// Qt Charts lays out and strokes a whole series again on every time axis move, so an update here
// costs the new points and one paint of a polyline per series.
class InstValPlotItem : public QGraphicsItem
{
public:
    InstValPlotItem(QChart *chart, QDateTimeAxis *x, QValueAxis *y, QValueAxis *y2);

    void addSeries(int tag, QLineSeries *series);
    void removeSeries(int tag);
    // The points of a series by its tag (x: ms since the epoch); empty when it is not charted.
    const QList<QPointF> &points(int tag) const;
    QList<QPointF> *pointsFor(int tag);
    void clearPoints();
    // The plot area moved or resized: the item covers it.
    void fitToPlotArea();

    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Trace {
        QLineSeries *series = nullptr;
        QList<QPointF> points;
    };
    void paintTrace(QPainter *painter, const Trace &t);
    void drawLine(QPainter *painter, const QPen &pen);

    QChart *m_chart;
    QDateTimeAxis *m_x;
    QValueAxis *m_y;
    QValueAxis *m_y2;
    QRectF m_area;
    QMap<int, Trace> m_traces;
    // Kept between paints, so painting allocates nothing.
    QPolygonF m_polygon;
    QList<QLineF> m_segments;
};
