#pragma once
// STAND-INS for logger-model services the reports need and the model does not provide on this
// branch yet: channel names and units, a device's description text and the device part of a
// channel's description. Same names and meaning as the model's; kept in their own namespace so
// they cannot clash with the model's when both are present. Replace with the model's and delete
// this file.

#include "logger/model/VkrTypes.h"

#include <QString>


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

}  // namespace ReportStandIn
