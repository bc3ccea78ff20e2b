/*
 * Lays out the Modbus register list, three introductory lines and a table with two rows per listed
 * channel, and writes it as a PDF. The layout runs downwards on the pager's y position, which the
 * helpers read and move on. Column widths are measured once, before the title row, and handed to
 * the row helpers so that headings and values line up.
 */
#include "logger/transfer/MdbRegCfgReport.h"

#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/ReportTable.h"

namespace {

const std::vector<TReportColumn> &RegisterColumns()
{
    // QT_TRANSLATE_NOOP only marks the texts for the translation files and leaves them as they
    // are, so the untranslated source texts are what this table holds.
    static const std::vector<TReportColumn> columns{
        {QT_TRANSLATE_NOOP("TConfig_Form", "Registeradresse"), 10, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Datentyp"), 10, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Momentanwert"), 20, Qt::AlignLeft},
        {QT_TRANSLATE_NOOP("TConfig_Form", "Unit"), 60, Qt::AlignLeft},
    };
    return columns;
}

// Index of the "Momentanwert" column in RegisterColumns; it has to change when the columns are
// reordered.
constexpr int kValueColumn = 2;
// A channel with this register address is left out of the table.
constexpr uint16_t kNotServed = 65535;
// One entry per column, so the count has to follow RegisterColumns.
const std::vector<int> kLeftAligned(4, Qt::AlignLeft);

void IntroLines(TReportPager &pager, const TMdbReportLines &lines)
{
    const TUnitConv &g = pager.Canvas().Geometry();
    const TReportFont font{TReportFace::Arial, 4, false};
    // Distance in mm from each line to what follows it, 14 in total; the lines themselves are 4
    // high.
    const double steps[3] = {5, 5, 4};
    const QString *texts[3] = {&lines.s1, &lines.s2, &lines.s3};
    for (int i = 0; i < 3; ++i) {
        pager.Canvas().Text(QRectF(g.GetHorMin_mm(), pager.y, g.GetHorMax_mm() - g.GetHorMin_mm(), 4), *texts[i], font,
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip);
        pager.y += steps[i];
    }
}

void TitleRow(TReportPager &pager, const std::vector<int> &widths, const QStringList &headings)
{
    DrawTableRow(pager.Canvas(), pager.y, widths, headings, kLeftAligned, kHeadingFill, kTableBoldFont);
    pager.y += kRowHeight_mm;
    // The table goes on at the top margin of a new page, without header, footer or title row.
    if (pager.y >= pager.Canvas().Geometry().GetVertMax_mm() - 6) {
        pager.Canvas().AddPage();
        pager.y = pager.Canvas().Geometry().GetVertMin_mm();
    }
}

// A FLOAT fills two 16-bit registers, so the state of a channel lies two above its value: address
// 100 gives a FLOAT row 100 and a U16 row 102. The state row repeats the channel name behind the
// language's prefix and has no unit.
void ChannelRows(TReportPager &pager, const std::vector<int> &widths, const TReportInput &in, int iChInd)
{
    const ChannelDesc_t &ch = in.channels[static_cast<std::size_t>(iChInd)];
    const QString name = ReportChNameWithDevice(in, iChInd);
    const QString status = in.German() ? QStringLiteral("Status ") : QStringLiteral("State ");
    DrawTableRow(pager.Canvas(), pager.y, widths,
                 {QString::number(ch.uMdbRegAddr), QStringLiteral("FLOAT"), name, ReportChUnit(ch, in.German())},
                 kLeftAligned, kPlainRowFill, kTableFont);
    pager.Advance();
    DrawTableRow(pager.Canvas(), pager.y, widths,
                 {QString::number(ch.uMdbRegAddr + 2), QStringLiteral("U16"), status + name, QString()}, kLeftAligned,
                 kPlainRowFill, kTableFont);
    pager.Advance();
}

}  // namespace

void LayoutMdbRegCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TMdbReportLines &lines,
                           const TReportInput &in)
{
    TReportPager pager(canvas, headlines);
    pager.StartFirstPage();
    pager.y += 8;
    IntroLines(pager, lines);
    pager.y += 5;
    const QStringList headings = ColumnHeadings(RegisterColumns());
    const std::vector<int> widths = MeasureColumns(canvas, headings, RegisterColumns(), kValueColumn);
    TitleRow(pager, widths, headings);
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = in.channels[static_cast<std::size_t>(i)];
        // Both tests are needed: an unused slot is skipped whatever address it holds, and a
        // channel in use is skipped when its address is kNotServed.
        if (ch.uChType != enChType_NONE && ch.uMdbRegAddr != kNotServed)
            ChannelRows(pager, widths, in, i);
    }
    pager.Finish();
}

int ExportMdbRegCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TMdbReportLines &lines,
                        const TReportInput &in, QString *psError)
{
    return WriteReportPdf(
        Filename, headlines.s2,
        [&](TReportCanvas &canvas) { LayoutMdbRegCfgReport(canvas, headlines, lines, in); }, psError);
}
