/*
 * Runs report tables down the pages. The pager keeps the current line in millimetres and frames
 * each page with header and footer; the table functions work in whole pixels, measuring columns by
 * their bold headings and drawing rows with those widths. StartFirstPage() has to come before the
 * rows and Finish() after the last one.
 */
#include "logger/transfer/ReportTable.h"
#include "logger/transfer/ConfigWindowText.h"

#include "logger/transfer/ReportFrame.h"

#include <QCoreApplication>

void TReportPager::StartFirstPage()
{
    y = AddHeader(m_canvas, m_headlines);
}

void TReportPager::Advance()
{
    y += kRowHeight_mm;
    // On A4 the break line is 297 - 10 - 13 = 274 mm, so a row starting just above it ends before
    // 280, clear of the printable bottom at 287.
    if (y >= BreakLine())
        BreakPage();
}

void TReportPager::BreakPage()
{
    AddFooter(m_canvas);
    m_canvas.AddPage();
    y = AddHeader(m_canvas, m_headlines);
}

void TReportPager::Finish()
{
    AddFooter(m_canvas);
    AddPageNumbers(m_canvas);
}

QStringList ColumnHeadings(const std::vector<TReportColumn> &columns)
{
    QStringList headings;
    for (const TReportColumn &c : columns)
        headings << ConfigWindowText(c.sHeading);
    return headings;
}

std::vector<int> MeasureColumns(const TReportCanvas &canvas, const QStringList &headings,
                                const std::vector<TReportColumn> &columns, int iStretch)
{
    std::vector<int> widths;
    int right = canvas.Geometry().GetHorMin_Pix();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        widths.push_back(canvas.Metrics().TextWidth_px(headings[static_cast<int>(i)], kTableBoldFont) +
                         columns[i].iAddend_px);
        right += widths.back();
    }
    const int spare = canvas.Geometry().GetHorMax_Pix() - right;
    // On A4 the printable pixels run from 59 to 1181, so columns ending at 959 leave 222 for the
    // stretch column.
    if (spare >= 0)
        widths[static_cast<std::size_t>(iStretch)] += spare;
    return widths;
}

void DrawTableRow(TReportCanvas &canvas, double y, const std::vector<int> &widths, const QStringList &texts,
                  const std::vector<int> &hAligns, const QColor &fill, const TReportFont &font)
{
    const TUnitConv &g = canvas.Geometry();
    int x = g.GetHorMin_Pix();
    const int top = g.Vert_mm2Pix(y);
    // Both edges are rounded from millimetres, so one row's bottom is the next one's top; on A4
    // the height is therefore 35 or 36 pixels.
    const int bottom = g.Vert_mm2Pix(y + kRowHeight_mm);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const QRectF cell = canvas.MmRect(QRect(x, top, widths[i], bottom - top));
        canvas.Cell(cell, fill);
        canvas.CellText(cell, texts.value(static_cast<int>(i)), font, hAligns[i]);
        x += widths[i];
    }
}
