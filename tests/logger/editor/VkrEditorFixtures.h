#pragma once
// Small channel and device lists for the list-operation tests.

#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTypes.h"

#include <QString>

inline ChannelDesc_t TestChannel(uint8_t type, uint8_t device, const QString &name, uint8_t adc = enAdcCh_extADC_0,
                                 uint8_t base = CH_DESC_INDEX_NONE)
{
    ChannelDesc_t c{};
    c.uChType = type;
    c.uDevDescIndex = device;
    c.uAdcChannel = adc;
    c.uChDescIndex = base;
    SetChName_ger(&c, name);
    SetChName_eng(&c, name + QStringLiteral("e"));
    return c;
}

inline DeviceDesc_t TestDevice(uint8_t type, uint8_t port, uint8_t interpreter = enCI_VAREK)
{
    DeviceDesc_t d{};
    d.uDevType = type;
    d.uComPortNo = port;
    d.uInterpreterTyp = interpreter;
    return d;
}

// The logger itself in slot 0, a sensor on COM1 in slot 1, the rest free.
inline tDeviceDescList TestDevices()
{
    tDeviceDescList d{};
    d[0] = TestDevice(enDevType_UNIVERSALLOGGER, COM_NONE);
    d[1] = TestDevice(enDevType_CommonSensor, COM1);
    return d;
}
