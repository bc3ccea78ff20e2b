#pragma once
// How the VKR logger frames the maker's protocol, for a logger whose device description is not
// loaded. The simulated logger of the tests and their description read the same row.
//
// PRODUCT DATA - TO BE COMPLETED BY THE MAKER: the terminators and the end mark of a multi-line
// answer below are placeholders of the right form (escape notation, "#" + two hex digits). Replace
// them with the logger's figures.

#include <string_view>

namespace VkrLoggerProductData {

struct LoggerFramingRow
{
    std::string_view sInterpreter;
    std::string_view sEndeKennung;                  // request terminator
    std::string_view sEndeKennungAntwort;           // answer-line terminator
    std::string_view sEndeKennungAntwortMultiLine;  // last line of a multi-line answer ("LL")
    int iNumCharsPerCmd;
};

inline constexpr LoggerFramingRow kLoggerFraming = {"VAREK", "#0D", "#0D", "END#0D", 2};

// The end mark and terminators as bytes on the wire.
inline constexpr std::string_view kRequestTerminatorBytes = "\r";
inline constexpr std::string_view kAnswerTerminatorBytes = "\r";
inline constexpr std::string_view kMultiLineEndMarkBytes = "END\r";

}  // namespace VkrLoggerProductData
