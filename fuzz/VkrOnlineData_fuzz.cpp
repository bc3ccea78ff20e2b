// Online mode's decoders over whatever the logger sends: the channel frame with its status texts
// and the traffic blocks.
#include "logger/transfer/VkrOnlineData.h"

#include "core/Win1252.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = Win1252::toUnicode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (const auto frame = VkrOmDecodeFrame(answer)) {
        for (const TVkrOmChannelRow &row : frame->rows)
            if (row.cells.size() != VKR_OM_DATA_COLS)
                std::abort();
    }
    for (const QStringList &row : Decode_OM_COM_Data(answer))
        if (row.isEmpty())
            std::abort();
    QString status = answer.left(16);
    Add_VKR_StatusText(status);
    VKR_OM_GetTime(answer);
    return 0;
}
