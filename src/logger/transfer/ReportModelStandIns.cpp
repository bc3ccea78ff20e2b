/*
 * Turns the fixed-size byte arrays of channel and device descriptors into strings for the reports.
 * Names and units end at the first zero byte, while a device description merely skips its zeros.
 * The channel description follows the channel's device index and puts port, text and bus ID
 * between brackets.
 */
#include "logger/transfer/ReportModelStandIns.h"

#include "core/Win1252.h"

#include <QByteArray>

namespace ReportStandIn {

namespace {

template <std::size_t N>
QString UpToZero(const std::array<uint8_t, N> &bytes)
{
    QByteArray text;
    for (uint8_t b : bytes) {
        if (b == 0)
            break;
        text.append(static_cast<char>(b));
    }
    return Win1252::toUnicode(text);
}

}  // namespace

QString GetChName_ger(const ChannelDesc_t &ch) { return UpToZero(ch.uChName_ger); }
QString GetChName_eng(const ChannelDesc_t &ch) { return UpToZero(ch.uChName_eng); }
QString GetChUnit_ger(const ChannelDesc_t &ch) { return UpToZero(ch.uChUnit_ger); }
QString GetChUnit_eng(const ChannelDesc_t &ch) { return UpToZero(ch.uChUnit_eng); }

QString GetDescStr(const DeviceDesc_t &dev)
{
    QByteArray text;
    // Zeros are skipped rather than ending the text: the bytes A, 0, B give "AB" here but "A" in
    // UpToZero().
    for (uint8_t b : dev.uDescStr)
        if (b != 0)
            text.append(static_cast<char>(b));
    return Win1252::toUnicode(text);
}

QString GetChDescription2(const tChannelDescList &channels, const tDeviceDescList &devices, int iChInd)
{
    QString s = QStringLiteral("     (");
    if (iChInd >= 0 && iChInd < MAX_NUM_CHANNELS) {
        const uint8_t devIndex = channels[static_cast<std::size_t>(iChInd)].uDevDescIndex;
        // An index past the device table adds nothing, so the result is just the five blanks and
        // "()".
        if (devIndex < MAX_NUM_DEVICES) {
            const DeviceDesc_t &dev = devices[devIndex];
            if (dev.uComPortNo == COM1 || dev.uComPortNo == COM2)
                s += (dev.uComPortNo == COM1 ? QStringLiteral("COM1, ") : QStringLiteral("COM2, ")) + GetDescStr(dev) +
                     QStringLiteral(", ID=") + QString::number(dev.uBusID);
            else
                s += QStringLiteral("VKR");
        }
    }
    return s + QLatin1Char(')');
}

}  // namespace ReportStandIn
