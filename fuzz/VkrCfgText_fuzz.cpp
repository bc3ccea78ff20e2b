// Any configuration text the reader takes settles into the writer's form: after one read and
// generate, further read-and-generate passes give the same bytes. A difference aborts.
#include "logger/model/VkrCfgReader.h"
#include "logger/transfer/VkrCfgWriter.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdlib>

namespace {

const TLocalClock kClock = [] { return QDateTime(QDate(2026, 3, 1), QTime(14, 5, 33)); };

QByteArray Pass(const QByteArray &text)
{
    TVkrConfig cfg;
    GetDevChaDescListsFromIniString(&cfg.devices, &cfg.channels, text, cfg.genSett);
    QByteArray out;
    for (const QByteArray &line : GenerateVkrCfgINI(cfg, cfg, kClock).lines)
        out += line + "\r\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray second = Pass(Pass(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))));
    if (Pass(second) != second)
        std::abort();
    return 0;
}
