#pragma once
// One configuration that puts a node in every place of the channel tree: the logger's own device
// with an input channel and its MIN channel, a sensor on COM1 with its channel and MAX channel, an
// input-17 channel of the logger device (shown nowhere) and a formula channel without a device.
#include "core/Win1252.h"
#include "logger/model/TConfigState.h"
#include "logger/model/VkrDescHelpers.h"

#include <cstring>

namespace editor_fixture {

inline constexpr int kLoggerInput = 0;    // "Luftdruck", input 2 of device 0
inline constexpr int kLoggerMin = 1;      // its MIN channel
inline constexpr int kSensorChannel = 7;  // "Temp", input 17 of the COM1 sensor
inline constexpr int kSensorMax = 8;      // its MAX channel
inline constexpr int kLoggerInput17 = 9;  // input 17 of device 0
inline constexpr int kFormula = 12;       // formula channel, device index 10
inline constexpr int kSensorDevice = 3;

inline ChannelDesc_t Channel(const char *name, uint8_t type, uint8_t input, uint8_t device)
{
    ChannelDesc_t ch;
    SetChName_ger(&ch, QString::fromUtf8(name));
    SetChName_eng(&ch, QString::fromUtf8(name) + QStringLiteral("_en"));
    ch.uChType = type;
    ch.uAdcChannel = input;
    ch.uDevDescIndex = device;
    return ch;
}

inline TVkrConfig TreeConfig()
{
    TVkrConfig cfg;
    DeInitDevDescList(cfg.devices);
    DeInitChDescList(cfg.channels);
    cfg.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    DeviceDesc_t &sensor = cfg.devices[kSensorDevice];
    sensor.uDevType = enDevType_CommonSensor;
    sensor.uComPortNo = COM1;
    const QByteArray desc = Win1252::fromUnicode(QStringLiteral("WS600"));
    std::memcpy(sensor.uDescStr.data(), desc.constData(), static_cast<std::size_t>(desc.size()));

    auto &ch = cfg.channels;
    ch[kLoggerInput] = Channel("Luftdruck", enChType_MEAN, enAdcCh_extADC_1, 0);
    ch[kLoggerInput].uSensorSupply = enChSensSupply_Sw_5V;
    ch[kLoggerMin] = Channel("Luftdruck min", enChType_MIN, enAdcCh_extADC_1, 0);
    ch[kLoggerMin].uChDescIndex = kLoggerInput;
    ch[kSensorChannel] = Channel("Temp", enChType_MEAN, enAdcCh_COMMON_SENSOR, kSensorDevice);
    ch[kSensorChannel].uSensorSupply = enChSensSupply_12V;
    ch[kSensorChannel].uSensorSupply_PreDelay = 4;
    ch[kSensorMax] = Channel("Temp max", enChType_MAX, enAdcCh_COMMON_SENSOR, kSensorDevice);
    ch[kSensorMax].uChDescIndex = kSensorChannel;
    ch[kLoggerInput17] = Channel("Versteckt", enChType_MEAN, enAdcCh_COMMON_SENSOR, 0);
    ch[kFormula] = Channel("Taupunkt", enChType_MEAN, enAdcCh_FORMULA_RPN, 10);
    return cfg;
}

}  // namespace editor_fixture
