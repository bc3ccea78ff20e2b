/*
 * Converts values between the packed logger records and what the program shows or edits, and
 * answers questions about the channel and device lists. The functions keep no state between calls:
 * they work on the record or list passed in, and a setter changes just that. Limits go from text
 * through the bound check and, if needed, the default range to a scale, which must be known before
 * the integer is formed. Captions and port queries first resolve a channel's device index into a
 * slot of the device list. Range checks on indexes sit in small shared helpers, so callers can
 * pass raw record fields.
 */
#include "logger/model/VkrDescHelpers.h"

#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "logger/model/VkrTables.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// One bound serves the scale search, the fit test and the clamp, so the three agree. It has to
// stay below the int32_t maximum of 2,147,483,647, or the cast in ScaledInteger would be
// undefined.
constexpr double kScaledBound = 2000000000.0;
// What a limit text that is no number reads as; stored only where the type has no default range.
constexpr double kNoNumber = -999999999.0;

// The length is measured in encoded bytes. Longer text is cut at N, and shorter text is followed
// by zeros up to the end, so no bytes of an earlier, longer text survive. A text of N bytes or
// more fills the field and leaves no terminating zero.
template <std::size_t N>
void PutText(std::array<uint8_t, N> &field, const QString &text)
{
    const QByteArray bytes = Win1252::fromUnicode(text);
    for (std::size_t i = 0; i < N; ++i)
        field[i] = i < static_cast<std::size_t>(bytes.size()) ? static_cast<uint8_t>(bytes[qsizetype(i)]) : 0;
}

template <std::size_t N>
QString TextUpToZero(const std::array<uint8_t, N> &field)
{
    std::size_t n = 0;
    // The test n < N comes first because a completely filled field has no zero to stop at.
    while (n < N && field[n] != 0)
        ++n;
    return Win1252::toUnicode(QByteArray(reinterpret_cast<const char *>(field.data()), static_cast<qsizetype>(n)));
}

// leftJustified only adds blanks and never cuts; the text cannot be too long, as it comes from at
// most N bytes.
template <std::size_t N>
QString PaddedWithBlanks(const std::array<uint8_t, N> &field)
{
    return TextUpToZero(field).leftJustified(static_cast<qsizetype>(N), u' ');
}

// The default range of a measured-value type in its unit; nothing for a time span in a unit
// without one.
std::optional<std::pair<double, double>> DefaultRange(uint8_t type, uint8_t unit)
{
    using R = std::pair<double, double>;
    // Where a type has several units, the ranges mostly describe the same physical span, so a
    // change to one branch usually calls for the matching change in its siblings. A type that
    // ignores its unit has one range for all of them.
    switch (type) {
    case enTX83_TypeID_WG:
        return R{0, 50};
    case enTX83_TypeID_WR:
        return R{0, 360};
    case enTX83_TypeID_Temperatur:
        return R{-50, 100};
    case enTX83_TypeID_Luftfeuchte:
    case enTX83_TypeID_Feuchte:
        return unit == enTX83_UnitID_Percent ? R{-5, 105} : R{0, 100};
    case enTX83_TypeID_Luftdruck:
        return R{600, 1200};
    case enTX83_TypeID_Strahlung:
        return R{-100, 1300};
    case enTX83_TypeID_Helligkeit:
        return unit == enTX83_UnitID_Lux ? R{0, 100000} : R{0, 100};
    // The same span three times: 100,000,000 mm, 100,000 m and, for the remaining units, 0 to 100
    // as for km.
    case enTX83_TypeID_Sichtweite:
        if (unit == enTX83_UnitID_mm)
            return R{0, 100000000};
        return unit == enTX83_UnitID_m ? R{0, 100000} : R{0, 100};
    // Again one span: 10,000 mm, 0.01 km, or 10 when the unit is neither, as for m.
    case enTX83_TypeID_Schneehoehe:
        if (unit == enTX83_UnitID_mm)
            return R{0, 10000};
        return unit == enTX83_UnitID_km ? R{0, 0.01} : R{0, 10};
    case enTX83_TypeID_Niederschlag:
        return unit == enTX83_UnitID_ja_nein || unit == enTX83_UnitID_yes_no ? R{0, 1} : R{0, 100};
    // Each range is one day: 86,400 s, 1,440 min or 24 h.
    case enTX83_TypeID_Zeitspanne:
        if (unit == enTX83_UnitID_Sec)
            return R{0, 86400};
        if (unit == enTX83_UnitID_min)
            return R{0, 1440};
        if (unit == enTX83_UnitID_hour)
            return R{0, 24};
        // This is the only way to get no range; SetChDescMinMax then keeps what it read.
        return std::nullopt;
    case enTX83_TypeID_Impulse:
    case enTX83_TypeID_Durchmesser:
        return R{0, 1000};
    case enTX83_TypeID_Spannung:
        return unit == enTX83_UnitID_mV ? R{-10000, 10000} : R{-10, 10};
    case enTX83_TypeID_Strom:
        return unit == enTX83_UnitID_mA ? R{-10000, 10000} : R{-10, 10};
    case enTX83_TypeID_Widerstand:
    case enTX83_TypeID_Pruefsumme:
        return R{0, 100000};
    case enTX83_TypeID_Prozentwert:
    case enTX83_TypeID_Niederschlagsintensitaet:
    case enTX83_TypeID_RadarReflektivitaet:
    case enTX83_TypeID_Verdunstung:
    case enTX83_TypeID_CO2:
    case enTX83_TypeID_Durchfluss:
        return R{0, 100};
    case enTX83_TypeID_Zaehlerstand:
        return R{0, 1000000};
    case enTX83_TypeID_Energie:
        return unit == enTX83_UnitID_Joule ? R{-10000, 10000} : R{-10, 10};
    case enTX83_TypeID_Status:
        return R{0, 2000000000};
    case enTX83_TypeID_Tropfen:
        return R{0, 10000};
    // Types without a case of their own get 0 to 1, which also suits the yes/no types that
    // Get_TX83_UnitIndex maps to enTX83_UnitID_ja_nein.
    default:
        return R{0, 1};
    }
}

// An index of MAX_NUM_DEVICES or more means that the channel has no device. The slot's own type is
// not looked at, so an unused slot inside the list is still returned; callers that need a certain
// device type test it themselves.
const DeviceDesc_t *DeviceOf(const ChannelDesc_t &ch, const tDeviceDescList *pDevList)
{
    if (!pDevList || ch.uDevDescIndex >= MAX_NUM_DEVICES)
        return nullptr;
    return &(*pDevList)[ch.uDevDescIndex];
}

// GetDescStr leaves its output alone for a null device, so it is given a fresh string; here the
// pointer is never null.
QString DescriptionOf(const DeviceDesc_t &dev)
{
    QString s;
    GetDescStr(&dev, s, false);
    return s;
}

// "COM1, <description>, ID=<bus ID>" or "VKR"; nothing for a channel without device.
std::optional<QString> DevicePart(const ChannelDesc_t &ch, const tDeviceDescList *pDevList)
{
    const DeviceDesc_t *dev = DeviceOf(ch, pDevList);
    if (!dev)
        return std::nullopt;
    // Only these two ports get the long form with description and bus ID; a device on any other
    // port is reduced to the fixed word.
    if (dev->uComPortNo == COM1 || dev->uComPortNo == COM2)
        return ComPortNo.Text(dev->uComPortNo) + QStringLiteral(", ") + DescriptionOf(*dev) + QStringLiteral(", ID=") +
               QString::number(dev->uBusID);
    return QStringLiteral("VKR");
}

// Takes a signed int so that a -1 from one of the search functions can be passed on and is
// answered with null instead of reaching the array.
const ChannelDesc_t *ChannelAt(const tChannelDescList *pChList, int index)
{
    if (!pChList || index < 0 || index >= MAX_NUM_CHANNELS)
        return nullptr;
    return &(*pChList)[static_cast<std::size_t>(index)];
}

const QString kCaptionOpen = QStringLiteral("     (");

// The shared filter behind Get_First_Ch_Of_ComPort and Set_SensorSupply_4_Channels_Of_ComPort, so
// both mean the same channels. The channel must be in use and read a common sensor, and its device
// must be of the common sensor type on that port. A channel without a valid device index never
// matches.
bool FedByPortSensor(const ChannelDesc_t &ch, const tDeviceDescList *pDevList, uint8_t uComPortNo)
{
    if (!IsVkrChannelInUse(ch) || ch.uAdcChannel != enAdcCh_COMMON_SENSOR)
        return false;
    const DeviceDesc_t *dev = DeviceOf(ch, pDevList);
    return dev && dev->uDevType == enDevType_CommonSensor && dev->uComPortNo == uComPortNo;
}

// Channels that are not in use are left out even if their type index still holds a matching value.
int CountByType(const tChannelDescList *pChList, uint8_t type)
{
    if (!pChList)
        return 0;
    int n = 0;
    for (const ChannelDesc_t &ch : *pChList)
        n += IsVkrChannelInUse(ch) && ch.uTX83_Type_Index == type ? 1 : 0;
    return n;
}

// The member pointer selects which unit field is compared, so the five public functions differ
// only in that argument. A null on either side gives false, even when both are null.
bool UnitsEqual(const ChannelDesc_t *a, const ChannelDesc_t *b, tUnitText ChannelDesc_t::*unit)
{
    return a && b && a->*unit == b->*unit;
}

}  // namespace

// Tries scales upward and returns the last one before the bound is passed. For 2.5, scale 8 gives
// 250,000,000 and scale 9 would give 2,500,000,000, so the answer is 8. For 2, scale 9 gives
// exactly 2,000,000,000, which is still allowed. Zero never passes the bound and gets
// MAX_DECIMAL_SCALE.
uint8_t GetGainScaleValue(double dVal)
{
    // NaN makes every comparison false, so without this test it would run through the loop and
    // come out with the largest scale.
    if (std::isnan(dVal))
        return 0;
    for (int s = 0; s <= MAX_DECIMAL_SCALE; ++s) {
        // Failing already at s = 0 means that the value itself is too large; s - 1 would then be
        // -1 and wrap to 255 in a uint8_t.
        if (std::fabs(std::pow(10.0, s) * dVal) > kScaledBound)
            return static_cast<uint8_t>(s == 0 ? 0 : s - 1);
    }
    return MAX_DECIMAL_SCALE;
}

bool FitsScaledInteger(double dVal)
{
    return std::isfinite(dVal) && std::fabs(dVal) <= kScaledBound;
}

int32_t ScaledInteger(double dVal, uint8_t scale)
{
    // The mask drops bits of the scale byte that do not belong to the decimal scale. A scale
    // without a table entry falls back to the factor 1, so the value is then only rounded.
    const uint32_t dekade = DekadeDecOf(scale & LCD_SCALE_MASK).value_or(1);
    const double n = std::nearbyint(dVal * static_cast<double>(dekade));
    // Clamping before the cast matters because converting an out-of-range double to int32_t is
    // undefined. A value that passed FitsScaledInteger, with a scale from GetGainScaleValue, is
    // not altered here.
    return static_cast<int32_t>(std::fmax(-kScaledBound, std::fmin(kScaledBound, n)));
}

double ScaledIntegerValue(int32_t value, uint8_t scale)
{
    // Unlike ScaledInteger, this takes the scale as it is. 250,000,000 with scale 8 gives 2.5
    // again.
    return static_cast<double>(value) / std::pow(10.0, scale);
}

// The type and unit already stored in the record choose the default range, so they have to be set
// before the limits. Both limits are replaced together, so a default minimum is never paired with
// a typed maximum. For a temperature channel, "-20" and "abc" give -50 and 100, stored as
// -500,000,000 and 1,000,000,000, each with scale 7.
void SetChDescMinMax(ChannelDesc_t *pChDesc, const QString &sMin, const QString &sMax)
{
    if (!pChDesc)
        return;
    const auto read = [](const QString &text) {
        // Text that cannot be read and numbers out of bounds end in the same marker, so one
        // comparison below covers both. A typed -999999999 equals the marker and is handled like
        // unreadable text.
        const double v = StrToFloatDef(text, kNoNumber);
        return FitsScaledInteger(v) ? v : kNoNumber;
    };
    double dMin = read(sMin);
    double dMax = read(sMax);
    if (dMin == kNoNumber || dMax == kNoNumber) {
        // Without a default range both values stay as read, the bad one as the marker.
        if (const auto range = DefaultRange(pChDesc->uTX83_Type_Index, pChDesc->uTX83_Unit_Index)) {
            dMin = range->first;
            dMax = range->second;
        }
    }
    // Each limit has its own scale, so the two stored integers cannot be compared directly. The
    // scale is computed first because the integer is formed with it; the marker gets scale 0,
    // since ten times its value passes the bound.
    pChDesc->uMinVal_Scale = GetGainScaleValue(dMin);
    pChDesc->sMinVal = ScaledInteger(dMin, pChDesc->uMinVal_Scale);
    pChDesc->uMaxVal_Scale = GetGainScaleValue(dMax);
    pChDesc->sMaxVal = ScaledInteger(dMax, pChDesc->uMaxVal_Scale);
}

// Only looks the unit up and does not touch a record. After a change of type, the caller stores
// the result before calling SetChDescMinMax, as the default range depends on the stored unit.
// Types without a case get enTX83_UnitID_Unknown.
uint8_t Get_TX83_UnitIndex(uint8_t uTX83_Type_Index)
{
    switch (uTX83_Type_Index) {
    case enTX83_TypeID_WG:
    case enTX83_TypeID_Speed:
        return enTX83_UnitID_mps;
    case enTX83_TypeID_WR:
    case enTX83_TypeID_Longitude:
    case enTX83_TypeID_Lattitude:
        return enTX83_UnitID_deg;
    case enTX83_TypeID_Temperatur:
        return enTX83_UnitID_degCelsius;
    case enTX83_TypeID_Luftfeuchte:
    case enTX83_TypeID_Feuchte:
    case enTX83_TypeID_Prozentwert:
        return enTX83_UnitID_Percent;
    case enTX83_TypeID_Luftdruck:
        return enTX83_UnitID_hPa;
    case enTX83_TypeID_Strahlung:
        return enTX83_UnitID_Wpsqm;
    case enTX83_TypeID_Helligkeit:
        return enTX83_UnitID_Lux;
    case enTX83_TypeID_Sichtweite:
        return enTX83_UnitID_m;
    case enTX83_TypeID_Schneehoehe:
    case enTX83_TypeID_Niederschlag:
    case enTX83_TypeID_Durchmesser:
        return enTX83_UnitID_mm;
    case enTX83_TypeID_Zeitspanne:
        return enTX83_UnitID_Sec;
    case enTX83_TypeID_Spannung:
        return enTX83_UnitID_V;
    case enTX83_TypeID_Strom:
        return enTX83_UnitID_A;
    case enTX83_TypeID_Energie:
        return enTX83_UnitID_Joule;
    case enTX83_TypeID_Sonnenschein_BOOL:
    case enTX83_TypeID_Wahrheitswert:
    case enTX83_TypeID_PrecipitationYesNo:
        return enTX83_UnitID_ja_nein;
    case enTX83_TypeID_Niederschlagsintensitaet:
        return enTX83_UnitID_mm_p_min;
    case enTX83_TypeID_Durchfluss:
        return enTX83_UnitID_l_p_min;
    case enTX83_TypeID_Frequency:
        return enTX83_UnitID_Hz;
    case enTX83_TypeID_Illumination:
        return enTX83_UnitID_lm;
    case enTX83_TypeID_Radioactivity:
        return enTX83_UnitID_Bq;
    case enTX83_TypeID_Torque:
        return enTX83_UnitID_Nm;
    case enTX83_TypeID_Revolution:
        return enTX83_UnitID_rpm;
    default:
        return enTX83_UnitID_Unknown;
    }
}

// ---- Fixed-length texts ----

#define VKR_TEXT_ACCESSORS(Setter, Getter, field)                                                                      \
    int Setter(ChannelDesc_t *pChEntry, const QString &sText)                                                       \
    {                                                                                                                  \
        if (pChEntry)                                                                                                  \
            PutText(pChEntry->field, sText);                                                                           \
        return 0;                                                                                                      \
    }                                                                                                                  \
    QString Getter(const ChannelDesc_t *pChEntry) { return pChEntry ? TextUpToZero(pChEntry->field) : QString(); }

// Each use creates a setter and getter pair for one record field. The setter rewrites the whole
// field and returns 0 even for a null record, so its result says nothing about success or about
// text that was cut. The getter stops at the first zero and returns an empty string for null.
VKR_TEXT_ACCESSORS(SetChName_ger, GetChName_ger, uChName_ger)
VKR_TEXT_ACCESSORS(SetChName_eng, GetChName_eng, uChName_eng)
VKR_TEXT_ACCESSORS(SetChUnit_ger, GetChUnit_ger, uChUnit_ger)
VKR_TEXT_ACCESSORS(SetChUnit_eng, GetChUnit_eng, uChUnit_eng)
VKR_TEXT_ACCESSORS(SetCh_RPN_Formula, GetCh_RPN_Formula, uRPN_Formula)
#undef VKR_TEXT_ACCESSORS

QString GetChName_ger_MaxLen(const ChannelDesc_t *pChEntry)
{
    // A null record gives a name made of blanks, so columns in fixed-width output stay aligned.
    return pChEntry ? PaddedWithBlanks(pChEntry->uChName_ger) : QString(CH_NAME_LENGTH, u' ');
}

QString GetChName_eng_MaxLen(const ChannelDesc_t *pChEntry)
{
    return pChEntry ? PaddedWithBlanks(pChEntry->uChName_eng) : QString(CH_NAME_LENGTH, u' ');
}

QString GetCfgGuid(const tVKR_GeneralSettings *pGenSettings)
{
    return pGenSettings ? TextUpToZero(pGenSettings->uStrGUID) : QString();
}

// Walks over the whole field instead of stopping at a zero: the bytes "A", 0, "B" give "AB"
// without bFillBytes, where TextUpToZero would give "A". The return value is 0 in every case, so a
// caller cannot tell from it that sName was left unchanged.
int GetDescStr(const DeviceDesc_t *pDevEntry, QString &sName, bool bFillBytes)
{
    if (!pDevEntry)
        return 0;
    QByteArray bytes;
    for (uint8_t b : pDevEntry->uDescStr)
        if (b != 0 || bFillBytes)
            bytes += static_cast<char>(b);
    sName = Win1252::toUnicode(bytes);
    return 0;
}

// ---- Comparisons ----

bool CompareChNames_ger(const ChannelDesc_t *pChEntry1, const ChannelDesc_t *pChEntry2)
{
    // Two null records do not count as equal.
    if (!pChEntry1 || !pChEntry2)
        return false;
    for (std::size_t i = 0; i < CH_NAME_LENGTH; ++i) {
        const uint8_t a = pChEntry1->uChName_ger[i];
        const uint8_t b = pChEntry2->uChName_ger[i];
        // The names end at the first zero, and bytes behind it are ignored. They match only if
        // both end at the same position, so "Temp" and "Temp2" differ at index 4. Names that fill
        // the field without a zero are compared in full, and the loop then runs out.
        if (a == 0 || b == 0)
            return a == b;
        if (a != b)
            return false;
    }
    return true;
}

bool Compare_Gain1_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger)
{
    return UnitsEqual(pPtr_PC, pPtr_Logger, &ChannelDesc_t::uGain1_Unit);
}

bool Compare_Gain2_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger)
{
    return UnitsEqual(pPtr_PC, pPtr_Logger, &ChannelDesc_t::uGain2_Unit);
}

bool Compare_Gain3_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger)
{
    return UnitsEqual(pPtr_PC, pPtr_Logger, &ChannelDesc_t::uGain3_Unit);
}

bool Compare_Gain4_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger)
{
    return UnitsEqual(pPtr_PC, pPtr_Logger, &ChannelDesc_t::uGain4_Unit);
}

bool Compare_Offset_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger)
{
    return UnitsEqual(pPtr_PC, pPtr_Logger, &ChannelDesc_t::uOffset_Unit);
}

// ---- Captions ----

void GetChDescDetails(const tChannelDescList *pChList, const tDeviceDescList *pDevList, uint8_t uChInd,
                      const QString &sLanguage, QString &sVal)
{
    // The index is checked before the name is read, and sVal is cleared on failure so that no
    // caption from an earlier call remains.
    const ChannelDesc_t *ch = ChannelAt(pChList, uChInd);
    if (!ch) {
        sVal.clear();
        return;
    }
    QString description;
    GetChDescription(pChList, pDevList, uChInd, description);
    // The comparison is exact: any text other than "DEU", including "deu", selects the English
    // name.
    sVal = (sLanguage == QLatin1String("DEU") ? GetChName_ger(ch) : GetChName_eng(ch)) + description;
}

void GetChDescription(const tChannelDescList *pChList, const tDeviceDescList *pDevList, int iChInd, QString &sVal)
{
    const ChannelDesc_t *ch = ChannelAt(pChList, iChInd);
    if (!ch) {
        sVal.clear();
        return;
    }
    const std::optional<QString> device = DevicePart(*ch, pDevList);
    // The comma belongs to the device part and disappears with it. Channel 7 gives "     (COM1,
    // Wind, ID=3, Channel7)" with a device described as Wind, and "     (Channel7)" without one.
    // The number is the zero-based list index.
    sVal = kCaptionOpen + (device ? *device + QStringLiteral(", ") : QString()) + QStringLiteral("Channel") +
           QString::number(iChInd) + u')';
}

void GetChDescription2(const tChannelDescList *pChList, const tDeviceDescList *pDevList, int iChInd, QString &sVal)
{
    const ChannelDesc_t *ch = ChannelAt(pChList, iChInd);
    if (!ch) {
        sVal.clear();
        return;
    }
    // A channel without a device still gets the brackets, with nothing between them.
    sVal = kCaptionOpen + DevicePart(*ch, pDevList).value_or(QString()) + u')';
}

// ---- Queries ----

bool IsVkrChannelInUse(const ChannelDesc_t &ch)
{
    // A range test on the enum values: a new channel type counts as in use only if it is placed
    // between enChType_MEAN and enLastChTypeItem.
    return ch.uChType >= enChType_MEAN && ch.uChType < enLastChTypeItem;
}

bool IsVkrDeviceSlotUsed(const DeviceDesc_t &dev)
{
    return dev.uDevType != enDevType_NONE;
}

int Get_First_Ch_Of_ComPort(const tChannelDescList *pChList, const tDeviceDescList *pDevList, uint8_t uComPortNo)
{
    if (!pChList || !pDevList)
        return -1;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        if (FedByPortSensor((*pChList)[static_cast<std::size_t>(i)], pDevList, uComPortNo))
            return i;
    return -1;
}

// Supply and pre-delay are written together, and channels fed in another way keep theirs. The
// supply is not checked here; IsSensSupplyValid is the separate test for that.
int Set_SensorSupply_4_Channels_Of_ComPort(tChannelDescList *pChList, const tDeviceDescList *pDevList,
                                           uint8_t uComPortNo, uint8_t uSupply, uint8_t uPreDelay)
{
    if (!pChList || !pDevList)
        return 0;
    int n = 0;
    for (ChannelDesc_t &ch : *pChList) {
        if (FedByPortSensor(ch, pDevList, uComPortNo)) {
            ch.uSensorSupply = uSupply;
            ch.uSensorSupply_PreDelay = uPreDelay;
            ++n;
        }
    }
    return n;
}

int GetLinkChType(const tChannelDescList *pChList, int iChIndex)
{
    const ChannelDesc_t *ch = ChannelAt(pChList, iChIndex);
    // An index that points to the channel itself, or past the list, means "not derived". Channel 4
    // with uChDescIndex 4 gives -1, while with 2 it gives the type of channel 2. The base
    // channel's type is returned without asking whether that channel is in use.
    if (!ch || !IsVkrChannelInUse(*ch) || ch->uChDescIndex >= MAX_NUM_CHANNELS || ch->uChDescIndex == iChIndex)
        return -1;
    return (*pChList)[ch->uChDescIndex].uChType;
}

// The base type is expected as GetLinkChType delivers it, negative for a channel that is not
// derived. The listed types count only in that case; MIN and MAX never do.
bool IsVkrChMeanVal(uint8_t uChType, int iBaseChType)
{
    switch (uChType) {
    case enChType_MEAN:
    case enChType_COUNTER_DIFF:
    case enChType_INTENSITY_DIFF:
    case enChType_SYNOP_TAB4680:
    case enChType_VECT:
    case enChType_TEXT_VALUE:
    case enChType_COUNTER_FREQ:
    case enChType_COUNTER_FREQ_VECT:
    case enChType_TIME_AMOUNT:
        return iBaseChType < 0;
    default:
        return false;
    }
}

// MIN and MAX count whatever their base is. A time-amount channel counts here only when derived
// from another time-amount channel; without a base it belongs to IsVkrChMeanVal, and with a base
// of another type to neither.
bool IsVkrChExVal(uint8_t uChType, int iBaseChType)
{
    return uChType == enChType_MIN || uChType == enChType_MAX ||
           (uChType == enChType_TIME_AMOUNT && iBaseChType == enChType_TIME_AMOUNT);
}

int GetNum_WS_Channels(const tChannelDescList *pChList)
{
    return CountByType(pChList, enTX83_TypeID_WG);
}

int GetNum_WD_Channels(const tChannelDescList *pChList)
{
    return CountByType(pChList, enTX83_TypeID_WR);
}

int GetChListIndexByChType(const tChannelDescList *pChList, int iAdcChannel)
{
    if (!pChList)
        return -1;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = (*pChList)[static_cast<std::size_t>(i)];
        // Compares with enChType_NONE only, which is a looser test than the range in
        // IsVkrChannelInUse.
        if (ch.uChType != enChType_NONE && ch.uAdcChannel == iAdcChannel)
            return i;
    }
    return -1;
}

int GetDevListIndexByDevType(const tDeviceDescList *pDevList, int iDevType, int iDevBusID, int iDevCOMPortNo)
{
    if (!pDevList)
        return -1;
    for (int i = 0; i < MAX_NUM_DEVICES; ++i) {
        const DeviceDesc_t &dev = (*pDevList)[static_cast<std::size_t>(i)];
        // The test for a used slot also makes a search for enDevType_NONE return -1 instead of the
        // first free slot.
        if (!IsVkrDeviceSlotUsed(dev) || dev.uDevType != iDevType)
            continue;
        // The port is looked at only together with a bus ID. Bus ID 3 with port -1 accepts that ID
        // on any port, while bus ID -1 accepts the first device of the type even if a port is
        // given.
        if (iDevBusID >= 0 && (dev.uBusID != iDevBusID || (iDevCOMPortNo >= 0 && dev.uComPortNo != iDevCOMPortNo)))
            continue;
        return i;
    }
    return -1;
}

bool IsSensSupplyValid(int Index, const ChannelDesc_t *pChDescPtr, const DeviceDesc_t *pDevDescPtr)
{
    if (!pChDescPtr)
        return false;
    const uint8_t input = pChDescPtr->uAdcChannel;
    // The range relies on the numeric order of the input enum, so a new input placed between these
    // two values is limited to no supply as well.
    if (input == enAdcCh_extADC_0 || (input >= enAdcCh_extADC_5 && input <= enAdcCh_BASED_ON_OTHER_CHANNEL))
        return Index == enChSensSupply_NONE;
    // Index is not checked at all for these inputs, so the caller must pass a real supply value.
    if (input >= enAdcCh_extADC_1 && input <= enAdcCh_extADC_3)
        return true;
    if (input == enAdcCh_extADC_4)
        return Index == enChSensSupply_NONE || Index == enChSensSupply_12V;
    // The only input that needs the device: without one on COM1 or COM2, even "no supply" is
    // refused. For the other inputs pDevDescPtr may be null.
    if (input == enAdcCh_COMMON_SENSOR)
        return (Index == enChSensSupply_NONE || Index == enChSensSupply_12V || Index == enChSensSupply_Sw_12V) &&
               pDevDescPtr && (pDevDescPtr->uComPortNo == COM1 || pDevDescPtr->uComPortNo == COM2);
    return false;
}
