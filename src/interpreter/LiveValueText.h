#pragma once
// The texts of live values: the grid's value and status cells and the lines of the live-value log.

#include "interpreter/InterpreterSettings.h"
#include "interpreter/LiveValues.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// The value as the grid shows it (floats in the locale, 'g' with 15 digits, no group separators);
// a null string for a value without format type, whose cell stays as it is.
QString InstValDisplayText(const TInstMeasVal &v, const QLocale &locale);
// The value as the log writes it: as shown, except that integers are always signed.
QString InstValLogText(const TInstMeasVal &v, const QLocale &locale);
// What the chart draws for the value.
double InstValChartValue(const TInstMeasVal &v);
// The names of the status bits set in the value, each followed by CR LF.
QString InstValStatusText(const TInstMeasVal &v, const QList<TStatusConfig> &status);

// "Datum/Uhrzeit;" and "name[unit];" per value, without line end.
QString InstValLogHeader(const QList<TInstMeasVal> &values);
// Date, time and one field per value, without line end.
QString InstValLogLine(const QList<TInstMeasVal> &values, const QDateTime &when, const QLocale &locale);
// The locale's short date format with a four-digit year.
QString InstValLogDateFormat(const QLocale &locale);
