// The Modbus TCP answer evaluation over whatever a peer sends, growing as it arrives, with late
// frames of other transactions in front.
#include "core/ErrorCodes.h"
#include "interpreter/ModbusFraming.h"

#include "FuzzInput.h"
#include "ModbusFuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const char *request = kTcpRequests[in.pick(std::size(kTcpRequests))];
    const bool fixHeader = in.flag();
    QByteArray rx = in.rest();
    TInterpreterSettings settings = FuzzRegisterSettings();
    TModbusContext ctx;
    QByteArray frame, result, value;
    QString sendData, summary;
    if (BuildModbusTCPRequest(QString::fromLatin1(request), ctx, frame, sendData) != 0)
        std::abort();
    // Half the inputs carry this request's header and a length that fits, so decoding is reached.
    if (fixHeader && rx.size() >= 7) {
        rx[0] = frame[0];
        rx[1] = frame[1];
        rx[2] = frame[2];
        rx[3] = frame[3];
        const qsizetype length = std::min<qsizetype>(rx.size() - 6, 0xFFFF);
        rx[4] = static_cast<char>(length >> 8);
        rx[5] = static_cast<char>(length & 0xFF);
        rx[6] = frame[6];
    }
    for (const qsizetype n : GrowingPrefixes(rx.size()))
        if (EvalModbusTCPAnswer(rx.first(n), settings, ctx, result, value, summary) !=
            WARNING_INTERPRETER_INCOMPLETE_TELE)
            break;
    return 0;
}
