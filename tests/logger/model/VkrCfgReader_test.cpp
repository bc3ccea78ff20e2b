/*
 * Feeds ini text to the configuration reader and compares the device, channel and general records
 * it fills with values worked out by hand. The table tests build a section with one key, read it
 * into fresh Lists and fetch the field again, so that a row shows the range, the fallback or the
 * cut of that key. Further tests cover which sections are recognised, null lists, a complete
 * configuration, the file form and the helpers that list and check section names. An unknown
 * section makes the result -1 but does not stop the reading, while a value that cannot be used is
 * no error and only brings in a default.
 */
#include "logger/model/VkrCfgReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Lists as the configuration window hands them over: emptied to free slots.
struct Lists {
    tDeviceDescList dev{};
    tChannelDescList ch{};
    tVKR_GeneralSettings gen{};

    // The two lists go in by pointer and may be null, the general settings by reference, so there
    // is always a place for them.
    int read(const QByteArray &text) { return GetDevChaDescListsFromIniString(&dev, &ch, text, gen); }
};

// Builds a section with a single key. Without a value the section still exists but holds a
// different key, which tests the default for a missing key apart from an empty value.
QByteArray Section(const char *name, const char *key, const std::optional<QByteArray> &value)
{
    QByteArray text = QByteArray("[") + name + "]\r\n";
    if (value)
        text += QByteArray(key) + "=" + *value + "\r\n";
    else
        text += "Other=1\r\n";  // the section exists, the key does not
    return text;
}

// Takes the field with its full length, zeros included; reading it as a C string would stop at the
// first zero and run on past a field that has none.
template <std::size_t N>
QByteArray Bytes(const std::array<uint8_t, N> &field)
{
    return QByteArray(reinterpret_cast<const char *>(field.data()), static_cast<qsizetype>(N));
}

// Gives the expected content of a fixed field: the text cut to N bytes and filled up, so Temp in a
// field of 16 is followed by twelve zeros.
template <std::size_t N>
QByteArray Padded(const QByteArray &text, char fill = '\0')
{
    QByteArray b = text.left(N);
    b.append(static_cast<qsizetype>(N) - b.size(), fill);
    return b;
}

// Stands for a key that is not in the text at all, as opposed to an empty value, which the reader
// may treat differently.
const std::nullopt_t missing = std::nullopt;

// expected has 64 bits so that one column can hold both -2147483648 and 4294967295 without a
// change of sign.
struct NumericCase {
    const char *section;  // "Device3", "Channel5" or "GenSett"
    const char *key;
    std::optional<QByteArray> value;
    int64_t expected;
};

// Fetches the field that a key fills. The slots 3 and 5 are fixed and match the section names in
// the table, and at throws for a key without an entry, so a new key in the table needs one here
// too.
int64_t Field(const Lists &l, const NumericCase &c)
{
    const QByteArray s = c.section;
    const QByteArray k = c.key;
    if (s.startsWith("Device")) {
        const DeviceDesc_t &d = l.dev[3];
        const std::map<QByteArray, int64_t> f{
            {"Type", d.uDevType},       {"ComPortNo", d.uComPortNo}, {"BusID", d.uBusID},
            {"DFrm", d.uDataFrame},     {"SCT", d.uSepCharTele},     {"SCT-Cks", d.uSepCharChecksum},
            {"SCT-Cks 2", d.uSepCharChecksumAfterChecksum}, {"InterpreterType", d.uInterpreterTyp}};
        return f.at(k);
    }
    if (s.startsWith("Channel")) {
        const ChannelDesc_t &c5 = l.ch[5];
        const std::map<QByteArray, int64_t> f{
            {"MaxVal", c5.sMaxVal},          {"MinVal", c5.sMinVal},         {"MaxCntVal", c5.uCntMaxVal},
            {"GaA_Lcd", c5.uGain1_Lcd_Scale}, {"GaA_Inv", c5.bGain1_Invert},  {"Of", c5.sOffset},
            {"Type", c5.uChType},            {"Tx83Type", c5.uTX83_Type_Index}, {"AdcCh", c5.uAdcChannel},
            {"AdcChType", c5.uAdcCh_Type},   {"CalcInt", c5.uCalcInt},       {"MeasInt", c5.uMeasInt},
            {"ChDescInd", c5.uChDescIndex},  {"TelSepCh", c5.uTeleSepChar},  {"M_MDB_RA", c5.uMdbRegAddr},
            {"TelSPos", c5.uTeleStartPos},   {"PreScaleGa", c5.sPreScaleGain}, {"MDB_BO", c5.uModbusRTU_RegByteOrder}};
        return f.at(k);
    }
    // Whatever is neither a device nor a channel is taken as a key of the general settings.
    const tVKR_GeneralSettings &g = l.gen;
    const std::map<QByteArray, int64_t> f{
        {"USB_BR", g.iUSB_Baudrate_Index}, {"COM1_BR", g.iCOM1_Baudrate_Index}, {"COM2_FRM", g.iCOM2_Framing_Index},
        {"IP-A", g.uIP_Address},           {"mm", g.uPara_mm_CFG},               {"TS2B", g.uTS2_Begin},
        {"TS4O", g.uTS4_Output},           {"PwrSave", g.bPowerSaveMode},        {"DateSyn", g.uSyncDateChInd},
        {"StsH", g.sStationHeight},        {"DispOff", g.uDisplayOff}};
    return f.at(k);
}

}  // namespace

// Numbers that do not fit are handled in two ways. Some keys fall back to their default, as
// GaA_Lcd turns 300 into 1. Others keep the low bits: SCT turns 300 into 300 - 256 = 44, and
// MaxVal turns 4294967297 into 4294967297 - 4294967296 = 1. A change to the reader must keep each
// key on its own side.
TEST(VkrCfgReader, EachNumericKeyTakesItsRangeAndFallsBackToItsDefault)
{
    // A number may carry one sign and decimal digits: +5 is 5, but 0x5, 1e3, +-5 and 5 5 are no
    // numbers. Empty and missing can differ, as TelSepCh gives a semicolon for the one and a
    // question mark for the other. GaA_Inv takes -3 as set because it is not 0, while PwrSave
    // takes 1 but not 01. Times are digits in the order hours, minutes, seconds: 245959 still
    // passes, and 250000 falls back to 120000.
    const NumericCase cases[] = {
        // device keys
        {"Device3", "Type", "18", 18},
        {"Device3", "Type", "19", enDevType_NONE},
        {"Device3", "Type", "-2", enDevType_NONE},
        {"Device3", "Type", "?", enDevType_NONE},
        {"Device3", "Type", "", enDevType_NONE},
        {"Device3", "Type", missing, enDevType_NONE},
        {"Device3", "Type", "+5", 5},
        {"Device3", "Type", "0x5", enDevType_NONE},
        {"Device3", "Type", "5 5", enDevType_NONE},
        {"Device3", "Type", "+-5", enDevType_NONE},
        {"Device3", "ComPortNo", missing, COM_NONE},
        {"Device3", "InterpreterType", "1", 1},
        {"Device3", "InterpreterType", "2", 0},
        {"Device3", "BusID", "255", 255},
        {"Device3", "BusID", "256", 0},
        {"Device3", "DFrm", "?", 1},
        {"Device3", "SCT", "44", ','},
        {"Device3", "SCT", "", ';'},
        {"Device3", "SCT", missing, ';'},
        {"Device3", "SCT", "x", ';'},
        {"Device3", "SCT", "300", 44},  // its low 8 bits
        {"Device3", "SCT", "-1", 255},
        {"Device3", "SCT-Cks", missing, '*'},
        {"Device3", "SCT-Cks 2", "3", 3},
        // channel keys
        {"Channel5", "MaxVal", "-12", -12},
        {"Channel5", "MaxVal", "-2147483648", INT32_MIN},
        // 64-bit numbers keep their low 32 bits, whichever signedness the text was written in
        {"Channel5", "MaxVal", "2147483648", INT32_MIN},
        {"Channel5", "MaxVal", "4294967297", 1},
        {"Channel5", "MaxVal", "4294967295", -1},
        {"Channel5", "MaxVal", "9223372036854775808", 0},  // beyond 64 bits: no number
        {"Channel5", "MaxVal", missing, 0},
        {"Channel5", "MinVal", "1e3", 0},
        {"Channel5", "MaxCntVal", "4294967295", 4294967295},
        {"Channel5", "MaxCntVal", "-1", 4294967295},
        {"Channel5", "Of", "4294967289", -7},
        {"Channel5", "PreScaleGa", "?", 1},
        {"Channel5", "Of", "-7", -7},
        {"Channel5", "GaA_Lcd", "130", 130},
        {"Channel5", "GaA_Lcd", "300", 1},
        {"Channel5", "GaA_Lcd", "-1", 1},
        {"Channel5", "GaA_Inv", "0", 0},
        {"Channel5", "GaA_Inv", "-3", 1},
        {"Channel5", "GaA_Inv", "true", 0},
        {"Channel5", "GaA_Inv", missing, 0},
        {"Channel5", "Type", "12", 12},
        {"Channel5", "Type", "13", enChType_NONE},
        {"Channel5", "Tx83Type", "200", 200},  // kept though no table row knows it
        {"Channel5", "AdcCh", "255", 255},
        {"Channel5", "AdcCh", missing, 1},
        {"Channel5", "AdcChType", "18", 1},
        {"Channel5", "CalcInt", "25", enStoreInt_1min},
        {"Channel5", "MeasInt", "?", enMeasInt_1s},
        {"Channel5", "ChDescInd", missing, 255},
        {"Channel5", "MDB_BO", "4", 0},
        {"Channel5", "M_MDB_RA", "65535", 65535},
        {"Channel5", "M_MDB_RA", "65536", 0},
        {"Channel5", "TelSPos", "", 1},
        {"Channel5", "TelSepCh", ",", ','},
        {"Channel5", "TelSepCh", "ab", 'a'},
        {"Channel5", "TelSepCh", "", ';'},
        {"Channel5", "TelSepCh", missing, '?'},
        {"Channel5", "TelSepCh", "?", '?'},
        // general settings
        {"GenSett", "COM1_BR", "96", enCOM1_BR_9600},
        {"GenSett", "COM1_BR", "9600", enCOM1_BR_9600},
        {"GenSett", "COM1_BR", "2", enCOM1_BR_200},
        {"GenSett", "USB_BR", "2560", enUSB_BR_256000},
        {"GenSett", "USB_BR", missing, enUSB_BR_115200},
        {"GenSett", "COM2_FRM", "8M1", enFraming_8M1},
        {"GenSett", "COM2_FRM", "8m1", enFraming_8N1},
        {"GenSett", "IP-A", "4294967295", 4294967295},
        {"GenSett", "IP-A", "4294967296", 0},
        {"GenSett", "IP-A", "-1", 4294967295},
        {"GenSett", "mm", "-1", 4294967295},
        {"GenSett", "mm", "5", 5},
        {"GenSett", "mm", missing, DEF_mm_cfg},
        {"GenSett", "mm", "?", DEF_mm_cfg},
        {"GenSett", "TS2B", "245959", 245959},
        {"GenSett", "TS2B", "250000", 120000},
        {"GenSett", "TS2B", missing, 120000},
        {"GenSett", "TS4O", "130", 130},
        {"GenSett", "PwrSave", "1", 1},
        {"GenSett", "PwrSave", "true", 0},
        {"GenSett", "PwrSave", "01", 0},
        {"GenSett", "DateSyn", "254", 254},
        {"GenSett", "DateSyn", "255", 255},
        {"GenSett", "DateSyn", "0", 0},
        {"GenSett", "StsH", "-5", -5},
        {"GenSett", "StsH", "2147483648", 0},
        {"GenSett", "DispOff", "6", 0},
    };
    for (const NumericCase &c : cases) {
        // Fresh lists for each row, so a value read for one row cannot pass for the result of the
        // next.
        Lists l;
        // The result stays 0 for the unusable values as well: a fallback to a default is not
        // reported to the caller.
        ASSERT_EQ(l.read(Section(c.section, c.key, c.value)), 0);
        EXPECT_EQ(Field(l, c), c.expected)
            << c.section << " " << c.key << "=" << (c.value ? c.value->constData() : "(missing)");
    }
}

// A missing text key leaves a question mark in the field while an empty value leaves the field
// empty, so a later reader of the record can tell the two apart.
TEST(VkrCfgReader, TextKeysAreCutToTheirFieldAndAMissingKeyStoresAQuestionMark)
{
    // A text as long as its field fills it without a closing zero, as the 16 letters of Name_ger
    // do, and the 17th letter is dropped. A formula gets a blank at its end, but an empty one or a
    // question mark does not. In ReqCmd, # with two hex digits is one byte: #02RD#0d#zz becomes
    // 02, R, D, 0D and then #zz unchanged, which is exactly 7 bytes. The station name is filled
    // with blanks instead of zeros.
    const struct {
        const char *section;
        const char *key;
        std::optional<QByteArray> value;
        QByteArray expected;
        // A function for each row, because the fields differ in length and a common type for them
        // would lose it.
        std::function<QByteArray(const Lists &)> field;
    } cases[] = {
        {"Channel5", "Name_ger", "Temp", Padded<16>("Temp"), [](const Lists &l) { return Bytes(l.ch[5].uChName_ger); }},
        {"Channel5", "Name_ger", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP",
         [](const Lists &l) { return Bytes(l.ch[5].uChName_ger); }},
        {"Channel5", "Name_eng", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP",
         [](const Lists &l) { return Bytes(l.ch[5].uChName_eng); }},
        {"Channel5", "Name_ger", "?", Padded<16>("?"), [](const Lists &l) { return Bytes(l.ch[5].uChName_ger); }},
        {"Channel5", "Name_ger", missing, Padded<16>("?"), [](const Lists &l) { return Bytes(l.ch[5].uChName_ger); }},
        {"Channel5", "Name_eng", missing, Padded<16>("?"), [](const Lists &l) { return Bytes(l.ch[5].uChName_eng); }},
        {"Channel5", "Name_ger", "", Padded<16>(""), [](const Lists &l) { return Bytes(l.ch[5].uChName_ger); }},
        {"Channel5", "Unit_ger", "\xB0" "C", Padded<10>("\xB0" "C"),
         [](const Lists &l) { return Bytes(l.ch[5].uChUnit_ger); }},
        {"Channel5", "GaC_Unit", "mm/min/abcdef", "mm/min/abc",
         [](const Lists &l) { return Bytes(l.ch[5].uGain3_Unit); }},
        {"Channel5", "RPN", "Ch1 Ch2 +", Padded<128>("Ch1 Ch2 + "),
         [](const Lists &l) { return Bytes(l.ch[5].uRPN_Formula); }},
        {"Channel5", "RPN", "?", Padded<128>("?"), [](const Lists &l) { return Bytes(l.ch[5].uRPN_Formula); }},
        {"Channel5", "RPN", "", Padded<128>(""), [](const Lists &l) { return Bytes(l.ch[5].uRPN_Formula); }},
        {"Channel5", "RPN", missing, Padded<128>("?"), [](const Lists &l) { return Bytes(l.ch[5].uRPN_Formula); }},
        {"Device3", "ReqCmd", "#02RD#0d#zz", Padded<7>("\x02RD\r#zz"),
         [](const Lists &l) { return Bytes(l.dev[3].uReqCmd); }},
        {"Device3", "ReqCmd", missing, Padded<7>("?"), [](const Lists &l) { return Bytes(l.dev[3].uReqCmd); }},
        {"Device3", "DescStr", "WS1", Padded<10>("WS1"), [](const Lists &l) { return Bytes(l.dev[3].uDescStr); }},
        {"GenSett", "StName", "AB", "AB   ", [](const Lists &l) { return Bytes(l.gen.uStationName); }},
        {"GenSett", "StName", "?", "?    ", [](const Lists &l) { return Bytes(l.gen.uStationName); }},
        {"GenSett", "StName", "ABCDEFG", "ABCDE", [](const Lists &l) { return Bytes(l.gen.uStationName); }},
        {"GenSett", "StName", missing, "?    ", [](const Lists &l) { return Bytes(l.gen.uStationName); }},
        {"GenSett", "GUID", missing, Padded<38>("?"), [](const Lists &l) { return Bytes(l.gen.uStrGUID); }},
        {"GenSett", "GUID", "{12345678-1234-1234-1234-123456789012}", "{12345678-1234-1234-1234-123456789012}",
         [](const Lists &l) { return Bytes(l.gen.uStrGUID); }},
        {"GenSett", "WL_PSK", missing, Padded<16>("?"), [](const Lists &l) { return Bytes(l.gen.uWLAN_PSK); }},
    };
    for (const auto &c : cases) {
        Lists l;
        ASSERT_EQ(l.read(Section(c.section, c.key, c.value)), 0);
        // Compared as hex, so that zeros and control bytes can be read in a failure message.
        EXPECT_EQ(c.field(l).toHex(' '), c.expected.toHex(' ')) << c.key << "=" << (c.value ? c.value->constData() : "(missing)");
    }
}

TEST(VkrCfgReader, FormatTextsKeepTheLastByteOfTheirField)
{
    Lists l;
    // The fill letters show which bytes the reader leaves alone; with zeros, an untouched last
    // byte would look like a written one.
    l.gen.uStrTimeFormat.fill('x');
    l.gen.uStrDateFormat.fill('y');
    ASSERT_EQ(l.read("[GenSett]\r\nTimeFrm=HH:MM:SS:X\r\nDateFrm=DD.MM.YYYY\r\n"), 0);
    // The time field has 9 bytes, of which the first 8 are written: the text is cut after SS and
    // the x of the fill remains. The date field has 11, and its ten letters leave the y.
    EXPECT_EQ(Bytes(l.gen.uStrTimeFormat), QByteArray("HH:MM:SSx"));
    EXPECT_EQ(Bytes(l.gen.uStrDateFormat), QByteArray("DD.MM.YYYYy"));
}

TEST(VkrCfgReader, ReadsOnlyTheSectionsItRecognises)
{
    // The start values sit in slots whose numbers appear in skipped sections below, so a section
    // read by mistake would overwrite them with something else.
    Lists before;
    before.dev[1].uBusID = 77;
    before.ch[7].uChType = 3;
    // Numbers must be in range, so Device10 and Channel100 are unknown and give -1. A name under 7
    // characters is passed over without an error, and ChanneX7 counts as channel 7. In the row
    // with Foo1234 the result is -1 although Device9 before it and Channel0 after it are both
    // read.
    const struct {
        QByteArray text;
        int result;
        int devSlot;  // the slot read, -1 none
        int chSlot;
    } cases[] = {
        {"[GenSett]\r\nAB=5\r\n", 0, -1, -1},
        {"[Device10]\r\nBusID=9\r\n", -1, -1, -1},
        {"[Device-1]\r\nBusID=9\r\n", -1, -1, -1},
        {"[DeviceX]\r\nBusID=9\r\n", -1, -1, -1},
        {"[Channel100]\r\nType=1\r\n", -1, -1, -1},
        {"[Channel]\r\nType=1\r\n", -1, -1, -1},
        {"[channel7]\r\nType=1\r\n", -1, -1, -1},  // letter case counts
        {"[gensett]\r\nAB=5\r\n", -1, -1, -1},
        {"[Dev1]\r\nBusID=9\r\n", 0, -1, -1},      // under 7 characters: skipped
        {"[Unknown7]\r\nBusID=9\r\n", -1, -1, -1},
        {"[ChanneX7]\r\nType=1\r\n", 0, -1, 7},    // the seventh character is not compared
        {"[Device9]\r\nBusID=9\r\n[Foo1234]\r\n[Channel0]\r\nType=1\r\n", -1, 9, 0},
        {"", 0, -1, -1},
        {"no sections at all\r\n", 0, -1, -1},
    };
    for (const auto &c : cases) {
        // Each text starts from the same state, and every slot is compared with it afterwards: the
        // named slot must have changed and no other may have.
        Lists l = before;
        EXPECT_EQ(l.read(c.text), c.result) << c.text.constData();
        for (int i = 0; i < MAX_NUM_DEVICES; ++i)
            EXPECT_EQ(l.dev[i] == before.dev[i], i != c.devSlot) << c.text.constData() << " device " << i;
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            EXPECT_EQ(l.ch[i] == before.ch[i], i != c.chSlot) << c.text.constData() << " channel " << i;
        // The settings may change only for the text that starts with their section; the rows are
        // written so that it comes first when present.
        EXPECT_EQ(l.gen == before.gen, !c.text.startsWith("[GenSett]")) << c.text.constData();
    }
}

TEST(VkrCfgReader, NullListsSkipTheirSections)
{
    // Sections for a null list are recognised and skipped, so the result is 0 and not -1, and the
    // general settings after them are still read.
    tVKR_GeneralSettings gen;
    EXPECT_EQ(GetDevChaDescListsFromIniString(nullptr, nullptr, QByteArray("[Device1]\r\n[Channel2]\r\n[GenSett]\r\nAB=4\r\n"), gen), 0);
    EXPECT_EQ(gen.uAB_no, 4u);
}

// A configuration as the logger sends it, every field compared against the record built by hand.
TEST(VkrCfgReader, GoldenTextFillsEveryField)
{
    // The values are chosen to differ from zero or from the defaults in many places, so that a key
    // stored in the wrong field shows up. Several run through a conversion: baud rates come
    // without their last two digits, separators as character codes, and the request as text with
    // hex bytes.
    const QByteArray text =
        "[Device0]\r\nType=5\r\nComPortNo=0\r\nComPortType=1\r\nInterpreterType=1\r\nBusID=12\r\nReqCmd=#02M#0D\r\n"
        "DescStr=Wind\r\nTerm=3\r\nDFrm=5\r\nCks=1\r\nSCT=44\r\nSCT-Cks=35\r\nCks-FC=2\r\nTO=4\r\nDlyRec=6\r\n"
        "SCT-Cks 2=3\r\nATO=1\r\n\r\n"
        "[Channel4]\r\nName_ger=Windgeschw.\r\nUnit_ger=m/s\r\nName_eng=Wind speed\r\nUnit_eng=m/s\r\n"
        "RPN=Ch1 2 *\r\nMaxCntVal=1000\r\nMaxVal=500000000\r\nMaxVSc=7\r\nMaVD=10\r\nMinVal=-5\r\nMinVSc=1\r\n"
        "MiVD=20\r\nType=1\r\nTx83Type=1\r\nTx83Unit=1\r\nTelUnit=58\r\nM_MDB_RA=35001\r\nMDB_RA=100\r\n"
        "MDB_DT=9\r\nMDB_BO=2\r\nTEL_DT=1\r\nSST=2\r\nWebCtrlType=2\r\nTotDig=5\r\nPostDig=2\r\n"
        "PreScaleGa=1000000\r\nGaA=0\r\nGaA_Lcd=0\r\nGaA_Inv=0\r\nGaA_Unit=\r\nGaB=0\r\nGaB_Lcd=0\r\nGaB_Inv=0\r\n"
        "GaB_Unit=\r\nGaC=0\r\nGaC_Lcd=0\r\nGaC_Inv=0\r\nGaC_Unit=\r\nGaD=125\r\nGaD_Lcd=131\r\nGaD_Inv=1\r\n"
        "GaD_Unit=m/s\r\nOf=-3\r\nOf_Lcd=1\r\nOf_Inv=0\r\nOf_Unit=m/s\r\nTelSPos=3\r\nTelLen=6\r\n"
        "TelPostDotLen=1\r\nTelSepCh=;\r\nDevDescInd=0\r\nChDescInd=255\r\nChDescIndWsWd=5\r\nAdcCh=17\r\n"
        "AdcPT100=0\r\nAdcChType=0\r\nCalcInt=10\r\nMeasInt=2\r\nSensSupply=3\r\nSensSupplyPreDelay=4\r\n"
        "Archiving=1\r\nActive=1\r\nArchInd=4\r\n\r\n"
        "[GenSett]\r\nUSB_BR=1152\r\nUSB_FRM=8N1\r\nCOM1_BR=96\r\nCOM1_FRM=8E1\r\nCOM2_BR=192\r\nCOM2_FRM=8O1\r\n"
        "IP-A=3232235786\r\nIP-SNM=4294967040\r\nIP-GW=3232235777\r\nWL_IP-A=0\r\nWL_IP-SNM=0\r\nWL_IP-GW=0\r\n"
        "A-ID=1234567\r\nAB=42\r\nmm=810314\r\nStName=ST01\r\nPwrSave=0\r\nLinux=1\r\nDHCP=1\r\nNTP=0\r\n"
        "WL_DHCP=1\r\nWL_SSID=net\r\nNTP_IP-A=pool.ntp.org\r\nWL_PSK=secret\r\nDispOff=2\r\nSensSupply=3\r\n"
        "TS1B=60000\r\nTS1E=70000\r\nTS1O=129\r\nTS2B=120000\r\nTS2E=120000\r\nTS2O=0\r\nTS3B=120000\r\n"
        "TS3E=120000\r\nTS3O=0\r\nTS4B=120000\r\nTS4E=120000\r\nTS4O=2\r\n"
        "GUID={0F8FAD5B-D9CB-469F-A165-70867728950E}\r\nTimeFrm=HH:MM:SS\r\nDateFrm=DD.MM.YYYY\r\nDateSyn=255\r\n"
        "TimeSyn=3\r\nStsH=3120\r\nGaStsH=1\r\nCoVa2=-7\r\nGaCoVa2=0\r\nCoVa3=8\r\nGaCoVa3=2\r\nVVa1=1\r\n"
        "GaVVa1=0\r\nVVa2=2\r\nGaVVa2=0\r\nVVa3=3\r\nGaVVa3=128\r\n";

    Lists l;
    // Kept for the loops at the end, which prove that the slots not named in the text were left
    // alone.
    const Lists before = l;
    ASSERT_EQ(l.read(text), 0);

    // Starts from the record's own initial values, and the fields set below are those the text of
    // Device0 gives.
    DeviceDesc_t d;
    d.uDevType = enDevType_CommonSensor;
    d.uComPortNo = COM1;
    d.uComPortTyp = 1;
    d.uInterpreterTyp = 1;
    d.uBusID = 12;
    // #02 and #0D in the text are one byte each, with the letter M between them; the rest of the 7
    // bytes is zero.
    d.uReqCmd = {0x02, 'M', 0x0D, 0, 0, 0, 0};
    d.uDescStr = {'W', 'i', 'n', 'd', 0, 0, 0, 0, 0, 0};
    d.uTerminationTyp = 3;
    d.uDataFrame = 5;
    d.uChecksumTyp = 1;
    // The text holds character codes: 44 is the comma and 35, for the next field, the number sign.
    d.uSepCharTele = ',';
    d.uSepCharChecksum = '#';
    d.uFirstCharChecksum = 2;
    d.uTimeout = 4;
    d.uDelayAfterReceive = 6;
    d.uSepCharChecksumAfterChecksum = 3;
    d.uAutoTeleOutput = 1;
    EXPECT_EQ(l.dev[0], d);

    // Gains A to C are 0 in the text and are not set here, so their fields must come out equal to
    // the initial values of the record.
    ChannelDesc_t c;
    // Clears the field first and then copies up to its size, so a text that fills the field gets
    // no closing zero, the same as in the reader.
    const auto put = [](auto &field, const char *s) {
        field.fill(0);
        for (std::size_t i = 0; s[i] && i < field.size(); ++i)
            field[i] = static_cast<uint8_t>(s[i]);
    };
    put(c.uChName_ger, "Windgeschw.");
    put(c.uChUnit_ger, "m/s");
    put(c.uChName_eng, "Wind speed");
    put(c.uChUnit_eng, "m/s");
    // The text ends with the star; the blank after it is added by the reader and belongs to the
    // stored form.
    put(c.uRPN_Formula, "Ch1 2 * ");
    c.uCntMaxVal = 1000;
    c.sMaxVal = 500000000;
    c.uMaxVal_Scale = 7;
    c.uMaxPercDev = 10;
    c.sMinVal = -5;
    c.uMinVal_Scale = 1;
    c.uMinPercDev = 20;
    c.uChType = enChType_MEAN;
    c.uTX83_Type_Index = 1;
    c.uTX83_Unit_Index = 1;
    c.uTeleInput_TX83_Unit_Index = 58;
    c.uMdbRegAddr = 35001;
    c.uModbusRTU_RegAddr = 100;
    c.uModbusRTU_DataType = 9;
    c.uModbusRTU_RegByteOrder = 2;
    c.uTele_DataType = 1;
    c.uVarekSerialSyncType = 2;
    c.uWebCtrlType = 2;
    c.uTotDigits = 5;
    c.uPostDigits = 2;
    c.sPreScaleGain = 1000000;
    c.sGain_4 = 125;
    // 131 is above 127 and is kept whole, so the upper bit of this byte survives the reading.
    c.uGain4_Lcd_Scale = 131;
    c.bGain4_Invert = true;
    put(c.uGain4_Unit, "m/s");
    c.sOffset = -3;
    c.uOffset_Lcd_Scale = 1;
    put(c.uOffset_Unit, "m/s");
    c.uTeleStartPos = 3;
    c.uTeleLen = 6;
    c.uTelePostDotLen = 1;
    c.uTeleSepChar = ';';
    // 0 is a real link to device slot 0, unlike the 255 in the next field, which lies beyond the
    // ten device slots.
    c.uDevDescIndex = 0;
    c.uChDescIndex = 255;
    c.uCh_WD_WS_DescIndex = 5;
    c.uAdcChannel = enAdcCh_COMMON_SENSOR;
    c.uAdcCh_PT100 = 0;
    c.uAdcCh_Type = 0;
    c.uCalcInt = 10;
    c.uMeasInt = 2;
    c.uSensorSupply = 3;
    c.uSensorSupply_PreDelay = 4;
    c.uArchiving = 1;
    c.uActive = 1;
    c.uArchIndex = 4;
    EXPECT_EQ(l.ch[4], c);

    tVKR_GeneralSettings g;
    // These are table positions, not rates: 1152 in the text means 115200 and is found at position
    // 7 of the USB table. The COM tables have their own positions, 96 at 6 for COM1 and 192 at 7
    // for COM2.
    g.iUSB_Baudrate_Index = 7;
    g.iUSB_Framing_Index = 0;
    g.iCOM1_Baudrate_Index = 6;
    g.iCOM1_Framing_Index = 1;
    g.iCOM2_Baudrate_Index = 7;
    g.iCOM2_Framing_Index = 2;
    g.uIP_Address = 3232235786u;  // 192.168.1.10
    // 4294967040 is 4294967296 - 256, so the upper 24 bits are set. It needs the full unsigned
    // range and would turn negative in a signed field.
    g.uIP_Subnetmask = 4294967040u;
    g.uIP_Gateway = 3232235777u;
    g.uArchID = 1234567;
    g.uAB_no = 42;
    g.uPara_mm_CFG = 810314;
    // ST01 has four letters, and the fifth byte is a blank because the station name is filled with
    // blanks.
    g.uStationName = {'S', 'T', '0', '1', ' '};
    g.bLINUX_Board_Available = true;
    g.bLINUX_Use_DHCP = true;
    g.bLINUX_WLAN_Use_DHCP = true;
    put(g.uWLAN_SSID, "net");
    put(g.uNTP_IP_Addr, "pool.ntp.org");
    put(g.uWLAN_PSK, "secret");
    g.uDisplayOff = 2;
    g.uSensorSupply = 3;
    g.uTS1_Begin = 60000;
    g.uTS1_End = 70000;
    g.uTS1_Output = 129;
    // 120000 is also the fallback that the reader uses for a missing start time, so the times that
    // show real reading are 60000 and 70000 of the first switch above.
    g.uTS2_Begin = g.uTS2_End = g.uTS3_Begin = g.uTS3_End = g.uTS4_Begin = g.uTS4_End = 120000;
    g.uTS4_Output = 2;
    // With its braces the text has 38 characters and fills the field to the last byte.
    put(g.uStrGUID, "{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    put(g.uStrTimeFormat, "HH:MM:SS");
    put(g.uStrDateFormat, "DD.MM.YYYY");
    g.uSyncDateChInd = 255;
    g.uSyncTimeChInd = 3;
    g.sStationHeight = 3120;
    g.uGainStatHeight_Lcd_Scale = 1;
    g.sConst2 = -7;
    g.sConst3 = 8;
    g.uGainConst3_Lcd_Scale = 2;
    g.sVar1 = 1;
    g.sVar2 = 2;
    g.sVar3 = 3;
    g.uGainVar3_Lcd_Scale = 128;
    EXPECT_EQ(l.gen, g);

    // Starts at 1 because slot 0 is the one that the text fills.
    for (int i = 1; i < MAX_NUM_DEVICES; ++i)
        EXPECT_EQ(l.dev[i], before.dev[i]);
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        // Channel 4 was compared with the hand-built record above; the others must be as they were
        // before the reading.
        if (i != 4) {
            EXPECT_EQ(l.ch[i], before.ch[i]);
        }
    }
}

TEST(VkrCfgReader, FileFormReadsTheFileAndReportsAMissingOrUnreadableOne)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/VkrCfg.ini";
    {
        // The inner block closes the file, which writes out the buffered text before the reader
        // opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Device2]\r\nBusID=7\r\n[Unknown]\r\n");
    }
    Lists l;
    // The text has no general section, so this number must survive the first reading and also the
    // two failed ones below.
    l.gen.uAB_no = 9;
    // The path form passes on the result of the text form: the unknown section gives -1, and the
    // device before it has still been read.
    EXPECT_EQ(GetDevChaDescListsFromIniString(&l.dev, &l.ch, path, l.gen), -1);
    EXPECT_EQ(l.dev[2].uBusID, 7);

    // Taken after the successful reading, so the checks below see only what the failed calls might
    // change.
    const Lists before = l;
    EXPECT_EQ(GetDevChaDescListsFromIniString(&l.dev, &l.ch, dir.path() + "/none.ini", l.gen), VKR_CFG_READ_FILE_ERROR);
    // The directory exists but cannot be read as a file, which has to give the same error as a
    // path that does not exist.
    EXPECT_EQ(GetDevChaDescListsFromIniString(&l.dev, &l.ch, dir.path(), l.gen), VKR_CFG_READ_FILE_ERROR);
    EXPECT_EQ(l.dev, before.dev);
    EXPECT_EQ(l.gen, before.gen);
}

TEST(VkrCfgReader, SectionNamesKeepTheirCaseAndDuplicates)
{
    // Blanks around the brackets and around the name are removed, and both kinds of line end are
    // accepted. A line that starts with a semicolon and a bracket without its partner give no
    // name. Repeats stay in the list because the check for duplicates depends on seeing them.
    EXPECT_EQ(VkrCfgSectionNames("[Device1]\r\nA=1\r\n ; [x]\r\n[device1]\n  [ Channel2 ]  \r\n[Device1]\r\n[bad\r\n"),
              QStringList({"Device1", "device1", "Channel2", "Device1"}));
}

TEST(CheckVkrSectionsCfg, AcceptsOnlyKnownSectionsEachOnce)
{
    // Builds the complete set of valid names: 1 + 10 + 100 = 111.
    QStringList all{"GenSett"};
    for (int i = 0; i < 10; ++i)
        all << QString("Device%1").arg(i);
    for (int i = 0; i < 100; ++i)
        all << QString("Channel%1").arg(i);
    // The check takes recognised names out of the list, each of them once, so what is left is what
    // was wrong: an unknown name or the second of a pair. Device01 is unknown because the number
    // must be written without a leading zero. Two lists are refused with nothing taken out: a
    // single name, and 112 names, one more than the complete set.
    const struct {
        QStringList names;
        bool ok;
        QStringList left;
    } cases[] = {
        {{"Device0", "Channel0"}, true, {}},
        {{"GenSett", "Channel3", "Channel3"}, false, {"Channel3"}},
        {{"GenSett"}, false, {"GenSett"}},           // a single name: left as it is
        {{"GenSett", "channel3"}, false, {"channel3"}},
        {{"GenSett", "GenSett"}, false, {"GenSett"}},
        {{"Device10", "Channel100", "Device01"}, false, {"Device10", "Channel100", "Device01"}},
        {all, true, {}},
        {all + QStringList{"Device0"}, false, all + QStringList{"Device0"}},  // 112 names
    };
    for (const auto &c : cases) {
        // The check changes the list it is given, so it works on a copy and the table row stays
        // intact for the message.
        QStringList names = c.names;
        EXPECT_EQ(Check_Vkr_Sections_Cfg(names), c.ok) << c.names.join(',').toStdString();
        // On success the list must be empty; on a refusal it holds the names to report, in their
        // old order.
        EXPECT_EQ(names, c.left) << c.names.join(',').toStdString();
    }
}

TEST(VkrCfgReader, GeneralSettingsLookupsGiveTheIndexOrTheDefault)
{
    // A rate may be written in full or without its last two digits: 2560 means 256000, and 115200
    // is found as it stands.
    EXPECT_EQ(Get_USB_BaudrateIndex("2560"), enUSB_BR_256000);
    EXPECT_EQ(Get_USB_BaudrateIndex("115200"), enUSB_BR_115200);
    EXPECT_EQ(Get_COM1_BaudrateIndex("2"), enCOM1_BR_200);
    // A text that is not in the table gives the default and no error, here 9600; in the same way
    // the framing 8N2 becomes 8N1.
    EXPECT_EQ(Get_COM2_BaudrateIndex("x"), enCOM2_BR_9600);
    EXPECT_EQ(Get_USB_FramingIndex("8O1"), enFraming_8O1);
    EXPECT_EQ(Get_COM1_FramingIndex("8N2"), enFraming_8N1);
    EXPECT_EQ(Get_COM2_FramingIndex("8S1"), enFraming_8S1);
    // 5 is the last valid choice, and 6 falls back to never switching off.
    EXPECT_EQ(Get_DisplayOff_Index("5"), enDispOff_60s);
    EXPECT_EQ(Get_DisplayOff_Index("6"), enDispOff_never);
    // Here 6 is still valid, so the upper end differs from that of the display times; a negative
    // number gives no supply.
    EXPECT_EQ(Get_SensSupply("6"), enChSensSupply_Sw_12V);
    EXPECT_EQ(Get_SensSupply("-1"), enChSensSupply_NONE);
}
