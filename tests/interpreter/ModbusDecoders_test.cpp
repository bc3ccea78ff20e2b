/*
 * Checks the decoders for the data part of Modbus answers: register reads, write echoes and device
 * identification. Each gets the raw bytes and a TModbusContext that says what was requested, and
 * gives back an error code and a summary text; the first two also hand out the value bytes.
 * Register values are stored in the definitions in the settings, identification objects in the
 * context, so a second decode with the same context builds on the first.
 */
#include "interpreter/ModbusDecoders.h"

#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <array>
#include <vector>

namespace {

// fromHex skips blanks, so the test data can be grouped by field.
std::vector<uint8_t> bytes(const char *hexText)
{
    const QByteArray b = QByteArray::fromHex(hexText);
    return {b.begin(), b.end()};
}

TModbusRTU_RegisterDef reg(uint16_t addr, uint8_t type, const char *order)
{
    TModbusRTU_RegisterDef d;
    d.uRegAddr = addr;
    d.uDataType = type;
    d.sByteOrder = QString::fromLatin1(order);
    d.iMultiplikator = 1;
    return d;
}

// Holds what one register read needs. The answer itself carries no address, so the start address
// of the request in ctx is what ties the first data byte to a definition.
struct RegisterRead {
    TInterpreterSettings settings;
    TModbusContext ctx;
    QByteArray value;
    QString summary;

    explicit RegisterRead(uint16_t startAddr) { ctx.uModbusReq_RegAddr = startAddr; }
    int32_t decode(const char *dataHex)
    {
        const std::vector<uint8_t> data = bytes(dataHex);
        return Get_ModbusRTU_Data(value, data, settings, ctx, summary);
    }
};

// Sets the default locale for one test and puts the previous one back.
class LocaleGuard {
public:
    // The decoders write floats in the default locale, which is global to the process; without the
    // restore, later tests would run in the one set here.
    explicit LocaleGuard(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

}  // namespace

TEST(ModbusDecoders, DecodesRegistersWithoutDefinitionByByteCount)
{
    struct Case {
        const char *data;
        const char *decoded;
    };
    // The byte count picks the width: in these cases it is the largest of 8, 4 and 2 bytes that
    // divides it. So 06 gives three 16-bit numbers, 0C three of 32 bits and 10 two of 64 bits.
    // Numbers are read as unsigned, high byte first.
    const Case cases[] = {
        {"06 0001 FFFF 0102", " ByteCnt=06 DecodedData=1, 65535, 258)"},
        {"04 FFFFFFFE", " ByteCnt=04 DecodedData=4294967294)"},
        {"08 0000000000000102", " ByteCnt=08 DecodedData=258)"},
        {"0C 00000001 00000002 00000003", " ByteCnt=0C DecodedData=1, 2, 3)"},
        {"10 0000000000000001 0000000000000002", " ByteCnt=10 DecodedData=1, 2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        RegisterRead r(30001);
        EXPECT_EQ(r.decode(c.data), 0);
        EXPECT_EQ(r.summary, c.decoded);
        // The value is the data without the leading byte count.
        EXPECT_EQ(r.value, QByteArray::fromHex(c.data).mid(1));
    }
}

TEST(ModbusDecoders, DecodesIntoTheDefinitionsOfConsecutiveRegisters)
{
    LocaleGuard locale(QLocale::c());
    RegisterRead r(30401);
    // Each definition must start where the one before it ends: S32 and FLOAT take two registers
    // each, the U16 one. The byte count 0B is 4 + 4 + 2 + 1, as the S8 brings a single byte.
    // "CDAB" turns 200047F1 into 47F12000, which is 123456.
    r.settings.ModbusRTU.aRegisterDef = {reg(30401, enS32, "ABCD"), reg(30403, enMB_FLOAT, "CDAB"),
                                         reg(30405, enU16, ""), reg(30406, enS8, "")};
    // S32 -100, FLOAT 123456 with swapped registers, U16 7, then the S8 register's byte -1.
    EXPECT_EQ(r.decode("0B FFFFFF9C 200047F1 0007 FF"), 0);
    EXPECT_EQ(r.summary, " ByteCnt=0B DecodedData=-100, 123456, 7, -1)");
    const auto &defs = r.settings.ModbusRTU.aRegisterDef;
    EXPECT_EQ(defs[0].S32_Val, -100);
    EXPECT_EQ(defs[1].F32_Val, 123456.0f);
    EXPECT_EQ(defs[2].U16_Val, 7);
    EXPECT_EQ(defs[3].S8_Val, -1);

    // A register after a defined one that has no definition of its own is counted with the size
    // of the value before it and shows no text.
    RegisterRead gap(30401);
    // The U32 takes 30401 and 30402, so the second value belongs to 30403, for which nothing is
    // defined.
    gap.settings.ModbusRTU.aRegisterDef = {reg(30401, enU32, "ABCD")};
    EXPECT_EQ(gap.decode("08 00000005 00000006"), 0);
    EXPECT_EQ(gap.summary, " ByteCnt=08 DecodedData=5, )");
}

TEST(ModbusDecoders, ShowsFloatsInTheUsersLocale)
{
    LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    RegisterRead r(1);
    // An empty byte order means the bytes as they arrive: 3FC00000 is 1.5. The float takes
    // registers 1 and 2, so the double starts at 3. Its text 123456 has no group separator.
    r.settings.ModbusRTU.aRegisterDef = {reg(1, enMB_FLOAT, ""), reg(3, enMB_DOUBLE, "")};
    EXPECT_EQ(r.decode("0C 3FC00000 40FE240000000000"), 0);
    EXPECT_EQ(r.summary, " ByteCnt=0C DecodedData=1,5, 123456)");

    // The shortest text that reads back to the same float: 0.1f and 12345678.0f are neither
    // 0,100000001490116 nor 1,23456780e+07.
    RegisterRead shortest(1);
    shortest.settings.ModbusRTU.aRegisterDef = {reg(1, enMB_FLOAT, ""), reg(3, enMB_FLOAT, "")};
    EXPECT_EQ(shortest.decode("08 3DCCCCCD 4B3C614E"), 0);
    EXPECT_EQ(shortest.summary, " ByteCnt=08 DecodedData=0,1, 12345678)");
}

TEST(ModbusDecoders, RefusesRegisterDataWhoseLengthDisagrees)
{
    struct Case {
        const char *data;
        int32_t expected;
        const char *summary;
    };
    // Without data there is not even a byte count to show. In the other two cases the count names
    // 4 bytes where 2 follow, and 2 where 3 follow; too many is refused like too few.
    const Case cases[] = {
        {"", ERROR_INTERPRETER_MODBUS_READ_NO_DATA, " DecodedData=)"},
        {"04 0001", ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH, " ByteCnt=04 DecodedData=)"},
        {"02 000102", ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH, " ByteCnt=02 DecodedData=)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        RegisterRead r(30001);
        EXPECT_EQ(r.decode(c.data), c.expected);
        EXPECT_EQ(r.summary, c.summary);
        EXPECT_TRUE(r.value.isEmpty());
    }
}

TEST(ModbusDecoders, ReportsADefinitionWhoseByteOrderDoesNotFitTheData)
{
    // The first register's order names four bytes of a two-byte value: they would begin at the
    // byte count. The other values are still decoded.
    RegisterRead r(1);
    r.settings.ModbusRTU.aRegisterDef = {reg(1, enU16, "ABCD"), reg(2, enU16, "BA")};
    // "BA" turns 0304 into 0403, which is 1027. Unlike a wrong total length, this error still
    // leaves the data in value, and the failed entry is empty in the summary.
    EXPECT_EQ(r.decode("04 0102 0304"), ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH);
    EXPECT_EQ(r.summary, " ByteCnt=04 DecodedData=, 1027)");
    EXPECT_EQ(r.value, QByteArray::fromHex("01020304"));

}

TEST(ModbusDecoders, RefusesOnlyTheValueWhoseByteOrderIsInvalid)
{
    const QString invalid = QLatin1Char('[') + GetErrorString(ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER) +
                            QLatin1Char(']');
    RegisterRead r(1);
    // "AACD" names A twice and leaves B out. Its U32 still takes registers 2 and 3, so the U16 at
    // 4 gets its own bytes 0708, swapped to 0807 = 2055. The call returns 0, and the error shows
    // only as bracketed text in the summary.
    r.settings.ModbusRTU.aRegisterDef = {reg(1, enU16, "AB"), reg(2, enU32, "AACD"), reg(4, enU16, "BA")};
    EXPECT_EQ(r.decode("08 0102 03040506 0708"), 0);
    EXPECT_EQ(r.summary, " ByteCnt=08 DecodedData=258, " + invalid + ", 2055)");
    EXPECT_EQ(r.value, QByteArray::fromHex("0102030405060708"));
    EXPECT_EQ(r.settings.ModbusRTU.aRegisterDef[2].U16_Val, 2055);

    RegisterRead lower(1);
    // Small letters are not accepted as a byte order.
    lower.settings.ModbusRTU.aRegisterDef = {reg(1, enU16, "ba")};
    EXPECT_EQ(lower.decode("02 0102"), 0);
    EXPECT_EQ(lower.summary, " ByteCnt=02 DecodedData=" + invalid + ")");
}

TEST(ModbusDecoders, ComparesAWriteEchoOnAddressAndValueOrCount)
{
    struct Case {
        const char *what;
        uint8_t fct;
        const char *echo;
        int32_t expected;
    };
    // An echo is two bytes of address and two more, compared for function 6 with the value written
    // and for function 16 with the number of registers. Any length other than four bytes is
    // refused before that.
    const Case cases[] = {
        {"single, same", 6, "9C41 1234", 0},
        {"single, other address", 6, "9C42 1234", ERROR_INTERPRETER_MODBUS_WRONG_REG_ADDR},
        {"single, other value", 6, "9C41 1235", ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER},
        {"multiple, same", 16, "9C41 0002", 0},
        {"multiple, other count", 16, "9C41 0001", ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER},
        {"empty", 6, "", ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_NO_DATA},
        {"three bytes", 6, "9C4112", ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH},
        {"five bytes", 16, "9C41000200", ERROR_INTERPRETER_MODBUS_WRITE_SINGLE_REG_INV_LENGTH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TModbusContext ctx;
        ctx.uModbusReq_RegAddr = 0x9C41;
        if (c.fct == 6) {
            ctx.uModbusReq_RegCnt = 1;
            ctx.aModbusReq_Values = QByteArray::fromHex("1234");
        } else {
            // Two registers were written, 0001 and 0002, but the echo carries just their count, so
            // 0002 matches here as the count.
            ctx.uModbusReq_RegCnt = 2;
            ctx.aModbusReq_Values = QByteArray::fromHex("00010002");
        }
        const std::vector<uint8_t> data = bytes(c.echo);
        QByteArray value;
        QString summary;
        EXPECT_EQ(Get_ModbusRTU_WriteSingleReg_Data(value, data, c.fct, ctx, summary), c.expected);
        // The echoed bytes are handed out only when they match the request.
        EXPECT_EQ(value.isEmpty(), c.expected != 0);
        // A complete echo appears in the summary even if it does not match, so a log can show what
        // came back. mid(5) skips the blank in "9C41 1234"; the empty and odd lengths have no such
        // text to compare.
        if (data.size() == 4) {
            EXPECT_EQ(summary, QStringLiteral(" RegAddr=%1 RegData=%2)")
                                   .arg(QString::fromLatin1(c.echo).left(4), QString::fromLatin1(c.echo).mid(5)));
        }
    }
}

namespace {

// The context holds the MEI type and code of a request; an answer has to repeat both. It lives as
// long as the reader, so objects from several answers gather in it.
struct DevIdRead {
    TModbusContext ctx;
    QString summary;

    DevIdRead()
    {
        ctx.uModbusReq_ReadDevIdMeiType = 0x0E;
        ctx.uModbusReq_ReadDevIdCode = 0x01;
    }
    int32_t decode(const char *dataHex)
    {
        summary.clear();
        const std::vector<uint8_t> data = bytes(dataHex);
        return Get_ModbusRTU_ReadDevId_Data(data, ctx, summary);
    }
};

}  // namespace

TEST(ModbusDecoders, StoresTheIdentificationObjectsOfAnAnswer)
{
    DevIdRead r;
    r.ctx.aMODBUS_DeviceIdentification[3] = {3, 2, "ab"};
    // Six bytes come first: MEI type, code, conformity level, two bytes for answers that continue,
    // and the number of objects. Each object then brings its id, its length and that many
    // characters, so 00 03 564152 is object 0 with "VAR".
    EXPECT_EQ(r.decode("0E 01 01 00 00 03  00 03 564152  01 02 5831  02 03 312E30"), 0);
    EXPECT_EQ(r.summary, " ObjectId=00 ObjectLength=03 ObjectValue=VAR ObjectId=01 ObjectLength=02 "
                         "ObjectValue=X1 ObjectId=02 ObjectLength=03 ObjectValue=1.0)");
    const auto &ids = r.ctx.aMODBUS_DeviceIdentification;
    EXPECT_EQ(ids[0].uObjStrValue, "VAR");
    EXPECT_EQ(ids[1].uObjLength, 2);
    EXPECT_EQ(ids[2].uObjStrValue, "1.0");
    EXPECT_EQ(ids[3].uObjStrValue, "ab");  // an earlier answer's object stays

    std::array<TModbusRTU_ReadDevId_ObjItem, MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS> copy{};
    GetModbusDevId(r.ctx, copy);
    EXPECT_EQ(copy[1].uObjStrValue, "X1");
    EXPECT_EQ(copy[3].uObjStrValue, "ab");
    // With {} there is nowhere to copy to, and the call just has to return.
    GetModbusDevId(r.ctx, {});
}

TEST(ModbusDecoders, KeepsAOneByteLastObjectAndObject255)
{
    DevIdRead r;
    // The shortest answer that can hold an object: six bytes of head, then id, length and one
    // character, nine in all.
    EXPECT_EQ(r.decode("0E 01 81 00 00 01 05 01 41"), 0);
    EXPECT_EQ(r.ctx.aMODBUS_DeviceIdentification[5].uObjStrValue, "A");

    r.ctx.uModbusReq_ReadDevIdCode = 0x04;
    // The code in the context was changed first, as the answer's 04 is compared with it. Object
    // 255 needs the last place of a table of 256. E4 and FC are one character each, so the text is
    // read as Latin-1 and not as UTF-8.
    EXPECT_EQ(r.decode("0E 04 83 00 00 01 FF 02 E4FC"), 0);
    EXPECT_EQ(r.ctx.aMODBUS_DeviceIdentification[255].uObjId, 255);
    EXPECT_EQ(r.ctx.aMODBUS_DeviceIdentification[255].uObjStrValue, QString::fromUtf8("äü"));
}

TEST(ModbusDecoders, RefusesMalformedIdentificationAnswers)
{
    struct Case {
        const char *what;
        const char *data;
        int32_t expected;
    };
    // The first case stops one byte short of the nine that an object needs. In "object overruns"
    // the length says 5 and two bytes are left; in "dangling id" the second object has no length
    // byte at all.
    const Case cases[] = {
        {"eight bytes", "0E 01 01 00 00 01 00 01", ERROR_INTERPRETER_MODBUS_READ_DEV_ID_NO_DATA},
        {"other MEI type", "0D 01 01 00 00 01 00 01 41", ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_MEI_TYPE},
        {"other code", "0E 02 01 00 00 01 00 01 41", ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_DEV_ID_CODE},
        {"object overruns", "0E 01 01 00 00 02 00 01 41 01 05 4142", ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH},
        {"dangling id", "0E 01 01 00 00 02 00 01 41 01", ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_OBJ_LENGTH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DevIdRead r;
        EXPECT_EQ(r.decode(c.data), c.expected);
        // The closing bracket is written on the error paths too.
        EXPECT_TRUE(r.summary.endsWith(')'));
    }
    // Objects before the one that overruns are kept.
    DevIdRead r;
    r.decode("0E 01 01 00 00 02 00 01 41 01 05 4142");
    EXPECT_EQ(r.ctx.aMODBUS_DeviceIdentification[0].uObjStrValue, "A");
    EXPECT_TRUE(r.ctx.aMODBUS_DeviceIdentification[1].uObjStrValue.isEmpty());
}

TEST(ModbusDecoders, AcceptsTheConformityLevelsOfTheStandard)
{
    // Accepted are 01 to 04 and, with the top bit set, 81 to 83; the values next to these ranges
    // are tried as well.
    const std::pair<uint8_t, bool> levels[] = {{0x00, false}, {0x01, true}, {0x02, true}, {0x03, true},
                                               {0x04, true},  {0x05, false}, {0x80, false}, {0x81, true},
                                               {0x82, true},  {0x83, true},  {0x84, false}, {0xFF, false}};
    for (auto [level, accepted] : levels) {
        SCOPED_TRACE(int(level));
        DevIdRead r;
        // number() gives a single digit for small levels, and the padding keeps two per byte:
        // level 1 becomes "01". The rest is one object 0 with the text "A", so only the level can
        // decide the result.
        const QByteArray data = "0E01" + QByteArray::number(level, 16).rightJustified(2, '0') + "0000010001 41";
        EXPECT_EQ(r.decode(data.constData()), accepted ? 0 : ERROR_INTERPRETER_MODBUS_READ_DEV_ID_WRONG_CONF_LEVEL);
    }
}
