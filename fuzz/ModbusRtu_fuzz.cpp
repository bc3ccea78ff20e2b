// The Modbus RTU answer evaluation over whatever a peer sends, growing byte by byte as it arrives:
// request chosen from real request strings, register definitions with good and bad byte orders.
#include "comm/Crc16.h"
#include "core/ErrorCodes.h"
#include "interpreter/ModbusFraming.h"

#include "FuzzInput.h"
#include "ModbusFuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const char *request = kRtuRequests[in.pick(std::size(kRtuRequests))];
    const bool fixCrc = in.flag();
    QByteArray rx = in.rest();
    // Half the inputs get a right CRC, so the evaluation goes past the CRC check.
    if (fixCrc && rx.size() >= 2) {
        const uint16_t crc = CRC_16(CRC_16_START_VALUE, rx.first(rx.size() - 2));
        rx[rx.size() - 2] = static_cast<char>(crc & 0xFF);
        rx[rx.size() - 1] = static_cast<char>(crc >> 8);
    }
    TInterpreterSettings settings = FuzzRegisterSettings();
    TModbusContext ctx;
    QByteArray frame, result, value;
    QString sendData, summary;
    if (BuildModbusRTURequest(QString::fromLatin1(request), ctx, frame, sendData) != 0)
        std::abort();  // every request of the table can be framed
    for (const qsizetype n : GrowingPrefixes(rx.size()))
        if (EvalModbusRTUAnswer(rx.first(n), 10, 1000, settings, ctx, result, value, summary) !=
            WARNING_INTERPRETER_INCOMPLETE_TELE)
            break;
    EvalModbusRTUAnswer(rx, 2000, 1000, settings, ctx, result, value, summary);
    return 0;
}
