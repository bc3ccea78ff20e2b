/*
 * Checks how the five coefficients of y = a*x^4 + b*x^3 + c*x^2 + d*x + e are kept in a channel
 * record and turned into text and back. A coefficient is an integer plus a scale byte: the low
 * seven bits give the number of decimal places, and bit 0x80 tells whether it is shown on the
 * display. Storing replaces the scale and leaves that bit alone, and the text functions work on
 * the value computed from the two. The PolynomCoefficients table leads from an index to the
 * record's fields, so loops can cover a to e.
 */
#include "logger/model/ScalingPolynomial.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Takes the record by value and changes the copy, so display bits set by the caller carry through
// and the caller's record stays as it was.
ChannelDesc_t WithPreset(const PolynomValues &values, ChannelDesc_t ch = {})
{
    for (int i = 0; i < enNumCoefs; ++i)
        StorePolynomCoefficient(ch, i, values[i]);
    return ch;
}

// Numbers keep "." under a locale whose decimal separator is ",".
class ScalingPolynomial : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, so TearDown sets it to C; otherwise tests
    // running later would format numbers the German way.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(ScalingPolynomial, PresetsStoreTheirIntegersAndScales)
{
    ChannelDesc_t ch;
    ch.uGain1_Lcd_Scale = 0x80 | 3;  // shown on the display: the bit stays, the scale is replaced
    ch.uOffset_Lcd_Scale = 0x80;
    ch = WithPreset(PolynomPresetPT100, ch);
    // Storing takes up to nine decimals and fewer when the integer would not fit 32 bits. For e,
    // -248.0995 with seven decimals would be -2480995000, which is too large, so it is kept as
    // -248099500 with scale 6.
    const struct {
        int32_t value;
        uint8_t scaleByte;
    } pt100[] = {{-6, 0x80 | 9}, {3904, 9}, {185058, 9}, {242989400, 8}, {-248099500, 0x80 | 6}};
    for (int i = 0; i < enNumCoefs; ++i) {
        // The table holds pointers to members, hence the ".*" to reach the field in this record.
        EXPECT_EQ(ch.*PolynomCoefficients[i].value, pt100[i].value) << PolynomCoefficients[i].letter;
        EXPECT_EQ(ch.*PolynomCoefficients[i].scaleByte, pt100[i].scaleByte) << PolynomCoefficients[i].letter;
    }
    EXPECT_TRUE(PolynomShownOnDisplay(ch, enCoef_a));
    EXPECT_FALSE(PolynomShownOnDisplay(ch, enCoef_b));

    const ChannelDesc_t def = WithPreset(PolynomPresetDefault);
    // The default polynomial is y = x: d is 1, kept as 1 * 10^9 with scale 9, and the others are
    // 0.
    EXPECT_EQ(def.sGain_4, 1000000000);
    EXPECT_EQ(def.uGain4_Lcd_Scale, 9);
    for (int i : {enCoef_a, enCoef_b, enCoef_c, enCoef_e}) {
        EXPECT_EQ(def.*PolynomCoefficients[i].value, 0);
        EXPECT_EQ(def.*PolynomCoefficients[i].scaleByte, 9);
    }
}

TEST_F(ScalingPolynomial, ShowsACoefficientAsStoredWithAPoint)
{
    EXPECT_EQ(PolynomCoefficientText(1), "1.000000000000000");
    EXPECT_EQ(PolynomCoefficientText(-248.0995), "-248.099500000000000");
    EXPECT_EQ(PolynomCoefficientText(2000000000), "2000000000.000000000000000");
    EXPECT_EQ(PolynomCoefficientText(0), "0.000000000000000");
    // Fifteen decimals are shown, so a smaller value appears as a plain zero.
    EXPECT_EQ(PolynomCoefficientText(1e-20), "0.000000000000000");
    // The PT100 preset's a cannot be stored as typed: it is shown as the record keeps it.
    EXPECT_DOUBLE_EQ(StoredPolynomValue(PolynomPresetPT100[enCoef_a]), -6e-9);
    // With at most nine decimals the value becomes the integer -6, and the text shows that rather
    // than the preset's own number.
    EXPECT_EQ(PolynomCoefficientText(StoredPolynomValue(PolynomPresetPT100[enCoef_a])), "-0.000000006000000");
    const ChannelDesc_t ch = WithPreset(PolynomPresetPT100);
    for (int i = 0; i < enNumCoefs; ++i)
        EXPECT_DOUBLE_EQ(PolynomCoefficient(ch, i), StoredPolynomValue(PolynomPresetPT100[i]));
    // What is shown reads back to the same integer.
    for (int i = 0; i < enNumCoefs; ++i) {
        // Starting from a copy lets the comparison cover the whole record, so a changed scale or a
        // touched neighbouring field would show up too.
        ChannelDesc_t again = ch;
        StorePolynomCoefficient(again, i, *ReadPolynomCoefficientText(PolynomCoefficientText(PolynomCoefficient(ch, i))));
        EXPECT_EQ(again, ch) << PolynomCoefficients[i].letter;
    }
}

TEST_F(ScalingPolynomial, ReadsAScaleAboveNineByValue)
{
    // Storing stops at scale 9, but a record may hold a larger one. Reading masks off the display
    // bit and takes the rest as it is: 0x80 | 12 with the integer 5 gives 5e-12, and 127 is the
    // largest scale seven bits can hold.
    ChannelDesc_t ch;
    ch.sGain_1 = 5;
    ch.uGain1_Lcd_Scale = 0x80 | 12;
    ch.sOffset = 7;
    ch.uOffset_Lcd_Scale = 127;
    EXPECT_DOUBLE_EQ(PolynomCoefficient(ch, enCoef_a), 5e-12);
    EXPECT_DOUBLE_EQ(PolynomCoefficient(ch, enCoef_e), 7e-127);
    EXPECT_TRUE(PolynomShownOnDisplay(ch, enCoef_a));
    ch.sGain_2 = 123;
    ch.uGain2_Lcd_Scale = 0x80 | 2;
    EXPECT_DOUBLE_EQ(PolynomCoefficient(ch, enCoef_b), 1.23);
    // Switching the display bit must leave the scale alone, or the coefficient would change its
    // value: 0x82 becomes 2 and then 0x82 again.
    SetPolynomShownOnDisplay(ch, enCoef_b, false);
    EXPECT_EQ(ch.uGain2_Lcd_Scale, 2);
    SetPolynomShownOnDisplay(ch, enCoef_b, true);
    EXPECT_EQ(ch.uGain2_Lcd_Scale, 0x82);
}

TEST_F(ScalingPolynomial, ClassifiesCoefficientTextsWhileTyping)
{
    using S = CoefficientTextState;
    // Intermediate texts may stand while typing but give no value. Numbers beyond 2,000,000,000
    // either way belong here too, while Invalid is for texts that further typing cannot mend,
    // among them "1,5" even under the German locale.
    const struct {
        QString text;
        S state;
    } rows[] = {
        {"", S::Intermediate},          {"-", S::Intermediate},          {"+", S::Intermediate},
        {".", S::Intermediate},         {"1e", S::Intermediate},         {"1e-", S::Intermediate},
        {"1.", S::Acceptable},          {"-.5", S::Acceptable},          {"2e-3", S::Acceptable},
        {"0.000000006", S::Acceptable}, {"2000000000", S::Acceptable},   {"-2000000000", S::Acceptable},
        {"2000000001", S::Intermediate}, {"-2000000000.5", S::Intermediate}, {"1e10", S::Intermediate},
        {"-99999999999", S::Intermediate}, {"1,5", S::Invalid},          {"1.2.3", S::Invalid},
        {"abc", S::Invalid},            {"inf", S::Invalid},             {"nan", S::Invalid},
        {" 1", S::Invalid},             {"1 ", S::Invalid},              {"--1", S::Invalid},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ClassifyPolynomCoefficientText(row.text), row.state) << row.text.toStdString();
    EXPECT_EQ(ReadPolynomCoefficientText("-0.5e1"), -5.0);
    EXPECT_EQ(ReadPolynomCoefficientText("-"), std::nullopt);
}

TEST_F(ScalingPolynomial, BuildsTheViewsAndUnitWarnings)
{
    ChannelDesc_t ch;
    SetPolynomUnitText(ch, enCoef_e, "mV");
    SetPolynomUnitText(ch, enCoef_d, QString::fromUtf8("0123456789µ"));  // cut to 10
    EXPECT_EQ(PolynomUnitText(ch, enCoef_e), "mV");
    EXPECT_EQ(PolynomUnitText(ch, enCoef_d), "0123456789");

    // The exponents are plain digits in the text, and the positions tell which characters to
    // raise: in "y = a*x4" the 4 is character 7.
    const PolynomFormulaLine plain = PolynomFormulaLineOf(ch);
    EXPECT_EQ(plain.text, "y = a*x4 + b*x3 + c*x2 + d*x + e");
    EXPECT_EQ(plain.exponentPositions, QList<qsizetype>({7, 14, 21}));
    EXPECT_EQ(PolynomUnitOfY(ch, "mV/LSB"), "(mV/LSB) * (mV)");

    // "(1/a)" is four characters longer than "a", so the three positions move by four. The
    // inverted offset turns the product in the unit of y into a quotient.
    ch.bGain1_Invert = true;
    ch.bOffset_Invert = true;
    const PolynomFormulaLine inverted = PolynomFormulaLineOf(ch);
    EXPECT_EQ(inverted.text, "y = (1/a)*x4 + b*x3 + c*x2 + d*x + (1/e)");
    EXPECT_EQ(inverted.exponentPositions, QList<qsizetype>({11, 18, 25}));
    EXPECT_EQ(PolynomUnitOfY(ch, "mV/LSB"), "(mV/LSB) / (mV)");

    EXPECT_EQ(PolynomViewText({"1", "2", "3", "4", "5"}), "1*x^4 + 2*x^3 + 3*x^2 + 4*x + 5");

    using W = std::array<bool, enNumCoefs>;
    // A coefficient that is 0 by value, however it is written, leaves its unit out of the
    // comparison. Here d and e remain with "mV" and "V", so both are marked.
    const QStringList zeros{"0", "0.000000000000000", "0", "2", "-1"};
    EXPECT_EQ(PolynomUnitWarnings(zeros, {"x", "y", "z", "mV", "V"}), (W{false, false, false, true, true}));
    EXPECT_EQ(PolynomUnitWarnings(zeros, {"x", "y", "z", "V", "V"}), (W{}));
    EXPECT_EQ(PolynomUnitWarnings({"", "0", "0", "2", "0"}, {"", "y", "z", "V", "V"}), (W{true, false, false, true, false}))
        << "a text that is not a number counts as not 0";
}
