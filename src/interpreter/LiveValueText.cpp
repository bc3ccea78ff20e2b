/*
 * Turns value records into grid texts, status texts, chart numbers and log lines. Grid and log
 * share ValueText and differ in whether a record may print as unsigned. The log header and the log
 * lines walk the values in the same order and end each column with a semicolon, so both must be
 * given the same list to line up.
 */
#include "interpreter/LiveValueText.h"

#include "core/FieldCodecs.h"

#include <cstdint>

namespace {

QString FloatText(double d, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(d, 'g', 15);
}

QString ValueText(const TInstMeasVal &v, const QLocale &locale, bool unsignedAllowed)
{
    switch (v.bType) {
    case enFLOAT:
        return FloatText(v.dVal, locale);
    case enTEXT:
        return v.sText;
    // Example: -1 lies in the 32-bit range and is formatted from 0xFFFFFFFF, while a register
    // value above INT32_MAX goes through the 64-bit call below.
    case enINT_HEX:
        // A field or register of 32 bits is read as a signed 32-bit number: its hex digits are its
        // own 32 bits, not a sign extension to 64.
        if (v.iVal >= INT32_MIN && v.iVal <= INT32_MAX)
            return QStringLiteral("0x") + HexText(uint32_t(v.iVal), 8);
        return QStringLiteral("0x") + HexText(uint64_t(v.iVal), 8);
    case enINT:
        return (unsignedAllowed && !v.bSigned) ? QString::number(uint64_t(v.iVal)) : QString::number(v.iVal);
    case enINT_BIN:
        return QString::number(v.iVal);
    default:
        return QString();
    }
}

// A field holding the separator is quoted, so the columns stay under their header.
QString LogField(const QString &text)
{
    // A leading quote also forces quoting, because a reader would take it for the start of a
    // quoted field. Example: a;b"c is written as "a;b""c".
    if (!text.contains(QLatin1Char(';')) && !text.startsWith(QLatin1Char('"')))
        return text;
    QString q = text;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

QString InstValDisplayText(const TInstMeasVal &v, const QLocale &locale)
{
    return ValueText(v, locale, true);
}

QString InstValLogText(const TInstMeasVal &v, const QLocale &locale)
{
    const QString t = ValueText(v, locale, false);
    // A record without format type yields a null string; the log gets an empty field for it and
    // keeps the column.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

double InstValChartValue(const TInstMeasVal &v)
{
    switch (v.bType) {
    case enFLOAT:
        return v.dVal;
    case enINT:
    case enINT_HEX:
    case enINT_BIN:
        return double(v.iVal);
    default:
        return 0.0;
    }
}

QString InstValStatusText(const TInstMeasVal &v, const QList<TStatusConfig> &status)
{
    // Only the low 32 bits count, so a value of -1 has every status bit set.
    const uint32_t bits = uint32_t(uint64_t(v.iVal) & 0xFFFFFFFFu);
    QString text;
    for (const TStatusConfig &s : status)
        if (bits & (1u << (s.uBitPos % 32)))
            text += s.sBezeichnung + QLatin1String("\r\n");
    return text;
}

QString InstValLogHeader(const QList<TInstMeasVal> &values)
{
    QString line = QStringLiteral("Datum/Uhrzeit;");
    for (const TInstMeasVal &v : values)
        line += LogField(v.sBezeichner + QLatin1Char('[') + v.sPreText + QLatin1Char(']')) + QLatin1Char(';');
    return line;
}

QString InstValLogDateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // dd.MM.yy becomes dd.MM.yyyy. Without the test, a format that already has four digits would
    // be doubled to eight.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString InstValLogLine(const QList<TInstMeasVal> &values, const QDateTime &when, const QLocale &locale)
{
    // The time is written at midnight as well, so every line parses alike.
    QString line = locale.toString(when.date(), InstValLogDateFormat(locale)) + QLatin1Char(' ') +
                   when.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(';');
    for (const TInstMeasVal &v : values)
        line += LogField(InstValLogText(v, locale)) + QLatin1Char(';');
    return line;
}
