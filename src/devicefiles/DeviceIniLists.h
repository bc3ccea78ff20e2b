#pragma once
#include "core/TMemIniFile.h"
#include "core/TypesUnit.h"
#include "devicefiles/TErrorLogFile.h"
#include "interpreter/InterpreterSettings.h"

// The list sections of a description's interpreter part: extra database columns, telegrams with
// their sensor-status definitions, the Modbus sensor-status definitions, the Modbus registers and
// the commands. The readers append to the record's lists, so they expect a fresh record.
namespace DeviceIniLists {

// Highest numbers the reader looks at; the writer refuses lists that reach beyond them.
inline constexpr int MAX_EXTRA_DB_COL_NO = 100;
inline constexpr int MAX_TELEGRAM_NO = 100;
inline constexpr int MAX_TELEGRAM_ITEM_NO = 500;
inline constexpr int MAX_SENSOR_STATUS_NO = 64;
inline constexpr int MAX_REGISTER_NO = 1000;
inline constexpr int MAX_COMMAND_NO = 1000;

void ReadExtraDBaseCols(const TMemIniFile &ini, TInterpreterSettings &settings);
void ReadTelegrams(const TMemIniFile &ini, TInterpreterSettings &settings);
void ReadModbusSensorStatus(const TMemIniFile &ini, TInterpreterSettings &settings);
void ReadRegisters(const TMemIniFile &ini, TInterpreterSettings &settings, TDevIniErrorList &errors);
void ReadCommands(const TMemIniFile &ini, TInterpreterSettings &settings, TDevIniErrorList &errors);

void WriteTelegrams(TMemIniFile &ini, const TInterpreterSettings &settings);
void WriteModbusSensorStatus(TMemIniFile &ini, const TInterpreterSettings &settings);
void WriteRegisters(TMemIniFile &ini, const TInterpreterSettings &settings);
void WriteCommands(TMemIniFile &ini, const TInterpreterSettings &settings);
void WriteExtraDBaseCols(TMemIniFile &ini, const TInterpreterSettings &settings);

// Empty when every list fits the reader's limits; otherwise a message naming the first list that
// does not, so that nothing is written that the next read would drop.
QString CheckListLimits(const TInterpreterSettings &settings);

// Takes the live-value items and status bits from the first telegram whose number is
// sTeleNrMomentanwerte; leaves the settings alone when there is none.
void SetLiveValueSettings(TInterpreterSettings &settings);

}  // namespace DeviceIniLists
