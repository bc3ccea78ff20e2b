#pragma once
// The register block the logger reads from a Modbus-RTU sensor in one request, built from the
// device's channels, and the text of the device page's information box about it.

#include "logger/model/VkrTypes.h"

#include <QString>
#include <QStringList>

// Contiguous ranges in ascending address order from the lowest to the highest register of the
// device's channels that are in use and not derived; an address no channel starts at becomes a
// one-register "Dummy" filler. Names are German for the marker "DEU", else English. Empty unless
// the device speaks Modbus RTU.
tMODBUS_RegMap GenModbusRegMap(const tChannelDescList &channels, const DeviceDesc_t &device, int deviceIndex,
                               const QString &sLanguage);

// The lines of the information box: heading, header/CRC, one line per range, total, with the
// transfer time of each at the device's port.
QStringList ModbusRegMapInfoLines(const tVKR_GeneralSettings &genSett, const tChannelDescList &channels,
                                  const DeviceDesc_t &device, int deviceIndex, const QString &sLanguage);
