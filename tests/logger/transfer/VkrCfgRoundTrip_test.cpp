// Writer and reader must agree: generate -> write -> read -> generate gives the same bytes.

#include "logger/model/VkrCfgReader.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgTextFile.h"
#include "logger/transfer/VkrCfgWriter.h"

#include "VkrCfgFixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that logger configurations survive the text format by generating lines, writing them to a
// file, reading them back and generating again. Random configurations and texts come from the
// seeded Random class, while crafted cases pin down the values that may change on the way.
// ReadBack does one write and read, and RoundTrip adds the second generation, so a stable
// configuration yields equal line lists. Generations share this fixed clock, since a running one
// could put different times into two outputs of the same configuration.
const TLocalClock kClock = FixedClock(March1st2026());

// Puts CRLF after each line, the last one included, which is the exact file content the CRC test
// expects from WriteVkrCfgLines.
QByteArray Joined(const TVkrCfgLines &lines)
{
    QByteArray text;
    for (const QByteArray &l : lines)
        text += l + "\r\n";
    return text;
}

// The configuration read back from the file the lines were written to, as both copies get it.
TVkrConfig ReadBack(const TVkrCfgLines &lines, int *readResult = nullptr)
{
    // The directory and its file are removed when this object goes out of scope, so the read has
    // to finish before the return. Each call gets its own directory, so repeated trips cannot pick
    // up an older file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rt.cfg"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. After a failed write the code goes on to the read.
    EXPECT_TRUE(WriteVkrCfgLines(path, lines).bOk);
    TVkrConfig back;
    // Passing a QString path picks the reader that opens a file; the escape and free-text tests
    // pass a QByteArray to have the text itself parsed.
    const int rc = GetDevChaDescListsFromIniString(&back.devices, &back.channels, path, back.genSett);
    if (readResult)
        *readResult = rc;
    return back;
}

// The read result is dropped here, so a failed read shows up only as differing lines. Tests that
// care about the code call ReadBack with readResult.
TVkrCfgLines RoundTrip(const TVkrCfgLines &lines)
{
    const TVkrConfig back = ReadBack(lines);
    return GenerateVkrCfgINI(back, back, kClock).lines;
}

class Random
{
public:
    // The same seed gives the same sequence of draws, so a seed printed by a failing test rebuilds
    // its configuration. Adding, removing or reordering draws in the Random... functions changes
    // what an older seed produces.
    explicit Random(quint32 seed) : m_gen(seed) {}
    // The result lies in 0 to n - 1, so n must be at least 1.
    uint32_t Below(uint32_t n) { return m_gen.bounded(n); }
    template <typename T>
    T In(int lo, int hi) { return static_cast<T>(lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo + 1)))); }
    uint32_t U32() { return m_gen.generate(); }
    int32_t S32() { return static_cast<int32_t>(m_gen.generate()); }
    bool Bool() { return Below(2) == 1; }

    // A byte the INI layer keeps at either end of a value (not a control character, not a blank).
    uint8_t EdgeByte()
    {
        return In<uint8_t>(33, 255);
    }
    // Any byte that can stand inside a line: blanks and zero bytes included, no line ends.
    uint8_t InnerByte(bool zeros = true)
    {
        // One draw in eight forces a zero byte, or 'z' where zeros are not allowed, and one forces
        // a blank, so these awkward bytes turn up often. The remaining draws start at 1 and are
        // repeated on CR or LF, which would split the value into two lines.
        switch (Below(8)) {
        case 0: return zeros ? 0 : 'z';
        case 1: return ' ';
        default: {
            uint8_t b;
            do
                b = In<uint8_t>(1, 255);
            while (b == '\r' || b == '\n');
            return b;
        }
        }
    }
    // A text of up to N bytes whose outer bytes survive the INI layer's trimming, zero padded.
    // Fields read up to their first zero byte get none inside.
    template <std::size_t N>
    void Text(std::array<uint8_t, N> &field, std::size_t max = N, bool zeros = true)
    {
        field.fill(0);
        // The length runs from 0 to max, so empty texts occur and max must not exceed N. With
        // length 1 the single byte is both first and last and is an edge byte; with length 3 only
        // the middle one may be a blank or zero.
        const std::size_t len = Below(static_cast<uint32_t>(max + 1));
        for (std::size_t i = 0; i < len; ++i)
            field[i] = (i == 0 || i + 1 == len) ? EdgeByte() : InnerByte(zeros);
    }

private:
    QRandomGenerator m_gen;
};

// Ranged fields stay within values the reader keeps, because a replaced value would make the
// second generation differ. A port of 7, for example, comes back as 4, so the draw stops at 4.
// Widening a range here needs the same change in what the reader accepts.
DeviceDesc_t RandomDevice(Random &r)
{
    DeviceDesc_t d;
    // Drawn again on enDevType_NONE, so a device chosen by RandomConfig has a real type.
    do
        d.uDevType = r.In<uint8_t>(0, 18);
    while (d.uDevType == enDevType_NONE);
    d.uComPortNo = r.In<uint8_t>(0, 4);
    d.uComPortTyp = r.In<uint8_t>(0, 3);
    d.uInterpreterTyp = r.In<uint8_t>(0, 1);
    d.uBusID = r.In<uint8_t>(0, 255);
    for (uint8_t &b : d.uReqCmd)
        b = r.In<uint8_t>(0, 255);
    r.Text(d.uDescStr);
    d.uTerminationTyp = r.In<uint8_t>(0, 4);
    d.uDataFrame = r.In<uint8_t>(0, 5);
    d.uChecksumTyp = r.In<uint8_t>(0, 2);
    d.uSepCharTele = r.In<uint8_t>(0, 255);
    d.uSepCharChecksum = r.In<uint8_t>(0, 255);
    d.uFirstCharChecksum = r.In<uint8_t>(0, 255);
    d.uTimeout = r.In<uint8_t>(0, 255);
    d.uDelayAfterReceive = r.In<uint8_t>(0, 255);
    d.uSepCharChecksumAfterChecksum = r.In<uint8_t>(0, 255);
    d.uAutoTeleOutput = r.In<uint8_t>(0, 255);
    return d;
}

// Fills one gain or offset group through references, so the five groups of a channel are drawn in
// the same order: value, scale, invert flag, unit.
void RandomGain(Random &r, int32_t &gain, uint8_t &scale, bool &invert, tUnitText &unit)
{
    gain = r.S32();
    scale = r.In<uint8_t>(0, 255);
    invert = r.Bool();
    r.Text(unit);
}

ChannelDesc_t RandomChannel(Random &r)
{
    ChannelDesc_t c;
    r.Text(c.uChName_ger);
    r.Text(c.uChUnit_ger);
    r.Text(c.uChName_eng);
    r.Text(c.uChUnit_eng);
    // A formula's tokens each end in one blank, as the reader restores it.
    r.Text(c.uRPN_Formula, RPN_FORMULA_MAX_LEN - 1);
    // Zero bytes inside the formula are squeezed out and the freed tail is cleared: 'A', 0, 'B'
    // becomes "AB" followed by zeros. The last drawn byte is an edge byte, so no blank can end up
    // last before the closing one is added.
    const auto end = std::remove(c.uRPN_Formula.begin(), c.uRPN_Formula.end(), uint8_t{0});
    std::fill(end, c.uRPN_Formula.end(), uint8_t{0});
    if (end == c.uRPN_Formula.begin() + 1 && c.uRPN_Formula[0] == '?')
        c.uRPN_Formula[0] = 'x';  // "? " is its own case below
    // The text was limited to one byte less than the maximum, so there is room for this blank even
    // at full length. An empty formula stays empty and gets no blank.
    if (end != c.uRPN_Formula.begin())
        *end = ' ';
    c.uCntMaxVal = r.U32();
    c.sMaxVal = r.S32();
    c.uMaxVal_Scale = r.In<uint8_t>(0, 255);
    c.uMaxPercDev = r.In<uint8_t>(0, 255);
    c.sMinVal = r.S32();
    c.uMinVal_Scale = r.In<uint8_t>(0, 255);
    c.uMinPercDev = r.In<uint8_t>(0, 255);
    c.uChType = r.In<uint8_t>(1, 12);
    c.uTotDigits = r.In<uint8_t>(0, 255);
    c.uPostDigits = r.In<uint8_t>(0, 255);
    c.sPreScaleGain = r.S32();
    RandomGain(r, c.sGain_1, c.uGain1_Lcd_Scale, c.bGain1_Invert, c.uGain1_Unit);
    RandomGain(r, c.sGain_2, c.uGain2_Lcd_Scale, c.bGain2_Invert, c.uGain2_Unit);
    RandomGain(r, c.sGain_3, c.uGain3_Lcd_Scale, c.bGain3_Invert, c.uGain3_Unit);
    RandomGain(r, c.sGain_4, c.uGain4_Lcd_Scale, c.bGain4_Invert, c.uGain4_Unit);
    RandomGain(r, c.sOffset, c.uOffset_Lcd_Scale, c.bOffset_Invert, c.uOffset_Unit);
    c.uTeleStartPos = r.In<uint16_t>(0, 65535);
    c.uTeleLen = r.In<uint8_t>(0, 255);
    c.uTelePostDotLen = r.In<uint8_t>(0, 255);
    // An edge byte, because a separator of zero, blank or tab comes back as ';' and would break
    // the byte comparison.
    c.uTeleSepChar = r.EdgeByte();
    c.uDevDescIndex = r.In<uint8_t>(0, 255);
    // About half the channels refer to no other channel; the rest get an index from 0 to 99,
    // whether or not that channel is in use.
    c.uChDescIndex = r.Bool() ? CH_DESC_INDEX_NONE : r.In<uint8_t>(0, 99);
    c.uCh_WD_WS_DescIndex = r.In<uint8_t>(0, 255);
    c.uAdcChannel = r.In<uint8_t>(0, 255);
    // 7 is kept within the accepted range; the exceptions test shows 9 coming back as 1.
    c.uAdcCh_PT100 = r.In<uint8_t>(0, 7);
    c.uAdcCh_Type = r.In<uint8_t>(0, 17);
    // Likewise bounded, since a storing interval of 30 is replaced by 6 on reading.
    c.uCalcInt = r.In<uint8_t>(0, 24);
    c.uMeasInt = r.In<uint8_t>(0, 24);
    c.uSensorSupply = r.In<uint8_t>(0, 6);
    c.uSensorSupply_PreDelay = r.In<uint8_t>(0, 16);
    c.uArchIndex = r.In<uint8_t>(0, 255);
    c.uTX83_Type_Index = r.In<uint8_t>(0, 255);
    c.uTX83_Unit_Index = r.In<uint8_t>(0, 255);
    c.uTeleInput_TX83_Unit_Index = r.In<uint8_t>(0, 255);
    c.uModbusRTU_RegAddr = r.In<uint16_t>(0, 65535);
    c.uModbusRTU_DataType = r.In<uint8_t>(0, 255);
    c.uModbusRTU_RegByteOrder = r.In<uint8_t>(0, 3);
    c.uTele_DataType = r.In<uint8_t>(0, 8);
    c.uVarekSerialSyncType = r.In<uint8_t>(0, 4);
    c.uWebCtrlType = r.In<uint8_t>(0, 3);
    c.uArchiving = r.In<uint8_t>(0, 1);
    c.uActive = r.In<uint8_t>(0, 1);
    return c;
}

tVKR_GeneralSettings RandomGenSett(Random &r)
{
    tVKR_GeneralSettings g;
    g.iUSB_Baudrate_Index = r.In<int>(0, 9);
    g.iUSB_Framing_Index = r.In<int>(0, 4);
    g.iCOM1_Baudrate_Index = r.In<int>(0, 11);
    g.iCOM1_Framing_Index = r.In<int>(0, 4);
    g.iCOM2_Baudrate_Index = r.In<int>(0, 11);
    g.iCOM2_Framing_Index = r.In<int>(0, 4);
    // Looping over pointers to fields of one type gives each its own draw. A new field of that
    // type belongs in the list, or it keeps its default and goes untested.
    for (uint32_t *ip : {&g.uIP_Address, &g.uWL_IP_Address, &g.uIP_Subnetmask, &g.uWL_IP_Subnetmask, &g.uIP_Gateway,
                         &g.uWL_IP_Gateway, &g.uArchID, &g.uAB_no, &g.uPara_mm_CFG})
        *ip = r.U32();
    // These three texts are read up to their first zero byte, so zeros inside are ruled out;
    // anything behind one would be lost on reading.
    r.Text(g.uWLAN_SSID, _WLAN_SSID_LEN_, false);
    r.Text(g.uWLAN_PSK, _WLAN_PSK_LEN_, false);
    r.Text(g.uNTP_IP_Addr, _NTP_IP_ADDR_LEN_, false);
    for (bool *b : {&g.bLINUX_Use_NTP, &g.bPowerSaveMode, &g.bLINUX_Board_Available, &g.bLINUX_Use_DHCP,
                    &g.bLINUX_WLAN_Use_DHCP})
        *b = r.Bool();
    r.Text(g.uStationName);
    // Overwrites the first byte even if the drawn name was empty or began otherwise. Zero bytes in
    // the name are written as blanks, so a leading one would be trimmed and shift the name: "\0AB"
    // is written as " AB  " and returns as "AB   ". Zeros further in become blanks and stay in
    // place.
    g.uStationName[0] = r.EdgeByte();
    g.uDisplayOff = r.In<uint8_t>(0, 5);
    g.uSensorSupply = r.In<uint8_t>(0, 6);
    for (uint32_t *t : {&g.uTS1_Begin, &g.uTS1_End, &g.uTS2_Begin, &g.uTS2_End, &g.uTS3_Begin, &g.uTS3_End,
                        &g.uTS4_Begin, &g.uTS4_End})
        *t = r.In<uint32_t>(0, 245959);
    for (uint8_t *b : {&g.uTS1_Output, &g.uTS2_Output, &g.uTS3_Output, &g.uTS4_Output, &g.uSyncDateChInd,
                       &g.uSyncTimeChInd, &g.uGainStatHeight_Lcd_Scale, &g.uGainConst2_Lcd_Scale,
                       &g.uGainConst3_Lcd_Scale, &g.uGainVar1_Lcd_Scale, &g.uGainVar2_Lcd_Scale, &g.uGainVar3_Lcd_Scale})
        *b = r.In<uint8_t>(0, 255);
    r.Text(g.uStrGUID);
    r.Text(g.uStrTimeFormat, _VKR_TIME_FORMAT_LEN_);
    r.Text(g.uStrDateFormat, _VKR_DATE_FORMAT_LEN_);
    for (int32_t *s : {&g.sStationHeight, &g.sConst2, &g.sConst3, &g.sVar1, &g.sVar2, &g.sVar3})
        *s = r.S32();
    return g;
}

// Uses about half the devices and two thirds of the channels, leaving the others at their defaults
// so that gaps between used entries are covered too.
TVkrConfig RandomConfig(Random &r)
{
    TVkrConfig cfg;
    for (DeviceDesc_t &d : cfg.devices)
        if (r.Bool())
            d = RandomDevice(r);
    for (ChannelDesc_t &c : cfg.channels)
        if (r.Below(3) != 0)
            c = RandomChannel(r);
    cfg.genSett = RandomGenSett(r);
    return cfg;
}

// First differing line, for a readable failure.
std::string FirstDifference(const TVkrCfgLines &a, const TVkrCfgLines &b)
{
    // Only the common length is compared. If one list is merely longer, no differing line is found
    // and the counts are reported instead.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "line " + std::to_string(i) + ": '" + a[i].toStdString() + "' vs '" + b[i].toStdString() + "'";
    return "line counts " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
}

}  // namespace

TEST(VkrCfgRoundTrip, SeededRandomConfigurationsComeBackByteIdentical)
{
    // Each run starts from a new base, so different configurations are tried over time. The sum
    // base + n may wrap around, which is harmless for an unsigned seed. To replay a failure,
    // construct Random with the seed from its message.
    const quint32 base = QRandomGenerator::global()->generate();
    for (quint32 n = 0; n < 40; ++n) {
        const quint32 seed = base + n;
        Random r(seed);
        const TVkrConfig cfg = RandomConfig(r);
        const TVkrCfgLines first = GenerateVkrCfgINI(cfg, cfg, kClock).lines;
        const TVkrCfgLines second = RoundTrip(first);
        // Comparing inside ASSERT_TRUE keeps the failure message to the seed and the first
        // differing line instead of both whole lists.
        ASSERT_TRUE(first == second) << "seed " << seed << ", " << FirstDifference(first, second);
        EXPECT_EQ(VkrCfgTextCrc(first), VkrCfgTextCrc(second)) << "seed " << seed;
    }
}

TEST(VkrCfgRoundTrip, CraftedConfigurationComesBackWithItsRecords)
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    cfg.devices[3].uDevType = enDevType_CmdInt;
    cfg.devices[3].uComPortNo = COM1;
    cfg.devices[3].uInterpreterTyp = enCI_MODBUS_RTU;
    // The command ends in a blank and a CR, which trimming and line splitting would destroy if
    // they stood in the file as they are. They have to travel as # escapes to come back.
    SetBytes(cfg.devices[3].uReqCmd, QByteArray("00TT \r", 6));
    cfg.channels[0] = MeanChannel(6);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the 'e' of "en" would become part of \xDF.
    SetBytes(cfg.channels[0].uChName_ger, "Temp au\xDF" "en\xA0");  // ends in a no-break space
    SetBytes(cfg.channels[0].uRPN_Formula, "Ch1 Ch2 + ");
    cfg.channels[0].uTeleSepChar = ',';
    cfg.channels[1] = DerivedChannel(enChType_MAX, 0, 6);
    cfg.genSett.uArchID = 878801072u;
    SetBytes(cfg.genSett.uStationName, QByteArray("AB\0\0\0", 5));
    SetBytes(cfg.genSett.uStrGUID, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    const TVkrCfgGeneration gen = GenerateVkrCfgINI(cfg, cfg, kClock);
    // Starts at 1 so that the check for 0 passes only if ReadBack really stored a result.
    int rc = 1;
    const TVkrConfig back = ReadBack(gen.lines, &rc);
    EXPECT_EQ(rc, 0);
    // Records are compared with gen.config, the configuration the generator returns alongside its
    // lines, and not with the cfg that went in.
    EXPECT_EQ(back.devices, gen.config.devices);
    EXPECT_EQ(back.channels[0].uChName_ger, gen.config.channels[0].uChName_ger);
    EXPECT_EQ(back.channels[1].uMdbRegAddr, 65535);
    // The name was set with three trailing zero bytes and returns with blanks, so it is checked
    // against a written-out value rather than against cfg.
    EXPECT_EQ(back.genSett.uStationName, (std::array<uint8_t, 5>{'A', 'B', ' ', ' ', ' '}));
    EXPECT_EQ(GenerateVkrCfgINI(back, back, kClock).lines, gen.lines);
}

// Each case changes one field of a small valid configuration and names the value in the first
// lines and the one after a round trip. The changed value must then be stable, so a documented
// exception alters a text once and not on every trip.
TEST(VkrCfgRoundTrip, DocumentedExceptionsComeBackAsTheFormatSays)
{
    struct Case {
        const char *what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*edit)(TVkrConfig &);
        const char *section;
        const char *key;
        QByteArray firstValue;
        QByteArray secondValue;
    } cases[] = {
        {"separator byte 0", [](TVkrConfig &c) { c.channels[0].uTeleSepChar = 0; }, "Channel0", "TelSepCh", "", ";"},
        {"separator blank", [](TVkrConfig &c) { c.channels[0].uTeleSepChar = ' '; }, "Channel0", "TelSepCh", " ", ";"},
        {"separator tab", [](TVkrConfig &c) { c.channels[0].uTeleSepChar = '\t'; }, "Channel0", "TelSepCh", "\t", ";"},
        {"blanks around a name", [](TVkrConfig &c) { SetBytes(c.channels[0].uChName_ger, " Wind "); },
         "Channel0", "Name_ger", " Wind ", "Wind"},
        {"station name after a zero byte", [](TVkrConfig &c) { SetBytes(c.genSett.uStationName, QByteArray("\0AB\0\0", 5)); },
         "GenSett", "StName", " AB  ", "AB   "},
        {"formula without its blank", [](TVkrConfig &c) { SetBytes(c.channels[0].uRPN_Formula, "Ch1 2 *"); },
         "Channel0", "RPN", "Ch1 2 *", "Ch1 2 * "},
        {"formula of a lone question mark", [](TVkrConfig &c) { SetBytes(c.channels[0].uRPN_Formula, "? "); },
         "Channel0", "RPN", "? ", "?"},
        {"out-of-range PT100 current", [](TVkrConfig &c) { c.channels[0].uAdcCh_PT100 = 9; },
         "Channel0", "AdcPT100", "9", "1"},
        {"out-of-range storing interval", [](TVkrConfig &c) { c.channels[0].uCalcInt = 30; },
         "Channel0", "CalcInt", "30", "6"},
        {"out-of-range port", [](TVkrConfig &c) { c.devices[0].uComPortNo = 7; }, "Device0", "ComPortNo", "7", "4"},
        {"out-of-range display switch-off", [](TVkrConfig &c) { c.genSett.uDisplayOff = 6; },
         "GenSett", "DispOff", "6", "0"},
    };
    for (const Case &c : cases) {
        // Built anew for each case, so one edit cannot leak into the next.
        TVkrConfig cfg;
        cfg.devices[0] = LoggerDevice();
        cfg.channels[0] = MeanChannel(6);
        cfg.genSett.uArchID = 1;
        // Runs after the base values are set, so the edit can override them.
        c.edit(cfg);
        const TVkrCfgLines first = GenerateVkrCfgINI(cfg, cfg, kClock).lines;
        const TVkrCfgLines second = RoundTrip(first);
        // ValueOf returns "<no section>" or "<no key>" when nothing is found, so a missing line
        // cannot pass for a value.
        EXPECT_EQ(ValueOf(first, c.section, c.key), c.firstValue) << c.what;
        EXPECT_EQ(ValueOf(second, c.section, c.key), c.secondValue) << c.what;
        EXPECT_EQ(RoundTrip(second), second) << c.what;
    }
}

TEST(VkrCfgRoundTrip, RequestCommandEscapesReadBackInEitherCase)
{
    struct Case {
        QByteArray text;
        QByteArray bytes;
    } cases[] = {
        {"00TT#0D", QByteArray("00TT\r", 5)},
        {"00TT#0d", QByteArray("00TT\r", 5)},
        {"a#20b", "a b"},
        {"#G1", "#G1"},
    };
    // Parses hand-written text directly, without the writer. '#' followed by two hex digits in
    // either case becomes one byte, so #0D and #0d both give CR, while "#G1" stays three
    // characters because G is no hex digit.
    for (const Case &c : cases) {
        const QByteArray text = "[Device0]\r\nType=0\r\nReqCmd=" + c.text + "\r\n[GenSett]\r\n";
        TVkrConfig back;
        ASSERT_EQ(GetDevChaDescListsFromIniString(&back.devices, &back.channels, text, back.genSett), 0);
        std::array<uint8_t, REQ_CMD_MAX_LEN> expected{};
        // SetBytes zero-fills the rest of the field, so the comparison also proves that nothing is
        // left behind the command.
        SetBytes(expected, c.bytes);
        EXPECT_EQ(back.devices[0].uReqCmd, expected) << c.text.constData();
    }
}

// Texts the reader takes, written in ways the writer never would. One read and generate brings
// them into the writer's form except where the reader's cut at a field's length leaves blanks or
// control bytes at a value's end, which the next read trims; from the second pass on nothing changes.
TEST(VkrCfgRoundTrip, AnyReadableTextIsNormalisedByOnePass)
{
    const quint32 base = QRandomGenerator::global()->generate();
    const QList<QByteArray> keys{"Type", "ReqCmd", "Name_ger", "RPN", "TelSepCh", "StName", "GUID", "CalcInt",
                                 "MaxVal", "USB_BR", "SCT", "GaA_Lcd", "WL_SSID", "TimeFrm", "A-ID", "Archiving"};
    // Sections and keys are drawn independently and with repetition, so a text may name a section
    // or key twice, or put a key into a section it does not belong to.
    const QList<QByteArray> sections{"GenSett", "Device0", "Device9", "Channel0", "Channel42", "Channel99"};
    for (quint32 n = 0; n < 100; ++n) {
        const quint32 seed = base + n;
        Random r(seed);
        QByteArray text;
        for (int s = 0; s < 6; ++s) {
            text += "[" + sections[r.Below(static_cast<uint32_t>(sections.size()))] + "]\r\n";
            for (int k = 0; k < 8; ++k) {
                QByteArray value;
                const uint32_t len = r.Below(40);
                // Unlike Text, this lets blanks, control bytes and zeros stand at either end of
                // the value. CR and LF stay out, so the value cannot begin a new line.
                for (uint32_t i = 0; i < len; ++i)
                    value.append(static_cast<char>(r.InnerByte()));
                // Half the values are replaced by a full 32-bit signed number, which gives numeric
                // keys something to parse and often lies far outside a field's range.
                if (r.Bool())
                    value = QByteArray::number(r.S32());
                text += keys[r.Below(static_cast<uint32_t>(keys.size()))] + "=" + value + "\r\n";
            }
        }
        TVkrConfig cfg;
        // The result is not checked, since the test is about whatever configuration the reader
        // leaves behind.
        GetDevChaDescListsFromIniString(&cfg.devices, &cfg.channels, text, cfg.genSett);
        // By this point the text has been read twice: once above and once in RoundTrip. The first
        // generated lines are not compared, because a value cut at its field length may still end
        // in bytes the second read trims.
        const TVkrCfgLines second = RoundTrip(GenerateVkrCfgINI(cfg, cfg, kClock).lines);
        const TVkrCfgLines third = RoundTrip(second);
        ASSERT_TRUE(second == third) << "seed " << seed << ", " << FirstDifference(second, third);
        ASSERT_TRUE(RoundTrip(third) == third) << "seed " << seed;
    }
}

TEST(VkrCfgRoundTrip, WrittenFileCarriesTheCrcAnIndependentCrcFinds)
{
    // A fixed seed keeps this test on the same configuration in each run, unlike the randomly
    // seeded ones.
    Random r(20260301);
    const TVkrConfig cfg = RandomConfig(r);
    const TVkrCfgLines lines = GenerateVkrCfgINI(cfg, cfg, kClock).lines;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crc.cfg"));
    ASSERT_TRUE(WriteVkrCfgLines(path, lines).bOk);
    QFile f(path);
    // Opened without QIODevice::Text, so CRLF pairs are compared as they are stored.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Joined(lines));
    // The CRC leaves out line ends, so the Python helper strips CR and LF before computing its
    // own. It returns -1 if Python fails or crcmod is not installed, which appears here as a
    // mismatch and not as a skipped test.
    EXPECT_EQ(IndependentCrcOfFileWithoutLineEnds(path), VkrCfgTextCrc(lines));
}
