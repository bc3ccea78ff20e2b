#pragma once
// Product data of the maker's instruments that the auto-detection relies on.
//
// PRODUCT DATA - TO BE COMPLETED BY THE MAKER: every value below is a placeholder of the right form
// (article-number prefixes, model names, the compact weather station's article number, the logger's
// hardware codes and patterns, the Modbus register value that lacks its leading digit). Replace them
// with the maker's figures; the auto-detection and its simulated instruments read them only here.

#include <array>
#include <cstdint>
#include <string_view>

namespace ProductData {

// Model names by article-number prefix, compared in this order with the first six characters of an
// article number (the whole text when it is shorter). The four six-character rows (d.dddd) name
// the models of the ultrasonic sensor family; the five-character row (d.ddd) names the family and
// matches only a text of exactly five characters, as a four-digit TA1 answer gives.
struct DeviceNameRow
{
    std::string_view prefix;
    std::string_view name;
};
inline constexpr std::array<DeviceNameRow, 5> kDeviceNames = {{
    {"4.3800", "SONIC 2D"},
    {"4.3810", "SONIC 2D-H"},
    {"4.3820", "SONIC 3D"},
    {"4.3830", "SONIC 3D-H"},
    {"4.380", "SONIC"},
}};

// The compact weather station answers TF20 and is listed with this article number.
inline constexpr std::string_view kCompactStationArtNo = "4.9052.00.000";

// The VKR logger's hardware variants: the first six characters of its CS answer (decimal, followed
// by "V" and at least three more characters) and the article-number pattern listed for it.
struct LoggerVariantRow
{
    int32_t csCode;
    std::string_view artNoPattern;
};
inline constexpr std::array<LoggerVariantRow, 2> kLoggerVariants = {{
    {120001, "4.1200.01.xxx"},
    {120002, "4.1200.02.xxx"},
}};

// One instrument type reports its article number over Modbus without the leading digit 4; this
// register value is raised by 4,000,000,000 to give the full number.
inline constexpr uint64_t kModbusArtNoWithoutLeading4 = 380000000;
inline constexpr uint64_t kModbusArtNoLeading4 = 4000000000ULL;

}  // namespace ProductData
