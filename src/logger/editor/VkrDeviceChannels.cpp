/*
 * Fills one free channel slot with the settings of a single device value. The slot is first reset
 * to common defaults, then loaded from either a pair of register definitions or a pair of value
 * entries, and last corrected by its measured-value type. This order matters: the reset would wipe
 * anything loaded earlier, and the correction reads the type and unit that the loading step
 * stored. In both cases the German source supplies the numbers, while the English one supplies
 * only name and unit.
 */
#include "logger/editor/VkrDeviceChannels.h"

#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "interpreter/ModbusValues.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/model/ChSettingsFields.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"

#include <QStringList>

#include <algorithm>

namespace {

// Measured-value types that set the channel or telegram data type.
constexpr uint8_t TYPE_PRECIPITATION = 11;
constexpr uint8_t TYPE_SYNOP_4680 = 24;
// Compared with the unit index, not the type index, and only together with TYPE_PRECIPITATION.
constexpr uint8_t UNIT_MM = 9;
constexpr uint8_t TYPE_TIME = 48;
constexpr uint8_t TYPE_DATE = 49;
constexpr uint8_t TYPE_TIME_DATE = 50;
constexpr uint8_t TYPE_DATE_TIME = 51;

// A byte-sized number from a description; anything else takes the default rather than wrapping.
uint8_t ByteOr(const QString &text, uint8_t def)
{
    // The default -1 lies outside the accepted range, so unreadable text and numbers such as 300
    // both end at def.
    const int32_t v = StrToIntDef(text.trimmed(), -1);
    return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : def;
}

uint8_t ByteOf(int32_t v)
{
    // Out-of-range numbers become 0; a plain cast would turn 300 into 44.
    return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

// The middle part of a three-part "$$" name, or the fallback.
QString ValueName(const QString &name, const QString &fallback)
{
    QStringList parts;
    DecodeNameStr(name, parts);
    // One empty part is enough to refuse the split. Register names then become empty, while value
    // entries keep their whole undivided name, because the callers pass different fallbacks.
    if (parts.size() == 3 && std::none_of(parts.begin(), parts.end(), [](const QString &p) { return p.isEmpty(); }))
        return parts[1];
    return fallback;
}

QString UnitWithoutBrackets(QString unit)
{
    return unit.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

void LoadCommonSettings(ChannelDesc_t &ch, int device, int valueIndex, uint8_t measInt)
{
    // A free slot still holds the bytes of the channel that was there; none of them may leak in.
    ch = ChannelDesc_t{};
    ch.uAdcChannel = enAdcCh_COMMON_SENSOR;
    ch.uDevDescIndex = static_cast<uint8_t>(device);
    ch.uChDescIndex = CH_DESC_INDEX_NONE;
    ch.uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    ch.uChType = enChType_MEAN;
    ch.sPreScaleGain = PRE_SCALE_GAIN_MULT;
    for (int coef = 0; coef < enNumCoefs; ++coef)
        StorePolynomCoefficient(ch, coef, PolynomPresetDefault[coef]);
    // This holds the position of the value in the description's list, counted from 0 and limited
    // to what 16 bits can store.
    ch.uTeleStartPos = static_cast<uint16_t>(std::clamp(valueIndex, 0, 65535));
    ch.uMeasInt = measInt;
    ch.uCalcInt = enStoreInt_10min;
    ch.uArchiving = 1;
    ch.uActive = 1;
}

void SetDigits(ChannelDesc_t &ch, int total, int post)
{
    // The total counts the digits on both sides of the point but not the point itself: 4 before
    // and 1 after are stored as 5 and 1.
    ch.uTotDigits = ByteOf(total);
    ch.uPostDigits = ByteOf(post);
    ch.uTeleLen = ch.uTotDigits;
    ch.uTelePostDotLen = ch.uPostDigits;
}

void SetTypeAndUnit(ChannelDesc_t &ch, uint8_t type, uint8_t unit)
{
    ch.uTX83_Type_Index = type;
    ch.uTX83_Unit_Index = unit;
    // The input unit starts equal to the stored unit.
    ch.uTeleInput_TX83_Unit_Index = unit;
}

int PreDotDigitsByDataType(uint8_t dataType)
{
    // These widths apply only to registers that have neither a type ID nor a unit ID;
    // LoadFromRegisters replaces them otherwise.
    switch (dataType) {
    case 3:
    case 4:
        return 5;
    case 5:
    case 6:
        return 10;
    default:
        return 3;
    }
}

void LoadFromRegisters(ChannelDesc_t &ch, const TModbusRTU_RegisterDef &de, const TModbusRTU_RegisterDef &en)
{
    SetChName_ger(&ch, ValueName(de.sName, QString()));
    SetChUnit_ger(&ch, UnitWithoutBrackets(de.sUnit));
    SetChName_eng(&ch, ValueName(en.sName, QString()));
    SetChUnit_eng(&ch, UnitWithoutBrackets(en.sUnit));
    const int post = GetModbusRTU_PostDigits(de.iMultiplikator);
    int pre = PreDotDigitsByDataType(de.uDataType);
    // One non-zero ID is enough to take the width from the type's format, and a type without a
    // format gets 3. With 3 digits before the point and 2 after it, SetDigits receives 5 and 2.
    if (de.iTX83_TypeID != 0 || de.iTX83_UnitID != 0)
        pre = TX83_FormatByTypeID(de.iTX83_TypeID).value_or(tTX83_FormatSettings{3, 0}).bPreDotDigits;
    SetDigits(ch, pre + post, post);
    ch.uModbusRTU_RegAddr = de.uRegAddr;
    ch.uModbusRTU_DataType = de.uDataType;
    const int32_t order = StrToIntDef(de.sByteOrder.trimmed(), 255);
    const uint8_t orderByte = static_cast<uint8_t>(order & 0xFF);
    // Text that is not a number arrives here as 255 and so becomes 3, the highest order accepted;
    // "2" stays 2.
    ch.uModbusRTU_RegByteOrder = orderByte > 3 ? 3 : orderByte;
    SetTypeAndUnit(ch, ByteOf(de.iTX83_TypeID), ByteOf(de.iTX83_UnitID));
    StoreChLimits(ch, de.dVkrMIN, de.dVkrMAX);
    ch.uTeleSepChar = 0;
}

uint8_t TeleDataTypeOfFormat(const QString &format)
{
    if (format == QLatin1String("int"))
        return enVKR_Tele_DataType_INT;
    if (format == QLatin1String("int(hex)"))
        return enVKR_Tele_DataType_INT_HEX;
    return enVKR_Tele_DataType_FLOAT;
}

// Telegram data type; returns the format's when the measured-value type sets none.
void LoadFromEntries(ChannelDesc_t &ch, const QString &sEntryDeu, const QString &sEntryEng, uint8_t &teleDataType)
{
    TInstValueEntryFields en{};
    GetFormatEntries(sEntryEng, en);
    TInstValueEntryFields de{};
    GetFormatEntries(sEntryDeu, de);
    SetChName_eng(&ch, ValueName(en.sBezeichnerStr, en.sBezeichnerStr));
    SetChUnit_eng(&ch, UnitWithoutBrackets(en.sPreText));
    SetChName_ger(&ch, ValueName(de.sBezeichnerStr, de.sBezeichnerStr));
    SetChUnit_ger(&ch, UnitWithoutBrackets(de.sPreText));
    // Missing or unusable digit counts fall back to 4 and 1, which gives 5 digits in total.
    const int pre = ByteOr(de.sPreDotDigits, 4);
    const int post = ByteOr(de.sPostDotDigits, 1);
    SetDigits(ch, pre + post, post);
    const QByteArray sep = Win1252::fromUnicode(QString(de.cDezimalTrennzeichen));
    // 0 means no separator. The empty test must come before sep[0] is read.
    ch.uTeleSepChar = de.cDezimalTrennzeichen.isNull() || sep.isEmpty() ? 0 : static_cast<uint8_t>(sep[0]);
    SetTypeAndUnit(ch, ByteOr(de.sTx83_TypeID, 0), ByteOr(de.sTx83_UnitID, 0));
    SetChDescMinMax(&ch, de.sVkrMIN, de.sVkrMAX);
    teleDataType = TeleDataTypeOfFormat(de.sFormatTypeStr);
}

void ApplyTypeCorrections(ChannelDesc_t &ch, uint8_t formatDataType)
{
    // This replaces the enChType_MEAN set by LoadCommonSettings; other types keep it.
    if (ch.uTX83_Type_Index == TYPE_SYNOP_4680)
        ch.uChType = enChType_SYNOP_TAB4680;
    else if (ch.uTX83_Type_Index == TYPE_PRECIPITATION && ch.uTX83_Unit_Index == UNIT_MM)
        ch.uChType = enChType_COUNTER_DIFF;
    switch (ch.uTX83_Type_Index) {
    case TYPE_DATE:
        ch.uTele_DataType = enVKR_Tele_DataType_Date;
        break;
    case TYPE_TIME:
        ch.uTele_DataType = enVKR_Tele_DataType_Time;
        break;
    case TYPE_DATE_TIME:
        ch.uTele_DataType = enVKR_Tele_DataType_DateTime;
        break;
    case TYPE_TIME_DATE:
        ch.uTele_DataType = enVKR_Tele_DataType_TimeDate;
        break;
    default:
        // Only the four date and time types override the format's data type.
        ch.uTele_DataType = formatDataType;
    }
    ch.uWebCtrlType = static_cast<uint8_t>(Get_WebCtrl_TypeIndex(ch.uTX83_Type_Index));
}

}  // namespace

int AddCh2ListEnd(tChannelDescList &channels, const QString &sEntryDeu, const QString &sEntryEng, int valueIndex,
                  int device, const TModbusRTU_RegisterDef *pRegDeu, const TModbusRTU_RegisterDef *pRegEng,
                  uint8_t measInt)
{
    // The slot is looked up before anything is written, so a full list stays unchanged.
    const int slot = FirstFreeChannelSlot(channels);
    if (slot < 0)
        return -1;
    ChannelDesc_t &ch = channels[slot];
    LoadCommonSettings(ch, device, valueIndex, measInt);
    uint8_t formatDataType = enVKR_Tele_DataType_FLOAT;
    // A single definition is not enough: if either pointer is null, the value entries are used.
    // For registers formatDataType keeps its FLOAT start value.
    if (pRegDeu && pRegEng)
        LoadFromRegisters(ch, *pRegDeu, *pRegEng);
    else
        LoadFromEntries(ch, sEntryDeu, sEntryEng, formatDataType);
    ApplyTypeCorrections(ch, formatDataType);
    return 0;
}
