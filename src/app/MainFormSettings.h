#pragma once
#include "terminal/TFirmwareUpdate.h"
#include "ui/TCheckListBox.h"
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TMemIniFile;

// The program INI (read only; switches optional features on) and the settings INI (search
// settings and three window positions) of the main window, as plain values.

inline constexpr char PROGRAM_INI_FILE_NAME[] = "VarekDeviceUtility.ini";
inline constexpr char SETTINGS_INI_FILE_NAME[] = "VarekDeviceUtility_SurfaceCfg.ini";
inline constexpr char SETTINGS_INI_DEFAULT_FILE_NAME[] = "VarekDeviceUtility_SurfaceCfg_DEFAULT";

struct TProgramIniSettings {
    uint32_t TerminalPollIntervall = 1000;
    int32_t iFamilyAccessCode = FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE;  // [TERMINAL] Family Access Code
    bool bTestButtonVisible = false;
    bool bGenDevIniButtonVisible = false;
    bool bSerNoPageVisible = false;
};

TProgramIniSettings ReadProgramIni(const TMemIniFile &ini);

// Position and size of one window as the settings INI keeps them.
struct TWindowRect {
    int iTop = 0;
    int iLeft = 0;
    int iWidth = 0;
    int iHeight = 0;
    bool operator==(const TWindowRect &) const = default;
};

// The entries of a check list and their ticks, index by index.

struct TMainFormSettings {
    QString sIP_Address = QStringLiteral("192.168.100.100");
    QString sIP_Port_No = QStringLiteral("23");
    QString sTransactionID = QStringLiteral("0");
    QString sProtocolID = QStringLiteral("0");
    QString sUnitID = QStringLiteral("1");
    // Read: the names of the ticked entries, or nothing when the section is empty.
    std::optional<QStringList> CheckedComPorts;
    std::optional<QStringList> CheckedBaudrates;
    bool bCheckID = false;
    QString sStartID = QStringLiteral("1");
    QString sEndID = QStringLiteral("1");
    QString sReadTimeout = QStringLiteral("500");
    QString sWriteTimeout = QStringLiteral("500");
    QString sAfterCmdTimeout = QStringLiteral("20");
    bool bStopAfterFirstFoundDevice = false;
    bool bShowIOData = false;
    TWindowRect MainForm{0, 0, 898, 504};
    TWindowRect TerminalForm{0, 0, 572, 455};
    TWindowRect MeasValForm{0, 0, 543, 338};
};

// Every key of the settings INI; a missing key or a value that is no number takes its default.
TMainFormSettings ReadSurfaceSettings(const TMemIniFile &ini);

// Writes every key into the document (which keeps whatever else it holds). The ticked entries of
// a non-empty list replace its section, keyed by their index in the list; an empty list leaves
// its section as it was. CheckedComPorts/CheckedBaudrates of s are not used.
void WriteSurfaceSettings(TMemIniFile &ini, const TMainFormSettings &s, const TCheckListState &comPorts,
                          const TCheckListState &baudrates);

// Unticks every entry, then ticks for each name the first entry equal to it; unknown names are
// dropped.
void ApplyCheckedNames(const QStringList &names, TCheckListState &list);
