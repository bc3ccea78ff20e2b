#pragma once
// Stand-ins for logger-model services that have not landed in this branch yet (channel kinds,
// date packing, GUID text, the port code tables). Same names and meaning as the model's; this
// header goes away once the model provides them.

#include "logger/model/VkrTypes.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// Type of the channel a derived channel is based on; -1 when the index is outside 0..99, the
// channel is free or of no known type, or it points at no other channel.
inline int GetLinkChType(const tChannelDescList &channels, int index)
{
    if (index < 0 || index >= MAX_NUM_CHANNELS)
        return -1;
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(index)];
    if (ch.uChType == enChType_NONE || ch.uChType >= enLastChTypeItem)
        return -1;
    if (ch.uChDescIndex >= MAX_NUM_CHANNELS || ch.uChDescIndex == index)
        return -1;
    return channels[ch.uChDescIndex].uChType;
}

// A channel of the mean-value archive: a base (not derived) channel of a type that averages.
inline bool IsVkrChMeanVal(uint8_t uChType, int iBaseChType)
{
    switch (uChType) {
    case 1: case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 12:
        return iBaseChType < 0;
    default:
        return false;
    }
}

// A channel of the extreme-value archive: MIN, MAX, or a sum channel of a time-amount channel.
inline bool IsVkrChExVal(uint8_t uChType, int iBaseChType)
{
    return uChType == enChType_MIN || uChType == enChType_MAX ||
           (uChType == enChType_TIME_AMOUNT && iBaseChType == enChType_TIME_AMOUNT);
}

inline uint32_t CompressDateTime(const DateTime_t &dt)
{
    return (static_cast<uint32_t>(dt.uSecond / 2) & 0x1Fu) | ((static_cast<uint32_t>(dt.uMinute) & 0x3Fu) << 5) |
           ((static_cast<uint32_t>(dt.uHour) & 0x1Fu) << 11) | ((static_cast<uint32_t>(dt.uDay) & 0x1Fu) << 16) |
           ((static_cast<uint32_t>(dt.uMonth) & 0x0Fu) << 21) | ((static_cast<uint32_t>(dt.uYear) & 0x7Fu) << 25);
}

// The GUID bytes up to the first zero byte.
inline QByteArray GetCfgGuid(const tVKR_GeneralSettings &gs)
{
    QByteArray guid;
    for (uint8_t b : gs.uStrGUID) {
        if (b == 0)
            break;
        guid.append(static_cast<char>(b));
    }
    return guid;
}

inline constexpr std::array<const char *, 10> TBaudrates_USB_VKR_str{"12",  "24",  "48",   "96",   "192",
                                                                     "384", "576", "1152", "2304", "2560"};
inline constexpr std::array<const char *, 12> TBaudrates_COM1_VKR_str{"2",  "3",   "6",   "12",  "24",   "48",
                                                                      "96", "192", "384", "576", "1152", "2304"};
inline constexpr std::array<const char *, 12> TBaudrates_COM1_str{
    "200 Bd",  "300 Bd",   "600 Bd",   "1200 Bd",  "2400 Bd",   "4800 Bd",
    "9600 Bd", "19200 Bd", "38400 Bd", "57600 Bd", "115200 Bd", "230400 Bd"};
inline constexpr std::array<const char *, 5> TFramings_COM1_From_VKR_str{"8N1", "8E1", "8O1", "8S1", "8M1"};
inline constexpr std::array<const char *, 4> ComPortType{"NONE", "half-duplex", "full-duplex",
                                                         "full-duplex sender off"};
inline constexpr std::array<const char *, 25> TStoreTimeInterval_str{
    "1s",    "5s",    "10s",   "15s",   "20s",   "30s", "1min", "2min", "3min", "4min", "5min", "6min", "10min",
    "12min", "15min", "20min", "30min", "60min", "2h",  "3h",   "4h",   "6h",   "8h",   "12h",  "24h"};

// Row index of a table, or an empty text outside it.
template <std::size_t N>
QByteArray TableRow(const std::array<const char *, N> &table, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? QByteArray(table[static_cast<std::size_t>(index)]) : QByteArray();
}
