#pragma once
// STAND-INS for logger-model services the reports need and the model does not provide on this
// branch yet: channel names and units, a device's description text, the device part of a
// channel's description, derived-channel types, the archive membership rules and the interval
// tables. Same names and meaning as the model's; kept in their own namespace so they cannot
// clash with the model's when both are present. Replace with the model's and delete this file.

#include "logger/model/VkrTypes.h"

#include <QString>

#include <array>

namespace ReportStandIn {

// The bytes of the array up to the first zero byte, decoded from Windows-1252.
QString GetChName_ger(const ChannelDesc_t &ch);
QString GetChName_eng(const ChannelDesc_t &ch);
QString GetChUnit_ger(const ChannelDesc_t &ch);
QString GetChUnit_eng(const ChannelDesc_t &ch);
// The device's description bytes, zero bytes left out.
QString GetDescStr(const DeviceDesc_t &dev);
// Five blanks, "(", "COM1, "/"COM2, " + description + ", ID=" + bus ID, or "VKR" for another
// port, nothing for no device (index 10 or more), then ")".
QString GetChDescription2(const tChannelDescList &channels, const tDeviceDescList &devices, int iChInd);

int GetLinkChType(const tChannelDescList &channels, int index);
bool IsVkrChMeanVal(uint8_t uChType, int iBaseChType);
bool IsVkrChExVal(uint8_t uChType, int iBaseChType);

inline constexpr std::array<const char *, 25> TStoreTimeInterval_str{
    "1s",    "5s",    "10s",   "15s",   "20s",   "30s", "1min", "2min", "3min", "4min", "5min", "6min", "10min",
    "12min", "15min", "20min", "30min", "60min", "2h",  "3h",   "4h",   "6h",   "8h",   "12h",  "24h"};
inline constexpr std::array<const char *, 25> TMeasTimeInterval_str{
    "0,25s", "0,5s",  "1s",    "2s",    "3s",    "4s",    "5s",    "6s",    "10s",   "12s",  "15s",  "20s", "30s",
    "1min",  "2min",  "3min",  "4min",  "5min",  "6min",  "10min", "12min", "15min", "20min", "30min", "60min"};

}  // namespace ReportStandIn
