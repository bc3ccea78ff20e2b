// The calibration tab on a link to the simulated logger: the buttons in the grid, the password,
// the read into the grid and the buttons after a calibration job.
#include "LinkedWindow.h"

#include "logger/transfer/TVkrJobEngine.h"
#include "ui/TMyButton.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <QStyle>

#include <gtest/gtest.h>

using namespace link_fixture;

namespace {

const QString kPassword = QStringLiteral("Quorn nrouQ");

// A cell that never got an item reads as an empty string instead of dereferencing null.
QString Cell(const TConfig_Form &form, int row, int column)
{
    const QTableWidgetItem *item = form.AnalogIn_GainOffset_StringGrid->item(row, column);
    return item ? item->text() : QString();
}

int EnabledCalButtons(const TConfig_Form &form)
{
    int n = 0;
    for (const TMyButton *b : form.Cal_Buttons)
        n += b->isEnabled() ? 1 : 0;
    return n;
}

// The click does not start the job at once, so the helper first waits until iCFG_Cmd leaves zero.
// Calling settled() alone could see the idle state from before the job and return too early.
bool ReadGrid(LinkedWindow &w)
{
    w.form.ReadAnalogIn_Button->click();
    return PumpUntil([&] { return w.form.State.iCFG_Cmd != 0; }, LinkedWindow::kWaitMs) && w.settled();
}

}  // namespace

TEST(TConfig_FormCalibration, ButtonsSitInTheirCellsAndOnlyTheExactPasswordUnlocksThem)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    QTableWidget *grid = w.form.AnalogIn_GainOffset_StringGrid;
    // Button k sits in row k / 2 + 1 and column 3 + k % 2, so even numbers are "set default" and
    // odd ones "calibration". Button 12 is at row 7, column 3, and button 19 at row 10, column 4.
    for (int k : {0, 1, 12, 19}) {
        QWidget *cell = grid->cellWidget(k / 2 + 1, 3 + k % 2);
        ASSERT_EQ(cell, w.form.Cal_Buttons[size_t(k)]) << k;
        EXPECT_EQ(w.form.Cal_Buttons[size_t(k)]->text(), k % 2 ? "calibration" : "set default");
        EXPECT_EQ(w.form.Cal_Buttons[size_t(k)]->sFctName, QString::number(k));
    }
    EXPECT_EQ(EnabledCalButtons(w.form), 0);
    EXPECT_FALSE(w.form.SetDefAnalogIn_Button->isEnabled());
    EXPECT_EQ(w.form.Password_MaskEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.form.Password_MaskEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                            w.form.Password_MaskEdit),
              '#');

    w.form.Password_MaskEdit->setText(kPassword);
    EXPECT_EQ(EnabledCalButtons(w.form), 20);
    EXPECT_TRUE(w.form.SetDefAnalogIn_Button->isEnabled());
    // One extra character locks everything again, so the text is compared in full on each change.
    // Reading needs no password and stays enabled.
    w.form.Password_MaskEdit->setText(kPassword + "x");
    EXPECT_EQ(EnabledCalButtons(w.form), 0);
    EXPECT_FALSE(w.form.SetDefAnalogIn_Button->isEnabled());
    EXPECT_TRUE(w.form.ReadAnalogIn_Button->isEnabled());
}

TEST(TConfig_FormCalibration, ReadButtonProbesThenFillsTheGrid)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    // The logger sends plain unsigned integers. The gain is in millionths, so 1000000 shows as
    // 1.000000; the offset is a signed 32-bit value, so 4294967291, which is 2^32 - 5, shows as
    // -5.
    w.sim.setCalValue("AIN1_BOFF_G", "1000000");
    w.sim.setCalValue("AIN1_BOFF_O", "4294967291");
    // Opening the window already talked to the logger; clearing the record leaves just the read's
    // own commands to count.
    w.sim.clearCommands();

    ASSERT_TRUE(ReadGrid(w));
    EXPECT_EQ(w.sim.commands().first(), "SV");
    // The SV probe comes first, followed by 20 commands, matching a gain and an offset for each of
    // ten rows.
    EXPECT_EQ(w.sim.commands().size(), 21);
    EXPECT_EQ(Cell(w.form, 1, 1), "1.000000");
    EXPECT_EQ(Cell(w.form, 1, 2), "-5");
    EXPECT_EQ(Cell(w.form, 10, 2), "0");
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();
}

TEST(TConfig_FormCalibration, AfterASetDefaultJobTheButtonsFollowThePassword)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    w.form.Password_MaskEdit->setText(kPassword);

    w.form.Cal_Buttons[4]->click();
    ASSERT_EQ(w.form.State.iCFG_Cmd, VKR_JOB_WRITE_CAL_DEFAULTS);
    // While the job runs, only the button that started it stays enabled. Button 4 belongs to row
    // 3, whose gain cell is checked after the end.
    EXPECT_EQ(EnabledCalButtons(w.form), 1);
    EXPECT_TRUE(w.form.Cal_Buttons[4]->isEnabled());
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(EnabledCalButtons(w.form), 20);
    EXPECT_EQ(Cell(w.form, 3, 1), "1.000000");

    // The password goes while the job runs: the end of the job leaves everything locked.
    w.form.Cal_Buttons[4]->click();
    // The end of a job looks at the password again instead of restoring the button states from
    // before it.
    w.form.Password_MaskEdit->clear();
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(EnabledCalButtons(w.form), 0);
    EXPECT_FALSE(w.form.SetDefAnalogIn_Button->isEnabled());
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" | ").toStdString();

    // A disconnect that cuts the job off releases the buttons too.
    w.form.Password_MaskEdit->setText(kPassword);
    w.form.Cal_Buttons[4]->click();
    ASSERT_EQ(EnabledCalButtons(w.form), 1);
    w.form.Disconnect_ToolButton->click();
    // There is no wait here: the disconnect itself must end the job and release the buttons before
    // click() returns.
    EXPECT_EQ(EnabledCalButtons(w.form), 20);
    EXPECT_EQ(w.form.State.iCFG_Cmd, 0);
}

TEST(TConfig_FormCalibration, ScreenOfTheCalibrationTabAfterARead)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    LinkedWindow w(false);
    w.form.resize(1100, 720);
    ASSERT_TRUE(w.showAndSettle());
    w.sim.setCalValue("AIN1_BOFF_G", "1002345");
    w.sim.setCalValue("AIN1_BOFF_O", "4294967291");
    w.sim.setCalValue("PT100_G", "987654");
    w.sim.setCalValue("PT100_O", "120");
    // The grid's parent is the tab page itself, which setCurrentWidget needs to bring the tab
    // forward.
    w.form.PageControl1->setCurrentWidget(w.form.AnalogIn_GainOffset_StringGrid->parentWidget());
    ASSERT_TRUE(ReadGrid(w));
    // Entered after the read so that the picture shows the buttons enabled next to the values.
    w.form.Password_MaskEdit->setText(kPassword);
    QApplication::processEvents();
    EXPECT_TRUE(w.form.grab().save(QDir(folder).filePath(QStringLiteral("calibration_tab.png")), "PNG"));
}
