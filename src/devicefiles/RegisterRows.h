#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>
#include <QStringList>

#include <array>

// The register grid of the description editor as plain data: one row of 15 cell texts per register
// position, German and English register side by side, and the list operations of its buttons.
namespace RegisterRows {

enum Column {
    colRegAddr = 0,
    colName,
    colNameEng,
    colParaName,
    colParaNameEng,
    colUnit,
    colUnitEng,
    colMultiplier,
    colDataType,
    colByteOrder,
    colTx83UnitId,
    colTx83TypeId,
    colVkrAdd,
    colVkrMin,
    colVkrMax,
    COLUMN_COUNT
};

extern const std::array<const char *, COLUMN_COUNT> DevTester_MBUS_VarekIniEntries_Str;

// Address ranges the page works with.
inline constexpr int INPUT_REG_FIRST = 30000;
inline constexpr int INPUT_REG_LAST = 39999;
inline constexpr int COPY_SOURCE_LAST = 34999;
inline constexpr int COPY_TARGET_FIRST = 35001;

inline bool IsInputRegister(int addr) { return addr >= INPUT_REG_FIRST && addr <= INPUT_REG_LAST; }
inline bool IsCopySource(int addr) { return addr >= INPUT_REG_FIRST && addr <= COPY_SOURCE_LAST; }
inline bool IsCopyTarget(int addr) { return addr >= COPY_TARGET_FIRST && addr <= INPUT_REG_LAST; }

// The cells of one row; the English texts stay empty without an English register.
QStringList Cells(const TModbusRTU_RegisterDef &german, const TModbusRTU_RegisterDef *english);

enum class EditResult { Applied, NoRegister, BadAddress, Separator, TooLong };

struct EditOutcome
{
    EditResult result = EditResult::Applied;
    int column = -1;  // the refused cell
};

// Takes a row's cells into the registers at one position of both lists, address included. A row
// with a ";" or a text over 255 characters in any cell, or an address that is no number from 0 to
// 65535, changes nothing. An English list too short for the position is first made parallel.
EditOutcome ApplyRow(const QStringList &cells, TModbusRTU_Interpreter &modbus, int position);

// The data type a cell stands for: its number when it fits 8 bits, else 1.
uint8_t DataTypeFromCell(const QString &text);

// Removes every input register with that address (every input register for a negative one) from
// both lists. False, and nothing removed, when the two lists differ in length.
bool DeleteInputRegisters(TModbusRTU_Interpreter &modbus, int regAddr);

// Texts, units, byte order, logger ids and limits of every register the maker's default tables
// know, German and English from their own table.
void SetDefaultDescriptions(TModbusRTU_Interpreter &modbus);

// Copies the register at sourcePos over the one at targetPos in each list that has both; the target
// keeps its address. False when the German list lacks either position.
bool CopyProperties(TModbusRTU_Interpreter &modbus, int sourcePos, int targetPos);

// What the store makes of the two lists: the English list gets one register per German one, equal to
// it but for the English name, parameter name and unit (empty where the English list had none).
void MakeListsParallel(TModbusRTU_Interpreter &modbus);

}  // namespace RegisterRows
