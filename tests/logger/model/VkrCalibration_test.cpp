/*
 * Checks how two calibration points become a gain and an offset, with results worked out by hand
 * for each kind of row. Points fills a record and presets its four results with a marker, so a
 * test can tell a written result from an untouched one. Refused points must return their code and
 * leave the whole record as it was.
 */
#include "logger/model/VkrCalibration.h"

#include <gtest/gtest.h>

namespace {

tVKR_Cal_Struct Points(int row, std::array<double, 2> ref, std::array<double, 2> val, std::array<double, 2> adc,
                       std::array<double, 2> uv)
{
    tVKR_Cal_Struct c;
    c.iCalRow = row;
    c.dRefVal = ref;
    c.dVal = val;
    c.dValAdc = adc;
    c.dValAdc_uV = uv;
    c.dGain = c.dOffset = c.dGain_uV = c.dOffset_uV = -123.0;  // to see what is written
    return c;
}

}  // namespace

TEST(CalcChGainOffset, RowsWorkedByHand)
{
    // The second row is the first line with its points swapped, so both give the same offset:
    // 10000 - 10 x 1050 = -500. For PT100 the offset is 10000 x 99.9826212 - 384.58785736737 x
    // 1000 = 615238.3546.
    const struct {
        tVKR_Cal_Struct in;
        double gain, offset, gainUv;
    } cases[] = {
        // g = (0 - 1) / (0.1 - 1.1) = 1, g_uv = 10000 (0 - 1) / (50 - 1050) = 10, o_uv = 0 - 10 x 50
        {Points(enROW_AIN1_BUFF_OFF, {0, 1}, {0.1, 1.1}, {100, 1100}, {50, 1050}), 1, -500, 10},
        {Points(enROW_AIN3_BUFF_ON, {1, 0}, {1.1, 0.1}, {1100, 100}, {1050, 50}), 1, 10000 - 10 * 1050, 10},
        // PT100: R(0) = 99.9826212, R(100) = 138.4414069; g = 10000 (R0 - R100) / (1000 - 2000)
        {Points(enROW_PT100, {0, 100}, {5, 5}, {0, 1}, {1000, 2000}), 384.58785736737, 615238.35463263, 1000},
        // references 0 and 60 become 0 and 50: g_uv = 10000 (0 - 50) / (100 - 5100) = 100
        {Points(enROW_REL_HUM, {0, 60}, {0, 0}, {0, 1}, {100, 5100}), 100, -10000, 100},
        // one point: 12 / (1000 x 0.012) = 1, 10000 x 12 / 12000 = 10
        {Points(enROW_UBAT, {12, 12}, {0.012, 0.012}, {5, 5}, {12000, 12000}), 1, 0, 10},
        // threshold 0.03: g = (0 - 0.04) / (0 - 0.02) = 2, o = 2,000,000 x 0 - 2 x 10
        {Points(enROW_UBAT_CURR, {0, 0.04}, {0, 0.02}, {0, 1}, {10, 20}), 2, -20, 40},
    };
    for (const auto &c : cases) {
        tVKR_Cal_Struct cal = c.in;
        ASSERT_EQ(Calc_Ch_GainOffset(&cal), 0) << c.in.iCalRow;
        EXPECT_NEAR(cal.dGain, c.gain, 1e-6) << c.in.iCalRow;
        EXPECT_NEAR(cal.dOffset, c.offset, 1e-5) << c.in.iCalRow;
        EXPECT_NEAR(cal.dGain_uV, c.gainUv, 1e-9) << c.in.iCalRow;
        // The marker is still there: the calculation leaves this field alone and writes its offset
        // to dOffset.
        EXPECT_EQ(cal.dOffset_uV, -123.0) << c.in.iCalRow;
        // For this row the references themselves are replaced in the record, so 60 reads 50
        // afterwards.
        if (c.in.iCalRow == enROW_REL_HUM) {
            EXPECT_EQ(cal.dRefVal[0], 0.0);
            EXPECT_DOUBLE_EQ(cal.dRefVal[1], 50.0);
        }
    }
    EXPECT_NEAR(PT100_Resistance(100), 138.4414, 5e-5);
}

TEST(CalcChGainOffset, RefusesPointsItCannotUseAndLeavesTheRecordUnchanged)
{
    // -2 means the references lie too close together, -3 the readings, and -1 a row without a
    // calibration. A difference equal to the threshold is refused too, as 0.1 shows.
    const struct {
        tVKR_Cal_Struct in;
        int result;
    } cases[] = {
        {Points(enROW_AIN2_BUFF_OFF, {0, 0.05}, {0, 1}, {0, 1}, {0, 1}), -2},
        {Points(enROW_AIN2_BUFF_OFF, {0, 1}, {0, 1}, {1000.00, 1000.05}, {0, 1}), -3},
        {Points(enROW_UBAT_CURR, {0, 0.03}, {0, 1}, {0, 1}, {0, 1}), -2},
        {Points(enROW_REL_HUM, {0, 0.1}, {0, 1}, {0, 1}, {0, 1}), -2},  // not greater than the threshold
        // a reading difference of 0 would divide by zero
        {Points(enROW_AIN1_BUFF_ON, {0, 1}, {0.5, 0.5}, {0, 1}, {0, 1}), -3},
        {Points(enROW_REL_HUM, {0, 60}, {0, 1}, {0, 1}, {7, 7}), -3},
        {Points(enROW_UBAT, {12, 12}, {0, 0}, {0, 0}, {12000, 12000}), -3},
        {Points(enROW_UBAT, {12, 12}, {0.012, 0}, {0, 0}, {0, 5}), -3},
        {Points(enROW_HEADER, {0, 1}, {0, 1}, {0, 1}, {0, 1}), -1},
        {Points(enLastRow, {0, 1}, {0, 1}, {0, 1}, {0, 1}), -1},
    };
    for (const auto &c : cases) {
        tVKR_Cal_Struct cal = c.in;
        EXPECT_EQ(Calc_Ch_GainOffset(&cal), c.result) << c.in.iCalRow;
        // The comparison covers the references as well: a humidity row refused for its readings
        // must still hold 60, not the converted 50.
        EXPECT_EQ(cal, c.in) << c.in.iCalRow;
    }
    EXPECT_EQ(Calc_Ch_GainOffset(nullptr), -1);
}
