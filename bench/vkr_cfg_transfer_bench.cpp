// Read and write of a full logger configuration (10 devices, 100 channels) through the job engine,
// its reader thread and a pty, with the simulated logger answering at the line rate, against the
// line-rate floor and against commands x one posted command's round trip of the same run.
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "sim/VkrSimLogger.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include "logger/transfer/VkrCfgFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPort = 97;
constexpr int kRuns = 3;
constexpr int kRoundTrips = 15;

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    double ms = 0;
    int commands = 0;
    qsizetype bytes = 0;     // both ways
    qsizetype answered = 0;  // the logger's, paced at the line rate; a pty takes our requests at once
};

struct Bench {
    explicit Bench(int baud) : engine(state)
    {
        pty.mapToComPort(kPort, baud);
        QByteArray text;
        for (const QByteArray &l : VkrCfgTextLines(FullConfig()))
            text += l + "\r\n";
        sim.setConfigText(text);
        sim.setChunkSize(450);
        sim.setPacedAtLineRate(true);
        sim.attachPty(pty.master(), 0);
        sim.start();
        TDeviceWindowDetails d;
        d.DevPara.sPort = QStringLiteral("COM%1").arg(kPort);
        d.DevPara.sBaudrate = QString::number(baud);
        d.DevPara.iDatabits = 8;
        d.DevPara.sId = QStringLiteral("01");
        d.DevPara.sInterpreter = QStringLiteral("VAREK");
        d.DevPara.sSW_Version = QStringLiteral("6.05");
        d.iTimeoutRead = 2000;
        d.iTimeoutWrite = 2000;
        d.iDelayTimeAfterCmd = 0;
        engine.SetDeviceDetails(d, true, false);
        engine.SetAppDataPath(dir.path());
        engine.SetComPortList([] { return QStringList{QStringLiteral("COM%1").arg(kPort)}; });
        engine.ShowWithLogger();
        idle();
    }
    bool idle() { return PumpUntil([&] { return state.iCFG_Cmd == 0 && !engine.StartPending(); }, 600000); }

    Figures job(int32_t code)
    {
        prompts.QueueThreeWay(IPrompts::Answer::No);
        sim.clearCommands();
        QElapsedTimer t;
        t.start();
        engine.ProbeWrite();
        engine.StartJobAfterProbe(code);
        PumpUntil([&] { return state.iCFG_Cmd != 0; }, 600000);
        idle();
        Figures f;
        f.ms = double(t.nsecsElapsed()) / 1e6;
        f.commands = int(sim.commands().size());
        f.bytes = sim.answeredBytes() + sim.requestedBytes();
        f.answered = sim.answeredBytes();
        return f;
    }

    // One short command posted and collected as fast as the thread allows.
    double roundTripMs()
    {
        std::vector<double> v;
        for (int i = 0; i < kRoundTrips; ++i) {
            TReaderCmd cmd;
            cmd.sCmd = QStringLiteral("LC READ CRC CFG");
            cmd.iInterpreterType = 2;
            QElapsedTimer t;
            t.start();
            while (engine.DeviceReaderThread()->ExecCmd(cmd) != 1)
                QThread::usleep(100);
            v.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(v);
    }

    ScriptedPrompts prompts;
    QTemporaryDir dir;
    PtyPair pty;
    VkrSimLogger sim;
    TConfigState state;
    TVkrJobEngine engine;
};

void report(const char *what, int baud, const std::vector<Figures> &runs, double rttMs, qsizetype rttAnswered)
{
    std::vector<double> times;
    for (const Figures &f : runs)
        times.push_back(f.ms);
    const Figures &f = runs.front();
    const double floorMs = double(f.bytes) * 10.0 * 1000.0 / baud;
    // Each command costs a short command's round trip, plus the line time of its answer beyond that one's.
    const double expectedMs =
        f.commands * rttMs + (double(f.answered) - double(f.commands) * double(rttAnswered)) * 10000.0 / baud;
    const double perCmd = (median(times) - expectedMs) / f.commands;
    std::printf("%-5s %6d Bd: median %8.0f ms, %4d commands, %7lld bytes; line-rate floor %7.0f ms; "
                "commands x round trip (%.1f ms) + longer answers' line time %7.0f ms; engine adds %5.1f ms per command "
                "(target <= %d ms: %s)\n",
                what, baud, median(times), f.commands, static_cast<long long>(f.bytes), floorMs, rttMs, expectedMs,
                perCmd, TVkrJobEngine::kTickMs, perCmd <= TVkrJobEngine::kTickMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int baud : {19200, 115200}) {
        Bench b(baud);
        b.sim.clearCommands();
        const double rtt = b.roundTripMs();
        const qsizetype rttAnswered = b.sim.answeredBytes() / kRoundTrips;
        std::vector<Figures> reads, writes;
        for (int i = 0; i < kRuns; ++i) {
            reads.push_back(b.job(VKR_JOB_READ_CFG));
            writes.push_back(b.job(VKR_JOB_WRITE_CFG));
        }
        report("read", baud, reads, rtt, rttAnswered);
        report("write", baud, writes, rtt, rttAnswered);
        if (!b.prompts.Texts(QStringLiteral("message")).isEmpty())
            std::printf("messages: %s\n", qPrintable(b.prompts.Texts(QStringLiteral("message")).join(QStringLiteral(" | "))));
    }
    std::printf("The answer of every command with an end mark configured settles %d ms before it counts (multi-line "
                "rule); the tick (%d ms) is where the engine sees a finished command.\n",
                100, TVkrJobEngine::kTickMs);
    return 0;
}
