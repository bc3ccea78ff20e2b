#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The command sequences around a firmware download: unlock and boot flag on (plus the
// description's reset sequence) before the transfer, unlock and boot flag off after it. Pure logic;
// the terminal queues the commands and runs the transfer between the two sequences.

// The ultrasonic family's access code: a setting of the program INI ([TERMINAL] "Family Access
// Code"), this value when it is not set.
inline constexpr char FIRMWARE_SETTINGS_SECTION[] = "TERMINAL";
inline constexpr char FIRMWARE_FAMILY_ACCESS_CODE_KEY[] = "Family Access Code";
inline constexpr int32_t FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE = 8397;

struct FirmwareUpdateDevice
{
    QString protocol;        // "VAREK", "MODBUS RTU", "ASCII", ...
    QString id;              // bus ID as stored, e.g. "00"
    bool family = false;     // ultrasonic sensor family: unlocks with the family access code
    int32_t familyAccessCode = FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE;
    int32_t pwFB = 0;        // FB password of the description
    QStringList resetSeqVarek;
    QStringList resetSeqModbusRtu;
};

struct FirmwareQueuedCmd
{
    QString cmd;
    int32_t interpreterType = -1;  // the link's own protocol
    QString errorKey;
    bool operator==(const FirmwareQueuedCmd &) const = default;
};

struct FirmwareSequence
{
    QList<FirmwareQueuedCmd> cmds;
    bool showRestartMsg = true;
    QString notes;  // what could not be queued, for the update's error report
};

// Shared by the terminal's queued sequences: value in upper-case hexadecimal digits (the low ones
// when it is longer), a bus ID as a number (fallback when not a number), and a Modbus request text
// writing one 32-bit value (function 10, two registers).
QString HexDigits(int64_t value, int digits);
int32_t BusIdNumber(const QString &id, int32_t fallback);
QString ModbusWrite32Request(int32_t slave, int32_t reg, int64_t value);

// Only these links have an update sequence; elsewhere the firmware button stays disabled.
bool FirmwareUpdateSupported(const QString &protocol);
FirmwareSequence FirmwarePreparation(const FirmwareUpdateDevice &device);
// ASCII links get no closing commands; the report follows the transfer directly.
FirmwareSequence FirmwareClosing(const FirmwareUpdateDevice &device);
