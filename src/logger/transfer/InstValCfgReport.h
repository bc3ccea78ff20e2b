#pragma once
// The output telegram layout report written beside a saved configuration file
// ("__InstValCfg.pdf"): for every mean-value archive the instantaneous-value telegram "mm<n>" with
// framing, time stamp, date, time, the values and their separators, as the format word sets them.

#include "logger/transfer/ReportChannels.h"
#include "logger/transfer/ReportLayout.h"

void LayoutInstValCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TReportInput &in);

// Writes the report to Filename; 0, or -1 with *psError naming the file that could not be written.
int ExportInstValCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TReportInput &in,
                         QString *psError = nullptr);
