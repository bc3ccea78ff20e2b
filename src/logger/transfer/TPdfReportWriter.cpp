/*
 * Picks the layout function for the requested kind of report and has it written as a PDF. The
 * layout runs inside WriteReport(), so the request and configuration it was built from are still
 * alive.
 */
#include "logger/transfer/TPdfReportWriter.h"

#include "logger/transfer/ArchCfgReport.h"
#include "logger/transfer/InstValCfgReport.h"
#include "logger/transfer/MdbRegCfgReport.h"

QString TPdfReportWriter::WriteReport(const TVkrReportRequest &request, const TVkrConfig &cfg)
{
    QString error;
    // The return code can be dropped: the text is set on failure and stays empty on success, and
    // that is what the caller gets.
    WriteReportPdf(request.sPath, request.sHeadline2, ReportLayout(request, cfg), &error);
    return error;
}

TReportLayoutFn TPdfReportWriter::ReportLayout(const TVkrReportRequest &request, const TVkrConfig &cfg) const
{
    const TReportInput in{cfg.devices, cfg.channels, cfg.genSett, m_sLanguage};
    const TReportHeadlines headlines{request.sHeadline1, request.sHeadline2, request.sHeadline3};
    switch (request.kind) {
    case enVkrReport::ModbusRegisters: {
        const QStringList &l = request.slLinesBeforeTable;
        // value() yields an empty string for a line the list does not have.
        const TMdbReportLines lines{l.value(0), l.value(1), l.value(2)};
        return [in, headlines, lines](TReportCanvas &canvas) { LayoutMdbRegCfgReport(canvas, headlines, lines, in); };
    }
    case enVkrReport::ArchiveLayout:
        return [in, headlines](TReportCanvas &canvas) { LayoutArchCfgReport(canvas, headlines, in); };
    case enVkrReport::OutputTelegrams:
        break;
    }
    return [in, headlines](TReportCanvas &canvas) { LayoutInstValCfgReport(canvas, headlines, in); };
}
