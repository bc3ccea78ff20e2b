// The windows the terminal shows beside itself take a user's input while it runs modally, and its
// close takes them along.
#include "terminal/TTerminal_Form.h"

#include "FamilyDevice.h"
#include "sim/VarekSimInstrument.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/UserInput.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TInstValChart_Form.h"
#include "terminal/TInstValues_Form.h"
#include "terminal/TInterpreterInfo_Form.h"
#include "terminal/TerminalForms.h"
#include "ui/Companion.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int kPort = 75;

// The terminal's windows as the program creates them at start, the I/O data window included.
struct TerminalWindows {
    TerminalWindows()
    {
        IO_Data_Form = new TIO_Data_Form;
        CreateTerminalForms();
    }
    ~TerminalWindows()
    {
        DestroyTerminalForms();
        delete IO_Data_Form;
        IO_Data_Form = nullptr;
    }
};

}  // namespace

TEST(TerminalCompanions, EveryCompanionTakesInputWhileTheTerminalRunsModallyAndClosesWithIt)
{
    TempDataHome home;
    ScriptedPrompts prompts;
    PtyPair pty;
    pty.mapToComPort(kPort);
    VarekSimInstrument sim;
    sim.attachFd(pty.master());
    sim.setAnswer("TR", "21.5;5;ok");
    sim.start();
    TerminalWindows windows;
    TTerminal_Form &terminal = *TerminalForm;
    terminal.IO_Data_CheckBox->setChecked(true);
    terminal.SetDeviceDetails(FamilyDevice(QStringLiteral("VAREK"), kPort));
    // Both at their default place (the settings' 0,0).
    terminal.move(0, 0);
    InstValues_Form->move(0, 0);

    RunModally(&terminal, [&] { return terminal.ShowModal(); }, [&] {
        ASSERT_TRUE(PumpUntil([] { return InstValues_Form->isVisible() && IO_Data_Form->isVisible(); }));
        // "Messwerte" does not lie exactly behind the terminal, nor over its title bar (placed again
        // once the window system has framed the terminal).
        const auto titleBar = [&] {
            const QRect frame = terminal.frameGeometry();
            return QRect(frame.topLeft(), QSize(frame.width(), terminal.geometry().top() - frame.top()));
        };
        EXPECT_TRUE(PumpUntil([&] { return !InstValues_Form->frameGeometry().intersects(titleBar()); }, 2000));
        const QRect frame = terminal.frameGeometry();
        EXPECT_NE(InstValues_Form->frameGeometry().topLeft(), terminal.frameGeometry().topLeft());
        const QRect area = terminal.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(InstValues_Form->frameGeometry()));
        // Right of the terminal where the screen has room (1280x800), else cascaded from its corner.
        const bool room = area.right() - frame.right() >= InstValues_Form->frameGeometry().width();
        if (room) {
            EXPECT_EQ(InstValues_Form->frameGeometry().left(), frame.right() + 1);
        } else {
            EXPECT_GE(InstValues_Form->frameGeometry().left(), frame.left() + kCompanionCascade);
        }

        ClickAsUser(InstValues_Form->Enable_Graphic_CheckBox);
        ASSERT_TRUE(InstValChart_Form->isVisible());
        const bool panelShown = InstValChart_Form->Settings_Panel->isVisible();
        ClickAsUser(InstValChart_Form->ShowPanelSettings_Button);
        EXPECT_NE(InstValChart_Form->Settings_Panel->isVisible(), panelShown);

        ASSERT_TRUE(PumpUntil([] { return !IO_Data_Form->IO_ASCII_RichEdit->toPlainText().isEmpty(); }));
        ClickAsUser(IO_Data_Form->ToolButton1);  // "Löschen"
        EXPECT_TRUE(IO_Data_Form->IO_ASCII_RichEdit->toPlainText().isEmpty());

        // A double click on the answer label shows the reader thread's settings beside the terminal.
        DoubleClickAsUser(terminal.Answer_Label);
        ASSERT_TRUE(terminal.InterpreterInfoForm()->isVisible());
        ExpectReachable(terminal.InterpreterInfoForm());

        CloseBoxAsUser(&terminal);
    });
    EXPECT_FALSE(terminal.isVisible());
    EXPECT_FALSE(InstValues_Form->isVisible());
    EXPECT_FALSE(InstValChart_Form->isVisible());  // it stayed open with stale data before
    EXPECT_FALSE(IO_Data_Form->isVisible());
    EXPECT_FALSE(terminal.InterpreterInfoForm()->isVisible());
    // Given back: the terminal's end never takes the shared windows along.
    EXPECT_EQ(IO_Data_Form->parentWidget(), nullptr);
    EXPECT_EQ(InstValues_Form->parentWidget(), nullptr);
}
