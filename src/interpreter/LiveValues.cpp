/*
 * Builds the live-value command, the table of value records and the values in it. For the Modbus
 * types InitDefaultCmd4InstValues writes the value entries that BuildInstValueTable turns into
 * records, so it has to run first. GetInstValFromString then picks a path by interpreter name:
 * Modbus records take their values from the register definitions, found by register address, while
 * text answers are cut into fields that fill the records in order. Each conversion reports failure
 * through the record's bValid and not through the return code.
 */
#include "interpreter/LiveValues.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/ModbusValues.h"

#include <cmath>
#include <limits>

namespace {

// The type indexes the name table without a check, so pass only enum constants that have a name
// there.
bool IsType(const QString &name, int type)
{
    return name == QLatin1String(aINTERPRETER_STRING_TYPES[size_t(type)]);
}

// Takes 32 bits so that -1 (no register) and addresses above 0xFFFF give null; the cast alone
// would wrap them onto a real register.
const TModbusRTU_RegisterDef *FindDef(const TModbusRTU_Interpreter &modbus, int32_t addr)
{
    if (addr < 0 || addr > 0xFFFF)
        return nullptr;
    const int32_t i = GetRegIndex(modbus, uint16_t(addr));
    return i < 0 ? nullptr : &modbus.aRegisterDef[i];
}

// The length of the returned string is also the size of the type in bytes, from which
// BuildModbusEntries derives its step to the next register.
QString DefaultByteOrder(uint8_t type)
{
    switch (type) {
    case enU8:
    case enS8:
        return QStringLiteral("A");
    case enU16:
    case enS16:
        return QStringLiteral("AB");
    case enU64:
    case enS64:
    case enMB_DOUBLE:
        return QStringLiteral("ABCDEFGH");
    default:
        return QStringLiteral("ABCD");
    }
}

// One value entry per polled register. The end register gets its entry on both Modbus types and
// a range of one register shows that register: every register the request asks for is shown.
void BuildModbusEntries(TInterpreterSettings &s)
{
    TModbusRTU_Interpreter &mb = s.ModbusRTU;
    s.aConfigInstValues.clear();
    const int32_t end = mb.iPollEndAddress;
    // The counter is wider than a register address, so it can step past 0xFFFF and end the loop
    // instead of wrapping to 0.
    for (int32_t a = mb.iPollStartAddress; a <= end && a <= 0xFFFF && a >= 0;) {
        const TModbusRTU_RegisterDef *def = FindDef(mb, a);
        TInstValueEntryFields f;
        f.sBezeichnerStr = def ? def->sName : QString::number(a);
        f.sPreText = def ? def->sUnit : QString();
        // The sensor status register is shown as hex digits because its bits matter; the other
        // registers are shown as floats.
        f.sFormatTypeStr = QLatin1String(
            aINTERPRETER_TELE_ITEM_FORMAT_TYPES[a == mb.iRegAddrSensorstatus ? enINT_HEX : enFLOAT]);
        f.cDezimalTrennzeichen = QLatin1Char('.');
        f.sModbusRegAddr = QString::number(a);
        f.sModbusByteOrder = def ? (def->sByteOrder.isEmpty() ? DefaultByteOrder(def->uDataType) : def->sByteOrder)
                                 : QStringLiteral("ABCD");
        QString entry;
        SetFormatEntries2String(entry, f);
        s.aConfigInstValues.append(entry);
        // The size after the append is the 1-based position of this entry; InstValStatusRow
        // subtracts the 1 again.
        if (a == mb.iRegAddrSensorstatus && !s.aConfigSensorStatus.isEmpty())
            s.aConfigSensorStatus[0].iIndexOfStatus = int32_t(s.aConfigInstValues.size());
        // Two bytes fill one register: ABCDEFGH steps by 4, ABCD by 2. A one-byte order gives 0
        // and is raised to 1, without which the loop would not end.
        a += std::max<int32_t>(1, int32_t(f.sModbusByteOrder.size()) / 2);
    }
}

// Registers of the request, RTU and TCP alike: up to the end register, which counts with all its
// registers (a one-byte register too), as its entry is shown; never none.
uint16_t PollRegisterCount(const TModbusRTU_Interpreter &mb)
{
    const int32_t endSize = GetSizeOfModbusRegAddr(mb, uint16_t(mb.iPollEndAddress));
    // Example: start 10 and end 12 with a 4-byte type give 2 + (4 + 1) / 2 = 4 registers, 10 to
    // 13. Adding 1 before halving makes a one-byte type count as one register.
    const int32_t count = (mb.iPollEndAddress - mb.iPollStartAddress) + (endSize + 1) / 2;
    return uint16_t(std::max<int32_t>(1, count));
}

// Rounds to a 64-bit integer. Infinity, NaN and values beyond the limits set ok to false and
// return 0, since casting them would be undefined; the limits lie just inside the int64_t range of
// about 9.22e18.
int64_t SafeRound(double v, bool &ok)
{
    const double r = std::nearbyint(v);
    ok = std::isfinite(r) && r >= -9.2e18 && r <= 9.2e18;
    return ok ? int64_t(r) : 0;
}

// Takes the value that Get_ModbusRTU_Data left in the register definition, divides it by the
// multiplier and stores it in the member that fits the record's format type. Example: a raw 235
// with multiplier 10 becomes 23.5 as a float.
void ApplyModbusValue(const TModbusRTU_Interpreter &mb, TInstMeasVal &rec)
{
    const TModbusRTU_RegisterDef *def = FindDef(mb, rec.iModbusRegAddr);
    if (!def || def->uDataType < enU8 || def->uDataType > enMB_DOUBLE) {
        rec.bValid = false;
        return;
    }
    // A multiplier of 0 scales by 1, as the register pages do.
    const int64_t mult = def->iMultiplikator == 0 ? 1 : def->iMultiplikator;
    double v = 0.0;
    // A double holds integers exactly only up to 53 bits, so the 64-bit types also carry a
    // quotient from integer division, which the integer formats use in place of the double.
    bool wide = false;
    int64_t quotient = 0;
    switch (def->uDataType) {
    case enU8: v = def->U8_Val; break;
    case enS8: v = def->S8_Val; break;
    case enU16: v = def->U16_Val; break;
    case enS16: v = def->S16_Val; break;
    case enU32: v = def->U32_Val; break;
    case enS32: v = def->S32_Val; break;
    case enU64:
        v = double(def->U64_Val);
        wide = true;
        // The division is done unsigned on the multiplier's magnitude, because a negative
        // multiplier converted to unsigned would become a huge divisor. With multiplier 1, values
        // above INT64_MAX land in iVal as negative numbers with the same bits; bSigned = false
        // lets the grid print them unsigned again.
        quotient = mult > 0 ? int64_t(def->U64_Val / uint64_t(mult)) : -int64_t(def->U64_Val / uint64_t(-mult));
        break;
    case enS64:
        v = double(def->S64_Val);
        wide = true;
        // The smallest int64_t divided by -1 has no int64_t result and is undefined, so this one
        // case keeps the value unchanged.
        quotient = (def->S64_Val == std::numeric_limits<int64_t>::min() && mult == -1) ? def->S64_Val
                                                                                       : def->S64_Val / mult;
        break;
    case enMB_FLOAT: v = def->F32_Val; break;
    case enMB_DOUBLE: v = def->F64_Val; break;
    default: break;
    }
    v /= double(mult);
    bool ok = true;
    switch (rec.bType) {
    case enFLOAT:
        rec.dVal = v;
        // The number that marks a failed text conversion counts as invalid here too, so both
        // sources of a float follow one rule.
        rec.bValid = v != STR_TO_FLOAT_DEF_VALUE;
        break;
    case enTEXT: {
        const int64_t r = SafeRound(v, ok);
        rec.sText = ok ? QString::number(r) : QString();
        rec.bValid = ok;
        break;
    }
    case enINT:
    case enINT_HEX:
        rec.iVal = wide ? quotient : SafeRound(v, ok);
        rec.bValid = ok;
        break;
    default:
        break;
    }
}

bool IsSeparator(QChar c, const TInterpreterSettings &s)
{
    return c == s.cTrennzeichenTele || c == s.cTrennzeichenTele2 || c == s.cTrennzeichenTele3 ||
           c == s.cTrennzeichenTele4;
}

// Skips leading separators, then makes sure the text ends with one, so that the loop closes the
// last field like the others. Example: with ; as separator, ;1,5;20 is read as 1,5;20; and gives
// the fields 1,5 and 20. Fields beyond the table are dropped; records without a field keep their
// old value and validity.
int32_t ParseTelegram(const QString &text, const TInterpreterSettings &s, QList<TInstMeasVal> &values)
{
    qsizetype start = 0;
    while (start < text.size() && IsSeparator(text[start], s))
        ++start;
    if (start == text.size())
        return ERROR_INTERPRETER_DECODE_INST_VAL_DATA;
    QString tele = text.mid(start);
    if (!IsSeparator(tele.back(), s))
        tele += s.cTrennzeichenTele;
    QString field;
    qsizetype index = 0;
    for (qsizetype i = 0; i < tele.size(); ++i) {
        const QChar c = tele[i];
        // The checksum separator closes a field as well, but it does not take part in the merging
        // of repeated separators below.
        const bool ends = IsSeparator(c, s) || c == s.cTrennzeichenPruefsumme;
        if (!ends) {
            // Characters beyond the limit are dropped, and the field is converted from those kept.
            if (field.size() < TEXT255_MAX_LEN)
                field += c;
            continue;
        }
        // Only the last separator of a run closes the field: 1;;2 gives 1 and 2 with this setting,
        // but 1, an empty field and 2 without it.
        if (s.bMultipleSepCharAsOne && i + 1 < tele.size() && IsSeparator(tele[i + 1], s))
            continue;
        if (index < values.size()) {
            ConvertInstValField(field, values[index]);
            ++index;
        }
        field.clear();
    }
    return 0;
}

// A field counts only once its semicolon is found, so text after the last semicolon is ignored:
// a;b fills just the first record.
void ParseSemicolonFields(const QString &text, QList<TInstMeasVal> &values)
{
    qsizetype index = 0;
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(QLatin1Char(';')); end >= 0 && index < values.size();
         end = text.indexOf(QLatin1Char(';'), from)) {
        ConvertInstValField(text.mid(from, end - from), values[index++]);
        from = end + 1;
    }
}

// Field as a decimal number with the record's separator; "+" and "-" signs are accepted.
double FieldToFloat(const QString &field, QChar sep)
{
    QString t = field;
    // With a separator such as the comma, a field that contains a dot is refused, as replacing the
    // comma would otherwise let 1.5 pass for a value in the wrong notation. A null separator means
    // the dot.
    if (!sep.isNull() && sep != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return STR_TO_FLOAT_DEF_VALUE;
        t.replace(sep, QLatin1Char('.'));
    }
    return StrToFloatDef(t, STR_TO_FLOAT_DEF_VALUE);
}

}  // namespace

int32_t GetSizeOfModbusRegAddr(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr)
{
    const uint8_t type = GetTypeOfModbusRegAddr(modbus, uRegAddr);
    return type < aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE.size()
               ? aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE[type]
               : 0;
}

uint8_t GetTypeOfModbusRegAddr(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr)
{
    const TModbusRTU_RegisterDef *def = FindDef(modbus, uRegAddr);
    return def ? def->uDataType : 0;
}

// For the Modbus types this replaces all value entries, so a table built earlier no longer matches
// them until BuildInstValueTable runs again.
int32_t InitDefaultCmd4InstValues(TInterpreterSettings &s, TReaderCmd &defCmd)
{
    const QString &name = s.sInterpreter;
    if (IsType(name, enROTRONIC_HYGRO_CLIP_2_INTERPRETER))
        return 0;  // the step function sends the probe's own request
    const TModbusRTU_Interpreter &mb = s.ModbusRTU;
    if (IsType(name, enMODBUS_RTU_INTERPRETER)) {
        BuildModbusEntries(s);
        SetModbusEntries(defCmd.sCmd, mb.iSlaveAddress, aMODBUS_FCT_CODES[enFCT_CODE_READ_INPUT_REGS],
                         uint16_t(mb.iPollStartAddress), PollRegisterCount(mb), QString());
        return 0;
    }
    if (IsType(name, enMODBUS_RTU_TCP_IP_INTERPRETER)) {
        BuildModbusEntries(s);
        const TModbusMBAP_Header &h = s.ModbusMBAP_Header;
        SetModbusMBAPEntries(defCmd.sCmd, h.uTransaction_ID, h.uProtocol_ID, h.uUnit_ID,
                             aMODBUS_FCT_CODES[enFCT_CODE_READ_INPUT_REGS], uint16_t(mb.iPollStartAddress),
                             PollRegisterCount(mb), QString());
        return 0;
    }
    defCmd.bCmd4AutoInstVal = s.bDeviceWithAutoInstValues;
    defCmd.sCmd = s.sCmdMomentanwerte;
    // These two types append a telegram number to the command, and only if it reads as a number;
    // otherwise the command is sent without it.
    const bool teleNrType = IsType(name, enVAREK_INTERPRETER) || IsType(name, enELKA_KNX_GATEWAY_RS232_INTERPRETER);
    if (teleNrType && !s.sTeleNrMomentanwerte.isEmpty() &&
        StrToInt64Def(s.sTeleNrMomentanwerte, STR_TO_INT64_DEF_VALUE) != STR_TO_INT64_DEF_VALUE)
        defCmd.sCmd += s.sTeleNrMomentanwerte;
    return 0;
}

void BuildInstValueTable(const TInterpreterSettings &s, QList<TInstMeasVal> &values)
{
    // Without entries the table stays as it is; it is not emptied.
    if (s.aConfigInstValues.isEmpty())
        return;
    values.resize(s.aConfigInstValues.size());
    for (qsizetype i = 0; i < s.aConfigInstValues.size(); ++i) {
        TInstValueEntryFields f;
        GetFormatEntries(s.aConfigInstValues[i], f);
        int type = 0;
        for (int t = enFLOAT; t <= enINT_BIN; ++t)
            if (f.sFormatTypeStr == QLatin1String(aINTERPRETER_TELE_ITEM_FORMAT_TYPES[size_t(t)]))
                type = t;
        // The record keeps its place although it is not described, because fields and the status
        // row are matched to records by position.
        if (type == 0)
            continue;
        QStringList parts;
        DecodeNameStr(f.sBezeichnerStr, parts);
        TInstMeasVal &v = values[i];
        v.bType = uint8_t(type);
        v.cDezimalTrennzeichen = f.cDezimalTrennzeichen;
        // The first part is taken as the name only if the text splits into exactly three parts;
        // otherwise the whole text is the name.
        v.sBezeichner = parts.size() == 3 ? parts[0] : f.sBezeichnerStr;
        v.sPreText = f.sPreText;
        v.dVal = 0.0;
        v.sText.clear();
        // A missing or unreadable address becomes -1, which GetInstValFromString passes over.
        v.iModbusRegAddr = StrToIntDef(f.sModbusRegAddr, -1);
        v.bSigned = !(v.iModbusRegAddr >= 0 && v.iModbusRegAddr <= 0xFFFF &&
                      GetTypeOfModbusRegAddr(s.ModbusRTU, uint16_t(v.iModbusRegAddr)) == enU64);
    }
}

void ConvertInstValField(const QString &field, TInstMeasVal &v)
{
    switch (v.bType) {
    case enFLOAT:
        v.dVal = FieldToFloat(field, v.cDezimalTrennzeichen);
        v.bValid = v.dVal != STR_TO_FLOAT_DEF_VALUE;
        break;
    case enTEXT:
        v.sText = field;
        v.bValid = true;
        break;
    case enINT:
    case enINT_HEX: {
        // A field that does not convert is invalid, as a float is.
        bool ok = false;
        if (v.bType == enINT) {
            const int32_t n = StrToIntDef(field, STR_TO_INT_DEF_VALUE);
            ok = n != STR_TO_INT_DEF_VALUE;
            v.iVal = n;
        } else {
            constexpr uint32_t kBad = 0xFFFFFFFFu;
            const uint32_t n = HexStrToIntDef(field, kBad);
            // The error value is also the legal number FFFFFFFF, so the text itself decides
            // whether the conversion failed.
            ok = n != kBad || field.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0;
            // Going through int32_t makes the field a signed 32-bit number: FFFFFFFE is stored as
            // -2, and ValueText turns it back into the same 32 bits.
            v.iVal = ok ? int64_t(int32_t(n)) : STR_TO_INT_DEF_VALUE;
        }
        v.sText = field;
        v.bValid = ok;
        break;
    }
    default:
        break;
    }
}

int32_t GetInstValFromString(const QByteArray &paraResult, const TInterpreterSettings &s,
                             QList<TInstMeasVal> &values, bool &ran)
{
    ran = false;
    const QString &name = s.sInterpreter;
    if (IsType(name, enMODBUS_RTU_INTERPRETER) || IsType(name, enMODBUS_RTU_TCP_IP_INTERPRETER)) {
        // The bytes only show that an answer came; the values are read from the register
        // definitions, which have to be decoded before this call.
        if (paraResult.isEmpty() || values.isEmpty())
            return 0;
        for (TInstMeasVal &v : values)
            if (v.iModbusRegAddr != -1)
                ApplyModbusValue(s.ModbusRTU, v);
        ran = true;
        return 0;
    }
    const QString text = Win1252::toUnicode(paraResult);
    if (IsType(name, enROTRONIC_HYGRO_CLIP_2_INTERPRETER)) {
        if (text.isEmpty() || values.isEmpty())
            return 0;
        ParseSemicolonFields(text, values);
        ran = true;
        return 0;
    }
    const int32_t res = ParseTelegram(text, s, values);
    ran = res == 0;
    return res;
}

void MarkInstValuesAsInvalid(QList<TInstMeasVal> &values)
{
    for (TInstMeasVal &v : values)
        v.bValid = false;
}

// Undoes the 1-based index set by BuildModbusEntries; an index of 0 gives -1 and so also means no
// status row.
int32_t InstValStatusRow(const TInterpreterSettings &s)
{
    return s.aConfigSensorStatus.isEmpty() ? -1 : s.aConfigSensorStatus[0].iIndexOfStatus - 1;
}
