// The pass-through terminal: what an entry becomes, and, through the configuration window on a pty
// to the simulated logger with a scripted device behind its ports, opening, traffic and closing.
#include "logger/editor/TTerminal_COM1_2_Form.h"

#include "LinkedWindow.h"
#include "logger/editor/TSelectTerminalCOMPort_Form.h"
#include "ui/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Steps run one after the other from a timer, each once its condition holds, so a test can act
// inside the modal loops of the port choice and the terminal.
class ModalScript
{
public:
    // One step of the script: ready is asked on the timer ticks until it returns true, then act
    // runs once.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Starts polling at once, so a script must exist before the click that opens a dialog. The
    // timer also fires in the nested event loop of a modal dialog, which is where the steps are
    // needed. The lambda holds this, so the object must stay where it was built.
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // At most one step runs per tick, and a later step waits for the ones before it. If a
            // condition is not met, the list stays filled and the wait in runTerminal() times out
            // instead of hanging on the script.
            if (!m_steps.isEmpty() && m_steps.first().ready()) {
                // The step is taken off the list before it acts, so done() is already true while
                // the last act is still running. Waiting for done() alone would therefore be too
                // early when that act closes a dialog.
                const Step step = m_steps.takeFirst();
                step.act();
            }
        });
        m_timer.start(5);
    }
    bool done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QTimer m_timer;
};

// The configuration window with its port choice and terminal; the dialogs outlive the window.
struct TerminalWindow {
    // Members are destroyed in reverse order. The window inside link keeps pointers to these two
    // dialogs, so they must be declared ahead of it.
    TSelectTerminalCOMPort_Form selectPort;
    TTerminal_COM1_2_Form terminal;
    link_fixture::LinkedWindow link{false};
    // These two are references into link and so must come after it.
    VkrSimLogger &sim = link.sim;
    TConfig_Form &form = link.form;
    QElapsedTimer sinceClose;

    TerminalWindow()
    {
        form.SetPassThroughDialogs(&selectPort, &terminal);
        // The device echoes what it gets and adds a line feed. The entry ABC arrives as "ABC\r",
        // so the reply ends in "\r\n" and shows as one line end; V? arrives without a carriage
        // return and the reply ends in "\n" alone.
        sim.setPortDevice(1, [](const QByteArray &data) { return "Echo " + data + "\n"; });
        sim.setPortDevice(2, [](const QByteArray &data) { return "Echo2 " + data + "\n"; });
        // ASSERT_TRUE cannot be used in a constructor because it returns a value-less return from
        // the function, so a failed start is only recorded here.
        EXPECT_TRUE(link.showAndSettle());
        // Drops what was sent while connecting, so the command lists in the tests begin with the
        // click on the starter.
        sim.clearCommands();
    }

    bool settled() { return link.settled(); }

    // The port choice answered with Ok on that port.
    ModalScript::Step choosePort(int index)
    {
        // The index counts from 0 and the ports from 1: index 0 is COM1, index 1 is COM2.
        return {[this] { return selectPort.isVisible(); },
                [this, index] {
                    selectPort.COM1_2_RadioGroup()->SetItemIndex(index);
                    selectPort.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
                }};
    }
    // Ok on the terminal, and then at once what follows.
    ModalScript::Step closeTerminal(const std::function<bool()> &ready, const std::function<void()> &then = {})
    {
        // The stopwatch starts before the click so that the measured delay covers the whole
        // closing. The follow-up runs in the same timer call, before control returns to the modal
        // loop, and so meets the terminal while its closing command is still waiting.
        return {ready, [this, then] {
                    sinceClose.start();
                    terminal.Ok_Button->click();
                    if (then)
                        then();
                }};
    }
    // Clicks the starter and runs until the script is through and the terminal has closed.
    bool runTerminal(ModalScript &script)
    {
        // The dialogs run their modal loops from this click, driven by the script. The wait
        // afterwards covers what is left. With a cancelled port choice the terminal does not
        // appear, so a finished script is enough.
        form.WriteCom1_2_ToolButton->click();
        return PumpUntil([&] { return script.done() && !terminal.isVisible(); }, link_fixture::LinkedWindow::kWaitMs);
    }
    // Visibility alone is not enough: the dialog can be on screen before the logger has switched
    // the port through.
    bool terminalOpenOn(int port) const { return terminal.isVisible() && sim.passThroughOpen(port); }
};

}  // namespace

TEST(TTerminal_COM1_2_Form, EntryGetsTheLeadingBlankAndTheCarriageReturnWhereItLacksOne)
{
    struct Case {
        const char *entry;
        const char *sCmd;
    };
    // A blank is put in front, and "#0D" is added unless the entry already ends in it, in upper or
    // lower case. ABC with three characters gets it, A and AB with one and two do not. X#1D shows
    // that the whole ending is compared, not just its last two characters.
    const Case cases[] = {
        {"ABC", " ABC#0D"},       {"ABC#0D", " ABC#0D"}, {"abc#0d", " abc#0d"}, {"ABC#0A", " ABC#0A#0D"},
        {"A", " A"},              {"AB", " AB"},         {"#0D", " #0D"},       {"X#1D", " X#1D#0D"},
    };
    TTerminal_COM1_2_Form form;
    for (const Case &c : cases) {
        form.Cmd_Edit->setText(QString::fromLatin1(c.entry));
        form.SendData2COM();
        EXPECT_EQ(form.sCmd, QString::fromLatin1(c.sCmd)) << c.entry;
        EXPECT_EQ(form.Cmd_Edit->text(), QString::fromLatin1(c.entry)) << "the line stays";
    }
}

TEST(TTerminal_COM1_2_Form, ReceivedBytesAppendWithEachLineEndOnce)
{
    TTerminal_COM1_2_Form form;
    // The first two pieces split a "\r\n" between them, so the form has to remember the carriage
    // return across calls or the line end would appear twice. The last piece ends in a lone "\r",
    // which counts as a line end too. Byte 0xB0 becomes the degree sign; its literal is split
    // because "\xB0C" would be read as one escape.
    for (const QByteArray &bytes : {QByteArray("T=21.5\r"), QByteArray("\nH=40"), QByteArray(" %\r\n\xB0" "C\r")})
        form.AddReceivedData(bytes);
    EXPECT_EQ(form.RichEdit1->toPlainText(), QString::fromUtf8("T=21.5\nH=40 %\n°C\n"));
}

TEST(TTerminal_COM1_2_Form, EnterSendsOneCommandAndTheReplyShowsWhileBothTimersRunInTheModalLoop)
{
    TerminalWindow w;
    // These are filled inside the modal loop and checked after it has ended, since the states they
    // record are gone by then.
    int emptyFetches = 0;
    bool modalWhileFetching = false;
    bool onlineStartBlocked = false;
    const QString expected = QStringLiteral("Echo ABC\nEcho V?\n");
    const QString screenshots = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    ModalScript script({
        w.choosePort(0),
        // Fetches go out while the terminal's modal loop runs: ReadTimer starts them, Timer1 sends.
        {[&] { return w.terminalOpenOn(1) && w.sim.commandCount("WR_COM1") >= 3; },
         [&] {
             // The count so far is the base for the last step, which wants more than six further
             // commands before it looks at the text again.
             emptyFetches = w.sim.commandCount("WR_COM1");
             modalWhileFetching = QApplication::activeModalWidget() == &w.terminal;
             onlineStartBlocked = !w.form.StartOnlineMode_ToolButton->isEnabled();
             EXPECT_EQ(w.terminal.RichEdit1->toPlainText(), "") << "empty fetches show nothing";
             w.terminal.Cmd_Edit->setText(QStringLiteral("ABC"));
             // One entry goes out with the Return key and the next with the button. The later
             // count of exactly two entries shows that neither way sends twice.
             QTest::keyClick(w.terminal.Cmd_Edit, Qt::Key_Return);
         }},
        {[&] { return w.terminal.RichEdit1->toPlainText().contains(QLatin1String("Echo ABC")); },
         [&] {
             w.terminal.Cmd_Edit->setText(QStringLiteral("V?"));
             w.terminal.SendData_Button->click();
         }},
        // Later empty fetches leave the text as it is.
        {[&] {
             return w.terminal.RichEdit1->toPlainText() == expected &&
                    w.sim.commandCount("WR_COM1") > emptyFetches + 6;
         },
         [&] {
             if (!screenshots.isEmpty()) {
                 QDir().mkpath(screenshots);
                 w.terminal.grab().save(QDir(screenshots).filePath(QStringLiteral("pass_through_terminal.png")));
             }
             w.terminal.Ok_Button->click();
         }},
    });
    if (!screenshots.isEmpty())
        w.terminal.resize(720, 460);
    ASSERT_TRUE(w.runTerminal(script));

    EXPECT_TRUE(modalWhileFetching);
    EXPECT_TRUE(onlineStartBlocked);
    EXPECT_TRUE(w.form.StartOnlineMode_ToolButton->isEnabled());
    EXPECT_EQ(w.terminal.windowTitle(), "Terminal COM1");
    EXPECT_EQ(w.terminal.RichEdit1->toPlainText(), expected);
    // The device sees neither the leading blank nor the "#0D" notation: the blank is gone and the
    // code has become a real carriage return.
    EXPECT_EQ(w.sim.portReceived(1), "ABC\rV?");
    const QList<QByteArray> cmds = w.sim.commands();
    // Just the first three commands are compared, because the number of fetches after them depends
    // on timing.
    EXPECT_EQ(cmds.mid(0, 3), (QList<QByteArray>{"SV", "KY861", "WR_COM11"}));
    // The blank at the end picks out the two typed entries; fetches and the opening WR_COM11 have
    // no blank there.
    EXPECT_EQ(w.sim.commandCount("WR_COM1 "), 2);
    const QList<QByteArray> sent = w.sim.passThroughRequests();
    EXPECT_TRUE(sent.contains("00WR_COM1 ABC#0D"));
    EXPECT_TRUE(sent.contains("00WR_COM1 V?"));
    EXPECT_EQ(sent.first(), "01WR_COM11");
    EXPECT_TRUE(w.link.prompts.Texts(QStringLiteral("message")).isEmpty());
}

TEST(TTerminal_COM1_2_Form, ClosingCommandGoesOnceAboutEightTicksAfterClosingAlsoWhenClosedAtOnce)
{
    // The second round closes the terminal as soon as it is visible, without waiting for the port
    // to open. The closing command must still go out once.
    for (const bool atOnce : {false, true}) {
        TerminalWindow w;
        ModalScript script({
            w.choosePort(1),
            w.closeTerminal([&] { return w.terminal.isVisible() && (atOnce || w.sim.passThroughOpen(2)); }),
        });
        ASSERT_TRUE(w.runTerminal(script));
        EXPECT_TRUE(w.form.StartOnlineMode_ToolButton->isEnabled());
        // The digit after COM is the port and the last one the action: WR_COM21 opens port 2 and
        // WR_COM22 closes it. The closing command comes after the dialog has gone, so the event
        // loop must keep running here.
        ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("WR_COM22") == 1; }, 5000));
        const qint64 closedAfterMs = w.sinceClose.elapsed();
        // The 50 ms are slack for timer inaccuracy. At least about eight read intervals have to
        // pass between the Ok click and the closing command.
        EXPECT_GE(closedAfterMs, 8 * TTerminal_COM1_2_Form::kReadIntervalMs - 50) << atOnce;
        // Leaves time for a second closing command or a stray fetch to show up before the counts
        // are checked.
        PumpFor(600);
        EXPECT_FALSE(w.terminal.ReadTimer->isActive());
        EXPECT_EQ(w.sim.commandCount("WR_COM22"), 1);
        EXPECT_EQ(w.sim.commands().last(), "WR_COM22") << "no fetch after closing";
        EXPECT_FALSE(w.sim.passThroughOpen(2));
        EXPECT_EQ(w.sim.commandCount("KY861"), 1);
    }
}

TEST(TTerminal_COM1_2_Form, DisconnectOrClosingTheWindowWhileTheClosingWaitsSendsItFirst)
{
    for (const bool closeWindow : {false, true}) {
        TerminalWindow w;
        bool pendingBefore = false;
        int sentBefore = -1;
        ModalScript script({
            w.choosePort(0),
            w.closeTerminal([&] { return w.terminalOpenOn(1); },
                            [&] {
                                // Taken right after the Ok click and before the window acts: the
                                // closing is pending and has not been sent. Without this, an early
                                // closing command could pass for one forced by the disconnect.
                                pendingBefore = w.terminal.ClosingPending();
                                sentBefore = w.sim.commandCount("WR_COM12");
                                if (closeWindow)
                                    w.form.close();
                                else
                                    w.form.Disconnect_ToolButton->click();
                            }),
        });
        ASSERT_TRUE(w.runTerminal(script));
        EXPECT_TRUE(pendingBefore);
        EXPECT_EQ(sentBefore, 0);
        // No extra pumping comes before this check, so the command must have been sent as part of
        // disconnecting or closing, while the link was still usable.
        EXPECT_EQ(w.sim.commandCount("WR_COM12"), 1) << closeWindow;
        EXPECT_FALSE(w.sim.passThroughOpen(1));
        EXPECT_FALSE(w.terminal.ClosingPending());
        // Gives a closing that was still scheduled the time to go out a second time.
        PumpFor(1200);
        EXPECT_EQ(w.sim.commandCount("WR_COM12"), 1) << closeWindow;
    }
}

TEST(TTerminal_COM1_2_Form, CancelledPortChoiceSendsNothingAndTheChoiceStays)
{
    TerminalWindow w;
    ModalScript cancel({{[&] { return w.selectPort.isVisible(); },
                         [&] {
                             // The choice is changed before cancelling, so the second script can
                             // tell whether the dialog kept it.
                             w.selectPort.COM1_2_RadioGroup()->SetItemIndex(1);
                             w.selectPort.findChild<QPushButton *>(QStringLiteral("Abbruch_Button"))->click();
                         }}});
    ASSERT_TRUE(w.runTerminal(cancel));
    ASSERT_TRUE(w.settled());
    // The SV goes out on the click before the port is chosen; the commands that open a port must
    // not follow a cancelled choice.
    EXPECT_EQ(w.sim.commands(), QList<QByteArray>{"SV"});
    EXPECT_TRUE(w.form.StartOnlineMode_ToolButton->isEnabled());

    ModalScript keep({{[&] { return w.selectPort.isVisible(); },
                       [&] {
                           EXPECT_EQ(w.selectPort.COM1_2_RadioGroup()->ItemIndex(), 1);
                           w.selectPort.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
                       }},
                      w.closeTerminal([&] { return w.terminalOpenOn(2); })});
    ASSERT_TRUE(w.runTerminal(keep));
    EXPECT_EQ(w.terminal.windowTitle(), "Terminal COM2");
}

TEST(TTerminal_COM1_2_Form, ReopeningWhileTheClosingWaitsSwitchesTheOldPortBackFirst)
{
    TerminalWindow w;
    ModalScript first({w.choosePort(0), w.closeTerminal([&] { return w.terminalOpenOn(1); })});
    ASSERT_TRUE(w.runTerminal(first));
    // The last fetch may still be out; a starter waits for the free link.
    ASSERT_TRUE(w.settled());
    ModalScript second({w.choosePort(1), w.closeTerminal([&] { return w.terminalOpenOn(2); })});
    ASSERT_TRUE(w.runTerminal(second));
    ASSERT_TRUE(PumpUntil([&] { return w.sim.commandCount("WR_COM22") == 1; }, 5000));

    const QList<QByteArray> cmds = w.sim.commands();
    EXPECT_EQ(w.sim.commandCount("WR_COM12"), 1);
    // indexOf() gives -1 for a missing entry, which would also be less. The count of one above is
    // what makes this comparison meaningful.
    EXPECT_LT(cmds.indexOf("WR_COM12"), cmds.indexOf("WR_COM21"));
    EXPECT_FALSE(w.sim.passThroughOpen(1));
    EXPECT_FALSE(w.sim.passThroughOpen(2));
}
