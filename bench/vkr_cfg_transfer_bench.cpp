// Read and write of a full logger configuration (10 devices, 100 channels) through the job engine,
// its reader thread and a pty, with the simulated logger answering at the line rate, against the
// line-rate floor and against commands x one posted command's round trip of the same run.
#include "VkrEngineBench.h"

#include "logger/transfer/VkrCfgWriter.h"

#include "logger/transfer/VkrCfgFixtures.h"

#include <QApplication>

namespace {

using namespace vkr_engine_bench;

constexpr int kRuns = 3;

TVkrConfig FullConfig()
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    for (int d = 1; d < 10; ++d) {
        cfg.devices[d].uDevType = enDevType_CommonSensor;
        cfg.devices[d].uComPortNo = COM1;
        cfg.devices[d].uBusID = uint8_t(d);
    }
    for (int c = 0; c < 100; ++c) {
        cfg.channels[c] = MeanChannel(6);
        cfg.channels[c].uDevDescIndex = uint8_t(c % 10);
        SetBytes(cfg.channels[c].uChName_ger, "Kanal " + QByteArray::number(c));
    }
    cfg.genSett.bLINUX_Board_Available = true;
    SetBytes(cfg.genSett.uStrGUID, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    return cfg;
}

Figures cfgJob(Rig &b, int32_t code)
{
    b.prompts.QueueThreeWay(IPrompts::Answer::No);
    return b.job([&] { b.engine.StartJobAfterProbe(code); });
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QByteArray text;
    for (const QByteArray &l : VkrCfgTextLines(FullConfig()))
        text += l + "\r\n";
    for (const int baud : {19200, 115200}) {
        Rig b(baud);
        b.sim.setConfigText(text);
        b.sim.setChunkSize(450);
        qsizetype rttAnswered = 0;
        const double rtt = b.roundTripMs(rttAnswered);
        std::vector<Figures> reads, writes;
        for (int i = 0; i < kRuns; ++i) {
            reads.push_back(cfgJob(b, VKR_JOB_READ_CFG));
            writes.push_back(cfgJob(b, VKR_JOB_WRITE_CFG));
        }
        report("read", baud, reads, rtt, rttAnswered);
        report("write", baud, writes, rtt, rttAnswered);
        if (!b.messages().isEmpty())
            std::printf("messages: %s\n", qPrintable(b.messages().join(QStringLiteral(" | "))));
    }
    reportSettleNote();
    return 0;
}
