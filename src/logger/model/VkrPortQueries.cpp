#include "logger/model/VkrPortQueries.h"

namespace {

constexpr int NO_DEVICE_TYPE = enLastDevTypeItem;
constexpr int NO_INTERPRETER = 2;

// The type of the channel this one is derived from; -1 when it is free or derived from none.
int BaseChannelType(const tChannelDescList &channels, int index)
{
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(index)];
    if (ch.uChType == enChType_NONE || ch.uChType >= enLastChTypeItem)
        return -1;
    if (ch.uChDescIndex >= MAX_NUM_CHANNELS || ch.uChDescIndex == index)
        return -1;
    return channels[ch.uChDescIndex].uChType;
}

int PortOfRootText(const QString &rootText)
{
    if (rootText == QLatin1String("COM1"))
        return COM1;
    if (rootText == QLatin1String("COM2"))
        return COM2;
    return -1;
}

const DeviceDesc_t *FirstUsedSlotOnPort(const tDeviceDescList &devices, const QString &rootText, int &slot)
{
    slot = -1;
    const int port = PortOfRootText(rootText);
    if (port < 0)
        return nullptr;
    for (int i = 0; i < MAX_NUM_DEVICES; ++i) {
        const DeviceDesc_t &dev = devices[static_cast<std::size_t>(i)];
        if (dev.uDevType != enDevType_NONE && dev.uComPortNo == port) {
            slot = i;
            return &dev;
        }
    }
    return nullptr;
}

}  // namespace

bool IsCh_MIN_MAX(const tChannelDescList &channels, int index)
{
    if (index < 0 || index >= MAX_NUM_CHANNELS)
        return false;
    const uint8_t type = channels[static_cast<std::size_t>(index)].uChType;
    return type == enChType_MIN || type == enChType_MAX || BaseChannelType(channels, index) == enChType_TIME_AMOUNT;
}

int GetDeviceTypeComx(const tDeviceDescList &devices, const tChannelDescList &, const QString &rootText, int &slot)
{
    const DeviceDesc_t *dev = FirstUsedSlotOnPort(devices, rootText, slot);
    return dev ? dev->uDevType : NO_DEVICE_TYPE;
}

int GetInterpreterComx(const tDeviceDescList &devices, const tChannelDescList &, const QString &rootText, int &slot)
{
    const DeviceDesc_t *dev = FirstUsedSlotOnPort(devices, rootText, slot);
    return dev ? dev->uInterpreterTyp : NO_INTERPRETER;
}
