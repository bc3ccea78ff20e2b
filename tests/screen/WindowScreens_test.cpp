// The program's windows on a 1280x800 screen (the test program's offscreen platform has one):
// each opens inside the screen at its opening size, with its buttons on it and no text cut.
#include "app/AppTestSupport.h"
#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TGenIniFile_Form.h"
#include "logger/editor/EditorForms.h"
#include "logger/editor/TConfig_Form.h"
#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "logger/editor/TVkr_OnlineMode_Form.h"
#include "logger/editor/TSelectVkrDeviceTypeForm.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "screen/ScreenChecks.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TInstValChart_Form.h"
#include "terminal/TInstValues_Form.h"
#include "terminal/TMODBUS_DevId_Form.h"
#include "terminal/TTerminal_Form.h"
#include "terminal/TerminalForms.h"
#include "ui/Prompts.h"

#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QChartView>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QToolButton>
#include <QCheckBox>

#include <algorithm>

using namespace screen_checks;

namespace {

// Puts one fault on each line. The expectations stream it into their messages, which GoogleTest
// evaluates only on failure, so a failing check measures its window a second time.
QString Joined(const QStringList &faults)
{
    return faults.join(QLatin1Char('\n'));
}

// Works on the program's global window pointers. They can be used once StartAll has run, and
// TearDown destroys the windows again, so a test that changes pages, sizes or device details
// leaves nothing in them for the next one.
class Screens : public AppFixture
{
protected:
    // Destroys the groups in the reverse of the order StartAll creates them, and before the base
    // fixture takes down what it set up itself.
    void TearDown() override
    {
        DestroyEditorForms();
        DestroyDescriptionForms();
        DestroyTerminalForms();
        AppFixture::TearDown();
    }

    // All windows, as the program creates them at start, and the main window shown.
    TMainForm &StartAll()
    {
        CreateAppForms();
        CreateTerminalForms();
        // Reads MainForm->IniDeviceList, so MainForm must exist before this call.
        CreateDescriptionForms(MainForm->IniDeviceList);
        CreateEditorForms();
        MainForm->show();
        // show() leaves part of the layout to posted events. Without this round a test could
        // measure a geometry that is about to change.
        QApplication::processEvents();
        return *MainForm;
    }

    // Shows a window as its owner would (not modally: the test goes on), and lays it out.
    static void Open(QWidget *w)
    {
        w->show();
        QApplication::processEvents();
    }

    // Each window opened in turn, its faults, and closed again.
    static QStringList FaultsOfEach(const QList<QWidget *> &windows)
    {
        QStringList faults;
        for (QWidget *w : windows) {
            // A null pointer, such as a findChild without a match, is reported as a fault and
            // skipped, so the windows after it are still checked.
            if (!w) {
                faults << QStringLiteral("a window is missing");
                continue;
            }
            Open(w);
            // Measured while the window is visible and before hide(), so the windows are judged
            // one at a time.
            faults << ScreenFaults(w);
            w->hide();
        }
        return faults;
    }

    // Device details for the terminal tests, which hand them to SetDeviceDetails before opening
    // the window. The interpreter's name comes from the program's own table by its enum index, so
    // it cannot differ in spelling from what the program knows.
    static TTerminalDeviceDetails ModbusRtuDevice()
    {
        TTerminalDeviceDetails d;
        d.DevPara.sName = QStringLiteral("unknown device");
        d.DevPara.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]);
        d.DevPara.sPort = QStringLiteral("COM97");
        d.DevPara.sBaudrate = QStringLiteral("9600");
        d.DevPara.iDatabits = 8;
        d.DevPara.sId = QStringLiteral("01");
        return d;
    }
};

}  // namespace

// Takes the main window without and with its details, then the configuration window at its opening
// size, on each page, at its minimum size and maximized, and last its companions while it is still
// open.
TEST_F(Screens, TheMainWindowTheConfigurationWindowAndTheirCompanionsOpenInsideTheScreen)
{
    StartAll();
    EXPECT_TRUE(ScreenFaults(MainForm).isEmpty()) << Joined(ScreenFaults(MainForm)).toStdString();
    MainForm->ShowDetails(true);
    // The details change the window's contents, so the layout has to settle again before the
    // second check.
    QApplication::processEvents();
    EXPECT_TRUE(ScreenFaults(MainForm).isEmpty()) << Joined(ScreenFaults(MainForm)).toStdString();

    Open(Config_Form);
    // Qt does not let a window shrink below its minimum size. A minimum larger than the available
    // area could therefore never be made to fit, whatever the opening size.
    EXPECT_LE(Config_Form->minimumSize().width(), Available().width());
    EXPECT_LE(Config_Form->minimumSize().height(), Available().height());
    EXPECT_TRUE(ScreenFaults(Config_Form).isEmpty()) << Joined(ScreenFaults(Config_Form)).toStdString();
    // Every page, the general settings with their right-hand column included.
    auto *pages = Config_Form->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
    // ASSERT rather than EXPECT, because the pointer is dereferenced from here on and a null has
    // to end the test.
    ASSERT_TRUE(pages);
    for (int i = 0; i < pages->count(); ++i) {
        // A hidden tab is made visible first, so that its page can become the current one and be
        // measured like the rest.
        pages->setTabVisible(i, true);
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        // The tab's text leads the message, because the faults alone do not tell which page was in
        // front.
        EXPECT_TRUE(ScreenFaults(Config_Form).isEmpty()) << pages->tabText(i).toStdString() << "\n"
                                                          << Joined(ScreenFaults(Config_Form)).toStdString();
    }
    // At its minimum size the tool bars wrap onto more lines, each caption whole, above the pages.
    Config_Form->resize(Config_Form->minimumSize());
    QApplication::processEvents();
    EXPECT_TRUE(ScreenFaults(Config_Form).isEmpty()) << Joined(ScreenFaults(Config_Form)).toStdString();
    auto *bar = Config_Form->findChild<QWidget *>(QStringLiteral("ToolBar1"));
    ASSERT_TRUE(bar);
    // A button's geometry is given in its parent's coordinates, so it is compared with the bar's
    // rect(), which starts at 0,0, and not with the bar's geometry(). Hidden buttons are passed
    // over. A button that did not wrap would reach beyond the right edge and fail.
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        EXPECT_TRUE(b->isHidden() || bar->rect().contains(b->geometry())) << NameOf(b).toStdString();
    // QRect::bottom() is y + height - 1: a bar at y 0 that is 60 high ends at 59, and pages
    // starting at 60 pass.
    EXPECT_LE(bar->geometry().bottom(), pages->window()->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->geometry().top());
    Config_Form->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(ScreenFaults(Config_Form).isEmpty()) << Joined(ScreenFaults(Config_Form)).toStdString();
    // Leaves the maximized state before the companions open, so they meet an owner of ordinary
    // size.
    Config_Form->showNormal();

    // The error list is looked up as a child of the configuration window, the others are globals.
    // If the lookup finds nothing, FaultsOfEach reports the null as a missing window.
    const QStringList faults = FaultsOfEach({Config_Form->findChild<TCfgErrorList_Form *>(), ArchCfg_Form,
                                             VkrCfgView_Form, Vkr_OnlineMode_Form, IO_Data_Form,
                                             SelectVkrDeviceTypeForm, GenIniFile_Form});
    EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
    Config_Form->hide();
}

// The device is set before the window opens, so the terminal is measured in the state it has for a
// Modbus RTU device. The device identification window is reached through the terminal itself.
TEST_F(Screens, TheTerminalAndItsCompanionsOpenInsideTheScreen)
{
    StartAll();
    TerminalForm->SetDeviceDetails(ModbusRtuDevice());
    Open(TerminalForm);
    EXPECT_TRUE(ScreenFaults(TerminalForm).isEmpty()) << Joined(ScreenFaults(TerminalForm)).toStdString();
    const QStringList faults = FaultsOfEach({InstValues_Form, InstValChart_Form, IO_Data_Form, TerminalForm->DevIdForm()});
    EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
    TerminalForm->close();
}

// Brings the manual register page to the front with a five-digit address and the function that
// reads input registers, then checks at two sizes that the address can be read in full in its edit
// field.
TEST_F(Screens, TheModbusManualPageShowsItsCaptionsAndAddressesAtTheTerminalsOpeningAndMinimumSize)
{
    StartAll();
    TerminalForm->SetDeviceDetails(ModbusRtuDevice());
    Open(TerminalForm);
    TerminalForm->Modbus_PageControl->setCurrentWidget(TerminalForm->manual_register_TabSheet);
    TerminalForm->RegisterAddress_Edit->setText(QStringLiteral("30001"));
    TerminalForm->FunctionCode_ComboBox->setCurrentIndex(int(enFCT_CODE_READ_INPUT_REGS));
    // The settings' default size is raised to the minimum width; the minimum itself.
    for (const QSize size : {QSize(748, 455), TerminalForm->minimumSize()}) {
        TerminalForm->resize(size);
        QApplication::processEvents();
        // Qt raises a size below the minimum without an error. This check makes sure that the size
        // asked for is the one being measured.
        EXPECT_EQ(TerminalForm->size(), size);
        EXPECT_TRUE(ScreenFaults(TerminalForm).isEmpty()) << size.height() << "\n" << Joined(ScreenFaults(TerminalForm)).toStdString();
        EXPECT_TRUE(ShowsWholeText(TerminalForm->RegisterAddress_Edit)) << TerminalForm->RegisterAddress_Edit->width();
    }
    TerminalForm->close();
}

// The saved main and terminal windows are 1920 wide, more than the 1280 there are, and the
// MeasValForm entry starts at 1500,900, beyond both the right and the bottom edge.
TEST_F(Screens, AWindowSizeSavedOnALargeScreenOpensInsideTheSmallOne)
{
    // Written before StartAll, so that the saved sizes are in place when the windows are created.
    WriteFile(SettingsFile(), "[Window Settings]\n"
                              "MainForm Top=0\nMainForm Left=0\nMainForm Width=1920\nMainForm Height=1061\n"
                              "TerminalForm Top=300\nTerminalForm Left=700\nTerminalForm Width=1920\nTerminalForm Height=1061\n"
                              "MeasValForm Top=900\nMeasValForm Left=1500\nMeasValForm Width=543\nMeasValForm Height=338\n");
    StartAll();
    EXPECT_TRUE(ScreenFaults(MainForm).isEmpty()) << Joined(ScreenFaults(MainForm)).toStdString();
    // Strictly less: a main window exactly as wide as the screen fails as well.
    EXPECT_LT(MainForm->width(), 1280);
    for (QWidget *w : std::initializer_list<QWidget *>{TerminalForm, InstValues_Form}) {
        Open(w);
        EXPECT_TRUE(ScreenFaults(w).isEmpty()) << Joined(ScreenFaults(w)).toStdString();
        w->hide();
    }
}

// Each dialog is opened with the configuration window at a known place, and the centres of the two
// frames are compared after the dialog has taken its final size.
TEST_F(Screens, DialogsOpenCentredOnTheConfigurationWindowByTheSizeTheyShowWith)
{
    StartAll();
    Open(Config_Form);
    Config_Form->move(100, 40);
    QApplication::processEvents();
    // frameGeometry() includes the title bar and borders. The dialogs are measured the same way
    // below, so frame is compared with frame.
    const QPoint centre = Config_Form->frameGeometry().center();
    for (QWidget *w : std::initializer_list<QWidget *>{SelCalcMode_Form, CfgInputCh_Form, SelCh2CpyAllCh_Form}) {
        Open(w);
        const QPoint shown = w->frameGeometry().center();
        // manhattanLength() is the sum of both distances: 3 across and 3 down gives 6 and passes,
        // 4 and 3 gives 7 and fails.
        EXPECT_LE((shown - centre).manhattanLength(), 6)
            << NameOf(w).toStdString() << " centre " << shown.x() << "," << shown.y() << " owner " << centre.x() << "," << centre.y();
        EXPECT_TRUE(ScreenFaults(w).isEmpty()) << Joined(ScreenFaults(w)).toStdString();
        w->hide();
    }
    Config_Form->hide();
}

// Takes its list from Qt instead of naming the windows, so a window added to the start-up code
// later is checked without a change here.
TEST_F(Screens, EveryWindowCreatedAtStartShowsInsideTheScreenWithItsCaptionWhole)
{
    StartAll();
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Windows of other types, such as popups and tool tips, and those without an object name
        // are left out. The main window is left out because StartAll already shows it and
        // FaultsOfEach would hide it.
        if (!w->objectName().isEmpty() && (type == Qt::Window || type == Qt::Dialog) && w != MainForm)
            windows.append(w);
    }
    const QStringList faults = FaultsOfEach(windows);
    EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
}

// InputBox is modal and does not return until its box is closed, so the check has to run from
// inside the box's own event loop.
TEST_F(Screens, AnInputBoxIsWideEnoughForItsCaption)
{
    StartAll();
    QStringList faults;
    // Queued before the box exists, and run once the box's event loop turns. Capturing faults by
    // reference is sound because InputBox returns only after the box has closed, while the
    // variable is still alive.
    QTimer::singleShot(0, [&faults] {
        QWidget *box = QApplication::activeModalWidget();
        // ASSERT_TRUE returns from the lambda only. The failure is recorded, but the test goes on
        // after InputBox.
        ASSERT_TRUE(box);
        faults = ScreenFaults(box);
        // Ends the modal loop. Without it InputBox would wait for a user and the test would hang.
        box->close();
    });
    QtPrompts prompts;
    prompts.InputBox(QStringLiteral("Passwort für den Parameter FB"), QStringLiteral("Passwort:"), QStringLiteral("861"));
    EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
}

// Reads the axis labels back from the chart's graphics scene, at the opening and at the minimum
// size, where there is the least room for them.
TEST_F(Screens, TheChartHasItsCaptionAndShowsWholeDateTimeLabels)
{
    StartAll();
    Open(InstValChart_Form);
    EXPECT_FALSE(InstValChart_Form->windowTitle().isEmpty());
    InstValChart_Form->DateTime_X_Axis_CheckBox->setChecked(true);
    // The start of the range is also the axis's first tick, which makes one label's text known in
    // advance: 2026.12.27 above 06:23:00. The two parts may be joined by a newline or by the line
    // separator U+2028.
    const QDateTime start(QDate(2026, 12, 27), QTime(6, 23, 0));
    InstValChart_Form->AxisX->setRange(start, start.addSecs(90));
    for (const QSize size : {InstValChart_Form->size(), InstValChart_Form->minimumSize()}) {
        InstValChart_Form->resize(size);
        QApplication::processEvents();
        // Collected anew for each size, because the chart shortens its labels to the room they
        // have. A shortened text ends in three dots or in the single character U+2026.
        QStringList labels;
        for (QGraphicsItem *item : InstValChart_Form->ChartView->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                labels << text->toPlainText();
        EXPECT_TRUE(std::none_of(labels.cbegin(), labels.cend(),
                                 [](const QString &l) { return l.endsWith(QStringLiteral("...")) || l.endsWith(QChar(0x2026)); }))
            << size.width() << ": " << labels.join(QStringLiteral(" | ")).toStdString();
        // The date above the time.
        EXPECT_TRUE(labels.contains(QStringLiteral("2026.12.27\n06:23:00")) || labels.contains(QStringLiteral("2026.12.27\u2028""06:23:00")))
            << labels.join(QStringLiteral(" | ")).toStdString();
    }
    InstValChart_Form->hide();
}

// A grid whose row 0 holds the column titles, as the online values and device identification
// windows have: each title fits its column in the font it is drawn with.
QStringList CutTitles(const QTableWidget *grid, const QFont &font, int padding)
{
    QStringList cut;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *item = grid->item(0, c);
        // With a padding of 4, a title 60 pixels wide needs a column of 64; at 63 it is reported
        // with the grid's name and the column's width. A cell without an item has no title to cut.
        if (item && grid->columnWidth(c) < QFontMetrics(font).horizontalAdvance(item->text()) + padding)
            cut << QStringLiteral("%1 \"%2\" %3").arg(NameOf(grid), item->text()).arg(grid->columnWidth(c));
    }
    return cut;
}

TEST_F(Screens, TheTitleRowsOfTheOnlineAndDeviceIdentificationGridsFitTheirColumns)
{
    StartAll();
    Open(Vkr_OnlineMode_Form);
    // The online grids' titles are measured in this bold font with 4 pixels to spare, the device
    // identification grid's in the grid's own font with 6.
    QFont bold(QStringLiteral("Tahoma"), 8);
    bold.setBold(true);
    QStringList cut;
    for (const char *name : {"OM_Data_StringGrid", "OM_COM1_StringGrid", "OM_COM2_StringGrid"}) {
        auto *grid = Vkr_OnlineMode_Form->findChild<QTableWidget *>(QLatin1String(name));
        ASSERT_TRUE(grid) << name;
        cut << CutTitles(grid, bold, 4);
    }
    TMODBUS_DevId_Form *devId = TerminalForm->DevIdForm();
    Open(devId);
    auto *grid = devId->findChild<QTableWidget *>(QStringLiteral("DevId_StringGrid"));
    ASSERT_TRUE(grid);
    cut << CutTitles(grid, grid->font(), 6);
    EXPECT_TRUE(cut.isEmpty()) << Joined(cut).toStdString();
}

// Opens the window twice with the grid's page behind another one, so the columns have to be right
// when the page comes to the front, not just when the window is shown.
TEST_F(Screens, TheTimeSliceGridKeepsItsTextsWholeInALaterOpening)
{
    StartAll();
    auto *pages = Config_Form->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
    auto *grid = Config_Form->findChild<QTableWidget *>(QStringLiteral("GenSett_TimeSlices_StringGrid"));
    ASSERT_TRUE(pages && grid);
    // Run after each opening, and once more for the message on failure. It lists each cut cell by
    // row, column, text and column width.
    const auto cutCells = [grid] {
        // Captions, in row 0 and column 0, are drawn bold.
        QFont bold = grid->font();
        bold.setBold(true);
        QStringList cut;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem *item = grid->item(r, c);
                    item && grid->columnWidth(c) < QFontMetrics(r == 0 || c == 0 ? bold : grid->font()).horizontalAdvance(item->text()) + 4)
                    cut << QStringLiteral("%1,%2 \"%3\" %4").arg(r).arg(c).arg(item->text()).arg(grid->columnWidth(c));
        return cut;
    };
    // First opening on another page, then the general settings; later a smaller window, shown
    // again while another page is in front.
    pages->setCurrentIndex(enPageDevDesc);
    Open(Config_Form);
    pages->setTabVisible(enPageGeneralSettings, true);
    pages->setCurrentIndex(enPageGeneralSettings);
    QApplication::processEvents();
    EXPECT_TRUE(cutCells().isEmpty()) << Joined(cutCells()).toStdString();
    Config_Form->hide();
    pages->setCurrentIndex(enPageDevDesc);
    // Resized while hidden and with the other page current, so the grid is not on view when the
    // window's size changes.
    Config_Form->resize(Config_Form->minimumSize());
    Open(Config_Form);
    pages->setTabVisible(enPageGeneralSettings, true);
    pages->setCurrentIndex(enPageGeneralSettings);
    QApplication::processEvents();
    EXPECT_TRUE(cutCells().isEmpty()) << Joined(cutCells()).toStdString();
    // Row 1 is the first below the captions; it has to be high enough for one line of the grid's
    // font.
    EXPECT_GE(grid->rowHeight(1), grid->fontMetrics().height());
    Config_Form->hide();
}

// Tries each entry of the type list, because the choice can change what the dialog shows and so
// move the label away from its control.
TEST_F(Screens, TheDeviceTypeDialogsCaptionsStandOnTheirControls)
{
    StartAll();
    Open(SelectVkrDeviceTypeForm);
    // Distance from the lower edge of the label's text to the control, for text centred vertically
    // in its label. A label at y 10, 40 high with a size hint of 16, has its text end at 10 + 28 =
    // 38; a control at 50 gives 12. Both y values must count from the same parent. A missing label
    // gives 9999, which fails the limit of 16.
    const auto gapBelow = [](const char *labelName, QWidget *control) {
        auto *label = control->window()->findChild<QLabel *>(QLatin1String(labelName));
        return label ? control->y() - (label->y() + (label->height() + label->sizeHint().height()) / 2) : 9999;
    };
    auto *types = SelectVkrDeviceTypeForm->findChild<QComboBox *>(QStringLiteral("VkrDevTypes_ComboBox"));
    ASSERT_TRUE(types);
    EXPECT_LT(gapBelow("VkrDevTypes_Label", types), 16);
    for (int i = 0; i < types->count(); ++i) {
        types->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_LT(gapBelow("VkrDevTypes_Label", types), 16) << types->itemText(i).toStdString();
        EXPECT_TRUE(ScreenFaults(SelectVkrDeviceTypeForm).isEmpty()) << Joined(ScreenFaults(SelectVkrDeviceTypeForm)).toStdString();
    }
    SelectVkrDeviceTypeForm->hide();
}
