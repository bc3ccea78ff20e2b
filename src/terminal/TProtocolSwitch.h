#pragma once
#include "terminal/TFirmwareUpdate.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The command sequence that switches an instrument between the maker's protocol and Modbus RTU:
// unlock, a bus ID when it has none, the interpreter setting, then lock (family) or save. Pure logic.

struct ProtocolSwitchDevice
{
    QString protocol;   // "VAREK" or "MODBUS RTU"
    QString id;         // bus ID as stored
    bool family = false;
    int32_t familyAccessCode = FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE;
    int32_t pwCI = 0;
    QString saveCmd;           // parameter name of the save command, empty for none
    int32_t saveValue = -1;    // negative: no save
    int32_t saveRegister = 0;  // Modbus register of saveCmd, below 1 when not in the catalogue
};

inline constexpr int32_t SWITCH_MIN_NEW_ID = 1;
inline constexpr int32_t SWITCH_MAX_NEW_ID = 98;
inline constexpr int32_t SWITCH_WARN_ID = 99;

// Only these two protocols can be switched; elsewhere the button is not offered.
bool ProtocolSwitchSupported(const QString &protocol);
// newId: the ID given to an instrument with ID 0 (towards Modbus only).
QList<FirmwareQueuedCmd> ProtocolSwitchCmds(const ProtocolSwitchDevice &device, std::optional<int32_t> newId);
