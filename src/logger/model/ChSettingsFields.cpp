/*
 * Maps each control of the channel settings to functions that show, store and compare its part of
 * a channel record. The templates take member pointers and so produce plain functions, whose
 * addresses fill the constant table Fields. StoreChSettingsField looks up the row by control name
 * and calls its store function, which parses the text, checks the range and only then writes. The
 * functions at the end derive texts and defaults from a record or a code without changing
 * anything.
 */
#include "logger/model/ChSettingsFields.h"

#include "core/Tx83Names.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "ui/Language.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Keeps the table's order, because a combo's row number is the very byte that StoreIndex writes
// and ByteIndex reads back.
template <std::size_t N>
QStringList Rows(const TextTable<N> &t)
{
    QStringList l;
    for (int i = 0; i < t.Count(); ++i)
        l << t.Text(i);
    return l;
}

// The language is asked at each call, so rows fetched before a language switch stay in the old
// language until they are fetched again.
QStringList UnitRows()
{
    return IsGermanLanguage() ? Rows(TX83_UnitID_List_DEU) : Rows(TX83_UnitID_List_ENG);
}
QStringList TypeRows()
{
    return IsGermanLanguage() ? Rows(TX83_TypeID_List_DEU) : Rows(TX83_TypeID_List_ENG);
}
// Taking the table as a template argument leaves a function without parameters, which is what the
// items pointer of a row requires.
template <const auto &Table>
QStringList TableRows()
{
    return Rows(Table);
}

// The C locale gives a decimal point whatever the user's locale, and the shortest form is the
// fewest digits that read back as the same double, so 0.1 shows as "0.1" without a rounding tail.
QString Shortest(double v)
{
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

// Compares the stored values, not the texts shown for them.
template <auto M>
bool Differs(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    return a.*M != b.*M;
}

// A byte field is promoted to int here, so 65 appears as "65" and not as a character.
template <auto M>
QString IntText(const ChannelDesc_t &c)
{
    return QString::number(c.*M);
}

// An integer field: the whole text in decimal, within the field's width.
template <auto M, long long Max>
ChStoreResult StoreInt(ChannelDesc_t &c, const QString &t, int)
{
    const auto v = ReadDotInteger(t);
    if (!v)
        return ChStoreResult::NotANumber;
    // Must come before the cast: in a byte field with Max 255, an entry of 256 would otherwise
    // wrap to 0. Max is a long long so that the full 32-bit range up to 4294967295 can be given.
    if (*v < 0 || *v > Max)
        return ChStoreResult::OutOfRange;
    // decltype of a member-pointer access is a reference, which has to be stripped to get the
    // field's value type.
    c.*M = static_cast<std::remove_reference_t<decltype(c.*M)>>(*v);
    return ChStoreResult::Stored;
}

template <auto M>
int ByteIndex(const ChannelDesc_t &c)
{
    return c.*M;
}

// A combo's item index; no selection keeps the field.
template <auto M>
ChStoreResult StoreIndex(ChannelDesc_t &c, const QString &, int i)
{
    // Kept is no error: -1 stands for no selection, and an index above 255 has no place in the
    // byte.
    if (i < 0 || i > 255)
        return ChStoreResult::Kept;
    c.*M = static_cast<uint8_t>(i);
    return ChStoreResult::Stored;
}

template <auto M>
ChStoreResult StoreFlag(ChannelDesc_t &c, const QString &, int i)
{
    // An index of 0 or below clears the flag, unlike StoreIndex, where a negative index leaves the
    // field alone.
    c.*M = i > 0 ? 1 : 0;
    return ChStoreResult::Stored;
}

// The limits keep their scale in a byte of their own, without the display flag of the gains.
template <auto V, auto S>
QString LimitText(const ChannelDesc_t &c)
{
    return Shortest(ScaledIntegerValue(c.*V, c.*S));
}

template <auto V, auto S>
ChStoreResult StoreLimit(ChannelDesc_t &c, const QString &t, int)
{
    const auto v = ReadDotNumber(t);
    if (!v)
        return ChStoreResult::NotANumber;
    // Refusing here, before either field is touched, keeps the old value and its old scale
    // together.
    if (!FitsScaledInteger(*v))
        return ChStoreResult::OutOfRange;
    // The scale is chosen from the number itself, and the integer is then formed with that same
    // scale. LimitText needs both to get the number back, so they must be written as a pair.
    const uint8_t s = GetGainScaleValue(*v);
    c.*V = ScaledInteger(*v, s);
    c.*S = s;
    return ChStoreResult::Stored;
}

// Compares the raw pair, so the same number held with another scale counts as a difference.
template <auto V, auto S>
bool LimitDiffers(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    return a.*V != b.*V || a.*S != b.*S;
}

// The byte counts tenths: 125 shows as "12.5".
template <auto M>
QString PercentText(const ChannelDesc_t &c)
{
    return Shortest(c.*M / 10.0);
}

// Tenths of a percent in a byte: 0 to 25.5 %.
template <auto M>
ChStoreResult StorePercent(ChannelDesc_t &c, const QString &t, int)
{
    const auto v = ReadDotNumber(t);
    if (!v)
        return ChStoreResult::NotANumber;
    // Rounding comes before the range check. 12.34 gives 123.4, is stored as 123 and shows as
    // 12.3; 25.54 still fits as 255, while 25.6 gives 256 and is refused.
    const double tenths = std::nearbyint(*v * 10.0);
    if (tenths < 0 || tenths > 255)
        return ChStoreResult::OutOfRange;
    c.*M = static_cast<uint8_t>(tenths);
    return ChStoreResult::Stored;
}

QString PreScaleText(const ChannelDesc_t &c)
{
    // The cast makes this a floating-point division, so the fraction of the gain is kept.
    return Shortest(c.sPreScaleGain / static_cast<double>(PRE_SCALE_GAIN_MULT));
}

ChStoreResult StorePreScale(ChannelDesc_t &c, const QString &t, int)
{
    const auto v = ReadDotNumber(t);
    if (!v)
        return ChStoreResult::NotANumber;
    const double scaled = std::nearbyint(*v * PRE_SCALE_GAIN_MULT);
    // The comparison is made in double, which holds both int32_t limits exactly. It has to precede
    // the cast, since converting a double outside the target range is undefined behaviour.
    if (scaled < std::numeric_limits<int32_t>::min() || scaled > std::numeric_limits<int32_t>::max())
        return ChStoreResult::OutOfRange;
    c.sPreScaleGain = static_cast<int32_t>(scaled);
    return ChStoreResult::Stored;
}

QString SepCharText(const ChannelDesc_t &c)
{
    return Win1252::toUnicode(c.uTeleSepChar);
}

ChStoreResult StoreSepChar(ChannelDesc_t &c, const QString &t, int)
{
    // An empty text stores the semicolon. Otherwise only the first character counts, and one
    // without a Windows-1252 byte is refused with the record unchanged.
    char byte = ';';
    if (!t.isEmpty() && !Win1252::encodeChar(t[0], byte))
        return ChStoreResult::OutOfRange;
    c.uTeleSepChar = static_cast<uint8_t>(byte);
    return ChStoreResult::Stored;
}

// Reports Stored whatever the setter makes of the text, so a caller cannot tell from the result
// whether it was taken in full.
template <auto Get, auto Set>
ChStoreResult StoreText(ChannelDesc_t &c, const QString &t, int)
{
    Set(&c, t);
    return ChStoreResult::Stored;
}

template <auto Get>
QString TextOf(const ChannelDesc_t &c)
{
    return Get(&c);
}

template <auto M>
bool BytesDiffer(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    return a.*M != b.*M;
}

// The comparison function returns true for equal names, hence the negation.
bool NameGerDiffers(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    return !CompareChNames_ger(&a, &b);
}

// All four parts of a coefficient count, so a change of unit or inversion alone already makes the
// records differ.
bool PolynomDiffers(const ChannelDesc_t &a, const ChannelDesc_t &b)
{
    for (const PolynomCoefficientDef &d : PolynomCoefficients)
        if (a.*d.value != b.*d.value || a.*d.scaleByte != b.*d.scaleByte || a.*d.invert != b.*d.invert ||
            a.*d.unit != b.*d.unit)
            return true;
    return false;
}

using C = ChannelDesc_t;
using K = ChFieldKind;

// The values follow the member order of ChSettingsField and must move with it. An edit row has
// neither items nor index, and max has to be the largest value its field can hold, because
// StoreInt casts after checking against it.
#define VDU_INT_EDIT(name, label, field, max) \
    {name, label, K::Edit, 0, nullptr, IntText<&C::field>, nullptr, StoreInt<&C::field, max>, Differs<&C::field>}
// A combo row has no text function, so callers must choose between text and index by the row's
// kind.
#define VDU_COMBO(name, label, field, rows) \
    {name, label, K::Combo, 0, rows, nullptr, ByteIndex<&C::field>, StoreIndex<&C::field>, Differs<&C::field>}

// The array size must equal the number of rows: one row too many does not compile, but one too few
// leaves an empty row with null pointers at the end. Read-only edits may still have a store
// function, for values that reach the control by another way than typing; only the polynomial row
// has none.
const std::array<ChSettingsField, 41> Fields{{
    {"ChDesc_Name_ger_Edit", "ChDesc_Name_ger_PreText_Label", K::Edit, CH_NAME_LENGTH, nullptr, TextOf<GetChName_ger>,
     nullptr, StoreText<GetChName_ger, SetChName_ger>, NameGerDiffers},
    {"ChDesc_Unit_ger_Edit", "ChDesc_Unit_ger_PreText_Label", K::Edit, CH_UNIT_LENGTH, nullptr, TextOf<GetChUnit_ger>,
     nullptr, StoreText<GetChUnit_ger, SetChUnit_ger>, BytesDiffer<&C::uChUnit_ger>},
    {"ChDesc_Name_eng_Edit", "ChDesc_Name_eng_PreText_Label", K::Edit, CH_NAME_LENGTH, nullptr, TextOf<GetChName_eng>,
     nullptr, StoreText<GetChName_eng, SetChName_eng>, BytesDiffer<&C::uChName_eng>},
    {"ChDesc_Unit_eng_Edit", "ChDesc_Unit_eng_PreText_Label", K::Edit, CH_UNIT_LENGTH, nullptr, TextOf<GetChUnit_eng>,
     nullptr, StoreText<GetChUnit_eng, SetChUnit_eng>, BytesDiffer<&C::uChUnit_eng>},
    VDU_COMBO("ChDesc_TX83_Unit_ComboBox", "ChDesc_TX83_Unit_PreText_Label", uTX83_Unit_Index, UnitRows),
    {"ChDesc_MaxVal_Edit", "ChDesc_MaxVal_PreText_Label", K::Edit, 0, nullptr, LimitText<&C::sMaxVal, &C::uMaxVal_Scale>,
     nullptr, StoreLimit<&C::sMaxVal, &C::uMaxVal_Scale>, LimitDiffers<&C::sMaxVal, &C::uMaxVal_Scale>},
    {"ChDesc_MaxValDev_Edit", "ChDesc_MaxValDev_PreText_Label", K::Edit, 0, nullptr, PercentText<&C::uMaxPercDev>,
     nullptr, StorePercent<&C::uMaxPercDev>, Differs<&C::uMaxPercDev>},
    {"ChDesc_MinVal_Edit", "ChDesc_MinVal_PreText_Label", K::Edit, 0, nullptr, LimitText<&C::sMinVal, &C::uMinVal_Scale>,
     nullptr, StoreLimit<&C::sMinVal, &C::uMinVal_Scale>, LimitDiffers<&C::sMinVal, &C::uMinVal_Scale>},
    {"ChDesc_MinValDev_Edit", "ChDesc_MinValDev_PreText_Label", K::Edit, 0, nullptr, PercentText<&C::uMinPercDev>,
     nullptr, StorePercent<&C::uMinPercDev>, Differs<&C::uMinPercDev>},
    VDU_COMBO("ChDesc_ChType_ComboBox", "ChDesc_ChType_PreText_Label", uChType, TableRows<ChTypes>),
    VDU_COMBO("ChDesc_TX83_Types_ComboBox", "ChDesc_TX83_Types_PreText_Label", uTX83_Type_Index, TypeRows),
    VDU_COMBO("ChDesc_StoreIntervall_ComboBox", "ChDesc_StoreIntervall_PreText_Label", uCalcInt,
              TableRows<TStoreTimeInterval_str>),
    VDU_INT_EDIT("ChDesc_TotalDigits_Edit", "ChDesc_TotalDigits_PreText_Label", uTotDigits, 255),
    VDU_INT_EDIT("ChDesc_PostDigits_Edit", "ChDesc_PostDigits_PreText_Label", uPostDigits, 255),
    VDU_COMBO("ChDesc_SensorSupply_ComboBox", "ChDesc_SensorSupply_PreText_Label", uSensorSupply,
              TableRows<TSensorSupply_str>),
    VDU_COMBO("ChDesc_SensorSupply_PreDelay_ComboBox", "ChDesc_SensorSupply_PreDelay_PreText_Label",
              uSensorSupply_PreDelay, TableRows<TSensorSupplyPreDelay_str>),
    {"ChDesc_PreScale_Edit", "ChDesc_PreScale_PreText_Label", K::Edit, 0, nullptr, PreScaleText, nullptr, StorePreScale,
     Differs<&C::sPreScaleGain>},
    VDU_INT_EDIT("ChDesc_MaxCntVal_Edit", "ChDesc_MaxCntVal_PreText_Label", uCntMaxVal, 4294967295LL),
    VDU_COMBO("ChDesc_AdcChannel_ComboBox", "ChDesc_AdcChannel_PreText_Label", uAdcChannel, TableRows<AdcChTypes_DEU>),
    VDU_COMBO("ChDesc_MeasIntervall_ComboBox", "ChDesc_MeasIntervall_PreText_Label", uMeasInt,
              TableRows<TMeasTimeInterval_str>),
    VDU_COMBO("ChDesc_AdcPT100_ComboBox", "ChDesc_AdcPT100_PreText_Label", uAdcCh_PT100, TableRows<ChTypesPT100>),
    VDU_COMBO("ChDesc_AdcChannelType_ComboBox", "ChDesc_AdcChannelType_PreText_Label", uAdcCh_Type,
              TableRows<AdcChCurrVoltTypes>),
    VDU_COMBO("ChDesc_VarekSyncSerType_ComboBox", "ChDesc_VarekSyncSerType_PreText_Label", uVarekSerialSyncType,
              TableRows<TSyncSerialTypes_str>),
    VDU_INT_EDIT("ChDesc_Master_ModbusRegAddr_Edit", "ChDesc_Master_ModbusRegAddr_Label", uMdbRegAddr, 65535),
    VDU_INT_EDIT("ChDesc_TeleStartPos_Edit", "ChDesc_TeleStartPos_PreText_Label", uTeleStartPos, 65535),
    VDU_INT_EDIT("ChDesc_TeleLen_Edit", "ChDesc_TeleLen_PreText_Label", uTeleLen, 255),
    VDU_INT_EDIT("ChDesc_TelePostDotLen_Edit", "ChDesc_TelePostDotLen_PreText_Label", uTelePostDotLen, 255),
    {"ChDesc_SepChar_Edit", "ChDesc_SepChar_PreText_Label", K::Edit, 0, nullptr, SepCharText, nullptr, StoreSepChar,
     Differs<&C::uTeleSepChar>},
    VDU_INT_EDIT("ChDesc_ModbusRegAddr_Edit", "ChDesc_ModbusRegAddr_Label", uModbusRTU_RegAddr, 65535),
    VDU_COMBO("ChDesc_ModbusDataType_ComboBox", "ChDesc_ModbusDataType_Label", uModbusRTU_DataType,
              TableRows<TMDB_DataTypes_str>),
    VDU_COMBO("ChDesc_ModbusByteOrder_ComboBox", "ChDesc_ModbusByteOrder_Label", uModbusRTU_RegByteOrder,
              TableRows<TMDB_ByteOrder_str>),
    VDU_INT_EDIT("ChDesc_DevDescIndex_Edit", "ChDesc_DevDescIndex_PreText_Label", uDevDescIndex, 255),
    {"ChDesc_WS_WD_Index_Edit", "ChDesc_WS_WD_Index_PreText_Label", K::ReadOnlyEdit, 0, nullptr,
     IntText<&C::uCh_WD_WS_DescIndex>, nullptr, StoreInt<&C::uCh_WD_WS_DescIndex, 255>,
     Differs<&C::uCh_WD_WS_DescIndex>},
    {"ChDesc_Arch_Index_Edit", "ChDesc_Arch_Index_PreText_Label", K::ReadOnlyEdit, 0, nullptr, IntText<&C::uArchIndex>,
     nullptr, StoreInt<&C::uArchIndex, 255>, Differs<&C::uArchIndex>},
    VDU_COMBO("ChDesc_TeleType_ComboBox", "ChDesc_TeleType_Label", uTele_DataType, TableRows<TTele_DataTypes_str>),
    VDU_COMBO("ChDesc_WebCtrlType_ComboBox", "ChDesc_WebCtrlType_Label", uWebCtrlType, TableRows<TWebControlTypes_str>),
    VDU_COMBO("ChDesc_TeleInput_TX83_Unit_ComboBox", "ChDesc_TeleInput_TX83_Unit_PreText_Label",
              uTeleInput_TX83_Unit_Index, UnitRows),
    {"ChDesc_Polynom_Edit", "ChDesc_Polynom_PreText_Label", K::ReadOnlyEdit, 0, nullptr, PolynomEditText, nullptr,
     nullptr, PolynomDiffers},
    {"ChDesc_RPN_Formula_Edit", "ChDesc_RPN_Formula_PreText_Label", K::ReadOnlyEdit, RPN_FORMULA_MAX_LEN, nullptr,
     TextOf<GetCh_RPN_Formula>, nullptr, StoreText<GetCh_RPN_Formula, SetCh_RPN_Formula>, BytesDiffer<&C::uRPN_Formula>},
    {"ChDesc_ArchivationOnOff_CheckBox", nullptr, K::CheckBox, 0, nullptr, nullptr, ByteIndex<&C::uArchiving>,
     StoreFlag<&C::uArchiving>, Differs<&C::uArchiving>},
    {"ChDesc_ActivationOnOff_CheckBox", nullptr, K::CheckBox, 0, nullptr, nullptr, ByteIndex<&C::uActive>,
     StoreFlag<&C::uActive>, Differs<&C::uActive>},
}};

#undef VDU_INT_EDIT
#undef VDU_COMBO

// Indexed like PolynomCoefficients, from the fourth power down to the constant term, whose suffix
// is empty.
constexpr const char *PolynomTermPieces[] = {"*x^4", "*x^3", "*x^2", "*x", ""};

}  // namespace

// The span refers to a table with static lifetime, so it and pointers to its rows stay valid while
// the program runs.
std::span<const ChSettingsField> ChSettingsFields()
{
    return Fields;
}

// The name must match exactly, including case.
const ChSettingsField *ChSettingsFieldOf(const QString &sControl)
{
    for (const ChSettingsField &f : Fields)
        if (sControl == QLatin1StringView(f.control))
            return &f;
    return nullptr;
}

ChStoreResult StoreChSettingsField(ChannelDesc_t &ch, const QString &sControl, const QString &sText, int iIndex)
{
    const ChSettingsField *f = ChSettingsFieldOf(sControl);
    // An unknown control and a row without a store function both answer Kept, so a caller cannot
    // tell a misspelt name from a control that stores nothing.
    if (!f || !f->store)
        return ChStoreResult::Kept;
    return f->store(ch, sText, iIndex);
}

// Coefficients that are 0 are included here, whereas PolynomHintText leaves them out.
QString PolynomEditText(const ChannelDesc_t &ch)
{
    QStringList texts;
    for (int c = 0; c < enNumCoefs; ++c)
        texts << PolynomCoefficientText(PolynomCoefficient(ch, c));
    return PolynomViewText(texts);
}

QString PolynomHintText(const ChannelDesc_t &ch)
{
    QStringList terms;
    // The stored integer decides whether a term appears, not the scaled value. Coefficients 0, 0,
    // 0, 2.5 and 1 give "2.5*x + 1"; a negative constant keeps its sign after the plus, as in
    // "2.5*x + -1", and with all five at 0 the text is empty.
    for (int c = 0; c < enNumCoefs; ++c)
        if (ch.*PolynomCoefficients[c].value != 0)
            terms << QLocale::c().toString(PolynomCoefficient(ch, c), 'g', 15) +
                         QLatin1StringView(PolynomTermPieces[c]);
    return terms.join(QStringLiteral(" + "));
}

// Items other than 1 to 3, including -1 for no selection, get "1", which leaves a value unscaled.
// The texts use a decimal point regardless of the language.
QString SyncSerialPreScaleText(int iItem)
{
    switch (iItem) {
    case 1:
        return QStringLiteral("0.35");
    case 2:
        return QStringLiteral("2.5");
    case 3:
        return QStringLiteral("11.25");
    default:
        return QStringLiteral("1");
    }
}

int Get_WebCtrl_TypeIndex(int iTX83_Type_Index)
{
    const int t = iTX83_Type_Index;
    if (t == 2)
        return 2;
    // The gaps in this list matter: types 18 and 20 give 1, but 19 and 29 lie between the ranges
    // and fall through to 3, as does a negative index. The result is therefore 1, 2 or 3 and never
    // 0.
    if (t == 6 || t == 11 || t == 12 || t == 13 || t == 18 || (t >= 20 && t <= 28) || (t >= 30 && t <= 34))
        return 1;
    return 3;
}
