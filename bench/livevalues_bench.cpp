// Live values: polls per second of 20 input registers through the reader thread and the live-value
// engine (poll interval 0) against a bare libmodbus client loop on the same kind of pty and server;
// then the main thread's time per grid and chart update with 20 charted values and full point
// windows, and the memory over a long run.
#include "comm/TMyComObject.h"
#include "interpreter/LiveValueEngine.h"
#include "interpreter/ReaderThread.h"
#include "support/LibmodbusPeer.h"
#include "support/PtyPair.h"
#include "terminal/TInstValChart_Form.h"
#include "terminal/TInstValues_Form.h"

#include <QApplication>

#include <modbus/modbus.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPort = 98;
constexpr int kRegisters = 20;
constexpr int kRounds = 5;
// Both clients measure for this long in each round. The rates are divided by the time really
// elapsed, not by this constant.
constexpr auto kRoundTime = std::chrono::seconds(2);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// With 5000 samples this is index 4950 of the sorted copy, so 49 samples lie after it. The test
// for an empty vector comes first, as size() - 1 would wrap around there.
double percentile99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

class CountingSink : public ReaderLiveValueSink
{
public:
    void XmodemProgress(const tXMODEM_SEND_INFO &) override {}
    void ShowInstValues(const TInstValuesUpdate &u) override
    {
        // The last value stands for the whole poll: an update counts only if that one is valid.
        // The empty test must come first, since last() needs an element. Relaxed order is enough
        // because the counter publishes no other data.
        if (!u.values.isEmpty() && u.values.last().bValid)
            m_polls.fetch_add(1, std::memory_order_relaxed);
    }
    std::atomic<long> m_polls{0};
};

TInterpreterSettings PollSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]);
    s.iTimeoutRead = 1000;
    s.iTimeoutWrite = 1000;
    s.bPollInstValues = true;
    s.iPollIntervall = 0;
    s.ModbusRTU.iSlaveAddress = 1;
    s.ModbusRTU.iPollStartAddress = 30001;
    // The end address is inclusive: 20 registers run from 30001 to 30020, and the loop below
    // defines exactly these, one 16-bit value at each address.
    s.ModbusRTU.iPollEndAddress = 30000 + kRegisters;
    for (int r = 0; r < kRegisters; ++r) {
        TModbusRTU_RegisterDef d;
        d.uRegAddr = uint16_t(30001 + r);
        d.sName = QStringLiteral("R%1").arg(r);
        d.uDataType = enU16;
        d.iMultiplikator = 1;
        s.ModbusRTU.aRegisterDef.append(d);
    }
    return s;
}

// Valid polls per second through the program's own reader thread, or 0 if the port does not open.
// Each call builds the whole chain anew, so the port must be free again when it returns.
double OurPollsPerSecond(const QString &port)
{
    TMyComObject com(port, 1000, false);
    if (com.Open() != 0)
        return 0;
    CountingSink sink;
    LiveValueEngine engine(&sink);
    ReaderThread thread;
    // Hook and settings are in place before Resume lets the thread run, so its first poll already
    // reaches the counting sink.
    thread.SetLiveValueHook(&engine);
    thread.Init(&com, PollSettings(), {}, QStringLiteral("Bench"));
    thread.Resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // warm up
    // The counter is not reset after the warm-up; the rate comes from the difference of two
    // readings, so 40 before and 440 after make 400 polls.
    const long before = sink.m_polls.load();
    const auto start = Clock::now();
    std::this_thread::sleep_for(kRoundTime);
    const long polls = sink.m_polls.load() - before;
    // A sleep may last longer than asked, so the real time is the divisor.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The thread uses com, engine and sink, all locals of this function, so it must have ended
    // before they are destroyed.
    thread.Terminate();
    thread.WaitFor();
    return polls / seconds;
}

// The yardstick: requests sent back to back, with nothing done between two answers but counting.
// Returns 0 if the connection cannot be set up. The caller must give it a pty of its own.
double LibmodbusPollsPerSecond(const QString &path)
{
    modbus_t *ctx = modbus_new_rtu(path.toLocal8Bit().constData(), 19200, 'N', 8, 1);
    if (!ctx || modbus_set_slave(ctx, 1) != 0 || modbus_connect(ctx) != 0)
        return 0;
    uint16_t regs[kRegisters];
    long polls = 0;
    const auto start = Clock::now();
    // The time is checked only between requests, so the last one may run past the limit; the
    // elapsed time is therefore taken after the loop. Only a reply with all 20 registers counts.
    while (Clock::now() - start < kRoundTime)
        if (modbus_read_input_registers(ctx, LibmodbusPeer::kInputStart, kRegisters, regs) == kRegisters)
            ++polls;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    modbus_close(ctx);
    modbus_free(ctx);
    return polls / seconds;
}

void PollRate()
{
    PtyPair ourPty, theirPty;
    LibmodbusPeer ourPeer(kRegisters), theirPeer(kRegisters);
    // Recording is off in both servers alike, so neither client's rate carries that extra work.
    ourPeer.setRecording(false);
    theirPeer.setRecording(false);
    if (!ourPty.ok() || !theirPty.ok() || !ourPeer.serveRtu(ourPty.master(), 1) ||
        !theirPeer.serveRtu(theirPty.master(), 1)) {
        std::printf("polls: no pty or server\n");
        return;
    }
    const QString ourPort = ourPty.mapToComPort(kPort, 19200);
    std::vector<double> ours, theirs;
    // The two clients take turns, so a change in the machine's load during the run touches both
    // and not just one. Five rounds give a true middle value, index 2.
    for (int r = 0; r < kRounds; ++r) {
        ours.push_back(OurPollsPerSecond(ourPort));
        theirs.push_back(LibmodbusPollsPerSecond(theirPty.slavePath()));
    }
    const double mo = median(ours), mt = median(theirs);
    std::printf("live-value polls, %d input registers, interval 0: reader thread %.0f/s, libmodbus %.0f/s "
                "(medians of %d rounds)\n",
                kRegisters, mo, mt, kRounds);
    // A yardstick of 0, from a client that never connected, would make the division meaningless,
    // so the ratio is then printed as 0.
    std::printf("ratio: %.1f %% (goal: at least 90 %%)\n", mt > 0 ? 100.0 * mo / mt : 0.0);
}

long RssKb()
{
    // The second number in statm is the resident size in pages; the first is read only to get past
    // it. With pages of 4096 bytes, 300 pages make 1200 kB. If the file cannot be read, the result
    // is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void UpdateCost()
{
    constexpr int kValues = 20;
    TInstValues_Form grid;
    TInstValChart_Form chart(&grid);
    grid.SetChart(&chart);
    grid.show();
    chart.show();
    TInstValuesUpdate u;
    for (int i = 0; i < kValues; ++i) {
        TInstMeasVal v;
        v.bType = enFLOAT;
        v.bValid = true;
        v.bXYPlot = true;
        v.sBezeichner = QStringLiteral("Wert %1").arg(i);
        v.sPreText = QStringLiteral("[u]");
        u.values.append(v);
    }
    // Only this first update carries the flag; the timed ones go without it and bring new numbers
    // for the same 20 values.
    u.layoutChanged = true;
    grid.UpdateInstVal(u);
    u.layoutChanged = false;
    // Gives each value a number from 0.0 to 99.9 that differs from one update to the next: n = 3
    // and i = 2 make (21 + 26) % 1000 / 10.0 = 4.7.
    auto setValues = [&](int n) {
        for (int i = 0; i < kValues; ++i)
            u.values[i].dVal = (n * 7 + i * 13) % 1000 / 10.0;
    };
    // Fill every point window.
    int n = 0;
    // Goes a tenth beyond the window, so that the chart is already dropping old points when timing
    // starts. The points go straight to the chart, and n runs on into the timed loop.
    for (; n < TInstValChart_Form::kMaxPointsPerSeries + TInstValChart_Form::kMaxPointsPerSeries / 10; ++n) {
        setValues(n);
        chart.AddInstValues(u);
    }
    // Handles the events piled up by the filling, which would otherwise be charged to the first
    // timed update.
    QApplication::processEvents();
    // Long enough after the windows are full to tell a flat memory line from a slow climb.
    constexpr int kUpdates = 5000;
    constexpr int kMemoryStep = 1000;
    std::vector<double> total, update, paint;
    // The braces make a list with one element, the reading before the first update; parentheses
    // would make a vector of that length. Five more readings follow, one per 1000 updates.
    std::vector<long> rss{RssKb()};
    for (int k = 1; k <= kUpdates; ++k, ++n) {
        setValues(n);
        const auto start = Clock::now();
        grid.UpdateInstVal(u);
        const auto updated = Clock::now();
        // Painting happens when the events are processed, not inside UpdateInstVal, so the stamp
        // between the two calls separates data time from paint time.
        QApplication::processEvents();
        const auto end = Clock::now();
        update.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
        paint.push_back(std::chrono::duration<double, std::milli>(end - updated).count());
        total.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (k % kMemoryStep == 0)
            rss.push_back(RssKb());
    }
    std::printf("grid and chart update, %d charted values, full windows of %d points, %d updates: median %.2f ms, "
                "99th percentile %.2f ms (goal: under 5 ms)\n",
                kValues, TInstValChart_Form::kMaxPointsPerSeries, kUpdates, median(total), percentile99(total));
    // Each median is taken on its own, so the two parts need not add up to the median of the
    // total.
    std::printf("  of which grid and chart data: median %.2f ms, p99 %.2f ms; painting: median %.2f ms, p99 %.2f ms\n",
                median(update), percentile99(update), median(paint), percentile99(paint));
    std::printf("memory every %d updates (kB):", kMemoryStep);
    for (const long kb : rss)
        std::printf(" %ld", kb);
    std::printf(" (goal: flat)\n");
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each of the two options switches off the other half; with no argument, or an unknown one,
    // both halves run.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only != "--updates-only")
        PollRate();
    if (only != "--polls-only")
        UpdateCost();
    return 0;
}
