#include "logger/transfer/TPdfReportWriter.h"

#include "logger/transfer/ArchCfgReport.h"
#include "logger/transfer/InstValCfgReport.h"
#include "logger/transfer/MdbRegCfgReport.h"

QString TPdfReportWriter::WriteReport(const TVkrReportRequest &request, const TVkrConfig &cfg)
{
    const TReportInput in{cfg.devices, cfg.channels, cfg.genSett, m_sLanguage};
    const TReportHeadlines headlines{request.sHeadline1, request.sHeadline2, request.sHeadline3};
    QString error;
    switch (request.kind) {
    case enVkrReport::ModbusRegisters: {
        const QStringList &l = request.slLinesBeforeTable;
        ExportMdbRegCfg2Pdf(request.sPath, headlines, {l.value(0), l.value(1), l.value(2)}, in, &error);
        break;
    }
    case enVkrReport::ArchiveLayout:
        ExportArchCfg2Pdf(request.sPath, headlines, in, &error);
        break;
    case enVkrReport::OutputTelegrams:
        ExportInstValCfg2Pdf(request.sPath, headlines, in, &error);
        break;
    }
    return error;
}
