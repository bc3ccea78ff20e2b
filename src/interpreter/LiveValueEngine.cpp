/*
 * Turns each live-value answer into an updated table, a display update and a log line.
 * InitDefaultCmd4InstValues has to run first, because it builds the table that later answers fill.
 * The reader thread works on m_values without a lock; the windows see only copies of it, and their
 * chart choices wait in m_plot under m_lock until the next publish. The log has a lock of its own,
 * so file access does not block callers that need m_lock.
 */
#include "interpreter/LiveValueEngine.h"

#include "core/Win1252.h"
#include "interpreter/LiveValueText.h"

#include <QDateTime>

namespace {

// The line end is written out because the log is opened without QIODevice::Text, so Qt translates
// no newlines.
QByteArray LogBytes(const QString &line)
{
    return Win1252::fromUnicode(line) + QByteArrayLiteral("\r\n");
}

}  // namespace

void LiveValueEngine::SetDisplay(ReaderLiveValueSink *display)
{
    std::lock_guard lock(m_lock);
    m_display = display;
}

void LiveValueEngine::SetHasChart(bool hasChart)
{
    std::lock_guard lock(m_lock);
    m_hasChart = hasChart;
}

void LiveValueEngine::SetLocale(const QLocale &locale)
{
    std::lock_guard lock(m_lock);
    m_locale = locale;
}

void LiveValueEngine::InitDefaultCmd4InstValues(TInterpreterSettings &settings, TReaderCmd &defCmd)
{
    ::InitDefaultCmd4InstValues(settings, defCmd);
    // Follows the command setup, which for Modbus also fills the value entries this table is built
    // from.
    BuildInstValueTable(settings, m_values);
    m_status = settings.aConfigSensorStatus;
    m_statusRow = InstValStatusRow(settings);
    {
        std::lock_guard lock(m_lock);
        m_names.clear();
        for (const TInstMeasVal &v : m_values)
            m_names.append(v.sBezeichner);
        m_header = m_values;
        // Keeps one plot setting per table row, at the same index; rebuilding the table therefore
        // drops earlier chart choices.
        m_plot.assign(size_t(m_values.size()), PlotSetting{});
    }
    // The grid shows the rows (names and units) before the first answer.
    publish(true);
}

bool LiveValueEngine::InstValuesReceived(const QByteArray &paraResult, const TInterpreterSettings &settings)
{
    bool ran = false;
    GetInstValFromString(paraResult, settings, m_values, ran);
    publish(false);
    WriteInstVal2LogFile();
    return ran;
}

void LiveValueEngine::InstValuesFailed()
{
    // A failure is shown but adds no log line.
    MarkInstValuesAsInvalid(m_values);
    publish(false);
}

void LiveValueEngine::publish(bool layoutChanged)
{
    if (m_values.isEmpty())
        return;
    TInstValuesUpdate update;
    ReaderLiveValueSink *display = nullptr;
    {
        std::lock_guard lock(m_lock);
        display = m_display;
        // Merges the windows' choices into the table by index. A setting stays stored while there
        // is no chart and takes effect again once SetHasChart(true) is called.
        for (qsizetype i = 0; i < m_values.size() && size_t(i) < m_plot.size(); ++i) {
            const PlotSetting &p = m_plot[size_t(i)];
            TInstMeasVal &v = m_values[i];
            v.bXYPlot = p.on && m_hasChart;
            v.iSeriesColor = p.color;
            v.iSeriesLineWidth = p.lineWidth;
            v.bSeriesMarkPoints = p.markPoints;
            v.bSeriesSecAxis = p.secAxis;
        }
    }
    // The display is called after m_lock is released: the mutex is not recursive, so a display
    // calling back into EnableXYPlot4InstVal would otherwise deadlock.
    if (!display)
        return;
    update.values = m_values;
    update.status = m_status;
    update.statusRow = m_statusRow;
    update.layoutChanged = layoutChanged || m_layoutPending;
    m_layoutPending = false;
    display->ShowInstValues(update);
}

int32_t LiveValueEngine::EnableXYPlot4InstVal(const QString &name)
{
    return EnableXYPlot4InstVal(name, 0, -1, false, false);
}

int32_t LiveValueEngine::EnableXYPlot4InstVal(const QString &name, int32_t color, int32_t lineWidth,
                                              bool markPoints, bool secAxis)
{
    std::lock_guard lock(m_lock);
    if (!m_hasChart)
        return -1;
    // With the names "T", "H", "T", asking for "T" gives 0, the first match. The returned index is
    // the tag DisableXYPlot expects.
    const qsizetype i = m_names.indexOf(name);
    if (i < 0 || size_t(i) >= m_plot.size())
        return -1;
    m_plot[size_t(i)] = PlotSetting{true, color, lineWidth, markPoints, secAxis};
    return int32_t(i);
}

int32_t LiveValueEngine::DisableXYPlot(int32_t tag)
{
    std::lock_guard lock(m_lock);
    if (m_hasChart && tag >= 0 && size_t(tag) < m_plot.size())
        m_plot[size_t(tag)].on = false;
    return -1;
}

int32_t LiveValueEngine::ResetGraphicView() const
{
    std::lock_guard lock(m_lock);
    if (m_plot.empty())
        return -1;
    for (const PlotSetting &p : m_plot)
        if (p.on)
            return 1;
    return 0;
}

bool LiveValueEngine::GenerateInstValLogFile(const QString &fileName, QString &error)
{
    QList<TInstMeasVal> header;
    {
        // The header is copied and m_lock released before m_logLock is taken. WriteInstVal2LogFile
        // does the same, so the two locks are never nested and cannot deadlock.
        std::lock_guard lock(m_lock);
        header = m_header;
    }
    std::lock_guard logLock(m_logLock);
    // The old log closes before the new one opens, so after a failure no log is active.
    m_log.reset();
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = file->errorString();
        return false;
    }
    // Append mode keeps earlier content and adds a new header below it. Before the table exists,
    // the log starts without one.
    if (!header.isEmpty() && (file->write(LogBytes(InstValLogHeader(header))) < 0 || !file->flush())) {
        error = file->errorString();
        return false;
    }
    m_log = std::move(file);
    return true;
}

void LiveValueEngine::CloseLogFile()
{
    std::lock_guard logLock(m_logLock);
    m_log.reset();
}

void LiveValueEngine::WriteInstVal2LogFile()
{
    if (m_values.isEmpty())
        return;
    QLocale locale;
    {
        std::lock_guard lock(m_lock);
        locale = m_locale;
    }
    std::lock_guard logLock(m_logLock);
    if (!m_log)
        return;
    m_log->write(LogBytes(InstValLogLine(m_values, QDateTime::currentDateTime(), locale)));
    // Flushing after each line hands it to the operating system at once, so it does not sit in
    // QFile's buffer.
    m_log->flush();
}
