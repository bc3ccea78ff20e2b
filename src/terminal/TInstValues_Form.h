#pragma once
#include "interpreter/LiveValueMailbox.h"
#include "interpreter/ReaderSinks.h"

#include <QWidget>

#include <cstdint>

class LiveValueEngine;
class QCheckBox;
class QGroupBox;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;

// Receives each shown update as well (the live-value chart).
class InstValuesChartSink
{
public:
    virtual ~InstValuesChartSink() = default;
    virtual void AddInstValues(const TInstValuesUpdate &update) = 0;
};

// "Messwerte": the live values of the link whose reader thread fills it, one row per value (name,
// value in green or red, unit or status texts), with the log file and the chart switch.
class TInstValues_Form : public QWidget, public ReaderLiveValueSink
{
    Q_OBJECT
public:
    explicit TInstValues_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    // The engine of the reader thread that fills the grid; its actions go there. Null: no link.
    void SetSource(LiveValueEngine *engine);
    LiveValueEngine *Source() const { return m_source; }
    void SetChart(InstValuesChartSink *chart) { m_chart = chart; }

    // Reader thread: the newest copy replaces one not shown yet.
    void XmodemProgress(const tXMODEM_SEND_INFO &) override {}
    void ShowInstValues(const TInstValuesUpdate &update) override { m_mailbox.Post(update); }

    // Main thread.
    void UpdateInstVal(const TInstValuesUpdate &update);
    void LogFile_ButtonClick();
    void Logdatei1Click();
    void AddSeriesClick();
    // The context menu's second item names the row under pos (grid viewport coordinates).
    void PrepareContextMenu(const QPoint &pos);
    // Back to the column widths the last layout set (the user may have dragged them).
    void Realign();

    QGroupBox *GroupBox1;
    QTableWidget *InstVal_StringGrid;
    QPushButton *LogFile_Button;
    QCheckBox *Enable_Graphic_CheckBox;
    QMenu *InstValues_PopupMenu;
    QAction *Logdatei1;
    QAction *AddSeries;
    int32_t iPruefling_Messwerte_Row = -1;

signals:
    // "Grafik aktivieren" switched.
    void GraphicEnabled(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRows(const TInstValuesUpdate &update);
    void startLogFile();

    LiveValueEngine *m_source = nullptr;
    InstValuesChartSink *m_chart = nullptr;
    LiveValueMailbox m_mailbox;
    int m_statusRow = -1;
    int m_columnWidths[3] = {-1, -1, -1};

protected:
    void changeEvent(QEvent *event) override;
};
