#pragma once
#include <QMap>
#include <QString>

class TMemIniFile;

// Port numbers (COM1 = 1) stay the identity of a serial link; this maps them to device paths.
// Overrides come first (the environment variable VDU_COM_PORTS, then the settings INI section
// [Linux COM ports]), then the fixed defaults: COM1-32 /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31,
// COM65-96 /dev/ttyACM0-31; COM97-101 exist only by override.
inline constexpr int kHighestComPort = 101;
inline constexpr char kComPortsEnvVar[] = "VDU_COM_PORTS";
inline constexpr char kComPortsIniSection[] = "Linux COM ports";

// "COM7=/dev/x;COM8=/tmp/pty-a"; entries that are not COMn=path are skipped.
QMap<int, QString> ParseComPortOverrides(const QString &text);

// Replaces the overrides of the settings INI; any thread.
void SetComPortOverrides(const QMap<int, QString> &overrides);
void LoadComPortOverrides(const TMemIniFile &ini);

QString DefaultComPortPath(int portNo);
// Empty when the number maps to no device.
QString ComPortDevicePath(int portNo);

// The path is a character device (for ttyS also a real UART). Never opens the device.
bool ComPortExists(int portNo);
bool IsSerialDevicePath(const QString &path);
