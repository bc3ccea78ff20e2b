/*
 * Checks how an analog input's range, gain and offset are worked out, first through the free
 * functions and then through the dialog. The functions turn a pair of limits into a range code, a
 * code back into a range, and four limits into gain and offset. The dialog works on a copy of the
 * channel: Init loads it, the edits recalculate it, and GetChDesc hands it back. Most dialog tests
 * go through Configure, which plays a whole session ending with Ok.
 */
#include "logger/editor/TCfgInputCh_Form.h"

#include "logger/editor/VkrAnalogInput.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrTables.h"

#include "VkrEditorFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A voltage channel of temperature type with slope 1. The pre-scale gain is set because the dialog
// leaves gain and offset alone when it is zero.
ChannelDesc_t AnalogChannel(uint8_t input)
{
    ChannelDesc_t ch = TestChannel(enChType_MEAN, 0, QStringLiteral("Analog"), input);
    ch.sPreScaleGain = PRE_SCALE_GAIN_MULT;
    ch.uAdcCh_Type = enAdcChType_P_10V_M_2V;
    ch.uTX83_Type_Index = enTX83_TypeID_Temperatur;
    StorePolynomCoefficient(ch, enCoef_d, 1.0);
    return ch;
}

// Fills the dialog as the user would and ends it with Ok; the channel that comes back.
ChannelDesc_t Configure(TCfgInputCh_Form &form, const ChannelDesc_t &ch, int kind, const char *inMin,
                        const char *inMax, const char *outMin, const char *outMax)
{
    // The order matters: the kind is chosen before the limits are entered, because each limit is
    // clamped as it is set and the bound depends on the kind. A 20 meant as mA would otherwise be
    // held against the voltage bound.
    form.Init(ch);
    form.show();
    form.Input_SrcType_ComboBox->setCurrentIndex(kind);
    form.Input_MIN_Edit->setText(QString::fromLatin1(inMin));
    form.Input_MAX_Edit->setText(QString::fromLatin1(inMax));
    form.Output_MIN_Edit->setText(QString::fromLatin1(outMin));
    form.Output_MAX_Edit->setText(QString::fromLatin1(outMax));
    form.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    // Ok ends the dialog with 1. The check sits in the helper, so it covers each session played
    // through it.
    EXPECT_EQ(form.result(), 1);
    ChannelDesc_t out;
    form.GetChDesc(out);
    return out;
}

}  // namespace

TEST(VkrAnalogInput, RangeCodeIsTheNarrowestRangeHoldingBothLimits)
{
    struct Case {
        int kind;
        double dMin, dMax;
        uint8_t code;
    };
    // Limits beyond the widest range still get its code: 12 V gives 1 and -30 mA gives 10. For the
    // common kind the limits play no part, and the fallback 13 passed below comes back unchanged.
    const Case cases[] = {
        {enSrcType_Voltage, 0.0, 10.0, 1},   {enSrcType_Voltage, 0.0, 1.0, 3},
        {enSrcType_Voltage, -0.5, 0.5, 4},   {enSrcType_Voltage, 0.0, 0.016, 9},
        {enSrcType_Voltage, -2.048, 0.0, 2}, {enSrcType_Voltage, 0.0, 12.0, 1},
        {enSrcType_Current, 4.0, 20.0, 10},  {enSrcType_Current, 0.0, 10.0, 11},
        {enSrcType_Current, 0.0, 0.16, 17},  {enSrcType_Current, -30.0, 0.0, 10},
        {enSrcType_Common, 0.0, 1.0, 13},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnaInRangeCode(c.kind, c.dMin, c.dMax, 13), c.code) << c.kind << " " << c.dMin << ".." << c.dMax;
}

TEST(VkrAnalogInput, StoredCodesGiveKindAndInputRange)
{
    struct Case {
        uint8_t code, input;
        int kind;
        double dLimit;
    };
    // Codes 0 and 18 lie outside the voltage and current codes and fall back to the common kind
    // with a limit of 10. Input 5 measures 5/6 of its voltage, so its 2.047 V range reaches about
    // 2.456 V at the terminal.
    const Case cases[] = {
        {1, 1, enSrcType_Voltage, 10.0},           {9, 1, enSrcType_Voltage, 0.015},
        {10, 1, enSrcType_Current, 20.47},         {17, 1, enSrcType_Current, 0.15},
        {0, 1, enSrcType_Common, 10.0},            {18, 1, enSrcType_Common, 10.0},
        {2, 5, enSrcType_Voltage, 2.047 / (5.0 / 6.0)},
    };
    for (const Case &c : cases) {
        const TAnaInRange r = AnaInRangeOfCode(c.code, c.input);
        EXPECT_EQ(r.kind, c.kind) << int(c.code);
        EXPECT_DOUBLE_EQ(r.dLimit, c.dLimit) << int(c.code);
    }
    // The bound for voltage on input 5 is 2.048 / (5/6) = 2.4576. Current on the same input is not
    // scaled and stops at 20.48, the sign is kept for negative limits, and the common kind has no
    // bound.
    EXPECT_EQ(ClampAnaInLimit(3.0, enSrcType_Voltage, 5), 2.4576);
    EXPECT_EQ(ClampAnaInLimit(-11.0, enSrcType_Voltage, 1), -10.0);
    EXPECT_EQ(ClampAnaInLimit(25.0, enSrcType_Current, 5), 20.48);
    EXPECT_EQ(ClampAnaInLimit(1e6, enSrcType_Common, 1), 1e6);
}

TEST(TCfgInputCh_Form, VoltageRangeGivesGainOffsetRangeCodeAndFormula)
{
    TCfgInputCh_Form form;
    const ChannelDesc_t ch = Configure(form, AnalogChannel(enAdcCh_extADC_0), enSrcType_Voltage, "0", "10", "0", "100");
    // Voltage gain counts per millivolt: 100 units over 10000 mV give 0.01. The upper limit 100 is
    // stored as 1000000000 with scale 7, that is 100 times ten to the seventh.
    EXPECT_DOUBLE_EQ(PolynomCoefficient(ch, enCoef_d), 0.01);
    EXPECT_EQ(ch.sOffset, 0);
    EXPECT_EQ(ch.uAdcCh_Type, enAdcChType_P_10V_M_2V);
    EXPECT_EQ(ch.sMaxVal, 1000000000);
    EXPECT_EQ(ch.uMaxVal_Scale, 7);
    EXPECT_EQ(ch.uTX83_Unit_Index, enTX83_UnitID_degCelsius);
    EXPECT_EQ(ch.uTotDigits, 4) << "the temperature type's default format";
    EXPECT_EQ(ch.uPostDigits, 1);
    const QString unit = AnaInOutputUnit(enTX83_TypeID_Temperatur, true);
    EXPECT_EQ(form.InOutConv_Label1->text(), QStringLiteral("output=input*gain+offset    (gain=0.01 ") + unit +
                                                 QStringLiteral("/mV    offset=0 ") + unit + QStringLiteral(")"));

    const ChannelDesc_t current =
        Configure(form, AnalogChannel(enAdcCh_extADC_0), enSrcType_Current, "4", "20", "0", "16");
    EXPECT_EQ(current.uAdcCh_Type, enAdcChType_PM_20_480mA);
    // Current gain counts per milliampere: 16 units over 16 mA give 1, and the offset is 0 - 4 * 1
    // = -4.
    EXPECT_DOUBLE_EQ(PolynomCoefficient(current, enCoef_d), 1.0);
    EXPECT_DOUBLE_EQ(PolynomCoefficient(current, enCoef_e), -4.0);
}

TEST(TCfgInputCh_Form, InputFiveIsClampedAndReopensWithTheEnteredRange)
{
    TCfgInputCh_Form form;
    form.Init(AnalogChannel(enAdcCh_extADC_4));
    form.show();
    form.Input_SrcType_ComboBox->setCurrentIndex(enSrcType_Voltage);
    form.Input_MAX_Edit->setText(QStringLiteral("3"));
    // The clamp rewrites the edit's own text at once, so the user sees the limit that really
    // applies.
    EXPECT_EQ(form.Input_MAX_Edit->text(), QStringLiteral("2.4576"));
    form.close();

    const ChannelDesc_t ch =
        Configure(form, AnalogChannel(enAdcCh_extADC_4), enSrcType_Voltage, "0.2", "2", "-40", "60");
    EXPECT_EQ(ch.uAdcCh_Type, enAdcChType_PM_2048mV);
    form.close();
    // Init gets only the stored channel, so the four numbers must survive the way through gain,
    // offset and range code without visible rounding.
    form.Init(ch);
    form.show();
    EXPECT_EQ(form.Input_MIN_Edit->text(), QStringLiteral("0.2"));
    EXPECT_EQ(form.Input_MAX_Edit->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Output_MIN_Edit->text(), QStringLiteral("-40"));
    EXPECT_EQ(form.Output_MAX_Edit->text(), QStringLiteral("60"));
    EXPECT_EQ(form.Input_SrcType_ComboBox->currentIndex(), enSrcType_Voltage);
}

TEST(TCfgInputCh_Form, EqualInputLimitsOrPrescaleZeroKeepGainAndOffset)
{
    ChannelDesc_t start = AnalogChannel(enAdcCh_extADC_0);
    StorePolynomCoefficient(start, enCoef_d, 0.5);
    StorePolynomCoefficient(start, enCoef_e, 2.0);
    struct Case {
        TAnaInLimits limits;
        const char *why;
    };
    // Equal input limits would divide by zero, and 1e9 over 1e-12 gives a gain too large to store.
    // Both must leave the channel untouched and put the reason into the formula text. The second
    // search word stops before its umlaut-like last letter, so it stays plain ASCII for
    // fromLatin1.
    const Case refused[] = {{{1.0, 1.0, 0.0, 100.0}, "gleich"}, {{0.0, 1e-12, 0.0, 1e9}, "zu gro"}};
    for (const Case &c : refused) {
        ChannelDesc_t ch = start;
        const TAnaInGainResult r = CalculateGainOffset4InOut(ch, enSrcType_Voltage, c.limits, true);
        EXPECT_FALSE(r.bStored);
        EXPECT_EQ(ch, start);
        EXPECT_TRUE(r.sFormula.contains(QString::fromLatin1(c.why))) << r.sFormula.toStdString();
    }

    TCfgInputCh_Form form;
    form.Init(start);
    form.show();
    form.Input_MIN_Edit->setText(QStringLiteral("1"));
    // Read after the lower limit is entered, because that edit may itself change the gain. Only
    // the step to equal limits must leave it alone.
    const int32_t gainBefore = form.LocalChDesc().sGain_4;
    form.Input_MAX_Edit->setText(QStringLiteral("1"));
    EXPECT_EQ(form.LocalChDesc().sGain_4, gainBefore);
    EXPECT_TRUE(form.InOutConv_Label1->text().contains(QStringLiteral("gleich")));
    form.close();

    // With a pre-scale gain of zero Ok still succeeds, but the stored gain and offset stay as they
    // were.
    start.sPreScaleGain = 0;
    const ChannelDesc_t noPrescale = Configure(form, start, enSrcType_Current, "4", "20", "0", "100");
    EXPECT_EQ(noPrescale.sGain_4, start.sGain_4);
    EXPECT_EQ(noPrescale.sOffset, start.sOffset);
}

TEST(TCfgInputCh_Form, TypeWithoutDefaultUnitLeavesDigitsAndLabels)
{
    ChannelDesc_t start = AnalogChannel(enAdcCh_extADC_0);
    // The 7 and 2 set here do not last: showing the dialog applies the temperature format with 4
    // digits, and the unknown type then keeps that 4.
    start.uTotDigits = 7;
    start.uPostDigits = 2;
    start.uTX83_Type_Index = enTX83_TypeID_Temperatur;
    TCfgInputCh_Form form;
    form.Init(start);
    form.show();
    auto *label = form.findChild<QLabel *>(QStringLiteral("Output_MAX_Unit_Label"));
    const QString before = label->text();
    EXPECT_FALSE(before.isEmpty());
    form.Output_DataType_ComboBox->setCurrentIndex(enTX83_TypeID_Unknown);
    EXPECT_EQ(label->text(), before);
    EXPECT_EQ(form.LocalChDesc().uTX83_Unit_Index, enTX83_UnitID_Unknown);
    EXPECT_EQ(form.LocalChDesc().uTotDigits, 4) << "the show applied the temperature's format, unknown kept it";
}

TEST(TCfgInputCh_Form, CancelAndCloseBoxGiveMinusOne)
{
    TCfgInputCh_Form form;
    const ChannelDesc_t start = AnalogChannel(enAdcCh_extADC_0);
    form.Init(start);
    form.show();
    form.Input_MAX_Edit->setText(QStringLiteral("1"));
    form.findChild<QPushButton *>(QStringLiteral("Abbruch_Button"))->click();
    EXPECT_EQ(form.result(), -1);
    // Init loads the channel afresh, so the second session, ended by closing the window, does not
    // build on the edit cancelled before.
    form.Init(start);
    form.show();
    form.Input_MAX_Edit->setText(QStringLiteral("1"));
    form.close();
    EXPECT_EQ(form.result(), -1);
    ChannelDesc_t back = start;
    form.GetChDesc(back);
    EXPECT_EQ(back.uAdcCh_Type, start.uAdcCh_Type) << "without Ok the range code stays";
    EXPECT_EQ(back.sMaxVal, start.sMaxVal);
}
