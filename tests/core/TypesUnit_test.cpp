/*
 * Pins the enumerations, name tables, Modbus codes and text markers that the program shares. The
 * four name tables go through one adapter, Table, so the same checks can run on each: a value must
 * give its name, the name must give the value back, and anything outside must give nothing. Those
 * tables count from 1 with an empty placeholder at 0, while the Modbus code tables count from 0,
 * which is why the latter have their own test.
 */
#include "core/TypesUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct NameRow {
    const char *table;
    // A plain number and not the enumerator, so inserting or reordering enumerators fails the
    // test.
    int value;
    const char *text;
};

// Written out apart from the tables so a slipped character or a shifted index shows up.
constexpr NameRow kNameRows[] = {
    {"interpreter", 1, "TX83"},
    {"interpreter", 2, "VAREK"},
    {"interpreter", 3, "ASCII"},
    {"interpreter", 4, "MODBUS RTU"},
    {"interpreter", 5, "MODBUS OVER TCP/IP"},
    {"interpreter", 6, "ROTRONIC HygroClip 2"},
    {"interpreter", 7, "ELKA KNX Gateway RS232"},
    {"checksum", 1, "keine Pruefsumme"},
    {"checksum", 2, "XOR"},
    {"checksum", 3, "QXV"},
    {"format", 1, "float"},
    {"format", 2, "text"},
    {"format", 3, "int"},
    {"format", 4, "int(hex)"},
    {"format", 5, "int(bin)"},
    {"modbus", 1, "U8"},
    {"modbus", 2, "S8"},
    {"modbus", 3, "U16"},
    {"modbus", 4, "S16"},
    {"modbus", 5, "U32"},
    {"modbus", 6, "S32"},
    {"modbus", 7, "U64"},
    {"modbus", 8, "S64"},
    {"modbus", 9, "FLOAT"},
    {"modbus", 10, "DOUBLE"},
};

// Brings the differently typed lookups under one signature, with enumerators passed as int.
struct Table {
    std::function<std::optional<int>(const QString &)> find;
    std::function<QString(int)> name;
    // One past the last real row, so asking for its name must give an empty text.
    int last;  // the enumeration's enLAST_... value
};

// Wraps a lookup that returns an optional enumerator. A hit is cast to int, and a miss stays empty
// instead of turning into 0, which is the placeholder's index.
template <typename F>
std::function<std::optional<int>(const QString &)> asInt(F find)
{
    return [find](const QString &text) -> std::optional<int> {
        if (auto v = find(text))
            return static_cast<int>(*v);
        return std::nullopt;
    };
}

Table tableNamed(const std::string &name)
{
    if (name == "interpreter")
        return {asInt(InterpreterTypeFromName), InterpreterTypeName, enLAST_ITEM};
    if (name == "checksum")
        return {asInt(ChecksumTypeFromName), ChecksumTypeName, enLAST_CHKS_ITEM};
    if (name == "format")
        return {asInt(TeleItemFormatTypeFromName), TeleItemFormatTypeName, enLAST_FORMAT_ITEM};
    // Any other name ends up here, so a misspelt table name would be checked against the Modbus
    // formats.
    return {asInt(ModbusFormatTypeFromName), ModbusFormatTypeName, enLAST_MBUS_RTU_FORMAT_ITEM};
}

TEST(TypesUnit, EveryNameTableRowReadsBackAsItsEnumerator)
{
    for (const NameRow &row : kNameRows) {
        SCOPED_TRACE(std::string(row.table) + " " + row.text);
        const Table table = tableNamed(row.table);
        EXPECT_EQ(table.name(row.value), QString::fromLatin1(row.text));
        // An empty optional is unequal to every int, so a name that is not found fails here
        // without a separate check.
        EXPECT_EQ(table.find(QString::fromLatin1(row.text)), row.value);
    }
}

TEST(TypesUnit, NameTablesHoldExactlyTheirRowsAndCountsMatch)
{
    EXPECT_EQ(NUM_INTERPRETER_TYPES, 7);
    // The end marker is one above the count because the rows start at 1: seven interpreter types
    // occupy 1 to 7 and the marker is 8.
    EXPECT_EQ(enLAST_ITEM, NUM_INTERPRETER_TYPES + 1);
    EXPECT_EQ(NUM_INTERPRETER_CHECKSUM_TYPES, 3);
    EXPECT_EQ(enLAST_CHKS_ITEM, NUM_INTERPRETER_CHECKSUM_TYPES + 1);
    EXPECT_EQ(NUM_INTERPRETER_TELE_ITEM_FORMAT_TYPES, 5);
    EXPECT_EQ(enLAST_FORMAT_ITEM, NUM_INTERPRETER_TELE_ITEM_FORMAT_TYPES + 1);
    EXPECT_EQ(NUM_MODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES, 10);
    EXPECT_EQ(enLAST_MBUS_RTU_FORMAT_ITEM, NUM_MODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES + 1);

    for (const char *name : {"interpreter", "checksum", "format", "modbus"}) {
        SCOPED_TRACE(name);
        const Table table = tableNamed(name);
        // Index 0 is the placeholder, and the next two lines go past either end of the table.
        EXPECT_TRUE(table.name(0).isEmpty());
        EXPECT_TRUE(table.name(table.last).isEmpty());
        EXPECT_TRUE(table.name(-1).isEmpty());
    }
}

TEST(TypesUnit, TextsThatMatchNoRowGiveNoEnumerator)
{
    // Case matters, and the empty placeholder of the 1-based tables must never match.
    for (const char *text : {"", "varek", "Modbus RTU", "MODBUS RTU ", "xor", "Float", "u8", "INT"}) {
        SCOPED_TRACE(text);
        // Each text is tried on all four tables, so it must be absent from each of them. "INT"
        // fails because the format row is "int".
        const QString t = QString::fromLatin1(text);
        EXPECT_FALSE(InterpreterTypeFromName(t).has_value());
        EXPECT_FALSE(ChecksumTypeFromName(t).has_value());
        EXPECT_FALSE(TeleItemFormatTypeFromName(t).has_value());
        EXPECT_FALSE(ModbusFormatTypeFromName(t).has_value());
    }
}

TEST(TypesUnit, ModbusTypeSizesFollowTheirTypes)
{
    const int expected[] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8};
    // The enumerators start at 1 and the expected array at 0, hence the shift by one: enU8 is
    // compared with the first entry.
    for (int type = enU8; type <= enMB_DOUBLE; ++type)
        EXPECT_EQ(aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE[type], expected[type - 1]) << type;
}

TEST(TypesUnit, ModbusCodeTablesAreIndexedFromZero)
{
    struct Row {
        int index;
        uint8_t code;
        const char *desc;
    };
    // The index is the position in the table and the code is the number kept there, so position
    // and code differ: writing multiple registers is code 16.
    const Row fct[] = {
        {enFCT_CODE_READ_HOLDING_REGS, 3, "read holding registers"},
        {enFCT_CODE_READ_INPUT_REGS, 4, "read input registers"},
        {enFCT_CODE_WRITE_SINGLE_REG, 6, "write single register"},
        {enFCT_CODE_WRITE_MULTIPLE_REG, 16, "write multiple registers"},
        {enFCT_CODE_READ_DEVICE_IDENTIFICATION, 43, "read device identification"},
    };
    for (const Row &r : fct) {
        EXPECT_EQ(aMODBUS_FCT_CODES[r.index], r.code);
        EXPECT_STREQ(aMODBUS_FCT_CODES_DESC[r.index], r.desc);
    }
    // Not a row count like the NUM_ constants of the name tables: five codes are checked above,
    // and this is the highest index, 4. The same holds for the four identification codes and their
    // 3 below.
    EXPECT_EQ(NUM_MODBUS_FCT_CODE, 4);
    EXPECT_EQ(enMODBUS_LAST_FCT_CODE, 5);

    const Row devId[] = {
        {enREAD_DEV_ID_CODE_01_BASIC_DEV, 1, "get basic device identification"},
        {enREAD_DEV_ID_CODE_02_REGULAR_DEV, 2, "get regular device identification"},
        {enREAD_DEV_ID_CODE_03_EXTENDED_DEV, 3, "get extended device identification"},
        {enREAD_DEV_ID_CODE_04_SPECIFIC_ID_OBJ, 4, "get one specific identification object"},
    };
    for (const Row &r : devId) {
        EXPECT_EQ(aMODBUS_READ_DEV_ID_CODES[r.index], r.code);
        EXPECT_STREQ(aMODBUS_READ_DEV_ID_CODES_DESC[r.index], r.desc);
    }
    EXPECT_EQ(NUM_MODBUS_READ_DEV_ID_CODE, 3);
    EXPECT_EQ(enLAST_READ_DEV_ID_CODE, 4);
}

TEST(TypesUnit, KeywordCommandsAndMarkersHaveTheirTexts)
{
    EXPECT_STREQ(READER_CMD_AUTO_DEVICE_DETECTION, "%AUTO_DETECT%");
    EXPECT_STREQ(READER_CMD_XMODEM_SEND, "%XMODEM_SEND%");
    EXPECT_STREQ(DUMMY_CMD_4_TERMINAL_MODE, "%DUMMY_CMD_4_TERMINAL_MODE%");
    EXPECT_EQ(INTERPRETER_TYPE_USE_CONFIGURED, -1);
}

TEST(TypesUnit, CutText255KeepsAtMost255CharactersAndNeverSplitsAPair)
{
    EXPECT_EQ(CutText255(QString(300, QLatin1Char('a'))).size(), 255);
    EXPECT_EQ(CutText255(QString(255, QLatin1Char('a'))).size(), 255);
    EXPECT_EQ(CutText255(QStringLiteral("short")), QStringLiteral("short"));

    // A surrogate pair straddling the limit is dropped whole.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    // The pair takes units 255 and 256. Cutting at exactly 255 would leave half a character, so
    // the result is one unit shorter than the limit allows.
    const QString text = QString(254, QLatin1Char('a')) + pair + QStringLiteral("b");
    const QString cut = CutText255(text);
    EXPECT_EQ(cut, QString(254, QLatin1Char('a')));
}

}  // namespace
