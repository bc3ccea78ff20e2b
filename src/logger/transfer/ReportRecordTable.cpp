#include "logger/transfer/ReportRecordTable.h"

namespace {

constexpr TReportFont kTitleFont{TReportFace::Arial, 4, true};
// Title 4 mm, 1 mm, 5 mm to the heading row, the heading row and one row.
constexpr double kTitleBlockWithFirstRow_mm = 4 + 1 + 5 + kRowHeight_mm + kRowHeight_mm;

const std::vector<TReportColumn> &RecordColumns()
{
    static const std::vector<TReportColumn> columns{
        {QT_TRANSLATE_NOOP("TConfig_Form", "Position"), 10, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Länge"), 10, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Beispiel"), 160, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Name"), 10, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Einheit"), 40, Qt::AlignHCenter},
    };
    return columns;
}

constexpr int kNameColumn = 3;

}  // namespace

TReportRecordTable::TReportRecordTable(TReportPager &pager)
    : m_pager(pager), m_headings(ColumnHeadings(RecordColumns()))
{
}

void TReportRecordTable::TitleBlock(const QString &title)
{
    // Without this test the title block and heading row of a table that starts low on a page were
    // drawn into the footer, and the page broke only after the heading row.
    if (m_pager.y + kTitleBlockWithFirstRow_mm > m_pager.BreakLine())
        m_pager.BreakPage();
    TReportCanvas &canvas = m_pager.Canvas();
    const TUnitConv &g = canvas.Geometry();
    m_pager.y += 4;
    canvas.Text(QRectF(g.GetHorMin_mm(), m_pager.y, g.GetHorMax_mm() - g.GetHorMin_mm(), 4), title, kTitleFont,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip);
    m_pager.y += 1 + 5;
    m_widths = MeasureColumns(canvas, m_headings, RecordColumns(), kNameColumn);
    const std::vector<int> centred(RecordColumns().size(), Qt::AlignHCenter);
    DrawTableRow(canvas, m_pager.y, m_widths, m_headings, centred, kHeadingFill, kTableBoldFont);
    m_pager.Advance();
    m_iPosition = 1;
}

void TReportRecordTable::Row(int iLength, const QString &example, const QString &name, const QString &unit,
                             const QColor &fill)
{
    std::vector<int> aligns;
    for (const TReportColumn &c : RecordColumns())
        aligns.push_back(c.hAlign);
    DrawTableRow(m_pager.Canvas(), m_pager.y, m_widths,
                 {QString::number(m_iPosition), QString::number(iLength), example, name, unit}, aligns, fill,
                 kTableFont);
    m_pager.Advance();
    m_iPosition += iLength;
}
