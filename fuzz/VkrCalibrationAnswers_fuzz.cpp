// The calibration jobs' readers over whatever the logger sends: gain and offset answers into cell
// texts, and the measured-value and converter lists searched for a channel's name and its numbers.
#include "logger/transfer/VkrCalibrationCmds.h"

#include "FuzzInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr const char *kNames[] = {"Analog 1", "PT100 Temp", "ADC CH2/3 (AIN1)", "ADC CH0/1 (PT100)", ":", " "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString name = QString::fromUtf8(kNames[in.pick(std::size(kNames))]);
    const QByteArray bytes = in.rest();

    if (CalGainCellText(bytes).isEmpty() || CalOffsetCellText(bytes).isEmpty())
        std::abort();
    (void)ParseCalMeasuredValue(bytes, name);
    double lsb = 0;
    double uv = 0;
    (void)ParseCalAdcValues(bytes, name, lsb, uv);
    QString text = QString::fromLatin1(bytes);
    DelNoNumberChars(text);
    if (!bytes.isEmpty() && text.isEmpty())
        std::abort();
    DelLeadingSpaces(text);
    return 0;
}
