/*
 * Fills the interpreter settings with ready-made value entries and Modbus register definitions for
 * one kind of device. The tables keep base texts only: names come from default register rows or
 * window texts, and units go through the translator each time a preset is built. Three of the
 * presets also rebuild the marks, a list that runs parallel to the register catalogue with one
 * mark per definition at the same position, so a change to one list needs the same change to the
 * other. In these three the default holding registers go in last, and the helpers that add
 * defaults skip addresses already present.
 */
#include "terminal/LiveValuePresets.h"

#include "core/FieldCodecs.h"
#include "interpreter/ModbusValues.h"
#include "terminal/ModbusRegisterAccess.h"

#include <QCoreApplication>

#include <array>

namespace {

// One displayed value. A row with nameRow -1 must carry a windowText, because FamilyEntry then
// translates that pointer; in the other rows it stays null and is not read.
struct FamilyValue {
    int32_t nameRow;  // default input register giving the name; -1: sWindowText
    const char *windowText;
    uint16_t reg;
    const char *unit;
    int format;
};

// Units that are words of the language; the others are symbols.
constexpr const char *kYesNoUnit = QT_TRANSLATE_NOOP("TTerminal_Form", "[ja/nein]");
constexpr const char *kHumidityUnit = QT_TRANSLATE_NOOP("TTerminal_Form", "[% rel.F.]");

// Telegram 6 of the family.
constexpr std::array<FamilyValue, 15> kFamilyValues = {{
    {enINP_REG_30001, nullptr, 35001, "[m/s]", enFLOAT},
    {enINP_REG_30201, nullptr, 35003, "[°]", enFLOAT},
    {enINP_REG_30401, nullptr, 35005, "[°C]", enFLOAT},
    {enINP_REG_30601, nullptr, 35013, kHumidityUnit, enFLOAT},
    {enINP_REG_30801, nullptr, 35017, "[hPa]", enFLOAT},
    {enINP_REG_31215, nullptr, 35021, "[Lux]", enFLOAT},
    {enINP_REG_31217, nullptr, 35023, "[Lux]", enFLOAT},
    {enINP_REG_31219, nullptr, 35025, "[Lux]", enFLOAT},
    {enINP_REG_31221, nullptr, 35027, "[Lux]", enFLOAT},
    {enINP_REG_31223, nullptr, 35031, "[Lux]", enFLOAT},
    {enINP_REG_31211, nullptr, 35029, "[°]", enFLOAT},
    {enINP_REG_31401, nullptr, 35033, kYesNoUnit, enINT},
    {enINP_REG_31403, nullptr, 35035, "[mm/h]", enFLOAT},
    {enINP_REG_31405, nullptr, 35037, "[mm/d]", enFLOAT},
    {enINP_REG_31407, nullptr, 35039, "[SYNOP]", enTEXT},
}};

// The macro only marks the German text for the language module. WindowText looks it up at the time
// of use, so a preset built after a language change carries the new language.
constexpr const char *kDateText = QT_TRANSLATE_NOOP("TTerminal_Form", "Datum");
constexpr const char *kTimeText = QT_TRANSLATE_NOOP("TTerminal_Form", "Uhrzeit");
constexpr FamilyValue kDate = {-1, kDateText, 35041, "", enTEXT};
constexpr FamilyValue kTime = {-1, kTimeText, 35043, "", enTEXT};
constexpr FamilyValue kLatitude = {enINP_REG_34803, nullptr, 35047, "[°]", enFLOAT};
constexpr FamilyValue kLongitude = {enINP_REG_34801, nullptr, 35045, "[°]", enFLOAT};
constexpr FamilyValue kHeight = {enINP_REG_34809, nullptr, 35053, "[m]", enFLOAT};
constexpr FamilyValue kElevation = {enINP_REG_34805, nullptr, 35049, "[°]", enFLOAT};
constexpr FamilyValue kAzimuth = {enINP_REG_34807, nullptr, 35051, "[°]", enFLOAT};

// The extra values on the maker's protocol by the device's DT value (row = DT).
const std::array<QList<FamilyValue>, 8> &ExtrasByDt()
{
    // The position in the array is the DT value: 3 adds the date only, 7 adds elevation, azimuth,
    // date and time. Row 0 has to stay empty, since a DT text that is no number also ends there.
    static const std::array<QList<FamilyValue>, 8> extras = {{
        {},
        {kDate, kTime},
        {kTime},
        {kDate},
        {kLatitude, kLongitude, kHeight, kDate, kTime},
        {kLatitude, kLongitude, kHeight},
        {kLatitude, kLongitude, kHeight, kElevation, kAzimuth, kDate, kTime},
        {kElevation, kAzimuth, kDate, kTime},
    }};
    return extras;
}

// A register of the block takes its name from the default input register in nameRow but is read at
// addr. The addresses step by two because each row is a 32-bit value that fills two registers.
struct BlockRegister {
    int32_t nameRow;
    uint16_t addr;
    const char *unit;
    // The decoder divides the raw value by this: 253 read at 35005 with 10 is shown as 25.3 °C.
    int32_t mult;
    uint8_t type;
};

// The family's register block.
constexpr std::array<BlockRegister, 44> kFamilyBlock = {{
    {enINP_REG_30003, 35001, "[m/s]", 10, enU32},      {enINP_REG_30203, 35003, "[°]", 10, enU32},
    {enINP_REG_30401, 35005, "[°C]", 10, enS32},       {enINP_REG_30403, 35007, "[°C]", 10, enS32},
    {enINP_REG_30405, 35009, "[°C]", 10, enS32},       {enINP_REG_30407, 35011, "[°C]", 10, enS32},
    {enINP_REG_30601, 35013, kHumidityUnit, 10, enU32}, {enINP_REG_30605, 35015, "[°C]", 10, enS32},
    {enINP_REG_30801, 35017, "[hPa]", 100, enU32},     {enINP_REG_30803, 35019, "[hPa]", 100, enU32},
    {enINP_REG_31201, 35021, "[kLux]", 10, enU32},     {enINP_REG_31203, 35023, "[kLux]", 10, enU32},
    {enINP_REG_31205, 35025, "[kLux]", 10, enU32},     {enINP_REG_31207, 35027, "[kLux]", 10, enU32},
    {enINP_REG_31211, 35029, "[°]", 1, enU32},         {enINP_REG_31213, 35031, "[kLux]", 10, enU32},
    {enINP_REG_31401, 35033, kYesNoUnit, 1, enU32},   {enINP_REG_31403, 35035, "[mm/h]", 1000, enU32},
    {enINP_REG_31405, 35037, "[mm/d]", 1000, enU32},   {enINP_REG_31407, 35039, "[SYNOP]", 1, enU32},
    {enINP_REG_34601, 35041, "[]", 1, enU32},          {enINP_REG_34603, 35043, "[]", 1, enU32},
    {enINP_REG_34801, 35045, "[°]", 1000000, enS32},   {enINP_REG_34803, 35047, "[°]", 1000000, enS32},
    {enINP_REG_34805, 35049, "[°]", 10, enS32},        {enINP_REG_34807, 35051, "[°]", 10, enS32},
    {enINP_REG_34809, 35053, "[m]", 1, enU32},         {enINP_REG_34811, 35055, "", 1, enU32},
    {enINP_REG_34995, 35057, "", 10, enU32},           {enINP_REG_34997, 35059, "[ms]", 1, enU32},
    {enINP_REG_34999, 35061, "", 1, enU32},            {enINP_REG_31215, 35063, "[Lux]", 1, enU32},
    {enINP_REG_31217, 35065, "[Lux]", 1, enU32},       {enINP_REG_31219, 35067, "[Lux]", 1, enU32},
    {enINP_REG_31221, 35069, "[Lux]", 1, enU32},       {enINP_REG_31223, 35071, "[Lux]", 1, enU32},
    {enINP_REG_30011, 35073, "[m/s]", 10, enU32},      {enINP_REG_30211, 35075, "[°]", 10, enU32},
    {enINP_REG_30603, 35077, "[g/m^3]", 100, enU32},   {enINP_REG_30607, 35079, kHumidityUnit, 10, enU32},
    {enINP_REG_34837, 35081, "[°]", 10, enU32},        {enINP_REG_31225, 35083, "[Lux]", 1, enU32},
    {enINP_REG_30409, 35085, "[°C]", 10, enS32},       {enINP_REG_30411, 35087, "[°C]", 10, enS32},
}};

constexpr uint16_t kFamilyPollStart = 35001;
// The preset poll range ends before the block does: the rows from 35063 to 35087 are offered and
// marked but lie outside it. The registers of the value entries, 35001 to 35053, are all inside.
constexpr uint16_t kFamilyPollEnd = 35061;
constexpr uint16_t kFamilyStatusRegister = 35055;

QString WindowText(const char *text)
{
    // A text without a translation comes back unchanged, so symbols such as "[hPa]" can take the
    // same path as the units that are words.
    return QCoreApplication::translate("TTerminal_Form", text);
}

// Packs one value into the entry text kept in aConfigInstValues. The format is used directly as an
// index into the format names, so it must be one of the format constants.
QString ValueEntry(const QString &name, const QString &unit, int format, const QString &reg,
                   const char *preDigits = "0", const char *postDigits = "0")
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = name;
    f.sPreText = unit;
    f.sFormatTypeStr = QLatin1String(aINTERPRETER_TELE_ITEM_FORMAT_TYPES[size_t(format)]);
    f.cDezimalTrennzeichen = QLatin1Char('.');
    f.sModbusRegAddr = reg;
    f.sModbusByteOrder = QStringLiteral("ABCD");
    f.sPreDotDigits = QString::fromLatin1(preDigits);
    f.sPostDotDigits = QString::fromLatin1(postDigits);
    QString entry;
    SetFormatEntries2String(entry, f);
    return entry;
}

QString FamilyEntry(const FamilyValue &v, const QString &lang)
{
    const QString name = v.nameRow >= 0 ? GetModbusRTUFormatEntryName(v.nameRow, lang) : WindowText(v.windowText);
    return ValueEntry(name, WindowText(v.unit), v.format, QString::number(v.reg));
}

bool IsVarek(const TInterpreterSettings &s)
{
    return s.sInterpreter == QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
}

}  // namespace

void Set_ZRT_InstValCmd_TR6(const TAutoDetectDevPara &dev, TInterpreterSettings &s, QStringList &marks,
                            const QString &lang)
{
    s.aConfigInstValues.clear();
    for (const FamilyValue &v : kFamilyValues)
        s.aConfigInstValues.append(FamilyEntry(v, lang));
    // The extras belong to the maker's protocol only; with another interpreter the list stays at
    // the 15 common values.
    if (IsVarek(s)) {
        // A DT that is no number counts as 0, and one below 0 or above 7 fails the range test
        // below; in both cases no extras are added.
        const int32_t dt = StrToIntDef(dev.sDT, 0);
        if (dt >= 0 && size_t(dt) < ExtrasByDt().size())
            for (const FamilyValue &v : ExtrasByDt()[size_t(dt)])
                s.aConfigInstValues.append(FamilyEntry(v, lang));
    }
    TRegisterCatalogue &catalogue = s.ModbusRTU.aRegisterDef;
    catalogue.clear();
    // Cleared together with the catalogue, because marks left over from an earlier device would
    // shift against the new definitions.
    marks.clear();
    AddVarekDefaultInputRegisters(catalogue, marks, true, lang);
    // These rows are appended without an address test, unlike the defaults around them, and each
    // is marked so that it appears among the predefined registers.
    for (const BlockRegister &b : kFamilyBlock) {
        TModbusRTU_RegisterDef d;
        d.uRegAddr = b.addr;
        d.sName = GetModbusRTUFormatEntryName(b.nameRow, lang);
        d.sUnit = WindowText(b.unit);
        d.iMultiplikator = b.mult;
        d.uDataType = b.type;
        d.sByteOrder = QStringLiteral("ABCD");
        catalogue.append(d);
        marks.append(QStringLiteral("1"));
    }
    s.ModbusRTU.iPollStartAddress = kFamilyPollStart;
    s.ModbusRTU.iPollEndAddress = kFamilyPollEnd;
    s.ModbusRTU.iRegAddrSensorstatus = kFamilyStatusRegister;
    AddVarekDefaultHoldingRegisters(catalogue, marks, true);
}

void Set_INI_DEVICE_InstValCmd(TInterpreterSettings &s, QStringList &marks, bool bFamily, const QString &lang)
{
    // The description's own registers are already in the catalogue, so they get their marks before
    // any default is appended; otherwise the marks would no longer line up. Being there first,
    // they also win over a default with the same address. The value entries are left as the
    // description gave them.
    marks.clear();
    for (qsizetype i = 0; i < s.ModbusRTU.aRegisterDef.size(); ++i)
        marks.append(QStringLiteral("1"));
    AddVarekDefaultInputRegisters(s.ModbusRTU.aRegisterDef, marks, bFamily, lang);
    AddVarekDefaultHoldingRegisters(s.ModbusRTU.aRegisterDef, marks, bFamily);
}

void Set_UNKNOWN_DEVICE_InstValCmd_TR6(TInterpreterSettings &s, QStringList &marks, const QString &lang)
{
    s.aConfigInstValues.clear();
    s.ModbusRTU.aRegisterDef.clear();
    marks.clear();
    // Without the family flag each default gets the mark "0": the registers can be picked from the
    // full list, but none is predefined.
    AddVarekDefaultInputRegisters(s.ModbusRTU.aRegisterDef, marks, false, lang);
    AddVarekDefaultHoldingRegisters(s.ModbusRTU.aRegisterDef, marks, false);
}

// The items come in groups of three, of which the second is the channel name and the third its
// unit. Six items thus give two channels, from items 1 and 2 and from items 4 and 5, counted from
// 0. With any other interpreter the settings stay untouched.
void Set_VKR_InstValCmd_mm(const QStringList &slList, TInterpreterSettings &s)
{
    if (!IsVarek(s))
        return;
    s.aConfigInstValues.clear();
    // The time leads the entries as a number with 2 and 4 digits. The date and the time follow
    // again as texts after the channels, so the position of an entry matters.
    s.aConfigInstValues.append(ValueEntry(WindowText(kTimeText), QString(), enFLOAT, QString(), "2", "4"));
    // The answer carries no digits and no display reads them for the channels: 0 and 0.
    if (slList.size() % 3 == 0)
        for (qsizetype i = 0; i + 2 < slList.size(); i += 3)
            s.aConfigInstValues.append(ValueEntry(slList[i + 1], slList[i + 2], enFLOAT, QString()));
    // Added even when the item count is not a multiple of three; the list then holds just the
    // leading time and these two.
    s.aConfigInstValues.append(ValueEntry(WindowText(kDateText), QString(), enTEXT, QString()));
    s.aConfigInstValues.append(ValueEntry(WindowText(kTimeText), QString(), enTEXT, QString()));
    s.aConfigSensorStatus.clear();
}
