/*
 * Takes the progress form through a read and then a write, checking title, step limit, abort state
 * and centring.
 */
#include "logger/transfer/TReadWriteCfgProgress_Form.h"

#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TReadWriteCfgProgress_Form, HeaderBarAbortAndCentring)
{
    TReadWriteCfgProgress_Form form;
    EXPECT_EQ(form.objectName(), "ReadWriteCfgProgress_Form");
    EXPECT_EQ(form.Abbruch_Button->text(), "Abbruch");
    form.InitHeader(true, 10);
    EXPECT_EQ(form.windowTitle(), "Lesen der Konfiguration");
    form.StepBy(4);
    form.StepBy(40);  // never past the maximum, where the bar would ignore the value
    EXPECT_EQ(form.Position(), 10);
    form.Abbruch_Button->click();
    EXPECT_TRUE(form.GetAbortState());
    // A new header starts a new run: abort state and position of the read must be gone.
    form.InitHeader(false, 3);
    EXPECT_EQ(form.windowTitle(), "Schreiben der Konfiguration");
    EXPECT_FALSE(form.GetAbortState());
    EXPECT_EQ(form.Position(), 0);
    EXPECT_EQ(form.Maximum(), 3);

    form.setFixedSize(201, 101);
    form.SetPosition(100, 50, 801, 601);
    // The top edge is passed before the left: x = 50 + 400 - 100 = 350, y = 100 + 300 - 50 = 350.
    EXPECT_EQ(form.pos(), QPoint(50 + 400 - 100, 100 + 300 - 50));
}
