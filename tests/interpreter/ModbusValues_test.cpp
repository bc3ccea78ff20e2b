/*
 * Checks the functions that assemble numbers from received Modbus bytes, look up register
 * definitions and read the default register tables. It works on data in memory, without a thread
 * or a link. The decoding tests build a definition with a type and a byte order, pass the bytes
 * with the index of the value's last byte, and check both the returned number and the fields
 * written into the definition. The table tests parse the rows with the same functions that fill a
 * definition, so a change to the row format affects both.
 */
#include "interpreter/ModbusValues.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// An empty order means that the definition names none, which decoding treats differently from any
// order given.
TModbusRTU_RegisterDef def(uint8_t type, const char *order = "")
{
    TModbusRTU_RegisterDef d;
    d.uDataType = type;
    d.sByteOrder = QString::fromLatin1(order);
    return d;
}

// Table rows are UTF-16 views, and QChar has the size and layout of one UTF-16 unit. The length is
// passed on, so the row needs no terminator, and QString makes its own copy.
QString row(std::u16string_view r)
{
    return QString(reinterpret_cast<const QChar *>(r.data()), static_cast<qsizetype>(r.size()));
}

}  // namespace

// Each letter names a received byte, A being the first, and the letters run from the most
// significant byte down. With CDAB the bytes 12 34 56 78 are taken as 56 78 12 34.
TEST(ModbusValues, AssemblesFourBytesByEachByteOrder)
{
    struct Case {
        const char *order;
        uint32_t expected;
    };
    const std::array<uint8_t, 4> raw = {0x12, 0x34, 0x56, 0x78};
    const std::array<uint8_t, 4> floatRaw = {0x47, 0xF1, 0x20, 0x00};  // 123456.0f in "ABCD"
    for (const Case &c : {Case{"ABCD", 0x12345678}, Case{"DCBA", 0x78563412},
                          Case{"BADC", 0x34127856}, Case{"CDAB", 0x56781234}}) {
        SCOPED_TRACE(c.order);
        // The 3 is the index of the value's last byte, not a length.
        EXPECT_EQ(Get_U32(raw, 3, def(enU32, c.order)), c.expected);

        // The same order applied to 123456.0 as it would arrive in that order.
        std::array<uint8_t, 4> received{};
        // Reverses the decoding by putting each byte where its letter points. For CDAB, 47 F1 go
        // to positions 2 and 3 and 20 00 to 0 and 1, so 20 00 47 F1 arrives.
        for (int k = 0; k < 4; ++k)
            received[static_cast<size_t>(c.order[k] - 'A')] = floatRaw[static_cast<size_t>(k)];
        TModbusRTU_RegisterDef f = def(enMB_FLOAT, c.order);
        double dVal = 0;
        ASSERT_EQ(GetDataValue(received, 3, f, dVal), 0);
        EXPECT_EQ(f.U32_Val, 0x47F12000u);
        EXPECT_EQ(f.F32_Val, 123456.0f);
        EXPECT_EQ(dVal, 123456.0);
    }
}

TEST(ModbusValues, DecodesEightBytesAndUsesOnlyTheBytesTheOrderNames)
{
    const std::array<uint8_t, 8> raw = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Get_U64(raw, 7, def(enU64, "ABCDEFGH")), 0x0102030405060708ull);
    EXPECT_EQ(Get_U64(raw, 7, def(enU64, "HGFEDCBA")), 0x0807060504030201ull);
    // A U64 register with a four-letter order takes only the last four bytes.
    EXPECT_EQ(Get_U64(raw, 7, def(enU64, "ABCD")), 0x05060708ull);

    // DOUBLE without order: all eight bytes for the 64-bit views, the last byte for the 32-bit ones.
    const std::array<uint8_t, 8> dbl = {0x40, 0xFE, 0x24, 0x00, 0x00, 0x00, 0x00, 0x11};
    TModbusRTU_RegisterDef d = def(enMB_DOUBLE);
    double dVal = 0;
    ASSERT_EQ(GetDataValue(dbl, 7, d, dVal), 0);
    EXPECT_EQ(d.U64_Val, 0x40FE240000000011ull);
    EXPECT_EQ(d.U32_Val, 0x11u);
    // The last byte 0x11 is there to make the 32-bit view visible. It also raises the double by 17
    // of its smallest steps, about 2.5e-10, so the comparison needs a tolerance.
    EXPECT_NEAR(dVal, 123456.0, 1e-6);
}

TEST(ModbusValues, GivesTheValueOfEveryDataType)
{
    struct Case {
        uint8_t type;
        std::vector<uint8_t> bytes;
        double expected;
    };
    // As U64 this is 2^64 - 1, which a double cannot hold exactly; the literal and the decoded
    // value both round to 2^64.
    const std::vector<uint8_t> allOnes(8, 0xFF);
    const Case cases[] = {
        {enU8, {0xFE}, 254},
        {enS8, {0xFE}, -2},
        {enU16, {0xFF, 0xFE}, 65534},
        {enS16, {0xFF, 0xFE}, -2},
        {enU32, {0xFF, 0xFF, 0xFF, 0xFE}, 4294967294.0},
        {enS32, {0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {enU64, allOnes, 18446744073709551615.0},
        {enS64, allOnes, -1},
        {enMB_FLOAT, {0x47, 0xF1, 0x20, 0x00}, 123456.0},
        {enMB_DOUBLE, {0x40, 0xFE, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00}, 123456.0},
        {0, {0x12}, 0x12},   // no type: the low byte
        {11, {0x34}, 0x34},
    };
    for (const Case &c : cases) {
        // The cast makes the trace show a number, since a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.type));
        TModbusRTU_RegisterDef d = def(c.type);
        double dVal = -1;
        ASSERT_EQ(GetDataValue(c.bytes, static_cast<qsizetype>(c.bytes.size()) - 1, d, dVal), 0);
        EXPECT_EQ(dVal, c.expected);
    }
}

// The order is judged before the position: nine letters at position 3 give the order error,
// although nine bytes would not fit either. The value starts at lastPos - letters + 1, so ABCD at
// 2 would start at -1.
TEST(ModbusValues, RefusesOrdersItCannotDecodeAndValuesOutsideTheData)
{
    const std::array<uint8_t, 4> raw = {0x12, 0x34, 0x56, 0x78};
    struct Case {
        const char *order;
        qsizetype lastPos;
        int32_t expected;
    };
    const Case cases[] = {
        {"AACD", 3, ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER},
        {"abcd", 3, ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER},
        {"ABCE", 3, ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER},
        {"ABCDEFGHI", 3, ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER},
        {"A-CD", 3, ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER},
        {"ABCD", 2, ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},   // would start before the data
        {"AB", 4, ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},     // would end after it
        {"ABCDEFGH", 3, ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},
        {"AB", -1, ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        TModbusRTU_RegisterDef d = def(enU32, c.order);
        // Values other than zero beforehand show that a refused decode clears the definition and
        // the result instead of leaving old values behind.
        d.U32_Val = 7;
        double dVal = 1;
        EXPECT_EQ(GetDataValue(raw, c.lastPos, d, dVal), c.expected);
        EXPECT_EQ(d.U32_Val, 0u);
        EXPECT_EQ(dVal, 0.0);
        // Get_U32 has no error code to return, so a refusal looks the same as a real zero.
        EXPECT_EQ(Get_U32(raw, c.lastPos, d), 0u);
    }
}

TEST(ModbusValues, FindsTheFirstDefinitionOfAnAddress)
{
    TModbusRTU_Interpreter modbus;
    EXPECT_EQ(GetRegIndex(modbus, 30001), -1);
    // 30003 is entered twice, so the lookup below has to choose between index 1 and index 2.
    for (uint16_t a : {30001, 30003, 30003}) {
        TModbusRTU_RegisterDef d;
        d.uRegAddr = a;
        modbus.aRegisterDef.append(d);
    }
    modbus.aRegisterDef_ENG = modbus.aRegisterDef;
    modbus.aRegisterDef_ENG[0].uRegAddr = 40001;
    EXPECT_EQ(GetRegIndex(modbus, 30003), 1);
    EXPECT_EQ(GetRegIndex(modbus, 40001), -1);  // only the German list counts
}

// The expected digits follow the base-10 logarithm rounded to the nearest whole number: log10(31)
// is 1.49 and gives 1, log10(32) is 1.51 and gives 2. Zero and negative multipliers give 0.
TEST(ModbusValues, TurnsAMultiplierIntoDigitsAfterThePoint)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {-10, 0}, {1, 0},  {10, 1},   {100, 2},
                                                 {1000000, 6}, {3, 0},  {5, 1},  {31, 1}, {32, 2}};
    for (auto [multiplier, digits] : cases)
        EXPECT_EQ(GetModbusRTU_PostDigits(multiplier), digits) << multiplier;
}

TEST(ModbusValues, DefaultInputRegisterTablesAreCompleteAndAgreeBetweenLanguages)
{
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS[0]),
              "30001;Windgeschwindigkeit;WG;[m/s];10;U32;ABCD;1;1;0;0;100;");
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS_ENG[0]), "30001;Windspeed;WS;[m/s];10;U32;ABCD;1;1;0;0;100;");
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS[12]),
              QString::fromUtf8("30401;Lufttemperatur;Tl;[°C];10;S32;ABCD;3;3;0;-40;80;"));
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS_ENG[12]),
              QString::fromUtf8("30401;Air temperature;Ta;[°C];10;S32;ABCD;3;3;0;-40;80;"));
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS[enINP_REG_31401]),
              "31401;Niederschlagstatus;;[ja/nein];1;U32;ABCD;11;22;0;0;1;");
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_INPUT_REGS_ENG[enINP_REG_34999]),
              "34999;Error state of lat meas. value.;;;1;U32;ABCD;0;0;0;0;1000;");

    uint16_t previous = 0;
    // The bound is inclusive because the constant is used as the last index, not as the number of
    // rows.
    for (int i = 0; i <= NUM_MODBUS_VAREK_DEF_INPUT_REGS; ++i) {
        SCOPED_TRACE(i);
        TModbusRTU_RegisterDefFields de, en;
        QString errDe, errEn;
        ASSERT_EQ(GetModbusRTUFormatEntries(row(aMODBUS_VAREK_DEF_INPUT_REGS[size_t(i)]), de, errDe), 0);
        ASSERT_EQ(GetModbusRTUFormatEntries(row(aMODBUS_VAREK_DEF_INPUT_REGS_ENG[size_t(i)]), en, errEn), 0);
        EXPECT_TRUE(errDe.isEmpty() && errEn.isEmpty()) << errDe.toStdString() << errEn.toStdString();
        const uint16_t reg = static_cast<uint16_t>(de.sRegAddress.toUInt());
        // Strictly rising addresses also rule out duplicates within the table.
        EXPECT_GT(reg, previous);
        previous = reg;
        EXPECT_EQ(de.sRegAddress, en.sRegAddress);
        EXPECT_EQ(de.sByteOrder, "ABCD");
        EXPECT_EQ(de.sVkrAdd2Archive, "0");
        // These columns must be the same in both languages; names, abbreviations and unit texts
        // are left out because they are translated.
        EXPECT_EQ(std::tie(de.sMultiplier, de.sType, de.sTx83_TypeID, de.sTx83_UnitID, de.sVkrMIN, de.sVkrMAX),
                  std::tie(en.sMultiplier, en.sType, en.sTx83_TypeID, en.sTx83_UnitID, en.sVkrMIN, en.sVkrMAX));
    }
    EXPECT_EQ(previous, 34999);
}

TEST(ModbusValues, HoldingRegisterRowsCarryOnlyTheFirstSevenFields)
{
    EXPECT_EQ(row(aMODBUS_VAREK_DEF_HOLDING_REGS[7]), "45001;Varek Artikelnummer;TA;;1;U64;ABCDEFGH;");
    TModbusRTU_RegisterDef d;
    QString err;
    // A row that is too short still fills the fields it has, and the shortage is reported in the
    // error text.
    SetModbusRTUSingleFormatEntry2Record(d, row(aMODBUS_VAREK_DEF_HOLDING_REGS[4]), err);
    EXPECT_EQ(d.uRegAddr, 40009);
    EXPECT_EQ(d.sName, QString::fromUtf8("Schlüssel"));
    EXPECT_EQ(d.uDataType, enU32);
    EXPECT_TRUE(err.contains("zu wenig Elemente"));
}

// Only the exact text DEU selects German here: ENG and the lower-case deu both give the English
// name. An index outside the table gives an empty name.
TEST(ModbusValues, NamesADefaultInputRegisterInTheChosenLanguage)
{
    EXPECT_EQ(GetModbusRTUFormatEntryName(enINP_REG_30001, "DEU"), "Windgeschwindigkeit");
    EXPECT_EQ(GetModbusRTUFormatEntryName(enINP_REG_30001, "ENG"), "Windspeed");
    EXPECT_EQ(GetModbusRTUFormatEntryName(enINP_REG_30403, "deu"), "Case temperature");
    EXPECT_EQ(GetModbusRTUFormatEntryName(enINP_REG_30403, "DEU"), QString::fromUtf8("Gehäuseinnentemperatur"));
    EXPECT_EQ(GetModbusRTUFormatEntryName(67, "DEU"), QString());
    EXPECT_EQ(GetModbusRTUFormatEntryName(-1, "DEU"), QString());
}

TEST(ModbusValues, SplitsAndNamesDeviceIdentificationFields)
{
    // The MEI type goes into the high byte and the read code into the low byte, so 0x0E and 1 make
    // 0x0E01.
    const uint16_t addr = MODBUS_ReadDevIdCode2Addr(MODBUS_MEI_TYPE_READ_DEVICE_ID, 1);
    EXPECT_EQ(addr, 0x0E01);
    EXPECT_EQ(MODBUS_Addr2MeiType(addr), 0x0E);
    EXPECT_EQ(MODBUS_Addr2ReadDevIdCode(addr), 0x01);

    // The ids are taken from the edges of the ranges: Basic ends at 2, Regular runs from 3 to 127
    // and Extended begins at 128.
    const std::pair<uint8_t, const char *> categories[] = {
        {0, "Basic"}, {2, "Basic"}, {3, "Regular"}, {127, "Regular"}, {128, "Extended"}, {255, "Extended"}};
    for (auto [id, text] : categories)
        EXPECT_EQ(MODBUS_ReadDevId_Get_Category(id), text) << int(id);

    // The texts are compared letter for letter, so a change of wording in the function has to be
    // made here too.
    const std::pair<uint8_t, const char *> names[] = {
        {0, "VendorName"}, {1, "ProductCode"}, {2, "MajorMinorRevision"}, {3, "VendorUrl"},
        {4, "ProductName"}, {5, "ModelName"}, {6, "UserApplicationName"}, {7, "Reserved"},
        {127, "Reserved"},
        {128, "Privateobjects may be optionally definde. The range [0x80 - 0xFF] is Product dependant."},
        {255, "Privateobjects may be optionally definde. The range [0x80 - 0xFF] is Product dependant."}};
    for (auto [id, text] : names)
        EXPECT_EQ(MODBUS_ReadDevId_Get_ObjName_Description(id), text) << int(id);
}
