#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>

// Interface strings name a link: "COM3,19200,0,0,8,0," (serial), "192.168.1.10,502" (TCP) or the
// path of the calibration library. A link is serial when IsCommSerial gives 1, else the library when
// IsCommEzCalibrationApiDll gives 1, else TCP.

// Position of the "COM" that starts the serial form: "COM" at the start of a word and followed by a
// digit, so host names such as MYCOMPUTER or GATEWAY.EXAMPLE.COM stay TCP. -1 when there is none.
qsizetype FindSerialPortPrefix(QStringView sInterface);

// 1 for a serial interface string (at least 5 characters with a port prefix), else 0.
int32_t IsCommSerial(QStringView sInterface);

// 1 for the strict TCP form: four dotted address parts, none of them an integer above 255, then ","
// and a decimal port. Address parts that are not integers (host names) pass.
int32_t IsCommEthernet(QStringView sInterface);

// 1 when the file name (after the last "\", "/" or ":") is EZCalibrationAPI.dll, or begins with
// EZCalibrationAPI and ends in .dll (EZCalibrationAPI_x64.dll); case sensitive.
int32_t IsCommEzCalibrationApiDll(QStringView sInterface);

// The address before the first ",". A dotted address of four integers 0-255 comes back normalised
// (192.168.001.010 gives 192.168.1.10); anything else, host names included, unchanged.
QString GetIp(QStringView sInterface);

// The text after the first ",", or empty text when nothing follows it.
QString GetPortNo(QStringView sInterface);

// The TCP interface string: address "," port, as the address and port edits hold them.
QString EthernetInterfaceString(const QString &sIP_Address, const QString &sIP_Port_No);
