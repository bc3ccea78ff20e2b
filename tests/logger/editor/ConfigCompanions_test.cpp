// The windows the configuration window shows beside itself take a user's input while it runs
// modally, and its close takes them along.
#include "logger/editor/TConfig_Form.h"

#include "ArchiveFixtures.h"
#include "LinkedWindow.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "logger/transfer/TReadWriteCfgProgress_Form.h"
#include "support/EventPump.h"
#include "support/UserInput.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalForms.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using link_fixture::LinkedWindow;

namespace {

QRect TitleBar(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    return QRect(frame.left(), frame.top(), frame.width(), window.geometry().top() - frame.top());
}

QRect OnScreen(const QWidget &w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

}  // namespace

TEST(ConfigCompanions, EveryCompanionTakesInputWhileTheWindowRunsModallyAndClosesWithIt)
{
    Satellites sat;
    TIO_Data_Form ioData;
    IO_Data_Form = &ioData;
    {
        LinkedWindow w(true);
        w.form.IO_Data_CheckBox->setChecked(true);
        TReadWriteCfgProgress_Form *progress = w.form.JobEngine().ProgressForm();
        const int result = RunModally(&w.form, [&] { return w.form.ShowModal(); }, [&] {
            ASSERT_TRUE(w.settled());
            // The read on show filled the tree; the configuration's faults are listed beside it.
            ASSERT_TRUE(w.form.CfgErrorList_Form->isVisible());
            // Placed off the window's title bar, not at the screen's corner over the tree.
            EXPECT_FALSE(w.form.CfgErrorList_Form->frameGeometry().intersects(TitleBar(w.form)));
            EXPECT_FALSE(sat.view.frameGeometry().intersects(TitleBar(w.form)));
            EXPECT_FALSE(sat.view.frameGeometry().intersects(OnScreen(*w.form.Ok_Button)));
            ClickAsUser(w.form.CfgErrorList_Form->OK_Button);
            EXPECT_FALSE(w.form.CfgErrorList_Form->isVisible());

            ASSERT_TRUE(ioData.isVisible());
            EXPECT_FALSE(ioData.IO_ASCII_RichEdit->toPlainText().isEmpty());
            ClickAsUser(ioData.ToolButton1);  // "Löschen"
            EXPECT_TRUE(ioData.IO_ASCII_RichEdit->toPlainText().isEmpty());

            // A read in small pieces, stopped by the progress window's "Abbruch".
            w.sim.setChunkSize(40);
            w.sim.clearCommands();
            ClickAsUser(w.form.ReadCfg_ToolButton);
            ASSERT_TRUE(PumpUntil([&] { return progress->isVisible() && w.sim.commandCount("LC2") >= 1; },
                                  LinkedWindow::kWaitMs));
            ClickAsUser(progress->Abbruch_Button);
            ASSERT_TRUE(w.settled());
            EXPECT_FALSE(progress->isVisible());
            const int pieces = w.sim.commandCount("LC2");
            PumpFor(200);
            EXPECT_EQ(w.sim.commandCount("LC2"), pieces);
            EXPECT_LT(pieces, int(JoinedCrLf(w.cfgLines).size() / 40));

            ClickAsUser(w.form.ArchCfg_ToolButton);
            ASSERT_TRUE(sat.archive.isVisible());
            ExpectReachable(sat.archive.ArchCfg_StringGrid->viewport());

            ASSERT_TRUE(sat.view.isVisible());
            CloseBoxAsUser(&sat.view);
            EXPECT_FALSE(sat.view.isVisible());
            // The list comes again with the next check; the window's close takes it along.
            w.form.CfgErrorList_Form->ShowErrors({QStringLiteral("Kanal 1: Fehler")});
            ASSERT_TRUE(w.form.CfgErrorList_Form->isVisible());
            ClickAsUser(w.form.Ok_Button);
        });
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(w.form.isVisible());
        EXPECT_FALSE(ioData.isVisible());
        EXPECT_FALSE(sat.archive.isVisible());
        EXPECT_FALSE(w.form.CfgErrorList_Form->isVisible());
        // Given back: the window's end never takes the shared windows along.
        EXPECT_EQ(ioData.parentWidget(), nullptr);
        EXPECT_EQ(sat.archive.parentWidget(), nullptr);
        EXPECT_EQ(sat.view.parentWidget(), nullptr);
    }
    IO_Data_Form = nullptr;
}
