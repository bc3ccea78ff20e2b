/*
 * Checks adding a device to the configuration, deleting it, computing its time-outs and converting
 * its request command and description to bytes. A test fills a TNewVkrDevice, in some cases from a
 * description read off an ini fixture; Add_VKR_Device then writes the device into a free slot,
 * appends the ticked values as channels and reports the slot through an output argument. Time-outs
 * depend on the channels and the baud rate, so AdjustTimeoutsCOM runs once both are in place.
 * Channels refer to devices and to other channels by slot number, which is why deletion has to
 * correct links.
 */
#include "logger/editor/VkrDeviceList.h"

#include "VkrEditorFixtures.h"
#include "devicefiles/TIniDeviceList.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A description file of the fixtures, read the way the main window loads it.
TIniDevice ReadDescription(const QString &relPath)
{
    TempDataHome home;
    TIniDeviceList list;
    list.SetAppDataPath(home.path());
    const QString path = TestDataDir() + QStringLiteral("/devicefiles/") + relPath;
    const QFileInfo info(path);
    TIniDevice device;
    device.sIniFilename = info.fileName();
    list.ReadDevCfgByIniFile(info.path(), path, false, &device, info.fileName());
    return device;
}

// The logger, and a full-duplex sensor on COM1 with one channel.
struct Config {
    tVKR_GeneralSettings genSett;
    tDeviceDescList devices = TestDevices();
    tChannelDescList channels{};
    Config()
    {
        genSett.iCOM1_Baudrate_Index = enCOM1_BR_9600;
        genSett.iCOM2_Baudrate_Index = enCOM2_BR_9600;
        // Only COM1 has a full-duplex device, so a new device that took its port type from the
        // wrong port would show.
        devices[1].uComPortTyp = enCOM_TYPE_FULL_DUPLEX;
        channels[0] = TestChannel(enChType_MEAN, 1, QStringLiteral("Alt"), enAdcCh_COMMON_SENSOR);
    }
};

// Takes the full fixed length, so that the zero padding is compared too; a conversion that stops
// at the first zero would hide leftovers behind it.
QByteArray ReqCmdBytes(const DeviceDesc_t &d)
{
    return QByteArray(reinterpret_cast<const char *>(d.uReqCmd.data()), REQ_CMD_MAX_LEN);
}

}  // namespace

TEST(VkrDeviceList, SensorOnAnEmptyCom2TakesTheDescriptionAndItsCheckedValues)
{
    Config cfg;
    TIniDevice wind = ReadDescription(QStringLiteral("appdata/varek_wind.ini"));
    ASSERT_EQ(wind.sName, QStringLiteral("Windgeber Kompakt"));
    TNewVkrDevice choice;
    choice.uDevType = enDevType_CommonSensor;
    choice.pIniDevice = &wind;
    choice.iPortTypeOf = COM2;
    choice.iTeleNo = 1;
    choice.port = TVkrTreeRole::COM2;
    // Positions in the description's value list, not in ascending order: value 1, the wind
    // direction, has to land in channel slot 1 and value 0, the wind speed, in slot 2.
    choice.checkedValues = {1, 0};
    int slot = -1;
    ASSERT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 1);
    ASSERT_EQ(slot, 2);
    const DeviceDesc_t &d = cfg.devices[2];
    EXPECT_EQ(d.uComPortNo, COM2);
    EXPECT_EQ(d.uComPortTyp, enCOM_TYPE_HALF_DUPLEX) << "COM1's port type is not COM2's";
    EXPECT_EQ(d.uBusID, 0);
    QString desc;
    GetDescStr(&d, desc, false);
    // The first ten bytes of a 17-character name; the channel names below are cut to 16
    // characters.
    EXPECT_EQ(desc, QStringLiteral("Windgeber "));
    EXPECT_EQ(ReqCmdBytes(d), QByteArray("TR1\0\0\0\0", 7));
    EXPECT_EQ(d.uTimeout, 13);
    EXPECT_EQ(d.uDelayAfterReceive, 4);
    EXPECT_EQ(d.uTerminationTyp, enTerm_CR);
    EXPECT_EQ(d.uDataFrame, enFrame_STX_ETX);
    EXPECT_EQ(d.uChecksumTyp, enChecksum_XOR);
    EXPECT_EQ(d.uFirstCharChecksum, 1);
    EXPECT_EQ(d.uSepCharChecksumAfterChecksum, 1);
    EXPECT_EQ(d.uSepCharTele, ';');
    EXPECT_EQ(d.uSepCharChecksum, '*');

    // In the dialog's order, after the channel that was there.
    EXPECT_EQ(GetChName_eng(&cfg.channels[1]), QStringLiteral("Wind direction"));
    EXPECT_EQ(cfg.channels[1].uTeleStartPos, 1);
    EXPECT_EQ(GetChName_ger(&cfg.channels[2]), QStringLiteral("Windgeschwindigk"));
    EXPECT_EQ(cfg.channels[2].uDevDescIndex, 2);
    EXPECT_EQ(cfg.channels[3].uChType, enChType_NONE);
    EXPECT_TRUE(wind.DevicePara.InterpreterSettings.aConfigInstValues.value(0).startsWith(QLatin1String("Windgeschw")))
        << "the loaded description keeps the German entries";

    // Until this call the device holds the 13 it was added with. The call replaces it with 18,
    // which in steps of 20 ms makes 360 ms.
    AdjustTimeoutsCOM(cfg.genSett, cfg.devices, cfg.channels, COM2);
    EXPECT_EQ(cfg.devices[2].uTimeout, 18) << "360 ms for a sensor without a register block";
    EXPECT_EQ(cfg.devices[1].uTimeout, 0) << "COM1 untouched";
}

TEST(VkrDeviceList, PortTypeComesFromTheTargetPort)
{
    Config cfg;
    TNewVkrDevice choice;
    choice.uDevType = enDevType_Tele_mm1;
    choice.iPortTypeOf = COM1;
    choice.port = TVkrTreeRole::COM1;
    int slot = -1;
    ASSERT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 1);
    const DeviceDesc_t &d = cfg.devices[slot];
    EXPECT_EQ(d.uComPortTyp, enCOM_TYPE_FULL_DUPLEX);
    QString desc;
    GetDescStr(&d, desc, false);
    EXPECT_EQ(desc, QStringLiteral("Tel. mm1"));
    // Without a description: the framing defaults and no channel.
    EXPECT_EQ(d.uTerminationTyp, enTerm_CR_LF);
    EXPECT_EQ(d.uDataFrame, enFrame_CR_LF);
    EXPECT_EQ(d.uDelayAfterReceive, 4);
    EXPECT_EQ(cfg.channels[1].uChType, enChType_NONE);
}

TEST(VkrDeviceList, NothingIsAddedOnAnUnknownRootOrWithoutAFreeSlot)
{
    Config cfg;
    TNewVkrDevice choice;
    choice.uDevType = enDevType_CommonSensor;
    // Starts at something other than -1 to show that a refused call resets the slot instead of
    // leaving an old number for the caller to use.
    int slot = 5;
    for (std::optional<TVkrTreeRole> root : {std::optional<TVkrTreeRole>(), std::optional(TVkrTreeRole::Usb)}) {
        choice.port = root;
        const tDeviceDescList before = cfg.devices;
        EXPECT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 0);
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(cfg.devices, before);
    }
    choice.port = TVkrTreeRole::Ethernet;
    // The fixture already holds two devices, so eight more fill slots 2 to 9 and the table of ten
    // is full.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 1);
    EXPECT_EQ(cfg.devices[9].uComPortNo, ETHERNET_COM);
    EXPECT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 0) << "the eleventh device";
    EXPECT_EQ(slot, -1);
}

TEST(VkrDeviceList, ArticleNumberPatternsSetIntervalOrPairTheAnemometerAzimuth)
{
    // Each x matches a differing character, as 123 fits xxx. The first two patterns choose the
    // measuring interval, the third pairs speed with direction, and a number that fits none keeps
    // 1 s and no pairing.
    const TArtNoPatterns patterns{"1.1111.11.xxx", "2.2222.22.xxx", "3.3333.33.xxx"};
    struct Case {
        const char *artNo;
        uint8_t measInt;
        uint8_t sepBits;
    };
    const Case cases[] = {{"1.1111.11.123", enMeasInt_2s, 0},
                          {"2.2222.22.000", enMeasInt_60s, 0},
                          {"3.3333.33.999", enMeasInt_1s, 2},
                          {"4.4444.44.444", enMeasInt_1s, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.artNo);
        Config cfg;
        TIniDevice ini;
        ini.sArtNo = QString::fromLatin1(c.artNo);
        ini.DevicePara.InterpreterSettings.aConfigInstValues = {
            QStringLiteral("Azimut Geschw.;[m/s];float;.;;;3;1;1;1;1;0;60;1;"),
            QStringLiteral("Azimut Richtung;[°];float;.;;;3;0;2;2;1;0;360;1;"),
            QStringLiteral("Temperatur;[°C];float;.;;;3;1;3;3;1;-40;80;1;")};
        TNewVkrDevice choice;
        choice.uDevType = enDevType_CommonSensor;
        choice.pIniDevice = &ini;
        choice.port = TVkrTreeRole::COM1;
        choice.checkedValues = {0, 1, 2};
        int slot = -1;
        ASSERT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot, patterns), 1);
        // Masked, because the lowest bit of this field belongs to a different setting, which the
        // wind sensor above has switched on.
        EXPECT_EQ(cfg.devices[slot].uSepCharChecksumAfterChecksum & 2, c.sepBits);
        EXPECT_EQ(cfg.channels[1].uMeasInt, c.measInt);
        const bool paired = c.sepBits != 0;
        // Pairing turns the direction into a vector channel and links both ways: slot 1 holds 2
        // and slot 2 holds 1. The temperature, though ticked too, stays unlinked at 255.
        EXPECT_EQ(cfg.channels[2].uChType, paired ? enChType_VECT : enChType_MEAN);
        EXPECT_EQ(cfg.channels[1].uCh_WD_WS_DescIndex, paired ? 2 : 255);
        EXPECT_EQ(cfg.channels[2].uCh_WD_WS_DescIndex, paired ? 1 : 255);
        EXPECT_EQ(cfg.channels[3].uCh_WD_WS_DescIndex, 255);
    }
}

TEST(VkrDeviceList, ModbusSensorGetsItsRegistersAndATimeoutFromTheBlock)
{
    Config cfg;
    TIniDevice pyrano = ReadDescription(QStringLiteral("appdata/modbus_rtu.ini"));
    TNewVkrDevice choice;
    choice.uDevType = enDevType_CommonSensor;
    choice.pIniDevice = &pyrano;
    choice.iPortTypeOf = COM1;
    choice.uInterpreter = enCI_MODBUS_RTU;
    choice.port = TVkrTreeRole::COM1;
    choice.checkedValues = {0, 1};
    int slot = -1;
    ASSERT_EQ(Add_VKR_Device(cfg.genSett, cfg.devices, cfg.channels, choice, slot), 1);
    EXPECT_EQ(cfg.devices[slot].uBusID, 1) << "the description's identification number";
    EXPECT_EQ(cfg.devices[slot].uChecksumTyp, enChecksum_NONE);
    EXPECT_EQ(cfg.channels[1].uModbusRTU_RegAddr, 30001);
    EXPECT_EQ(cfg.channels[2].uModbusRTU_RegAddr, 30003);
    // 30001 (U16), a filler at 30002, 30003 (S32): 4 registers at 9600 Bd.
    const double t = 10.0 / 9.6;
    // A character takes 10 bits, about 1.04 ms at 9600 Bd. A request has 8 characters and a reply
    // 5 plus 2 for each register, so 4 registers give 13: together 21 characters or 21.9 ms. With
    // false the register data is left out, which gives 8 + 5 characters or 13.5 ms.
    EXPECT_NEAR(GetTimeoutDevDesc(&cfg.genSett, &cfg.devices, cfg.channels, slot, true), t * (8 + 13), 1e-9);
    EXPECT_NEAR(GetTimeoutDevDesc(&cfg.genSett, &cfg.devices, cfg.channels, slot, false), t * (8 + 5), 1e-9);
    // Without a device table the result is a flat 260 ms instead of a value worked out from the
    // registers.
    EXPECT_EQ(GetTimeoutDevDesc(&cfg.genSett, nullptr, cfg.channels, slot, true), 260.0);
    AdjustTimeoutsCOM(cfg.genSett, cfg.devices, cfg.channels, COM1);
    EXPECT_EQ(cfg.devices[slot].uTimeout, 3);
    EXPECT_EQ(cfg.devices[1].uTimeout, 18);

    // A block of 3001 registers needs more than the byte can hold: the longest time-out, not a wrap.
    cfg.channels[1].uModbusRTU_RegAddr = 0;
    cfg.channels[2].uModbusRTU_RegAddr = 3000;
    // Some 6000 data characters take more than 6 s, which is over 300 steps of 20 ms, while the
    // byte ends at 255.
    AdjustTimeoutsCOM(cfg.genSett, cfg.devices, cfg.channels, COM1);
    EXPECT_EQ(cfg.devices[slot].uTimeout, 255);
}

// The channels of device 2 sit at slots 1 and 3 between others, so the rest close up: B moves from
// 2 to 1, D from 4 to 2 and L_MAX from 5 to 3. D's link follows B to 1, and L_MAX keeps 0 because
// its base did not move.
TEST(VkrDeviceList, DeletingADeviceRemovesItsChannelsOnly)
{
    Config cfg;
    cfg.devices[2] = TestDevice(enDevType_CommonSensor, COM2);
    cfg.devices[2].uBusID = 7;
    cfg.channels[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("L"));
    cfg.channels[1] = TestChannel(enChType_MEAN, 2, QStringLiteral("A"));
    cfg.channels[2] = TestChannel(enChType_MEAN, 1, QStringLiteral("B"));
    cfg.channels[3] = TestChannel(enChType_MEAN, 2, QStringLiteral("C"));
    cfg.channels[4] = TestChannel(enChType_MEAN, 1, QStringLiteral("D"));
    cfg.channels[4].uCh_WD_WS_DescIndex = 2;
    cfg.channels[5] = TestChannel(enChType_MAX, 0, QStringLiteral("L_MAX"), enAdcCh_extADC_0, 0);
    EXPECT_TRUE(DeleteDevice(cfg.devices, cfg.channels, 2));
    EXPECT_EQ(cfg.devices[2].uDevType, enDevType_NONE);
    EXPECT_EQ(cfg.devices[2].uBusID, 7) << "a freed slot keeps its other fields";
    EXPECT_EQ(cfg.devices[1].uDevType, enDevType_CommonSensor);
    EXPECT_EQ(GetChName_ger(&cfg.channels[1]), QStringLiteral("B"));
    EXPECT_EQ(GetChName_ger(&cfg.channels[2]), QStringLiteral("D"));
    EXPECT_EQ(cfg.channels[2].uCh_WD_WS_DescIndex, 1);
    EXPECT_EQ(cfg.channels[3].uChDescIndex, 0);
    EXPECT_EQ(cfg.channels[4].uChType, enChType_NONE);
    EXPECT_FALSE(DeleteDevice(cfg.devices, cfg.channels, 0)) << "the logger itself";
    EXPECT_FALSE(DeleteDevice(cfg.devices, cfg.channels, 10));
}

TEST(VkrDeviceList, RequestCommandBytesRoundTripWithHints)
{
    struct Case {
        const char *typed;
        QByteArray bytes;
        const char *text;
        const char *hint;
    };
    // The byte arrays state their length of 7 because a plain literal would end at its first zero.
    // #0D becomes one byte, #00 a zero in mid-command that the text no longer shows, nine
    // characters are cut to seven, and a trailing blank comes back as #20, so it stays visible.
    const Case cases[] = {
        {"AB12c", QByteArray("AB12c\0\0", 7), "AB12c", "AB12c"},
        {"00TR#0D", QByteArray("00TR\r\0\0", 7), "00TR#0D", "00TR<CR>"},
        {"A#00B", QByteArray("A\0B\0\0\0\0", 7), "AB", "AB"},
        {"123456789", QByteArray("1234567", 7), "1234567", "1234567"},
        {"#3B#C8 ", QByteArray(";\xC8 \0\0\0\0", 7), "#3B#C8#20", "#3B#C8<SP>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        DeviceDesc_t d{};
        QString hint;
        EXPECT_EQ(SetDevReqCmd(d, QString::fromLatin1(c.typed), hint), 0);
        EXPECT_EQ(ReqCmdBytes(d), c.bytes);
        EXPECT_EQ(hint, QString::fromLatin1(c.hint));
        QString text;
        GetDevReqCmd(d, text, hint);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(hint, QString::fromLatin1(c.hint));
    }
}

TEST(VkrDeviceList, HintOfEveryKindOfByte)
{
    // Letters and digits stand for themselves, while several control codes and the blank get a
    // name. Others appear as # with two hex digits, among them the printable semicolon, 59. Zero
    // gives an empty hint, so padding does not show.
    const std::pair<uint8_t, const char *> cases[] = {{65, "A"},     {'z', "z"},     {'0', "0"},   {13, "<CR>"},
                                                      {59, "#3B"},   {200, "#C8"},   {0, ""},      {1, "#01"},
                                                      {2, "<STX>"}, {27, "<Esc>"},  {32, "<SP>"}, {127, "<DEL>"}};
    for (const auto &[byte, hint] : cases)
        EXPECT_EQ(GetHintOfChar(byte), QString::fromLatin1(hint)) << int(byte);
}

TEST(VkrDeviceList, DescriptionIsCutToTenBytes)
{
    DeviceDesc_t d{};
    // Filled with x so that leftovers would show: a shorter name has to overwrite the rest with
    // zeros, here four after the six letters of "Wetter". A name of ten characters or more leaves
    // no room for a terminator, so the bytes are read with a fixed length.
    d.uDescStr.fill('x');
    SetDescStr(d, QStringLiteral("Wetter"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.uDescStr.data()), 10), QByteArray("Wetter\0\0\0\0", 10));
    SetDescStr(d, QStringLiteral("Windgeber Kompakt"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.uDescStr.data()), 10), QByteArray("Windgeber "));
}
