/*
 * Translates the coded numbers of the logger records into display texts, configuration codes and
 * physical values, and back where a text is searched for its row. A record's number is the row
 * index, and tables that describe the same number run in parallel, so one index reads a text from
 * one and a value or code from its partner. Rows may therefore be added, removed or reordered only
 * in all parallel tables and the enumeration together. The numeric tables are read through
 * functions returning an optional, which is empty for an index without a row. Everything here is
 * constant, so no call order matters.
 */
#pragma once
// The constant vocabulary of the logger model: the texts of every coded byte of the records, the
// interval and baud-rate tables, formats and unit conversions of the measured-value types, the
// calibration key names and the powers of ten of the scaled integers. Row i of a table belongs to
// value i of the enumeration named beside it; every lookup checks its bounds.

#include "core/TextTable.h"
#include "core/Tx83Names.h"
#include "logger/model/VkrTypes.h"

#include <array>
#include <cstdint>
#include <optional>

// ---- Devices and ports ----

inline constexpr TextTable<enLastDevTypeItem> DevTypes{{"VKR", "NONE", "CMD-Interpreter", "Tel. mm1", "Tel. mm2", "Sensor",
                                                        "Tel. mm3", "Tel. mm4", "Tel. mm5", "Tel. mm6", "Tel. mm7",
                                                        "Tel. mm8", "Tel. mm9", "Tel. mm10", "Tel. mm11", "Tel. mm12",
                                                        "Tel. mm13", "Tel. mm14", "Tel. mm15"}};
inline constexpr TextTable<2> InterpreterTypes{{"VAREK", "MODBUS-RTU"}};
// NONE is the last row here, not the first as in most neighbouring tables. A port number of 0 is
// therefore COM1, and a zeroed record does not mean "no port".
inline constexpr TextTable<5> ComPortNo{{"COM1", "COM2", "USB", "ETHERNET", "NONE"}};
// Row 0 is NONE here, so this value and the port number above need different numbers to say
// "none": 0 here, 4 there.
inline constexpr TextTable<4> ComPortType{{"NONE", "half-duplex", "full-duplex", "full-duplex sender off"}};
inline constexpr TextTable<5> TerminationTypes{{"None", "CR", "LF", "CR+LF", "LF+CR"}};
// The first five rows follow TerminationTypes in the same order, and STX...ETX is added as row 5.
// TFraming_str further down lists similar frames in another order, so an index must not be carried
// from one to the other.
inline constexpr TextTable<6> DataFrameTypes{{"None", "...CR", "...LF", "...CR+LF", "...LF+CR", "STX...ETX"}};
inline constexpr TextTable<3> ChecksumTypes{{"None", "XOR", "QXV"}};

// ---- General settings ----

inline constexpr TextTable<enLastDispOffItem> DisplayOffTypes{{"never", "5s", "10s", "15s", "30s", "60s"}};
// The byte that selects a row can also carry the display flag in bit 7, which
// GetTimeSliceOutputTypeStr masks off first: 0x81 reads as row 1, "switch1". Row 0 has to remain
// "none", because GetTimeSliceOutputTypeInd answers 0 for a text it does not find.
inline constexpr TextTable<enLastTimeSliceOutputItem> TimeSliceOutputTypes{{"none", "switch1", "switch2"}};
// Rows 4 to 6 are the switched forms of the voltages in rows 1 to 3, so row i + 3 is the switched
// partner of row i: row 2 is "5V", row 5 is "5V switched".
inline constexpr TextTable<7> TSensorSupply_str{
    {"Off", "3,3V", "5V", "12V", "3,3V switched", "5V switched", "12V switched"}};
// The steps widen along the table: 100 ms up to row 10 (1000 ms), 250 ms up to row 14 (2000 ms),
// then 500 ms up to row 16 (3000 ms). Index x 100 is therefore the delay only up to row 10; row 11
// is 1250 ms, not 1100 ms.
inline constexpr TextTable<enLastChSensSupplyPreDelayItem> TSensorSupplyPreDelay_str{
    {"0ms", "100ms", "200ms", "300ms", "400ms", "500ms", "600ms", "700ms", "800ms", "900ms", "1000ms", "1250ms",
     "1500ms", "1750ms", "2000ms", "2500ms", "3000ms"}};

// Display texts of the port baud rates, and the codes (baud / 100) the configuration text carries.
inline constexpr TextTable<enLastUSB_BR_Item> TBaudrates_USB_str{{"1200 Bd", "2400 Bd", "4800 Bd", "9600 Bd",
                                                                  "19200 Bd", "38400 Bd", "57600 Bd", "115200 Bd",
                                                                  "230400 Bd", "256000 Bd"}};
// Runs parallel to TBaudrates_USB_str: row 3 is "9600 Bd" there and "96" here. The codes are
// texts, so they are matched as written and not as numbers.
inline constexpr TextTable<enLastUSB_BR_Item> TBaudrates_USB_VKR_str{
    {"12", "24", "48", "96", "192", "384", "576", "1152", "2304", "2560"}};
// The serial ports start at 200 Bd and the USB list at 1200 Bd, so their indexes are not
// interchangeable: 9600 Bd is row 6 here but row 3 for USB. GetDevDescTransTime_ms uses a numeric
// copy of this list, kComBaudrates, which must keep the same row order.
inline constexpr TextTable<enLastCOM1_BR_Item> TBaudrates_COM1_str{
    {"200 Bd", "300 Bd", "600 Bd", "1200 Bd", "2400 Bd", "4800 Bd", "9600 Bd", "19200 Bd", "38400 Bd", "57600 Bd",
     "115200 Bd", "230400 Bd"}};
// Each code is the rate of the same row in TBaudrates_COM1_str divided by 100: row 0 is 200 Bd and
// "2", row 10 is 115200 Bd and "1152".
inline constexpr TextTable<enLastCOM1_BR_Item> TBaudrates_COM1_VKR_str{
    {"2", "3", "6", "12", "24", "48", "96", "192", "384", "576", "1152", "2304"}};
// COM2 copies the COM1 rows, so a change to the COM1 list reaches both ports.
// GetDevDescTransTime_ms relies on this too, since it reads the rates of both ports from one
// array.
inline constexpr TextTable<enLastCOM2_BR_Item> TBaudrates_COM2_str = TBaudrates_COM1_str;
inline constexpr TextTable<enLastCOM2_BR_Item> TBaudrates_COM2_VKR_str = TBaudrates_COM1_VKR_str;
// The usual serial notation: data bits, parity, stop bits. The parity letters stand for none,
// even, odd, space and mark, so the rows differ in parity alone.
inline constexpr TextTable<enLastFramingItem> TFramings_COM1_From_VKR_str{{"8N1", "8E1", "8O1", "8S1", "8M1"}};
inline constexpr TextTable<enLastFramingItem> TFramings_COM2_From_VKR_str = TFramings_COM1_From_VKR_str;
// All three ports share one framing list, so unlike the baud rates a framing index means the same
// on COM1, COM2 and USB.
inline constexpr TextTable<enLastFramingItem> TFramings_COM_USB_From_VKR_str = TFramings_COM1_From_VKR_str;

// ---- Channels ----

inline constexpr TextTable<enLastChTypeItem> ChTypes{{"None", "Mean", "Min", "Max", "Counter diff.", "Intensity diff.",
                                                      "Synop Tab4680", "vectorial", "Instantaneous", "Text",
                                                      "Frequency", "Frequency vectorial", "Time amount"}};
// Row for row the explanation of ChTypes. Each line repeats the English name, padded with blanks
// so that the colons stand in one column; the alignment shows only in a fixed-width font. A
// renamed channel type has to be changed in both tables.
inline constexpr TextTable<enLastChTypeItem> ChTypes_Hint_DEU{{
    "None                : deaktiviert",
    "Mean                : Mittelwert",
    "Min                 : Minimum",
    "Max                 : Maximum",
    "Counter diff.       : Impulszähler (z.B. Niederschlagssensor mit Impulsausgang)",
    "Intensity diff.     : Intensität",
    "Synop Tab4680       : häufigster Synop nach Tabelle 4680",
    "vectorial           : vektoriell",
    "Instantaneous       : Momentanwert",
    "Text                : Text",
    "Frequency           : Frequenz",
    "Frequency vectorial : Frequenz (vektoriell)",
    "Time amount         : Zeitspanne",
}};
inline constexpr TextTable<enLastAdcChItem> AdcChTypes_DEU{
    {"NONE", "Temperatur", "Analog IN 1", "Analog IN 2", "Analog IN 3", "rel. Feuchte", "Batteriespannung",
     "Batteriestrom", "int. Temperatur", "Niederschlag1", "Niederschlag2", "Sync. seriell1", "Sync. seriell2",
     "Sekunden", "Millisekunden", "Formel (UPN)", "berechneter Kanal", "allg. Kanal"}};
// The excitation currents, row for row with the voltage ranges in GetAdcInputRange: row 1 is 50
// µA, and 50 µA x 2000 ohms gives the 0.1 V listed there. A new current needs a new range in that
// function.
inline constexpr TextTable<8> ChTypesPT100{{"NONE", "50µA", "100µA", "250µA", "500µA", "750µA", "1000µA", "1500µA"}};
// Rows 2 to 9 are voltage ranges and rows 10 to 17 current ranges, each half the one before it.
// GetAfterPreScaleUnit picks V or mA by comparing the value against the ends of these two blocks,
// so each block must stay contiguous.
inline constexpr TextTable<enLastAdcChTypeItem> AdcChCurrVoltTypes{
    {"NONE", "+10V -10V", "+-2048mV", "+-1024mV", "+-512mV", "+-256mV", "+-128mV", "+-64mV", "+-32mV", "+-16mV",
     "+-20,480mA", "+-10,240mA", "+-5,120mA", "+-2,560mA", "+-1,280mA", "+-0,640mA", "+-0,320mA", "+-0,160mA"}};
// The amplifier gain behind each range of AdcChCurrVoltTypes: every doubling halves the range, so
// row 5 has gain 8 and 2048 mV / 8 = 256 mV. The texts repeat from row 10 on for the current
// ranges ("gain=1x" is row 2 and row 10), so a text alone does not identify its row.
inline constexpr TextTable<enLastAdcChTypeItem> AdcChCurrVoltTypesGain{
    {"NONE", "ext. amp., gain=1x", "gain=1x", "gain=2x", "gain=4x", "gain=8x", "gain=16x", "gain=32x", "gain=64x",
     "gain=128x", "gain=1x", "gain=2x", "gain=4x", "gain=8x", "gain=16x", "gain=32x", "gain=64x", "gain=128x"}};
// The width in the name is that of the value, not of the transfer: GetNumBytesModbusReq counts 2
// bytes for the 8-bit types as well, since a Modbus register holds 16 bits.
inline constexpr TextTable<11> TMDB_DataTypes_str{
    {"NONE", "U8", "S8", "U16", "S16", "U32", "S32", "U64", "S64", "FLOAT", "DOUBLE"}};
inline constexpr TextTable<4> TMDB_ByteOrder_str{{"LB of LW first", "LB of HW first", "HB of LW first", "HB of HW first"}};
inline constexpr TextTable<9> TTele_DataTypes_str{
    {"float", "int", "uint", "int hex", "uint hex", "Date", "Time", "DateTime", "TimeDate"}};
inline constexpr TextTable<enLastChSyncSerTypeItem> TSyncSerialTypes_str{
    {"none", "10Bit Gray-Code", "8Bit Gray-Code", "5Bit Gray-Code", "12Bit (24Bit)"}};
inline constexpr TextTable<enLastWebCtrlTypeItem> TWebControlTypes_str{
    {"none", "Linear gauge", "Wind rose", "Radial gauge"}};

// ---- Intervals ----

inline constexpr std::array<uint32_t, enLastMeasIntItem> TMeasTimeInterval_mseconds{
    250,   500,   1000,   2000,   3000,   4000,   5000,   6000,   10000,  12000,   15000,   20000,  30000,
    60000, 120000, 180000, 240000, 300000, 360000, 600000, 720000, 900000, 1200000, 1800000, 3600000};
// Row for row the texts of TMeasTimeInterval_mseconds: row 0 is 250 and "0,25s", row 13 is 60000
// and "1min". The decimal comma is part of the fixed text and does not follow the user's locale.
inline constexpr TextTable<enLastMeasIntItem> TMeasTimeInterval_str{
    {"0,25s", "0,5s", "1s", "2s", "3s", "4s", "5s", "6s", "10s", "12s", "15s", "20s", "30s", "1min", "2min", "3min",
     "4min", "5min", "6min", "10min", "12min", "15min", "20min", "30min", "60min"}};
// Seconds, while the measuring intervals are milliseconds, and the rows differ too: row 6 is 60 s
// here but 5000 ms there. Every interval divides a day evenly (86400 / 720 = 120). If the
// enumeration grew without a new number here, the missing row would be filled with 0, and the
// lookup would return that 0 as a valid interval.
inline constexpr std::array<uint32_t, enLastStoreIntItem> TStoreTimeInterval_seconds{
    1,   5,   10,  15,   20,   30,   60,   120,  180,   240,   300,   360,  600,
    720, 900, 1200, 1800, 3600, 7200, 10800, 14400, 21600, 28800, 43200, 86400};
// Row for row the texts of TStoreTimeInterval_seconds. One hour is written "60min" (row 17, 3600
// s); the texts in hours start with row 18, "2h" for 7200 s.
inline constexpr TextTable<enLastStoreIntItem> TStoreTimeInterval_str{
    {"1s", "5s", "10s", "15s", "20s", "30s", "1min", "2min", "3min", "4min", "5min", "6min", "10min", "12min",
     "15min", "20min", "30min", "60min", "2h", "3h", "4h", "6h", "8h", "12h", "24h"}};

// Milliseconds of a measuring interval, seconds of a storing interval; nothing outside the table.
std::optional<uint32_t> MeasTimeInterval_ms(int index);
// Row 17 gives 3600; a negative index gives an empty optional, so test the result before using it.
std::optional<uint32_t> StoreTimeInterval_s(int index);

// ---- Output-telegram format (fields of uPara_mm_CFG) ----

inline constexpr TextTable<3> TDateFormat_str{{"none", "YY MM DD", "DD MM YY"}};
// Row 5 carries a date as well as the time, so it overlaps with what TDateFormat_str selects; the
// other rows hold the time alone.
inline constexpr TextTable<6> TTimeFormat_str{
    {"none", "HH MM SS", "SS MM HH", "HH MM SS XXX", "XXX SS MM HH", "DD MM YY  HH MM SS XXX"}};
inline constexpr TextTable<2> TDateSep_str{{"Space", "Point"}};
inline constexpr TextTable<2> TTimeSep_str{{"Space", "Double point"}};
inline constexpr TextTable<2> TDatePos_str{{"Begin", "End"}};
inline constexpr TextTable<2> TTimePos_str{{"Begin", "End"}};
inline constexpr TextTable<2> TLorixTimeEnable_str{{"Off", "On"}};
inline constexpr TextTable<2> TLorixTimePos_str{{"Begin", "End"}};
// HT is the ASCII horizontal tab. The semicolon and comma rows show the character itself, while
// the others name it, so a text from this table cannot be used directly as the separator.
inline constexpr TextTable<5> TSepChar_str{{"None", "Space", ";", ",", "HT"}};
// STX...ETX is row 1 here but row 5 in DataFrameTypes, and CR alone is row 2 here but row 1 there.
inline constexpr TextTable<5> TFraming_str{{"None", "<STX>...<ETX>", "...<CR>", "...<CR><LF>", "<LF><CR>"}};

// ---- Scaled integers ----

// Powers of ten; the eleventh row is not 10^10 (which a 32-bit row cannot hold), so only rows 0
// to 9 are ever handed out.
inline constexpr std::array<uint32_t, 11> DekadeDec{1,      10,      100,      1000,       10000,     100000,
                                                    1000000, 10000000, 100000000, 1000000000, 4000000000u};
// 10^9 is the largest power of ten below 2^32 (4294967296). Raising this limit to 10 would make
// DekadeDecOf(10) return the 4000000000 of the last row as if it were a power of ten.
inline constexpr int MAX_DECIMAL_SCALE = 9;
// 10 to the power scale for a scale of 0 to 9, nothing for any other.
std::optional<uint32_t> DekadeDecOf(int scale);

// ---- Formula operands (their values come from the general settings) ----

inline constexpr TextTable<3> ConstOperands{{"StsH", "CoVa2", "CoVa3"}};
// Row for row the German descriptions of ConstOperands: "StsH" is the station height.
inline constexpr TextTable<3> ConstOperands_Description_DEU{{"Stationshoehe", "Konstante2", "Konstante3"}};
inline constexpr TextTable<3> VarOperands{{"Var1", "Var2", "Var3"}};
inline constexpr TextTable<3> VarOperands_Description_DEU{{"Variable1", "Variable2", "Variable3"}};

// ---- Analog-input calibration ----

inline constexpr TextTable<enLastCol> AnalogInTableTypes{{QT_TRANSLATE_NOOP("TConfig_Form", "Description"),
                                                           QT_TRANSLATE_NOOP("TConfig_Form", "Gain"),
                                                           QT_TRANSLATE_NOOP("TConfig_Form", "Offset"),
                                                           QT_TRANSLATE_NOOP("TConfig_Form", "Defaultwerte"),
                                                           QT_TRANSLATE_NOOP("TConfig_Form", "Abgleich")}};
// Row 0 is the heading, so the calibrated inputs start at row 1 and their keys sit one row lower
// in the tables below: row 7, "PT100", has the keys "PT100_G" and "PT100_O" in row 6. Unlike the
// column headings above, these texts are not marked for translation.
inline constexpr TextTable<enLastRow> AnalogInTableRowTypes{
    {"Description", "Analog In 1 (buffer off)", "Analog In 1 (buffer on)", "Analog In 2 (buffer off)",
     "Analog In 2 (buffer on)", "Analog In 3 (buffer off)", "Analog In 3 (buffer on)", "PT100", "rel. Humidity",
     "UBat", "UBat current"}};
// Logger keys of calibration row n (1..10) are row n - 1 of these two tables.
inline constexpr TextTable<10> ReadCalibrationValGain{{"AIN1_BOFF_G", "AIN1_BON_G", "AIN2_BOFF_G", "AIN2_BON_G",
                                                       "AIN3_BOFF_G", "AIN3_BON_G", "PT100_G", "RH_G", "UBAT_G",
                                                       "UBATC_G"}};
// Same order as the gain keys, with _O in place of _G, so one index gives the key pair of an
// input.
inline constexpr TextTable<10> ReadCalibrationValOffset{{"AIN1_BOFF_O", "AIN1_BON_O", "AIN2_BOFF_O", "AIN2_BON_O",
                                                         "AIN3_BOFF_O", "AIN3_BON_O", "PT100_O", "RH_O", "UBAT_O",
                                                         "UBATC_O"}};
// A neutral calibration: gain 1 (x 1,000,000) and offset 0.
inline constexpr const char *DefCalibrationValGain = "1000000";
// A text like the gain above, so code that calculates with either has to convert it first.
inline constexpr const char *DefCalibrationValOffset = "0";

// ---- Measured-value types of the older logger family ----

inline constexpr std::array<tTX83_FormatSettings, enTX83_TypeID_LastItem> cTX83_FormatByTypeID{{
    {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {4, 1}, {4, 1}, {3, 1}, {5, 0}, {3, 0}, {3, 1}, {3, 0},
    {3, 0}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {5, 0}, {3, 1}, {8, 0}, {5, 0}, {1, 0}, {5, 0}, {3, 1}, {3, 1},
    {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {1, 0}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1},
    {4, 1}, {3, 1}, {3, 1}, {1, 0}, {3, 1}, {3, 1}, {3, 0}, {3, 6}, {3, 6}, {6, 0}, {6, 0}, {6, 0}, {6, 0},
}};
// The default number format of a measured-value type; nothing for a type outside the table.
std::optional<tTX83_FormatSettings> TX83_FormatByTypeID(int typeId);

// Unit conversions: output = input x gain + offset.
inline constexpr std::array<TX83_UnitConv_t, _CONV_TABLE_NUM_ITEMS_> aTx83_UnitConvTab{{
    {enTX83_UnitID_mps, enTX83_UnitID_mm_p_min, 60000.0f, 0.0f},
    {enTX83_UnitID_mps, enTX83_UnitID_mm_p_sec, 1000.0f, 0.0f},
    {enTX83_UnitID_mps, enTX83_UnitID_mm_p_hour, 3600000.0f, 0.0f},
    {enTX83_UnitID_mps, enTX83_UnitID_km_p_hour, 3.6f, 0.0f},
    {enTX83_UnitID_mps, enTX83_UnitID_Knots, 1.94385f, 0.0f},
    {enTX83_UnitID_degCelsius, enTX83_UnitID_degKelvin, 1.0f, 273.15f},
    {enTX83_UnitID_degCelsius, enTX83_UnitID_degFahrenheit, 1.8f, 32.0f},
    {enTX83_UnitID_hPa, enTX83_UnitID_mbar, 1.0f, 0.0f},
    {enTX83_UnitID_hPa, enTX83_UnitID_Pa, 100.0f, 0.0f},
    {enTX83_UnitID_Wpsqm, enTX83_UnitID_mW_p_sqcm, 0.1f, 0.0f},
    {enTX83_UnitID_Wpsqm, enTX83_UnitID_mW_p_sqm, 1000.0f, 0.0f},
    {enTX83_UnitID_Lux, enTX83_UnitID_kLux, 0.001f, 0.0f},
    {enTX83_UnitID_mm, enTX83_UnitID_m, 0.001f, 0.0f},
    {enTX83_UnitID_mm, enTX83_UnitID_km, 0.000001f, 0.0f},
    {enTX83_UnitID_mm, enTX83_UnitID_cm, 0.1f, 0.0f},
    {enTX83_UnitID_Sec, enTX83_UnitID_min, 1.0f / 60.0f, 0.0f},
    {enTX83_UnitID_Sec, enTX83_UnitID_hour, 1.0f / 3600.0f, 0.0f},
    {enTX83_UnitID_mV, enTX83_UnitID_V, 0.001f, 0.0f},
    {enTX83_UnitID_mA, enTX83_UnitID_A, 0.001f, 0.0f},
    {enTX83_UnitID_Joule, enTX83_UnitID_kJoule, 0.001f, 0.0f},
    // 1 J/cm² = 10^4 J/m² = 10^4 / 3600 Wh/m²; each quotient of exact floats rounds to the nearest float.
    {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_kWh_p_sqm, 1.0f / 360.0f, 0.0f},
    {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_Wh_p_sqm, 25.0f / 9.0f, 0.0f},
    {enTX83_UnitID_Joule_per_sqcm, enTX83_UnitID_mWh_p_sqm, 25000.0f / 9.0f, 0.0f},
    {enTX83_UnitID_l_p_min, enTX83_UnitID_l_p_hour, 60.0f, 0.0f},
    {enTX83_UnitID_Hz, enTX83_UnitID_kHz, 0.001f, 0.0f},
    {enTX83_UnitID_Hz, enTX83_UnitID_MHz, 0.000001f, 0.0f},
    {enTX83_UnitID_Nm, enTX83_UnitID_kNm, 0.001f, 0.0f},
    {enTX83_UnitID_sqcm, enTX83_UnitID_sqm, 0.0001f, 0.0f},
    {enTX83_UnitID_sqcm, enTX83_UnitID_sqmm, 100.0f, 0.0f},
}};
// Row i of the conversion table; nothing outside it.
std::optional<TX83_UnitConv_t> Tx83UnitConv(int row);
