/*
 * Converts Modbus register definitions to rows of cell texts and back, with the German and English
 * texts of a register in one row. The lists aRegisterDef and aRegisterDef_ENG belong together by
 * position, so an index has to mean the same register in both. Cells builds a row, and ApplyRow
 * checks an edited one completely before it changes either list. The other functions delete, copy
 * or fill in entries, and MakeListsParallel restores the pairing when the lengths differ.
 */
#include "devicefiles/RegisterRows.h"

#include "core/FieldCodecs.h"
#include "devicefiles/DeviceIniForms.h"
#include "interpreter/ModbusValues.h"

#include <limits>

namespace RegisterRows {

// The position of a heading is its column number, so the order has to agree with the col
// constants. With fewer strings than COLUMN_COUNT the last pointers would be null.
const std::array<const char *, COLUMN_COUNT> DevTester_MBUS_VarekIniEntries_Str = {
    "Registeradresse", "Name",        "Name ENG",         "Parametername", "Parametername ENG",
    "Einheit",         "Einheit ENG", "Multiplikator",    "Datentyp",      "Byte Reihenfolge",
    "TX83 UnitID",     "TX83 TypeID", "VKR add channel",  "VKR MIN",       "VKR MAX"};

namespace {

// A decimal integer within [low, high]; anything else, a number too wide for its field included,
// counts as no number.
int32_t integerOr(const QString &text, int32_t fallback, int64_t low = std::numeric_limits<int32_t>::min(),
                  int64_t high = std::numeric_limits<int32_t>::max())
{
    int32_t value = 0;
    if (!DeviceIniForms::ReadInteger(text, value) || value < low || value > high)
        return fallback;
    return value;
}

// Accepts 0 to 65535 and leaves addr alone otherwise; 65536 is refused and does not wrap round to
// 0.
bool readAddress(const QString &text, uint16_t &addr)
{
    int32_t value = 0;
    if (!DeviceIniForms::ReadInteger(text, value) || value < 0 || value > 0xFFFF)
        return false;
    addr = static_cast<uint16_t>(value);
    return true;
}

// Everything but the three language texts, as columns 7 to 14 give it.
void applyShared(const QStringList &cells, TModbusRTU_RegisterDef &reg)
{
    // The cells are indexed without a check, so the caller has to make sure that there are
    // COLUMN_COUNT of them.
    reg.iMultiplikator = integerOr(cells[colMultiplier], 1);
    reg.uDataType = DataTypeFromCell(cells[colDataType]);
    reg.sByteOrder = cells[colByteOrder];
    reg.iTX83_UnitID = integerOr(cells[colTx83UnitId], 0);
    reg.iTX83_TypeID = integerOr(cells[colTx83TypeId], 0);
    reg.bVkrAdd2ChList = cells[colVkrAdd] == QLatin1String("1");
    reg.dVkrMIN = StrToFloatDef(cells[colVkrMin], 0.0);
    reg.dVkrMAX = StrToFloatDef(cells[colVkrMax], 0.0);
}

// The column numbers are parameters so that the same code serves the German and the English
// columns.
void applyTexts(const QStringList &cells, int name, int paraName, int unit, TModbusRTU_RegisterDef &reg)
{
    reg.sName = cells[name];
    reg.sParaName = cells[paraName];
    reg.sUnit = cells[unit];
}

// Keeps address, data type and the other shared values but empties the texts, so no German text
// passes for an English one.
TModbusRTU_RegisterDef englishTwin(const TModbusRTU_RegisterDef &german)
{
    TModbusRTU_RegisterDef english = german;
    english.sName.clear();
    english.sParaName.clear();
    english.sUnit.clear();
    return english;
}

template <typename Table>
void applyDefaults(const Table &table, QList<TModbusRTU_RegisterDef> &registers)
{
    for (const std::u16string_view entry : table) {
        TModbusRTU_RegisterDefFields fields;
        QString errorText;
        GetModbusRTUFormatEntries(QString::fromUtf16(entry.data(), qsizetype(entry.size())), fields, errorText);
        // No register address equals -1, so an entry whose address does not convert changes
        // nothing.
        const int addr = integerOr(fields.sRegAddress, -1);
        // Runs on after a match, so all registers with this address get the defaults. Parameter
        // name, multiplier, data type and bVkrAdd2ChList keep their values.
        for (TModbusRTU_RegisterDef &reg : registers) {
            if (reg.uRegAddr != addr)
                continue;
            reg.sName = fields.sName;
            reg.sUnit = fields.sUnit;
            reg.sByteOrder = fields.sByteOrder;
            reg.iTX83_UnitID = integerOr(fields.sTx83_UnitID, 0);
            reg.iTX83_TypeID = integerOr(fields.sTx83_TypeID, 0);
            reg.dVkrMIN = StrToFloatDef(fields.sVkrMIN, 0.0);
            reg.dVkrMAX = StrToFloatDef(fields.sVkrMAX, 0.0);
        }
    }
}

}  // namespace

// Shared values come from the German entry. Without an English entry the three English cells stay
// empty.
QStringList Cells(const TModbusRTU_RegisterDef &german, const TModbusRTU_RegisterDef *english)
{
    QStringList cells(COLUMN_COUNT);
    cells[colRegAddr] = QString::number(german.uRegAddr);
    cells[colName] = german.sName;
    cells[colParaName] = german.sParaName;
    cells[colUnit] = german.sUnit;
    if (english) {
        cells[colNameEng] = english->sName;
        cells[colParaNameEng] = english->sParaName;
        cells[colUnitEng] = english->sUnit;
    }
    cells[colMultiplier] = QString::number(german.iMultiplikator);
    cells[colDataType] = QString::number(german.uDataType);
    cells[colByteOrder] = german.sByteOrder;
    cells[colTx83UnitId] = QString::number(german.iTX83_UnitID);
    cells[colTx83TypeId] = QString::number(german.iTX83_TypeID);
    cells[colVkrAdd] = german.bVkrAdd2ChList ? QStringLiteral("1") : QStringLiteral("0");
    cells[colVkrMin] = FloatToStrGeneral(german.dVkrMIN);
    cells[colVkrMax] = FloatToStrGeneral(german.dVkrMAX);
    return cells;
}

// "0" to "255" are taken as they are; "300", "-1" and "abc" all give 1.
uint8_t DataTypeFromCell(const QString &text)
{
    return static_cast<uint8_t>(integerOr(text, 1, 0, 255));
}

// Stores an edited row in both lists at the given position. A refusal names its reason and the
// column at fault, or -1 when the position or the number of cells does not fit.
EditOutcome ApplyRow(const QStringList &cells, TModbusRTU_Interpreter &modbus, int position)
{
    if (cells.size() < COLUMN_COUNT || position < 0 || position >= modbus.aRegisterDef.size())
        return {EditResult::NoRegister, -1};
    // All checks come before the first change, so a refused row leaves both lists as they were.
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        // A ";" would split the register's entry in the file; a cut would lose text.
        if (cells[c].contains(QLatin1Char(';')))
            return {EditResult::Separator, c};
        if (cells[c].size() > TEXT255_MAX_LEN)
            return {EditResult::TooLong, c};
    }
    uint16_t addr = 0;
    if (!readAddress(cells[colRegAddr], addr))
        return {EditResult::BadAddress, colRegAddr};

    // Fills up a short English list as far as this position. With three German entries, one
    // English entry and position 2, it appends twins for positions 1 and 2.
    while (modbus.aRegisterDef_ENG.size() <= position)
        modbus.aRegisterDef_ENG.append(englishTwin(modbus.aRegisterDef[modbus.aRegisterDef_ENG.size()]));
    // The references are taken only now, because an append may move the list's elements in memory.
    TModbusRTU_RegisterDef &german = modbus.aRegisterDef[position];
    TModbusRTU_RegisterDef &english = modbus.aRegisterDef_ENG[position];
    for (TModbusRTU_RegisterDef *reg : {&german, &english}) {
        reg->uRegAddr = addr;
        applyShared(cells, *reg);
    }
    applyTexts(cells, colName, colParaName, colUnit, german);
    applyTexts(cells, colNameEng, colParaNameEng, colUnitEng, english);
    return {};
}

// A negative regAddr removes all input registers, any other value only those with that address.
// Finding none still counts as success.
bool DeleteInputRegisters(TModbusRTU_Interpreter &modbus, int regAddr)
{
    auto &german = modbus.aRegisterDef;
    auto &english = modbus.aRegisterDef_ENG;
    if (german.isEmpty())
        return true;
    // With different lengths an index could mean different registers, so nothing is deleted.
    if (german.size() != english.size())
        return false;
    // Runs backwards because removeAt moves the later entries down; counting up would skip the one
    // after each removal.
    for (qsizetype i = german.size() - 1; i >= 0; --i) {
        const int addr = german[i].uRegAddr;
        if (IsInputRegister(addr) && (regAddr < 0 || addr == regAddr)) {
            german.removeAt(i);
            english.removeAt(i);
        }
    }
    return true;
}

// Entries are matched by address within each list, so this works even when the lists differ in
// length.
void SetDefaultDescriptions(TModbusRTU_Interpreter &modbus)
{
    applyDefaults(aMODBUS_VAREK_DEF_INPUT_REGS, modbus.aRegisterDef);
    applyDefaults(aMODBUS_VAREK_DEF_INPUT_REGS_ENG, modbus.aRegisterDef_ENG);
}

bool CopyProperties(TModbusRTU_Interpreter &modbus, int sourcePos, int targetPos)
{
    const auto copyWithin = [&](QList<TModbusRTU_RegisterDef> &list) {
        if (sourcePos < 0 || targetPos < 0 || sourcePos >= list.size() || targetPos >= list.size())
            return false;
        // The target stays the same register: its address is saved before the whole entry is
        // overwritten.
        const uint16_t addr = list[targetPos].uRegAddr;
        list[targetPos] = list[sourcePos];
        list[targetPos].uRegAddr = addr;
        return true;
    };
    if (!copyWithin(modbus.aRegisterDef))
        return false;
    // The result is ignored, so an English list too short for either position stays unchanged and
    // the copy still succeeds.
    copyWithin(modbus.aRegisterDef_ENG);
    return true;
}

// Rebuilds the English list to the length of the German one, taking shared values from the German
// entries. With five German and three English entries, the first three keep their English texts
// and the last two get empty ones; surplus English entries are dropped.
void MakeListsParallel(TModbusRTU_Interpreter &modbus)
{
    QList<TModbusRTU_RegisterDef> english;
    english.reserve(modbus.aRegisterDef.size());
    for (qsizetype i = 0; i < modbus.aRegisterDef.size(); ++i) {
        TModbusRTU_RegisterDef reg = englishTwin(modbus.aRegisterDef[i]);
        if (i < modbus.aRegisterDef_ENG.size()) {
            const TModbusRTU_RegisterDef &old = modbus.aRegisterDef_ENG[i];
            reg.sName = old.sName;
            reg.sParaName = old.sParaName;
            reg.sUnit = old.sUnit;
        }
        english.append(reg);
    }
    modbus.aRegisterDef_ENG = english;
}

}  // namespace RegisterRows
