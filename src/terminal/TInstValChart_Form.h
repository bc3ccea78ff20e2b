#pragma once
#include "terminal/TInstValues_Form.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <utility>

class QCheckBox;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineEdit;
class QLineSeries;
class QPointF;
class QListWidget;
class QPushButton;
class QValueAxis;
class QWidget;
class LiveValueEngine;
class TSeriesEditor_Form;
class InstValPlotItem;

struct tChartProp_Struct {
    bool bAutoScale_X = true;
    bool bDateTime_X = false;
    double dMin_X = 0, dMax_X = 1;
    bool bAutoScale_Y = true;
    double dMin_Y = 0, dMax_Y = 1;
    bool bAutoScale_Y2 = true;
    double dMin_Y2 = 0, dMax_Y2 = 1;
};

struct tChartSeriesProp_Struct {
    QString sName;
    int32_t iColor = 0;  // RGB
    int32_t iLineWidth = 3;
    int32_t iLineType = 0;
    int32_t iTag = -1;
    bool bSecAxis = false;
    bool bMarkPoints = false;
};

// The live-value chart: one line series per charted value over a date-time axis, a right-hand
// axis, the series list and the series editor. Series and points live here on the main thread;
// the points are drawn by an InstValPlotItem, the series carry name, pen, marks and axis.
class TInstValChart_Form : public QWidget, public InstValuesChartSink
{
    Q_OBJECT
public:
    // Points kept per series; older points drop out in batches so a full window stays cheap.
    static constexpr int kMaxPointsPerSeries = 600;

    explicit TInstValChart_Form(TInstValues_Form *grid, QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void AddInstValues(const TInstValuesUpdate &update) override;

    int SeriesPropLength() const { return int(aSeriesProp.size()); }
    void RestoreSeriesProp();
    void SaveSeriesProp();
    void UpdateSeriesList();
    void UpdateScaleSettings();
    // Limits from the edits (1 and 0 when not a number), kept apart from the other limit.
    void ApplyMaxY(bool secondary);
    void ApplyMinY(bool secondary);

    void DeleteSeriesClick();
    void PropertiesClick();
    void ResetClick();
    // Read-out of the axes' values at pos (chart view coordinates); outside the plot area it is left as it is.
    void ShowReadOut(const QPoint &pos);

    QChart *InstValChart;
    QChartView *ChartView;
    QDateTimeAxis *AxisX;
    QValueAxis *AxisY;
    QValueAxis *AxisY2;
    QWidget *Settings_Panel;
    QWidget *SecAxis_Group;
    QCheckBox *AutoScale_X_Axis_CheckBox;
    QCheckBox *DateTime_X_Axis_CheckBox;
    QCheckBox *AutoScale_Y_Axis_CheckBox;
    QLineEdit *Min_Y_Edit;
    QLineEdit *Max_Y_Edit;
    QCheckBox *AutoScale_Y2_Axis_CheckBox;
    QLineEdit *Min_Y2_Edit;
    QLineEdit *Max_Y2_Edit;
    QCheckBox *MarkPoints_CheckBox;
    QLineEdit *ReadOut_X_Edit;
    QLineEdit *ReadOut_Y_Edit;
    QLineEdit *ReadOut_Y2_Edit;
    QWidget *ReadOut_Y2_Row;
    QListWidget *Series_CheckListBox;
    QPushButton *DeleteSeries_Button;
    QPushButton *Properties_Button;
    QPushButton *Reset_Button;
    QPushButton *ShowPanelSettings_Button;
    TSeriesEditor_Form *SeriesEditor_Form;

    tChartProp_Struct ChartProp;
    QList<tChartSeriesProp_Struct> aSeriesProp;

    // Point marks of a series, in the pen's colour (set them again after a pen change).
    static void SetMarkPoints(QLineSeries *s, bool on);
    static bool MarksPoints(const QLineSeries *s);

    // The series of a value by its row (tag); null when it is not charted.
    QLineSeries *SeriesOf(int tag) const { return m_series.value(tag, nullptr); }
    // The charted points of a value by its row (x: ms since the epoch); empty when it is not charted.
    const QList<QPointF> &PointsOf(int tag) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    LiveValueEngine *engine() const { return m_grid ? m_grid->Source() : nullptr; }
    QLineSeries *createSeries(int tag, const TInstMeasVal &v);
    void removeSeries(int tag);
    // Automatic axes to the points; true when the time axis moved (which redraws every series).
    bool rescale();
    void appendPoint(int tag, QList<QPointF> &points, const QPointF &p);
    void fitXTicks();
    void updateSecAxisVisibility();
    QLineSeries *selectedSeries() const;

    TInstValues_Form *m_grid;
    InstValPlotItem *m_plot;
    QMap<int, QLineSeries *> m_series;
    QMap<int, int> m_penStyle;
    QMap<int, std::pair<double, double>> m_yRange;  // lowest and highest value of each series
    static std::pair<double, double> rangeOf(const QList<QPointF> &points);
    bool bFirstShow = false;
    bool bUpdateSeriesList = false;

protected:
    void changeEvent(QEvent *event) override;
};
