/*
 * Turns a TVkrConfig record into the section and key=value lines of the logger's configuration
 * text. Three constexpr tables pair a key with a function that reads one field and formats it, and
 * AppendSection walks such a table, so table order is line order. VkrCfgTextLines picks the
 * devices and channels that get a section and closes with the general settings. GenerateVkrCfgINI
 * works on a copy of the caller's record: it settles the archive ID, renumbers, and writes the
 * text last, so that the returned lines and the returned record agree.
 */
#include "logger/transfer/VkrCfgWriter.h"

#include "logger/transfer/VkrArchiveId.h"
#include "logger/transfer/VkrArchiveNumbering.h"
#include "logger/model/VkrTables.h"

#include <array>

namespace {

// One line of a section: the key as it stands in the text and the function that formats its value.
// The value is a plain function pointer, which a lambda without captures converts to, so the
// tables can be constexpr and a row cannot depend on anything but the record passed in.
template <typename Record>
struct KeyRow {
    const char *key;
    QByteArray (*value)(const Record &);
};

// Widening to 64 bits lets one helper serve signed and unsigned fields: a 32-bit unsigned
// 4294967295 prints as that number and not as -1. It also makes a uint8_t field print as a number
// instead of a character, so a value of 65 gives "65", not "A".
QByteArray Dec(int64_t v)
{
    return QByteArray::number(static_cast<qlonglong>(v));
}

QByteArray Flag(bool b)
{
    return b ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// Every byte that is not zero, wherever the zeros stand.
template <std::size_t N>
QByteArray TextSkip(const std::array<uint8_t, N> &bytes, std::size_t count = N)
{
    // The bytes 'A', 0, 'B' give "AB" here, while TextStop gives "A" for them. Which of the two a
    // key uses therefore changes the text as soon as something follows a zero byte.
    QByteArray out;
    // A caller may limit the read to the first count bytes; the test against N keeps a larger
    // count inside the array.
    for (std::size_t i = 0; i < count && i < N; ++i)
        if (bytes[i] != 0)
            out.append(static_cast<char>(bytes[i]));
    return out;
}

// The bytes up to the first zero byte.
template <std::size_t N>
QByteArray TextStop(const std::array<uint8_t, N> &bytes)
{
    // A field filled to its last byte needs no terminating zero: the loop then ends with the
    // array.
    QByteArray out;
    for (uint8_t b : bytes) {
        if (b == 0)
            break;
        out.append(static_cast<char>(b));
    }
    return out;
}

// Zero means that there is no character, so the line ends right after "=" instead of carrying a
// zero byte into the text.
QByteArray CharOrNothing(uint8_t c)
{
    return c == 0 ? QByteArray() : QByteArray(1, static_cast<char>(c));
}

// The value has the full STATION_NAME_LEN bytes whatever the name's length: zeros become blanks in
// place, so characters behind a zero keep their position. A short name therefore ends in blanks,
// and trimming the line would change the value.
QByteArray StationName(const std::array<uint8_t, STATION_NAME_LEN> &name)
{
    QByteArray out;
    for (uint8_t b : name)
        out.append(b == 0 ? ' ' : static_cast<char>(b));
    return out;
}

using D = DeviceDesc_t;
// The declared size must equal the number of rows. A surplus row does not compile, but a missing
// one compiles and leaves a last row with null pointers, which AppendSection would call. So a new
// key needs its constant in the header raised as well; the same holds for the two tables below.
constexpr std::array<KeyRow<D>, VKR_CFG_DEVICE_KEYS> kDeviceKeys{{
    {"Type", [](const D &d) { return Dec(d.uDevType); }},
    {"ComPortNo", [](const D &d) { return Dec(d.uComPortNo); }},
    {"ComPortType", [](const D &d) { return Dec(d.uComPortTyp); }},
    {"InterpreterType", [](const D &d) { return Dec(d.uInterpreterTyp); }},
    {"BusID", [](const D &d) { return Dec(d.uBusID); }},
    {"ReqCmd", [](const D &d) { return EncodeReqCmd(d.uReqCmd); }},
    {"DescStr", [](const D &d) { return TextSkip(d.uDescStr); }},
    {"Term", [](const D &d) { return Dec(d.uTerminationTyp); }},
    {"DFrm", [](const D &d) { return Dec(d.uDataFrame); }},
    {"Cks", [](const D &d) { return Dec(d.uChecksumTyp); }},
    {"SCT", [](const D &d) { return Dec(d.uSepCharTele); }},
    {"SCT-Cks", [](const D &d) { return Dec(d.uSepCharChecksum); }},
    {"Cks-FC", [](const D &d) { return Dec(d.uFirstCharChecksum); }},
    {"TO", [](const D &d) { return Dec(d.uTimeout); }},
    {"DlyRec", [](const D &d) { return Dec(d.uDelayAfterReceive); }},
    {"SCT-Cks 2", [](const D &d) { return Dec(d.uSepCharChecksumAfterChecksum); }},
    {"ATO", [](const D &d) { return Dec(d.uAutoTeleOutput); }},
}};

using C = ChannelDesc_t;
// Scaled quantities are written as the stored integers, with their scale under a key of its own
// (GaA and GaA_Lcd, MaxVal and MaxVSc). No scaling happens here, so a reader of the text needs
// both lines to get the value.
constexpr std::array<KeyRow<C>, VKR_CFG_CHANNEL_KEYS> kChannelKeys{{
    {"Name_ger", [](const C &c) { return TextSkip(c.uChName_ger); }},
    {"Unit_ger", [](const C &c) { return TextSkip(c.uChUnit_ger); }},
    {"Name_eng", [](const C &c) { return TextSkip(c.uChName_eng); }},
    {"Unit_eng", [](const C &c) { return TextSkip(c.uChUnit_eng); }},
    {"RPN", [](const C &c) { return TextSkip(c.uRPN_Formula); }},
    {"MaxCntVal", [](const C &c) { return Dec(c.uCntMaxVal); }},
    {"MaxVal", [](const C &c) { return Dec(c.sMaxVal); }},
    {"MaxVSc", [](const C &c) { return Dec(c.uMaxVal_Scale); }},
    {"MaVD", [](const C &c) { return Dec(c.uMaxPercDev); }},
    {"MinVal", [](const C &c) { return Dec(c.sMinVal); }},
    {"MinVSc", [](const C &c) { return Dec(c.uMinVal_Scale); }},
    {"MiVD", [](const C &c) { return Dec(c.uMinPercDev); }},
    {"Type", [](const C &c) { return Dec(c.uChType); }},
    {"TotDig", [](const C &c) { return Dec(c.uTotDigits); }},
    {"PostDig", [](const C &c) { return Dec(c.uPostDigits); }},
    {"PreScaleGa", [](const C &c) { return Dec(c.sPreScaleGain); }},
    {"GaA", [](const C &c) { return Dec(c.sGain_1); }},
    {"GaA_Lcd", [](const C &c) { return Dec(c.uGain1_Lcd_Scale); }},
    {"GaA_Inv", [](const C &c) { return Flag(c.bGain1_Invert); }},
    {"GaA_Unit", [](const C &c) { return TextSkip(c.uGain1_Unit); }},
    {"GaB", [](const C &c) { return Dec(c.sGain_2); }},
    {"GaB_Lcd", [](const C &c) { return Dec(c.uGain2_Lcd_Scale); }},
    {"GaB_Inv", [](const C &c) { return Flag(c.bGain2_Invert); }},
    {"GaB_Unit", [](const C &c) { return TextSkip(c.uGain2_Unit); }},
    {"GaC", [](const C &c) { return Dec(c.sGain_3); }},
    {"GaC_Lcd", [](const C &c) { return Dec(c.uGain3_Lcd_Scale); }},
    {"GaC_Inv", [](const C &c) { return Flag(c.bGain3_Invert); }},
    {"GaC_Unit", [](const C &c) { return TextSkip(c.uGain3_Unit); }},
    {"GaD", [](const C &c) { return Dec(c.sGain_4); }},
    {"GaD_Lcd", [](const C &c) { return Dec(c.uGain4_Lcd_Scale); }},
    {"GaD_Inv", [](const C &c) { return Flag(c.bGain4_Invert); }},
    {"GaD_Unit", [](const C &c) { return TextSkip(c.uGain4_Unit); }},
    {"Of", [](const C &c) { return Dec(c.sOffset); }},
    {"Of_Lcd", [](const C &c) { return Dec(c.uOffset_Lcd_Scale); }},
    {"Of_Inv", [](const C &c) { return Flag(c.bOffset_Invert); }},
    {"Of_Unit", [](const C &c) { return TextSkip(c.uOffset_Unit); }},
    {"TelSPos", [](const C &c) { return Dec(c.uTeleStartPos); }},
    {"TelLen", [](const C &c) { return Dec(c.uTeleLen); }},
    {"TelPostDotLen", [](const C &c) { return Dec(c.uTelePostDotLen); }},
    {"TelSepCh", [](const C &c) { return CharOrNothing(c.uTeleSepChar); }},
    {"DevDescInd", [](const C &c) { return Dec(c.uDevDescIndex); }},
    {"ChDescInd", [](const C &c) { return Dec(c.uChDescIndex); }},
    {"ChDescIndWsWd", [](const C &c) { return Dec(c.uCh_WD_WS_DescIndex); }},
    {"AdcCh", [](const C &c) { return Dec(c.uAdcChannel); }},
    {"AdcPT100", [](const C &c) { return Dec(c.uAdcCh_PT100); }},
    {"AdcChType", [](const C &c) { return Dec(c.uAdcCh_Type); }},
    {"CalcInt", [](const C &c) { return Dec(c.uCalcInt); }},
    {"MeasInt", [](const C &c) { return Dec(c.uMeasInt); }},
    {"SensSupply", [](const C &c) { return Dec(c.uSensorSupply); }},
    {"SensSupplyPreDelay", [](const C &c) { return Dec(c.uSensorSupply_PreDelay); }},
    {"ArchInd", [](const C &c) { return Dec(c.uArchIndex); }},
    {"Tx83Type", [](const C &c) { return Dec(c.uTX83_Type_Index); }},
    {"Tx83Unit", [](const C &c) { return Dec(c.uTX83_Unit_Index); }},
    {"TelUnit", [](const C &c) { return Dec(c.uTeleInput_TX83_Unit_Index); }},
    {"M_MDB_RA", [](const C &c) { return Dec(c.uMdbRegAddr); }},
    {"MDB_RA", [](const C &c) { return Dec(c.uModbusRTU_RegAddr); }},
    {"MDB_DT", [](const C &c) { return Dec(c.uModbusRTU_DataType); }},
    {"MDB_BO", [](const C &c) { return Dec(c.uModbusRTU_RegByteOrder); }},
    {"TEL_DT", [](const C &c) { return Dec(c.uTele_DataType); }},
    {"SST", [](const C &c) { return Dec(c.uVarekSerialSyncType); }},
    {"WebCtrlType", [](const C &c) { return Dec(c.uWebCtrlType); }},
    {"Archiving", [](const C &c) { return Dec(c.uArchiving); }},
    {"Active", [](const C &c) { return Dec(c.uActive); }},
}};

using G = tVKR_GeneralSettings;
// Baud rates and framings are stored as indexes but written as the table's text for that index, so
// changing one of those tables changes this section too. The other numbers, IP addresses included,
// go out as plain decimals: an address held as 0xC0A80001 reads 3232235521.
constexpr std::array<KeyRow<G>, VKR_CFG_GENSETT_KEYS> kGenSettKeys{{
    {"USB_BR", [](const G &g) { return TBaudrates_USB_VKR_str.Bytes(g.iUSB_Baudrate_Index); }},
    {"USB_FRM", [](const G &g) { return TFramings_COM_USB_From_VKR_str.Bytes(g.iUSB_Framing_Index); }},
    {"COM1_BR", [](const G &g) { return TBaudrates_COM1_VKR_str.Bytes(g.iCOM1_Baudrate_Index); }},
    {"COM1_FRM", [](const G &g) { return TFramings_COM1_From_VKR_str.Bytes(g.iCOM1_Framing_Index); }},
    {"COM2_BR", [](const G &g) { return TBaudrates_COM2_VKR_str.Bytes(g.iCOM2_Baudrate_Index); }},
    {"COM2_FRM", [](const G &g) { return TFramings_COM2_From_VKR_str.Bytes(g.iCOM2_Framing_Index); }},
    {"IP-A", [](const G &g) { return Dec(g.uIP_Address); }},
    {"WL_IP-A", [](const G &g) { return Dec(g.uWL_IP_Address); }},
    {"IP-SNM", [](const G &g) { return Dec(g.uIP_Subnetmask); }},
    {"WL_IP-SNM", [](const G &g) { return Dec(g.uWL_IP_Subnetmask); }},
    {"IP-GW", [](const G &g) { return Dec(g.uIP_Gateway); }},
    {"WL_IP-GW", [](const G &g) { return Dec(g.uWL_IP_Gateway); }},
    {"WL_SSID", [](const G &g) { return TextStop(g.uWLAN_SSID); }},
    {"WL_PSK", [](const G &g) { return TextStop(g.uWLAN_PSK); }},
    {"NTP_IP-A", [](const G &g) { return TextStop(g.uNTP_IP_Addr); }},
    {"NTP", [](const G &g) { return Flag(g.bLINUX_Use_NTP); }},
    {"StName", [](const G &g) { return StationName(g.uStationName); }},
    {"A-ID", [](const G &g) { return Dec(g.uArchID); }},
    {"AB", [](const G &g) { return Dec(g.uAB_no); }},
    {"mm", [](const G &g) { return Dec(g.uPara_mm_CFG); }},
    {"PwrSave", [](const G &g) { return Flag(g.bPowerSaveMode); }},
    {"Linux", [](const G &g) { return Flag(g.bLINUX_Board_Available); }},
    {"DHCP", [](const G &g) { return Flag(g.bLINUX_Use_DHCP); }},
    {"WL_DHCP", [](const G &g) { return Flag(g.bLINUX_WLAN_Use_DHCP); }},
    {"DispOff", [](const G &g) { return Dec(g.uDisplayOff); }},
    {"SensSupply", [](const G &g) { return Dec(g.uSensorSupply); }},
    {"TS1B", [](const G &g) { return Dec(g.uTS1_Begin); }},
    {"TS1E", [](const G &g) { return Dec(g.uTS1_End); }},
    {"TS1O", [](const G &g) { return Dec(g.uTS1_Output); }},
    {"TS2B", [](const G &g) { return Dec(g.uTS2_Begin); }},
    {"TS2E", [](const G &g) { return Dec(g.uTS2_End); }},
    {"TS2O", [](const G &g) { return Dec(g.uTS2_Output); }},
    {"TS3B", [](const G &g) { return Dec(g.uTS3_Begin); }},
    {"TS3E", [](const G &g) { return Dec(g.uTS3_End); }},
    {"TS3O", [](const G &g) { return Dec(g.uTS3_Output); }},
    {"TS4B", [](const G &g) { return Dec(g.uTS4_Begin); }},
    {"TS4E", [](const G &g) { return Dec(g.uTS4_End); }},
    {"TS4O", [](const G &g) { return Dec(g.uTS4_Output); }},
    {"GUID", [](const G &g) { return TextSkip(g.uStrGUID); }},
    {"TimeFrm", [](const G &g) { return TextSkip(g.uStrTimeFormat, _VKR_TIME_FORMAT_LEN_); }},
    {"DateFrm", [](const G &g) { return TextSkip(g.uStrDateFormat, _VKR_DATE_FORMAT_LEN_); }},
    {"DateSyn", [](const G &g) { return Dec(g.uSyncDateChInd); }},
    {"TimeSyn", [](const G &g) { return Dec(g.uSyncTimeChInd); }},
    {"StsH", [](const G &g) { return Dec(g.sStationHeight); }},
    {"GaStsH", [](const G &g) { return Dec(g.uGainStatHeight_Lcd_Scale); }},
    {"CoVa2", [](const G &g) { return Dec(g.sConst2); }},
    {"GaCoVa2", [](const G &g) { return Dec(g.uGainConst2_Lcd_Scale); }},
    {"CoVa3", [](const G &g) { return Dec(g.sConst3); }},
    {"GaCoVa3", [](const G &g) { return Dec(g.uGainConst3_Lcd_Scale); }},
    {"VVa1", [](const G &g) { return Dec(g.sVar1); }},
    {"GaVVa1", [](const G &g) { return Dec(g.uGainVar1_Lcd_Scale); }},
    {"VVa2", [](const G &g) { return Dec(g.sVar2); }},
    {"GaVVa2", [](const G &g) { return Dec(g.uGainVar2_Lcd_Scale); }},
    {"VVa3", [](const G &g) { return Dec(g.sVar3); }},
    {"GaVVa3", [](const G &g) { return Dec(g.uGainVar3_Lcd_Scale); }},
}};

// Record and N are deduced from the table, so a table can't be paired with a record of another
// type. The lines carry no line end; whoever sends or stores them adds the separator.
template <typename Record, std::size_t N>
void AppendSection(TVkrCfgLines &lines, const QByteArray &name, const std::array<KeyRow<Record>, N> &keys,
                   const Record &record)
{
    lines.append('[' + name + ']');
    for (const KeyRow<Record> &row : keys)
        lines.append(QByteArray(row.key) + '=' + row.value(record));
}

// Plain range checks keep the result independent of the locale. A Windows-1252 letter such as 0xE4
// counts as neither digit nor letter, and EncodeReqCmd writes it as "#E4".
bool IsAsciiDigitOrLetter(uint8_t b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

}  // namespace

// Digits and letters stay as they are, other bytes become "#" and two upper-case hex digits: 0x02,
// 'M', '1', 0x0D gives "#02M1#0D". The character "#" is itself escaped, as "#23", so a "#" in the
// result always starts an escape. Zero bytes are dropped rather than written as "#00", wherever
// they stand, so the result does not show that they were there.
QByteArray EncodeReqCmd(const std::array<uint8_t, REQ_CMD_MAX_LEN> &cmd)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (uint8_t b : cmd) {
        if (b == 0)
            continue;
        if (IsAsciiDigitOrLetter(b)) {
            out.append(static_cast<char>(b));
        } else {
            out.append('#');
            out.append(kHex[b >> 4]);
            out.append(kHex[b & 0x0F]);
        }
    }
    return out;
}

// The number in a section name is the array slot, not a running count: with slots 0 and 3 in use
// the text holds "[Device0]" and "[Device3]". "[GenSett]" is written even when no device or
// channel is in use.
TVkrCfgLines VkrCfgTextLines(const TVkrConfig &cfg)
{
    TVkrCfgLines lines;
    for (int i = 0; i < MAX_NUM_DEVICES; ++i) {
        const DeviceDesc_t &dev = cfg.devices[static_cast<std::size_t>(i)];
        // Both a free slot and a type number from enLastDevTypeItem upwards leave the device out
        // of the text.
        if (dev.uDevType != enDevType_NONE && dev.uDevType < enLastDevTypeItem)
            AppendSection(lines, "Device" + QByteArray::number(i), kDeviceKeys, dev);
    }
    // ChDescInd refers to another channel by its slot (GetLinkChType reads it that way), so
    // closing the gaps between the section numbers would break those references.
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = cfg.channels[static_cast<std::size_t>(i)];
        if (ch.uChType != enChType_NONE)
            AppendSection(lines, "Channel" + QByteArray::number(i), kChannelKeys, ch);
    }
    AppendSection(lines, "GenSett", kGenSettKeys, cfg.genSett);
    return lines;
}

TVkrCfgGeneration GenerateVkrCfgINI(const TVkrConfig &working, const TVkrConfig &logger, const TLocalClock &clock)
{
    // Neither input is changed. The steps below edit gen.config, and the caller has to take that
    // over, or its record no longer matches the text.
    TVkrCfgGeneration gen;
    gen.config = working;
    // Compared before the renumbering, so it sees the archive numbers as the editor left them.
    if (working.genSett.uArchID == 0 || ArchID_DevChanged(working.devices, logger.devices) ||
        ArchID_ChChanged(working.channels, logger.channels)) {
        // An ID of 0 counts as not yet assigned and is replaced without comparing anything.
        // Otherwise a change in the devices or the channels against the logger's copy is enough
        // for a new one.
        gen.config.genSett.uArchID = Gen_New_ArchID(clock);
        gen.bArchIdRenewed = true;
    }
    // The survey has to run before RenumberArchives: its messages report intervals with several
    // archive numbers, and renumbering overwrites the numbers it looks at.
    gen.archiveMessages = SurveyArchiveNumbers(gen.config.channels);
    RenumberArchives(gen.config.channels);
    AssignModbusAddresses(gen.config.channels);
    gen.lines = VkrCfgTextLines(gen.config);
    return gen;
}
