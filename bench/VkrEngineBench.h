#pragma once
// The job-engine benchmarks' rig: the engine, its reader thread and a pty to the simulated logger
// answering at the line rate; one short command's round trip; and the report of a job's median
// against the line-rate floor and against commands x that round trip.
#include "logger/transfer/TVkrJobEngine.h"
#include "sim/VkrSimLogger.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vkr_engine_bench {

inline constexpr int kPort = 97;
inline constexpr int kRoundTrips = 15;
inline constexpr int kWaitMs = 600000;

inline double median(std::vector<double> v)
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

struct Rig {
    explicit Rig(int baud) : engine(state)
    {
        pty.mapToComPort(kPort, baud);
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
    bool idle() { return PumpUntil([&] { return state.iCFG_Cmd == 0 && !engine.StartPending(); }, kWaitMs); }

    // A job from its starter to its end, as the button's two halves start it.
    template <typename Start>
    Figures job(Start start)
    {
        sim.clearCommands();
        QElapsedTimer t;
        t.start();
        engine.ProbeWrite();
        start();
        PumpUntil([&] { return state.iCFG_Cmd != 0; }, kWaitMs);
        idle();
        Figures f;
        f.ms = double(t.nsecsElapsed()) / 1e6;
        f.commands = int(sim.commands().size());
        f.bytes = sim.answeredBytes() + sim.requestedBytes();
        f.answered = sim.answeredBytes();
        return f;
    }

    // One short command posted and collected as fast as the thread allows; the logger's bytes
    // of one answer in rttAnswered.
    double roundTripMs(qsizetype &rttAnswered)
    {
        sim.clearCommands();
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
        rttAnswered = sim.answeredBytes() / kRoundTrips;
        return median(v);
    }

    QStringList messages() const { return prompts.Texts(QStringLiteral("message")); }

    ScriptedPrompts prompts;
    QTemporaryDir dir;
    PtyPair pty;
    VkrSimLogger sim;
    TConfigState state;
    TVkrJobEngine engine;
};

inline void report(const char *what, int baud, const std::vector<Figures> &runs, double rttMs, qsizetype rttAnswered)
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

inline void reportSettleNote()
{
    std::printf("The answer of every command with an end mark configured settles %d ms before it counts (multi-line "
                "rule); the tick (%d ms) is where the engine sees a finished command.\n",
                100, TVkrJobEngine::kTickMs);
}

}  // namespace vkr_engine_bench
