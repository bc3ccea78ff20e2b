// The interpreter info tree, and the terminal opening it only with a running reader thread.
#include "terminal/TInterpreterInfo_Form.h"

#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "terminal/QStringPrinter.h"
#include "terminal/TTerminal_Form.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The value under the root's child with this name.
QString valueOf(const QTreeWidget *tree, const QString &name)
{
    // Looks at the direct children of the first top-level item and returns the text of the match's
    // first child. A name without a child gives an empty string and an unknown name "<missing>",
    // so a wrong label can be told from an empty value.
    const QTreeWidgetItem *root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name)
            return root->child(i)->childCount() ? root->child(i)->child(0)->text(0) : QString();
    return QStringLiteral("<missing>");
}

}  // namespace

TEST(TInterpreterInfo_Form, TreeShowsTerminatorsInHexAndMissingDefinitions)
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    // A raw control character here and the "#0D#0A" notation below: the first has to be converted
    // to "#0D", the second has to come out unchanged.
    s.sEndeKennung = QStringLiteral("\r");
    s.sEndeKennungAntwort = QStringLiteral("#0D#0A");
    s.bPollInstValues = true;
    s.iTimeoutRead = 500;
    TInterpreterInfo_Form form;
    form.SetInterpreterDetails(s);
    EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Interpreter: VAREK"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Endekennung")), QStringLiteral("#0D"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Endekennung (Antwort)")), QStringLiteral("#0D#0A"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Pollen der Momentanwerte")), QStringLiteral("TRUE"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Timeout Lesen")), QStringLiteral("500"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Momentanwerttelegramm")), QStringLiteral("keine Definitionen"));
    EXPECT_EQ(valueOf(form.TreeView1, QStringLiteral("Befehle")), QStringLiteral("keine Definitionen"));
    // Searched through the whole tree, since valueOf reaches no deeper than the first value under
    // a child of the root.
    const auto regs = form.TreeView1->findItems(QStringLiteral("keine Register definiert"),
                                                Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(regs.size(), 1);
    EXPECT_NE(form.windowTitle(), QStringLiteral("InterpreterInfo_Form"));

    s.ModbusRTU.aRegisterDef.append(TModbusRTU_RegisterDef{});
    s.ModbusRTU.aRegisterDef[0].sName = QStringLiteral("Druck");
    // Type 9 is the one the tree writes as FLOAT.
    s.ModbusRTU.aRegisterDef[0].uDataType = 9;
    // Fills the same form a second time: the placeholder for missing registers has to vanish, so
    // the tree is rebuilt and not added to.
    form.SetInterpreterDetails(s);
    EXPECT_EQ(form.TreeView1->findItems(QStringLiteral("FLOAT"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_TRUE(form.TreeView1->findItems(QStringLiteral("keine Register definiert"),
                                          Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST(TInterpreterInfo_Form, TerminalWithoutLinkOpensNothing)
{
    TempDataHome home;
    ScriptedPrompts prompts;
    TTerminal_Form terminal;
    // No device details were set, so there is no reader thread and the info window has to stay
    // hidden.
    terminal.Panel1DblClick();
    EXPECT_FALSE(terminal.InterpreterInfoForm()->isVisible());
}
