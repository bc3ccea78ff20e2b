// Download of a 100 KB hex file into the logger through the job engine, its reader thread and a pty
// at 115200 Bd, with the simulated logger answering at the line rate, against the line-rate floor
// and against commands x one posted command's round trip of the same run.
#include "VkrEngineBench.h"

#include <QApplication>
#include <QFile>

namespace {

using namespace vkr_engine_bench;

constexpr int kRuns = 3;
constexpr int kBaud = 115200;
constexpr int kImageBytes = 100 * 1024;

// Intel hex data records of 16 bytes, CR LF ended, cut to the size.
QByteArray HexImage()
{
    QByteArray image;
    for (int addr = 0; image.size() < kImageBytes; addr += 16) {
        QByteArray record = QByteArray::number(16 * 256 * 256 + addr, 16).rightJustified(6, '0') + "00";
        uint8_t sum = uint8_t(16 + (addr >> 8) + addr);
        for (int i = 0; i < 16; ++i) {
            const uint8_t b = uint8_t(addr * 7 + i * 13);
            record += QByteArray::number(b, 16).rightJustified(2, '0');
            sum = uint8_t(sum + b);
        }
        record += QByteArray::number(uint8_t(-sum), 16).rightJustified(2, '0');
        image += ":" + record.toUpper() + "\r\n";
    }
    return image.left(kImageBytes);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Rig b(kBaud);
    const QString path = b.dir.filePath(QStringLiteral("fw.hex"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HexImage()) != kImageBytes)
        return 1;
    file.close();
    qsizetype rttAnswered = 0;
    const double rtt = b.roundTripMs(rttAnswered);
    std::vector<Figures> runs;
    bool whole = true;
    for (int i = 0; i < kRuns; ++i) {
        runs.push_back(b.job([&] { b.engine.StartFirmwareDownloadAfterProbe(path); }));
        whole = whole && b.sim.firmwareAccepted() && b.sim.firmwareReceived().size() == kImageBytes;
    }
    report("fw", kBaud, runs, rtt, rttAnswered);
    std::printf("image %d bytes, taken whole and checked by the logger in every run: %s\n", kImageBytes,
                whole ? "yes" : "NO");
    if (!b.messages().isEmpty())
        std::printf("messages: %s\n", qPrintable(b.messages().join(QStringLiteral(" | "))));
    reportSettleNote();
    return whole ? 0 : 1;
}
