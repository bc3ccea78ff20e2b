#pragma once
// The arithmetic of the analog input dialog: the input kinds, the ADC range codes and their input
// ranges, clamping typed input limits, and the one conversion the dialog uses both ways,
// output = gain x (p x k x f x input) + offset, with p the prescale, k 1000 for volts (the logger
// counts millivolts) and 1 for milliamperes, f 5/6 on input 5 and 1 elsewhere.

#include "core/TextTable.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <optional>

enum enSrcTypeUnit : int { enSrcType_Voltage = 0, enSrcType_Current = 1, enSrcType_Common = 2, enSrcType_LastItem = 3 };

inline constexpr TextTable<enSrcType_LastItem> SrcTypeUnits_str_DEU{{"Spannung", "Strom", "Allgemein"}};
inline constexpr TextTable<enSrcType_LastItem> SrcTypeUnits_str_ENG{{"Voltage", "Current", "Common"}};
inline constexpr TextTable<enSrcType_LastItem> SrcTypeUnitsShort_str_DEU{{"V", "mA", "?"}};

// The input whose voltages and currents count with 5/6, with narrower voltage limits.
inline constexpr uint8_t ANA_IN_REDUCED_INPUT = enAdcCh_extADC_4;
inline constexpr double ANA_IN_REDUCED_FACTOR = 5.0 / 6.0;

// The input kind and symmetric input limit a stored range code stands for (volts or milliamperes;
// a code of neither kind is the general kind with 10), on input 5 divided by 5/6.
struct TAnaInRange {
    int kind = enSrcType_Common;
    double dLimit = 10.0;
};
TAnaInRange AnaInRangeOfCode(uint8_t uAdcCh_Type, uint8_t uAdcChannel);

// A typed input limit held within what the input takes: +-10 V (+-2.4576 V on input 5), +-20.48 mA;
// the general kind is not limited.
double ClampAnaInLimit(double dVal, int kind, uint8_t uAdcChannel);

// The range code for the kind change: voltage 2 on input 5 and 1 elsewhere, current 10; the
// general kind keeps code.
uint8_t AnaInCodeOfKind(int kind, uint8_t uAdcChannel, uint8_t code);

// The narrowest range holding both limits (volts or milliamperes), a limit on a bound belonging to
// it; anything wider the widest range of the kind. The general kind keeps code.
uint8_t AnaInRangeCode(int kind, double dMin, double dMax, uint8_t code);

// The conversion factors of a channel: p x k x f.
double AnaInInputScale(const ChannelDesc_t &ch, int kind);
// The stored linear gain as the conversion uses it (the reciprocal when inverted; 0 stays 0).
double AnaInStoredGain(const ChannelDesc_t &ch);
// The input that the stored gain and offset map onto an output; nothing where the conversion
// cannot be turned round (gain or input scale 0).
std::optional<double> AnaInInputOf(const ChannelDesc_t &ch, int kind, double dOutput);
double AnaInOutputOf(const ChannelDesc_t &ch, int kind, double dInput);

// Gain and offset from the four limits, and the formula line. When the scaled input limits are
// equal (equal limits, or prescale 0) or a result cannot be stored, the record keeps its gain and
// offset and the formula line says why.
struct TAnaInLimits {
    double dInMin = 0.0;
    double dInMax = 10.0;
    double dOutMin = 0.0;
    double dOutMax = 10.0;
};
struct TAnaInGainResult {
    bool bStored = false;
    QString sFormula;
};
TAnaInGainResult CalculateGainOffset4InOut(ChannelDesc_t &ch, int kind, const TAnaInLimits &limits,
                                           bool bGerman);

// The name of a measured-value type's default unit, "?" when it is unknown.
QString AnaInOutputUnit(uint8_t uTX83_Type_Index, bool bGerman);
// A number rounded to 6 decimals, in the general format with 15 significant digits and ".".
QString AnaInNumberText(double dVal);
