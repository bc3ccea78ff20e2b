/*
 * Draws the parts that repeat on report pages: header, footer and page number. Positions derive
 * from the canvas geometry in mm, with the header working down from the top margin and the footer
 * up from the lower limit. Header and footer go on the current page while the document grows;
 * AddPageNumbers has to wait for the last page because its text contains the total.
 */
#include "logger/transfer/ReportFrame.h"

#include "logger/transfer/ReportProductData.h"

#include <QCoreApplication>

namespace {

const QColor kFooterRuleColour(236, 102, 8);
constexpr double kLogoHeight_mm = 16;

QRectF Band(const TUnitConv &g, double dTop_mm, double dHeight_mm)
{
    return QRectF(g.GetHorMin_mm(), dTop_mm, g.GetHorMax_mm() - g.GetHorMin_mm(), dHeight_mm);
}

// The band of the first footer line, which the page number shares at its right end.
QRectF FooterBand(const TUnitConv &g)
{
    return Band(g, g.GetVertMax_mm() - 6, 6);
}

constexpr TReportFont kFooterFont{TReportFace::Calibri, 3, false};
constexpr int kTopLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

}  // namespace

const QImage &ReportLogo()
{
    // Static, so the JPEG is decoded on the first call only; a failed decode is kept as a null
    // image too.
    static const QImage logo =
        QImage::fromData(ReportResourceJpeg(QLatin1String(ReportProductData::kLogoResourceName)), "JPG");
    return logo;
}

double AddHeader(TReportCanvas &canvas, const TReportHeadlines &headlines)
{
    const TUnitConv &g = canvas.Geometry();
    // The returned position adds up from here: with a top margin of 10 and three headlines, 10 + 7
    // + 5 + 7 + 4 = 33.
    double y = g.GetVertMin_mm();
    const QImage &logo = ReportLogo();
    // Besides skipping a missing logo, this keeps the division by its height below from dividing
    // by zero.
    if (!logo.isNull()) {
        const int left = g.Hor_mm2Pix(g.GetHorMin_mm());
        const int top = g.Vert_mm2Pix(y);
        const int height = g.Vert_mm2Pix(kLogoHeight_mm);
        // Keeps the aspect ratio at the fixed height: a 200 x 100 pixel logo becomes 32 mm wide.
        const int width = g.Hor_mm2Pix(kLogoHeight_mm * logo.width() / logo.height());
        canvas.Image(canvas.MmRect(QRect(left, top, width, height)), QLatin1String(ReportProductData::kLogoResourceName));
    }
    const int centredTop = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
    canvas.Text(Band(g, y, 6), headlines.s1, TReportFont{TReportFace::Arial, 6, true}, centredTop);
    y += 7;
    if (!headlines.s2.isEmpty()) {
        canvas.Text(Band(g, y, 4), headlines.s2, TReportFont{TReportFace::Arial, 4, true}, centredTop);
        y += 5;
    }
    if (!headlines.s3.isEmpty()) {
        canvas.Text(Band(g, y, 6), headlines.s3, TReportFont{TReportFace::Arial, 6, true}, centredTop);
        y += 7;
    }
    return y + 4;
}

double AddFooter(TReportCanvas &canvas)
{
    const TUnitConv &g = canvas.Geometry();
    const double L = g.GetVertMax_mm();
    canvas.Text(FooterBand(g), QString::fromUtf8(ReportProductData::kFooterLine1), kFooterFont, kTopLeft);
    // With a lower limit of 287 the rule lies at 280, the first line starts at 281 and the second
    // at 285.
    canvas.Line(QPointF(g.GetHorMin_mm(), L - 7), QPointF(g.GetHorMax_mm(), L - 7), kFooterRuleColour, 2);
    // The band is lower than the 3 mm font, so the text relies on TextDontClip to show in full.
    canvas.Text(Band(g, L - 2, 2), QString::fromUtf8(ReportProductData::kFooterLine2), kFooterFont, kTopLeft);
    return L;
}

double AddPageNumbers(TReportCanvas &canvas)
{
    const TUnitConv &g = canvas.Geometry();
    const int n = canvas.PageCount();
    for (int i = 0; i < n; ++i) {
        // Changes the canvas's current page and leaves it on the last one; page indexes count from
        // 0, the printed numbers from 1.
        canvas.SetCurrentPage(i);
        const QString text = QCoreApplication::translate("TConfig_Form", "Seite %1 von %2").arg(i + 1).arg(n);
        canvas.Text(FooterBand(g), text, kFooterFont, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip);
    }
    return g.GetVertMax_mm();
}
