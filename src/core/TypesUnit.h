#pragma once
// Enumerations, named constants and short name tables shared by every module. The records live
// with the layer that owns them (interpreter settings and reader commands in interpreter, device
// descriptions in devicefiles, search results beside their codec in core/AutoDetectResult).
//
// Text fields: "text255" fields are QString and hold at most 255 characters; whoever stores text
// from outside (files, answers, user input) cuts it with CutText255(). Lists are value types, so
// copying a record copies its lists. Byte strings from the link are QByteArray (Windows-1252 where
// they are text).

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstdint>
#include <optional>

// ---------------------------------------------------------------------------------------------
// Named constants

inline constexpr int TEXT255_MAX_LEN = 255;

// Cuts a text to 255 characters without splitting a surrogate pair.
QString CutText255(const QString &text);

inline constexpr char CHAR_SOH = 1;
inline constexpr char CHAR_STX = 2;
inline constexpr char CHAR_ETX = 3;
inline constexpr char CHAR_EOT = 4;
inline constexpr char CHAR_ENQ = 5;
inline constexpr char CHAR_ACK = 6;
inline constexpr char CHAR_BELL = 7;
inline constexpr char CHAR_BACKSPACE = 8;
inline constexpr char CHAR_HT = 9;
inline constexpr char CHAR_LF = 10;
inline constexpr char CHAR_NL = 10;
inline constexpr char CHAR_CR = 13;
inline constexpr char CHAR_SPACE = 32;

// Keyword commands recognised in TReaderCmd::sCmd.
inline constexpr char READER_CMD_AUTO_DEVICE_DETECTION[] = "%AUTO_DETECT%";
inline constexpr char READER_CMD_XMODEM_SEND[] = "%XMODEM_SEND%";
// Used by the reader thread itself to read unsolicited bytes.
inline constexpr char DUMMY_CMD_4_TERMINAL_MODE[] = "%DUMMY_CMD_4_TERMINAL_MODE%";

// Markers of a number field that does not convert.
inline constexpr int32_t STR_TO_INT_DEF_VALUE = -999999999;
inline constexpr double STR_TO_FLOAT_DEF_VALUE = -999999999.0;
inline constexpr int64_t STR_TO_INT64_DEF_VALUE = -99999999999LL;

// In TReaderCmd::iInterpreterType: use the link's configured protocol.
inline constexpr int32_t INTERPRETER_TYPE_USE_CONFIGURED = -1;

// ---------------------------------------------------------------------------------------------
// Enumerations and their name tables.
// The interpreter, checksum and format tables are indexed from 1 like their enumerations; their
// element 0 is an empty placeholder that no lookup ever matches. The two Modbus code tables are
// indexed from 0.

enum TInterpreterTypes : int32_t {
    enTX83_INTERPRETER = 1,
    enVAREK_INTERPRETER = 2,
    enASCII_INTERPRETER = 3,
    enMODBUS_RTU_INTERPRETER = 4,
    enMODBUS_RTU_TCP_IP_INTERPRETER = 5,
    enROTRONIC_HYGRO_CLIP_2_INTERPRETER = 6,
    enELKA_KNX_GATEWAY_RS232_INTERPRETER = 7,
    enLAST_ITEM = 8
};
inline constexpr int NUM_INTERPRETER_TYPES = 7;
inline constexpr std::array<const char *, enLAST_ITEM> aINTERPRETER_STRING_TYPES = {
    "", "TX83", "VAREK", "ASCII", "MODBUS RTU", "MODBUS OVER TCP/IP", "ROTRONIC HygroClip 2",
    "ELKA KNX Gateway RS232"};

enum TInterpreterChecksumTypes : int32_t {
    enNO_CHECKSUM = 1,
    enXOR_CHECKSUM = 2,
    enQXV_CHECKSUM = 3,
    enLAST_CHKS_ITEM = 4
};
inline constexpr int NUM_INTERPRETER_CHECKSUM_TYPES = 3;
inline constexpr std::array<const char *, enLAST_CHKS_ITEM> aINTERPRETER_CHECKSUM_STRING_TYPES = {
    "", "keine Pruefsumme", "XOR", "QXV"};

enum TInterpreterTeleItemFormatTypes : int32_t {
    enFLOAT = 1,
    enTEXT = 2,
    enINT = 3,
    enINT_HEX = 4,
    enINT_BIN = 5,
    enLAST_FORMAT_ITEM = 6
};
inline constexpr int NUM_INTERPRETER_TELE_ITEM_FORMAT_TYPES = 5;
inline constexpr std::array<const char *, enLAST_FORMAT_ITEM> aINTERPRETER_TELE_ITEM_FORMAT_TYPES = {
    "", "float", "text", "int", "int(hex)", "int(bin)"};

enum TInterpreterModbusRTUFormatTypes : int32_t {
    enU8 = 1,
    enS8 = 2,
    enU16 = 3,
    enS16 = 4,
    enU32 = 5,
    enS32 = 6,
    enU64 = 7,
    enS64 = 8,
    enMB_FLOAT = 9,
    enMB_DOUBLE = 10,
    enLAST_MBUS_RTU_FORMAT_ITEM = 11
};
inline constexpr int NUM_MODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES = 10;
inline constexpr std::array<const char *, enLAST_MBUS_RTU_FORMAT_ITEM>
    aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES = {"",    "U8",  "S8",  "U16",   "S16",   "U32",
                                                      "S32", "U64", "S64", "FLOAT", "DOUBLE"};
// Size in bytes of each Modbus data type; element 0 is a placeholder.
inline constexpr std::array<int32_t, enLAST_MBUS_RTU_FORMAT_ITEM>
    aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE = {0, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};

enum TModbusFunctionCodes : int32_t {
    enFCT_CODE_READ_HOLDING_REGS = 0,
    enFCT_CODE_READ_INPUT_REGS = 1,
    enFCT_CODE_WRITE_SINGLE_REG = 2,
    enFCT_CODE_WRITE_MULTIPLE_REG = 3,
    enFCT_CODE_READ_DEVICE_IDENTIFICATION = 4,
    enMODBUS_LAST_FCT_CODE = 5
};
inline constexpr int NUM_MODBUS_FCT_CODE = 4;  // highest index
inline constexpr std::array<uint8_t, enMODBUS_LAST_FCT_CODE> aMODBUS_FCT_CODES = {3, 4, 6, 16, 43};
inline constexpr std::array<const char *, enMODBUS_LAST_FCT_CODE> aMODBUS_FCT_CODES_DESC = {
    "read holding registers", "read input registers", "write single register",
    "write multiple registers", "read device identification"};

enum TModbusReadDevIdCodes : int32_t {
    enREAD_DEV_ID_CODE_01_BASIC_DEV = 0,
    enREAD_DEV_ID_CODE_02_REGULAR_DEV = 1,
    enREAD_DEV_ID_CODE_03_EXTENDED_DEV = 2,
    enREAD_DEV_ID_CODE_04_SPECIFIC_ID_OBJ = 3,
    enLAST_READ_DEV_ID_CODE = 4
};
inline constexpr int NUM_MODBUS_READ_DEV_ID_CODE = 3;  // highest index
inline constexpr std::array<uint8_t, enLAST_READ_DEV_ID_CODE> aMODBUS_READ_DEV_ID_CODES = {1, 2, 3, 4};
inline constexpr std::array<const char *, enLAST_READ_DEV_ID_CODE> aMODBUS_READ_DEV_ID_CODES_DESC = {
    "get basic device identification", "get regular device identification",
    "get extended device identification", "get one specific identification object"};

// Lookups of a settings text: the first row equal to the text (exact, case-sensitive) wins; a text
// that matches no row gives no enumerator, and each caller decides what that means.
std::optional<TInterpreterTypes> InterpreterTypeFromName(const QString &text);
std::optional<TInterpreterChecksumTypes> ChecksumTypeFromName(const QString &text);
std::optional<TInterpreterTeleItemFormatTypes> TeleItemFormatTypeFromName(const QString &text);
std::optional<TInterpreterModbusRTUFormatTypes> ModbusFormatTypeFromName(const QString &text);

// Row texts by enumerator value; an empty text for a value outside the table.
QString InterpreterTypeName(int type);
QString ChecksumTypeName(int type);
QString TeleItemFormatTypeName(int type);
QString ModbusFormatTypeName(int type);
