#pragma once
// The record table of the archive and telegram reports: per archive a title block (title and
// heading row), then one row per field of the record with its character position, length,
// example, name and unit.

#include "logger/transfer/ReportTable.h"

class TReportRecordTable
{
public:
    explicit TReportRecordTable(TReportPager &pager);

    // The title and the heading row; the position counter starts again at 1. A title block that
    // would not fit with its heading row and one row above the break line goes on the next page.
    void TitleBlock(const QString &title);
    // A row at the current position; the position counter then grows by iLength.
    void Row(int iLength, const QString &example, const QString &name, const QString &unit, const QColor &fill);
    int Position() const { return m_iPosition; }

private:
    TReportPager &m_pager;
    QStringList m_headings;
    std::vector<int> m_widths;
    int m_iPosition = 1;
};
