#pragma once
// The scaling polynomial of a logger channel, y = a·x^4 + b·x^3 + c·x^2 + d·x + e, as the polynomial
// dialog edits it: each coefficient a scaled integer with its scale byte (bit 7: shown on the
// logger's display), a unit text and an invert flag in the channel record. Numbers are read and
// written with "." whatever the locale.

#include "logger/model/VkrTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

enum enPolynomCoefficient : int { enCoef_a = 0, enCoef_b = 1, enCoef_c = 2, enCoef_d = 3, enCoef_e = 4, enNumCoefs = 5 };

struct PolynomCoefficientDef {
    const char *letter;
    int32_t ChannelDesc_t::*value;
    uint8_t ChannelDesc_t::*scaleByte;
    tUnitText ChannelDesc_t::*unit;
    bool ChannelDesc_t::*invert;
};

inline constexpr std::array<PolynomCoefficientDef, enNumCoefs> PolynomCoefficients{{
    {"a", &ChannelDesc_t::sGain_1, &ChannelDesc_t::uGain1_Lcd_Scale, &ChannelDesc_t::uGain1_Unit, &ChannelDesc_t::bGain1_Invert},
    {"b", &ChannelDesc_t::sGain_2, &ChannelDesc_t::uGain2_Lcd_Scale, &ChannelDesc_t::uGain2_Unit, &ChannelDesc_t::bGain2_Invert},
    {"c", &ChannelDesc_t::sGain_3, &ChannelDesc_t::uGain3_Lcd_Scale, &ChannelDesc_t::uGain3_Unit, &ChannelDesc_t::bGain3_Invert},
    {"d", &ChannelDesc_t::sGain_4, &ChannelDesc_t::uGain4_Lcd_Scale, &ChannelDesc_t::uGain4_Unit, &ChannelDesc_t::bGain4_Invert},
    {"e", &ChannelDesc_t::sOffset, &ChannelDesc_t::uOffset_Lcd_Scale, &ChannelDesc_t::uOffset_Unit, &ChannelDesc_t::bOffset_Invert},
}};

// The presets, coefficients a to e.
using PolynomValues = std::array<double, enNumCoefs>;
inline constexpr PolynomValues PolynomPresetPT100{-0.00000000640517, 0.0000039039, 0.0001850578, 2.429894, -248.0995};
inline constexpr PolynomValues PolynomPresetDefault{0, 0, 0, 1, 0};

// Largest magnitude a coefficient may have: beyond it no scale keeps the integer within 32 bits.
inline constexpr double MaxPolynomCoefficient = 2000000000.0;

// The coefficient the record holds: integer / 10^scale. A scale above 9 is taken by its value.
double PolynomCoefficient(const ChannelDesc_t &ch, int coef);

// Stores a coefficient (|v| <= MaxPolynomCoefficient) at the largest scale 0..9 that keeps the
// integer within ±2,000,000,000, rounded half to even; bit 7 of the scale byte stays.
void StorePolynomCoefficient(ChannelDesc_t &ch, int coef, double dVal);

// The value a coefficient keeps once stored (the PT100 preset's a, -0.00000000640517, keeps -6 at
// scale 9, that is -0.000000006).
double StoredPolynomValue(double dVal);

bool PolynomShownOnDisplay(const ChannelDesc_t &ch, int coef);
void SetPolynomShownOnDisplay(ChannelDesc_t &ch, int coef, bool bShown);

// The coefficient text form: fixed point, 15 digits after ".".
QString PolynomCoefficientText(double dVal);

// How a coefficient edit's text stands: a number that can be stored; a text on the way to one
// ("", "-", "1.", "2e") or a number out of range, kept while typing but not accepted; or a text no
// typing can turn into a number, which the edit refuses.
enum class CoefficientTextState { Acceptable, Intermediate, Invalid };
CoefficientTextState ClassifyPolynomCoefficientText(const QString &sText);

// The number of an acceptable coefficient text, else nothing.
std::optional<double> ReadPolynomCoefficientText(const QString &sText);

// A unit text: up to the first zero byte; written in Windows-1252, cut to 10 characters, padded
// with zero bytes.
QString PolynomUnitText(const ChannelDesc_t &ch, int coef);
void SetPolynomUnitText(ChannelDesc_t &ch, int coef, const QString &sUnit);

// The one-line view of the five edit texts: a*x^4 + b*x^3 + c*x^2 + d*x + e.
QString PolynomViewText(const QStringList &slEditTexts);

// Line 1 of the rich view ("y = a*x4 + ..."), with the positions of the exponent digits to raise.
struct PolynomFormulaLine {
    QString text;
    QList<qsizetype> exponentPositions;
};
PolynomFormulaLine PolynomFormulaLineOf(const ChannelDesc_t &ch);

// The unit of y: "(" x ") * (" unit of e ")", or with "/" when e is inverted.
QString PolynomUnitOfY(const ChannelDesc_t &ch, const QString &sUnitOfX);

// Which coefficients get the warning picture beside their unit: when the units of the coefficients
// that are not 0 differ, every coefficient that is not 0; else none. An edit text that is not a
// number counts as -99999999999, as the dialog has always read it.
std::array<bool, enNumCoefs> PolynomUnitWarnings(const QStringList &slEditTexts, const QStringList &slUnits);
