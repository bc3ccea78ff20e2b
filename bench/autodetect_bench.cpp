// Auto-detection over ptys: how close a reader thread comes to the floor set by the timeouts the
// request sequence must wait, and what searching 16 ports at once costs against one port alone.

#include "comm/TMyComObject.h"
#include "interpreter/ReaderThread.h"
#include "interpreter/SearchProtocolSettings.h"
#include "sim/IdentSimInstrument.h"
#include "support/PtyPair.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTimeoutMs = 50;

// The search's own protocol settings, with the time limits of this benchmark.
TInterpreterSettings searchSettings()
{
    TInterpreterSettings s = SearchProtocolSettings();
    s.iTimeoutRead = kTimeoutMs;
    s.iTimeoutWrite = kTimeoutMs;
    return s;
}

struct Port
{
    explicit Port(int portNo, const QStringList &rates)
    {
        com = std::make_unique<TMyComObject>(pty.mapToComPort(portNo, 9600));
        ok = com->Open() == 0;
        reader.Init(com.get(), searchSettings(), {}, QStringLiteral("Device"));
        reader.Resume();
        reader.SetBaudrates4AutoDetect(rates);
        cmd.sCmd = QStringLiteral("%AUTO_DETECT%");
    }
    ~Port()
    {
        reader.Terminate();
        reader.WaitFor();
        com->Close();
    }
    // One tick of the search timer; true once the command has come back.
    bool tick() { return done || (done = reader.ExecCmd(cmd) == 1); }

    PtyPair pty;
    std::unique_ptr<TMyComObject> com;
    ReaderThread reader;
    TReaderCmd cmd;
    bool ok = false;
    bool done = false;
};

// The least time a search can take with these settings and these requests: each request waits
// out its time limit (all of them in the always-wait mode, else at least those the instrument
// cannot hear at another rate), then the pause after each command.
double floorMs(const TInterpreterSettings &s, const QList<SimFrameServer::Request> &requests, int ownRate)
{
    const int limit = std::min(s.iTimeoutRead, s.iTimeoutWrite);
    double ms = 0.0;
    for (const SimFrameServer::Request &r : requests) {
        const bool waits = s.bAlwaysWaitUntilTimeout || r.baudrate != ownRate;
        ms += (waits ? limit : 0) + std::max(0, s.iDelayTimeAfterCmd);
    }
    return ms;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Runs the ports to the end; returns the time until each one finished.
std::vector<double> search(std::vector<std::unique_ptr<Port>> &ports)
{
    std::vector<double> finished(ports.size(), -1.0);
    const Clock::time_point t0 = Clock::now();
    size_t open = ports.size();
    while (open > 0 && msSince(t0) < 120000) {
        for (size_t i = 0; i < ports.size(); ++i) {
            if (finished[i] < 0 && ports[i]->tick()) {
                finished[i] = msSince(t0);
                --open;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return finished;
}

}  // namespace

int main()
{
    const QStringList fourRates = {"9600", "19200", "38400", "57600"};

    // 1. One sensor at the last of four rates. Each silent rate waits for 10 timeouts (SV twice, then
    // the two Modbus requests, LL and TF20, twice each); at its own rate the sensor leaves CS
    // unanswered twice before TA1 and TA2 identify it. The floor counts the requests it received.
    {
        std::vector<std::unique_ptr<Port>> ports;
        ports.push_back(std::make_unique<Port>(70, fourRates));
        IdentSimInstrument sim(1);
        IdentSimInstrument::presetSensor(sim);
        constexpr int kOwnRate = 57600;
        sim.attachPty(ports[0]->pty.master(), kOwnRate);
        sim.start();
        const double t = search(ports)[0];
        const TInterpreterSettings s = searchSettings();
        const QList<SimFrameServer::Request> requests = sim.requests();
        const double floor = floorMs(s, requests, kOwnRate);
        std::printf("find at 4th of 4 rates: %.0f ms, floor (%lld requests x (%d ms wait%s + %d ms pause)) %.0f ms, "
                    "overhead %.1f %%, code %d\n",
                    t, static_cast<long long>(requests.size()), std::min(s.iTimeoutRead, s.iTimeoutWrite),
                    s.bAlwaysWaitUntilTimeout ? ", always" : "", s.iDelayTimeAfterCmd, floor,
                    100.0 * (t - floor) / floor, ports[0]->cmd.iError);
    }

    // 2. 16 ports at once, 15 silent and one answering, against each kind alone.
    const QStringList twoRates = {"9600", "19200"};
    auto run = [&](int silent, bool answering) {
        std::vector<std::unique_ptr<Port>> ports;
        for (int i = 0; i < silent + (answering ? 1 : 0); ++i)
            ports.push_back(std::make_unique<Port>(71 + i, twoRates));
        std::unique_ptr<IdentSimInstrument> sim;
        if (answering) {
            sim = std::make_unique<IdentSimInstrument>(1);
            IdentSimInstrument::presetSensor(*sim);
            sim->attachPty(ports.back()->pty.master(), 19200);
            sim->start();
        }
        return search(ports);
    };
    const std::vector<double> answeringAlone = run(0, true);
    const std::vector<double> silentAlone = run(1, false);
    const std::vector<double> all = run(15, true);
    double slowestSilent = 0.0;
    for (size_t i = 0; i + 1 < all.size(); ++i)
        slowestSilent = std::max(slowestSilent, all[i]);
    std::printf("answering port alone: %.0f ms; among 15 silent ports: %.0f ms (%+.1f %%)\n", answeringAlone[0],
                all.back(), 100.0 * (all.back() - answeringAlone[0]) / answeringAlone[0]);
    std::printf("silent port alone: %.0f ms; slowest of 15 silent with 16 ports: %.0f ms (%+.1f %%)\n", silentAlone[0],
                slowestSilent, 100.0 * (slowestSilent - silentAlone[0]) / silentAlone[0]);
    return 0;
}
