/*
 * Feeds the live value chart with made-up measurements and checks the stored points, axes,
 * controls and drawn pixels. Update() builds a set of values and AddInstValues() passes it to the
 * chart, which places the new points at the current time. Cases that need fixed positions first
 * switch the automatic scaling off and then set the axis ranges. What is drawn can be read only
 * after the chart is shown and pending events have run. One case works on the value engine alone,
 * without a chart window.
 */
#include "terminal/TInstValChart_Form.h"

#include "interpreter/LiveValueEngine.h"
#include "support/Locales.h"
#include "terminal/QStringPrinter.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "terminal/TSeriesEditor_Form.h"
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Value i has the name "V" plus i and the number i. Each is valid and meant for the chart, so each
// gets a series until a case clears one of the flags.
TInstValuesUpdate Update(int n)
{
    TInstValuesUpdate u;
    for (int i = 0; i < n; ++i) {
        TInstMeasVal v;
        v.bType = enFLOAT;
        v.bValid = true;
        v.bXYPlot = true;
        v.dVal = i;
        v.sBezeichner = QStringLiteral("V%1").arg(i);
        u.values.append(v);
    }
    return u;
}

// The tick labels the chart draws, of every axis.
QStringList ShownAxisLabels(const TInstValChart_Form &chart)
{
    QStringList texts;
    for (const QGraphicsItem *item : chart.ChartView->scene()->items()) {
        // The scene may hold other texts than tick labels, and those of different axes come mixed,
        // so callers parse each text and skip what does not fit.
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty())
            texts.append(text->toPlainText());
    }
    return texts;
}

// A shown chart with manual axes, the time axis a minute either side of now.
void StillAxes(TInstValChart_Form &chart)
{
    chart.resize(900, 560);
    chart.show();
    // click() toggles, so this relies on both boxes being ticked at the start; a second call on
    // the same chart would turn automatic scaling back on.
    chart.AutoScale_X_Axis_CheckBox->click();
    chart.AutoScale_Y_Axis_CheckBox->click();
    const QDateTime now = QDateTime::currentDateTime();
    chart.AxisX->setRange(now.addSecs(-60), now.addSecs(60));
}

}  // namespace

TEST(TInstValChart_Form, DateTimeAxisCoversThePointsAndLabelsItsTicks)
{
    // Declared before the chart that takes its address, so it outlives the chart.
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    chart.resize(900, 560);
    chart.show();
    chart.DateTime_X_Axis_CheckBox->setChecked(true);
    TInstValuesUpdate u = Update(1);
    for (int i = 0; i < 3; ++i) {
        chart.AddInstValues(u);
        // Puts about 600 ms between the first and the last point, so the axis has a real span to
        // cover.
        QTest::qWait(300);
    }
    QCoreApplication::processEvents();
    const QList<QPointF> &points = chart.PointsOf(0);
    // first() and last() need a filled list, so a wrong count ends the test here.
    ASSERT_EQ(points.size(), 3);
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(qint64(points.first().x()));
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(qint64(points.last().x()));
    EXPECT_LE(chart.AxisX->min(), first);
    EXPECT_GE(chart.AxisX->max(), last);

    // The date stands above the time.
    const QString format = QStringLiteral("yyyy.MM.dd hh:mm:ss");
    int ticks = 0;
    for (QString text : ShownAxisLabels(chart)) {
        // Date and time can be parted by a line separator or a line feed; both become the blank
        // that the format expects.
        text.replace(QChar(0x2028), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QDateTime at = QDateTime::fromString(text, format);
        // Labels of the value axis do not parse as a date and drop out here.
        if (!at.isValid())
            continue;
        ++ticks;
        // A label shows whole seconds while the axis starts at a fraction: a tick at 12:00:00.700
        // reads 12:00:00, up to a second before the minimum.
        EXPECT_GE(at, chart.AxisX->min().addSecs(-1)) << text.toStdString();
        EXPECT_LE(at, chart.AxisX->max()) << text.toStdString();
    }
    // Without this count the loop would also pass if no label had been found.
    EXPECT_GE(ticks, 2);
}

TEST(TInstValChart_Form, NewPointsAreDrawnWhileTheAxesStandStill)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    StillAxes(chart);
    chart.Max_Y_Edit->setText(QStringLiteral("10"));
    chart.ApplyMaxY(false);
    TInstValuesUpdate u = Update(1);
    u.values[0].dVal = 2;
    chart.AddInstValues(u);
    QCoreApplication::processEvents();
    // The picture with one point is the reference. The axes are fixed, so a difference has to come
    // from drawing the second point.
    const QImage before = chart.ChartView->grab().toImage();
    u.values[0].dVal = 8;
    // Gives the second point a later time than the first.
    QTest::qWait(50);
    chart.AddInstValues(u);
    QCoreApplication::processEvents();
    EXPECT_NE(chart.ChartView->grab().toImage(), before);
}

TEST(TInstValChart_Form, ValueAxisLabelsUseTheLocalesDecimalSeparator)
{
    ForCAndGermanLocale([](const char *locale) {
        TInstValues_Form grid;
        TInstValChart_Form chart(&grid);
        chart.resize(900, 560);
        chart.show();
        TInstValuesUpdate u = Update(1);
        for (const double y : {0.5, 2.25}) {
            u.values[0].dVal = y;
            chart.AddInstValues(u);
        }
        QCoreApplication::processEvents();
        // A default constructed QLocale is the default in force at that moment, so it is made
        // inside the callback, once per locale.
        const QLocale shown;
        const QString separator = shown.decimalPoint();
        int values = 0;
        for (const QString &text : ShownAxisLabels(chart)) {
            bool ok = false;
            // Reading the text as a number picks out the value axis; time labels fail and are
            // skipped.
            shown.toDouble(text, &ok);
            if (!ok)
                continue;
            ++values;
            EXPECT_TRUE(text.contains(separator)) << locale << ": " << text.toStdString();
        }
        EXPECT_GE(values, 2) << locale;
    });
}

TEST(TInstValChart_Form, ManualLimitsStayApartFromTheOtherLimit)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    chart.AutoScale_Y_Axis_CheckBox->click();  // manual
    chart.Min_Y_Edit->setText(QStringLiteral("10"));
    chart.Max_Y_Edit->setText(QStringLiteral("20"));
    // The maximum goes first, so that 20 is in force when the minimum of 10 is applied.
    chart.ApplyMaxY(false);
    chart.ApplyMinY(false);
    // 5 lies below the minimum of 10, so the maximum becomes one more than the minimum, 11, on the
    // axis and in ChartProp alike.
    chart.Max_Y_Edit->setText(QStringLiteral("5"));
    chart.ApplyMaxY(false);
    EXPECT_DOUBLE_EQ(chart.AxisY->max(), 11.0);
    EXPECT_DOUBLE_EQ(chart.ChartProp.dMax_Y, 11.0);
    // Text that is no number counts as 0. That is fine for the minimum; a maximum of 0 would equal
    // it and is therefore raised to 1.
    chart.Max_Y_Edit->setText(QStringLiteral("x"));
    chart.Min_Y_Edit->setText(QStringLiteral("y"));
    chart.ApplyMinY(false);  // 0 below the maximum 11
    chart.ApplyMaxY(false);  // 1 above the minimum 0
    EXPECT_DOUBLE_EQ(chart.AxisY->min(), 0.0);
    EXPECT_DOUBLE_EQ(chart.AxisY->max(), 1.0);
}

TEST(TInstValChart_Form, SeriesKeepABoundedWindowAndInvalidValuesAreNotDrawn)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    TInstValuesUpdate u = Update(2);
    // Twice the limit, so that old points must have been dropped along the way.
    for (int i = 0; i < 2 * TInstValChart_Form::kMaxPointsPerSeries; ++i)
        chart.AddInstValues(u);
    ASSERT_NE(chart.SeriesOf(0), nullptr);
    // A series may run a tenth over the limit before it is cut back: a limit of 1000 would allow
    // 1000 to 1100 points here.
    EXPECT_LE(chart.PointsOf(0).size(), TInstValChart_Form::kMaxPointsPerSeries * 11 / 10);
    EXPECT_GE(chart.PointsOf(0).size(), TInstValChart_Form::kMaxPointsPerSeries);
    EXPECT_EQ(chart.SeriesOf(1)->name(), QStringLiteral("V1"));

    const qsizetype before = chart.PointsOf(1).size();
    // An invalid value adds no point, but the points drawn so far stay.
    u.values[1].bValid = false;
    chart.AddInstValues(u);
    EXPECT_EQ(chart.PointsOf(1).size(), before);

    u.values[1].bXYPlot = false;  // no longer charted: the series goes
    chart.AddInstValues(u);
    EXPECT_EQ(chart.SeriesOf(1), nullptr);
    // Asking for the points of a series that is gone is allowed and gives an empty list.
    EXPECT_TRUE(chart.PointsOf(1).isEmpty());
    EXPECT_EQ(chart.SeriesPropLength(), 1);
}

TEST(TInstValChart_Form, RightAxisSeriesShowsTheSecondaryGroup)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    // isVisible() is false for a child of a hidden window, so the chart has to be shown before the
    // group is checked.
    chart.show();
    TInstValuesUpdate u = Update(1);
    u.values[0].iSeriesLineWidth = 2;
    u.values[0].bSeriesSecAxis = true;
    chart.AddInstValues(u);
    EXPECT_TRUE(chart.SecAxis_Group->isVisible());
    EXPECT_EQ(chart.SeriesOf(0)->pen().width(), 2);
}

TEST(TInstValChart_Form, ChartSwitchesTakeTheFirstValueOfAName)
{
    LiveValueEngine engine;
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    // Two entries of the same name, so the returned index tells which of them was switched.
    s.aConfigInstValues = {QStringLiteral("T;;float;.;;;;;;;;;;;"), QStringLiteral("T;;float;.;;;;;;;;;;;")};
    TReaderCmd cmd;
    engine.InitDefaultCmd4InstValues(s, cmd);
    EXPECT_EQ(engine.EnableXYPlot4InstVal(QStringLiteral("T")), -1);  // no chart
    engine.SetHasChart(true);
    EXPECT_EQ(engine.EnableXYPlot4InstVal(QStringLiteral("T")), 0);
    EXPECT_EQ(engine.EnableXYPlot4InstVal(QStringLiteral("")), -1);
    // The answer is 1 while one value is charted and 0 once none is left.
    EXPECT_EQ(engine.ResetGraphicView(), 1);
    EXPECT_EQ(engine.DisableXYPlot(0), -1);
    // 7 lies beyond the two entries and gets the same answer as index 0 after the reset.
    EXPECT_EQ(engine.DisableXYPlot(7), -1);
    EXPECT_EQ(engine.ResetGraphicView(), 0);
}

TEST(TInstValChart_Form, ReadOutGivesTheAxesValuesUnderTheMouse)
{
    // The expected date and the decimal comma depend on the default locale, which is put back at
    // the end for the cases that follow.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    chart.show();
    chart.AutoScale_Y_Axis_CheckBox->click();
    chart.AutoScale_Y2_Axis_CheckBox->click();
    chart.AutoScale_X_Axis_CheckBox->click();
    const QDateTime t0(QDate(2026, 3, 1), QTime(12, 0, 0));
    // Round ranges make the middle easy to name: 12:00:50 on the time axis, 5 on the left and 150
    // on the right.
    chart.AxisX->setRange(t0, t0.addSecs(100));
    chart.AxisY->setRange(0, 10);
    chart.AxisY2->setRange(100, 200);
    QCoreApplication::processEvents();
    const QRectF plot = chart.InstValChart->plotArea();
    // Goes from chart to scene to view coordinates, because a graphics view gets its mouse events
    // in pixels of the viewport.
    const QPoint mid = chart.ChartView->mapFromScene(chart.InstValChart->mapToScene(plot.center()));
    QMouseEvent move(QEvent::MouseMove, QPointF(mid), chart.ChartView->viewport()->mapToGlobal(QPointF(mid)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the read-out fields are filled when it returns.
    QCoreApplication::sendEvent(chart.ChartView->viewport(), &move);
    // Within a pixel of the middle of 12:00:00 .. 12:01:40.
    const QTime x = QTime::fromString(chart.ReadOut_X_Edit->text().right(8), QStringLiteral("HH:mm:ss"));
    EXPECT_LE(std::abs(x.secsTo(QTime(12, 0, 50))), 1) << chart.ReadOut_X_Edit->text().toStdString();
    EXPECT_TRUE(chart.ReadOut_X_Edit->text().startsWith(QStringLiteral("01.03.2026")));
    bool ok = false;
    // The tolerances, 0.2 of 10 and 2 of 100, are both two percent of the axis and leave room for
    // rounding to a pixel.
    EXPECT_NEAR(QLocale().toDouble(chart.ReadOut_Y_Edit->text(), &ok), 5.0, 0.2);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(QLocale().toDouble(chart.ReadOut_Y2_Edit->text(), &ok), 150.0, 2.0);
    const QString before = chart.ReadOut_Y_Edit->text();
    chart.ShowReadOut(QPoint(0, 0));  // outside the plot area
    // Outside the plot area the last reading stays in the field.
    EXPECT_EQ(chart.ReadOut_Y_Edit->text(), before);
    QLocale::setDefault(old);
}

namespace {

// Fills the series editor once it is open and leaves it through the button with that text.
void AnswerEditor(TSeriesEditor_Form *editor, const QString &button)
{
    // Has to be called before the editor opens: the timer waits for the event loop that runs while
    // the editor is open. Tied to the editor, it does not fire after the editor is destroyed.
    QTimer::singleShot(0, editor, [editor, button] {
        editor->LineWidth_Edit->setText(QStringLiteral("5"));
        editor->LineType_ComboBox->setCurrentIndex(1);  // psDash
        editor->SecAxis_CheckBox->setChecked(true);
        editor->MarkPoints_CheckBox->setChecked(false);
        // Buttons are found by their visible text; a text that matches none would leave the editor
        // open.
        for (QPushButton *b : editor->findChildren<QPushButton *>())
            if (b->text() == button)
                b->click();
    });
}

}  // namespace

TEST(TInstValChart_Form, SeriesEditorOkAppliesTheLineAndCancelKeepsIt)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    chart.show();
    chart.AddInstValues(Update(1));
    // The list must be filled before a row can be selected, and the selected row names the series
    // to edit.
    chart.UpdateSeriesList();
    chart.Series_CheckListBox->setCurrentRow(0);
    QLineSeries *s = chart.SeriesOf(0);
    ASSERT_NE(s, nullptr);
    const int width = s->pen().width();

    // Cancel comes first, while the line is still untouched. Both rounds enter the same values, so
    // the button alone makes the difference.
    AnswerEditor(chart.SeriesEditor_Form, QStringLiteral("Abbruch"));
    chart.PropertiesClick();
    EXPECT_EQ(s->pen().width(), width);
    EXPECT_FALSE(s->attachedAxes().contains(chart.AxisY2));

    AnswerEditor(chart.SeriesEditor_Form, QStringLiteral("Ok"));
    chart.PropertiesClick();
    EXPECT_EQ(chart.SeriesEditor_Form->windowTitle(), QStringLiteral("V0"));
    EXPECT_EQ(s->pen().width(), 5);
    EXPECT_EQ(s->pen().style(), Qt::DashLine);
    // The series changes sides: it is attached to the right axis and detached from the left one.
    EXPECT_TRUE(s->attachedAxes().contains(chart.AxisY2));
    EXPECT_FALSE(s->attachedAxes().contains(chart.AxisY));
    EXPECT_FALSE(TInstValChart_Form::MarksPoints(s));
    EXPECT_TRUE(chart.SecAxis_Group->isVisible());
    ASSERT_EQ(chart.SeriesPropLength(), 1);
    // The choice is kept in the series properties as well as on the line itself.
    EXPECT_TRUE(chart.aSeriesProp[0].bSecAxis);
    EXPECT_EQ(chart.aSeriesProp[0].iLineWidth, 5);
    EXPECT_FALSE(chart.aSeriesProp[0].bMarkPoints);
}

namespace {

// The colour the chart view shows at a point of chart values (plot area fractions from the
// bottom left corner).
QColor ShownAt(const TInstValChart_Form &chart, const QImage &shot, double fx, double fy)
{
    // fy counts upwards but scene coordinates grow downwards, hence the subtraction from the
    // bottom: 0.25 lies a quarter of the height above the lower edge.
    const QRectF plot = chart.InstValChart->plotArea();
    const QPointF at(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height());
    return shot.pixelColor(chart.ChartView->mapFromScene(chart.InstValChart->mapToScene(at)));
}

}  // namespace

TEST(TInstValChart_Form, PointsAreDrawnWhereTheirAxisPutsThemAndHiddenSeriesVanish)
{
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    StillAxes(chart);
    // StillAxes() covers the time axis and the left axis only, so the right one is switched to
    // manual here.
    chart.AutoScale_Y2_Axis_CheckBox->click();
    chart.AxisY->setRange(0, 10);
    chart.AxisY2->setRange(0, 100);
    TInstValuesUpdate u = Update(2);
    // Written as RRGGBB without alpha; on the screen they come out as pure red and blue.
    const QRgb colours[2] = {0xFF0000, 0x0000FF};
    for (int i = 0; i < 2; ++i) {
        u.values[i].iSeriesLineWidth = 3;
        u.values[i].iSeriesColor = int32_t(colours[i]);
        // A single point makes no line, so without its mark there would be nothing to find in the
        // picture.
        u.values[i].bSeriesMarkPoints = true;
    }
    u.values[0].dVal = 5;   // half way up the left axis
    u.values[1].dVal = 25;  // a quarter up the right one
    u.values[1].bSeriesSecAxis = true;
    chart.AddInstValues(u);
    QCoreApplication::processEvents();
    // The axes stood still: appending moved none of them.
    EXPECT_DOUBLE_EQ(chart.AxisY2->max(), 100.0);

    QImage shot = chart.ChartView->viewport()->grab().toImage();
    // The time axis reaches a minute to either side of now, so a point just added lies at half the
    // width.
    EXPECT_EQ(ShownAt(chart, shot, 0.5, 0.5), QColor(Qt::red));
    EXPECT_EQ(ShownAt(chart, shot, 0.5, 0.25), QColor(Qt::blue));
    EXPECT_NE(ShownAt(chart, shot, 0.5, 0.05), QColor(Qt::blue));  // not on the left axis' 25

    // Unticking a row hides that series alone; the red point has to stay where it was.
    chart.Series_CheckListBox->item(1)->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    shot = chart.ChartView->viewport()->grab().toImage();
    EXPECT_EQ(ShownAt(chart, shot, 0.5, 0.5), QColor(Qt::red));
    EXPECT_NE(ShownAt(chart, shot, 0.5, 0.25), QColor(Qt::blue));
}
