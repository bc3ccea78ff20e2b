#pragma once
// The Modbus register report written beside a saved configuration file ("__MdbCfg.pdf") when the
// logger is a Modbus RTU slave on COM1 or COM2: per archived channel the register of its
// instantaneous value (FLOAT, two registers) and of its status (U16, two registers on).

#include "logger/transfer/ReportChannels.h"
#include "logger/transfer/ReportLayout.h"

// The three lines that stand once before the table.
struct TMdbReportLines {
    QString s1;
    QString s2;
    QString s3;
};

void LayoutMdbRegCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TMdbReportLines &lines,
                           const TReportInput &in);

// Writes the report to Filename; 0, or -1 with *psError naming the file that could not be written.
int ExportMdbRegCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TMdbReportLines &lines,
                        const TReportInput &in, QString *psError = nullptr);
