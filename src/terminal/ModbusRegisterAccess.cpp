/*
 * Builds register catalogues from the built-in tables, turns a chosen register and the input
 * fields into a request text, and writes the bytes of an answer out as readable values. The lookup
 * by address ties these together: it keeps defaults from doubling existing entries, gives a chosen
 * register its count, and tells the decoder which type, byte order, divisor and unit apply. List
 * items carry their address in brackets, which is how a choice from a shortened list finds its way
 * back to the catalogue. How an answer is read depends on its request: the echo of a write is
 * shown as such, other answers are decoded value by value.
 */
#include "terminal/ModbusRegisterAccess.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/FloatText.h"
#include "core/Win1252.h"
#include "interpreter/ModbusValues.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The registers a family device shows on its predefined page.
constexpr std::array<uint16_t, 30> kFamilyInputRegs = {
    30003, 30203, 30401, 30403, 30405, 30407, 30601, 30605, 30801, 30803, 31201, 31203, 31205, 31207, 31211,
    31213, 31401, 31403, 31405, 31407, 34601, 34603, 34801, 34803, 34805, 34807, 34809, 34811, 34995, 34999};
// The holding registers that get the mark "1" for a family device; the other defaults are added
// with "0".
constexpr std::array<uint16_t, 13> kFamilyHoldingRegs = {40003, 40005, 40007, 40009, 40011, 40013, 40015,
                                                         40017, 40019, 40021, 40253, 45001, 45005};

// The address ranges decide the function code in ChooseRegister: 3xxxx is read as input register,
// 4xxxx is read or written as holding register.
constexpr uint16_t kFirstInputReg = 30001;
constexpr uint16_t kLastInputReg = 39999;
constexpr uint16_t kFirstHoldingReg = 40001;
constexpr uint16_t kLastHoldingReg = 49999;

// Each field of a request text ends with ";", the last one included.
QString field(const QString &text) { return text + QLatin1Char(';'); }

// Parses one table row in two steps, text to fields and fields to record. It serves the built-in
// tables only, and the parser's error text is not passed on.
TModbusRTU_RegisterDef definitionOf(std::u16string_view entry)
{
    TModbusRTU_RegisterDefFields fields;
    QString error;
    GetModbusRTUFormatEntries(QString::fromUtf16(entry.data(), qsizetype(entry.size())), fields, error);
    TModbusRTU_RegisterDef def;
    SetModbusRTUFormatEntries2Record(def, fields);
    return def;
}

// Appends the rows whose address the catalogue lacks and one mark for each, so marks that matched
// the catalogue before the call still match after it. Existing entries keep their place, content
// and mark.
template <size_t N>
void addMissing(TRegisterCatalogue &catalogue, QStringList &marks, const std::u16string_view *table, size_t count,
                bool bFamily, const std::array<uint16_t, N> &familyRegs)
{
    for (size_t i = 0; i < count; ++i) {
        const TModbusRTU_RegisterDef def = definitionOf(table[i]);
        // The search includes the rows appended in this loop, so an address that occurs twice in
        // the table is taken once, with its first row.
        if (CatalogueIndexOfAddress(catalogue, def.uRegAddr) >= 0)
            continue;
        catalogue.append(def);
        const bool shown = bFamily && std::find(familyRegs.begin(), familyRegs.end(), def.uRegAddr) != familyRegs.end();
        marks.append(shown ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Relies on the type constants being consecutive from enU8 to enMB_DOUBLE; a new type must be
// placed between them to be decoded.
bool isKnownType(uint8_t type) { return type >= enU8 && type <= enMB_DOUBLE; }

// Bytes one value of the type takes in an answer (registers are two bytes).
int32_t valueWidth(uint8_t type) { return RegisterCountOfType(type) * 2; }

// Reads the value member that belongs to the type, so the definition must have been through
// GetDataValue successfully before.
QString typedText(const TModbusRTU_RegisterDef &def)
{
    const QString unsignedInt = QCoreApplication::translate("TTerminal_Form", "Ganzzahl ohne VZ: ");
    const QString signedInt = QCoreApplication::translate("TTerminal_Form", "Ganzzahl mit VZ: ");
    switch (def.uDataType) {
    case enU8: return unsignedInt + QString::number(def.U8_Val) + QStringLiteral(" (U8)");
    case enS8: return signedInt + QString::number(def.S8_Val) + QStringLiteral(" (S8)");
    case enU16: return unsignedInt + QString::number(def.U16_Val) + QStringLiteral(" (U16)");
    case enS16: return signedInt + QString::number(def.S16_Val) + QStringLiteral(" (S16)");
    case enU32: return unsignedInt + QString::number(def.U32_Val) + QStringLiteral(" (U32)");
    case enS32: return signedInt + QString::number(def.S32_Val) + QStringLiteral(" (S32)");
    case enU64: return unsignedInt + QString::number(def.U64_Val) + QStringLiteral(" (U64)");
    case enS64: return signedInt + QString::number(def.S64_Val) + QStringLiteral(" (S64)");
    case enMB_FLOAT: return QCoreApplication::translate("TTerminal_Form", "Fließkomma: ") + ShortestFloatText(def.F32_Val, true) + QStringLiteral(" (FLOAT)");
    default: return QString();
    }
}

// The readings of an uncatalogued value part as a whole, by its length, first byte most significant.
QString wholePartReadings(std::span<const uint8_t> values)
{
    switch (values.size()) {
    case 2: {
        // The second argument is the index of the value's last byte, hence 1, 3 and 7 for 2, 4 and
        // 8 bytes. The bytes FF FE give U16 65534 and S16 -2.
        const auto raw = uint16_t(DecodeModbusBytes(values, 1, u"AB").value_or(0));
        return QStringLiteral(", U16: ") + QString::number(raw) + QStringLiteral(", S16: ") +
               QString::number(int16_t(raw));
    }
    case 4: {
        // The same 32 bits are shown three ways, the float by reinterpreting the bits and not by
        // converting the number: 41 C8 00 00 is U32 1103626240 but FLOAT 25.
        const auto raw = uint32_t(DecodeModbusBytes(values, 3, u"ABCD").value_or(0));
        return QStringLiteral(", U32: ") + QString::number(raw) + QStringLiteral(", S32: ") +
               QString::number(int32_t(raw)) + QStringLiteral(", FLOAT: ") +
               ShortestFloatText(std::bit_cast<float>(raw), true);
    }
    case 8: {
        const uint64_t raw = DecodeModbusBytes(values, 7, u"ABCDEFGH").value_or(0);
        return QStringLiteral(", U64: ") + QString::number(raw) + QStringLiteral(", S64: ") +
               QString::number(int64_t(raw)) + QStringLiteral(", DOUBLE: ") +
               ShortestFloatText(std::bit_cast<double>(raw), false);
    }
    // Other lengths have no single reading as a whole and add nothing.
    default: return QString();
    }
}

// The texts of the holding registers' table, for the language module.
[[maybe_unused]] constexpr const char *kHoldingRegisterTexts[] = {
    QT_TRANSLATE_NOOP("TTerminal_Form", "Fastboot"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "ja/nein"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Identifikationsnummer"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Baudrate"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Seriennummer"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Schlüssel"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Duplexmodus"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Befehlsinterpreter"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "Varek Artikelnummer"),
    QT_TRANSLATE_NOOP("TTerminal_Form", "SW-Version"),
};

}  // namespace

// The complete default catalogue, input registers before holding registers, with the names as the
// tables give them: no language choice, no translation and no marks.
TRegisterCatalogue VarekDefaultModbusRegisters()
{
    TRegisterCatalogue catalogue;
    for (const std::u16string_view entry : aMODBUS_VAREK_DEF_INPUT_REGS)
        catalogue.append(definitionOf(entry));
    for (const std::u16string_view entry : aMODBUS_VAREK_DEF_HOLDING_REGS)
        catalogue.append(definitionOf(entry));
    return catalogue;
}

void AddVarekDefaultInputRegisters(TRegisterCatalogue &catalogue, QStringList &marks, bool bFamily,
                                   const QString &sLanguage)
{
    // Only the exact code "DEU" selects the first table; any other text, an empty one too, gets
    // the English one.
    const auto &table = sLanguage == QLatin1String("DEU") ? aMODBUS_VAREK_DEF_INPUT_REGS
                                                          : aMODBUS_VAREK_DEF_INPUT_REGS_ENG;
    addMissing(catalogue, marks, table.data(), table.size(), bFamily, kFamilyInputRegs);
}

void AddVarekDefaultHoldingRegisters(TRegisterCatalogue &catalogue, QStringList &marks, bool bFamily)
{
    // Remembers where the new rows begin, so that only these are translated below. Entries that
    // were there before, such as those of a description file, keep their own names and units.
    const qsizetype first = catalogue.size();
    addMissing(catalogue, marks, aMODBUS_VAREK_DEF_HOLDING_REGS.data(), aMODBUS_VAREK_DEF_HOLDING_REGS.size(),
               bFamily, kFamilyHoldingRegs);
    // One table serves both languages: the language module gives its names and units.
    for (qsizetype i = first; i < catalogue.size(); ++i) {
        TModbusRTU_RegisterDef &def = catalogue[i];
        def.sName = QCoreApplication::translate("TTerminal_Form", def.sName.toUtf8().constData());
        def.sUnit = QCoreApplication::translate("TTerminal_Form", def.sUnit.toUtf8().constData());
    }
}

// The first entry with the address wins, so the order of the catalogue decides between duplicates.
// Callers test for the -1 before they use the result as an index.
int32_t CatalogueIndexOfAddress(const TRegisterCatalogue &catalogue, uint16_t uAddr)
{
    for (qsizetype i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].uRegAddr == uAddr)
            return int32_t(i);
    return -1;
}

// Compares sParaName, not the sName shown in the lists. The result is wider than an address so
// that -1 can stand for "not found" beside all 16-bit addresses.
int32_t GetModbusRegisterAddress(const TRegisterCatalogue &catalogue, const QString &sRegName)
{
    for (const TModbusRTU_RegisterDef &def : catalogue)
        if (def.sParaName == sRegName)
            return def.uRegAddr;
    return -1;
}

QString RegisterItemText(const TModbusRTU_RegisterDef &def)
{
    QStringList parts;
    DecodeNameStr(def.sName, parts);
    // Only a name that splits into exactly three parts is shortened to its first; any other is
    // shown whole.
    const QString name = parts.size() == 3 ? parts.first() : def.sName;
    return name + QStringLiteral(" (") + QString::number(def.uRegAddr) + QLatin1Char(')');
}

// The reverse of RegisterItemText: "Wind (30001)" gives 30001. The first opening and the first
// closing bracket are used, so the address must stand in the first pair. Missing brackets, a text
// that is no number and a negative number all give 0.
int32_t AddressFromItemText(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return 0;
    return std::max(0, StrToIntDef(text.mid(open + 1, close - open - 1), 0));
}

RegisterLists BuildRegisterLists(const TRegisterCatalogue &catalogue, const QStringList &marks)
{
    RegisterLists lists;
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const QString item = RegisterItemText(catalogue[i]);
        lists.manual.append(item);
        // A mark list shorter than the catalogue is allowed: entries beyond its end count as not
        // marked and appear in the manual list only.
        if (i < marks.size() && marks[i] == QLatin1String("1"))
            lists.predefined.append(item);
    }
    return lists;
}

// Eight-bit types still occupy a whole register, as Modbus has no smaller unit. The 32-bit types,
// the float and unknown types fall to the default of 2.
int32_t RegisterCountOfType(uint8_t uDataType)
{
    switch (uDataType) {
    case enU8:
    case enS8:
    case enU16:
    case enS16: return 1;
    case enU64:
    case enS64:
    case enMB_DOUBLE: return 4;
    default: return 2;
    }
}

std::optional<RegisterChoice> ChooseRegister(const TRegisterCatalogue &catalogue, int itemCount, int selectedIndex,
                                             const QString &itemText, bool bModbusWrite)
{
    if (selectedIndex < 0 || selectedIndex >= itemCount)
        return std::nullopt;
    RegisterChoice choice;
    int32_t entry = -1;
    // A list as long as the catalogue is taken to be in catalogue order, which holds for the
    // manual list and for a predefined list with every entry marked. The position is then the
    // index. A shorter list has gaps, so there the address is read from the item text.
    if (itemCount == catalogue.size()) {
        entry = selectedIndex;
        choice.uRegAddr = catalogue[entry].uRegAddr;
    } else {
        choice.uRegAddr = uint16_t(AddressFromItemText(itemText));
        entry = CatalogueIndexOfAddress(catalogue, choice.uRegAddr);
    }
    choice.sCount = QString::number(RegisterCountOfType(entry >= 0 ? catalogue[entry].uDataType : 0));
    if (choice.uRegAddr >= kFirstInputReg && choice.uRegAddr <= kLastInputReg) {
        choice.iFctIndex = enFCT_CODE_READ_INPUT_REGS;
        choice.iResult = 1;
    } else if (choice.uRegAddr >= kFirstHoldingReg && choice.uRegAddr <= kLastHoldingReg) {
        // An address outside both ranges passes neither test, and the choice keeps the default
        // function and result of RegisterChoice.
        choice.iFctIndex = bModbusWrite ? enFCT_CODE_WRITE_MULTIPLE_REG : enFCT_CODE_READ_HOLDING_REGS;
        choice.iResult = choice.iFctIndex;
    }
    return choice;
}

// Gives the data as hexadecimal digits. An integer is fitted to the registers, four digits each;
// any other text is expanded and sent byte by byte in Windows-1252, without being cut to the
// register count.
QString ModbusWriteDataField(const QString &sData, int32_t iRegisters)
{
    if (CheckIntArg(sData) == 0) {
        const int64_t value = StrToInt64Def(sData.trimmed(), 0);
        // Sixteen digits of the 64-bit two's complement, of which the rightmost are kept. For -2
        // and one register FFFFFFFFFFFFFFFE becomes FFFE, so negative numbers keep their sign at
        // the smaller width. A number too large for the registers loses its upper digits.
        QString digits = HexText(uint64_t(value), 16);
        const qsizetype keep = qsizetype(iRegisters) * 4;
        if (keep > 0 && digits.size() > keep)
            digits = digits.right(keep);
        return digits;
    }
    QString expanded;
    ParseString(sData, expanded);
    QString digits;
    for (const char byte : Win1252::fromUnicode(expanded))
        digits += HexText(uint8_t(byte), 2);
    return digits;
}

// Puts the fields together in the order header, address, function code, count, data. An unknown
// function index gives no request. uReqAddress is set for register requests only; a device
// identification request leaves the caller's value as it was.
std::optional<QString> BuildModbusRequestText(const ModbusRequestFields &f, uint16_t &uReqAddress)
{
    if (f.iFctIndex < 0 || f.iFctIndex >= int(aMODBUS_FCT_CODES.size()))
        return std::nullopt;
    const uint8_t fct = aMODBUS_FCT_CODES[size_t(f.iFctIndex)];
    QString request;
    if (f.bTcp)
        request = field(HexText(uint16_t(StrToIntDef(f.sTransactionID, 0)), 4)) +
                  field(HexText(uint16_t(StrToIntDef(f.sProtocolID, 0)), 4)) +
                  field(HexText(uint8_t(StrToIntDef(f.sUnitID, 0)), 2));
    else
        request = field(HexText(uint8_t(StrToIntDef(f.sSlaveAddress, 1)), 2));

    if (f.iFctIndex == enFCT_CODE_READ_DEVICE_IDENTIFICATION) {
        // Without a chosen code the basic identification is asked for.
        const int row = f.iDevIdCodeIndex >= 0 && f.iDevIdCodeIndex < int(aMODBUS_READ_DEV_ID_CODES.size())
                            ? f.iDevIdCodeIndex
                            : enREAD_DEV_ID_CODE_01_BASIC_DEV;
        // This request has no register address or count. The MEI type and the identification code,
        // packed into one word, take the place of the address, and "00" takes that of the count.
        const uint16_t meiAndCode = MODBUS_ReadDevIdCode2Addr(MODBUS_MEI_TYPE_READ_DEVICE_ID,
                                                              aMODBUS_READ_DEV_ID_CODES[size_t(row)]);
        return request + field(HexText(meiAndCode, 4)) + field(HexText(fct, 2)) + field(QStringLiteral("00"));
    }

    uReqAddress = uint16_t(StrToIntDef(f.sRegisterAddress, 1));
    const int32_t count = StrToIntDef(f.sRegisterCount, 1);
    request += field(HexText(uReqAddress, 4)) + field(HexText(fct, 2)) + field(HexText(uint8_t(count), 2));
    // A single register write carries its value as well; without it the request cannot be framed.
    if (f.iFctIndex == enFCT_CODE_WRITE_SINGLE_REG && !f.sData.isEmpty())
        request += field(ModbusWriteDataField(f.sData, 1));
    else if (f.iFctIndex == enFCT_CODE_WRITE_MULTIPLE_REG && !f.sData.isEmpty())
        request += field(ModbusWriteDataField(f.sData, count));
    return request;
}

bool IsDeviceIdAnswer(const TReaderCmd &cmd, bool bTcp)
{
    // In the raw answer the function code follows the 7-byte MBAP header on TCP and the one-byte
    // slave address on the serial line. The answer must have at least 12 or 6 bytes to count. An
    // exception answer does not match, since Modbus sets the top bit of its function code.
    const qsizetype fct = bTcp ? 7 : 1;
    return cmd.sCmdRes.size() > fct + 4 &&
           uint8_t(cmd.sCmdRes[fct]) == aMODBUS_FCT_CODES[enFCT_CODE_READ_DEVICE_IDENTIFICATION];
}

namespace {

// "Binär: " with each byte in hexadecimal, then ", ".
QString binaryText(const QByteArray &bytes)
{
    return QCoreApplication::translate("TTerminal_Form", "Binär: ") + HexBytesText(bytes) + QStringLiteral(", ");
}

}  // namespace

// Parses the request text again instead of looking at the answer. A text that cannot be parsed
// gives 0, which is no Modbus function code and so matches none of the write codes.
uint8_t RequestFunctionCode(const QString &sRequest, bool bTcp)
{
    uint8_t slave = 0, unit = 0, fct = 0;
    uint16_t transaction = 0, protocol = 0, addr = 0, count = 0;
    QString data;
    const int32_t result = bTcp ? GetModbusMBAPEntries(sRequest, transaction, protocol, unit, fct, addr, count, data)
                                : GetModbusEntries(sRequest, slave, fct, addr, count, data);
    return result == 0 ? fct : 0;
}

QString WriteEchoText(const QByteArray &echo, uint8_t fctCode)
{
    const std::span<const uint8_t> bytes = ModbusBytes(echo);
    // A write is confirmed with two words, the address and then the value or the count. Anything
    // of another length is shown as plain bytes.
    if (bytes.size() != 4)
        return binaryText(echo);
    const auto addr = uint16_t((bytes[0] << 8) | bytes[1]);
    const auto word = uint16_t((bytes[2] << 8) | bytes[3]);
    QString text = binaryText(echo) + QStringLiteral("geschrieben: Register ") + QString::number(addr) +
                   QStringLiteral(" (") + HexText(addr, 4) + QStringLiteral("), ");
    // The second word means different things: the bytes 9C 43 00 05 are register 40003 with value
    // 5 after a single write, but 5 registers from 40003 on after a multiple write.
    if (fctCode == aMODBUS_FCT_CODES[enFCT_CODE_WRITE_SINGLE_REG])
        return text + QStringLiteral("Wert ") + QString::number(word) + QStringLiteral(" (") + HexText(word, 4) +
               QLatin1Char(')');
    return text + QStringLiteral("Anzahl ") + QString::number(word);
}

QString ModbusAnswerText(const TReaderCmd &cmd, bool bTcp, const TRegisterCatalogue &catalogue, uint16_t uAddr)
{
    const uint8_t fct = RequestFunctionCode(cmd.sCmd, bTcp);
    // The echo of a write holds an address and not register contents, so DecodeRecData would show
    // it as measured values.
    if (fct == aMODBUS_FCT_CODES[enFCT_CODE_WRITE_SINGLE_REG] || fct == aMODBUS_FCT_CODES[enFCT_CODE_WRITE_MULTIPLE_REG])
        return WriteEchoText(cmd.sCmdParaRes, fct);
    return DecodeRecData(cmd, catalogue, uAddr);
}

// Walks through the answer from uAddr on, one value at a time, with the address and the byte
// position moving together. With an empty catalogue, 6 bytes from 30001 give a U32 at 30001 and a
// U16 at 30003. An empty answer leaves just the binary prefix.
QString DecodeRecData(const TReaderCmd &cmd, const TRegisterCatalogue &catalogue, uint16_t uAddr)
{
    QString text = binaryText(cmd.sCmdParaRes);

    const std::span<const uint8_t> values = ModbusBytes(cmd.sCmdParaRes);
    const qsizetype size = qsizetype(values.size());
    qsizetype pos = 0;
    uint16_t addr = uAddr;
    while (pos < size) {
        const int32_t index = CatalogueIndexOfAddress(catalogue, addr);
        const qsizetype remaining = size - pos;
        TModbusRTU_RegisterDef def;
        if (index >= 0) {
            // A copy, because the type may be replaced below and decoding writes the value into
            // the definition; the catalogue itself stays unchanged.
            def = catalogue[index];
            if (!isKnownType(def.uDataType)) {
                // A type the tool does not know is read as one plain register.
                def.uDataType = enU16;
                // The stored byte order belonged to the unknown type and need not fit two bytes.
                def.sByteOrder.clear();
            }
        } else {
            // An unnamed register is read as U32; a last single register as U16, never past the answer.
            def.uDataType = remaining >= 4 ? enU32 : enU16;
            def.sByteOrder = remaining >= 4 ? QStringLiteral("ABCD") : QStringLiteral("AB");
        }
        // At least 2 for every type, so each pass moves forward and the loop ends.
        const int32_t width = valueWidth(def.uDataType);
        if (remaining < width)
            break;  // the answer ends inside this value: it is not decoded
        if (pos > 0)
            text += QStringLiteral(" | ");
        double dVal = 0.0;
        // The decoder is given the index of the value's last byte: a 4-byte value at position 4
        // ends at 7.
        const int32_t rc = GetDataValue(values, pos + width - 1, def, dVal);
        if (rc != 0) {
            // A definition that cannot be decoded shows why, in place of its value only.
            text += def.sName + QStringLiteral("=[") + GetErrorString(rc) + QLatin1Char(']');
        } else if (index < 0) {
            text += typedText(def);
            // Only when the answer starts with an unnamed register are the readings of the whole
            // value part added, once, after the first value.
            if (pos == 0)
                text += wholePartReadings(values);
        } else {
            // A multiplier of 0 counts as 1, which avoids a division by zero and shows the raw
            // value.
            const double divisor = def.iMultiplikator != 0 ? def.iMultiplikator : 1;
            text += typedText(def) + QStringLiteral(", ") + def.sName + QLatin1Char('=') +
                    ShortestFloatText(dVal / divisor, def.uDataType == enMB_FLOAT) + def.sUnit;
        }
        // Runs after a failed value as well, so the values behind it stay aligned. The address
        // moves by whole registers: after an unnamed U32 at 30001 comes 30003, and a catalogue
        // entry at 30002 is not looked up.
        addr = uint16_t(addr + width / 2);
        pos += width;
    }
    return text;
}
