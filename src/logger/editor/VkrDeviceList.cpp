/*
 * Adds and deletes logger devices, converts their request commands to and from text, and works out
 * their timeouts. Devices live in fixed slots, and each channel names its device by slot number,
 * so devices are never moved. Adding fills a free slot and then, if there is a description, takes
 * protocol settings and channels from it; deleting frees the slot and removes its channels.
 * Timeouts depend on the registers that the channels read, so a change of channels reaches
 * uTimeout only when AdjustTimeoutsCOM runs again.
 */
#include "logger/editor/VkrDeviceList.h"

#include "core/FieldCodecs.h"
#include "core/SharedHelpers.h"
#include "core/Win1252.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrDeviceChannels.h"
#include "logger/editor/VkrModbusRegMap.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <cmath>

namespace {

// Used wherever no register span can be worked out; it equals the 260 ms of NEW_DEVICE_TIMEOUT.
constexpr double DEFAULT_TRANSACTION_MS = 260.0;
constexpr uint8_t NEW_DEVICE_TIMEOUT = 13;  // 260 ms
constexpr uint8_t NEW_DEVICE_DELAY = 4;     // 20 ms

// Entry 0 belongs to character code 2, so code 13 is found at index 11, "<CR>". GetHintOfChar
// relies on this offset and on the 31 entries ending at code 32.
constexpr std::array<const char *, 31> kControlHints{
    "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>", "<BS>",  "<TAB>", "<LF>",  "<VT>",  "<FF>",
    "<CR>",  "<SO>",  "<SI>",  "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
    "<CAN>", "<EM>",  "<SUB>", "<Esc>", "<FS>",  "<GS>",  "<RS>",  "<US>",  "<SP>"};

bool IsAlnum(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString HexByte(uint8_t c)
{
    return QLatin1Char('#') + HexText(c, 2);
}

// Settings taken from the article number of the chosen description.
struct TArtNoSettings {
    // These defaults apply when there is no description, the article number is too short, or no
    // pattern matches.
    uint8_t measInt = enMeasInt_1s;
    bool bAnemometer3D = false;
};

TArtNoSettings ArtNoSettings(const TIniDevice *ini, const TArtNoPatterns &patterns)
{
    TArtNoSettings s;
    // Numbers of up to 12 characters are not compared at all.
    if (!ini || ini->sArtNo.size() <= 12)
        return s;
    const auto matches = [&](int row) { return ArticleNumbersMatch(ini->sArtNo, QString::fromUtf8(patterns[row])); };
    // The first match wins, so a 3D anemometer found by the last test always keeps the 1 s
    // interval.
    if (matches(enArtNo_MeasInt_2s))
        s.measInt = enMeasInt_2s;
    else if (matches(enArtNo_MeasInt_60s))
        s.measInt = enMeasInt_60s;
    else if (matches(enArtNo_Anemometer3D))
        s.bAnemometer3D = true;
    return s;
}

std::optional<uint8_t> PortNumberOf(std::optional<TVkrTreeRole> port)
{
    // An empty optional equals none of the roles and so falls through to nullopt, which makes
    // Add_VKR_Device refuse the device.
    if (port == TVkrTreeRole::COM1)
        return COM1;
    if (port == TVkrTreeRole::COM2)
        return COM2;
    if (port == TVkrTreeRole::Ethernet)
        return ETHERNET_COM;
    return std::nullopt;
}

// All devices on a port share its port type; half-duplex on an empty port.
uint8_t PortTypeOf(const tDeviceDescList &devices, int port)
{
    for (const DeviceDesc_t &d : devices)
        if (d.uDevType >= enDevType_CmdInt && d.uDevType < enLastDevTypeItem && d.uComPortNo == port)
            return d.uComPortTyp;
    return enCOM_TYPE_HALF_DUPLEX;
}

int FirstFreeDeviceSlot(const tDeviceDescList &devices)
{
    for (int i = 0; i < MAX_NUM_DEVICES; ++i)
        if (devices[i].uDevType == enDevType_NONE)
            return i;
    return -1;
}

int TerminatorCode(const QString &sEscaped, uint8_t other)
{
    QString s;
    ParseString(sEscaped, s);
    // No terminator at all gives 0; other is returned only for a sequence that is present but not
    // in the list.
    if (s.isEmpty())
        return 0;
    if (s == QLatin1String("\r"))
        return 1;
    if (s == QLatin1String("\n"))
        return 2;
    if (s == QLatin1String("\r\n"))
        return 3;
    if (s == QLatin1String("\n\r"))
        return 4;
    // The same codes go into uTerminationTyp and uDataFrame, so both enums must number these
    // sequences alike. Only the fallback differs between the two calls.
    return other;
}

QByteArray CharByte(QChar c)
{
    return Win1252::fromUnicode(QString(c));
}

void LoadProtocolSettings(DeviceDesc_t &dev, const TInterpreterSettings &is, int teleNo)
{
    QString hint;
    // The telegram number is appended to the command, so "mm" with telegram 2 would be stored as
    // "mm2". The hint is not needed here.
    SetDevReqCmd(dev, is.sCmdMomentanwerte + QString::number(teleNo), hint);
    dev.uTimeout = NEW_DEVICE_TIMEOUT;
    dev.uDelayAfterReceive = NEW_DEVICE_DELAY;
    dev.uTerminationTyp = static_cast<uint8_t>(TerminatorCode(is.sEndeKennung, enTerm_CR));
    // Only bit 0 is rewritten. Add_VKR_Device has already set bit 1 for a 3D anemometer, and it
    // must survive: 2 becomes 3 with the separator flag and stays 2 without it.
    dev.uSepCharChecksumAfterChecksum = static_cast<uint8_t>((dev.uSepCharChecksumAfterChecksum & ~1u) |
                                                             (is.bSepCharTeleAfterChecksum ? 1u : 0u));
    const QByteArray sepTele = CharByte(is.cTrennzeichenTele);
    const QByteArray sepCks = CharByte(is.cTrennzeichenPruefsumme);
    // 0 stands for no separator, also when the character yields no byte.
    dev.uSepCharTele = is.cTrennzeichenTele.isNull() || sepTele.isEmpty() ? 0 : static_cast<uint8_t>(sepTele[0]);
    dev.uSepCharChecksum = is.cTrennzeichenPruefsumme.isNull() || sepCks.isEmpty() ? 0 : static_cast<uint8_t>(sepCks[0]);
    // The default covers no checksum and XOR; QXV alone resets it to 0.
    dev.uFirstCharChecksum = 1;
    dev.uChecksumTyp = enChecksum_NONE;
    if (is.sChecksumType == QLatin1String("XOR")) {
        dev.uChecksumTyp = enChecksum_XOR;
    } else if (is.sChecksumType == QLatin1String("QXV")) {
        dev.uChecksumTyp = enChecksum_QXV;
        dev.uFirstCharChecksum = 0;
    }
    // An STX/ETX frame takes precedence, and the answer's terminator is looked at only without
    // one.
    dev.uDataFrame = is.bSTX_ETX_Frame_4_InstValues
                         ? uint8_t{enFrame_STX_ETX}
                         : static_cast<uint8_t>(TerminatorCode(is.sEndeKennungAntwort, enFrame_NONE));
}

void AddValueChannels(tChannelDescList &channels, const TNewVkrDevice &choice, const QStringList &valuesEng,
                      int slot, uint8_t measInt)
{
    const TInterpreterSettings &is = choice.pIniDevice->DevicePara.InterpreterSettings;
    if (choice.uInterpreter == enCI_VAREK) {
        // The numbers index the description's own lists, and those outside the list are skipped. A
        // missing English entry is passed as an empty string, since value() returns a default for
        // a bad index.
        for (int i : choice.checkedValues)
            if (i >= 0 && i < is.aConfigInstValues.size())
                AddCh2ListEnd(channels, is.aConfigInstValues[i], valuesEng.value(i), i, slot, nullptr, nullptr, measInt);
    } else if (choice.uInterpreter == enCI_MODBUS_RTU) {
        const QList<TModbusRTU_RegisterDef> &de = is.ModbusRTU.aRegisterDef;
        const QList<TModbusRTU_RegisterDef> &en = is.ModbusRTU.aRegisterDef_ENG;
        // If the English list is shorter, the German definition serves for both languages, so
        // AddCh2ListEnd still gets two pointers and takes the register path.
        for (int i : choice.checkedValues)
            if (i >= 0 && i < de.size())
                AddCh2ListEnd(channels, QString(), QString(), i, slot, &de[i], i < en.size() ? &en[i] : &de[i],
                              measInt);
    }
}

// The 3D anemometer reports its azimuth as speed and direction: the two become a vector pair.
void PairAzimuthChannels(tChannelDescList &channels, int slot)
{
    int speed = -1;
    int direction = -1;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        const ChannelDesc_t &ch = channels[i];
        // The name is compared in upper case, so "Azimut" matches as well.
        if (ch.uChType == enChType_NONE || ch.uDevDescIndex != slot ||
            !GetChName_ger(&ch).toUpper().contains(QLatin1String("AZIM")))
            continue;
        if (ch.uTX83_Type_Index == enTX83_TypeID_WG)
            speed = i;
        else if (ch.uTX83_Type_Index == enTX83_TypeID_WR)
            direction = i;
    }
    // A single half of the pair changes nothing.
    if (speed < 0 || direction < 0)
        return;
    // Only the direction becomes a vector channel, and the speed keeps its type. Each points to
    // the other: with speed in 4 and direction in 5, channel 5 stores 4 and channel 4 stores 5.
    channels[direction].uChType = enChType_VECT;
    channels[direction].uCh_WD_WS_DescIndex = static_cast<uint8_t>(speed);
    channels[speed].uCh_WD_WS_DescIndex = static_cast<uint8_t>(direction);
}

}  // namespace

int Add_VKR_Device(const tVKR_GeneralSettings &, tDeviceDescList &devices, tChannelDescList &channels,
                   const TNewVkrDevice &choice, int &slot, const TArtNoPatterns &patterns)
{
    // The slot stays -1 on both refusals below, which return 0.
    slot = -1;
    const TArtNoSettings art = ArtNoSettings(choice.pIniDevice, patterns);
    const std::optional<uint8_t> port = PortNumberOf(choice.port);
    if (!port)
        return 0;
    // Looked up before the new slot is filled, so the new device cannot be taken for one already
    // on the port.
    const uint8_t portType = PortTypeOf(devices, choice.iPortTypeOf);
    const int free = FirstFreeDeviceSlot(devices);
    if (free < 0)
        return 0;
    slot = free;
    DeviceDesc_t &dev = devices[free];
    dev.uDevType = choice.uDevType;
    dev.uBusID = 0;
    // Must come before LoadProtocolSettings, which keeps this bit and changes only bit 0.
    dev.uSepCharChecksumAfterChecksum = art.bAnemometer3D ? 2 : 0;
    dev.uComPortNo = *port;
    dev.uComPortTyp = portType;
    dev.uInterpreterTyp = choice.uInterpreter;

    TIniDevice *ini = choice.pIniDevice;
    if (choice.uDevType == enDevType_CommonSensor && ini) {
        SetDescStr(dev, ini->sName);
        const int32_t id = StrToIntDef(ini->DevicePara.InterpreterSettings.sIdentifikationsNummer.trimmed(), 0);
        // An identification number that does not fit a byte gives bus ID 0 instead of a wrapped
        // value.
        dev.uBusID = id >= 0 && id <= 255 ? static_cast<uint8_t>(id) : 0;
    } else {
        SetDescStr(dev, DevTypes.Text(choice.uDevType));
    }

    // Without a description the device gets CR LF framing and no channels, and still counts as
    // added.
    if (!ini) {
        dev.uTerminationTyp = enTerm_CR_LF;
        dev.uDataFrame = enFrame_CR_LF;
        dev.uDelayAfterReceive = NEW_DEVICE_DELAY;
        return 1;
    }
    TInterpreterSettings &is = ini->DevicePara.InterpreterSettings;
    CopyInterpreterSettings_ENG(&is, is.sInterpreter, nullptr, choice.iTeleNo);
    // The copy is needed because the German load that follows fills the same list again. German
    // comes second since the protocol settings and channels below read from is, which also stays
    // German after the return.
    const QStringList valuesEng = is.aConfigInstValues;
    CopyInterpreterSettings_DEU(&is, is.sInterpreter, nullptr, choice.iTeleNo);
    LoadProtocolSettings(dev, is, choice.iTeleNo);
    AddValueChannels(channels, choice, valuesEng, free, art.measInt);
    // Pairing searches the channel list, so the channels must have been added first.
    if (art.bAnemometer3D)
        PairAzimuthChannels(channels, free);
    return 1;
}

bool DeleteDevice(tDeviceDescList &devices, tChannelDescList &channels, int slot)
{
    // The logger's own entry cannot be deleted. The range is tested first, as it guards the array
    // access.
    if (slot < 0 || slot >= MAX_NUM_DEVICES || devices[slot].uDevType == enDevType_UNIVERSALLOGGER)
        return false;
    devices[slot].uDevType = enDevType_NONE;
    // Counting down keeps the indexes still to be visited valid even if DeleteCh moves later
    // channels forward.
    for (int i = MAX_NUM_CHANNELS - 1; i >= 0; --i)
        if (channels[i].uChType != enChType_NONE && channels[i].uDevDescIndex == slot)
            DeleteCh(channels, i);
    return true;
}

QString GetHintOfChar(uint8_t c)
{
    if (IsAlnum(c))
        return QString(QLatin1Char(static_cast<char>(c)));
    // Unused bytes at the end of a command therefore add nothing to its hint.
    if (c == 0)
        return QString();
    if (c >= 2 && c <= 32)
        return QString::fromLatin1(kControlHints[c - 2]);
    if (c == 127)
        return QStringLiteral("<DEL>");
    // Reached by code 1, by punctuation and by codes above 127.
    return HexByte(c);
}

int GetDevReqCmd(const DeviceDesc_t &dev, QString &sText, QString &sHint)
{
    sText.clear();
    sHint.clear();
    // Zero bytes are left out of the text. The bytes m, m, 2 and 13 give the hint "mm2<CR>", while
    // the text shows the last one in hex form.
    for (uint8_t c : dev.uReqCmd) {
        if (IsAlnum(c))
            sText += QLatin1Char(static_cast<char>(c));
        else if (c != 0)
            sText += HexByte(c);
        sHint += GetHintOfChar(c);
    }
    return 0;
}

int SetDevReqCmd(DeviceDesc_t &dev, const QString &sText, QString &sHint)
{
    QString expanded;
    ParseString(sText, expanded);
    const QByteArray bytes = Win1252::fromUnicode(expanded);
    // Clearing first removes the rest of a longer old command.
    dev.uReqCmd.fill(0);
    sHint.clear();
    for (int i = 0; i < REQ_CMD_MAX_LEN; ++i) {
        if (i < bytes.size())
            dev.uReqCmd[i] = static_cast<uint8_t>(bytes[i]);
        // The hint is built from the stored bytes, so it shows a command that was too long as it
        // was cut.
        sHint += GetHintOfChar(dev.uReqCmd[i]);
    }
    return 0;
}

int SetDescStr(DeviceDesc_t &dev, const QString &sText)
{
    const QByteArray bytes = Win1252::fromUnicode(sText.left(DESC_STR_MAX_LEN));
    // A shorter name would otherwise keep the end of the previous one.
    dev.uDescStr.fill(0);
    for (int i = 0; i < DESC_STR_MAX_LEN && i < bytes.size(); ++i)
        dev.uDescStr[i] = static_cast<uint8_t>(bytes[i]);
    return 0;
}

double GetTimeoutDevDesc(const tVKR_GeneralSettings *pGenSett, const tDeviceDescList *pDevices,
                         const tChannelDescList &channels, int slot, bool bWithReqBytes)
{
    if (!pDevices || slot < 0 || slot >= MAX_NUM_DEVICES)
        return DEFAULT_TRANSACTION_MS;
    const DeviceDesc_t &dev = (*pDevices)[slot];
    const tMODBUS_RegMap map = GenModbusRegMap(channels, dev, slot, QStringLiteral("DEU"));
    if (map.empty())
        return DEFAULT_TRANSACTION_MS;
    const double t = GetDevDescTransTime_ms(&dev, pGenSett);
    const double overhead = (_MBUS_RTU_READ_INP_REG_RESP_OVERHEAD_BYTES_ + (bWithReqBytes ? _MBUS_RTU_READ_INP_REG_REQ_BYTES_ : 0)) * t;
    // Front and back are taken as the lowest and highest block, so the map must be sorted by
    // address. Blocks at 100 and at 110 with 2 registers span 110 + 2 - 100 = 12 registers.
    const int span = map.back().uRegAddr + map.back().uNumRegs - map.front().uRegAddr;
    // Each register is two bytes on the line and t is the time for one byte, so 12 registers cost
    // 24 t plus the overhead.
    return t * 2 * span + overhead;
}

void AdjustTimeoutsCOM(const tVKR_GeneralSettings &genSett, tDeviceDescList &devices,
                       const tChannelDescList &channels, uint8_t port)
{
    for (int i = 0; i < MAX_NUM_DEVICES; ++i) {
        DeviceDesc_t &dev = devices[i];
        if (dev.uDevType != enDevType_CommonSensor || dev.uComPortNo != port)
            continue;
        const double t = GetTimeoutDevDesc(&genSett, &devices, channels, i, true);
        // Adds a margin of 30 percent before converting to steps. The default 260 ms becomes 338
        // ms, and with 20 ms steps that is 16.9, rounded down to 16 and raised by 2 to 18.
        const double steps = std::nearbyint(t * 1.3) / VKR_DEVICE_TIMEOUT_STEP_MS;
        const double timeout = std::floor(steps) + 2;
        // uTimeout is one byte, so longer times stop at 255 instead of wrapping to a short
        // timeout.
        dev.uTimeout = timeout >= 255 ? 255 : static_cast<uint8_t>(timeout);
    }
}
