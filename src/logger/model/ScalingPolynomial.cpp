/*
 * Converts between the packed coefficients of a channel record and the numbers and texts an editor
 * works with. One index picks a coefficient's fields through the member pointers in
 * PolynomCoefficients; it is not range checked, so callers must pass 0 to 4. Storing chooses a
 * scale first and then rounds to an integer, and reading divides by that power of ten.
 * ReadPolynomCoefficientText decides what counts as a number for both the classification and the
 * unit warnings.
 */
#include "logger/model/ScalingPolynomial.h"

#include "logger/model/FixedTextField.h"
#include "logger/model/VkrDescHelpers.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// Both masks split one byte: 0x89 means scale 9 with the display bit set.
constexpr uint8_t ScaleBits = 0x7F;
constexpr uint8_t DisplayBit = 0x80;
constexpr int MaxScale = 9;

// 10^s by value: exact for every scale a record can hold, with no table to run past.
double PowerOfTen(int s)
{
    double p = 1.0;
    for (int i = 0; i < s; ++i)
        p *= 10.0;
    return p;
}

const QRegularExpression &NumberPattern()
{
    // The mantissa needs at least one digit: "1." and ".5" match, "." and "-" do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return re;
}

// A beginning that more typing can complete into a number.
const QRegularExpression &PartialPattern()
{
    // Each part is optional here, so this also matches the empty text and complete numbers.
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]*)?$"));
    return re;
}

constexpr double NotANumber = -99999999999.0;

}  // namespace

double PolynomCoefficient(const ChannelDesc_t &ch, int coef)
{
    const PolynomCoefficientDef &d = PolynomCoefficients[coef];
    // Without the mask a set display bit would add 128 to the exponent.
    return ch.*d.value / PowerOfTen(ch.*d.scaleByte & ScaleBits);
}

void StorePolynomCoefficient(ChannelDesc_t &ch, int coef, double dVal)
{
    const PolynomCoefficientDef &d = PolynomCoefficients[coef];
    // The same scale must go into the byte and the integer. For -248.0995 it is 6: the integer is
    // -248099500, while scale 7 would pass 2,000,000,000.
    const uint8_t s = GetGainScaleValue(dVal);
    ch.*d.scaleByte = static_cast<uint8_t>((ch.*d.scaleByte & DisplayBit) | s);
    ch.*d.value = ScaledInteger(dVal, s);
}

double StoredPolynomValue(double dVal)
{
    // Runs the store and read arithmetic without a record, so the result shows what rounding will
    // leave.
    const uint8_t s = GetGainScaleValue(dVal);
    return ScaledInteger(dVal, s) / PowerOfTen(s);
}

bool PolynomShownOnDisplay(const ChannelDesc_t &ch, int coef)
{
    return (ch.*PolynomCoefficients[coef].scaleByte & DisplayBit) != 0;
}

void SetPolynomShownOnDisplay(ChannelDesc_t &ch, int coef, bool bShown)
{
    uint8_t &b = ch.*PolynomCoefficients[coef].scaleByte;
    b = static_cast<uint8_t>(bShown ? (b | DisplayBit) : (b & ScaleBits));
}

// The shortest text that reads back as the value, padded to 15 decimals, so that -248.0995 does not
// show the binary remainder "-248.099500000000006".
QString PolynomCoefficientText(double dVal)
{
    constexpr int decimals = 15;
    QString text = QLocale::c().toString(dVal, 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(u'.');
    // Counts the decimals present: "-248.0995" has 4 and gets 11 zeros, "1" has none and gets a
    // point and 15 zeros. Longer texts are rounded to 15 instead.
    const qsizetype have = dot < 0 ? 0 : text.size() - dot - 1;
    if (have > decimals)
        return QLocale::c().toString(dVal, 'f', decimals);
    if (dot < 0)
        text += u'.';
    return text + QString(decimals - have, u'0');
}

CoefficientTextState ClassifyPolynomCoefficientText(const QString &sText)
{
    // Reading comes first because a valid number matches the partial pattern too. "3000000000"
    // fails here on its range and ends as Intermediate.
    if (ReadPolynomCoefficientText(sText))
        return CoefficientTextState::Acceptable;
    return PartialPattern().match(sText).hasMatch() ? CoefficientTextState::Intermediate
                                                    : CoefficientTextState::Invalid;
}

std::optional<double> ReadPolynomCoefficientText(const QString &sText)
{
    // The pattern keeps out forms the locale conversion may accept, such as "inf" or "nan".
    if (!NumberPattern().match(sText).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(sText, &ok);
    // The limit upholds the precondition of StorePolynomCoefficient.
    if (!ok || !std::isfinite(v) || std::fabs(v) > MaxPolynomCoefficient)
        return std::nullopt;
    return v;
}

QString PolynomUnitText(const ChannelDesc_t &ch, int coef)
{
    return FixedFieldText(ch.*PolynomCoefficients[coef].unit);
}

void SetPolynomUnitText(ChannelDesc_t &ch, int coef, const QString &sUnit)
{
    SetFixedFieldText(ch.*PolynomCoefficients[coef].unit, sUnit.left(CH_UNIT_LENGTH));
}

QString PolynomViewText(const QStringList &slEditTexts)
{
    static constexpr const char *terms[] = {"*x^4 + ", "*x^3 + ", "*x^2 + ", "*x + ", ""};
    QString text;
    for (int i = 0; i < enNumCoefs; ++i)
        text += slEditTexts.value(i) + QLatin1StringView(terms[i]);
    return text;
}

PolynomFormulaLine PolynomFormulaLineOf(const ChannelDesc_t &ch)
{
    static constexpr const char *powers[] = {"*x4", "*x3", "*x2", "*x", ""};
    PolynomFormulaLine line{QStringLiteral("y = "), {}};
    for (int i = 0; i < enNumCoefs; ++i) {
        const QString letter = QLatin1StringView(PolynomCoefficients[i].letter);
        if (i > 0)
            line.text += QStringLiteral(" + ");
        line.text += (ch.*PolynomCoefficients[i].invert ? QStringLiteral("(1/") + letter + u')' : letter) +
                     QLatin1StringView(powers[i]);
    }
    // Each of these digits occurs once in the line, so the first hit is the exponent. With nothing
    // inverted the positions are 7, 14 and 21.
    for (const char16_t digit : {u'4', u'3', u'2'})
        line.exponentPositions.append(line.text.indexOf(QChar(digit)));
    return line;
}

QString PolynomUnitOfY(const ChannelDesc_t &ch, const QString &sUnitOfX)
{
    const QString op = ch.*PolynomCoefficients[enCoef_e].invert ? QStringLiteral(") / (") : QStringLiteral(") * (");
    return u'(' + sUnitOfX + op + PolynomUnitText(ch, enCoef_e) + u')';
}

std::array<bool, enNumCoefs> PolynomUnitWarnings(const QStringList &slEditTexts, const QStringList &slUnits)
{
    std::array<bool, enNumCoefs> used{};
    QStringList units;
    for (int i = 0; i < enNumCoefs; ++i) {
        const double v = ReadPolynomCoefficientText(slEditTexts.value(i)).value_or(NotANumber);
        // An unreadable or missing text is not 0 and so counts as used.
        used[i] = v != 0.0;
        if (used[i])
            units.append(slUnits.value(i));
    }
    units.removeDuplicates();
    // An empty unit counts as a unit of its own, so "mV" beside "" raises the warning.
    if (units.size() <= 1)
        return {};
    return used;
}
