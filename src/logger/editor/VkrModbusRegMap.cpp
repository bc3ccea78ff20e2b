/*
 * Works out which registers one Modbus request to a sensor covers and describes that block as
 * text. GenModbusRegMap finds the lowest and highest address among the device's own channels and
 * walks from one to the other, filling gaps. ModbusRegMapInfoLines builds on that map and
 * multiplies byte counts by the port's time per byte.
 */
#include "logger/editor/VkrModbusRegMap.h"

#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <limits>

namespace {

constexpr int REGISTER_BYTES = 2;
constexpr int INFO_WIDTH = 64;

bool InBlock(const ChannelDesc_t &ch, int deviceIndex)
{
    // A uChDescIndex below MAX_NUM_CHANNELS refers to another channel slot, which marks a derived
    // channel. Such a channel has no register of its own to read.
    return ch.uChType >= enChType_MEAN && ch.uChType < enLastChTypeItem && ch.uDevDescIndex == deviceIndex &&
           ch.uChDescIndex >= MAX_NUM_CHANNELS;
}

const ChannelDesc_t *FirstAt(const tChannelDescList &channels, int deviceIndex, int address)
{
    // If several channels start at the same address, the one in the lowest slot names the range.
    for (const ChannelDesc_t &ch : channels)
        if (InBlock(ch, deviceIndex) && ch.uModbusRTU_RegAddr == address)
            return &ch;
    return nullptr;
}

QString SizeAndTime(int bytes, double ms)
{
    return QString::asprintf("%3dByte(s)  %8.3fms", bytes, ms);
}

}  // namespace

tMODBUS_RegMap GenModbusRegMap(const tChannelDescList &channels, const DeviceDesc_t &device, int deviceIndex,
                               const QString &sLanguage)
{
    tMODBUS_RegMap map;
    if (device.uInterpreterTyp != enCI_MODBUS_RTU)
        return map;
    // These start values cross over: when no channel qualifies, lowest stays above highest, the
    // loop below does not run and the map is empty.
    int lowest = std::numeric_limits<int>::max();
    int highest = -1;
    for (const ChannelDesc_t &ch : channels) {
        if (!InBlock(ch, deviceIndex))
            continue;
        lowest = std::min<int>(lowest, ch.uModbusRTU_RegAddr);
        highest = std::max<int>(highest, ch.uModbusRTU_RegAddr);
    }
    const bool german = sLanguage == QLatin1String("DEU");
    // The address runs wider than 16 bits, so a block ending at register 65535 still ends the loop.
    for (int address = lowest; address <= highest;) {
        tMODBUS_RegMapEntry entry;
        entry.uRegAddr = static_cast<uint16_t>(address);
        int bytes = REGISTER_BYTES;
        if (const ChannelDesc_t *ch = FirstAt(channels, deviceIndex, address)) {
            // The data type sets the width. A 4-byte value at 100 and a 2-byte value at 103 give
            // an entry of two registers at 100, a Dummy at 102 and one register at 103.
            bytes = GetNumBytesModbusReq(ch->uModbusRTU_DataType);
            entry.sName = german ? GetChName_ger_MaxLen(ch) : GetChName_eng_MaxLen(ch);
        } else {
            entry.sName = QStringLiteral("Dummy").leftJustified(CH_NAME_LENGTH, QLatin1Char(' '));
        }
        entry.uNumRegs = static_cast<uint16_t>(bytes / REGISTER_BYTES);
        map.push_back(entry);
        address += entry.uNumRegs;
    }
    return map;
}

QStringList ModbusRegMapInfoLines(const tVKR_GeneralSettings &genSett, const tChannelDescList &channels,
                                  const DeviceDesc_t &device, int deviceIndex, const QString &sLanguage)
{
    const bool german = sLanguage == QLatin1String("DEU");
    const tMODBUS_RegMap map = GenModbusRegMap(channels, device, deviceIndex, sLanguage);
    // Time for one byte in ms, so a range of two registers, 4 bytes, is shown with 4 * t.
    const double t = GetDevDescTransTime_ms(&device, &genSett);
    const QString rule(INFO_WIDTH, QLatin1Char('-'));
    QStringList lines;
    lines << (german ? QStringLiteral("Kanal             Registeradresse    Groesse   Uebertragungszeit")
                     : QStringLiteral("Channel           register addr.     Size      Transmission time"))
          << rule;
    // The totals start with the response overhead, so an empty map still yields the header line
    // and an equal total.
    int totalBytes = _MBUS_RTU_READ_INP_REG_RESP_OVERHEAD_BYTES_;
    double totalMs = totalBytes * t;
    lines << QStringLiteral("Header/CRC").leftJustified(35, QLatin1Char(' ')) + SizeAndTime(totalBytes, totalMs);
    for (const tMODBUS_RegMapEntry &e : map) {
        const int bytes = REGISTER_BYTES * e.uNumRegs;
        lines << e.sName + QStringLiteral("  ") + QString::asprintf("%15d", e.uRegAddr) + QStringLiteral("  ") +
                     SizeAndTime(bytes, bytes * t);
        totalBytes += bytes;
        totalMs += bytes * t;
    }
    lines << rule
          << (german ? QStringLiteral("Gesamt") : QStringLiteral("Total")).leftJustified(35, QLatin1Char(' ')) +
                 SizeAndTime(totalBytes, totalMs);
    return lines;
}
