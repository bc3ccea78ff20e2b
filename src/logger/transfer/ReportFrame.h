#pragma once
// The page frame every report page carries: logo and three headlines at the top, two maker
// lines under an orange rule at the bottom, and "Seite i von n" once the document is complete.

#include "logger/transfer/ReportLayout.h"

#include <QImage>

// The logo of the page header, decoded once; a null image when the resource is missing.
const QImage &ReportLogo();

// Draws the header on the current page from the top margin on and returns the position below it
// in mm: 33 with three headlines, 28 without the second, 26 without the third.
double AddHeader(TReportCanvas &canvas, const TReportHeadlines &headlines);

// Draws the footer on the current page; returns the lower limit of the printable area (287 mm).
double AddFooter(TReportCanvas &canvas);

// Writes "Seite i von n" on every page; call once, after the last page is complete.
double AddPageNumbers(TReportCanvas &canvas);
