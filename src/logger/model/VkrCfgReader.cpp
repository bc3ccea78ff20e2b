/*
 * Fills device, channel and general-settings records from INI text by means of three tables, whose
 * rows tie a key to a record field, a conversion rule and a default. The entry function walks the
 * section names in file order, picks table and slot from the name and hands them to ReadSection,
 * which looks up every row's key and lets ReadKey convert and store the value. The Get_ functions
 * run single values through the same general-settings rows, so they agree with a full read.
 */
#include "logger/model/VkrCfgReader.h"

#include "core/FieldCodecs.h"
#include "core/TMemIniFile.h"
#include "core/Win1252.h"
#include "logger/model/VkrTables.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <string_view>
#include <variant>

namespace {

// How a key's value text becomes its field.
enum class KeyRule : uint8_t {
    Int,          // a number from lo to hi, else the default
    Int64,        // any 64-bit number as its low 32 bits (either signedness), else the default
    Invert,       // any number: true unless 0; not a number: false
    Flag,         // "1": true, anything else false
    Code,         // a number's low 8 bits, else the default
    FirstChar,    // the first character; empty: ';'
    Text,         // the first hi bytes, zero filled
    StationName,  // as Text, filled with blanks
    ReqCmd,       // "#hh" escapes resolved, then as Text
    Rpn,          // a token text: ends with a blank, then as Text
    Choice,       // the index of the equal row of a code table, else the default
};

// A pointer to one field of the record, whatever its type. The list must name every field type the
// tables use: a text field of a new length does not compile until its array size is added here.
template <typename Rec>
using FieldRef =
    std::variant<uint8_t Rec::*, uint16_t Rec::*, int32_t Rec::*, uint32_t Rec::*, bool Rec::*,
                 std::array<uint8_t, 5> Rec::*, std::array<uint8_t, 7> Rec::*, std::array<uint8_t, 9> Rec::*,
                 std::array<uint8_t, 10> Rec::*, std::array<uint8_t, 11> Rec::*, std::array<uint8_t, 16> Rec::*,
                 std::array<uint8_t, 32> Rec::*, std::array<uint8_t, 38> Rec::*, std::array<uint8_t, 128> Rec::*>;

// One table line. Which of lo, hi, def and choices count depends on the rule; the helpers below
// fill them so that the tables need not spell out the unused ones.
template <typename Rec>
struct KeyRow {
    const char *key;
    KeyRule rule;
    FieldRef<Rec> field;
    // Lower bound, inclusive; only the Int rule reads it.
    int64_t lo = 0;
    int64_t hi = 0;  // texts: the bytes used of the field
    int64_t def = 0;
    // A view, not a copy: the code table it points into must live as long as the row.
    std::span<const char *const> choices{};
};

// The bounds and the default must fit the field's type, because ReadKey casts the result to it
// without a further check.
template <typename Rec, typename T>
constexpr KeyRow<Rec> Int(const char *key, T Rec::*field, int64_t lo, int64_t hi, int64_t def)
{
    return {key, KeyRule::Int, field, lo, hi, def};
}

// A 32-bit integer: a number outside the field's range takes the default.
template <typename Rec, typename T>
constexpr KeyRow<Rec> Whole(const char *key, T Rec::*field, int64_t def)
{
    return {key, KeyRule::Int, field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), def};
}

// A 64-bit integer kept as its low 32 bits, so that a field the logger writes in the other
// signedness ("-1" for 4294967295) reads back as the same bits.
template <typename Rec, typename T>
constexpr KeyRow<Rec> Low32(const char *key, T Rec::*field, int64_t def)
{
    static_assert(sizeof(T) == 4);
    return {key, KeyRule::Int64, field, 0, 0, def};
}

// With used smaller than N, the bytes from used onward are never written by a read.
template <typename Rec, std::size_t N>
constexpr KeyRow<Rec> Text(const char *key, std::array<uint8_t, N> Rec::*field, KeyRule rule = KeyRule::Text,
                           std::size_t used = N)
{
    return {key, rule, field, 0, static_cast<int64_t>(used), 0};
}

// For the rules that ignore the bounds; the 0 and 255 set here are not consulted by Code, Invert,
// Flag or FirstChar.
template <typename Rec, typename T>
constexpr KeyRow<Rec> Rule(const char *key, KeyRule rule, T Rec::*field, int64_t def = 0)
{
    return {key, rule, field, 0, 255, def};
}

// The stored number is the position in the code table, so reordering that table changes what
// existing texts read as.
template <typename Rec, std::size_t N>
constexpr KeyRow<Rec> Choice(const char *key, int32_t Rec::*field, const TextTable<N> &codes, int64_t def)
{
    return {key, KeyRule::Choice, field, 0, 0, def, std::span<const char *const>(codes.rows)};
}

using D = DeviceDesc_t;
using C = ChannelDesc_t;
using G = tVKR_GeneralSettings;

// The array size must equal the number of rows. With too few rows the rest would be filled with
// null keys and null field pointers, which ReadKey would then use. The same holds for the two
// tables below.
constexpr std::array<KeyRow<D>, 17> kDeviceKeys{{
    Int("Type", &D::uDevType, 0, 18, enDevType_NONE),
    Int("ComPortNo", &D::uComPortNo, 0, 4, COM_NONE),
    Int("ComPortType", &D::uComPortTyp, 0, 3, 0),
    Int("InterpreterType", &D::uInterpreterTyp, 0, 1, 0),
    Int("BusID", &D::uBusID, 0, 255, 0),
    Text("ReqCmd", &D::uReqCmd, KeyRule::ReqCmd),
    Text("DescStr", &D::uDescStr),
    Int("Term", &D::uTerminationTyp, 0, 4, 0),
    Int("DFrm", &D::uDataFrame, 0, 5, 1),
    Int("Cks", &D::uChecksumTyp, 0, 2, 0),
    Rule("SCT", KeyRule::Code, &D::uSepCharTele, ';'),
    Rule("SCT-Cks", KeyRule::Code, &D::uSepCharChecksum, '*'),
    Int("Cks-FC", &D::uFirstCharChecksum, 0, 255, 0),
    Int("TO", &D::uTimeout, 0, 255, 0),
    Int("DlyRec", &D::uDelayAfterReceive, 0, 255, 0),
    Int("SCT-Cks 2", &D::uSepCharChecksumAfterChecksum, 0, 255, 0),
    Int("ATO", &D::uAutoTeleOutput, 0, 255, 0),
}};

// Gains, digit counts and several indexes default to 1 rather than 0, so a section without these
// keys still yields a factor of 1. Text rows have no default of their own.
constexpr std::array<KeyRow<C>, 63> kChannelKeys{{
    Text("Name_ger", &C::uChName_ger),
    Text("Unit_ger", &C::uChUnit_ger),
    Text("Name_eng", &C::uChName_eng),
    Text("Unit_eng", &C::uChUnit_eng),
    Text("RPN", &C::uRPN_Formula, KeyRule::Rpn),
    Low32("MaxCntVal", &C::uCntMaxVal, 0),
    Low32("MaxVal", &C::sMaxVal, 0),
    Int("MaxVSc", &C::uMaxVal_Scale, 0, 255, 0),
    Int("MaVD", &C::uMaxPercDev, 0, 255, 0),
    Low32("MinVal", &C::sMinVal, 0),
    Int("MinVSc", &C::uMinVal_Scale, 0, 255, 0),
    Int("MiVD", &C::uMinPercDev, 0, 255, 0),
    Int("Type", &C::uChType, 0, 12, enChType_NONE),
    Int("Tx83Type", &C::uTX83_Type_Index, 0, 255, 0),
    Int("Tx83Unit", &C::uTX83_Unit_Index, 0, 255, 0),
    Int("TelUnit", &C::uTeleInput_TX83_Unit_Index, 0, 255, 0),
    Int("M_MDB_RA", &C::uMdbRegAddr, 0, 65535, 0),
    Int("MDB_RA", &C::uModbusRTU_RegAddr, 0, 65535, 0),
    Int("MDB_DT", &C::uModbusRTU_DataType, 0, 255, 0),
    Int("MDB_BO", &C::uModbusRTU_RegByteOrder, 0, 3, 0),
    Int("TEL_DT", &C::uTele_DataType, 0, 8, 0),
    Int("SST", &C::uVarekSerialSyncType, 0, 4, 0),
    Int("WebCtrlType", &C::uWebCtrlType, 0, 3, 0),
    Int("TotDig", &C::uTotDigits, 0, 255, 1),
    Int("PostDig", &C::uPostDigits, 0, 255, 1),
    Low32("PreScaleGa", &C::sPreScaleGain, 1),
    Low32("GaA", &C::sGain_1, 1),
    Int("GaA_Lcd", &C::uGain1_Lcd_Scale, 0, 255, 1),
    Rule("GaA_Inv", KeyRule::Invert, &C::bGain1_Invert),
    Text("GaA_Unit", &C::uGain1_Unit),
    Low32("GaB", &C::sGain_2, 1),
    Int("GaB_Lcd", &C::uGain2_Lcd_Scale, 0, 255, 1),
    Rule("GaB_Inv", KeyRule::Invert, &C::bGain2_Invert),
    Text("GaB_Unit", &C::uGain2_Unit),
    Low32("GaC", &C::sGain_3, 1),
    Int("GaC_Lcd", &C::uGain3_Lcd_Scale, 0, 255, 1),
    Rule("GaC_Inv", KeyRule::Invert, &C::bGain3_Invert),
    Text("GaC_Unit", &C::uGain3_Unit),
    Low32("GaD", &C::sGain_4, 1),
    Int("GaD_Lcd", &C::uGain4_Lcd_Scale, 0, 255, 1),
    Rule("GaD_Inv", KeyRule::Invert, &C::bGain4_Invert),
    Text("GaD_Unit", &C::uGain4_Unit),
    Low32("Of", &C::sOffset, 1),
    Int("Of_Lcd", &C::uOffset_Lcd_Scale, 0, 255, 1),
    Rule("Of_Inv", KeyRule::Invert, &C::bOffset_Invert),
    Text("Of_Unit", &C::uOffset_Unit),
    Int("TelSPos", &C::uTeleStartPos, 0, 65535, 1),
    Int("TelLen", &C::uTeleLen, 0, 255, 1),
    Int("TelPostDotLen", &C::uTelePostDotLen, 0, 255, 1),
    Rule("TelSepCh", KeyRule::FirstChar, &C::uTeleSepChar, ';'),
    Int("DevDescInd", &C::uDevDescIndex, 0, 255, 1),
    Int("ChDescInd", &C::uChDescIndex, 0, 255, CH_DESC_INDEX_NONE),
    Int("ChDescIndWsWd", &C::uCh_WD_WS_DescIndex, 0, 255, CH_DESC_INDEX_NONE),
    Int("AdcCh", &C::uAdcChannel, 0, 255, 1),
    Int("AdcPT100", &C::uAdcCh_PT100, 0, 7, 1),
    Int("AdcChType", &C::uAdcCh_Type, 0, 17, 1),
    Int("CalcInt", &C::uCalcInt, 0, 24, enStoreInt_1min),
    Int("MeasInt", &C::uMeasInt, 0, 24, enMeasInt_1s),
    Int("SensSupply", &C::uSensorSupply, 0, 6, 0),
    Int("SensSupplyPreDelay", &C::uSensorSupply_PreDelay, 0, 16, 0),
    Int("Archiving", &C::uArchiving, 0, 1, 1),
    Int("Active", &C::uActive, 0, 1, 1),
    Int("ArchInd", &C::uArchIndex, 0, 255, 1),
}};

// A time of day HHMMSS; the bound does not look at minutes and seconds.
inline constexpr int64_t kTimeSliceMax = 245959;
// Noon, used for both the begin and the end of a slice, so a slice with neither key has equal
// ends.
inline constexpr int64_t kTimeSliceDefault = 120000;

// GenSettValue finds rows here by their key text, so renaming a key needs the same change in the
// Get_ function that asks for it.
constexpr std::array<KeyRow<G>, 55> kGenSettKeys{{
    Choice("USB_BR", &G::iUSB_Baudrate_Index, TBaudrates_USB_VKR_str, enUSB_BR_115200),
    Choice("USB_FRM", &G::iUSB_Framing_Index, TFramings_COM_USB_From_VKR_str, enFraming_8N1),
    Choice("COM1_BR", &G::iCOM1_Baudrate_Index, TBaudrates_COM1_VKR_str, enCOM1_BR_9600),
    Choice("COM1_FRM", &G::iCOM1_Framing_Index, TFramings_COM1_From_VKR_str, enFraming_8N1),
    Choice("COM2_BR", &G::iCOM2_Baudrate_Index, TBaudrates_COM2_VKR_str, enCOM2_BR_9600),
    Choice("COM2_FRM", &G::iCOM2_Framing_Index, TFramings_COM2_From_VKR_str, enFraming_8N1),
    Low32("IP-A", &G::uIP_Address, 0),
    Low32("IP-SNM", &G::uIP_Subnetmask, 0),
    Low32("IP-GW", &G::uIP_Gateway, 0),
    Low32("WL_IP-A", &G::uWL_IP_Address, 0),
    Low32("WL_IP-SNM", &G::uWL_IP_Subnetmask, 0),
    Low32("WL_IP-GW", &G::uWL_IP_Gateway, 0),
    Low32("A-ID", &G::uArchID, 0),
    Low32("AB", &G::uAB_no, 0),
    Low32("mm", &G::uPara_mm_CFG, DEF_mm_cfg),
    Text("StName", &G::uStationName, KeyRule::StationName),
    Rule("PwrSave", KeyRule::Flag, &G::bPowerSaveMode),
    Rule("Linux", KeyRule::Flag, &G::bLINUX_Board_Available),
    Rule("DHCP", KeyRule::Flag, &G::bLINUX_Use_DHCP),
    Rule("NTP", KeyRule::Flag, &G::bLINUX_Use_NTP),
    Rule("WL_DHCP", KeyRule::Flag, &G::bLINUX_WLAN_Use_DHCP),
    Text("WL_SSID", &G::uWLAN_SSID),
    Text("NTP_IP-A", &G::uNTP_IP_Addr),
    Text("WL_PSK", &G::uWLAN_PSK),
    Int("DispOff", &G::uDisplayOff, 0, 5, enDispOff_never),
    Int("SensSupply", &G::uSensorSupply, 0, 6, enChSensSupply_NONE),
    Int("TS1B", &G::uTS1_Begin, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS1E", &G::uTS1_End, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS1O", &G::uTS1_Output, 0, 255, 0),
    Int("TS2B", &G::uTS2_Begin, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS2E", &G::uTS2_End, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS2O", &G::uTS2_Output, 0, 255, 0),
    Int("TS3B", &G::uTS3_Begin, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS3E", &G::uTS3_End, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS3O", &G::uTS3_Output, 0, 255, 0),
    Int("TS4B", &G::uTS4_Begin, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS4E", &G::uTS4_End, 0, kTimeSliceMax, kTimeSliceDefault),
    Int("TS4O", &G::uTS4_Output, 0, 255, 0),
    Text("GUID", &G::uStrGUID),
    // The last byte of the two format fields is not part of the text and keeps what it held.
    Text("TimeFrm", &G::uStrTimeFormat, KeyRule::Text, _VKR_TIME_FORMAT_LEN_),
    Text("DateFrm", &G::uStrDateFormat, KeyRule::Text, _VKR_DATE_FORMAT_LEN_),
    Int("DateSyn", &G::uSyncDateChInd, 0, 254, CH_DESC_INDEX_NONE),
    Int("TimeSyn", &G::uSyncTimeChInd, 0, 254, CH_DESC_INDEX_NONE),
    Whole("StsH", &G::sStationHeight, 0),
    Int("GaStsH", &G::uGainStatHeight_Lcd_Scale, 0, 255, 0),
    Whole("CoVa2", &G::sConst2, 0),
    Int("GaCoVa2", &G::uGainConst2_Lcd_Scale, 0, 255, 0),
    Whole("CoVa3", &G::sConst3, 0),
    Int("GaCoVa3", &G::uGainConst3_Lcd_Scale, 0, 255, 0),
    Whole("VVa1", &G::sVar1, 0),
    Int("GaVVa1", &G::uGainVar1_Lcd_Scale, 0, 255, 0),
    Whole("VVa2", &G::sVar2, 0),
    Int("GaVVa2", &G::uGainVar2_Lcd_Scale, 0, 255, 0),
    Whole("VVa3", &G::sVar3, 0),
    Int("GaVVa3", &G::uGainVar3_Lcd_Scale, 0, 255, 0),
}};

// The number a key's value stands for, or nothing when its field gets no number.
template <typename Rec>
std::optional<int64_t> NumberOf(const KeyRow<Rec> &row, const QString &value)
{
    // Parsed once for the rules that need a number; Flag, FirstChar and Choice look at the text
    // itself.
    const std::optional<int64_t> n = ParseVkrCfgInteger(value);
    switch (row.rule) {
    case KeyRule::Int:
        // A number out of range is not clamped: "7" for ComPortNo gives COM_NONE, not 4.
        return n && *n >= row.lo && *n <= row.hi ? *n : row.def;
    case KeyRule::Int64:
        // Going through uint32_t keeps just the low half: "-1" becomes 4294967295, which the cast
        // in ReadKey turns back into -1 for a signed field, and "4294967296" becomes 0.
        return n ? static_cast<int64_t>(static_cast<uint32_t>(*n)) : row.def;
    case KeyRule::Code:
        // The default is for text that is no number; a large number is cut instead, so "300" gives
        // 44.
        return n ? *n & 0xFF : row.def;
    case KeyRule::Invert:
        // A missing key arrives as "?", which is no number and so reads as false; "-1" reads as
        // true.
        return n && *n != 0 ? 1 : 0;
    case KeyRule::Flag:
        // Compared as text, so "01" and "+1" are false although they parse as 1.
        return value == QLatin1String("1") ? 1 : 0;
    case KeyRule::FirstChar:
        // Only empty text gives ';'. The "?" read for a missing key is not empty and is stored as
        // '?'.
        return !value.isEmpty() ? static_cast<uint8_t>(Win1252::fromUnicode(value.left(1)).at(0)) : int64_t{';'};
    case KeyRule::Choice: {
        // The whole text must match, letter case and blanks included; with equal codes in the
        // table the first one wins.
        const auto it = std::find_if(row.choices.begin(), row.choices.end(),
                                     [&](const char *code) { return value == QLatin1String(code); });
        return it == row.choices.end() ? row.def : it - row.choices.begin();
    }
    default:
        // Text rules have no number, so callers fall back to the row's default.
        return std::nullopt;
    }
}

// The bytes a text key's value stands for, before they are fitted into the field.
template <typename Rec>
QByteArray TextOf(const KeyRow<Rec> &row, const QString &value)
{
    // Works on Unicode text and converts to Windows-1252 last, so the length limit in ReadKey
    // counts bytes of the converted text.
    QString text = value;
    if (row.rule == KeyRule::ReqCmd) {
        QString resolved;
        ParseString(text, resolved);
        // The closing blank is added before the text is cut to the field, and not to an empty
        // formula or to the "?" of a missing key. "A B +" becomes "A B + ", while a text already
        // ending in a blank stays as it is.
        text = resolved;
    } else if (row.rule == KeyRule::Rpn && !text.isEmpty() && text != QLatin1String("?") &&
               !text.endsWith(u' ')) {
        text += u' ';
    }
    return Win1252::fromUnicode(text);
}

template <typename Rec>
void ReadKey(Rec &record, const KeyRow<Rec> &row, const QString &value)
{
    // Calls the lambda with the member pointer the row holds. It is compiled once for each type in
    // FieldRef, and if constexpr keeps the number code away from arrays and the text code away
    // from integers.
    std::visit(
        [&](auto member) {
            auto &field = record.*member;
            using F = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_integral_v<F>) {
                // The integer branch also covers bool fields, where the 1 or 0 from NumberOf
                // becomes true or false.
                field = static_cast<F>(NumberOf(row, value).value_or(row.def));
            } else {
                const QByteArray bytes = TextOf(row, value);
                const uint8_t fill = row.rule == KeyRule::StationName ? uint8_t{' '} : uint8_t{0};
                // The smaller of the two lengths bounds the loop, so a row asking for more bytes
                // than the field has cannot write past it.
                const auto used = std::min<std::size_t>(static_cast<std::size_t>(row.hi), field.size());
                // Every used byte is written, either from the text or with the fill, so nothing of
                // a longer earlier text remains. A text that takes up all used bytes gets no
                // closing zero, so readers of the field must go by its length.
                for (std::size_t i = 0; i < used; ++i)
                    field[i] = i < static_cast<std::size_t>(bytes.size()) ? static_cast<uint8_t>(bytes[qsizetype(i)])
                                                                           : fill;
            }
        },
        row.field);
}

// Walks the table, not the section: a key in the text without a row is ignored, and a row without
// a key in the text still sets its field.
template <typename Rec, std::size_t N>
void ReadSection(const TMemIniFile &ini, const QString &section, Rec &record, const std::array<KeyRow<Rec>, N> &keys)
{
    // A missing key reads as "?": no number for numeric keys, the text "?" for text keys.
    for (const KeyRow<Rec> &row : keys)
        ReadKey(record, row, ini.ReadString(section, QLatin1String(row.key), QStringLiteral("?")));
}

// The slot a section name's number gives, when it is a number within 0..count-1.
std::optional<int> SlotOf(const QString &number, int count)
{
    // The number rules also admit "07" and "+7", so "Device07" fills slot 7 just as "Device7"
    // does, and the later of the two in the text wins.
    const std::optional<int64_t> n = ParseVkrCfgInteger(number);
    // The range is tested on the 64-bit number, before narrowing, so a huge number cannot wrap
    // round into a valid slot.
    if (!n || *n < 0 || *n >= count)
        return std::nullopt;
    return static_cast<int>(*n);
}

// What the general-settings key would store for the value text.
int GenSettValue(const char *key, const QString &value)
{
    // The key must be in the table, since the search result is used without a test for the end.
    const auto row = std::find_if(kGenSettKeys.begin(), kGenSettKeys.end(),
                                  [&](const KeyRow<G> &r) { return std::string_view(r.key) == key; });
    return static_cast<int>(NumberOf(*row, value).value_or(row->def));
}

const QString kGenSett = QStringLiteral("GenSett");
const QString kDevice = QStringLiteral("Device");
const QString kChannel = QStringLiteral("Channel");

}  // namespace

// Strict on purpose of the callers' defaults: whatever it turns down makes a numeric key take its
// default and a section name unrecognised.
std::optional<int64_t> ParseVkrCfgInteger(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    // from_chars does not accept a leading '+', so it is skipped by hand.
    if (first != last && *first == '+') {
        ++first;
        // from_chars takes a "-" itself; after a "+" it would make "+-5" a number.
        if (first != last && *first == '-')
            return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    // An empty text, a lone sign and a number beyond 64 bits fail through ec. Characters left over
    // after the digits, as in "12a", show up as end before last.
    if (ec != std::errc() || end != last)
        return std::nullopt;
    // toLatin1 turns a character beyond Latin-1 into '?', which never passes as a digit.
    return value;
}

// This and the next five functions answer with a table index, not with the rate or framing itself.
int Get_USB_BaudrateIndex(const QString &sVal)
{
    return GenSettValue("USB_BR", sVal);
}

int Get_USB_FramingIndex(const QString &sVal)
{
    return GenSettValue("USB_FRM", sVal);
}

int Get_COM1_BaudrateIndex(const QString &sVal)
{
    return GenSettValue("COM1_BR", sVal);
}

int Get_COM1_FramingIndex(const QString &sVal)
{
    return GenSettValue("COM1_FRM", sVal);
}

int Get_COM2_BaudrateIndex(const QString &sVal)
{
    return GenSettValue("COM2_BR", sVal);
}

int Get_COM2_FramingIndex(const QString &sVal)
{
    return GenSettValue("COM2_FRM", sVal);
}

// A number range rather than a code table: "3" gives 3, while "6" gives enDispOff_never.
int Get_DisplayOff_Index(const QString &sVal)
{
    return GenSettValue("DispOff", sVal);
}

// Numbers 0 to 6 come back unchanged; anything else gives enChSensSupply_NONE.
int Get_SensSupply(const QString &sVal)
{
    return GenSettValue("SensSupply", sVal);
}

QStringList VkrCfgSectionNames(const QByteArray &text)
{
    // The same line rules as TMemIniFile, which folds the names and merges equal ones.
    QStringList names;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // The last line may lack a line feed; taking the text's end here also makes the loop stop
        // after it.
        if (end < 0)
            end = text.size();
        // Trimming also removes the carriage return of a CR LF line end, without which the test
        // for ']' would fail.
        const QString line = Win1252::toUnicode(text.mid(start, end - start)).trimmed();
        start = end + 1;
        // A line that passes both tests has at least two characters, so the length given to mid is
        // never negative. "[]" yields an empty name.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            names.append(line.mid(1, line.size() - 2).trimmed());
    }
    return names;
}

// Values come from the parsed INI object, but the names come from the raw text, because only there
// do they keep their letter case. A section that appears twice is simply read twice.
int GetDevChaDescListsFromIniString(tDeviceDescList *DeviceDescList, tChannelDescList *ChannelDescList,
                                    const QByteArray &sLoggerCfgIniText, tVKR_GeneralSettings &GenSettings)
{
    TMemIniFile ini;
    ini.SetText(sLoggerCfgIniText);
    int result = 0;
    for (const QString &name : VkrCfgSectionNames(sLoggerCfgIniText)) {
        // Seven characters is the length of "GenSett" and "Device0", the shortest names with a
        // meaning. Shorter ones are passed over and leave the result as it is.
        if (name.size() < 7)
            continue;
        if (name == kGenSett) {
            ReadSection(ini, name, GenSettings, kGenSettKeys);
        } else if (name.startsWith(kDevice)) {
            // The number is checked before the list pointer, so a bad device number gives -1 even
            // when the device list is null.
            const std::optional<int> slot = SlotOf(name.mid(kDevice.size()), MAX_NUM_DEVICES);
            if (!slot)
                result = -1;
            else if (DeviceDescList)
                ReadSection(ini, name, (*DeviceDescList)[*slot], kDeviceKeys);
        } else if (name.startsWith(kChannel.left(6)) && name.size() > 7) {
            // The seventh character is not compared: "ChanneX7" is channel 7.
            const std::optional<int> slot = SlotOf(name.mid(7), MAX_NUM_CHANNELS);
            // As with devices, the slot is judged first and a null list only skips the reading.
            if (!slot)
                result = -1;
            else if (ChannelDescList)
                ReadSection(ini, name, (*ChannelDescList)[*slot], kChannelKeys);
        } else {
            // A bare "Channel" ends up here too, as it has no number. The loop goes on, so the
            // sections after an unknown one are still loaded and -1 does not mean that nothing was
            // read.
            result = -1;
        }
    }
    return result;
}

int GetDevChaDescListsFromIniString(tDeviceDescList *DeviceDescList, tChannelDescList *ChannelDescList,
                                    const QString &sLoggerCfgIniFileName, tVKR_GeneralSettings &GenSettings)
{
    // Opened without text mode; line ends are dealt with when the text is split.
    QFile file(sLoggerCfgIniFileName);
    if (!file.open(QIODevice::ReadOnly))
        return VKR_CFG_READ_FILE_ERROR;
    const QByteArray text = file.readAll();
    // readAll can hand back part of a file when reading fails, so the error is tested before any
    // record is touched.
    if (file.error() != QFileDevice::NoError)
        return VKR_CFG_READ_FILE_ERROR;
    return GetDevChaDescListsFromIniString(DeviceDescList, ChannelDescList, text, GenSettings);
}

// Works by elimination: each permitted name is struck out once, and whatever is left makes the
// list invalid. After a failed elimination the list holds just the offending names.
bool Check_Vkr_Sections_Cfg(QStringList &slList)
{
    if (slList.size() < 2 || slList.size() > 1 + MAX_NUM_DEVICES + MAX_NUM_CHANNELS)
        return false;
    // removeOne takes out a single entry, so a second "GenSett" stays behind and fails the check.
    // A missing name is no error.
    slList.removeOne(kGenSett);
    for (int i = 0; i < MAX_NUM_DEVICES; ++i)
        slList.removeOne(kDevice + QString::number(i));
    // Names are compared as exact text, so "Channel07" stays in the list although the reader would
    // accept it as slot 7.
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        slList.removeOne(kChannel + QString::number(i));
    return slList.isEmpty();
}
