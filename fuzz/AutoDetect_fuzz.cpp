// The auto-detection over a scripted sequence of answers: each request of the run gets a code, a
// parameter and a bus ID from the input, until the run ends; the result block must then parse.
#include "core/AutoDetectResult.h"
#include "core/ErrorCodes.h"
#include "interpreter/AutoDetect.h"

#include "FuzzInput.h"
#include "support/InertLink.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32_t kCodes[] = {ERROR_NO_ERROR,
                              ERROR_INTERPRETER_VAREK_WRONG_ID_NO,
                              ERROR_INTERPRETER_CMD_TIMEOUT,
                              ERROR_INTERPRETER_CMD_TIMEOUT,
                              ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET,
                              ERROR_INTERPRETER_CHECKSUM_ERROR};
constexpr const char *kStartIds[] = {"", "12", "ab", "300", "05"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    InertLink link;
    link.modbusTcp = link.tcp = in.pick(4) == 0;
    AutoDetect detect(&link, LinkClock{[] { return int64_t(0); }, [](int) {}});
    detect.SetBaudrates4AutoDetect({QStringLiteral("9600"), QStringLiteral("fast"), QStringLiteral("19200")});
    const QString startId = QLatin1String(kStartIds[in.pick(std::size(kStartIds))]);

    for (int guard = 0; guard < 100; ++guard) {
        if (detect.AutoDetectIndex() <= 1)
            detect.InitAutoDetectCmdList(startId);
        QString cmd, para, family;
        int32_t type = 0;
        if (detect.GetCmd(cmd, para, family, type) < 0 && detect.AutoDetectIndex() == 0)
            break;
        int32_t code = kCodes[in.pick(std::size(kCodes))];
        AutoDetectAnswer answer;
        answer.para = in.take(in.byte() % 24);
        answer.result = code == ERROR_INTERPRETER_CMD_TIMEOUT && in.flag() ? QByteArray() : "!99" + answer.para;
        answer.recId = QString::fromLatin1(in.take(in.pick(4)));
        if (detect.EvaluateRequest(code, answer) == -1) {
            TAutoDetectDevPara block;
            Str2AutoDetectRes(detect.ParaResult(), block);
            // An identified run ends with 0 or -211 and a block that names the article number.
            if ((code == ERROR_NO_ERROR || code == ERROR_INTERPRETER_VAREK_WRONG_ID_NO) && block.sArtNo.isEmpty())
                std::abort();
            break;
        }
        if (in.empty())
            break;
    }
    return 0;
}
