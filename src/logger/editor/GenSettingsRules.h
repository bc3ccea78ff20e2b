#pragma once
// How the general settings show in the controls of their pages and how the controls' texts go back
// into the record: scaled reals, fixed text fields, the order number, the synchronisation channels,
// the time-slice grid and the archive ID's date. Free of widgets, so the rules test on their own.

#include "logger/model/FixedTextField.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// ---- Scaled reals (station height, constants, variables) ----

// At most this many decimals are stored, whatever the value would allow.
inline constexpr uint8_t GEN_SETT_MAX_SCALE = 4;

// value / 10^scale (low 7 bits of the scale byte) with six decimals and '.'.
QString ScaledRealText(int32_t value, uint8_t scaleByte);

enum class ScaledRealStore { Stored, NotANumber, OutOfRange };
// Reads the text ('.' separator); a number within +-2,000,000,000 becomes the integer and the scale
// (at most 4), bit 7 of the scale byte from bLcd. Anything else leaves value and scale untouched
// apart from bit 7, which always follows bLcd. A text that is the record's own shown text keeps the
// record's integer and scale.
ScaledRealStore StoreScaledReal(const QString &sText, bool bLcd, int32_t &value, uint8_t &scaleByte);

// ---- Numbers ----

// The largest order number the logger takes.
inline constexpr uint32_t AB_NO_MAX = 9999999;
// The edit's text once the limit is applied: "9999999" for a larger number, else unchanged.
QString LimitedAbNoText(const QString &sText);
// Order number and archive ID: the decimal text, 0 when it is no number of the field's range.
uint32_t AbNoOf(const QString &sText);
uint32_t ArchIdOf(const QString &sText);
// COM2's sensor supply from its check box: off is 0, on is 12 V (3); a supply already on keeps its
// own voltage, so an edit elsewhere never raises a 3.3 V or 5 V supply to 12 V.
uint8_t SensorSupplyCOM2Of(bool bChecked, uint8_t uCurrent);
// A synchronisation channel: 0 to 254, 255 (no channel) for anything else.
uint8_t SyncChIndexOf(const QString &sText);
// The hint of a synchronisation edit: the channel's caption for 0 to 99, "no link" for 255,
// "Error" for anything else.
QString SyncChHint(const QString &sText, const tChannelDescList &channels, const tDeviceDescList &devices,
                   const QString &sLanguage);

// "dd.MM.yyyy hh:mm:ss" of the packed archive ID.
QString ArchIdDateTimeText(uint32_t uArchID);

// ---- Power saving against the Linux board ----

QString PowerSaveConflictMessage();
// Both on: power saving goes off; true when it did.
bool ApplyPowerSaveRule(tVKR_GeneralSettings &gs);

// ---- Time slices ----

inline constexpr int TIME_SLICE_COUNT = 4;

// The record fields of each time slice, in slice order.
struct TTimeSliceFields {
    uint32_t tVKR_GeneralSettings::*begin;
    uint32_t tVKR_GeneralSettings::*end;
    uint8_t tVKR_GeneralSettings::*output;
};
inline constexpr std::array<TTimeSliceFields, TIME_SLICE_COUNT> kTimeSliceFields{{
    {&tVKR_GeneralSettings::uTS1_Begin, &tVKR_GeneralSettings::uTS1_End, &tVKR_GeneralSettings::uTS1_Output},
    {&tVKR_GeneralSettings::uTS2_Begin, &tVKR_GeneralSettings::uTS2_End, &tVKR_GeneralSettings::uTS2_Output},
    {&tVKR_GeneralSettings::uTS3_Begin, &tVKR_GeneralSettings::uTS3_End, &tVKR_GeneralSettings::uTS3_Output},
    {&tVKR_GeneralSettings::uTS4_Begin, &tVKR_GeneralSettings::uTS4_End, &tVKR_GeneralSettings::uTS4_Output},
}};
enum enTimeSliceCol { enTSCol_Caption = 0, enTSCol_Begin = 1, enTSCol_End = 2, enTSCol_Output = 3, enTSCol_Lcd = 4 };

// "HH:mm:ss" of an HHMMSS value; a value that is no time of day shows its digits the same way
// (245959 as "24:59:59"), so that storing the cell back keeps it.
QString TimeSliceTimeText(uint32_t uHHMMSS);
// The cell's "HH:mm:ss" (hours of any length) as HHMMSS; nothing for another text.
std::optional<uint32_t> TimeSliceTimeValue(const QString &sText);

using TimeSliceCells = std::array<std::array<QString, 5>, 5>;
// The whole grid: captions in row 0 and column 0 (German unless bGerman is false), the slices
// below.
TimeSliceCells TimeSliceCellTexts(const tVKR_GeneralSettings &gs, bool bGerman);
void TimeSliceCaptions(TimeSliceCells &cells, bool bGerman);
// Rows 1 to 4 back into the record; a time cell that is no time keeps its field.
void StoreTimeSliceCells(const TimeSliceCells &cells, tVKR_GeneralSettings &gs);
