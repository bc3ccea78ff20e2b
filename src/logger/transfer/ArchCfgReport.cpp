/*
 * Prints one table per archive that has members, working through both archive kinds and their
 * numbers and searching the channel list afresh for each. The first member found opens the table
 * with title, timestamp and separator; each member then appends its value and status fields. Rows
 * are passed with a length but no position, so they must be emitted in the order of the record's
 * fields. The PDF export runs this same layout on the canvas it is given.
 */
#include "logger/transfer/ArchCfgReport.h"

#include "logger/model/VkrTables.h"
#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/ReportRecordTable.h"

#include <QCoreApplication>

namespace {

// Takes the interval from the first member only, so it describes the whole archive just when its
// members share one uCalcInt.
QString ArchiveTitle(TArchKind kind, int n, const ChannelDesc_t &firstMember)
{
    return (kind == TArchKind::MeanValue ? QStringLiteral("ARCH_AV") : QStringLiteral("ARCH_EX")) +
           QString::number(n) + QStringLiteral(" (") +
           QCoreApplication::translate("TConfig_Form", "Speicherintervall") + QStringLiteral(": ") +
           IntervalText(TStoreTimeInterval_str, firstMember.uCalcInt) + QLatin1Char(')');
}

void SeparatorRow(TReportRecordTable &table, bool bGerman)
{
    table.Row(1, QStringLiteral(";"), bGerman ? QStringLiteral("Semikolon") : QStringLiteral("Semicolon"), QString(),
              kPlainRowFill);
}

void LeadingRows(TReportRecordTable &table, bool bGerman)
{
    // 21 is the length of the pattern: 8 for the date, 1 blank and 12 for the time with
    // milliseconds.
    table.Row(21, bGerman ? QStringLiteral("TT.MM.JJ SS:MM:SS.XXX") : QStringLiteral("DD.MM.YY HH:MM:SS.XXX"),
              bGerman ? QStringLiteral("Datum/Uhrzeit (TT.MM.JJ SS:MM:SS.XXX)")
                      : QStringLiteral("Date/Time (DD.MM.YY HH:MM:SS.XXX)"),
              QString(), kPlainRowFill);
    SeparatorRow(table, bGerman);
}

// iChInd must be a valid list index, as it is used unchecked. One member adds ValueLength + 1 + 5
// + 1 characters, and the last member ends in a separator too.
void MemberRows(TReportRecordTable &table, const TReportInput &in, int iChInd)
{
    const ChannelDesc_t &ch = in.channels[static_cast<std::size_t>(iChInd)];
    const bool german = in.German();
    table.Row(ValueLength(ch), GetExampleString(ch.uTotDigits, ch.uPostDigits), ReportChNameWithDevice(in, iChInd),
              ReportChUnit(ch, german), kChannelRowFill);
    SeparatorRow(table, german);
    table.Row(5, QStringLiteral("#####"), german ? QStringLiteral("Status") : QStringLiteral("State"), QString(),
              kPlainRowFill);
    SeparatorRow(table, german);
}

void ArchiveTable(TReportRecordTable &table, const TReportInput &in, TArchKind kind, int n)
{
    bool first = true;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        if (!IsArchMember(in.channels, i, kind, n))
            continue;
        // Opening the table here, not before the loop, keeps archives without members out of the
        // report.
        if (first) {
            table.TitleBlock(ArchiveTitle(kind, n, in.channels[static_cast<std::size_t>(i)]));
            LeadingRows(table, in.German());
            first = false;
        }
        MemberRows(table, in, i);
    }
}

}  // namespace

void LayoutArchCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TReportInput &in)
{
    TReportPager pager(canvas, headlines);
    pager.StartFirstPage();
    TReportRecordTable table(pager);
    // The order of the list fixes the order in the report; archive numbers start at 1.
    for (TArchKind kind : {TArchKind::MeanValue, TArchKind::ExtremeValue})
        for (int n = 1; n <= VKR_ARCHIVES_PER_KIND; ++n)
            ArchiveTable(table, in, kind, n);
    pager.Finish();
}

int ExportArchCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TReportInput &in,
                      QString *psError)
{
    return WriteReportPdf(
        Filename, headlines.s2, [&](TReportCanvas &canvas) { LayoutArchCfgReport(canvas, headlines, in); }, psError);
}
