/*
 * Converts between the logger's compact number forms and values a program or user can read: packed
 * date-times, HHMMSS numbers, flagged output bytes, analog resolutions and IPv4 numbers. Most
 * functions come as pairs in which one undoes the other, though packing a date-time loses the odd
 * second and the milliseconds. The functions depend only on their arguments and constant tables,
 * except that resolution texts also follow the default locale.
 */
#include "logger/model/VkrTimeInputHelpers.h"

#include "logger/model/VkrCfgReader.h"
#include "logger/model/VkrTables.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr double kBitsPerChar = 10.0;
constexpr uint32_t kDefaultBaud = 9600;
// The rates of TBaudrates_COM1_str as numbers, used for both COM1 and COM2; the baud index of the
// settings selects the row, so the order must match.
constexpr std::array<uint32_t, enLastCOM1_BR_Item> kComBaudrates{200,  300,  600,   1200,  2400,   4800,
                                                                 9600, 19200, 38400, 57600, 115200, 230400};

uint32_t Field(uint32_t packed, int pos, uint32_t mask)
{
    return (packed >> pos) & mask;
}

// Masking before the shift keeps an oversized value out of the neighbouring fields: a month of 17
// is stored as 17 & 15 = 1 and leaves the year untouched.
uint32_t Pack(uint32_t value, int pos, uint32_t mask)
{
    return (value & mask) << pos;
}

// A number in the user's locale, up to 15 significant digits, no group separators.
QString LocaleNumber(double value)
{
    // The flag is added to the locale's existing options rather than replacing them. Fifteen
    // digits also hide binary rounding noise: 0.1 x 3 appears as 0.3.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

}  // namespace

uint32_t CompressDateTime(const DateTime_t *pDateTime)
{
    if (!pDateTime)
        return 0;
    // The year sits in the highest bits and the second in the lowest, so packed values sort in
    // time order. The year counts from 2000: 24, month 3, day 15, 12:30:45 becomes 812606422, with
    // 45 / 2 = 22 in the second field.
    return Pack(pDateTime->uSecond / 2u, DT_COMP_SEC_BIT_POS, DT_COMP_SEC_BIT_MASK) |
           Pack(pDateTime->uMinute, DT_COMP_MIN_BIT_POS, DT_COMP_MIN_BIT_MASK) |
           Pack(pDateTime->uHour, DT_COMP_HOUR_BIT_POS, DT_COMP_HOUR_BIT_MASK) |
           Pack(pDateTime->uDay, DT_COMP_DAY_BIT_POS, DT_COMP_DAY_BIT_MASK) |
           Pack(pDateTime->uMonth, DT_COMP_MONTH_BIT_POS, DT_COMP_MONTH_BIT_MASK) |
           Pack(pDateTime->uYear, DT_COMP_YEAR_BIT_POS, DT_COMP_YEAR_BIT_MASK);
}

bool DeCompressDateTime(DateTime_t *pDateTime, uint32_t uCompDateTime)
{
    if (!pDateTime)
        return false;
    // The fields are unpacked without a range check: five bits doubled can give a second of 62,
    // and four bits a month of 15. Check the result before building a date from it.
    pDateTime->uSecond = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_SEC_BIT_POS, DT_COMP_SEC_BIT_MASK) * 2);
    pDateTime->uMinute = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_MIN_BIT_POS, DT_COMP_MIN_BIT_MASK));
    pDateTime->uHour = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_HOUR_BIT_POS, DT_COMP_HOUR_BIT_MASK));
    pDateTime->uDay = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_DAY_BIT_POS, DT_COMP_DAY_BIT_MASK));
    pDateTime->uMonth = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_MONTH_BIT_POS, DT_COMP_MONTH_BIT_MASK));
    pDateTime->uYear = static_cast<uint8_t>(Field(uCompDateTime, DT_COMP_YEAR_BIT_POS, DT_COMP_YEAR_BIT_MASK));
    pDateTime->uMSecond = 0;
    return true;
}

int Get_VKR_TimeVal(const QDateTime &DT)
{
    const QTime t = DT.time();
    // Leading zeros vanish in the number: 09:05:07 becomes 90507.
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

std::optional<QDateTime> Get_DateTime_TimeVal(uint32_t DT)
{
    const uint32_t hour = DT / 10000;
    const uint32_t minute = (DT % 10000) / 100;
    const uint32_t second = DT % 100;
    // 1275 splits into hour 0, minute 12, second 75 and is refused.
    if (hour >= 24 || minute >= 60 || second >= 60)
        return std::nullopt;
    return QDateTime(QDate(2000, 1, 1), QTime(int(hour), int(minute), int(second)));
}

QString GetTimeSliceOutputDispLcd(int Ind)
{
    return (Ind & LCD_VISIBLE_BIT) ? QStringLiteral("1") : QStringLiteral("0");
}

QString GetTimeSliceOutputTypeStr(int Ind)
{
    const int output = Ind & LCD_SCALE_MASK;
    // An output number without a row is shown as "none" instead of being looked up.
    return TimeSliceOutputTypes.Contains(output) ? TimeSliceOutputTypes.Text(output)
                                                 : TimeSliceOutputTypes.Text(enTimeSliceOutput_none);
}

int GetTimeSliceOutputTypeInd(const QString &Str)
{
    // A text that is not found becomes 0. The result holds the output number alone, so a caller
    // that writes the byte back has to add the display bit itself.
    return std::max(0, TimeSliceOutputTypes.IndexOf(Str));
}

double GetDevDescTransTime_ms(const DeviceDesc_t *pDevEntry, const tVKR_GeneralSettings *pGenSettings)
{
    uint32_t baud = kDefaultBaud;
    if (pDevEntry && pGenSettings && (pDevEntry->uComPortNo == COM1 || pDevEntry->uComPortNo == COM2)) {
        const int index =
            pDevEntry->uComPortNo == COM1 ? pGenSettings->iCOM1_Baudrate_Index : pGenSettings->iCOM2_Baudrate_Index;
        // An index outside the list keeps the default rate.
        if (index >= 0 && index < static_cast<int>(kComBaudrates.size()))
            baud = kComBaudrates[static_cast<std::size_t>(index)];
    }
    // At 9600 baud this is 10000 / 9600, about 1.04 ms; at 1200 baud about 8.33 ms.
    return 1000.0 * kBitsPerChar / baud;
}

int GetNumBytesModbusReq(uint8_t uModbusRegType)
{
    switch (uModbusRegType) {
    case enVKR_MDB_Type_U32:
    case enVKR_MDB_Type_S32:
    case enVKR_MDB_Type_FLOAT:
        return 4;
    case enVKR_MDB_Type_U64:
    case enVKR_MDB_Type_S64:
    case enVKR_MDB_Type_DOUBLE:
        return 8;
    default:
        // The 8-bit and 16-bit types, and any unknown type, count as one 16-bit register.
        return 2;
    }
}

double GetAdcInputRange(const ChannelDesc_t *pChannelEntry)
{
    // Excitation current x the 2000-ohm measuring resistance.
    constexpr std::array<double, 8> kPt100Range{2.048, 0.1, 0.2, 0.5, 1.0, 1.5, 2.0, 3.0};
    if (!pChannelEntry || pChannelEntry->uAdcCh_PT100 == enChTypePT100_NONE ||
        pChannelEntry->uAdcCh_PT100 >= kPt100Range.size())
        return kPt100Range[0];
    return kPt100Range[pChannelEntry->uAdcCh_PT100];
}

void GetAfterPreScaleUnit(const ChannelDesc_t *ChDescPtr, QString &sUnit)
{
    // Cleared first, so that every early return below leaves an empty text and not the caller's
    // old one.
    sUnit.clear();
    if (!ChDescPtr)
        return;
    const int32_t gain = ChDescPtr->sPreScaleGain;
    const QString perCount = QString::number(gain);
    switch (ChDescPtr->uAdcChannel) {
    case enAdcCh_extADC_0:
    case enAdcCh_extADC_1:
    case enAdcCh_extADC_2:
    case enAdcCh_extADC_3:
    case enAdcCh_extADC_4:
    case enAdcCh_extADC_5: {
        if (gain == 0)
            return;
        // The cast makes this a floating-point division. A gain equal to PRE_SCALE_GAIN_MULT gives
        // 0.001, shown as "1mV/LSB"; twice that gain gives 0.0005, shown as "500µV/LSB".
        const double d = 0.001 / (static_cast<double>(gain) / PRE_SCALE_GAIN_MULT);
        const uint8_t range = ChDescPtr->uAdcCh_Type;
        if (range >= enAdcChType_P_10V_M_2V && range <= enAdcChType_PM_16mV) {
            if (d < 0.001)
                sUnit = LocaleNumber(d * 1000000.0) + QStringLiteral("µV/LSB");
            else if (d < 1.0)
                sUnit = LocaleNumber(d * 1000.0) + QStringLiteral("mV/LSB");
            else
                sUnit = LocaleNumber(d) + QStringLiteral("V/LSB");
        } else if (range >= enAdcChType_PM_20_480mA && range <= enAdcChType_PM_0_160mA) {
            sUnit = LocaleNumber(d * 1000.0) + QStringLiteral("mA/LSB");
        }
        return;
    }
    case enAdcCh_extADC_Temp:
        sUnit = perCount + QStringLiteral("°C/LSB");
        return;
    case enAdcCh_NS1:
    case enAdcCh_NS2:
        sUnit = perCount + QStringLiteral("mm/LSB");
        return;
    case enAdcCh_Seconds:
        sUnit = perCount + QStringLiteral("s/LSB");
        return;
    case enAdcCh_MilliSeconds:
        sUnit = perCount + QStringLiteral("ms/LSB");
        return;
    default:
        return;
    }
}

QString IP_Val_2_Str(uint32_t uIP)
{
    return QStringLiteral("%1.%2.%3.%4").arg(uIP >> 24).arg((uIP >> 16) & 0xFF).arg((uIP >> 8) & 0xFF).arg(uIP & 0xFF);
}

uint32_t Str_2_IP_Val(const QString &sStr, bool *ok)
{
    if (ok)
        *ok = true;
    if (sStr.isEmpty())
        return 0;
    const QStringList parts = sStr.split(u'.');
    uint32_t value = 0;
    // The limit of four parts also keeps the shift below from going negative. "1.2" gives
    // 0x01020000.
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 4); ++i) {
        const std::optional<int64_t> n = ParseVkrCfgInteger(parts[i]);
        if (!n || *n < 0 || *n > 255) {
            if (ok)
                *ok = false;
            // Parts already collected are dropped. As 0 is also the answer for an empty text, only
            // *ok tells the two apart.
            return 0;
        }
        value |= static_cast<uint32_t>(*n) << (24 - 8 * i);
    }
    return value;
}
