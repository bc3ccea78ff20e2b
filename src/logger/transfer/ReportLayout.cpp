/*
 * Records report pages as lists of drawing items in mm and measures text for them. The drawing
 * calls append cells, texts, lines and images to the current page in call order; nothing is
 * painted here. Fonts come from ReportQFont for measuring and eliding alike, so widths and
 * shortened texts belong to the same pixel size.
 */
#include "logger/transfer/ReportLayout.h"

#include <QFontMetrics>

QFont ReportQFont(const TReportFont &font, const TUnitConv &geometry)
{
    QFont f(font.face == TReportFace::Calibri ? QStringLiteral("Calibri") : QStringLiteral("Arial"));
    // Qt rejects a pixel size of 0 or less, so a tiny height is raised to 1.
    f.setPixelSize(std::max(1, geometry.Vert_mm2Pix(font.dHeight_mm)));
    f.setBold(font.bBold);
    return f;
}

int TReportMetrics::TextWidth_px(const QString &text, const TReportFont &font) const
{
    return QFontMetrics(ReportQFont(font, m_geometry), m_device).horizontalAdvance(text);
}

QString TReportMetrics::ElideRight(const QString &text, const TReportFont &font, int iWidth_px) const
{
    return QFontMetrics(ReportQFont(font, m_geometry), m_device)
        .elidedText(text, Qt::ElideRight, std::max(0, iWidth_px));
}

TReportCanvas::TReportCanvas(const TReportMetrics &metrics, const TUnitConv &geometry)
    : m_metrics(metrics), m_geometry(geometry)
{
}

void TReportCanvas::AddPage()
{
    m_doc.pages.emplace_back();
    // The new page becomes the current one, so later drawing calls go there.
    m_current = PageCount() - 1;
}

// Converts the edges rather than the size, so rectangles that share an edge in mm also share it in
// pixels, without a gap from rounding.
QRect TReportCanvas::PixRect(const QRectF &mm) const
{
    const int l = m_geometry.Hor_mm2Pix(mm.left());
    const int t = m_geometry.Vert_mm2Pix(mm.top());
    const int r = m_geometry.Hor_mm2Pix(mm.left() + mm.width());
    const int b = m_geometry.Vert_mm2Pix(mm.top() + mm.height());
    return QRect(l, t, r - l, b - t);
}

QRectF TReportCanvas::MmRect(const QRect &px) const
{
    return QRectF(px.x() * m_geometry.dHorScale_Pix2mm, px.y() * m_geometry.dVertScale_Pix2mm,
                  px.width() * m_geometry.dHorScale_Pix2mm, px.height() * m_geometry.dVertScale_Pix2mm);
}

void TReportCanvas::Cell(const QRectF &mm, const QColor &fill)
{
    Current().items.emplace_back(TReportCell{mm, fill});
}

void TReportCanvas::Text(const QRectF &mm, const QString &text, const TReportFont &font, int flags)
{
    Current().items.emplace_back(TReportText{mm, text, font, flags});
}

// Insets the text by 2 pixels on each side, so a cell 40 pixels wide leaves 36, and shortens it to
// that width at once; the stored item holds the elided text.
void TReportCanvas::CellText(const QRectF &mm, const QString &text, const TReportFont &font, int hAlign)
{
    const QRect px = PixRect(mm).adjusted(2, 2, -2, -2);
    Text(MmRect(px), m_metrics.ElideRight(text, font, px.width()), font,
         hAlign | Qt::AlignVCenter | Qt::TextSingleLine);
}

void TReportCanvas::Line(const QPointF &from, const QPointF &to, const QColor &colour, int iWidth_px)
{
    Current().items.emplace_back(TReportLine{from, to, colour, iWidth_px});
}

void TReportCanvas::Image(const QRectF &mm, const QString &sResourceName)
{
    // Stores the resource name, not the pixels, so the image has to be looked up by name when the
    // page is painted.
    Current().items.emplace_back(TReportImage{mm, sResourceName});
}
