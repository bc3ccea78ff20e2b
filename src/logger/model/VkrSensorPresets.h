#pragma once
// Sensor presets offered by the sensor choice dialogs: wind-speed sensors with frequency output and
// precipitation sensors with pulse output. Row 0 of each stands for an unknown sensor.
//
// The rows after row 0 are placeholders: names, article numbers and ranges of the maker's sensor
// models are the maker's product data and are still to be filled in by the maker. A placeholder
// writes the neutral gain 1 and offset 0.

#include "logger/model/VkrTypes.h"

#include <array>
#include <optional>

inline constexpr int enVAREK_WS_Freq_LastItem = 22;
inline constexpr int enVAREK_Preci_Imp_LastItem = 8;

inline constexpr std::array<tVAREK_WS_SensorDef, enVAREK_WS_Freq_LastItem> cVAREK_Freq_WS_Sensors{{
    {"unbekannter Sensor", "unknown sensor", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 1 (Frequenz)", "Wind sensor 1 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 2 (Frequenz)", "Wind sensor 2 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 3 (Frequenz)", "Wind sensor 3 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 4 (Frequenz)", "Wind sensor 4 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 5 (Frequenz)", "Wind sensor 5 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 6 (Frequenz)", "Wind sensor 6 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 7 (Frequenz)", "Wind sensor 7 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 8 (Frequenz)", "Wind sensor 8 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 9 (Frequenz)", "Wind sensor 9 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 10 (Frequenz)", "Wind sensor 10 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 11 (Frequenz)", "Wind sensor 11 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 12 (Frequenz)", "Wind sensor 12 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 13 (Frequenz)", "Wind sensor 13 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 14 (Frequenz)", "Wind sensor 14 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 15 (Frequenz)", "Wind sensor 15 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 16 (Frequenz)", "Wind sensor 16 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 17 (Frequenz)", "Wind sensor 17 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 18 (Frequenz)", "Wind sensor 18 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 19 (Frequenz)", "Wind sensor 19 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 20 (Frequenz)", "Wind sensor 20 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Windgeber 21 (Frequenz)", "Wind sensor 21 (frequency)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
}};

inline constexpr std::array<tVAREK_Preci_SensorDef, enVAREK_Preci_Imp_LastItem> cVAREK_Imp_Preci_Sensors{{
    {"unbekannter Sensor", "unknown sensor", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 1 (Impuls)", "Precipitation sensor 1 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 2 (Impuls)", "Precipitation sensor 2 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 3 (Impuls)", "Precipitation sensor 3 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 4 (Impuls)", "Precipitation sensor 4 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 5 (Impuls)", "Precipitation sensor 5 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 6 (Impuls)", "Precipitation sensor 6 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
    {"Niederschlagsgeber 7 (Impuls)", "Precipitation sensor 7 (pulse)", "", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
}};

// Article-number patterns ("x" for any digit) of the maker's instruments that need more than the
// defaults when they are added as a logger device: the first a 2 s measuring interval, the second a
// 60 s one, the third is the three-dimensional ultrasonic anemometer. Like the sensor rows above,
// the patterns are the maker's product data and still to be filled in by the maker; an empty
// pattern matches no article number.
enum enVkrDeviceArtNoPattern : int {
    enArtNo_MeasInt_2s = 0,
    enArtNo_MeasInt_60s = 1,
    enArtNo_Anemometer3D = 2,
    enLastArtNoPattern = 3
};
inline constexpr std::array<const char *, enLastArtNoPattern> cVAREK_Device_ArtNo_Patterns{{"", "", ""}};

// Row index of a table; nothing outside it.
std::optional<tVAREK_WS_SensorDef> VarekWsSensor(int index);
std::optional<tVAREK_Preci_SensorDef> VarekPreciSensor(int index);
