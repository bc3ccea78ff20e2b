// The device search over 32 pseudo-terminals with 4 baud rates each and 3 instruments present,
// timed beside a search of the slowest single port alone; and the main thread's longest stall
// (the longest search tick, and the longest gap between ticks beyond the 50 ms period).
#include "app/TSearchController.h"
#include "app/TSearchLinks.h"
#include "comm/ComPortMap.h"
#include "interpreter/SearchProtocolSettings.h"
#include "sim/IdentSimInstrument.h"
#include "support/PtyPair.h"


#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPorts = 32;
// Used for both reading and writing. A silent port has to wait it out, so it largely sets how long
// a search takes.
constexpr int kTimeoutMs = 100;
const QStringList kBauds = {"9600", "19200", "57600", "115200"};
constexpr int kInstrumentBaud = 115200;  // the last rate tried: the slowest find

// Stands in for the search window: it shows nothing and only counts the result rows the controller
// adds.
class BenchWindow : public ISearchWindow
{
public:
    void AddStatusLine(const QString &) override {}
    void AddDevice2StringGrid(const QByteArray &) override { ++rows; }
    void ManageButtons() override {}
    int ResultRowCount() const override { return rows; }
    // False, so that the search goes on after the first find and the timing covers the whole list
    // of ports.
    bool StopAfterFirstFoundDevice() const override { return false; }
    void SearchEnded() override {}
    int rows = 0;
};

// The search's own protocol settings, with the time limits of this benchmark.
TInterpreterSettings searchSettings()
{
    TInterpreterSettings s = SearchProtocolSettings();
    s.iTimeoutRead = kTimeoutMs;
    s.iTimeoutWrite = kTimeoutMs;
    return s;
}

struct Figures {
    double seconds = 0;
    int rows = 0;
    double longestTickMs = 0;
    double longestLateMs = 0;
    double stepMs[3] = {0, 0, 0};  // longest tick of the finishing, creating and polling steps
};

// Runs one complete search on a 50 ms timer in an event loop of its own and returns when the
// controller is no longer running. Window, links and controller are new for each call, so no
// search starts with the state of an earlier one.
Figures runSearch(const QStringList &ports)
{
    BenchWindow window;
    TSearchLinks links;
    TSearchController search(window, links);
    TSearchChoice choice;
    choice.slComPorts = ports;
    choice.slBaudList = kBauds;
    choice.Settings = searchSettings();

    Figures f;
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Counts from the end of one tick to the start of the next, so a gap of 70 ms gives 20.
        // Before the first tick the timer is not valid and nothing is taken.
        if (sinceTick.isValid())
            f.longestLateMs = std::max(f.longestLateMs, sinceTick.nsecsElapsed() / 1e6 - 50.0);
        QElapsedTimer tick;
        tick.start();
        // Read before the tick, because the tick may move on to another step; its time belongs to
        // the step it began in.
        const int step = search.iPortSearchStep;
        search.SearchTimerTimer();
        const double ms = tick.nsecsElapsed() / 1e6;
        f.longestTickMs = std::max(f.longestTickMs, ms);
        // Keeps the index inside the array of three. A tick in any other step still counts for
        // longestTickMs.
        if (step >= 0 && step <= 2)
            f.stepMs[step] = std::max(f.stepMs[step], ms);
        sinceTick.start();
        if (!search.IsRunning())
            QCoreApplication::quit();
    });
    // Started before Arm, so the work of arming the search is part of the total.
    total.start();
    search.Arm(choice);
    timer.start();
    QCoreApplication::exec();
    f.seconds = total.nsecsElapsed() / 1e9;
    f.rows = window.rows;
    return f;
}

void print(const char *what, const Figures &f)
{
    // The columns follow the array, not its order: create is step 1, poll is step 2 and free is
    // step 0.
    std::printf("%-24s %6.2f s  rows %2d  longest tick %5.1f ms (create %5.1f, poll %4.1f, free %5.1f)  "
                "longest late tick %5.1f ms\n",
                what, f.seconds, f.rows, f.longestTickMs, f.stepMs[1], f.stepMs[2], f.stepMs[0], f.longestLateMs);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<PtyPair>> ptys;
    QStringList map;
    QStringList ports;
    // The ptys stay in the vector until main() ends, since both the port map and the instruments
    // depend on them.
    for (int i = 0; i < kPorts; ++i) {
        ptys.push_back(std::make_unique<PtyPair>());
        if (!ptys.back()->ok()) {
            std::fprintf(stderr, "no pty\n");
            return 1;
        }
        const int no = 1 + i;
        map.append(QStringLiteral("COM%1=%2").arg(no).arg(ptys.back()->slavePath()));
        ports.append(QStringLiteral("COM%1").arg(no));
    }
    // Has to be set before the first search, which finds the ptys under their COM names through
    // this map. Entries look like COM1=path and are joined by semicolons.
    qputenv(kComPortsEnvVar, map.join(QLatin1Char(';')).toLocal8Bit());

    // Indexes into ptys, so the instruments sit on COM1, COM12 and COM23. Index 0 must stay in and
    // index 1 must stay out, because the two single-port searches below use them as the found and
    // the silent port.
    const int found[] = {0, 11, 22};
    std::vector<std::unique_ptr<IdentSimInstrument>> sims;
    for (int i : found) {
        auto sim = std::make_unique<IdentSimInstrument>(1);
        IdentSimInstrument::presetSensor(*sim);
        // Attached before start(), and declared after ptys, so the instruments are destroyed while
        // their ptys still exist.
        sim->attachPty(ptys[size_t(i)]->master(), kInstrumentBaud);
        sim->start();
        sims.push_back(std::move(sim));
    }

    std::printf("search over %d ptys, %lld rates each, %d instruments, timeouts %d ms\n", kPorts,
                static_cast<long long>(kBauds.size()), int(std::size(found)), kTimeoutMs);
    const Figures silentAlone = runSearch({ports[1]});
    print("silent port alone", silentAlone);
    const Figures foundAlone = runSearch({ports[0]});
    print("instrument port alone", foundAlone);
    const Figures all = runSearch(ports);
    print("all 32 ports", all);
    // The slower of the two single searches is the yardstick. A ratio near 1 means the ports are
    // searched side by side; one after another, 32 ports would come to many times that.
    const double slowest = std::max(silentAlone.seconds, foundAlone.seconds);
    std::printf("all ports / slowest single port: %.2f\n", all.seconds / slowest);
    return 0;
}
