/*
 * Plots live values against their arrival time in a window with two Y axes. AddInstValues matches
 * the series to the values' plot flags, appends a point per valid value and lets rescale move the
 * automatic axes. The points sit in the InstValPlotItem, while the QLineSeries carry name, pen,
 * marks and axis. A value's index in the update is its tag, the key that joins m_series, m_yRange,
 * m_penStyle and the plot item. ChartProp mirrors the axis controls and aSeriesProp the look of
 * the series, which RestoreSeriesProp hands back to the engine.
 */
#include "terminal/TInstValChart_Form.h"

#include "interpreter/LiveValueEngine.h"
#include "interpreter/LiveValueText.h"
#include "terminal/InstValPlotItem.h"
#include "terminal/TSeriesEditor_Form.h"
#include "ui/Language.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace {

constexpr int kDefaultPenWidth = 3;
constexpr int kMaxXTicks = 5;
constexpr int kXLabelGap = 20;
constexpr int kMinMarkSize = 5;
// A full window drops this many points at once, so removing is rare.
constexpr int kDropBatch = TInstValChart_Form::kMaxPointsPerSeries / 10;

// The date goes above the time: on one line the labels are wider than the window's minimum size
// leaves between two ticks, and Qt cuts them.
QString XAxisFormat(bool dateTime)
{
    // The quoted <br> is copied into the label as it stands and breaks the line there. fitXTicks
    // splits its sample at the same mark, so both must change together.
    return dateTime ? QStringLiteral("yyyy.MM.dd'<br>'hh:mm:ss") : QStringLiteral("hh:mm:ss");
}

// Reads the number in the user's locale, so a decimal comma works where the locale has one. The
// edits are read on each keystroke, and unfinished text such as "-" or an empty field gives the
// fallback.
double EditValue(const QLineEdit *edit, double fallback)
{
    bool ok = false;
    const double v = QLocale().toDouble(edit->text(), &ok);
    return ok ? v : fallback;
}

QCheckBox *Box(const QString &name, const QString &text, bool checked, QWidget *parent)
{
    auto *b = new QCheckBox(text, parent);
    b->setObjectName(name);
    b->setChecked(checked);
    return b;
}

QLineEdit *Edit(const QString &name, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

QLineEdit *ReadOut(const QString &name, QWidget *parent)
{
    auto *e = Edit(name, QString(), parent);
    e->setReadOnly(true);
    return e;
}

// Returns the row that holds both label and edit, so a caller can hide the two together, as is
// done with ReadOut_Y2_Row.
QWidget *Labelled(const QString &label, QLineEdit *edit, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(label, row));
    l->addWidget(edit, 1);
    edit->setParent(row);
    return row;
}

// The value at pixel p of an axis spanning [lo, hi] over the pixels [first, first + length].
double ValueAtPixel(double lo, double hi, double first, double length, double p)
{
    // A plot area without size gives lo instead of a division by zero. Swapping lo and hi turns
    // the direction round, which ShowReadOut uses for the Y axes.
    return length > 0 ? lo + (hi - lo) * (p - first) / length : lo;
}

QPushButton *Button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TInstValChart_Form::TInstValChart_Form(TInstValues_Form *grid, QWidget *parent)
    : QWidget(parent, Qt::Window), m_grid(grid)
{
    setObjectName(QStringLiteral("InstValChart_Form"));
    // A caption of its own, after the grid's "Grafik aktivieren" that opens it.
    setWindowTitle(tr("Grafik"));
    setMinimumSize(654, 523);
    InstValChart = new QChart;
    InstValChart->setObjectName(QStringLiteral("InstValChart"));
    // Axis labels follow the user's number format, as the grid's values do.
    InstValChart->setLocalizeNumbers(true);
    InstValChart->setLocale(QLocale());
    AxisX = new QDateTimeAxis(InstValChart);
    AxisX->setFormat(XAxisFormat(false));
    // An axis added with an empty range never lays out ticks or labels, whatever range it gets
    // later: it starts with a second's span.
    const QDateTime start = QDateTime::currentDateTime();
    AxisX->setRange(start, start.addSecs(1));
    AxisY = new QValueAxis(InstValChart);
    AxisY2 = new QValueAxis(InstValChart);
    InstValChart->addAxis(AxisX, Qt::AlignBottom);
    InstValChart->addAxis(AxisY, Qt::AlignLeft);
    InstValChart->addAxis(AxisY2, Qt::AlignRight);
    AxisY2->setVisible(false);
    m_plot = new InstValPlotItem(InstValChart, AxisX, AxisY, AxisY2);
    ChartView = new QChartView(InstValChart, this);
    ChartView->setMouseTracking(true);
    ChartView->viewport()->setMouseTracking(true);
    // The viewport, not the view, receives the mouse events, so the filter sits there. Mouse
    // tracking makes moves arrive without a pressed button.
    ChartView->viewport()->installEventFilter(this);

    Settings_Panel = new QWidget(this);
    Settings_Panel->setObjectName(QStringLiteral("Settings_Panel"));
    auto *xGroup = new QGroupBox(tr("X-Achse"), Settings_Panel);
    AutoScale_X_Axis_CheckBox = Box(QStringLiteral("AutoScale_X_Axis_CheckBox"), tr("automatisch"), true, xGroup);
    DateTime_X_Axis_CheckBox = Box(QStringLiteral("DateTime_X_Axis_CheckBox"), tr("Datum/Uhrzeit"), false, xGroup);
    auto *xl = new QVBoxLayout(xGroup);
    xl->addWidget(AutoScale_X_Axis_CheckBox);
    xl->addWidget(DateTime_X_Axis_CheckBox);
    auto *yGroup = new QGroupBox(tr("Y-Achse"), Settings_Panel);
    AutoScale_Y_Axis_CheckBox = Box(QStringLiteral("AutoScale_Y_Axis_CheckBox"), tr("automatisch"), true, yGroup);
    Min_Y_Edit = Edit(QStringLiteral("Min_Y_Edit"), QStringLiteral("0"), yGroup);
    Max_Y_Edit = Edit(QStringLiteral("Max_Y_Edit"), QStringLiteral("1"), yGroup);
    auto *yl = new QVBoxLayout(yGroup);
    yl->addWidget(AutoScale_Y_Axis_CheckBox);
    yl->addWidget(Max_Y_Edit);
    yl->addWidget(Min_Y_Edit);
    auto *y2Group = new QGroupBox(tr("Sekundärachse (Y)"), Settings_Panel);
    SecAxis_Group = y2Group;
    AutoScale_Y2_Axis_CheckBox = Box(QStringLiteral("AutoScale_Y2_Axis_CheckBox"), tr("automatisch"), true, y2Group);
    Min_Y2_Edit = Edit(QStringLiteral("Min_Y2_Edit"), QStringLiteral("0"), y2Group);
    Max_Y2_Edit = Edit(QStringLiteral("Max_Y2_Edit"), QStringLiteral("1"), y2Group);
    auto *y2l = new QVBoxLayout(y2Group);
    y2l->addWidget(AutoScale_Y2_Axis_CheckBox);
    y2l->addWidget(Max_Y2_Edit);
    y2l->addWidget(Min_Y2_Edit);
    auto *gGroup = new QGroupBox(tr("Allgemein"), Settings_Panel);
    MarkPoints_CheckBox = Box(QStringLiteral("MarkPoints_CheckBox"), tr("Punkte markieren"), true, gGroup);
    ReadOut_X_Edit = ReadOut(QStringLiteral("ReadOut_X_Edit"), gGroup);
    ReadOut_Y_Edit = ReadOut(QStringLiteral("ReadOut_Y_Edit"), gGroup);
    ReadOut_Y2_Edit = ReadOut(QStringLiteral("ReadOut_Y2_Edit"), gGroup);
    auto *gl = new QVBoxLayout(gGroup);
    gl->addWidget(MarkPoints_CheckBox);
    gl->addWidget(Labelled(QStringLiteral("X:"), ReadOut_X_Edit, gGroup));
    gl->addWidget(Labelled(QStringLiteral("Y:"), ReadOut_Y_Edit, gGroup));
    ReadOut_Y2_Row = Labelled(tr("Sek. Y:"), ReadOut_Y2_Edit, gGroup);
    gl->addWidget(ReadOut_Y2_Row);
    auto *sGroup = new QGroupBox(tr("Serien"), Settings_Panel);
    Series_CheckListBox = new QListWidget(sGroup);
    Series_CheckListBox->setObjectName(QStringLiteral("Series_CheckListBox"));
    DeleteSeries_Button = Button(QStringLiteral("DeleteSeries_Button"), tr("Löschen"), sGroup);
    Properties_Button = Button(QStringLiteral("Properties_Button"), tr("Eigenschaften"), sGroup);
    Reset_Button = Button(QStringLiteral("Reset_Button"), tr("Reset"), sGroup);
    auto *sl = new QVBoxLayout(sGroup);
    sl->addWidget(Series_CheckListBox);
    sl->addWidget(DeleteSeries_Button);
    sl->addWidget(Properties_Button);
    sl->addWidget(Reset_Button);
    auto *panel = new QVBoxLayout(Settings_Panel);
    for (QWidget *w : {static_cast<QWidget *>(xGroup), static_cast<QWidget *>(yGroup), static_cast<QWidget *>(y2Group),
                       static_cast<QWidget *>(gGroup), static_cast<QWidget *>(sGroup)})
        panel->addWidget(w);
    ShowPanelSettings_Button = Button(QStringLiteral("ShowPanelSettings_Button"), tr("Einstellungen ausblenden"), this);
    SeriesEditor_Form = new TSeriesEditor_Form(this);

    auto *right = new QVBoxLayout;
    right->addWidget(Settings_Panel);
    right->addWidget(ShowPanelSettings_Button);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ChartView, 1);
    layout->addLayout(right);

    // These boxes are connected to clicked, which setChecked does not emit. RestoreSeriesProp can
    // therefore set them without starting UpdateScaleSettings.
    for (QCheckBox *b : {AutoScale_X_Axis_CheckBox, AutoScale_Y_Axis_CheckBox, AutoScale_Y2_Axis_CheckBox})
        connect(b, &QCheckBox::clicked, this, [this] { UpdateScaleSettings(); });
    connect(DateTime_X_Axis_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        ChartProp.bDateTime_X = on;
        AxisX->setFormat(XAxisFormat(on));
        fitXTicks();
    });
    // The number of labels that fit depends on the width of the plot area, so each change of that
    // area counts the ticks again.
    connect(InstValChart, &QChart::plotAreaChanged, this, [this] { fitXTicks(); });
    connect(Max_Y_Edit, &QLineEdit::textEdited, this, [this] { ApplyMaxY(false); });
    connect(Min_Y_Edit, &QLineEdit::textEdited, this, [this] { ApplyMinY(false); });
    connect(Max_Y2_Edit, &QLineEdit::textEdited, this, [this] { ApplyMaxY(true); });
    connect(Min_Y2_Edit, &QLineEdit::textEdited, this, [this] { ApplyMinY(true); });
    // The box works on all series at once and replaces marks that were set for single series in
    // the properties dialog.
    connect(MarkPoints_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineSeries *s : std::as_const(m_series))
            SetMarkPoints(s, on);
        SaveSeriesProp();
    });
    connect(Series_CheckListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // A row of the list stands for the series at the same index in the chart. UpdateSeriesList
        // builds the rows in that order.
        const int row = Series_CheckListBox->row(item);
        const QList<QAbstractSeries *> all = InstValChart->series();
        if (row >= 0 && row < all.size())
            all[row]->setVisible(item->checkState() == Qt::Checked);
    });
    connect(DeleteSeries_Button, &QPushButton::clicked, this, &TInstValChart_Form::DeleteSeriesClick);
    connect(Properties_Button, &QPushButton::clicked, this, &TInstValChart_Form::PropertiesClick);
    connect(Reset_Button, &QPushButton::clicked, this, &TInstValChart_Form::ResetClick);
    connect(ShowPanelSettings_Button, &QPushButton::clicked, this, [this] {
        Settings_Panel->setVisible(!Settings_Panel->isVisible());
        ShowPanelSettings_Button->setText(Settings_Panel->isVisible() ? tr("Einstellungen ausblenden")
                                                                      : tr("Einstellungen einblenden"));
    });
    // These calls use the edits, groups, axes and rows created above, so they must stay at the end
    // of the constructor.
    UpdateScaleSettings();
    updateSecAxisVisibility();
    RetranslateUi();
}

// Copies the three boxes into ChartProp, which is what rescale reads, and opens the limit edits
// only for an axis that is not automatic.
void TInstValChart_Form::UpdateScaleSettings()
{
    ChartProp.bAutoScale_X = AutoScale_X_Axis_CheckBox->isChecked();
    ChartProp.bAutoScale_Y = AutoScale_Y_Axis_CheckBox->isChecked();
    ChartProp.bAutoScale_Y2 = AutoScale_Y2_Axis_CheckBox->isChecked();
    for (QLineEdit *e : {Min_Y_Edit, Max_Y_Edit})
        e->setEnabled(!ChartProp.bAutoScale_Y);
    for (QLineEdit *e : {Min_Y2_Edit, Max_Y2_Edit})
        e->setEnabled(!ChartProp.bAutoScale_Y2);
    if (!ChartProp.bAutoScale_Y) {
        ApplyMaxY(false);
        ApplyMinY(false);
    }
    if (!ChartProp.bAutoScale_Y2) {
        ApplyMaxY(true);
        ApplyMinY(true);
    }
    rescale();
}

void TInstValChart_Form::ApplyMaxY(bool secondary)
{
    QValueAxis *axis = secondary ? AxisY2 : AxisY;
    // The axis needs a maximum above its minimum. With a minimum of 5, a typed 3 gives a maximum
    // of 6. ChartProp keeps the corrected limit, while the edit keeps what the user typed, so
    // typing is not disturbed.
    double max = EditValue(secondary ? Max_Y2_Edit : Max_Y_Edit, 1.0);
    if (max <= axis->min())
        max = axis->min() + 1.0;
    axis->setMax(max);
    (secondary ? ChartProp.dMax_Y2 : ChartProp.dMax_Y) = max;
}

void TInstValChart_Form::ApplyMinY(bool secondary)
{
    QValueAxis *axis = secondary ? AxisY2 : AxisY;
    double min = EditValue(secondary ? Min_Y2_Edit : Min_Y_Edit, 0.0);
    // Mirrors ApplyMaxY: with a maximum of 5, a typed 8 gives a minimum of 4.
    if (min >= axis->max())
        min = axis->max() - 1.0;
    axis->setMin(min);
    (secondary ? ChartProp.dMin_Y2 : ChartProp.dMin_Y) = min;
}

QLineSeries *TInstValChart_Form::createSeries(int tag, const TInstMeasVal &v)
{
    auto *s = new QLineSeries(InstValChart);
    // Qt attaches an axis only to a series that already belongs to the chart, so addSeries comes
    // before attachAxis.
    InstValChart->addSeries(s);
    s->attachAxis(AxisX);
    QPen pen = s->pen();
    pen.setWidth(kDefaultPenWidth);
    s->setPen(pen);
    bool right = false;
    // A line width of 0 or more means that the value brings its own look, including the axis. A
    // negative width selects the default pen, the marks setting of the window and the left axis.
    if (v.iSeriesLineWidth >= 0) {
        s->setPen(TSeriesEditor_Form::PenFor(0, QColor::fromRgb(QRgb(v.iSeriesColor)), v.iSeriesLineWidth));
        SetMarkPoints(s, v.bSeriesMarkPoints);
        right = v.bSeriesSecAxis;
    } else {
        SetMarkPoints(s, MarkPoints_CheckBox->isChecked());
    }
    // The attached Y axis is the only record of which side a series belongs to; other methods ask
    // attachedAxes for AxisY2.
    s->attachAxis(right ? AxisY2 : AxisY);
    s->setName(v.sBezeichner);
    m_series.insert(tag, s);
    m_plot->addSeries(tag, s);
    bUpdateSeriesList = true;
    return s;
}

// Removes everything kept under the tag. An unknown tag is ignored, so AddInstValues can call this
// for each value that is not plotted. The chart gives up ownership in its removeSeries, which is
// why the series is deleted here, after the plot item has let go of it.
void TInstValChart_Form::removeSeries(int tag)
{
    QLineSeries *s = m_series.take(tag);
    if (!s)
        return;
    m_plot->removeSeries(tag);
    InstValChart->removeSeries(s);
    delete s;
    m_penStyle.remove(tag);
    m_yRange.remove(tag);
    bUpdateSeriesList = true;
}

void TInstValChart_Form::AddInstValues(const TInstValuesUpdate &u)
{
    // One time stamp for the whole update puts all its points at the same X position.
    const qreal now = qreal(QDateTime::currentMSecsSinceEpoch());
    bool grown = false;
    for (int tag = 0; tag < u.values.size(); ++tag) {
        const TInstMeasVal &v = u.values[tag];
        if (!v.bXYPlot) {
            removeSeries(tag);
            continue;
        }
        // The series is created before the validity check, so a value that is not valid yet
        // already appears in the list, just without points.
        if (!m_series.contains(tag))
            createSeries(tag, v);
        // An invalid value is not a measurement: it is not drawn.
        if (!v.bValid || v.bType == 0)
            continue;
        appendPoint(tag, *m_plot->pointsFor(tag), QPointF(now, InstValChartValue(v)));
        grown = true;
    }
    // Tags beyond the end of a shorter update have no value any more, so their series go too. The
    // tag is copied and the iterator moved on first, because removeSeries takes the entry out of
    // m_series.
    for (auto it = m_series.begin(); it != m_series.end();) {
        if (it.key() >= u.values.size()) {
            const int tag = it.key();
            ++it;
            removeSeries(tag);
        } else {
            ++it;
        }
    }
    // The list is rebuilt once after all changes of this update, however many series came or went.
    // Without it the rows would no longer match the chart's series, which selectedSeries relies
    // on.
    if (bUpdateSeriesList) {
        UpdateSeriesList();
        SaveSeriesProp();
        bUpdateSeriesList = false;
    }
    // A moved axis repaints the plot by itself; new points under still axes ask for it.
    if (!rescale() && grown)
        m_plot->update();
}

const QList<QPointF> &TInstValChart_Form::PointsOf(int tag) const
{
    return m_plot->points(tag);
}

// Keeps the range in m_yRange in step with the points, so rescale need not scan them on each
// update. An entry has to cover all points of its tag.
void TInstValChart_Form::appendPoint(int tag, QList<QPointF> &points, const QPointF &p)
{
    auto range = m_yRange.find(tag);
    if (points.size() >= kMaxPointsPerSeries + kDropBatch) {
        // With a limit of K, a list that has reached K plus a tenth shrinks to K - 1 points, and
        // the new point makes it K again. The dropped points may have held the minimum or maximum,
        // so the kept range is discarded and computed anew after the append, with the new point
        // included.
        points.remove(0, points.size() - kMaxPointsPerSeries + 1);
        m_yRange.erase(range);
        range = m_yRange.end();
    }
    points.append(p);
    if (range == m_yRange.end())
        m_yRange.insert(tag, rangeOf(points));
    else
        *range = {std::min(range->first, p.y()), std::max(range->second, p.y())};
}

std::pair<double, double> TInstValChart_Form::rangeOf(const QList<QPointF> &points)
{
    // Starts with the limits reversed, so the first point replaces both. An empty list returns
    // them reversed, the same form that marks an axis without points in rescale.
    std::pair<double, double> r{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const QPointF &p : points)
        r = {std::min(r.first, p.y()), std::max(r.second, p.y())};
    return r;
}

// Returns true only when the X axis moved. AddInstValues repaints by itself otherwise, which also
// covers a fixed X axis.
bool TInstValChart_Form::rescale()
{
    // Appending points moves no axis: automatic axes follow the points here, from each series'
    // kept value range (recomputed only when old points drop out).
    double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
    double lo[2] = {xMin, xMin}, hi[2] = {xMax, xMax};
    for (auto it = m_series.cbegin(); it != m_series.cend(); ++it) {
        const QList<QPointF> &points = m_plot->points(it.key());
        if (points.isEmpty())
            continue;
        const int axis = it.value()->attachedAxes().contains(AxisY2) ? 1 : 0;
        // The first and last points give the time span without a scan, because points are appended
        // in order of arrival.
        xMin = std::min(xMin, points.first().x());
        xMax = std::max(xMax, points.last().x());
        const auto found = m_yRange.constFind(it.key());
        const auto range = found != m_yRange.cend() ? *found : rangeOf(points);
        lo[axis] = std::min(lo[axis], range.first);
        hi[axis] = std::max(hi[axis], range.second);
    }
    QValueAxis *axes[2] = {AxisY, AxisY2};
    const bool autoY[2] = {ChartProp.bAutoScale_Y, ChartProp.bAutoScale_Y2};
    // An axis without points still has lo above hi and keeps its range. When all values are equal
    // the range would be empty, so one is added: a constant 5 gives 5 to 6.
    for (int a = 0; a < 2; ++a)
        if (autoY[a] && lo[a] <= hi[a])
            axes[a]->setRange(lo[a], hi[a] == lo[a] ? hi[a] + 1.0 : hi[a]);
    if (!ChartProp.bAutoScale_X || xMin > xMax)
        return false;
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(qint64(xMin));
    // A single point in time gets a span of 1000 ms, for the same reason as the one second at the
    // start.
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(qint64(xMax == xMin ? xMax + 1000 : xMax));
    if (from == AxisX->min() && to == AxisX->max())
        return false;
    AxisX->setRange(from, to);
    return true;
}

void TInstValChart_Form::SetMarkPoints(QLineSeries *s, bool on)
{
    // One prepared dot per point: Qt Charts' own point marks stroke an ellipse for every point on
    // every repaint, several times the cost of the whole line.
    s->setPointsVisible(false);
    if (!on) {
        s->setLightMarker(QImage());
        return;
    }
    // The dot has to be wider than the line to be seen on it: pen width 3 gives 7 pixels, while
    // width 1 would give 3 and is raised to 5. Size and colour come from the pen, so callers set
    // the pen first and call this again when it changes.
    const int size = std::max(kMinMarkSize, 2 * s->pen().width() + 1);
    QImage dot(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area around the dot must be made transparent.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s->pen().color());
    painter.drawEllipse(dot.rect());
    painter.end();
    s->setMarkerSize(size);
    s->setLightMarker(dot);
}

// The marker image doubles as the stored setting: SetMarkPoints leaves a null image when marks are
// off.
bool TInstValChart_Form::MarksPoints(const QLineSeries *s)
{
    return !s->lightMarker().isNull();
}

void TInstValChart_Form::fitXTicks()
{
    // Qt cuts a label wider than its tick spacing: as many ticks as whole date-time labels fit.
    const QString sample = QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)).toString(AxisX->format());
    int widest = 0;
    // In the date format the label has two lines, and the wider one decides.
    for (const QString &line : sample.split(QStringLiteral("<br>")))
        widest = std::max(widest, QFontMetrics(AxisX->labelsFont()).horizontalAdvance(line));
    const int label = widest + kXLabelGap;
    // A width that holds n labels has n gaps and so n + 1 ticks. With 300 pixels and 80 per label
    // that is 3 + 1 = 4. At least 2 ticks mark both ends, and 5 is the limit.
    const int ticks = std::clamp(int(InstValChart->plotArea().width()) / std::max(label, 1) + 1, 2, kMaxXTicks);
    // Setting the count can lay out the chart again and lead back here through plotAreaChanged, so
    // an unchanged count is not set.
    if (ticks != AxisX->tickCount())
        AxisX->setTickCount(ticks);
}

void TInstValChart_Form::UpdateSeriesList()
{
    // Without the blocker, each new item would report a change before its check mark is set, and
    // the handler would hide its series.
    QSignalBlocker block(Series_CheckListBox);
    Series_CheckListBox->clear();
    for (QAbstractSeries *s : InstValChart->series()) {
        auto *item = new QListWidgetItem(s->name(), Series_CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // All rows start checked, so a series the user had hidden is shown again to match its row.
        s->setVisible(true);
    }
    updateSecAxisVisibility();
}

void TInstValChart_Form::updateSecAxisVisibility()
{
    // The second axis, its settings and its read-out appear only while at least one series uses
    // the right side.
    bool any = false;
    for (QLineSeries *s : std::as_const(m_series))
        any = any || s->attachedAxes().contains(AxisY2);
    SecAxis_Group->setVisible(any);
    ReadOut_Y2_Row->setVisible(any);
    AxisY2->setVisible(any);
}

void TInstValChart_Form::SaveSeriesProp()
{
    // An empty chart leaves the last saved looks in place, so they can still be restored after all
    // series are gone.
    if (m_series.isEmpty())
        return;
    aSeriesProp.clear();
    for (auto it = m_series.cbegin(); it != m_series.cend(); ++it) {
        tChartSeriesProp_Struct p;
        p.sName = it.value()->name();
        // Only the 24 colour bits are stored. RestoreSeriesProp gets full opacity back through
        // QColor::fromRgb, which ignores the alpha bits.
        p.iColor = int32_t(it.value()->pen().color().rgb() & 0xFFFFFF);
        p.iLineWidth = it.value()->pen().width();
        p.iLineType = 0;
        p.iTag = it.key();
        p.bSecAxis = it.value()->attachedAxes().contains(AxisY2);
        p.bMarkPoints = MarksPoints(it.value());
        aSeriesProp.append(p);
    }
}

void TInstValChart_Form::RestoreSeriesProp()
{
    LiveValueEngine *e = engine();
    // Without an engine nothing is restored, the axis settings included.
    if (!e)
        return;
    for (const tChartSeriesProp_Struct &p : std::as_const(aSeriesProp))
        e->EnableXYPlot4InstVal(p.sName, int32_t(QColor::fromRgb(QRgb(p.iColor)).rgb()), p.iLineWidth, p.bMarkPoints,
                                p.bSecAxis);
    // setText does not emit textEdited, so filling the edits does not start ApplyMaxY or
    // ApplyMinY, and ChartProp stays unchanged while it is read.
    Max_Y_Edit->setText(QLocale().toString(ChartProp.dMax_Y));
    Min_Y_Edit->setText(QLocale().toString(ChartProp.dMin_Y));
    Max_Y2_Edit->setText(QLocale().toString(ChartProp.dMax_Y2));
    Min_Y2_Edit->setText(QLocale().toString(ChartProp.dMin_Y2));
    AutoScale_X_Axis_CheckBox->setChecked(ChartProp.bAutoScale_X);
    DateTime_X_Axis_CheckBox->setChecked(ChartProp.bDateTime_X);
    AutoScale_Y_Axis_CheckBox->setChecked(ChartProp.bAutoScale_Y);
    AutoScale_Y2_Axis_CheckBox->setChecked(ChartProp.bAutoScale_Y2);
}

QLineSeries *TInstValChart_Form::selectedSeries() const
{
    const int row = Series_CheckListBox->currentRow();
    const QList<QAbstractSeries *> all = InstValChart->series();
    // Without a selected row currentRow is -1 and the result is null, which the callers treat as
    // nothing to do.
    return row >= 0 && row < all.size() ? qobject_cast<QLineSeries *>(all[row]) : nullptr;
}

void TInstValChart_Form::DeleteSeriesClick()
{
    QLineSeries *s = selectedSeries();
    if (!s)
        return;
    const int tag = m_series.key(s, -1);
    // The engine is told first: an update that still has bXYPlot set for this tag would create the
    // series again.
    if (LiveValueEngine *e = engine())
        e->DisableXYPlot(tag);
    removeSeries(tag);
    UpdateSeriesList();
}

void TInstValChart_Form::PropertiesClick()
{
    QLineSeries *s = selectedSeries();
    if (!s)
        return;
    const int tag = m_series.key(s, -1);
    SeriesEditor_Form->Init(s->name(), s->pen().width(), s->pen().color(), m_penStyle.value(tag, 0),
                            s->attachedAxes().contains(AxisY2), MarksPoints(s));
    // Any other result leaves the series as it was; changes are taken over only from here on.
    if (SeriesEditor_Form->ShowModal() != 1)
        return;
    s->setPen(TSeriesEditor_Form::PenFor(SeriesEditor_Form->GetLineStyle(), SeriesEditor_Form->GetLineColor(),
                                         SeriesEditor_Form->GetLineWidth()));
    m_penStyle.insert(tag, SeriesEditor_Form->GetLineStyle());
    QValueAxis *target = SeriesEditor_Form->GetRightAxis() ? AxisY2 : AxisY;
    // attachedAxes returns a copy, so detaching inside the loop is possible. The old Y axis must
    // go before the new one is attached, or the series would belong to both sides. The time axis
    // stays.
    for (QAbstractAxis *a : s->attachedAxes())
        if (a != AxisX)
            s->detachAxis(a);
    s->attachAxis(target);
    // Comes after setPen, since the dot is drawn with the new colour and width.
    SetMarkPoints(s, SeriesEditor_Form->GetMarkPoints());
    updateSecAxisVisibility();
    SaveSeriesProp();
}

void TInstValChart_Form::ResetClick()
{
    m_plot->clearPoints();
    // The kept ranges must go together with the points, or the old extremes would still stretch
    // the automatic axes.
    m_yRange.clear();
    if (LiveValueEngine *e = engine())
        e->ResetGraphicView();
}

void TInstValChart_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // bFirstShow is true once this setup has run, and closeEvent clears it. Restoring a minimised
    // window therefore skips the setup, while opening it after a close runs it again.
    if (bFirstShow)
        return;
    ChartProp.bDateTime_X = DateTime_X_Axis_CheckBox->isChecked();
    AxisX->setFormat(XAxisFormat(ChartProp.bDateTime_X));
    fitXTicks();
    for (QLineSeries *s : std::as_const(m_series))
        SetMarkPoints(s, MarkPoints_CheckBox->isChecked());
    SaveSeriesProp();
    UpdateScaleSettings();
    UpdateSeriesList();
    ShowPanelSettings_Button->setText(Settings_Panel->isVisible() ? tr("Einstellungen ausblenden")
                                                                  : tr("Einstellungen einblenden"));
    bFirstShow = true;
}

void TInstValChart_Form::closeEvent(QCloseEvent *event)
{
    bFirstShow = false;
    QWidget::closeEvent(event);
}

void TInstValChart_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
    // isHidden, not isVisible: the window itself may not be shown yet.
    ShowPanelSettings_Button->setText(Settings_Panel->isHidden() ? tr("Einstellungen einblenden")
                                                                 : tr("Einstellungen ausblenden"));
}

void TInstValChart_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

bool TInstValChart_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ChartView->viewport() && event->type() == QEvent::MouseMove)
        ShowReadOut(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The move is only observed and passed on, so the chart view still handles it.
    return QWidget::eventFilter(watched, event);
}

void TInstValChart_Form::ShowReadOut(const QPoint &pos)
{
    // Goes from viewport to scene to chart coordinates, because plotArea is given in those of the
    // chart.
    const QPointF at = InstValChart->mapFromScene(ChartView->mapToScene(pos));
    const QRectF plot = InstValChart->plotArea();
    // Outside the plot area the edits keep the last position read.
    if (!plot.contains(at))
        return;
    const QLocale locale;
    const double ms = ValueAtPixel(double(AxisX->min().toMSecsSinceEpoch()), double(AxisX->max().toMSecsSinceEpoch()),
                                   plot.left(), plot.width(), at.x());
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(ms));
    ReadOut_X_Edit->setText(locale.toString(when, InstValLogDateFormat(locale) + QStringLiteral(" HH:mm:ss")));
    // Pixels grow downwards, values upwards.
    const auto yText = [&](const QValueAxis *axis) {
        // The maximum is passed as the start because it lies at the top. For an axis from 0 to 10
        // on a plot 200 pixels high, 50 pixels below the top gives 10 - 10 * 50 / 200 = 7.5.
        const double v = ValueAtPixel(axis->max(), axis->min(), plot.top(), plot.height(), at.y());
        return locale.toString(v, 'g', 6);
    };
    ReadOut_Y_Edit->setText(yText(AxisY));
    ReadOut_Y2_Edit->setText(yText(AxisY2));
}
