/*
 * Converts between an analog input in volts or milliamperes and its measured value, and picks the
 * ADC range code for typed limits. The channel record supplies prescale, gain, offset and input
 * number; only CalculateGainOffset4InOut writes to it, solving gain and offset from two pairs of
 * limits. AnaInOutputOf applies the stored pair and AnaInInputOf undoes it. All three go through
 * AnaInInputScale, so a change to that factor shifts both directions alike.
 */
#include "logger/editor/VkrAnalogInput.h"

#include "core/Tx83Names.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrDescHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

struct TRangeBound {
    double dBound;
    uint8_t code;
};

// Narrowest first; the widest range of each kind is the fallback below.
constexpr std::array<TRangeBound, 8> VoltageRanges{{{0.016, enAdcChType_PM_16mV},
                                                   {0.032, enAdcChType_PM_32mV},
                                                   {0.064, enAdcChType_PM_64mV},
                                                   {0.128, enAdcChType_PM_128mV},
                                                   {0.256, enAdcChType_PM_256mV},
                                                   {0.512, enAdcChType_PM_512mV},
                                                   {1.024, enAdcChType_PM_1024mV},
                                                   {2.048, enAdcChType_PM_2048mV}}};
constexpr std::array<TRangeBound, 7> CurrentRanges{{{0.16, enAdcChType_PM_0_160mA},
                                                   {0.32, enAdcChType_PM_0_320mA},
                                                   {0.64, enAdcChType_PM_0_640mA},
                                                   {1.28, enAdcChType_PM_1_280mA},
                                                   {2.56, enAdcChType_PM_2_560mA},
                                                   {5.12, enAdcChType_PM_5_120mA},
                                                   {10.24, enAdcChType_PM_10_240mA}}};

// The input range shown for a stored code, codes 1..17 in order.
constexpr std::array<double, 17> CodeLimits{10.0,  2.047, 1.023, 0.511, 0.255, 0.127, 0.063, 0.031, 0.015,
                                            20.47, 10.23, 5.11,  2.55,  1.27,  0.63,  0.31,  0.15};

constexpr double VoltageLimit = 10.0;
// This is 2.048 V divided by 5/6, so a voltage at this limit counts as exactly 2.048 V on the
// reduced input.
constexpr double ReducedVoltageLimit = 2.4576;
constexpr double CurrentLimit = 20.48;

bool IsReducedInput(uint8_t uAdcChannel)
{
    return uAdcChannel == ANA_IN_REDUCED_INPUT;
}

double RoundTo6(double dVal)
{
    return std::nearbyint(dVal * 1e6) / 1e6;
}

// Tests the magnitudes of both limits against rising bounds, so the first hit is the narrowest
// range; the tables must stay sorted. With -0.02 and 0.03 V the bound 0.016 fails and 0.032 holds,
// which gives the 32 mV code.
template <std::size_t N>
uint8_t FirstHolding(const std::array<TRangeBound, N> &ranges, double dMin, double dMax, uint8_t widest)
{
    for (const TRangeBound &r : ranges)
        if (std::fabs(dMin) <= r.dBound && std::fabs(dMax) <= r.dBound)
            return r.code;
    return widest;
}

// The macro only marks the text for the translation tools. Translate looks it up at run time and
// must use the same context.
constexpr const char *EqualInputsText = QT_TRANSLATE_NOOP(
    "TCfgInputCh_Form",
    "Keine Umrechnung: die beiden Eingangsgrenzen (mit der Vorverstärkung) sind gleich, Verstärkung und Offset "
    "bleiben.");
constexpr const char *TooLargeText = QT_TRANSLATE_NOOP(
    "TCfgInputCh_Form", "Keine Umrechnung: Verstärkung oder Offset ist zu groß, Verstärkung und Offset bleiben.");

QString Translate(const char *text)
{
    return QCoreApplication::translate("TCfgInputCh_Form", text);
}

}  // namespace

// Code 1 is index 0 of CodeLimits, and the kind turns from voltage to current at
// enAdcChType_PM_20_480mA. The reduced input widens the limit: 2.047 V becomes 2.047 / (5/6) =
// 2.4564 V.
TAnaInRange AnaInRangeOfCode(uint8_t uAdcCh_Type, uint8_t uAdcChannel)
{
    TAnaInRange r;
    if (uAdcCh_Type >= enAdcChType_P_10V_M_2V && uAdcCh_Type <= enAdcChType_PM_0_160mA) {
        r.kind = uAdcCh_Type < enAdcChType_PM_20_480mA ? enSrcType_Voltage : enSrcType_Current;
        r.dLimit = CodeLimits[uAdcCh_Type - 1];
    }
    if (IsReducedInput(uAdcChannel))
        r.dLimit /= ANA_IN_REDUCED_FACTOR;
    return r;
}

double ClampAnaInLimit(double dVal, int kind, uint8_t uAdcChannel)
{
    // With an infinite limit the clamp leaves the general kind as typed.
    double limit = std::numeric_limits<double>::infinity();
    if (kind == enSrcType_Voltage)
        limit = IsReducedInput(uAdcChannel) ? ReducedVoltageLimit : VoltageLimit;
    else if (kind == enSrcType_Current)
        limit = CurrentLimit;
    return std::clamp(dVal, -limit, limit);
}

uint8_t AnaInCodeOfKind(int kind, uint8_t uAdcChannel, uint8_t code)
{
    if (kind == enSrcType_Voltage)
        return IsReducedInput(uAdcChannel) ? enAdcChType_PM_2048mV : enAdcChType_P_10V_M_2V;
    if (kind == enSrcType_Current)
        return enAdcChType_PM_20_480mA;
    return code;
}

uint8_t AnaInRangeCode(int kind, double dMin, double dMax, uint8_t code)
{
    if (kind == enSrcType_Voltage)
        return FirstHolding(VoltageRanges, dMin, dMax, enAdcChType_P_10V_M_2V);
    if (kind == enSrcType_Current)
        return FirstHolding(CurrentRanges, dMin, dMax, enAdcChType_PM_20_480mA);
    return code;
}

double AnaInInputScale(const ChannelDesc_t &ch, int kind)
{
    const double p = static_cast<double>(ch.sPreScaleGain) / PRE_SCALE_GAIN_MULT;
    const double k = kind == enSrcType_Voltage ? 1000.0 : 1.0;
    const double f = IsReducedInput(ch.uAdcChannel) ? ANA_IN_REDUCED_FACTOR : 1.0;
    return p * k * f;
}

double AnaInStoredGain(const ChannelDesc_t &ch)
{
    const double gain = PolynomCoefficient(ch, enCoef_d);
    return ch.bGain4_Invert && gain != 0.0 ? 1.0 / gain : gain;
}

// Undoes AnaInOutputOf in reverse order: offset, gain, scale. With gain 0.01, offset 1 and scale
// 1000, an output of 5 gives (5 - 1) / 0.01 / 1000 = 0.4 V.
std::optional<double> AnaInInputOf(const ChannelDesc_t &ch, int kind, double dOutput)
{
    const double gain = AnaInStoredGain(ch);
    const double scale = AnaInInputScale(ch, kind);
    if (gain == 0.0 || scale == 0.0)
        return std::nullopt;
    return (dOutput - PolynomCoefficient(ch, enCoef_e)) / gain / scale;
}

double AnaInOutputOf(const ChannelDesc_t &ch, int kind, double dInput)
{
    return AnaInStoredGain(ch) * AnaInInputScale(ch, kind) * dInput + PolynomCoefficient(ch, enCoef_e);
}

QString AnaInOutputUnit(uint8_t uTX83_Type_Index, bool bGerman)
{
    const uint8_t unit = Get_TX83_UnitIndex(uTX83_Type_Index);
    if (unit == enTX83_UnitID_Unknown)
        return QStringLiteral("?");
    return bGerman ? TX83_UnitID_List_DEU.Text(unit) : TX83_UnitID_List_ENG.Text(unit);
}

QString AnaInNumberText(double dVal)
{
    // A value such as -0.0000001 rounds to negative zero, which compares equal to 0.0 and is
    // replaced by it.
    const double v = RoundTo6(dVal);
    // No "-0" in an edit or the formula line.
    return QString::number(v == 0.0 ? 0.0 : v, 'g', 15);
}

TAnaInGainResult CalculateGainOffset4InOut(ChannelDesc_t &ch, int kind, const TAnaInLimits &limits, bool bGerman)
{
    const QString outUnit = AnaInOutputUnit(ch.uTX83_Type_Index, bGerman);
    QString inUnit = SrcTypeUnitsShort_str_DEU.Text(enSrcType_Common);
    double gain = 0.0;
    double offset = 0.0;
    if (kind == enSrcType_Voltage || kind == enSrcType_Current) {
        inUnit = kind == enSrcType_Voltage ? QStringLiteral("mV") : QStringLiteral("mA");
        const double scale = AnaInInputScale(ch, kind);
        const double inMin = limits.dInMin * scale;
        const double inMax = limits.dInMax * scale;
        if (inMax == inMin)
            return {false, Translate(EqualInputsText)};
        gain = (limits.dOutMax - limits.dOutMin) / (inMax - inMin);
        offset = limits.dOutMax - gain * inMax;
    }
    // An inverted channel stores the reciprocal, 50 for a gain of 0.02, so the size check below
    // has to see that value.
    if (ch.bGain4_Invert && gain != 0.0)
        gain = 1.0 / gain;
    // Both values are tested before either is stored, so a refusal cannot leave a new gain beside
    // an old offset.
    if (!FitsScaledInteger(gain) || !FitsScaledInteger(offset))
        return {false, Translate(TooLargeText)};
    StorePolynomCoefficient(ch, enCoef_d, gain);
    StorePolynomCoefficient(ch, enCoef_e, offset);

    // The formula line shows the gain with the prescale folded in. For an inverted channel that
    // means dividing: a stored 50 with prescale 2 shows 25, the reciprocal of 2 * 0.02 = 0.04. A
    // prescale of 0 gets this far only for the general kind, because the check for equal inputs
    // returns first for the others.
    const double p = static_cast<double>(ch.sPreScaleGain) / PRE_SCALE_GAIN_MULT;
    double shown = p * gain;
    if (ch.bGain4_Invert)
        shown = p != 0.0 ? gain / p : 0.0;
    const QString gainUnit = ch.bGain4_Invert ? inUnit + QStringLiteral("/") + outUnit
                                              : outUnit + QStringLiteral("/") + inUnit;
    const QString formula = QStringLiteral("output=input*gain+offset    (gain=") + AnaInNumberText(shown) +
                            QStringLiteral(" ") + gainUnit + QStringLiteral("    ") + QStringLiteral("offset=") +
                            AnaInNumberText(offset) + QStringLiteral(" ") + outUnit + QStringLiteral(")");
    return {true, formula};
}
