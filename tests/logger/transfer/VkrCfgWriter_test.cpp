/*
 * Checks the text lines that VkrCfgTextLines makes from a TVkrConfig: which sections appear, how
 * their keys are ordered and how each kind of value is encoded. The key lists hold the expected
 * order, and KeysOf cuts the same names out of a slice of the written lines for comparison. Tests
 * that need a filled configuration start from OneDeviceOneChannel and change their own copy. Fixed
 * line positions follow from the section sizes, so a key added to the format moves the numbers in
 * several tests.
 */
#include "logger/transfer/VkrCfgWriter.h"

#include "VkrCfgFixtures.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Key order of each section, transcribed from the format's tables.
const QList<QByteArray> kDeviceKeyOrder{"Type", "ComPortNo", "ComPortType", "InterpreterType", "BusID", "ReqCmd",
                                        "DescStr", "Term", "DFrm", "Cks", "SCT", "SCT-Cks", "Cks-FC", "TO",
                                        "DlyRec", "SCT-Cks 2", "ATO"};
// "Type" also stands in the device section and "SensSupply" in GenSett, so a key is unique only
// together with its section.
const QList<QByteArray> kChannelKeyOrder{
    "Name_ger", "Unit_ger", "Name_eng", "Unit_eng", "RPN", "MaxCntVal", "MaxVal", "MaxVSc", "MaVD", "MinVal",
    "MinVSc", "MiVD", "Type", "TotDig", "PostDig", "PreScaleGa", "GaA", "GaA_Lcd", "GaA_Inv", "GaA_Unit", "GaB",
    "GaB_Lcd", "GaB_Inv", "GaB_Unit", "GaC", "GaC_Lcd", "GaC_Inv", "GaC_Unit", "GaD", "GaD_Lcd", "GaD_Inv",
    "GaD_Unit", "Of", "Of_Lcd", "Of_Inv", "Of_Unit", "TelSPos", "TelLen", "TelPostDotLen", "TelSepCh",
    "DevDescInd", "ChDescInd", "ChDescIndWsWd", "AdcCh", "AdcPT100", "AdcChType", "CalcInt", "MeasInt",
    "SensSupply", "SensSupplyPreDelay", "ArchInd", "Tx83Type", "Tx83Unit", "TelUnit", "M_MDB_RA", "MDB_RA",
    "MDB_DT", "MDB_BO", "TEL_DT", "SST", "WebCtrlType", "Archiving", "Active"};
const QList<QByteArray> kGenSettKeyOrder{
    "USB_BR", "USB_FRM", "COM1_BR", "COM1_FRM", "COM2_BR", "COM2_FRM", "IP-A", "WL_IP-A", "IP-SNM", "WL_IP-SNM",
    "IP-GW", "WL_IP-GW", "WL_SSID", "WL_PSK", "NTP_IP-A", "NTP", "StName", "A-ID", "AB", "mm", "PwrSave", "Linux",
    "DHCP", "WL_DHCP", "DispOff", "SensSupply", "TS1B", "TS1E", "TS1O", "TS2B", "TS2E", "TS2O", "TS3B", "TS3E",
    "TS3O", "TS4B", "TS4E", "TS4O", "GUID", "TimeFrm", "DateFrm", "DateSyn", "TimeSyn", "StsH", "GaStsH", "CoVa2",
    "GaCoVa2", "CoVa3", "GaCoVa3", "VVa1", "GaVVa1", "VVa2", "GaVVa2", "VVa3", "GaVVa3"};

// Takes the name in front of the first '=' of each line, so a '=' within a value does no harm. The
// range must lie inside lines, which is why the callers assert the size first.
QList<QByteArray> KeysOf(const TVkrCfgLines &lines, qsizetype from, qsizetype count)
{
    QList<QByteArray> keys;
    for (qsizetype i = from; i < from + count; ++i)
        keys << lines[i].left(lines[i].indexOf('='));
    return keys;
}

// Both stand in slot 0, which gives the headings [Device0] and [Channel0]. The rest of the
// configuration keeps its defaults.
TVkrConfig OneDeviceOneChannel()
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    cfg.channels[0] = MeanChannel(6);
    return cfg;
}

}  // namespace

// Unused device and channel slots leave no trace, while GenSett is written even from a default
// configuration: one heading and 55 keys make 56 lines.
TEST(VkrCfgWriter, EmptyConfigurationIsGenSettWithItsKeysAlone)
{
    const TVkrCfgLines lines = VkrCfgTextLines(TVkrConfig{});
    ASSERT_EQ(lines.size(), 56);
    EXPECT_EQ(lines.front(), "[GenSett]");
    EXPECT_EQ(KeysOf(lines, 1, 55), kGenSettKeyOrder);
}

// Each section is its heading plus its keys: 18 lines for the device, 64 for the channel and 56
// for GenSett, 138 in all. So the channel heading is at index 18 and GenSett at 18 + 64 = 82.
TEST(VkrCfgWriter, SectionsAndKeysStandInTheirOrder)
{
    const TVkrCfgLines lines = VkrCfgTextLines(OneDeviceOneChannel());
    ASSERT_EQ(lines.size(), 138);
    EXPECT_EQ(lines[0], "[Device0]");
    EXPECT_EQ(KeysOf(lines, 1, 17), kDeviceKeyOrder);
    EXPECT_EQ(lines[18], "[Channel0]");
    EXPECT_EQ(KeysOf(lines, 19, 63), kChannelKeyOrder);
    EXPECT_EQ(lines[82], "[GenSett]");
    QSet<QByteArray> distinct;
    for (const QList<QByteArray> *keys : {&kDeviceKeyOrder, &kChannelKeyOrder, &kGenSettKeyOrder})
        for (const QByteArray &k : *keys)
            distinct.insert(k);
    // The lists hold 17 + 63 + 55 = 135 names. "Type" and "SensSupply" occur in two sections each,
    // which leaves 133.
    EXPECT_EQ(distinct.size(), 133);
}

// The number in a heading is the slot index and not a running count, so slots 0 and 3 give
// [Device0] and [Device3]. Devices come before channels, and GenSett is last.
TEST(VkrCfgWriter, SectionsAreNumberedByTheirSlotWithGaps)
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    cfg.devices[3] = LoggerDevice();
    cfg.devices[3].uDevType = enDevType_Tele_mm15;
    cfg.devices[5].uDevType = 19;  // no known device type: not written
    cfg.channels[12] = MeanChannel(6);
    cfg.channels[99] = MeanChannel(6);
    QList<QByteArray> sections;
    for (const QByteArray &l : VkrCfgTextLines(cfg))
        if (l.startsWith('['))
            sections << l;
    EXPECT_EQ(sections, (QList<QByteArray>{"[Device0]", "[Device3]", "[Channel12]", "[Channel99]", "[GenSett]"}));
}

TEST(VkrCfgWriter, EncodesEachKindOfValue)
{
    TVkrConfig cfg = OneDeviceOneChannel();
    DeviceDesc_t &dev = cfg.devices[0];
    ChannelDesc_t &ch = cfg.channels[0];
    tVKR_GeneralSettings &gs = cfg.genSett;
    SetBytes(dev.uReqCmd, QByteArray("00TT\r", 5));
    // The length is passed along because a QByteArray made from the bare literal would end at the
    // zero byte.
    SetBytes(dev.uDescStr, QByteArray("ab\0cd", 5));
    // This separator is written as its decimal code, 44, whereas the channel's separator is
    // written as the character itself, or as nothing when it is 0.
    dev.uSepCharTele = ',';
    SetBytes(ch.uChName_ger, QByteArray("Wind\0\0speed", 11));
    SetBytes(ch.uRPN_Formula, "Ch1 Ch2 + ");
    ch.sMaxVal = -12;
    ch.uCntMaxVal = 4294967295u;
    ch.uGain1_Lcd_Scale = 130;
    ch.bGain1_Invert = true;
    ch.uTeleSepChar = 0;
    // The baud rate and framing members are indexes into tables. The text carries the entry, so
    // index 6 gives "96" and framing index 4 gives "8M1".
    gs.iUSB_Baudrate_Index = 9;
    gs.iCOM1_Baudrate_Index = 6;
    gs.iCOM2_Framing_Index = 4;
    // The address is written as one unsigned decimal number, 3232235521, without dots.
    gs.uIP_Address = 0xC0A80001u;
    // Zero bytes are treated in three ways: the station name turns them into blanks, the network
    // name ends at the first one, and channel names and the description string drop them and close
    // the gap.
    SetBytes(gs.uStationName, QByteArray("AB\0\0\0", 5));
    SetBytes(gs.uWLAN_SSID, QByteArray("net\0hidden", 10));
    SetBytes(gs.uStrTimeFormat, "HH:MM:SSX");  // the ninth byte is not carried
    gs.bLINUX_Use_NTP = true;
    // Spelled as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    gs.sStationHeight = -2147483647 - 1;

    const TVkrCfgLines lines = VkrCfgTextLines(cfg);
    struct Case {
        const char *section, *key;
        QByteArray value;
    } cases[] = {
        {"Device0", "ReqCmd", "00TT#0D"},      {"Device0", "DescStr", "abcd"},
        {"Device0", "SCT", "44"},              {"Device0", "SCT-Cks", "42"},
        {"Channel0", "Name_ger", "Windspeed"}, {"Channel0", "RPN", "Ch1 Ch2 + "},
        {"Channel0", "MaxVal", "-12"},         {"Channel0", "MaxCntVal", "4294967295"},
        {"Channel0", "GaA_Lcd", "130"},        {"Channel0", "GaA_Inv", "1"},
        {"Channel0", "GaB_Inv", "0"},          {"Channel0", "TelSepCh", ""},
        {"GenSett", "USB_BR", "2560"},         {"GenSett", "COM1_BR", "96"},
        {"GenSett", "COM2_FRM", "8M1"},        {"GenSett", "IP-A", "3232235521"},
        {"GenSett", "StName", "AB   "},        {"GenSett", "WL_SSID", "net"},
        {"GenSett", "TimeFrm", "HH:MM:SS"},    {"GenSett", "NTP", "1"},
        {"GenSett", "StsH", "-2147483648"},    {"GenSett", "mm", "810314"},
    };
    // The section is part of the lookup because some keys occur in two of them.
    for (const Case &c : cases)
        EXPECT_EQ(ValueOf(lines, c.section, c.key), c.value) << c.section << " " << c.key;
}

// Each other byte becomes '#' and two upper-case hex digits. The '#' itself is escaped too, as
// "#23", so a '#' in the text can only begin an escape.
TEST(VkrCfgWriter, RequestCommandEscapesEveryByteButDigitsAndLetters)
{
    struct Case {
        QByteArray bytes;
        QByteArray text;
    } cases[] = {
        {QByteArray("00TT\r", 5), "00TT#0D"},
        {"a b", "a#20b"},
        {"#G1", "#23G1"},
        {QByteArray("\xFF\x01z", 3), "#FF#01z"},
        {QByteArray("\0\0\0\0\0\0\0", 7), ""},
    };
    for (const Case &c : cases) {
        // Starts zeroed for each case, and the zero bytes behind the command add nothing to the
        // text.
        std::array<uint8_t, REQ_CMD_MAX_LEN> cmd{};
        SetBytes(cmd, c.bytes);
        EXPECT_EQ(EncodeReqCmd(cmd), c.text);
    }
}

// A blank is a valid separator and must not be trimmed away, or it would read like the empty value
// that stands for no separator.
TEST(VkrCfgWriter, SeparatorBlankIsWrittenAsItself)
{
    TVkrConfig cfg = OneDeviceOneChannel();
    cfg.channels[0].uTeleSepChar = ' ';
    EXPECT_EQ(ValueOf(VkrCfgTextLines(cfg), "Channel0", "TelSepCh"), " ");
}
