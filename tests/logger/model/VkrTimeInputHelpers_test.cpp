/*
 * Tests the small converters behind time, port and address input: packed date and time, time of
 * day as a number, time slice outputs, transmission time per port, ADC ranges, unit texts and IPv4
 * texts. Where a conversion has an inverse, both directions are run. Null pointers, unknown
 * indexes and malformed texts are included because the helpers answer them with a fixed fallback
 * or a failure flag.
 */
#include "logger/model/VkrTimeInputHelpers.h"

#include <QHostAddress>
#include <QLocale>

#include <gtest/gtest.h>

TEST(PackedDateTime, UsesTheFatLayoutWithYearsFrom2000)
{
    // The year counts from 2000, so 19 is 2019. The odd second and the 500 ms are chosen because
    // the packed form cannot hold them.
    DateTime_t dt{19, 12, 3, 14, 25, 37, 500};
    const uint32_t packed = CompressDateTime(&dt);
    EXPECT_EQ(packed >> DT_COMP_YEAR_BIT_POS, 19u);
    EXPECT_EQ((packed >> DT_COMP_MONTH_BIT_POS) & DT_COMP_MONTH_BIT_MASK, 12u);
    EXPECT_EQ((packed >> DT_COMP_DAY_BIT_POS) & DT_COMP_DAY_BIT_MASK, 3u);
    EXPECT_EQ((packed >> DT_COMP_HOUR_BIT_POS) & DT_COMP_HOUR_BIT_MASK, 14u);
    EXPECT_EQ((packed >> DT_COMP_MIN_BIT_POS) & DT_COMP_MIN_BIT_MASK, 25u);
    // Seconds are stored in steps of two: 37 / 2 gives 18, which unpacks to 36 below.
    EXPECT_EQ(packed & DT_COMP_SEC_BIT_MASK, 18u);

    DateTime_t back;
    // ASSERT because the fields of back are meaningful only after a successful unpacking.
    ASSERT_TRUE(DeCompressDateTime(&back, packed));
    EXPECT_EQ(back.uYear, 19);
    EXPECT_EQ(back.uMonth, 12);
    EXPECT_EQ(back.uDay, 3);
    EXPECT_EQ(back.uHour, 14);
    EXPECT_EQ(back.uMinute, 25);
    EXPECT_EQ(back.uSecond, 36);
    EXPECT_EQ(back.uMSecond, 0);
    EXPECT_FALSE(DeCompressDateTime(nullptr, packed));
    EXPECT_EQ(CompressDateTime(nullptr), 0u);
}

TEST(TimeOfDayNumber, ConvertsBothWaysAndReportsAnInvalidTime)
{
    // The number is hours * 10000 + minutes * 100 + seconds: 7 * 10000 + 5 * 100 + 9 = 70509. The
    // date is not part of it, so the way back puts every time on 1 January 2000.
    EXPECT_EQ(Get_VKR_TimeVal(QDateTime(QDate(2024, 5, 6), QTime(7, 5, 9))), 70509);
    EXPECT_EQ(Get_DateTime_TimeVal(70509), QDateTime(QDate(2000, 1, 1), QTime(7, 5, 9)));
    EXPECT_EQ(Get_DateTime_TimeVal(235959), QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59)));
    // 0 is midnight and a valid result, distinct from the invalid value expected for the bad
    // numbers below.
    EXPECT_EQ(Get_DateTime_TimeVal(0), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // 245959 passes the configuration reader's bound but is no time of day.
    for (uint32_t bad : {245959u, 240000u, 126000u, 120060u, 4294967295u})
        EXPECT_FALSE(Get_DateTime_TimeVal(bad)) << bad;
}

TEST(TimeSliceOutput, SplitsTheDisplayBitFromTheOutput)
{
    // 130 is 128 + 2: the 128 is the display bit and the remaining 2 selects switch2.
    EXPECT_EQ(GetTimeSliceOutputTypeStr(130), "switch2");
    EXPECT_EQ(GetTimeSliceOutputTypeStr(1), "switch1");
    EXPECT_EQ(GetTimeSliceOutputTypeStr(5), "none");
    EXPECT_EQ(GetTimeSliceOutputDispLcd(130), "1");
    EXPECT_EQ(GetTimeSliceOutputDispLcd(2), "0");
    EXPECT_EQ(GetTimeSliceOutputTypeInd("switch2"), 2);
    // The names are matched with case, and a text that matches none gives 0.
    EXPECT_EQ(GetTimeSliceOutputTypeInd("Switch2"), 0);
    EXPECT_EQ(GetTimeSliceOutputTypeInd(""), 0);
}

TEST(TransmissionTime, FollowsTheBaudRateOfTheDevicesPort)
{
    tVKR_GeneralSettings gen;
    // An index outside the table falls back to 9600 baud, as the COM1 check below shows.
    gen.iCOM1_Baudrate_Index = 12;  // no such index
    gen.iCOM2_Baudrate_Index = 10;
    DeviceDesc_t dev;
    dev.uComPortNo = COM2;
    // The time is that of one character of 10 bits in milliseconds: 10 * 1000 / 115200, about
    // 0.087 ms.
    EXPECT_DOUBLE_EQ(GetDevDescTransTime_ms(&dev, &gen), 10000.0 / 115200.0);
    dev.uComPortNo = COM1;
    EXPECT_DOUBLE_EQ(GetDevDescTransTime_ms(&dev, &gen), 10000.0 / 9600.0);
    gen.iCOM1_Baudrate_Index = 0;
    EXPECT_DOUBLE_EQ(GetDevDescTransTime_ms(&dev, &gen), 50.0);
    // A port other than COM1 and COM2 takes the 9600 baud fallback, 10000 / 9600 = 1.0417 ms,
    // whatever the two indexes say. A null device gives the same.
    dev.uComPortNo = USB_COM;
    EXPECT_NEAR(GetDevDescTransTime_ms(&dev, &gen), 1.0416666, 1e-6);
    EXPECT_NEAR(GetDevDescTransTime_ms(nullptr, &gen), 1.0416666, 1e-6);

    // The position in this array is the request type, so the order matters.
    const int bytes[] = {2, 2, 2, 2, 2, 4, 4, 8, 8, 4, 8, 2};
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(GetNumBytesModbusReq(uint8_t(type)), bytes[type]) << type;
}

TEST(AdcInputRange, IsTheExcitationCurrentTimesTheMeasuringResistance)
{
    // Indexes 0 and 8 have no range of their own here and give 2.048, the same value as a null
    // channel.
    const double range[] = {2.048, 0.1, 0.2, 0.5, 1.0, 1.5, 2.0, 3.0, 2.048};
    ChannelDesc_t ch;
    for (int i = 0; i <= 8; ++i) {
        ch.uAdcCh_PT100 = uint8_t(i);
        EXPECT_DOUBLE_EQ(GetAdcInputRange(&ch), range[i]) << i;
    }
    EXPECT_DOUBLE_EQ(GetAdcInputRange(nullptr), 2.048);
}

TEST(AfterPreScaleUnit, ShowsTheResolutionInTheUsersLocaleWithoutGroupSeparators)
{
    // setDefault acts on the whole process, so the old locale is kept and set again at the end.
    // The checks in between are EXPECTs, since a failing ASSERT would return before the restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // For voltage inputs the step is 1000000 / gain in mV, shown in the unit that suits it:
    // 2000000 gives 0.5 mV as 500µV, 400 gives 2500 mV as 2,5V. Currents stay in mA. Temperature,
    // length and time inputs print the gain itself, sign included, and a zero gain on a voltage
    // input gives no text.
    const struct {
        uint8_t input, range;
        int32_t gain;
        const char *text;
    } cases[] = {
        {enAdcCh_extADC_1, enAdcChType_PM_2048mV, 1000000, "1mV/LSB"},
        {enAdcCh_extADC_1, enAdcChType_PM_2048mV, 2000000, "500µV/LSB"},
        {enAdcCh_extADC_1, enAdcChType_PM_2048mV, 4000, "250mV/LSB"},
        {enAdcCh_extADC_1, enAdcChType_PM_2048mV, 400, "2,5V/LSB"},
        {enAdcCh_extADC_1, enAdcChType_PM_16mV, 1, "1000V/LSB"},  // no "1.000"
        {enAdcCh_extADC_1, enAdcChType_PM_16mV, 0, ""},
        {enAdcCh_extADC_2, enAdcChType_PM_20_480mA, 1000000, "1mA/LSB"},
        {enAdcCh_extADC_2, enAdcChType_PM_0_160mA, 8000000, "0,125mA/LSB"},
        {enAdcCh_extADC_2, enAdcChType_NONE, 1000000, ""},
        {enAdcCh_extADC_Temp, 0, 5, "5°C/LSB"},
        {enAdcCh_NS2, 0, 2, "2mm/LSB"},
        {enAdcCh_Seconds, 0, 3, "3s/LSB"},
        {enAdcCh_MilliSeconds, 0, -4, "-4ms/LSB"},
        {enAdcCh_FORMULA_RPN, 0, 1, ""},
    };
    for (const auto &c : cases) {
        ChannelDesc_t ch;
        ch.uAdcChannel = c.input;
        ch.uAdcCh_Type = c.range;
        ch.sPreScaleGain = c.gain;
        // Preset so that the rows expecting an empty text prove that the old content is cleared.
        QString unit = "old";
        GetAfterPreScaleUnit(&ch, unit);
        EXPECT_EQ(unit, QString::fromUtf8(c.text)) << int(c.input) << " " << c.gain;
    }
    QString unit = "old";
    GetAfterPreScaleUnit(nullptr, unit);
    EXPECT_EQ(unit, "");
    QLocale::setDefault(saved);
}

TEST(IpTexts, MatchQHostAddressAndRefuseBadParts)
{
    for (const char *text : {"192.168.1.10", "0.0.0.0", "255.255.255.255", "10.0.0.1", "172.16.254.3"}) {
        const uint32_t expected = QHostAddress(QString(text)).toIPv4Address();
        bool ok = false;
        EXPECT_EQ(Str_2_IP_Val(text, &ok), expected) << text;
        EXPECT_TRUE(ok) << text;
        EXPECT_EQ(IP_Val_2_Str(expected), text);
    }
    bool ok = false;
    EXPECT_EQ(Str_2_IP_Val("10.1", &ok), 0x0A010000u);  // missing parts stay 0
    EXPECT_TRUE(ok);
    // Parts after the fourth are ignored, even though 1.2.3.4.99 is not a complete address form.
    EXPECT_EQ(Str_2_IP_Val("1.2.3.4.99", &ok), 0x01020304u);
    EXPECT_TRUE(ok);
    // An empty text gives 0 with ok true, and a bad text gives 0 with ok false, so callers must
    // look at ok to tell them apart.
    EXPECT_EQ(Str_2_IP_Val("", &ok), 0u);
    EXPECT_TRUE(ok);
    // A part missing at the end is accepted, but an empty part between two points is refused, as
    // are signs, blanks and values above 255.
    for (const char *bad : {"300.1.1.1", "256.0.0.0", "1.a.1.1", "1..1.1", "1.2.3.-4", "1.2.3. 4"}) {
        // Set to true first, so that the false below must come from the call.
        ok = true;
        EXPECT_EQ(Str_2_IP_Val(bad, &ok), 0u) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}
