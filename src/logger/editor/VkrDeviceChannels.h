#pragma once
// The channel of one value of a newly added device: from a telegram device's value entries or a
// Modbus device's register definitions, put into the first free slot.

#include "interpreter/InterpreterSettings.h"
#include "logger/model/VkrTypes.h"

#include <QString>

// Adds the channel of value valueIndex of device. With both register definitions given (a Modbus
// device) the definitions supply name, unit, digits, register and range; otherwise the German and
// English value entries do. Returns 0, or -1 when no slot was free (nothing changed).
int AddCh2ListEnd(tChannelDescList &channels, const QString &sEntryDeu, const QString &sEntryEng, int valueIndex,
                  int device, const TModbusRTU_RegisterDef *pRegDeu, const TModbusRTU_RegisterDef *pRegEng,
                  uint8_t measInt);
