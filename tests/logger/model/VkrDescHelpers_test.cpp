/*
 * Checks the helpers that work on single channel and device descriptors and on their lists: scaled
 * limits, fixed-width texts, captions, searches and validity rules. The tests build descriptors in
 * memory, call a helper and compare the fields or the returned value. Many of them run a table of
 * cases, where the streamed values name the failing row. The caption and list tests share one
 * small configuration, created anew in each of them, so changes made by one do not reach the
 * other.
 */
#include "logger/model/VkrDescHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

// A value is stored as an integer with a decimal scale from 0 to 9, and the scaled integer may not
// pass 2000000000 in size. So 1.5 takes scale 9 (1500000000), 3 must drop to 8 because 3000000000
// is too large, and 20 at scale 8 lands exactly on the limit, which is still allowed.
TEST(GetGainScaleValue, GivesTheLargestScaleWithinTwoBillion)
{
    const struct {
        double value;
        int scale;
        bool fits;
    } cases[] = {
        {0, 9, true},          {1.5, 9, true},  {3, 8, true},        {20, 8, true},
        {2000000000, 0, true}, {-0.001, 9, true}, {-2000000000, 0, true}, {123.456, 7, true},
        {2000000001, 0, false}, {2.5e9, 0, false}, {-2.5e9, 0, false}, {NAN, 0, false},
        {INFINITY, 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetGainScaleValue(c.value), c.scale) << c.value;
        // Scale 0 is ambiguous: 2000000000 gets it as a good result, 2000000001, NAN and INFINITY
        // get it because no scale works. Only FitsScaledInteger tells these apart, so it has to be
        // asked as well.
        EXPECT_EQ(FitsScaledInteger(c.value), c.fits) << c.value;
    }
    EXPECT_EQ(ScaledInteger(1.25, 9), 1250000000);
    EXPECT_EQ(ScaledInteger(0.5, 0), 0);  // halves to even
    EXPECT_EQ(ScaledInteger(1.5, 0), 2);
    EXPECT_EQ(ScaledInteger(-2.5, 0), -2);
}

// If either limit is unreadable, both are replaced by the default range of the type and unit: "3"
// with "x" for Luftfeuchte gives -5 (-500000000 at scale 8) to 105 (1050000000 at scale 7), and
// the valid 3 is lost. Unreadable here includes a decimal comma, a number too large for the field
// and -999999999, which is itself the marker for a bad value.
TEST(SetChDescMinMax, StoresScaledLimitsOrTheTypesDefaultRange)
{
    const struct {
        uint8_t type, unit;
        const char *min, *max;
        int32_t sMin;
        uint8_t minScale;
        int32_t sMax;
        uint8_t maxScale;
    } cases[] = {
        {enTX83_TypeID_Luftfeuchte, enTX83_UnitID_Percent, "3", "x", -500000000, 8, 1050000000, 7},
        {enTX83_TypeID_Luftfeuchte, enTX83_UnitID_Percent, "1.25", "20", 1250000000, 9, 2000000000, 8},
        {enTX83_TypeID_Feuchte, enTX83_UnitID_Unknown, "?", "1", 0, 9, 1000000000, 7},
        {enTX83_TypeID_Temperatur, enTX83_UnitID_degCelsius, "2.5e9", "10", -500000000, 7, 1000000000, 7},
        {enTX83_TypeID_Temperatur, enTX83_UnitID_degCelsius, "-999999999", "10", -500000000, 7, 1000000000, 7},
        {enTX83_TypeID_Temperatur, enTX83_UnitID_degCelsius, "1,5", "10", -500000000, 7, 1000000000, 7},
        {enTX83_TypeID_Zeitspanne, enTX83_UnitID_min, "", "", 0, 9, 1440000000, 6},
        {enTX83_TypeID_Schneehoehe, enTX83_UnitID_km, "x", "", 0, 9, 10000000, 9},
        {enTX83_TypeID_Status, enTX83_UnitID_Unknown, "x", "", 0, 9, 2000000000, 0},
        {200, enTX83_UnitID_Unknown, "x", "", 0, 9, 1000000000, 9},
        // A time span in an unknown unit has no default range: both values as read, the bad one
        // (a number beyond the field included) as the marker.
        {enTX83_TypeID_Zeitspanne, enTX83_UnitID_Unknown, "x", "10", -999999999, 0, 1000000000, 8},
        {enTX83_TypeID_Zeitspanne, enTX83_UnitID_Unknown, "1.5", "", 1500000000, 9, -999999999, 0},
        {enTX83_TypeID_Zeitspanne, enTX83_UnitID_Unknown, "2.5e9", "3", -999999999, 0, 300000000, 8},
    };
    for (const auto &c : cases) {
        ChannelDesc_t ch;
        // The four fields start with values that no case expects, so a field the call fails to
        // write shows up as a mismatch.
        ch.sMinVal = 5;
        ch.uMinVal_Scale = 1;
        ch.sMaxVal = 70;
        ch.uMaxVal_Scale = 2;
        ch.uTX83_Type_Index = c.type;
        ch.uTX83_Unit_Index = c.unit;
        SetChDescMinMax(&ch, c.min, c.max);
        EXPECT_EQ(ch.sMinVal, c.sMin) << c.min << " " << c.max;
        EXPECT_EQ(ch.uMinVal_Scale, c.minScale) << c.min << " " << c.max;
        EXPECT_EQ(ch.sMaxVal, c.sMax) << c.min << " " << c.max;
        EXPECT_EQ(ch.uMaxVal_Scale, c.maxScale) << c.min << " " << c.max;
    }
    // A null channel must simply be tolerated; there is no result to compare.
    SetChDescMinMax(nullptr, "1", "2");
}

// Enum_Unknown is the answer both for a type without a default unit, such as Zaehlerstand, and for
// an index that is no known type, such as 255.
TEST(GetTx83UnitIndex, GivesTheDefaultUnitOfAType)
{
    EXPECT_EQ(Get_TX83_UnitIndex(enTX83_TypeID_Speed), enTX83_UnitID_mps);
    EXPECT_EQ(Get_TX83_UnitIndex(enTX83_TypeID_Lattitude), enTX83_UnitID_deg);
    EXPECT_EQ(Get_TX83_UnitIndex(enTX83_TypeID_Sichtweite), enTX83_UnitID_m);
    EXPECT_EQ(Get_TX83_UnitIndex(enTX83_TypeID_Revolution), enTX83_UnitID_rpm);
    EXPECT_EQ(Get_TX83_UnitIndex(enTX83_TypeID_Zaehlerstand), enTX83_UnitID_Unknown);
    EXPECT_EQ(Get_TX83_UnitIndex(255), enTX83_UnitID_Unknown);
}

// Names take 16 bytes and units 10, one Latin-1 byte per character. A text that fills its field
// has no closing zero, so reading must also stop at the end of the field.
TEST(ChannelTexts, AreCutToTheirFieldAndReadUpToTheFirstZero)
{
    ChannelDesc_t ch;
    SetChName_ger(&ch, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(ch.uChName_ger.back(), 'P');
    EXPECT_EQ(GetChName_ger(&ch), "ABCDEFGHIJKLMNOP");
    SetChUnit_ger(&ch, "°C/100m and more");
    // The degree sign has to be stored as the single byte 0xB0. As two UTF-8 bytes it would use up
    // one more of the ten places, and the cut text would end earlier.
    EXPECT_EQ(ch.uChUnit_ger[0], 0xB0);
    EXPECT_EQ(GetChUnit_ger(&ch), "°C/100m an");
    SetChName_eng(&ch, "AB");
    EXPECT_EQ(GetChName_eng(&ch), "AB");
    // This variant pads the returned text with spaces to the full 16 characters, while
    // GetChName_eng gives the bare name.
    EXPECT_EQ(GetChName_eng_MaxLen(&ch), "AB" + QString(14, u' '));
    SetCh_RPN_Formula(&ch, "Ch1 2 * ");
    EXPECT_EQ(GetCh_RPN_Formula(&ch), "Ch1 2 * ");
    EXPECT_EQ(GetChName_ger(nullptr), "");
    EXPECT_EQ(SetChName_ger(nullptr, "x"), 0);

    DeviceDesc_t dev;
    // Zeros inside the field separate the two modes: with false they are dropped and the parts
    // around them join to "ABCD", with true all ten bytes come back, zeros included. A null device
    // leaves the caller's string as it was.
    dev.uDescStr = {'A', 'B', 0, 'C', 'D', 0, 0, 0, 0, 0};
    QString s = "kept";
    GetDescStr(nullptr, s, false);
    EXPECT_EQ(s, "kept");
    GetDescStr(&dev, s, false);
    EXPECT_EQ(s, "ABCD");
    GetDescStr(&dev, s, true);
    EXPECT_EQ(s, QString::fromLatin1("AB\0CD\0\0\0\0\0", 10));

    tVKR_GeneralSettings gen;
    // With no zero anywhere in the field, the result must still end after 38 characters.
    gen.uStrGUID.fill('x');
    EXPECT_EQ(GetCfgGuid(&gen), QString(38, u'x'));
}

// Names are compared as texts, up to the first zero, but units byte by byte. A null on either side
// counts as different.
TEST(ChannelTexts, ComparisonsTellThePcCopyFromTheLoggerCopy)
{
    ChannelDesc_t a, b;
    SetChName_ger(&a, "ABCDEFGHIJKLMNOP");
    SetChName_ger(&b, "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(CompareChNames_ger(&a, &b));
    SetChName_ger(&a, "ABC");
    SetChName_ger(&b, "ABCD");
    EXPECT_FALSE(CompareChNames_ger(&a, &b));
    b.uChName_ger = a.uChName_ger;
    b.uChName_ger[5] = 'z';  // behind the zero: not part of the name
    EXPECT_TRUE(CompareChNames_ger(&a, &b));
    EXPECT_FALSE(CompareChNames_ger(&a, nullptr));

    b.uGain2_Unit[9] = 'x';  // the unit comparison takes all ten bytes
    EXPECT_FALSE(Compare_Gain2_Unit(&a, &b));
    EXPECT_TRUE(Compare_Gain1_Unit(&a, &b));
    EXPECT_TRUE(Compare_Offset_Unit(&a, &b));
    EXPECT_FALSE(Compare_Gain4_Unit(nullptr, &b));
}

namespace {

// Devices 1 and 2 share bus ID 3 on different ports, so a search by bus ID alone cannot tell them
// apart. Channels 5 and 8 belong to device 1 and channel 6 to device 2. Channel 7 points to slot
// 10, which holds no device. Device 4 on COM2 has no channel.
struct Config {
    tDeviceDescList dev{};
    tChannelDescList ch{};

    Config()
    {
        dev[1].uDevType = enDevType_CommonSensor;
        dev[1].uComPortNo = COM1;
        dev[1].uBusID = 3;
        dev[1].uDescStr = {'W', 'S', '1', 0, 0, 0, 0, 0, 0, 0};
        dev[2].uDevType = enDevType_CommonSensor;
        dev[2].uComPortNo = USB_COM;
        dev[2].uBusID = 3;
        dev[4].uDevType = enDevType_CommonSensor;
        dev[4].uComPortNo = COM2;
        dev[4].uBusID = 7;
        for (int i : {5, 6, 7, 8}) {
            ch[i].uChType = enChType_MEAN;
            SetChName_ger(&ch[i], "Temp");
            SetChName_eng(&ch[i], "Temperature");
            ch[i].uAdcChannel = enAdcCh_COMMON_SENSOR;
        }
        ch[5].uDevDescIndex = 1;
        ch[6].uDevDescIndex = 2;
        ch[7].uDevDescIndex = 10;
        ch[8].uDevDescIndex = 1;
    }
};

}  // namespace

// A caption is the name in the chosen language, five spaces and the details in brackets. A device
// on USB_COM shows as VKR without name or bus ID, and a channel without a device keeps only its
// number. GetChDescription leaves out the name, GetChDescription2 the channel number too, which
// can leave empty brackets.
TEST(ChannelCaptions, NameTheChannelWithItsDeviceAndPort)
{
    const Config c;
    QString s;
    GetChDescDetails(&c.ch, &c.dev, 5, "DEU", s);
    EXPECT_EQ(s, "Temp     (COM1, WS1, ID=3, Channel5)");
    GetChDescDetails(&c.ch, &c.dev, 5, "ENG", s);
    EXPECT_EQ(s, "Temperature     (COM1, WS1, ID=3, Channel5)");
    GetChDescDetails(&c.ch, &c.dev, 6, "DEU", s);
    EXPECT_EQ(s, "Temp     (VKR, Channel6)");
    GetChDescDetails(&c.ch, &c.dev, 7, "DEU", s);
    EXPECT_EQ(s, "Temp     (Channel7)");
    GetChDescription(&c.ch, &c.dev, 5, s);
    EXPECT_EQ(s, "     (COM1, WS1, ID=3, Channel5)");
    GetChDescription2(&c.ch, &c.dev, 5, s);
    EXPECT_EQ(s, "     (COM1, WS1, ID=3)");
    GetChDescription2(&c.ch, &c.dev, 6, s);
    EXPECT_EQ(s, "     (VKR)");
    GetChDescription2(&c.ch, &c.dev, 7, s);
    EXPECT_EQ(s, "     ()");
    // The string still holds the previous caption here, so an index outside the list must clear
    // it, not just return.
    GetChDescDetails(&c.ch, &c.dev, 100, "DEU", s);
    EXPECT_EQ(s, "");
    GetChDescription(nullptr, &c.dev, 5, s);
    EXPECT_EQ(s, "");
}

TEST(ListQueries, FindChannelsAndDevicesByPortTypeAndInput)
{
    Config c;
    EXPECT_EQ(Get_First_Ch_Of_ComPort(&c.ch, &c.dev, COM1), 5);
    EXPECT_EQ(Get_First_Ch_Of_ComPort(&c.ch, &c.dev, COM2), -1);
    EXPECT_EQ(Get_First_Ch_Of_ComPort(nullptr, &c.dev, COM1), -1);
    // The result is the number of channels changed: 5 and 8 hang on COM1 through device 1, while
    // channel 6 on the USB device keeps its supply.
    EXPECT_EQ(Set_SensorSupply_4_Channels_Of_ComPort(&c.ch, &c.dev, COM1, enChSensSupply_Sw_12V, 4), 2);
    EXPECT_EQ(c.ch[8].uSensorSupply, enChSensSupply_Sw_12V);
    EXPECT_EQ(c.ch[8].uSensorSupply_PreDelay, 4);
    EXPECT_EQ(c.ch[6].uSensorSupply, enChSensSupply_NONE);

    c.ch[9].uChType = enChType_MAX;
    c.ch[9].uChDescIndex = 5;
    c.ch[10].uChType = enChType_MIN;
    c.ch[10].uChDescIndex = 10;
    // The type comes from the base channel: slot 9 is a MAX linked to slot 5, so the answer is
    // MEAN.
    EXPECT_EQ(GetLinkChType(&c.ch, 9), enChType_MEAN);
    EXPECT_EQ(GetLinkChType(&c.ch, 10), -1);  // its own index
    EXPECT_EQ(GetLinkChType(&c.ch, 11), -1);  // not in use
    EXPECT_EQ(GetLinkChType(&c.ch, 100), -1);

    c.ch[5].uTX83_Type_Index = enTX83_TypeID_WG;
    c.ch[6].uTX83_Type_Index = enTX83_TypeID_WG;
    c.ch[7].uTX83_Type_Index = enTX83_TypeID_WR;
    c.ch[20].uTX83_Type_Index = enTX83_TypeID_WG;  // a free slot does not count
    EXPECT_EQ(GetNum_WS_Channels(&c.ch), 2);
    EXPECT_EQ(GetNum_WD_Channels(&c.ch), 1);
    // The search goes by uAdcChannel; four slots match and the lowest index wins.
    EXPECT_EQ(GetChListIndexByChType(&c.ch, enAdcCh_COMMON_SENSOR), 5);
    EXPECT_EQ(GetChListIndexByChType(&c.ch, enAdcCh_NS1), -1);

    EXPECT_EQ(GetDevListIndexByDevType(&c.dev, enDevType_CommonSensor, -1, COM2), 1);  // no bus ID: port ignored
    // Once a bus ID is given the port counts too, and it picks device 2 over device 1, which has
    // the same ID. A port of -1 in the next call matches any port.
    EXPECT_EQ(GetDevListIndexByDevType(&c.dev, enDevType_CommonSensor, 3, USB_COM), 2);
    EXPECT_EQ(GetDevListIndexByDevType(&c.dev, enDevType_CommonSensor, 7, -1), 4);
    EXPECT_EQ(GetDevListIndexByDevType(&c.dev, enDevType_NONE, -1, -1), -1);  // free slots never match
}

// Types 0 and 8 are neither mean nor extreme values. The second argument matters as well: with
// MEAN there, no type counts as a mean value.
TEST(ChannelArchives, MeanAndExtremeValueChannels)
{
    for (int type = 0; type < enLastChTypeItem; ++type) {
        const bool mean = type == 1 || type == 4 || type == 5 || type == 6 || type == 7 || type >= 9;
        EXPECT_EQ(IsVkrChMeanVal(uint8_t(type), -1), mean) << type;
        EXPECT_FALSE(IsVkrChMeanVal(uint8_t(type), enChType_MEAN)) << type;
        EXPECT_EQ(IsVkrChExVal(uint8_t(type), -1), type == 2 || type == 3) << type;
    }
    EXPECT_TRUE(IsVkrChExVal(enChType_TIME_AMOUNT, enChType_TIME_AMOUNT));
}

// For a common sensor the port of its device decides: COM1 allows supplies 0, 3 and 6, while
// USB_COM or a null device allows none, not even 0.
TEST(IsSensSupplyValid, AllowsOnlyTheSuppliesAnInputCanTake)
{
    ChannelDesc_t ch;
    DeviceDesc_t com1, usb;
    com1.uComPortNo = COM1;
    usb.uComPortNo = USB_COM;
    const struct {
        uint8_t input;
        std::vector<int> allowed;
        const DeviceDesc_t *dev;
    } cases[] = {
        {enAdcCh_extADC_0, {0}, nullptr},
        {enAdcCh_extADC_1, {0, 1, 2, 3, 4, 5, 6}, nullptr},
        {enAdcCh_extADC_4, {0, 3}, nullptr},
        {enAdcCh_extADC_5, {0}, nullptr},
        {enAdcCh_BASED_ON_OTHER_CHANNEL, {0}, nullptr},
        {enAdcCh_COMMON_SENSOR, {0, 3, 6}, &com1},
        {enAdcCh_COMMON_SENSOR, {}, &usb},
        {enAdcCh_COMMON_SENSOR, {}, nullptr},
        {enAdcCh_NONE, {}, nullptr},
        {200, {}, nullptr},
    };
    for (const auto &c : cases) {
        ch.uAdcChannel = c.input;
        // Trying each supply from 0 to 6 also proves the refusals, not only the allowed ones.
        for (int supply = 0; supply <= 6; ++supply) {
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), supply) != c.allowed.end();
            EXPECT_EQ(IsSensSupplyValid(supply, &ch, c.dev), allowed) << int(c.input) << " supply " << supply;
        }
    }
    EXPECT_FALSE(IsSensSupplyValid(0, nullptr, &com1));
}
