#pragma once
// The pure layout of a report: pages of cells, texts, lines and pictures placed in millimetres
// from the top left corner of the paper. A report is laid out completely first (so the page
// count is known when the page numbers go on), then painted in one pass (ReportPainter).
// Horizontal positions that come from measured pixel widths are kept as the exact millimetre
// value of their pixel, so painting them gives the same pixel again.

#include "logger/transfer/TUnitConv.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

class QPaintDevice;

enum class TReportFace { Arial, Calibri };

struct TReportFont {
    TReportFace face = TReportFace::Arial;
    double dHeight_mm = 3;  // the character (em) height
    bool bBold = false;
    bool operator==(const TReportFont &) const = default;
};

// A rectangle outlined with the black 2-pixel pen and filled.
struct TReportCell {
    QRectF rect;
    QColor fill;
};

// Black text in a rectangle with Qt alignment flags; already cut to fit where it had to be.
struct TReportText {
    QRectF rect;
    QString text;
    TReportFont font;
    int flags = 0;
};

struct TReportLine {
    QPointF from;
    QPointF to;
    QColor colour;
    int iWidth_px = 2;
};

// A picture of the program's resources, stretched into its rectangle.
struct TReportImage {
    QRectF rect;
    QString sResourceName;
};

using TReportItem = std::variant<TReportCell, TReportText, TReportLine, TReportImage>;

struct TReportPage {
    std::vector<TReportItem> items;
};

struct TReportDocument {
    std::vector<TReportPage> pages;
};

// The three headlines every page header carries; an empty second or third one is left out.
struct TReportHeadlines {
    QString s1;
    QString s2;
    QString s3;
};

// The font of a report item at the report's resolution: "Arial" or "Calibri" (fontconfig gives
// their metric twins) with the em height in pixels.
QFont ReportQFont(const TReportFont &font, const TUnitConv &geometry);

// Measures texts with the font metrics of the device the report is painted on.
class TReportMetrics
{
public:
    TReportMetrics(QPaintDevice *device, const TUnitConv &geometry) : m_device(device), m_geometry(geometry) {}
    int TextWidth_px(const QString &text, const TReportFont &font) const;
    QString ElideRight(const QString &text, const TReportFont &font, int iWidth_px) const;

private:
    QPaintDevice *m_device;
    TUnitConv m_geometry;
};

// Lays a report out page by page: the current page is the last one.
class TReportCanvas
{
public:
    TReportCanvas(const TReportMetrics &metrics, const TUnitConv &geometry);

    void AddPage();
    int PageCount() const { return static_cast<int>(m_doc.pages.size()); }
    // Makes page index (0-based) current again, as the page numbers need.
    void SetCurrentPage(int index) { m_current = index; }

    const TUnitConv &Geometry() const { return m_geometry; }
    const TReportMetrics &Metrics() const { return m_metrics; }

    // Rectangle conversions between mm and the device's pixels (each edge rounded).
    QRect PixRect(const QRectF &mm) const;
    QRectF MmRect(const QRect &px) const;

    void Cell(const QRectF &mm, const QColor &fill);
    void Text(const QRectF &mm, const QString &text, const TReportFont &font, int flags);
    // Single line, vertically centred, cut with an ellipsis to the rectangle's pixel width.
    void CellText(const QRectF &mm, const QString &text, const TReportFont &font, int hAlign);
    void Line(const QPointF &from, const QPointF &to, const QColor &colour, int iWidth_px);
    void Image(const QRectF &mm, const QString &sResourceName);

    TReportDocument Take() { return std::move(m_doc); }
    const TReportDocument &Document() const { return m_doc; }

private:
    TReportPage &Current() { return m_doc.pages[static_cast<std::size_t>(m_current)]; }

    TReportMetrics m_metrics;
    TUnitConv m_geometry;
    TReportDocument m_doc;
    int m_current = -1;
};
