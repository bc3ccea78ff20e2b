#pragma once
// The reader thread's live values: builds the live-value command, keeps the value table, parses
// each answer into it, hands a copy of the table to the display and appends the log.

#include "interpreter/InterpreterHooks.h"
#include "interpreter/LiveValues.h"
#include "interpreter/ReaderSinks.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class LiveValueEngine : public LiveValueHook
{
public:
    explicit LiveValueEngine(ReaderLiveValueSink *display = nullptr) : m_display(display) {}

    // Main thread, before the thread runs (the hook's Init call) or while it runs (the rest).
    void SetDisplay(ReaderLiveValueSink *display);
    void SetHasChart(bool hasChart);
    void SetLocale(const QLocale &locale);

    void InitDefaultCmd4InstValues(TInterpreterSettings &settings, TReaderCmd &defCmd) override;
    bool InstValuesReceived(const QByteArray &paraResult, const TInterpreterSettings &settings) override;
    void InstValuesFailed() override;

    // Charting, asked from the windows: the first value of that name; -1 without chart, values or name.
    int32_t EnableXYPlot4InstVal(const QString &name);
    int32_t EnableXYPlot4InstVal(const QString &name, int32_t color, int32_t lineWidth, bool markPoints,
                                 bool secAxis);
    // The value charted under that tag stops being charted; always -1.
    int32_t DisableXYPlot(int32_t tag);
    // 1 when a value is charted, 0 when none, -1 without values.
    int32_t ResetGraphicView() const;

    // Opens (creating) the log and writes its header; false and the reason when it cannot be opened.
    bool GenerateInstValLogFile(const QString &fileName, QString &error);
    void CloseLogFile();

private:
    struct PlotSetting {
        bool on = false;
        int32_t color = 0;
        int32_t lineWidth = -1;
        bool markPoints = false;
        bool secAxis = false;
    };

    void publish(bool layoutChanged);
    void WriteInstVal2LogFile();

    // Reader thread only (and Init before it runs).
    QList<TInstMeasVal> m_values;
    QList<TStatusConfig> m_status;
    int32_t m_statusRow = -1;
    bool m_layoutPending = false;

    // Shared with the windows.
    mutable std::mutex m_lock;
    ReaderLiveValueSink *m_display = nullptr;
    bool m_hasChart = false;
    QStringList m_names;
    QList<TInstMeasVal> m_header;  // names and units for the log's header
    std::vector<PlotSetting> m_plot;
    QLocale m_locale;

    // The log is written and replaced under one lock.
    std::mutex m_logLock;
    std::unique_ptr<QFile> m_log;
};
