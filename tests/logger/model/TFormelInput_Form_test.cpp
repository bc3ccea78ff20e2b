/*
 * Drives the formula dialog without showing it, calling its handlers directly and finding its
 * widgets by object name. InitForm reads the channel list and loads the chosen channel's formula,
 * so channels have to be filled in before it. Typed, inserted or dropped text ends up in one edit,
 * from which the RPN lines and the grouping are derived. Ok checks the formula and sets the result
 * to 1, or leaves it alone when it refuses; ScriptedPrompts answers the questions and logs what
 * was asked.
 */
#include "logger/model/TFormelInput_Form.h"

#include "logger/model/VkrDescHelpers.h"
#include "support/ScriptedPrompts.h"
#include "ui/Language.h"
#include "support/TestLanguage.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Fixture {
    tChannelDescList ch{};
    TFormelInput_Form form;
    ScriptedPrompts prompts;

    // Members are constructed before this body runs, so the form already exists when the language
    // is set; the operand names are filled in later by InitForm.
    Fixture() { SetLanguage(QStringLiteral("DEU")); }
    // Without a formula argument the channel stores an empty one. Changes made after InitForm need
    // another InitForm to reach the form.
    void channel(int k, const char *name, const char *formula = "")
    {
        ch[k].uChType = enChType_MEAN;
        SetChName_ger(&ch[k], QString::fromUtf8(name));
        SetCh_RPN_Formula(&ch[k], QString::fromUtf8(formula));
    }
    QLineEdit *edit() { return form.findChild<QLineEdit *>(QStringLiteral("Formel_RichEdit")); }
    QLineEdit *grouping() { return form.findChild<QLineEdit *>(QStringLiteral("FormelGrouping_Edit")); }
    QListWidget *list(const char *name) { return form.findChild<QListWidget *>(QLatin1StringView(name)); }
    QStringList operands()
    {
        QStringList names;
        for (int i = 0; i < list("Operand_ListBox")->count(); ++i)
            names << list("Operand_ListBox")->item(i)->text();
        return names;
    }
    void select(const char *listName, const QString &text)
    {
        QListWidget *l = list(listName);
        const auto items = l->findItems(text, Qt::MatchExactly);
        // A fatal assertion leaves just this helper, not the calling test, which goes on without a
        // selection.
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        l->setCurrentItem(items.first());
    }
    int ok()
    {
        // Ok does not touch the result when it refuses, so a 1 left from an earlier call would
        // look like success.
        form.setResult(0);
        form.Ok_ButtonClick();
        return form.result();
    }
};

}  // namespace

TEST(FormelInputForm, StoredFormulaShowsWithDisplayNamesAndComesBackUnchanged)
{
    Fixture f;
    f.channel(0, "Temp");
    f.channel(3, "Druck");
    f.channel(5, "Wind", "Ch5 Ch3 + ");
    f.form.InitForm(&f.ch, 5);
    EXPECT_EQ(f.operands(), (QStringList{"Temp", "Druck", "Wind"}));
    EXPECT_EQ(f.form.RpnLines(), (QStringList{"Wind", "Druck", "+"}));
    EXPECT_EQ(f.form.Get_Formula(), QStringLiteral("(Wind+Druck)"));
    EXPECT_EQ(f.ok(), 1);
    EXPECT_TRUE(f.prompts.Log().isEmpty());
    EXPECT_EQ(f.form.Get_RPN_Formula(), QStringLiteral("Ch5 Ch3 + "));

    // The operand list is built again for an index outside the range, but the formula from the
    // earlier call stays in the edit.
    f.form.InitForm(&f.ch, 100);
    EXPECT_EQ(f.operands().size(), 3);
    EXPECT_EQ(f.form.Get_Formula(), QStringLiteral("(Wind+Druck)")) << "no formula loaded outside 0..99";
}

// Display names read back from the tokenizer as one operand each, so an untouched formula passes OK.
TEST(FormelInputForm, DisplayNamesStayOneOperandThroughOk)
{
    Fixture f;
    f.channel(2, "Temp");
    f.channel(5, "Temp");
    f.channel(7, "StsH");
    f.channel(8, "Temp out");
    f.channel(9, "Temp-out");
    f.channel(10, "sin");
    // Names are given out in channel order: channel 8 "Temp out" takes "Temp_out", so channel 9
    // "Temp-out" needs the suffix although its own text is different. "sin" and "StsH" get one
    // because an operator and a constant already use these names.
    f.channel(11, "Mix", "Ch9 Ch10 + Ch8 * Ch5 - Ch7 / ");
    f.form.InitForm(&f.ch, 11);
    EXPECT_EQ(f.operands(),
              (QStringList{"Temp", "Temp_Ch5", "StsH_Ch7", "Temp_out", "Temp_out_Ch9", "sin_Ch10", "Mix"}));
    EXPECT_EQ(f.form.Get_Formula(), QStringLiteral("((((Temp_out_Ch9+sin_Ch10)*Temp_out)-Temp_Ch5)/StsH_Ch7)"));
    EXPECT_EQ(f.ok(), 1);
    EXPECT_EQ(f.form.Get_RPN_Formula(), QStringLiteral("Ch9 Ch10 + Ch8 * Ch5 - Ch7 / "));
}

TEST(FormelInputForm, OkWarnsOnDoubtfulFormulasAndRefusesOverlongOnes)
{
    Fixture f;
    f.channel(0, "Temp");
    // Channel 7 is not in use, which makes the formula doubtful but still storable.
    f.channel(1, "F", "Ch7 Ch0 + ");
    f.form.InitForm(&f.ch, 1);
    EXPECT_EQ(f.form.RpnLines(), (QStringList{"Ch7", "Temp", "+"})) << "a channel not in use stays";
    // Answers are queued before the click, since Ok asks while it runs. "No" leaves the dialog
    // open with result 0.
    f.prompts.QueueQuestion(false);
    EXPECT_EQ(f.ok(), 0);
    ASSERT_EQ(f.prompts.Log().size(), 1);
    EXPECT_TRUE(f.prompts.Log()[0].sText.contains(QStringLiteral("Ch7")));
    f.prompts.QueueQuestion(true);
    EXPECT_EQ(f.ok(), 1) << "Yes stores anyway";
    EXPECT_EQ(f.form.Get_RPN_Formula(), QStringLiteral("Ch7 Ch0 + "));

    // The log still holds the two questions from above, and the count below has to start at zero.
    f.prompts.ClearLog();
    QString longFormula = QStringLiteral("Temp");
    // 31 operands "Ch0 " and 30 operators "+ " make 124 + 60 = 184 characters, more than the 128
    // bytes of the stored field.
    for (int i = 0; i < 30; ++i)
        longFormula += QStringLiteral("+Temp");
    f.edit()->setText(longFormula);
    // The queued "Yes" is not used: an overlong formula brings a message, not a question, so the
    // user cannot confirm it.
    f.prompts.QueueQuestion(true);
    EXPECT_EQ(f.ok(), 0) << "refused, not cut";
    ASSERT_EQ(f.prompts.Log().size(), 1);
    EXPECT_EQ(f.prompts.Log()[0].sKind, QStringLiteral("message"));
}

TEST(FormelInputForm, TimerShowsTokensAndGroupingOfTypedText)
{
    Fixture f;
    f.form.InitForm(&f.ch, 0);
    QTest::keyClicks(f.edit(), QStringLiteral("a+b*c"));
    QTest::keyClick(f.edit(), Qt::Key_Return);
    EXPECT_EQ(f.edit()->text(), QStringLiteral("a+b*c")) << "Enter does nothing";
    EXPECT_EQ(f.form.result(), 0);
    // Called directly instead of waiting for the timer to fire.
    f.form.Timer1Timer();
    // Operators are taken from left to right without precedence, so a+b*c means (a+b)*c; the
    // grouping line makes this visible to the user.
    EXPECT_EQ(f.form.RpnLines(), (QStringList{"a", "b", "+", "c", "*"}));
    EXPECT_EQ(f.grouping()->text(), QStringLiteral("((a+b)*c)"));
    // The cursor stays behind the fifth character, so the refresh does not disturb typing.
    EXPECT_EQ(f.edit()->cursorPosition(), 5);
}

TEST(FormelInputForm, InsertsByButtonDoubleClickAndDrag)
{
    Fixture f;
    f.channel(4, "Wind");
    f.form.InitForm(&f.ch, 0);
    f.form.resize(1048, 607);
    f.form.findChild<QPushButton *>(QStringLiteral("Add_Operator_Button"))->click();
    EXPECT_EQ(f.edit()->text(), QString()) << "nothing selected";

    f.select("Operator_ListBox", QStringLiteral("if"));
    f.form.findChild<QPushButton *>(QStringLiteral("Add_Operator_Button"))->click();
    EXPECT_EQ(f.edit()->text(), QStringLiteral("if( , , )"));
    // Behind "if(", so the operand goes into the pattern's first gap.
    f.edit()->setCursorPosition(3);
    f.select("Operand_ListBox", QStringLiteral("Wind"));
    f.form.AddFromList(TFormelInput_Form::OperandList);
    EXPECT_EQ(f.edit()->text(), QStringLiteral("if(Wind , , )"));

    f.edit()->setText(QStringLiteral("x"));
    f.form.StartDragFrom(TFormelInput_Form::OperatorList);
    EXPECT_EQ(f.form.DragText(), QStringLiteral("if( , , )"));
    // A point at the left edge of the text means a position before the "x"; dragging over it
    // previews the insertion there without changing the edit.
    const QPoint start(f.edit()->contentsRect().left() + 1, f.edit()->height() / 2);
    f.form.FormelDragOver(start);
    auto *preview = f.form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    // isHidden() is used because isVisible() stays false for children of a form that was not
    // shown.
    EXPECT_FALSE(preview->isHidden());
    EXPECT_EQ(preview->text(), QStringLiteral("if( , , )x"));
    f.form.FormelDragDrop(start);
    EXPECT_TRUE(preview->isHidden());
    EXPECT_EQ(f.edit()->text(), QStringLiteral("if( , , )x"));

    f.select("Operator_ListBox", QStringLiteral("sin"));
    f.form.StartDragFrom(TFormelInput_Form::OperatorList);
    // The dragged text has no blank between the brackets, while the button's text below has one.
    EXPECT_EQ(f.form.DragText(), QStringLiteral("sin()"));
    f.edit()->clear();
    f.form.AddFromList(TFormelInput_Form::OperatorList);
    EXPECT_EQ(f.edit()->text(), QStringLiteral("sin( )"));

    f.edit()->clear();
    // The insertion is refused as a whole, so the harmless letters in front of the character do
    // not arrive either.
    f.edit()->insert(QStringLiteral("Wind\u4e2d"));
    EXPECT_EQ(f.edit()->text(), QString()) << "a character Windows-1252 lacks is refused";
}

TEST(FormelInputForm, HelpStartsHiddenAndFollowsTheSelectedOperator)
{
    Fixture f;
    auto *help = f.form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    EXPECT_TRUE(help->isHidden());
    // The help follows the selection, not the mouse position, so moving over the list without a
    // selected operator shows nothing.
    f.form.OperatorListMouseMove();
    EXPECT_TRUE(help->isHidden()) << "no operator selected";
    f.select("Operator_ListBox", QStringLiteral("+"));
    f.form.OperatorListMouseMove();
    EXPECT_FALSE(help->isHidden());
    EXPECT_TRUE(help->toPlainText().startsWith(QStringLiteral("+")));
    f.form.OperatorListMouseLeave();
    EXPECT_TRUE(help->isHidden());

    f.form.Abort_ButtonClick();
    // Abort gives -1, which a caller can tell from 1 for Ok and from 0.
    EXPECT_EQ(f.form.result(), -1);
}
