/*
 * Follows a Modbus register request through the terminal: input fields become a semicolon
 * separated hexadecimal text, and the answer bytes become a readable line. A catalogue of register
 * definitions supplies type, byte order, scale, name and unit for decoding; it also settles the
 * register count and function code of a chosen register and fills the selection lists. Small
 * helpers build definitions, answers and RTU fields, so the tables hold little more than what
 * varies. Answer texts are compared whole, so separators and blanks count as well.
 */
#include "terminal/ModbusRegisterAccess.h"

#include "terminal/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

namespace {

// The defaults leave byte order and unit empty and the multiplier at 1, which shows a value
// unscaled.
TModbusRTU_RegisterDef reg(uint16_t addr, uint8_t type, const QString &order = QString(), int32_t mult = 1,
                           const QString &name = QStringLiteral("R"), const QString &unit = QString())
{
    TModbusRTU_RegisterDef def;
    def.uRegAddr = addr;
    def.uDataType = type;
    def.sByteOrder = order;
    def.iMultiplikator = mult;
    def.sName = name;
    def.sUnit = unit;
    return def;
}

// Fills both forms of an answer: sCmdParaRes has the register bytes alone, sCmdRes puts slave 1,
// function 4 and the byte count in front. Eight value bytes thus give 01 04 08 and then the
// values. The count is a single char, so the values must stay below 256 bytes. The request in sCmd
// stays unset.
TReaderCmd answer(const QByteArray &values)
{
    TReaderCmd cmd;
    cmd.sCmdParaRes = values;
    cmd.sCmdRes = QByteArray("\x01\x04", 2) + char(values.size()) + values;
    return cmd;
}

// The fields are texts, so a case can leave address or count empty. The slave address is fixed at
// 1.
ModbusRequestFields rtu(int fct, const char *addr, const char *count, const char *data = "")
{
    ModbusRequestFields f;
    f.sSlaveAddress = QStringLiteral("1");
    f.iFctIndex = fct;
    f.sRegisterAddress = QString::fromLatin1(addr);
    f.sRegisterCount = QString::fromLatin1(count);
    f.sData = QString::fromLatin1(data);
    return f;
}

TEST(ModbusRegisterAccess, RequestTextsCarryHexadecimalFields)
{
    struct Case
    {
        ModbusRequestFields fields;
        const char *expected;
    };
    // Over TCP the transaction and protocol numbers, four digits each, stand before the unit. An
    // identification request carries 0E01 where the others have the register address.
    ModbusRequestFields tcpDevId;
    tcpDevId.bTcp = true;
    tcpDevId.sTransactionID = QStringLiteral("0");
    tcpDevId.sProtocolID = QStringLiteral("0");
    tcpDevId.sUnitID = QStringLiteral("1");
    tcpDevId.iFctIndex = enFCT_CODE_READ_DEVICE_IDENTIFICATION;
    tcpDevId.iDevIdCodeIndex = enREAD_DEV_ID_CODE_01_BASIC_DEV;
    // The same request over RTU: slave 17 is 11 in hexadecimal. With no identification code chosen
    // (-1) the text still carries 0E01, as for the basic choice.
    ModbusRequestFields noCode = tcpDevId;
    noCode.bTcp = false;
    noCode.sSlaveAddress = QStringLiteral("17");
    noCode.iDevIdCodeIndex = -1;

    // The RTU order is slave, address, function, count, data; 30001 is 7531 and 40001 is 9C41. A
    // number is widened to four digits per register in two's complement, so -1 in two registers is
    // FFFFFFFF. Data that is no number goes out as character codes, AB as 4142, while #01#FF gives
    // the bytes 01 and FF. An empty address or count becomes 1.
    const Case cases[] = {
        {rtu(enFCT_CODE_READ_INPUT_REGS, "30001", "2"), "01;7531;04;02;"},
        {rtu(enFCT_CODE_WRITE_MULTIPLE_REG, "40001", "2", "1"), "01;9C41;10;02;00000001;"},
        {rtu(enFCT_CODE_WRITE_MULTIPLE_REG, "40001", "2", "-1"), "01;9C41;10;02;FFFFFFFF;"},
        {rtu(enFCT_CODE_WRITE_MULTIPLE_REG, "40001", "4", "-2"), "01;9C41;10;04;FFFFFFFFFFFFFFFE;"},
        {rtu(enFCT_CODE_WRITE_MULTIPLE_REG, "40001", "1", "AB"), "01;9C41;10;01;4142;"},
        {rtu(enFCT_CODE_WRITE_MULTIPLE_REG, "40001", "1", "#01#FF"), "01;9C41;10;01;01FF;"},
        // A single register write sends its value too.
        {rtu(enFCT_CODE_WRITE_SINGLE_REG, "40003", "1", "258"), "01;9C43;06;01;0102;"},
        {rtu(enFCT_CODE_READ_HOLDING_REGS, "", "", ""), "01;0001;03;01;"},
        {tcpDevId, "0000;0000;01;0E01;2B;00;"},
        {noCode, "11;0E01;2B;00;"},
    };
    for (const Case &c : cases) {
        uint16_t addr = 0;
        const std::optional<QString> text = BuildModbusRequestText(c.fields, addr);
        // Reading an empty optional is undefined, so the test ends here if no text was built.
        ASSERT_TRUE(text.has_value()) << c.expected;
        EXPECT_EQ(*text, QString::fromLatin1(c.expected));
    }
}

TEST(ModbusRegisterAccess, RequestRemembersItsAddressAndNeedsAFunctionCode)
{
    uint16_t addr = 0;
    BuildModbusRequestText(rtu(enFCT_CODE_READ_INPUT_REGS, "30005", "1"), addr);
    EXPECT_EQ(addr, 30005);
    // -1 stands for no function chosen; a valid address and count do not make up for it.
    EXPECT_FALSE(BuildModbusRequestText(rtu(-1, "30001", "1"), addr).has_value());
}

TEST(ModbusRegisterAccess, UncataloguedFourBytesShowEveryThirtyTwoBitReading)
{
    // Without a definition the type is open, so the same four bytes are read in three ways. 7B is
    // 123 as an integer; as float bits it is 123 times 2 to the power of -149, about 1.72e-43,
    // written out without an exponent.
    const QString text = DecodeRecData(answer(QByteArray("\x00\x00\x00\x7B", 4)), {}, 30001);
    EXPECT_EQ(text, QStringLiteral("Binär: 00 00 00 7B , Ganzzahl ohne VZ: 123 (U32), U32: 123, S32: 123, "
                                   "FLOAT: 0.000000000000000000000000000000000000000000172"));
}

TEST(ModbusRegisterAccess, CataloguedValuesAreTypedScaledAndNamed)
{
    struct Case
    {
        TRegisterCatalogue catalogue;
        // The rows give the length explicitly, because QByteArray would otherwise stop at the
        // first zero byte.
        QByteArray values;
        const char16_t *expected;
    };
    // The typed text shows the raw value and the named part the scaled one. A multiplier of 10
    // divides: 123 becomes 12.3, and FF9C, which is -100 as S16, becomes -10. CDAB swaps the two
    // words, so 00 02 00 01 is read as 00010002, or 65538.
    const Case cases[] = {
        // Two U32 registers: the second is decoded with the definition of start + 2.
        {{reg(30001, enU32, "ABCD", 10, "WG", "[m/s]"), reg(30003, enU32, "CDAB", 1, "N")},
         QByteArray("\x00\x00\x00\x7B\x00\x02\x00\x01", 8),
         u"Binär: 00 00 00 7B 00 02 00 01 , Ganzzahl ohne VZ: 123 (U32), WG=12.3[m/s]"
         u" | Ganzzahl ohne VZ: 65538 (U32), N=65538"},
        {{reg(40001, enMB_DOUBLE, "ABCDEFGH", 1, "D")}, QByteArray("\x40\x09\x21\xFB\x54\x44\x2D\x18", 8),
         u"Binär: 40 09 21 FB 54 44 2D 18 , , D=3.141592653589793"},  // DOUBLE has no typed text
        {{reg(30001, enMB_FLOAT, "ABCD", 1, "P", "hPa")}, QByteArray("\x47\xF1\x20\x00", 4),
         u"Binär: 47 F1 20 00 , Fließkomma: 123456 (FLOAT), P=123456hPa"},
        {{reg(30001, enS16, "AB", 10, "T")}, QByteArray("\xFF\x9C", 2),
         u"Binär: FF 9C , Ganzzahl mit VZ: -100 (S16), T=-10"},
        // No multiplier divides by one, never by zero.
        {{reg(30001, enU16, "AB", 0, "Z")}, QByteArray("\x00\x05", 2), u"Binär: 00 05 , Ganzzahl ohne VZ: 5 (U16), Z=5"},
    };
    // Each row needs at least one definition, since the address of the first serves as the start
    // address.
    for (const Case &c : cases)
        EXPECT_EQ(DecodeRecData(answer(c.values), c.catalogue, c.catalogue[0].uRegAddr),
                  QString::fromUtf16(c.expected));
}

// The length of the answer limits the decoding, whatever the definition asks for. FFFE alone can
// be 65534 or -2. Six bytes against two U32 definitions give 00010002 = 65538 for the first, and
// the two bytes left over are shown only in the binary part.
TEST(ModbusRegisterAccess, ValuesNeverReachPastTheAnswer)
{
    // An uncatalogued register answered with two bytes is a 16-bit value.
    EXPECT_EQ(DecodeRecData(answer(QByteArray("\xFF\xFE", 2)), {}, 30001),
              QStringLiteral("Binär: FF FE , Ganzzahl ohne VZ: 65534 (U16), U16: 65534, S16: -2"));
    // A catalogued U32 whose answer ends after two bytes is not decoded.
    EXPECT_EQ(DecodeRecData(answer(QByteArray("\x00\x01", 2)), {reg(30001, enU32, "ABCD")}, 30001),
              QStringLiteral("Binär: 00 01 , "));
    // The second value is cut off: only the first is shown.
    EXPECT_EQ(DecodeRecData(answer(QByteArray("\x00\x01\x00\x02\x00\x03", 6)),
                            {reg(30001, enU32, "ABCD", 1, "A"), reg(30003, enU32, "ABCD", 1, "B")}, 30001),
              QStringLiteral("Binär: 00 01 00 02 00 03 , Ganzzahl ohne VZ: 65538 (U32), A=65538"));
}

TEST(ModbusRegisterAccess, ADefinitionWithAnInvalidByteOrderShowsWhyAndTheOthersDecode)
{
    // AA names the same byte twice and cannot be used. The message stands in place of the value of
    // B, and decoding still moves on by one register, so C gets its own bytes 00 03.
    EXPECT_EQ(DecodeRecData(answer(QByteArray("\x00\x01\x00\x02\x00\x03", 6)),
                            {reg(30001, enU16, "AB", 1, "A"), reg(30002, enU16, "AA", 1, "B"),
                             reg(30003, enU16, "AB", 1, "C")},
                            30001),
              QStringLiteral("Binär: 00 01 00 02 00 03 , Ganzzahl ohne VZ: 1 (U16), A=1 | "
                             "B=[Interpreter: Ungueltige Byte-Reihenfolge in der MODBUS Registerdefinition] | "
                             "Ganzzahl ohne VZ: 3 (U16), C=3"));
}

TEST(ModbusRegisterAccess, FloatsReadTheSameInTheAnswerAsInTheIoMonitor)
{
    // The default locale belongs to the whole process. It is kept here and put back at the end, or
    // later cases would see a decimal comma.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 0.1f (3DCCCCCD) and 12345678.0f (4B3C614E): shortest, user's locale, no exponent.
    EXPECT_EQ(DecodeRecData(answer(QByteArray("\x3D\xCC\xCC\xCD\x4B\x3C\x61\x4E", 8)),
                            {reg(30001, enMB_FLOAT, "ABCD", 1, "A"), reg(30003, enMB_FLOAT, "ABCD", 1, "B")}, 30001),
              QStringLiteral("Binär: 3D CC CC CD 4B 3C 61 4E , Fließkomma: 0,1 (FLOAT), A=0,1 | "
                             "Fließkomma: 12345678 (FLOAT), B=12345678"));
    // The check above is an EXPECT, which carries on after a failure, so this line is reached
    // either way.
    QLocale::setDefault(old);
}

TEST(ModbusRegisterAccess, AWriteEchoShowsAddressWithValueOrCount)
{
    // Register 40001 is a U32 in the catalogue: its echo must not be read as that value.
    const TRegisterCatalogue catalogue = {reg(40001, enU32, "ABCD", 1, "Fastboot", "ja/nein")};
    // The request decides how the four bytes are read. After function 10 they are address and
    // count, after function 06 address and value, and after a read they go to the decoder. The
    // same 9C 41 00 02 is therefore "Anzahl 2" in one row and the U32 2621505538 in another.
    const struct {
        const char *request;
        // With TCP two more fields stand in front, so the function code is the fifth field of the
        // request instead of the third.
        bool tcp;
        QByteArray echo;
        const char16_t *text;
    } cases[] = {
        {"01;9C41;10;02;00011170;", false, QByteArray("\x9C\x41\x00\x02", 4),
         u"Binär: 9C 41 00 02 , geschrieben: Register 40001 (9C41), Anzahl 2"},
        {"01;9C41;06;01;FFFE;", false, QByteArray("\x9C\x41\xFF\xFE", 4),
         u"Binär: 9C 41 FF FE , geschrieben: Register 40001 (9C41), Wert 65534 (FFFE)"},
        {"0000;0000;01;9C41;10;02;00011170;", true, QByteArray("\x9C\x41\x00\x02", 4),
         u"Binär: 9C 41 00 02 , geschrieben: Register 40001 (9C41), Anzahl 2"},
        // A read is decoded as before.
        {"01;9C41;03;02;;", false, QByteArray("\x9C\x41\x00\x02", 4),
         u"Binär: 9C 41 00 02 , Ganzzahl ohne VZ: 2621505538 (U32), Fastboot=2621505538ja/nein"},
    };
    for (const auto &c : cases) {
        TReaderCmd cmd = answer(c.echo);
        cmd.sCmd = QLatin1String(c.request);
        EXPECT_EQ(ModbusAnswerText(cmd, c.tcp, catalogue, 40001), QString::fromUtf16(c.text)) << c.request;
    }
}

TEST(ModbusRegisterAccess, ChoosingARegisterSetsCountAndFunction)
{
    // The register count follows from the type: two for U32, four for DOUBLE, one for S16 and also
    // for the single byte U8.
    const TRegisterCatalogue catalogue = {reg(35001, enU32), reg(40001, enU32), reg(40003, enMB_DOUBLE),
                                          reg(30005, enS16), reg(1, enU8)};
    struct Case
    {
        int index;
        bool write;
        const char *count;
        int fct;
        int result;
    };
    // The function follows from the address. 35001 stays an input read even when writing is asked
    // for, 40001 changes between writing and reading holding registers, and address 1 yields -1.
    // The result repeats the function code for the registers from 40001 on and is 1 for the
    // others.
    const Case cases[] = {
        {0, false, "2", enFCT_CODE_READ_INPUT_REGS, 1},
        {0, true, "2", enFCT_CODE_READ_INPUT_REGS, 1},
        {1, true, "2", enFCT_CODE_WRITE_MULTIPLE_REG, enFCT_CODE_WRITE_MULTIPLE_REG},
        {1, false, "2", enFCT_CODE_READ_HOLDING_REGS, enFCT_CODE_READ_HOLDING_REGS},
        {2, false, "4", enFCT_CODE_READ_HOLDING_REGS, enFCT_CODE_READ_HOLDING_REGS},
        {3, false, "1", enFCT_CODE_READ_INPUT_REGS, 1},
        {4, false, "1", -1, 1},
    };
    for (const Case &c : cases) {
        // The list is as long as the catalogue here, so the index points straight at the
        // definition and the item text can stay empty.
        const std::optional<RegisterChoice> choice = ChooseRegister(catalogue, int(catalogue.size()), c.index,
                                                                    QString(), c.write);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->uRegAddr, catalogue[c.index].uRegAddr);
        EXPECT_EQ(choice->sCount, QString::fromLatin1(c.count)) << c.index;
        EXPECT_EQ(choice->iFctIndex, c.fct) << c.index;
        EXPECT_EQ(choice->iResult, c.result) << c.index;
    }
    // A shorter list names its address in the item text.
    const std::optional<RegisterChoice> byText = ChooseRegister(catalogue, 1, 0, QStringLiteral("X (40003)"), false);
    // Index 0 of the catalogue would be 35001 with two registers; 40003 with four shows that the
    // address in the text was used.
    ASSERT_TRUE(byText.has_value());
    EXPECT_EQ(byText->uRegAddr, 40003);
    EXPECT_EQ(byText->sCount, QStringLiteral("4"));
    // An index of -1 gives no choice, even though the lengths match.
    EXPECT_FALSE(ChooseRegister(catalogue, 5, -1, QString(), false).has_value());
}

TEST(ModbusRegisterAccess, FamilyDevicesPredefinedPageListsItsDefaultRegisters)
{
    TRegisterCatalogue catalogue;
    QStringList marks;
    // Both calls append to the same catalogue and marks. The two must stay equally long, because a
    // mark belongs to the register at its index.
    AddVarekDefaultInputRegisters(catalogue, marks, true, QStringLiteral("DEU"));
    AddVarekDefaultHoldingRegisters(catalogue, marks, true);
    ASSERT_EQ(catalogue.size(), 76);
    ASSERT_EQ(marks.size(), catalogue.size());
    const RegisterLists lists = BuildRegisterLists(catalogue, marks);
    EXPECT_EQ(lists.manual.size(), 76);
    // Registers are found by address and their text is built with RegisterItemText, so the checks
    // depend neither on positions nor on the wording of the names.
    EXPECT_TRUE(lists.predefined.contains(RegisterItemText(catalogue[CatalogueIndexOfAddress(catalogue, 30003)])));
    EXPECT_FALSE(lists.predefined.contains(RegisterItemText(catalogue[CatalogueIndexOfAddress(catalogue, 30001)])));
    EXPECT_FALSE(lists.predefined.contains(RegisterItemText(catalogue[CatalogueIndexOfAddress(catalogue, 40001)])));
    EXPECT_TRUE(lists.manual.first().endsWith(QStringLiteral(" (30001)")));

    // Appending again adds nothing; a non-family device marks nothing.
    AddVarekDefaultInputRegisters(catalogue, marks, true, QStringLiteral("DEU"));
    EXPECT_EQ(catalogue.size(), 76);
    // A fresh catalogue, since registers already present are not added again and would keep their
    // German names.
    TRegisterCatalogue other;
    QStringList otherMarks;
    AddVarekDefaultInputRegisters(other, otherMarks, false, QStringLiteral("ENG"));
    EXPECT_FALSE(otherMarks.contains(QStringLiteral("1")));
    EXPECT_EQ(other.first().sName, QStringLiteral("Windspeed"));
}

TEST(ModbusRegisterAccess, ItemTextShowsFirstPartOfThreePartName)
{
    // Only a name of exactly three parts is split at $$; with two parts it is shown whole,
    // separator included.
    EXPECT_EQ(RegisterItemText(reg(30001, enU32, "", 1, QStringLiteral("Wind$$Wind speed$$1"))),
              QStringLiteral("Wind (30001)"));
    EXPECT_EQ(RegisterItemText(reg(30001, enU32, "", 1, QStringLiteral("Wind$$x"))), QStringLiteral("Wind$$x (30001)"));
    // 0 stands for a text that has no address in it.
    EXPECT_EQ(AddressFromItemText(QStringLiteral("no address")), 0);
}

}  // namespace
