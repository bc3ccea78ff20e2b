// Posted commands through ExecCmd, the reader thread, the interpreter and TMyComObject to the
// simulated instrument over a pty, against a bare write/read loop on the same pty; and the CPU time
// an idle reader thread costs.
#include "comm/TMyComObject.h"
#include "interpreter/ReaderThread.h"
#include "sim/VarekSimInstrument.h"
#include "support/RunCommand.h"
#include "support/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPort = 97;
// Used by both the bare loop and the posted commands, so the two medians rest on equally many
// rounds unless the bare loop stops early.
constexpr int kRounds = 300;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// With 300 values this is the element at index 150, the upper of the two middle ones. No values
// give 0, as when the bare loop could not open the pty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// User and system time of the whole process, all its threads together. The cost of one thread
// therefore only shows as the difference between two windows.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// These values must fit what the simulated instrument understands: number 1, two-character
// commands and a closing carriage return make up the same request that bareLoop writes by hand,
// 01TT and a carriage return.
TInterpreterSettings settings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 1000;
    s.iTimeoutWrite = 1000;
    return s;
}

// Request and answer straight on the slave side, no link object in between.
std::vector<double> bareLoop(const QString &slavePath)
{
    std::vector<double> times;
    const int fd = ::open(slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return times;
    termios t{};
    tcgetattr(fd, &t);
    // In a terminal's usual mode the carriage return at the end of the answer would arrive as a
    // newline, and input would be echoed and held back by lines.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    // Only its length, 10 bytes, is used, to know when an answer is complete; the content is not
    // compared.
    const QByteArray expected = "!01TT12.5\r";
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        if (::write(fd, "01TT\r", 5) != 5)
            break;
        QByteArray got;
        // The answer may come in several pieces, so reading goes on until 10 bytes are there.
        while (got.size() < expected.size()) {
            pollfd p{fd, POLLIN, 0};
            // A second of silence leaves only this inner loop, so the round is still recorded, at
            // about 1000 ms.
            if (::poll(&p, 1, 1000) <= 0)
                break;
            char buf[64];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        times.push_back(ms(Clock::now() - start));
    }
    ::close(fd);
    return times;
}

}  // namespace

int main()
{
    PtyPair pty;
    if (!pty.ok()) {
        std::printf("no pty available\n");
        return 1;
    }
    VarekSimInstrument sim;
    sim.setAnswer("TT", "12.5");
    sim.attachFd(pty.master());
    sim.start();

    // Runs to its end before the link opens the same slave side, since two readers on one pty
    // would take bytes from each other.
    const std::vector<double> bare = bareLoop(pty.slavePath());

    auto com = std::make_unique<TMyComObject>(pty.mapToComPort(kPort, 115200));
    if (com->Open() != 0) {
        std::printf("link did not open\n");
        return 1;
    }
    auto thread = std::make_unique<ReaderThread>();
    thread->Init(com.get(), settings(), {}, QStringLiteral("Device"));
    thread->Resume();

    std::vector<double> roundTrips;
    int failures = 0;
    const auto runStart = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        TReaderCmd cmd;
        cmd.sCmd = QStringLiteral("TT");
        const auto start = Clock::now();
        RunCommand(*thread, cmd, std::chrono::seconds(10), std::chrono::microseconds(0));
        roundTrips.push_back(ms(Clock::now() - start));
        // The return value of RunCommand is not looked at; a command without the right answer
        // shows here, by its error or its text.
        if (cmd.iError != 0 || cmd.sCmdParaRes != "12.5")
            ++failures;
    }
    const double runMs = ms(Clock::now() - runStart);

    // Idle: no command, no live values; then the same link and instrument without a reader thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    constexpr double kWindow = 3.0;
    // The window starts after the pause above, so the tail of the last commands is not counted as
    // idle time.
    double c0 = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindow));
    const double idleWithThread = cpuSeconds() - c0;
    // Only the reader thread goes; link and instrument stay for the second window. The clock is
    // read again afterwards, so ending the thread is not counted.
    thread.reset();
    c0 = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindow));
    const double idleWithout = cpuSeconds() - c0;

    std::printf("reader_thread_bench (%d rounds over a pty)\n", kRounds);
    std::printf("  posted command round trip, median: %.3f ms (%d failed)\n", median(roundTrips), failures);
    std::printf("  posted commands per second:        %.1f\n", 1000.0 * kRounds / runMs);
    std::printf("  bare write/read round trip, median: %.3f ms\n", median(bare));
    std::printf("  idle CPU, link + instrument + reader thread: %.2f %% of one core\n",
                100.0 * idleWithThread / kWindow);
    std::printf("  idle CPU, link + instrument alone:           %.2f %% of one core\n", 100.0 * idleWithout / kWindow);
    // With 0.06 s of CPU time in the first window and 0.03 s in the second, this prints 1.00 %.
    std::printf("  idle reader thread costs:                    %.2f %% of one core\n",
                100.0 * (idleWithThread - idleWithout) / kWindow);
    return failures == 0 ? 0 : 1;
}
