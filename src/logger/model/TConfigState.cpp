/*
 * Frees every device and channel slot in place by overwriting only the fields that mark a slot as
 * used.
 */
#include "logger/model/TConfigState.h"

int DeInitDevDescList(tDeviceDescList &devices)
{
    for (DeviceDesc_t &d : devices)
        d.uDevType = enDevType_NONE;
    return 0;
}

int DeInitChDescList(tChannelDescList &channels)
{
    for (ChannelDesc_t &c : channels) {
        c.uChType = 0;
        c.uAdcChannel = enAdcCh_NONE;
        c.uChDescIndex = CH_DESC_INDEX_NONE;
    }
    return 0;
}
