// The device-identification decoder over any answer data, and the copy the windows take of it.
#include "interpreter/ModbusDecoders.h"

#include "FuzzInput.h"

#include <array>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TModbusContext ctx;
    const bool matching = in.flag();
    const QByteArray answer = in.rest();
    // Usually the request asked for what the answer names, so the object walk is reached.
    ctx.uModbusReq_ReadDevIdMeiType = matching && answer.size() > 0 ? uint8_t(answer[0]) : 0x0E;
    ctx.uModbusReq_ReadDevIdCode = matching && answer.size() > 1 ? uint8_t(answer[1]) : 0x01;
    QString summary;
    const auto *bytes = reinterpret_cast<const uint8_t *>(answer.constData());
    Get_ModbusRTU_ReadDevId_Data({bytes, static_cast<size_t>(answer.size())}, ctx, summary);
    for (size_t id = 0; id < ctx.aMODBUS_DeviceIdentification.size(); ++id) {
        const TModbusRTU_ReadDevId_ObjItem &entry = ctx.aMODBUS_DeviceIdentification[id];
        if (entry.uObjLength != 0 && (entry.uObjId != id || entry.uObjStrValue.size() != entry.uObjLength))
            std::abort();
    }
    static std::array<TModbusRTU_ReadDevId_ObjItem, 256> copy;
    GetModbusDevId(ctx, copy);
    return 0;
}
