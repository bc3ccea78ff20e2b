/*
 * Converts between the general-settings record and the texts its controls show, in both
 * directions. Each kind of field has a function that makes text and one that reads it, and the
 * reading side decides what bad input does: scaled reals and slice times keep the old value, while
 * numbers fall back to 0 and channels to "no channel". Nothing is kept between calls; results go
 * into the caller's references or are returned.
 */
#include "logger/editor/GenSettingsRules.h"

#include "logger/model/ChannelEditorKit.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Entry i is the heading of the column with enTimeSliceCol value i, so the two orders have to
// change together. In the row tables entry i belongs to slice i.
constexpr TextTable<5> kTimeSliceColCaptions_DEU{{"", "Beginn", "Ende", "Ausgang", "Anzeige im LCD"}};
constexpr TextTable<5> kTimeSliceColCaptions_ENG{{"", "Begin", "End", "Output", "Display at LCD"}};
constexpr TextTable<5> kTimeSliceRowCaptions_DEU{{"", "Zeitschlitz1", "Zeitschlitz2", "Zeitschlitz3", "Zeitschlitz4"}};
constexpr TextTable<5> kTimeSliceRowCaptions_ENG{{"", "Timeslice1", "Timeslice2", "Timeslice3", "Timeslice4"}};

// Pads but never cuts: 7 becomes "07" and 123 stays "123".
QString TwoDigits(uint32_t v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The mask removes the LCD bit before scaling: 12345 with scale byte 0x82 has scale 2 and shows as
// "123.450000". The C locale keeps the point as separator whatever the system's language.
QString ScaledRealText(int32_t value, uint8_t scaleByte)
{
    // A scale past the table (a damaged file) still shows its value rather than a wrong one.
    return QLocale::c().toString(ScaledIntegerValue(value, scaleByte & LCD_SCALE_MASK), 'f', 6);
}

ScaledRealStore StoreScaledReal(const QString &sText, bool bLcd, int32_t &value, uint8_t &scaleByte)
{
    const auto flag = static_cast<uint8_t>(bLcd ? LCD_VISIBLE_BIT : 0);
    // Done before any return, so the LCD choice is stored even if the number is rejected. The
    // comparison below is not disturbed, since ScaledRealText ignores that bit.
    scaleByte = static_cast<uint8_t>((scaleByte & LCD_SCALE_MASK) | flag);
    // Every change handler stores every control: a value the user did not touch keeps its own
    // integer and scale, or an edit elsewhere would cut its decimals to four.
    if (sText == ScaledRealText(value, scaleByte))
        return ScaledRealStore::Stored;
    const std::optional<double> v = ReadDotNumber(sText);
    if (!v)
        return ScaledRealStore::NotANumber;
    if (!FitsScaledInteger(*v))
        return ScaledRealStore::OutOfRange;
    const uint8_t s = std::min(GetGainScaleValue(*v), GEN_SETT_MAX_SCALE);
    // Value and scale are written together and only after both checks, so a rejected text cannot
    // leave a new integer with an old scale.
    value = ScaledInteger(*v, s);
    scaleByte = static_cast<uint8_t>(s | flag);
    return ScaledRealStore::Stored;
}

// "12345678" becomes "9999999", while "abc" or "-5" comes back as it is and is turned into 0 later
// by AbNoOf.
QString LimitedAbNoText(const QString &sText)
{
    const std::optional<long long> v = ReadDotInteger(sText);
    return v && *v > static_cast<long long>(AB_NO_MAX) ? QString::number(AB_NO_MAX) : sText;
}

// A number above the limit gives 0, not the limit, so LimitedAbNoText has to be applied first if
// the largest number is wanted.
uint32_t AbNoOf(const QString &sText)
{
    const std::optional<long long> v = ReadDotInteger(sText);
    return v && *v >= 0 && *v <= static_cast<long long>(AB_NO_MAX) ? static_cast<uint32_t>(*v) : 0;
}

// Reading into long long leaves room to test the full 32-bit range: 4294967295 is kept, 4294967296
// gives 0.
uint32_t ArchIdOf(const QString &sText)
{
    const std::optional<long long> v = ReadDotInteger(sText);
    return v && *v >= 0 && *v <= static_cast<long long>(UINT32_MAX) ? static_cast<uint32_t>(*v) : 0;
}

// The check box knows only on and off, so the voltage has to come from uCurrent; pass the record's
// present value, not a default.
uint8_t SensorSupplyCOM2Of(bool bChecked, uint8_t uCurrent)
{
    if (!bChecked)
        return enChSensSupply_NONE;
    return uCurrent != enChSensSupply_NONE ? uCurrent : static_cast<uint8_t>(enChSensSupply_12V);
}

uint8_t SyncChIndexOf(const QString &sText)
{
    const std::optional<long long> v = ReadDotInteger(sText);
    return v && *v >= 0 && *v < CH_DESC_INDEX_NONE ? static_cast<uint8_t>(*v) : CH_DESC_INDEX_NONE;
}

QString SyncChHint(const QString &sText, const tChannelDescList &channels, const tDeviceDescList &devices,
                   const QString &sLanguage)
{
    const std::optional<long long> v = ReadDotInteger(sText);
    if (v && *v >= 0 && *v < MAX_NUM_CHANNELS) {
        QString sCaption;
        GetChDescDetails(&channels, &devices, static_cast<uint8_t>(*v), sLanguage, sCaption);
        return sCaption;
    }
    if (v && *v == CH_DESC_INDEX_NONE)
        return QStringLiteral("no link");
    return QStringLiteral("Error");
}

// The unpacked year counts from 2000, so 24 shows as 2024.
QString ArchIdDateTimeText(uint32_t uArchID)
{
    DateTime_t dt;
    DeCompressDateTime(&dt, uArchID);
    return TwoDigits(dt.uDay) + u'.' + TwoDigits(dt.uMonth) + u'.' + QString::number(2000 + dt.uYear) + u' ' +
           TwoDigits(dt.uHour) + u':' + TwoDigits(dt.uMinute) + u':' + TwoDigits(dt.uSecond);
}

QString PowerSaveConflictMessage()
{
    return QCoreApplication::translate("TConfig_Form", "Für die Ethernet-Varainte darf der Stromsparmodus nicht aktiv "
                                                       "sein! Stromsparmodus wird deaktiviert!");
}

// Changes the record itself, not the check box. The result tells the caller whether there is
// something to report; a second call returns false.
bool ApplyPowerSaveRule(tVKR_GeneralSettings &gs)
{
    if (!(gs.bPowerSaveMode && gs.bLINUX_Board_Available))
        return false;
    gs.bPowerSaveMode = false;
    return true;
}

// 93005 splits into 9, 930 % 100 = 30 and 5, giving "09:30:05".
QString TimeSliceTimeText(uint32_t uHHMMSS)
{
    return TwoDigits(uHHMMSS / 10000) + u':' + TwoDigits(uHHMMSS / 100 % 100) + u':' + TwoDigits(uHHMMSS % 100);
}

std::optional<uint32_t> TimeSliceTimeValue(const QString &sText)
{
    // Only the shape is checked, not the ranges: "10:75:00" is read as 107500. With four hour
    // digits the largest result is 99999999, which fits 32 bits.
    static const QRegularExpression kTime(QStringLiteral("^\\s*(\\d{1,4}):(\\d{2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = kTime.match(sText);
    if (!m.hasMatch())
        return std::nullopt;
    const uint32_t h = m.captured(1).toUInt();
    const uint32_t min = m.captured(2).toUInt();
    const uint32_t sec = m.captured(3).toUInt();
    return h * 10000 + min * 100 + sec;
}

// Writes only row 0 and column 0, so a filled grid can be relabelled in the other language without
// losing its slices.
void TimeSliceCaptions(TimeSliceCells &cells, bool bGerman)
{
    const auto &cols = bGerman ? kTimeSliceColCaptions_DEU : kTimeSliceColCaptions_ENG;
    const auto &rows = bGerman ? kTimeSliceRowCaptions_DEU : kTimeSliceRowCaptions_ENG;
    for (int i = 0; i < 5; ++i) {
        cells[0][static_cast<std::size_t>(i)] = cols.Text(i);
        cells[static_cast<std::size_t>(i)][0] = rows.Text(i);
    }
}

TimeSliceCells TimeSliceCellTexts(const tVKR_GeneralSettings &gs, bool bGerman)
{
    TimeSliceCells cells;
    TimeSliceCaptions(cells, bGerman);
    for (std::size_t n = 0; n < kTimeSliceFields.size(); ++n) {
        const TTimeSliceFields &f = kTimeSliceFields[n];
        // Row 0 holds the captions, so slice n, counted from 0, sits in row n + 1;
        // StoreTimeSliceCells uses the same offset.
        auto &row = cells[n + 1];
        row[enTSCol_Begin] = TimeSliceTimeText(gs.*f.begin);
        row[enTSCol_End] = TimeSliceTimeText(gs.*f.end);
        row[enTSCol_Output] = GetTimeSliceOutputTypeStr(gs.*f.output);
        row[enTSCol_Lcd] = GetTimeSliceOutputDispLcd(gs.*f.output);
    }
    return cells;
}

void StoreTimeSliceCells(const TimeSliceCells &cells, tVKR_GeneralSettings &gs)
{
    for (std::size_t n = 0; n < kTimeSliceFields.size(); ++n) {
        const TTimeSliceFields &f = kTimeSliceFields[n];
        const auto &row = cells[n + 1];
        if (const auto begin = TimeSliceTimeValue(row[enTSCol_Begin]))
            gs.*f.begin = *begin;
        if (const auto end = TimeSliceTimeValue(row[enTSCol_End]))
            gs.*f.end = *end;
        // Unlike the times, the output byte is always rewritten. An LCD cell that is no number
        // counts as 0 and clears the bit, and the mask keeps the output type from setting it.
        const std::optional<long long> lcd = ReadDotInteger(row[enTSCol_Lcd]);
        const auto output = static_cast<uint8_t>(GetTimeSliceOutputTypeInd(row[enTSCol_Output]) & LCD_SCALE_MASK);
        gs.*f.output = static_cast<uint8_t>(output | (lcd && *lcd != 0 ? LCD_VISIBLE_BIT : 0));
    }
}
