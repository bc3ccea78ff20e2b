#pragma once
// The archive layout report written beside a saved configuration file ("__ArchCfg.pdf"): for every
// mean-value archive, then every extreme-value archive, the fields of its record with position,
// length, example, name and unit.

#include "logger/transfer/ReportChannels.h"
#include "logger/transfer/ReportLayout.h"

// Lays the report out on a canvas whose first page stands.
void LayoutArchCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TReportInput &in);

// Writes the report to Filename; 0, or -1 with *psError naming the file that could not be written.
int ExportArchCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TReportInput &in,
                      QString *psError = nullptr);
