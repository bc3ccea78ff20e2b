#pragma once
// Stand-ins for logger-model services that have not landed in this branch yet (channel kinds,
// date packing, GUID text). Same names and meaning as the model's; this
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
