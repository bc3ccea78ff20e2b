#pragma once
// The logger's access codes: A (four digits) unlocks storing, archive deletion, date and time,
// configuration and calibration writes, firmware download and the serial number; B (three digits)
// the reset and the pass-through. They are settings of the settings INI.

#include <QString>

class TMemIniFile;

inline constexpr const char *VKR_ACCESS_CODES_SECTION = "VKR Logger";
inline constexpr const char *VKR_ACCESS_CODE_A_KEY = "Access Code A";
inline constexpr const char *VKR_ACCESS_CODE_B_KEY = "Access Code B";
inline constexpr const char *VKR_CAL_PASSWORD_KEY = "Calibration Password";

struct TVkrAccessCodes {
    QString sCodeA = QStringLiteral("3958");
    QString sCodeB = QStringLiteral("861");
    // Unlocks the calibration tab's writing buttons.
    QString sCalPassword = QStringLiteral("Quorn nrouQ");
};

// A missing key, or a value that is not a code of the key's digit count, keeps the default: the
// code goes into a command text, so nothing else may reach the logger. An empty password keeps the
// default, so an empty field never unlocks the calibration.
TVkrAccessCodes ReadVkrAccessCodes(const TMemIniFile &ini);
