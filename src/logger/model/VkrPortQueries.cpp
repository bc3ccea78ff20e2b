/*
 * Finds the first used device slot on a named logger port, and decides whether a channel holds
 * extreme values. Both port queries share one search and differ only in the field they read and
 * the value that stands for "none". Nothing is modified except the slot output.
 */
#include "logger/model/VkrPortQueries.h"

#include "logger/model/VkrDescHelpers.h"

namespace {

constexpr int NO_DEVICE_TYPE = enLastDevTypeItem;
constexpr int NO_INTERPRETER = 2;

// The match is exact, including case; any other text gives -1, which ends the search before the
// list is read.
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
    // Set before any return, so slot never keeps a value from an earlier call.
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
    // MIN and MAX count by type alone, without a look at their base. For the rest GetLinkChType
    // decides, so a time-amount channel that is not derived gives false, and any channel type
    // derived from one gives true.
    return type == enChType_MIN || type == enChType_MAX || GetLinkChType(&channels, index) == enChType_TIME_AMOUNT;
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
