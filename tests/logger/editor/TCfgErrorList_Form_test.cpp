/*
 * Checks the modeless error list: ShowErrors replaces the lines shown and opens the window when
 * there are some. Given no lines, it leaves a closed window closed and empties an open one without
 * hiding it.
 */
#include "logger/editor/TCfgErrorList_Form.h"

#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(TCfgErrorList_Form, ShowsTheLinesAndEmptiesAnOpenListWhenThereAreNone)
{
    TCfgErrorList_Form form;
    EXPECT_EQ(form.objectName(), QStringLiteral("CfgErrorList_Form"));
    EXPECT_EQ(form.RichEdit1->lineWrapMode(), QTextEdit::NoWrap);

    form.ShowErrors({});
    EXPECT_FALSE(form.isVisible());

    const QStringList lines{QStringLiteral("Der Kanal \"A\" besitzt keine Extremwerte!"),
                            QStringLiteral("Die Einstellung für \"mm\" ist nicht kompatibel mit Lorix!")};
    form.ShowErrors(lines);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.RichEdit1->document()->blockCount(), 2);
    EXPECT_EQ(form.Errors(), lines);

    form.ShowErrors({lines[1]});
    EXPECT_EQ(form.Errors(), QStringList{lines[1]});

    // Old errors must not stay readable after they are cleared, yet closing is left to the OK
    // button.
    form.ShowErrors({});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());

    form.OK_Button->click();
    EXPECT_FALSE(form.isVisible());
}
