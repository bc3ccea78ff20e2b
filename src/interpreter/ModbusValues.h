#pragma once
// Modbus value decoding by data type and byte order, the register lookup, the small routines of
// device identification (function code 43) and the built-in default register tables of the maker's
// instruments.

#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// ---------------------------------------------------------------------------------------------
// Default register tables (register definition entries, 12 ';'-terminated fields; the holding
// registers carry only fields 0 to 6).

inline constexpr int NUM_MODBUS_VAREK_DEF_HOLDING_REGS = 8;  // highest index
inline constexpr int NUM_MODBUS_VAREK_DEF_INPUT_REGS = 66;   // highest index

extern const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_HOLDING_REGS + 1>
    aMODBUS_VAREK_DEF_HOLDING_REGS;
extern const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_INPUT_REGS + 1>
    aMODBUS_VAREK_DEF_INPUT_REGS;
extern const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_INPUT_REGS + 1>
    aMODBUS_VAREK_DEF_INPUT_REGS_ENG;

// Index of each default input register, named by its register address.
enum TModbusVarekDefInputRegs : int32_t {
    enINP_REG_30001 = 0,
    enINP_REG_30003,
    enINP_REG_30005,
    enINP_REG_30007,
    enINP_REG_30009,
    enINP_REG_30011,
    enINP_REG_30013,
    enINP_REG_30015,
    enINP_REG_30017,
    enINP_REG_30201,
    enINP_REG_30203,
    enINP_REG_30211,
    enINP_REG_30401,
    enINP_REG_30403,
    enINP_REG_30405,
    enINP_REG_30407,
    enINP_REG_30409,
    enINP_REG_30411,
    enINP_REG_30601,
    enINP_REG_30603,
    enINP_REG_30605,
    enINP_REG_30607,
    enINP_REG_30801,
    enINP_REG_30803,
    enINP_REG_31001,
    enINP_REG_31201,
    enINP_REG_31203,
    enINP_REG_31205,
    enINP_REG_31207,
    enINP_REG_31209,
    enINP_REG_31211,
    enINP_REG_31213,
    enINP_REG_31215,
    enINP_REG_31217,
    enINP_REG_31219,
    enINP_REG_31221,
    enINP_REG_31223,
    enINP_REG_31225,
    enINP_REG_31401,
    enINP_REG_31403,
    enINP_REG_31405,
    enINP_REG_31407,
    enINP_REG_34601,
    enINP_REG_34603,
    enINP_REG_34605,
    enINP_REG_34801,
    enINP_REG_34803,
    enINP_REG_34805,
    enINP_REG_34807,
    enINP_REG_34809,
    enINP_REG_34811,
    enINP_REG_34813,
    enINP_REG_34815,
    enINP_REG_34817,
    enINP_REG_34819,
    enINP_REG_34821,
    enINP_REG_34823,
    enINP_REG_34825,
    enINP_REG_34827,
    enINP_REG_34829,
    enINP_REG_34831,
    enINP_REG_34833,
    enINP_REG_34835,
    enINP_REG_34837,
    enINP_REG_34995,
    enINP_REG_34997,
    enINP_REG_34999,
};
static_assert(enINP_REG_34999 == NUM_MODBUS_VAREK_DEF_INPUT_REGS);

// ---------------------------------------------------------------------------------------------
// Value decoding.
//
// A byte order is a text of letters from "A": its length n is the number of bytes of the value,
// "A" names the first of the n bytes as received, and the first letter names the most significant
// byte. Only an order made of the first n letters, each once, n from 1 to 8, is decoded; any other
// order (repeated, lower-case or out-of-range letters) is refused, as is a value whose bytes do not
// all lie inside the given data.

// Size in bytes of a data type, 1 for a value outside 1 to 10.
int32_t GetNumBytesOfType(uint8_t uDataType);

// The byte order used when a definition gives none, for the 32-bit and the 64-bit decoding.
QString GetDefaultByteOrder32(uint8_t uDataType);
QString GetDefaultByteOrder64(uint8_t uDataType);

bool IsValidModbusByteOrder(QStringView sByteOrder);

// The value assembled by the order from the bytes that end at iLastBytePos (0-based index into
// data); none for a refused order or a value that reaches outside the data.
std::optional<uint64_t> DecodeModbusBytes(std::span<const uint8_t> data, qsizetype iLastBytePos,
                                          QStringView sByteOrder);

// The register's value by its byte order (its type's default when empty); 0 when refused.
uint32_t Get_U32(std::span<const uint8_t> data, qsizetype iLastBytePos,
                 const TModbusRTU_RegisterDef &def);
uint64_t Get_U64(std::span<const uint8_t> data, qsizetype iLastBytePos,
                 const TModbusRTU_RegisterDef &def);

// Decodes the value whose last byte is data[iLastBytePos] into the views of the definition
// (U8_Val ... F64_Val) and into dVal by data type. The multiplier is not applied.
// Returns 0; ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER for a refused byte order and
// ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH for a value that reaches outside the data; both leave
// every view and dVal at 0.
int32_t GetDataValue(std::span<const uint8_t> data, qsizetype iLastBytePos,
                     TModbusRTU_RegisterDef &def, double &dVal);
int32_t GetDataValue(const QByteArray &data, qsizetype iLastBytePos, TModbusRTU_RegisterDef &def,
                     double &dVal);

inline std::span<const uint8_t> ModbusBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

// ---------------------------------------------------------------------------------------------
// Register vocabulary

// Index of the first German definition with that address, -1 when there is none.
int32_t GetRegIndex(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr);

// Digits after the decimal point of a multiplier: its decimal logarithm, rounded half to even;
// 0 for a multiplier of 0 or less.
int32_t GetModbusRTU_PostDigits(int32_t iMultiplikator);

// Name field of default input register iIndex (0 to 66): German for "DEU", else English. Empty
// for an index outside the table.
QString GetModbusRTUFormatEntryName(int32_t iIndex, const QString &sLanguage);

// ---------------------------------------------------------------------------------------------
// Device identification

inline constexpr uint8_t MODBUS_MEI_TYPE_READ_DEVICE_ID = 0x0E;

// A read-device-identification request carries MEI type and code in its register-address field.
uint16_t MODBUS_ReadDevIdCode2Addr(uint8_t uMeiType, uint8_t uReadDevIdCode);
uint8_t MODBUS_Addr2ReadDevIdCode(uint16_t uRegAddr);
uint8_t MODBUS_Addr2MeiType(uint16_t uRegAddr);

QString MODBUS_ReadDevId_Get_Category(uint8_t uObjId);
QString MODBUS_ReadDevId_Get_ObjName_Description(uint8_t uObjId);
