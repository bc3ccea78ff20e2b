#pragma once
#include "core/TMemIniFile.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "devicefiles/TErrorLogFile.h"

// The single-key sections of a description's interpreter part: "Device", "MODBUS EINSTELLUNGEN"
// and the building-bus gateway section.
namespace DeviceIniSettings {

inline constexpr char SECTION_DEVICE[] = "Device";
inline constexpr char SECTION_MODBUS[] = "MODBUS EINSTELLUNGEN";
inline constexpr char SECTION_GATEWAY[] = "ELKA KNX GATEWAY RS232 EINSTELLUNGEN";

// Read in the reader's order; a missing key (or the value "?") leaves its field as it was and adds
// the row's error entry when the row has a code.
void ReadDeviceSection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors);
void ReadModbusSection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors);
void ReadGatewaySection(const TMemIniFile &ini, TDeviceParam &para, TDevIniErrorList &errors);

// Written in the writer's order, each value in its form.
void WriteDeviceSection(TMemIniFile &ini, const TDeviceParam &para);
void WriteModbusSection(TMemIniFile &ini, const TDeviceParam &para);
void WriteGatewaySection(TMemIniFile &ini, const TDeviceParam &para);

}  // namespace DeviceIniSettings
