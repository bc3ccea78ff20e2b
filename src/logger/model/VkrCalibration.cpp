/*
 * Turns the measured points of one analog path into gains and an offset, written back into the
 * caller's record. All checks run before the first write, so a failed call leaves the record as it
 * was. After them the row picks the formula: the slope comes from the dVal figures, from the
 * microvolts or, for the PT100, from resistance over microvolts.
 */
#include "logger/model/VkrCalibration.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kAdcThreshold = 0.1;
constexpr double kUvFactor = 10000.0;
constexpr double kCurrentOffsetFactor = 2000000.0;

// The smallest distance of the two references; nothing for the battery voltage, which is
// calibrated at one point.
std::optional<double> RefThreshold(int row)
{
    if (row == enROW_UBAT)
        return std::nullopt;
    return row == enROW_UBAT_CURR ? 0.03 : 0.1;
}

// The two rows excluded here take their gain from microvolts, so equal dVal figures do not stop
// their calculation.
bool UsesValueSlope(int row)
{
    return row != enROW_PT100 && row != enROW_REL_HUM;
}

}  // namespace

double PT100_Resistance(double dTemp)
{
    return PT100_T2R_Poly_Para_a +
           dTemp * (PT100_T2R_Poly_Para_b +
                    dTemp * (PT100_T2R_Poly_Para_c + dTemp * (PT100_T2R_Poly_Para_d + dTemp * PT100_T2R_Poly_Para_e)));
}

int Calc_Ch_GainOffset(tVKR_Cal_Struct *pCalVal)
{
    if (!pCalVal || pCalVal->iCalRow < enROW_AIN1_BUFF_OFF || pCalVal->iCalRow > enROW_UBAT_CURR)
        return CAL_ERR_NO_RECORD;
    tVKR_Cal_Struct &c = *pCalVal;
    const int row = c.iCalRow;

    if (const auto threshold = RefThreshold(row)) {
        // Written as a negated "greater than" so that a NaN is rejected too.
        if (!(std::fabs(c.dRefVal[0] - c.dRefVal[1]) > *threshold))
            return CAL_ERR_REF_TOO_CLOSE;
        if (!(std::fabs(c.dValAdc[0] - c.dValAdc[1]) > kAdcThreshold))
            return CAL_ERR_READ_TOO_CLOSE;
    }
    const double dVal = c.dVal[0] - c.dVal[1];
    const double dUv = c.dValAdc_uV[0] - c.dValAdc_uV[1];
    if (row == enROW_UBAT) {
        if (c.dVal[0] == 0.0 || c.dValAdc_uV[0] == 0.0)
            return CAL_ERR_READ_TOO_CLOSE;
    } else if (dUv == 0.0 || (UsesValueSlope(row) && dVal == 0.0)) {
        return CAL_ERR_READ_TOO_CLOSE;
    }

    // The record keeps the scaled references, so they must be entered afresh before another call:
    // 60 becomes 50, and a repeat would make it 41.67.
    if (row == enROW_REL_HUM) {
        c.dRefVal[0] = c.dRefVal[0] * 5.0 / 6.0;
        c.dRefVal[1] = c.dRefVal[1] * 5.0 / 6.0;
    }
    const double ref0 = c.dRefVal[0];
    const double dRef = ref0 - c.dRefVal[1];
    const double uv0 = c.dValAdc_uV[0];

    if (row == enROW_UBAT) {
        c.dGain = ref0 / (1000.0 * c.dVal[0]);
        c.dGain_uV = kUvFactor * ref0 / uv0;
        c.dOffset = 0.0;
        return 0;
    }
    const double gUv = kUvFactor * dRef / dUv;
    c.dGain_uV = gUv;
    if (row == enROW_PT100) {
        // The references are temperatures, but the slope is taken over ohms: 0 and 100 degrees
        // become about 99.98 and 138.44.
        const double r0 = PT100_Resistance(ref0);
        const double gPt = kUvFactor * (r0 - PT100_Resistance(c.dRefVal[1])) / dUv;
        c.dGain = gPt;
        c.dOffset = kUvFactor * r0 - gPt * uv0;
    } else if (row == enROW_REL_HUM) {
        c.dGain = gUv;
        c.dOffset = kUvFactor * ref0 - gUv * uv0;
    } else {
        const double gVal = dRef / dVal;
        c.dGain = gVal;
        c.dOffset = row == enROW_UBAT_CURR ? kCurrentOffsetFactor * ref0 - gVal * uv0 : kUvFactor * ref0 - gUv * uv0;
    }
    return 0;
}
