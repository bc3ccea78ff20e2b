/*
 * Drives the polynomial dialog through its widgets and compares the channel record it gives back.
 * SetPolynomParaDetails fills the edits, units and check boxes from a record, and
 * GetPolynomParaDetails writes the dialog's values into a record the caller supplies. Between the
 * two the dialog keeps the last valid value of a coefficient, so a half-typed text never reaches
 * the record. Ok closes with result 1 when the texts are valid numbers, and unit warnings and the
 * formula view follow the edits at once.
 */
#include "logger/model/TInputPolynom_Form.h"

#include "logger/model/ChannelEditorKit.h"
#include "support/Locales.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

struct Fixture {
    TInputPolynom_Form form;
    // Widgets are found by object name with the coefficient's letter, 'a' to 'e', put into it.
    QLineEdit *edit(char c) { return form.findChild<QLineEdit *>(QStringLiteral("Para_%1_Edit").arg(QChar(c))); }
    QLineEdit *unit(char c)
    {
        return form.findChild<QLineEdit *>(QStringLiteral("Para_%1_Unit_Edit").arg(QChar(c)));
    }
    QCheckBox *box(char c, const char *kind)
    {
        return form.findChild<QCheckBox *>(QStringLiteral("Para_%1_%2_CheckBox").arg(QChar(c)).arg(QLatin1StringView(kind)));
    }
    QLabel *warning(char c) { return form.findChild<QLabel *>(QStringLiteral("Unit_Para_%1_Image").arg(QChar(c))); }
    void click(const char *name) { form.findChild<QPushButton *>(QLatin1StringView(name))->click(); }
    // Works on a copy of the input, so fields the dialog leaves alone show up unchanged in the
    // output and the input can be used again.
    ChannelDesc_t result(const ChannelDesc_t &in)
    {
        ChannelDesc_t out = in;
        form.GetPolynomParaDetails(&out);
        return out;
    }
};

}  // namespace

TEST(InputPolynomForm, PresetsStoreTheirIntegersAndScalesKeepingTheDisplayBits)
{
    // The body runs once per locale, because a German default locale must not bring a decimal
    // comma into the texts; the trace names the locale in a failure.
    ForCAndGermanLocale([](const char *locale) {
        SCOPED_TRACE(locale);
        Fixture f;
        ChannelDesc_t ch;
        // Display bit plus scale 3: the integer 1234 is shown as 1.234 and the box for the display
        // is ticked.
        ch.uGain1_Lcd_Scale = 0x80 | 3;
        ch.sGain_1 = 1234;
        ch.uChName_ger[0] = 'T';
        f.form.SetPolynomParaDetails(&ch);
        EXPECT_TRUE(f.box('a', "Disp_LCD")->isChecked());
        EXPECT_EQ(f.edit('a')->text(), QStringLiteral("1.234000000000000"));

        f.click("PT100_Settings_Button");
        EXPECT_EQ(f.edit('a')->text(), QStringLiteral("-0.000000006000000")) << "shown as stored";
        f.click("Ok_Button");
        EXPECT_EQ(f.form.result(), 1);
        ChannelDesc_t out = f.result(ch);
        EXPECT_EQ(out.sGain_1, -6);
        // The bit comes from the ticked box and the scale from the preset. The offset's box is not
        // ticked, so its byte below is the bare scale 6.
        EXPECT_EQ(out.uGain1_Lcd_Scale, 0x80 | 9);
        EXPECT_EQ(out.sGain_2, 3904);
        EXPECT_EQ(out.uGain2_Lcd_Scale, 9);
        EXPECT_EQ(out.sGain_3, 185058);
        EXPECT_EQ(out.uGain3_Lcd_Scale, 9);
        EXPECT_EQ(out.sGain_4, 242989400);
        EXPECT_EQ(out.uGain4_Lcd_Scale, 8);
        EXPECT_EQ(out.sOffset, -248099500);
        EXPECT_EQ(out.uOffset_Lcd_Scale, 6);
        EXPECT_EQ(out.uChName_ger[0], 'T') << "fields the dialog does not edit come back as handed in";

        // Reading the result does not use up the dialog's state: another preset can follow, and
        // the bit for a is still there.
        f.click("Default_Settings_Button");
        out = f.result(ch);
        EXPECT_EQ(out.sGain_4, 1000000000);
        EXPECT_EQ(out.uGain4_Lcd_Scale, 9);
        EXPECT_EQ(out.sGain_1, 0);
        EXPECT_EQ(out.uGain1_Lcd_Scale, 0x80 | 9);
        EXPECT_EQ(out.sOffset, 0);
        EXPECT_EQ(out.uOffset_Lcd_Scale, 9);
    });
}

TEST(InputPolynomForm, PartialTextsAreKeptWhileTypingAndRefuseOk)
{
    Fixture f;
    ChannelDesc_t ch;
    // 25 with one decimal, that is 2.5.
    ch.sGain_4 = 25;
    ch.uGain4_Lcd_Scale = 1;
    f.form.SetPolynomParaDetails(&ch);
    QLineEdit *d = f.edit('d');
    for (const char *partial : {"", "-", "3e", "-."}) {
        d->setText(QLatin1StringView(partial));
        EXPECT_EQ(d->text(), QLatin1StringView(partial));
        // setText() does not emit editingFinished, so the test emits it to trigger the check that
        // marks the edit.
        Q_EMIT d->editingFinished();
        EXPECT_TRUE(IsMarkedRefused(d)) << partial;
        f.form.setResult(0);
        f.click("Ok_Button");
        EXPECT_EQ(f.form.result(), 0) << "Ok refused while " << partial;
        // 2.5 comes back as 250000000 with scale 8 rather than 25 with scale 1, because storing
        // takes as many decimals as fit; nine would give 2500000000, too large for 32 bits.
        EXPECT_EQ(f.result(ch).sGain_4, 250000000) << "the last valid coefficient (2.5) stays";
    }
    d->clear();
    QTest::keyClicks(d, QStringLiteral("x"));
    EXPECT_EQ(d->text(), QString()) << "a letter that starts no number is refused";

    // One above the limit: the text may stand in the edit but is marked, and the stored
    // coefficient does not follow it.
    d->setText(QStringLiteral("2000000001"));
    Q_EMIT d->editingFinished();
    EXPECT_TRUE(IsMarkedRefused(d)) << "beyond 2,000,000,000";
    EXPECT_EQ(f.result(ch).sGain_4, 250000000);

    d->setText(QStringLiteral("-2000000000"));
    Q_EMIT d->editingFinished();
    EXPECT_FALSE(IsMarkedRefused(d));
    f.click("Ok_Button");
    EXPECT_EQ(f.form.result(), 1);
    const ChannelDesc_t out = f.result(ch);
    EXPECT_EQ(out.sGain_4, -2000000000);
    // At the limit there is no room for decimals: one more digit would overflow the 32-bit
    // integer, so the scale drops to 0.
    EXPECT_EQ(out.uGain4_Lcd_Scale, 0);
}

TEST(InputPolynomForm, ScaleAboveNineIsReadByValue)
{
    Fixture f;
    ChannelDesc_t ch;
    ch.sGain_4 = 5;
    ch.uGain4_Lcd_Scale = 12;
    f.form.SetPolynomParaDetails(&ch);
    // 5 / 10^12 still fits into the fifteen decimals shown.
    EXPECT_EQ(f.edit('d')->text(), QStringLiteral("0.000000000005000"));
}

TEST(InputPolynomForm, UnitWarningsInversionAndUnitBytes)
{
    Fixture f;
    ChannelDesc_t ch;
    f.form.SetPolynomParaDetails(&ch);
    f.edit('d')->setText(QStringLiteral("1"));
    f.edit('e')->setText(QStringLiteral("2"));
    f.unit('d')->setText(QStringLiteral("mV"));
    f.unit('e')->setText(QStringLiteral("V"));
    // The coefficient a is 0, so its empty unit is not compared with those of d and e.
    EXPECT_TRUE(f.warning('a')->isHidden());
    EXPECT_FALSE(f.warning('d')->isHidden());
    EXPECT_FALSE(f.warning('e')->isHidden());
    f.unit('d')->setText(QStringLiteral("V"));
    EXPECT_TRUE(f.warning('d')->isHidden());
    EXPECT_TRUE(f.warning('e')->isHidden());

    auto *view = f.form.findChild<QTextEdit *>(QStringLiteral("Polynom_RichEdit"));
    // Inverting e changes both parts of the view: the term becomes (1/e), and the unit of y is
    // divided by e's unit instead of multiplied.
    f.box('e', "Invert")->click();
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral(" + (1/e)\n")));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral(") / (V)]")));
    EXPECT_TRUE(f.result(ch).bOffset_Invert);

    QLineEdit *u = f.unit('a');
    u->clear();
    // The first insertion takes three of the ten places, the second is refused, and the third is
    // cut to the seven characters that still fit.
    for (const QString &typed : {QStringLiteral("°C€"), QStringLiteral("\u4e2d"), QStringLiteral("1234567890")})
        u->insert(typed);
    EXPECT_EQ(u->text(), QStringLiteral("°C€1234567")) << "no character outside Windows-1252, 10 at most";
    const ChannelDesc_t out = f.result(ch);
    // Units are stored as Windows-1252, one byte per character: the degree sign is 0xB0 and the
    // euro sign 0x80, so the euro is at index 2.
    EXPECT_EQ(out.uGain1_Unit[0], 0xB0);
    EXPECT_EQ(out.uGain1_Unit[2], 0x80);
}

TEST(InputPolynomForm, CentresOnThePointGiven)
{
    Fixture f;
    // The vertical coordinate comes first: (300, 400) centres the dialog on x = 400, y = 300.
    f.form.SetCenterPosition(300, 400);
    f.form.show();
    QApplication::processEvents();
    // Halving odd sizes can shift the centre a little, so a distance of 2 is accepted.
    EXPECT_LE((f.form.frameGeometry().center() - QPoint(400, 300)).manhattanLength(), 2);
}
