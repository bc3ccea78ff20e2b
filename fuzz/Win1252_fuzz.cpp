// Every byte string read from a file or an instrument must survive decode and encode unchanged.
#include "core/Win1252.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    bool ok = false;
    if (Win1252::fromUnicode(Win1252::toUnicode(bytes), &ok) != bytes || !ok)
        std::abort();
    return 0;
}
