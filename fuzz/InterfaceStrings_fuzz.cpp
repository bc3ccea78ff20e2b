// The interface-string parsers over any text from the settings or a search result: serial, TCP
// and calibration-library forms, address and port parts, and the serial settings, whose written
// form reads back to itself.
#include "core/AutoDetectResult.h"
#include "core/InterfaceStrings.h"
#include "core/SerialSettings.h"
#include "core/Win1252.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = Win1252::toUnicode(bytes);
    FindSerialPortPrefix(text);
    IsCommSerial(text);
    IsCommEthernet(text);
    IsCommEzCalibrationApiDll(text);
    GetIp(text);
    GetPortNo(text);

    bool valid = false;
    const QString written = SerialSettings2String(String2SerialSettings(text, &valid));
    bool validAgain = false;
    if (valid && SerialSettings2String(String2SerialSettings(written, &validAgain)) != written)
        std::abort();

    TAutoDetectDevPara result;
    Str2AutoDetectRes(bytes, result);
    AutoDetectRes2Str(result);
    return 0;
}
