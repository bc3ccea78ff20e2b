#pragma once
// Two-point calibration of one of the logger's analog measuring paths.

#include "logger/model/VkrTypes.h"

// Resistance in ohms of the PT100 at T degrees Celsius: a + b T + c T^2 + d T^3 + e T^4.
inline constexpr double PT100_T2R_Poly_Para_a = 99.9826212;
inline constexpr double PT100_T2R_Poly_Para_b = 0.3906260912;
inline constexpr double PT100_T2R_Poly_Para_c = -5.936271187e-5;
inline constexpr double PT100_T2R_Poly_Para_d = -1.681784068e-8;
inline constexpr double PT100_T2R_Poly_Para_e = 6.621576117e-11;
double PT100_Resistance(double dTemp);

inline constexpr int CAL_ERR_NO_RECORD = -1;       // also a row outside 1..10
inline constexpr int CAL_ERR_REF_TOO_CLOSE = -2;   // "Die beiden Referenzwerte liegen zu dicht beieinander!"
inline constexpr int CAL_ERR_READ_TOO_CLOSE = -3;  // "Die beiden AD-Werte liegen zu dicht beieinander!"

// Computes dGain, dOffset and dGain_uV of the record's row (enAnalogInRowType 1..10) from its two
// points; row 8 (relative humidity) first scales both references by 5/6 in the record. Returns 0,
// or one of the codes above with the record unchanged: -2 when the references lie too close,
// -3 when the converter readings do, or when a reading difference the row divides by is 0 (in
// row 9, its single point's value or microvolt figure).
int Calc_Ch_GainOffset(tVKR_Cal_Struct *pCalVal);
