/*
 * Pins the constant tables of the logger model: display texts, interval and format lookups, powers
 * of ten, unit conversions, sensor presets and the bit layout of the default telegram format word.
 * Lookups are tried at their last valid index and just outside it, where they must give an empty
 * text or a false result. The conversion factors are computed here from unit definitions instead
 * of being copied, so a wrong digit in a table shows up.
 */
#include "logger/model/VkrSensorPresets.h"
#include "logger/model/VkrTables.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VkrTables, TextsStandAsTheLoggerAndItsUsersKnowThem)
{
    EXPECT_EQ(DevTypes.Text(enDevType_Tele_mm15), "Tel. mm15");
    EXPECT_EQ(TTimeFormat_str.Text(enMode_TimeFmt_DD_MM_YY_HH_MM_SS_XXX), "DD MM YY  HH MM SS XXX");
    EXPECT_EQ(AdcChCurrVoltTypes.Text(enAdcChType_PM_0_640mA), "+-0,640mA");
    EXPECT_EQ(TStoreTimeInterval_str.Text(enStoreInt_24h), "24h");
    EXPECT_EQ(TMeasTimeInterval_str.Text(enMeasInt_0_25s), "0,25s");
    // Bytes gives the text in a single-byte encoding, where the micro sign is the one byte B5. The
    // literal is split because the A would otherwise be read as part of the hex escape.
    EXPECT_EQ(ChTypesPT100.Bytes(enChTypePT100_50uA), QByteArray("50\xB5" "A"));
    EXPECT_EQ(ChTypes_Hint_DEU.Bytes(4), QByteArray("Counter diff.       : Impulsz\xE4hler (z.B. Niederschlagssensor mit Impulsausgang)"));
    // Every hint is the English type name padded to 20 characters, ": " and the German text.
    for (int i = 0; i < enLastChTypeItem; ++i) {
        // 22 characters are the 20 of the padded type name plus the colon and the blank. A type
        // name longer than 20 would not be cut by leftJustified and would fail here.
        const QString hint = ChTypes_Hint_DEU.Text(i);
        EXPECT_EQ(hint.left(22), ChTypes.Text(i).leftJustified(20, u' ') + ": ") << i;
    }
}

TEST(VkrTables, LookupsGiveNothingOutsideTheirTables)
{
    // The enLast... values are one past the last entry, so they test the upper bound exactly.
    EXPECT_EQ(DevTypes.Text(enLastDevTypeItem), "");
    EXPECT_EQ(AdcChTypes_DEU.Text(255), "");
    EXPECT_EQ(TSepChar_str.Text(-1), "");
    // The result is in milliseconds, 3600 s * 1000, while the store interval below is in seconds.
    EXPECT_EQ(MeasTimeInterval_ms(enMeasInt_3600s), 3600000u);
    EXPECT_FALSE(MeasTimeInterval_ms(25));
    EXPECT_EQ(StoreTimeInterval_s(enStoreInt_1min), 60u);
    EXPECT_FALSE(StoreTimeInterval_s(-1));
    EXPECT_FALSE(TX83_FormatByTypeID(enTX83_TypeID_LastItem));
    EXPECT_EQ(TX83_FormatByTypeID(enTX83_TypeID_Longitude)->bPostDotDigits, 6);
    EXPECT_EQ(TX83_FormatByTypeID(enTX83_TypeID_Status)->bPreDotDigits, 8);
    EXPECT_FALSE(Tx83UnitConv(_CONV_TABLE_NUM_ITEMS_));
}

TEST(VkrTables, PowersOfTenStopAtTheNinth)
{
    // After the last round p is multiplied once more and 10^10 wraps in 32 bits. That is defined
    // for unsigned values, and the wrapped value is not read.
    uint32_t p = 1;
    for (int s = 0; s <= 9; ++s, p *= 10)
        EXPECT_EQ(DekadeDecOf(s), p) << s;
    // The eleventh row exists (4,000,000,000) but is no power of ten and never handed out.
    EXPECT_FALSE(DekadeDecOf(10));
    EXPECT_FALSE(DekadeDecOf(127));
    EXPECT_FALSE(DekadeDecOf(-1));
}

// Each conversion against its physical factor, worked out here from the definitions of the units.
TEST(VkrTables, UnitConversionsMatchThePhysicalFactors)
{
    // All three are in SI units: a knot is 1852 m in 3600 s, about 0.5144 m/s, so 1 m/s gives 1 /
    // 0.5144 = 1.944 knots.
    const double hour = 3600.0, minute = 60.0, knot = 1852.0 / 3600.0;
    // The rows stand in the same order as aTx83_UnitConvTab, because the loop below compares them
    // by index. Adding or moving a table row means changing this list at the same place.
    const struct {
        int from, to;
        double gain, offset;
    } expected[] = {
        {enTX83_UnitID_mps, enTX83_UnitID_mm_p_min, 1000.0 * minute, 0},
        {enTX83_UnitID_mps, enTX83_UnitID_mm_p_sec, 1000.0, 0},
        {enTX83_UnitID_mps, enTX83_UnitID_mm_p_hour, 1000.0 * hour, 0},
        {enTX83_UnitID_mps, enTX83_UnitID_km_p_hour, hour / 1000.0, 0},
        {enTX83_UnitID_mps, enTX83_UnitID_Knots, 1.0 / knot, 0},
        {enTX83_UnitID_degCelsius, enTX83_UnitID_degKelvin, 1.0, 273.15},
        {enTX83_UnitID_degCelsius, enTX83_UnitID_degFahrenheit, 9.0 / 5.0, 32},
        {enTX83_UnitID_hPa, enTX83_UnitID_mbar, 1.0, 0},
        {enTX83_UnitID_hPa, enTX83_UnitID_Pa, 100.0, 0},
        {enTX83_UnitID_Wpsqm, enTX83_UnitID_mW_p_sqcm, 1000.0 / 10000.0, 0},
        {enTX83_UnitID_Wpsqm, enTX83_UnitID_mW_p_sqm, 1000.0, 0},
        {enTX83_UnitID_Lux, enTX83_UnitID_kLux, 1e-3, 0},
        {enTX83_UnitID_mm, enTX83_UnitID_m, 1e-3, 0},
        {enTX83_UnitID_mm, enTX83_UnitID_km, 1e-6, 0},
        {enTX83_UnitID_mm, enTX83_UnitID_cm, 0.1, 0},
        {enTX83_UnitID_Sec, enTX83_UnitID_min, 1.0 / minute, 0},
        {enTX83_UnitID_Sec, enTX83_UnitID_hour, 1.0 / hour, 0},
        {enTX83_UnitID_mV, enTX83_UnitID_V, 1e-3, 0},
        {enTX83_UnitID_mA, enTX83_UnitID_A, 1e-3, 0},
        {enTX83_UnitID_Joule, enTX83_UnitID_kJoule, 1e-3, 0},
        // 1 J/cm² = 10^4 J/m², and 1 Wh = 3600 J
        {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_kWh_p_sqm, 1e4 / (1000.0 * hour), 0},
        {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_Wh_p_sqm, 1e4 / hour, 0},
        {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_mWh_p_sqm, 1e4 * 1000.0 / hour, 0},
        {enTX83_UnitID_l_p_min, enTX83_UnitID_l_p_hour, minute, 0},
        {enTX83_UnitID_Hz, enTX83_UnitID_kHz, 1e-3, 0},
        {enTX83_UnitID_Hz, enTX83_UnitID_MHz, 1e-6, 0},
        {enTX83_UnitID_Nm, enTX83_UnitID_kNm, 1e-3, 0},
        {enTX83_UnitID_sqcm, enTX83_UnitID_sqm, 1e-4, 0},
        {enTX83_UnitID_sqcm, enTX83_UnitID_sqmm, 100.0, 0},
    };
    // Must be an ASSERT: the loop indexes both tables with one counter and would read past the
    // shorter one.
    ASSERT_EQ(std::size(expected), aTx83_UnitConvTab.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TX83_UnitConv_t &row = aTx83_UnitConvTab[i];
        EXPECT_EQ(row.uInpUnit, expected[i].from) << i;
        EXPECT_EQ(row.uOutUnit, expected[i].to) << i;
        // The gains run from 1e-6 to 3.6e6, so the error is taken relative to the expected gain.
        // An absolute bound of 2e-5 would let a gain of 0 pass for mm to km.
        EXPECT_NEAR(row.fGain / expected[i].gain, 1.0, 2e-5) << "row " << i;
        // Most offsets are 0, which rules out a ratio. A float near 273.15 is at most about 1.5e-5
        // off, well inside 1e-4.
        EXPECT_NEAR(row.fOffset, expected[i].offset, 1e-4) << "row " << i;
    }
}

// The radiation sums are no round numbers: each row is the float nearest to its exact quotient.
TEST(VkrTables, RadiationSumConversionsAreTheNearestFloats)
{
    // The exact factors come from 1 J/cm² = 10^4 J/m² and 1 kWh = 3.6e6 J: 10^4 / 3.6e6 = 1 / 360.
    // The last text ends in .83 and not .78 because the nearest float to 2777.7778 is about
    // 2777.77783, and the factor 1000 makes that error visible.
    const struct {
        int row, to;
        double exact;
        const char *thousandJPerSqcm;  // 1000 J/cm² in the row's unit
    } rows[] = {
        {20, enTX83_UnitID_kWh_p_sqm, 1.0 / 360.0, "2.78"},
        {21, enTX83_UnitID_Wh_p_sqm, 10.0 / 3.6, "2777.78"},
        {22, enTX83_UnitID_mWh_p_sqm, 10000.0 / 3.6, "2777777.83"},
    };
    for (const auto &r : rows) {
        const TX83_UnitConv_t &row = aTx83_UnitConvTab[static_cast<std::size_t>(r.row)];
        // The row numbers are fixed, so a shifted table stops the test here instead of comparing
        // the wrong factors.
        ASSERT_EQ(row.uInpUnit, enTX83_UnitID_Joule_per_sqcm) << r.row;
        ASSERT_EQ(row.uOutUnit, r.to) << r.row;
        // Exact equality is meant: the table value has to be the same float that rounding the
        // double quotient gives, which is stricter than the 2e-5 above.
        EXPECT_EQ(row.fGain, static_cast<float>(r.exact)) << r.row;
        EXPECT_EQ(QString::number(1000.0 * static_cast<double>(row.fGain), 'f', 2), r.thousandJPerSqcm) << r.row;
    }
}

TEST(VkrTables, SensorPresetTablesHoldTheirRowsWithTheUnknownSensorFirst)
{
    EXPECT_EQ(cVAREK_Freq_WS_Sensors.size(), 22u);
    EXPECT_EQ(cVAREK_Imp_Preci_Sensors.size(), 8u);
    EXPECT_STREQ(VarekWsSensor(0)->sName_ENG, "unknown sensor");
    EXPECT_STREQ(VarekPreciSensor(0)->sName_DEU, "unbekannter Sensor");
    // 22 and 8 equal the table sizes and are thus the first indexes outside.
    EXPECT_FALSE(VarekWsSensor(22));
    EXPECT_FALSE(VarekPreciSensor(8));
}

TEST(VkrTypes, DefaultTelegramFormatWordDecodesFieldByField)
{
    // Each row gives a field's mask, its lowest bit, its width in bits and the value it has in
    // DEF_mm_cfg.
    const struct {
        uint32_t mask;
        int pos;
        int width;
        uint32_t value;
    } fields[] = {
        {BIT_MASK_DATE_FORMAT, POS_BIT_MASK_DATE_FORMAT, 3, enMode_DateFmt_DD_MM_YY},
        {BIT_MASK_TIME_FORMAT, POS_BIT_MASK_TIME_FORMAT, 3, enMode_TimeFmt_HH_MM_SS},
        {BIT_MASK_DATE_SEP, POS_BIT_MASK_DATE_SEP, 2, enMode_DateSep_POINT},
        {BIT_MASK_TIME_SEP, POS_BIT_MASK_TIME_SEP, 2, enMode_TimeSep_COLON},
        {BIT_MASK_DATE_POS, POS_BIT_MASK_DATE_POS, 1, enMode_DatePos_END},
        {BIT_MASK_TIME_POS, POS_BIT_MASK_TIME_POS, 1, enMode_TimePos_END},
        {BIT_MASK_LORIX_TIME_ENABLE, POS_BIT_MASK_LORIX_TIME_ENABLE, 1, enMode_LorixTime_ON},
        {BIT_MASK_LORIX_TIME_POS, POS_BIT_MASK_LORIX_TIME_POS, 1, enMode_LorixTimePos_BEGIN},
        {BIT_MASK_SEP_CHAR, POS_BIT_MASK_SEP_CHAR, 4, enMode_SepChar_SPACE},
        {BIT_MASK_FRAMING, POS_BIT_MASK_FRAMING, 3, enMode_Framing_CR_LF},
        {BIT_MASK_MM_NO_ID, POS_BIT_MASK_MM_NO_ID, 1, enMode_mm_IdFmt_NO_ID},
    };
    uint32_t all = 0;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto &f = fields[i];
        // A width of 3 gives (1 << 3) - 1 = 7, moved up to the field's position. The 64-bit one
        // keeps bits beyond 31, so a field that left the 32-bit word would show as a mismatch.
        EXPECT_EQ(f.mask, ((uint64_t{1} << f.width) - 1) << f.pos) << i;
        EXPECT_EQ((DEF_mm_cfg & f.mask) >> f.pos, f.value) << i;
        // all collects the masks of the fields already seen, so a shared bit is reported at the
        // later of the two fields.
        EXPECT_EQ(all & f.mask, 0u) << "fields overlap at " << i;
        all |= f.mask;
    }
}
