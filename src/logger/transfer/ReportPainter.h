#pragma once
// Writes a report: the layout is built against the font metrics of the PDF writer, then painted in
// one pass and the file replaced as a whole (temporary file, then rename).

#include "logger/transfer/ReportLayout.h"

#include <QString>

#include <functional>

class QPdfWriter;

// Lays out one report on the canvas, whose first page already stands.
using TReportLayoutFn = std::function<void(TReportCanvas &canvas)>;

// A4 portrait, 150 dots per inch, no margins: painter pixels are the page geometry's.
void ConfigureReportWriter(QPdfWriter &writer, const QString &sTitle);

// Paints the laid-out pages onto a writer that has no painter yet.
void PaintReport(QPdfWriter &writer, const TReportDocument &doc, const TUnitConv &geometry);

// Lays out and writes the report to sFileName. 0 on success; otherwise -1 and *psError (when
// given) says which file could not be written and why; an existing file then stays unchanged.
int WriteReportPdf(const QString &sFileName, const QString &sTitle, const TReportLayoutFn &layout,
                   QString *psError = nullptr);

// The layout alone, measured with the metrics of a PDF writer that writes nowhere.
TReportDocument LayoutReport(const TReportLayoutFn &layout);
