#pragma once
// The tables of the reports: columns as wide as their heading in the bold 3-mm table font plus an
// addend, one column taking the rest of the printable width; rows 6 mm high drawn cell by cell;
// and the page break after a row that ends 13 mm or less above the printable bottom.

#include "logger/transfer/ReportLayout.h"

#include <QColor>
#include <QStringList>

#include <vector>

struct TReportColumn {
    const char *sHeading;  // German base text of the column heading
    int iAddend_px;
    int hAlign;  // alignment of the cell texts
};

inline constexpr TReportFont kTableFont{TReportFace::Arial, 3, false};
inline constexpr TReportFont kTableBoldFont{TReportFace::Arial, 3, true};
inline const QColor kHeadingFill(192, 192, 192);
inline const QColor kChannelRowFill(230, 230, 230);
inline const QColor kPlainRowFill(Qt::white);
inline constexpr double kRowHeight_mm = 6;

// The page area a table runs in and the rule that continues it on a new page.
class TReportPager
{
public:
    TReportPager(TReportCanvas &canvas, const TReportHeadlines &headlines) : m_canvas(canvas), m_headlines(headlines) {}

    TReportCanvas &Canvas() { return m_canvas; }
    double y = 0;  // the current line in mm from the top of the paper

    // The first page's header; the current line is put below it.
    void StartFirstPage();
    // After a row: the current line moves 6 mm down; from 13 mm above the printable bottom on, the
    // page is closed with its footer and the next one starts below its header.
    void Advance();
    // Closes the page with its footer and starts the next one below its header.
    void BreakPage();
    // The footer of the last page and the page numbers of all.
    void Finish();
    double BreakLine() const { return m_canvas.Geometry().GetVertMax_mm() - 13; }

private:
    TReportCanvas &m_canvas;
    TReportHeadlines m_headlines;
};

// The translated headings of a column set.
QStringList ColumnHeadings(const std::vector<TReportColumn> &columns);

// Column widths in pixels; iStretch takes what is left up to the right margin (when anything is).
std::vector<int> MeasureColumns(const TReportCanvas &canvas, const QStringList &headings,
                                const std::vector<TReportColumn> &columns, int iStretch);

// One row at the current line: each cell filled and outlined, its text a single line in the cell
// shrunk by 2 pixels, vertically centred, with the given alignment.
void DrawTableRow(TReportCanvas &canvas, double y, const std::vector<int> &widths, const QStringList &texts,
                  const std::vector<int> &hAligns, const QColor &fill, const TReportFont &font);
