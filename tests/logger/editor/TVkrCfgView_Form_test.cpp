/*
 * Checks the picture of the terminal strip: which terminals a selected channel or device marks,
 * which wire bridges it needs, how the two grids fit the picture and where the view goes beside
 * its window. Selection goes through SetSelTerminalIndex(), after which the view is rendered and
 * colours are read at the rectangles it reports, so these tests follow the layout instead of fixed
 * pixels. The layout and position functions are also tested alone with plain numbers.
 */
#include "logger/editor/TVkrCfgView_Form.h"

#include "logger/model/TConfigState.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

const QColor kBridge(236, 102, 8);

// A small configuration with one analogue input and one half-duplex sensor on COM2. Both lists are
// reset first, so entries not set here stay unused.
struct Config {
    tChannelDescList channels;
    tDeviceDescList devices;
    tVKR_GeneralSettings gen;

    Config()
    {
        DeInitChDescList(channels);
        DeInitDevDescList(devices);
        devices[0].uDevType = enDevType_UNIVERSALLOGGER;
        devices[2].uDevType = enDevType_CommonSensor;
        devices[2].uComPortNo = COM2;
        devices[2].uComPortTyp = enCOM_TYPE_HALF_DUPLEX;
        ChannelDesc_t &input2 = channels[0];
        input2.uChType = enChType_MEAN;
        input2.uAdcChannel = enAdcCh_extADC_1;
        input2.uSensorSupply = enChSensSupply_Sw_5V;
        ChannelDesc_t &sensor = channels[1];
        sensor.uChType = enChType_MEAN;
        sensor.uAdcChannel = enAdcCh_COMMON_SENSOR;
        // Ties this channel to devices[2], where the port and its type are kept.
        sensor.uDevDescIndex = 2;
        sensor.uSensorSupply = enChSensSupply_12V;
    }
    // Pass -1 for the side that is not selected. The view gets pointers to the lists, so the tests
    // create the configuration before the view and let it live longer.
    void select(TVkrCfgView_Form &view, int ch, int dev) const
    {
        view.SetSelTerminalIndex(ch, dev, &channels, &devices, &gen);
    }
};

// The colour of a terminal's cell in the rendered view, read off a corner the number leaves free.
QColor CellColour(const QImage &image, const TVkrCfgView_Form &view, int terminal)
{
    const QRect cell = view.TerminalRect(terminal);
    return image.pixelColor(cell.topLeft() + QPoint(2, 2));
}

QImage Render(TVkrCfgView_Form &view)
{
    // The view has to be shown and its events handled before grabbing, so that the grids have
    // their final geometry.
    view.show();
    QApplication::processEvents();
    return view.grab().toImage();
}

}  // namespace

TEST(TVkrCfgView_Form, AChannelPaintsItsTerminalsYellowAndItsSupplyRed)
{
    Config cfg;
    TVkrCfgView_Form view;
    cfg.select(view, 0, -1);
    const QImage image = Render(view);
    for (int t : {16, 17})
        EXPECT_EQ(CellColour(image, view, t), QColor(Qt::yellow)) << t;
    // Supplies are marked beyond the selection: 32 and 33 belong to the sensor's channel although
    // input 2 is selected.
    for (int t : {15, 18, 32, 33})  // input 2's 5 V and the sensor's COM supply
        EXPECT_EQ(CellColour(image, view, t), QColor(Qt::red)) << t;
    for (int t : {1, 14, 19, 26, 27, 34, 52})
        EXPECT_EQ(CellColour(image, view, t), QColor(Qt::white)) << t;
    EXPECT_TRUE(view.Bridges().isEmpty());
}

TEST(TVkrCfgView_Form, AHalfDuplexSensorOnCom2GetsItsTwoBridges)
{
    Config cfg;
    TVkrCfgView_Form view;
    cfg.select(view, -1, 2);
    const QImage image = Render(view);
    for (int t : {34, 35, 38})
        EXPECT_EQ(CellColour(image, view, t), QColor(Qt::yellow)) << t;
    // Terminal 36 is joined by a bridge but stays white; being bridged does not mark a terminal.
    EXPECT_EQ(CellColour(image, view, 36), QColor(Qt::white));

    const QList<QPolygon> bridges = view.Bridges();
    ASSERT_EQ(bridges.size(), 2);
    const QRect t34 = view.TerminalRect(34), t36 = view.TerminalRect(36);
    const QRect t35 = view.TerminalRect(35), t37 = view.TerminalRect(37);
    const int gridTop = view.Klemmen27_52_StringGrid->geometry().top();
    // A bridge goes up from the first terminal, across and down to the second. This one crosses at
    // half the free height and the other at y = 8, so their horizontal parts stay apart.
    EXPECT_EQ(bridges[0], QPolygon({QPoint(t34.center().x(), t34.top()), QPoint(t34.center().x(), gridTop / 2),
                                    QPoint(t36.center().x(), gridTop / 2), QPoint(t36.center().x(), t36.top())}));
    EXPECT_EQ(bridges[1], QPolygon({QPoint(t35.center().x(), t35.top()), QPoint(t35.center().x(), 8),
                                    QPoint(t37.center().x(), 8), QPoint(t37.center().x(), t37.top())}));
    // The bridge is drawn in orange above the grid, halfway between 34 and 36.
    const QPoint onBridge((t35.center().x() + t36.center().x()) / 2, gridTop / 2);
    // The point lies between 35 and 36, clear of the upright that the second bridge has at the
    // centre of 35.
    EXPECT_EQ(image.pixelColor(onBridge), kBridge);

    // A new selection drops the bridges and the marks.
    view.ResetAllTerminalInd();
    const QImage reset = view.grab().toImage();
    EXPECT_NE(reset.pixelColor(onBridge), kBridge);
    EXPECT_EQ(CellColour(reset, view, 34), QColor(Qt::white));
}

TEST(TVkrCfgView_Form, GridsCoverThePictureAndTheViewKeepsItsWidth)
{
    TVkrCfgView_Form view;
    const TStripLayout layout = StripLayout(view.size());
    EXPECT_LT(layout.iWidthDiff, 3);
    EXPECT_EQ(view.Klemmen27_52_StringGrid->geometry(), layout.upperGrid);
    EXPECT_EQ(view.Klemmen1_26_StringGrid->geometry(), layout.lowerGrid);
    const int width = view.width();
    // The extra 50 pixels must be given back once the view is shown, because its width is fitted
    // to the columns.
    view.resize(width + 50, view.height());
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.width(), width);
    // Terminal 27 sits above terminal 1, 52 above 26.
    EXPECT_EQ(view.TerminalRect(27).left(), view.TerminalRect(1).left());
    EXPECT_LT(view.TerminalRect(52).bottom(), view.TerminalRect(26).top());
}

TEST(VkrCfgViewLayout, GridsAtTheirShareOfThePicture)
{
    const TStripLayout layout = StripLayout(QSize(960, 420));
    EXPECT_EQ(layout.upperGrid, QRect(20, 21, 916, 50));
    EXPECT_EQ(layout.lowerGrid, QRect(20, 340, 916, 50));
    EXPECT_EQ(layout.iRowHeight, 48);
    EXPECT_EQ(layout.iColWidth, 34);
    EXPECT_EQ(layout.iWidthDiff, 5);
    // Narrowing the view by 3 pixels, from 960 to 957, lowers the leftover from 5 to 2. Fitting
    // 957 again gives 957, so repeated resizing settles instead of shrinking the view further.
    EXPECT_EQ(FittedStripWidth(QSize(960, 420)), 957);
    EXPECT_EQ(StripLayout(QSize(957, 420)).iWidthDiff, 2);
    EXPECT_EQ(FittedStripWidth(QSize(957, 420)), 957);
}

TEST(VkrCfgViewLayout, TheViewGoesToTheSideWithMoreRoom)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize view(957, 420);
    struct Case {
        QRect window;
        QPoint expected;
        const char *what;
    };
    // The height is centred on the window: 100 + (500 - 420) / 2 = 140. In the first case 1220
    // pixels are free on the right and 100 on the left, so x is the window's right edge, 700. In
    // the second the right has 820, too few for 957, so x becomes 1920 - 957 = 963. On the left,
    // 1000 - 957 gives 43, while 900 - 957 is negative and becomes 0.
    const Case cases[] = {
        {QRect(100, 100, 600, 500), QPoint(700, 140), "right of the window"},
        {QRect(100, 100, 1000, 500), QPoint(963, 140), "against the right edge"},
        {QRect(1000, 100, 600, 500), QPoint(43, 140), "left of the window"},
        {QRect(900, 100, 900, 500), QPoint(0, 140), "against the left edge"},
        {QRect(1500, 0, 600, 1080), QPoint(543, 330), "window past the right edge"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VkrCfgViewPosition(c.window, view, screen), c.expected) << c.what;
    // Free room is measured from the screen's own edges: 100 pixels on the left and 1220 on the
    // right, so the view starts at 2020 + 600 = 2620.
    EXPECT_EQ(VkrCfgViewPosition(QRect(2020, 100, 600, 500), view, QRect(1920, 0, 1920, 1080)), QPoint(2620, 140))
        << "second screen";
}

TEST(TVkrCfgView_Form, SetPositionPlacesTheViewBesideTheWindow)
{
    TVkrCfgView_Form view;
    // The view is shown first because the placement uses the frame size, which includes the window
    // decoration.
    view.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A narrow window at the left screen edge leaves the room on its right.
    const QRect window(screen.left(), screen.top() + 10, 40, 300);
    view.SetPosition(window.top(), window.left(), window.width(), window.height());
    EXPECT_EQ(view.frameGeometry().topLeft(), VkrCfgViewPosition(window, view.frameGeometry().size(), screen));
    EXPECT_EQ(view.frameGeometry().center().y(), window.center().y());
}

TEST(TVkrCfgView_Form, Screenshot)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    Config cfg;
    TVkrCfgView_Form view;
    cfg.select(view, -1, 2);
    EXPECT_TRUE(Render(view).save(QDir(folder).filePath(QStringLiteral("terminal_strip_com2_half_duplex.png")), "PNG"));
    // The same view is used again, so this selection replaces the marks and bridges of the one
    // before.
    cfg.select(view, 0, -1);
    EXPECT_TRUE(Render(view).save(QDir(folder).filePath(QStringLiteral("terminal_strip_input2.png")), "PNG"));
}
