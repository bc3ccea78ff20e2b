#pragma once
// Decoders of accepted Modbus answers: register data (functions 3 and 4), write echo (6 and 16) and
// device identification (43). Each gets the answer data from the byte after the function code on,
// cut to the bytes that belong to the answer, appends its decoding to the answer summary and
// returns 0 or an error code.

#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/TModbusContext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

// Byte count, then the register data. The values are decoded into the German register definitions
// of settings (a fallback by byte count where the request's start register has none).
int32_t Get_ModbusRTU_Data(QByteArray &sValuePart, std::span<const uint8_t> data,
                           TInterpreterSettings &settings, const TModbusContext &ctx,
                           QString &sSummary);

// Echoed address and value (6) or address and register count (16); both must equal the request.
int32_t Get_ModbusRTU_WriteSingleReg_Data(QByteArray &sValuePart, std::span<const uint8_t> data,
                                          uint8_t uFctCode, const TModbusContext &ctx,
                                          QString &sSummary);

// MEI type, code, conformity level, more-follows, next object id, number of objects, then the
// objects (id, length, value); each object is stored in ctx.aMODBUS_DeviceIdentification.
int32_t Get_ModbusRTU_ReadDevId_Data(std::span<const uint8_t> data, TModbusContext &ctx,
                                     QString &sSummary);

// Copies the identification objects in id order, as many as the destination holds (at most 256);
// an empty destination copies nothing.
void GetModbusDevId(const TModbusContext &ctx, std::span<TModbusRTU_ReadDevId_ObjItem> dest);
