// Firmware send throughput: our sender (reader thread, step function, serial link) and lrzsz sx -X
// send the same 64 KiB to lrzsz rx through a relay that paces the line to 115200 baud (10 bits a
// byte), timed at the relay from the first block to the ACK of EOT. Then the same without pacing.
#include "comm/TMyComObject.h"
#include "interpreter/ReaderThread.h"
#include "support/PtyPair.h"
#include "support/RunCommand.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kImageBytes = 64 * 1024;
constexpr int kLineBaud = 115200;
constexpr int kRuns = 3;
constexpr int kPort = 93;

// Passes bytes between a sender's end and the receiver's, sender to receiver paced to the line
// (0 baud: unpaced); marks the first block and the ACK that answers the EOT.
class XmodemRelay
{
public:
    // At 115200 baud a byte takes 10'000'000'000 / 115200 = 86805 ns. Both threads start inside
    // the initializer list, so the relay is already passing bytes when the constructor returns.
    XmodemRelay(int senderFd, int receiverFd, int baud)
        : m_charTime(baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baud) : 0ns),
          m_down([=, this] { down(senderFd, receiverFd); }), m_up([=, this] { up(receiverFd, senderFd); })
    {
    }
    // Each thread checks the stop flag between polls of at most 5 ms, so an idle relay ends
    // quickly. The descriptors are only borrowed: they must stay open until both joins are
    // through.
    ~XmodemRelay()
    {
        m_stop = true;
        m_down.join();
        m_up.join();
    }
    bool done() const { return m_done.load(); }
    // Meaningful only after done() has returned true. Both times are plain fields, ordered by the
    // atomics: m_start is written before m_eotSent is set, and m_end before m_done.
    double seconds() const { return std::chrono::duration<double>(m_end - m_start).count(); }

private:
    void down(int from, int to)
    {
        Clock::time_point lineFree = Clock::now();
        int skip = 0;  // bytes of the current block still to pass
        while (!m_stop) {
            pollfd p{from, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
                continue;
            unsigned char buf[512];
            const ssize_t n = ::read(from, buf, sizeof buf);
            if (n <= 0)
                continue;
            // After an idle spell the line counts as free from now on; without this the unused
            // time would be credited and the next bytes would pass in a burst.
            lineFree = std::max(lineFree, Clock::now());
            for (ssize_t i = 0; i < n; ++i) {
                // Image bytes may equal 0x01 or 0x04, so control bytes are looked for only between
                // blocks. The count outlives the read buffer because a block can be split over
                // several reads.
                if (skip > 0) {
                    --skip;
                } else if (buf[i] == 0x01) {
                    // Only the first block sets the start time; later blocks and repeats leave it
                    // alone.
                    if (!m_started.exchange(true))
                        m_start = Clock::now();
                    // What follows the start byte in a CRC block: number, its complement, 128 data
                    // bytes and 2 CRC bytes. Blocks of another size would put the scan out of
                    // step.
                    skip = 132;
                } else if (buf[i] == 0x04) {
                    m_eotSent = true;
                }
                if (m_charTime.count() > 0) {
                    lineFree += m_charTime;
                    // Sleeping to an absolute time keeps one late wake-up from adding to the next
                    // byte's delay.
                    std::this_thread::sleep_until(lineFree);
                }
            }
            // The chunk goes on only after its last byte's line time has passed, so a 133-byte
            // block arrives about 11.5 ms after its start at 115200 baud.
            writeAll(to, buf, n);
        }
    }
    void up(int from, int to)
    {
        while (!m_stop) {
            pollfd p{from, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
                continue;
            unsigned char buf[64];
            const ssize_t n = ::read(from, buf, sizeof buf);
            if (n <= 0)
                continue;
            // ACKs of ordinary blocks come before the EOT and are passed over. The down thread
            // sets the flag before it forwards the EOT, so the answer cannot overtake it. The end
            // time is written once, as another thread may read it afterwards.
            if (m_eotSent && std::find(buf, buf + n, 0x06) != buf + n && !m_done) {
                m_end = Clock::now();
                m_done = true;
            }
            writeAll(to, buf, n);
        }
    }
    // Carries on after a short write and drops the rest on zero or an error.
    static void writeAll(int fd, const unsigned char *b, ssize_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd, b, size_t(n));
            if (w <= 0)
                return;
            b += w;
            n -= w;
        }
    }

    const std::chrono::nanoseconds m_charTime;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_eotSent{false};
    std::atomic<bool> m_done{false};
    Clock::time_point m_start;
    Clock::time_point m_end;
    // The threads are declared last so that the flags and times they use are initialized before
    // they start.
    std::thread m_down;
    std::thread m_up;
};

// A program on a pty of its own behind socat, in a folder.
class PtyProgram
{
public:
    PtyProgram(const QString &dir, const QString &command)
    {
        m_link = QDir(dir).filePath(QStringLiteral("LINK_%1").arg(++s_count));
        m_proc.setWorkingDirectory(dir);
        // The command is wrapped in single quotes and so must not contain one itself. Relative
        // names such as out.bin resolve in the folder set above.
        m_proc.start(QStringLiteral("socat"), {QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_link),
                                               QStringLiteral("SYSTEM:'%1'").arg(command)});
    }
    // Closing our end first lets socat see the hangup and end by itself; the kill is for one that
    // has not ended after 3 s.
    ~PtyProgram()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }
    // Waits up to 300 x 10 ms = 3 s for socat to create the link, and returns -1 if it cannot be
    // opened. The object keeps ownership of the descriptor.
    int open()
    {
        for (int i = 0; i < 300 && !QFileInfo::exists(m_link); ++i)
            std::this_thread::sleep_for(10ms);
        m_fd = ::open(QFile::encodeName(m_link).constData(), O_RDWR | O_NOCTTY);
        if (m_fd >= 0) {
            termios t{};
            tcgetattr(m_fd, &t);
            // Raw mode stops the terminal layer from translating line ends or acting on control
            // characters inside the binary blocks.
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
        return m_fd;
    }
    // Also false when the process had ended before the call, so false does not prove that it is
    // still running.
    bool finished(int ms) { return m_proc.waitForFinished(ms); }

private:
    static inline int s_count = 0;
    QString m_link;
    QProcess m_proc;
    int m_fd = -1;
};

QByteArray received(const QString &dir)
{
    QFile f(QDir(dir).filePath(QStringLiteral("out.bin")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool imageArrived(const QString &dir, const QByteArray &image)
{
    // Only the leading image bytes are compared, which tolerates padding of a last block; a
    // missing or short file fails.
    return received(dir).left(image.size()) == image;
}

std::optional<double> runOurs(const QByteArray &image, int baud)
{
    QTemporaryDir dir;
    // The one-second sleep leaves time to open the link and start the relay before rx sends its
    // first request.
    PtyProgram rx(dir.path(), QStringLiteral("sleep 1; exec rx -c -X -q out.bin"));
    const int rxFd = rx.open();
    PtyPair pty;
    TMyComObject com(pty.mapToComPort(kPort, kLineBaud));
    if (rxFd < 0 || com.Open() != 0)
        return std::nullopt;
    std::optional<double> result;
    {
        // The inner scope joins the relay's threads before the pty and the receiver's descriptor
        // go away.
        XmodemRelay relay(pty.master(), rxFd, baud);
        ReaderThread thread;
        TInterpreterSettings settings;
        settings.sInterpreter = QStringLiteral("VAREK");
        thread.Init(&com, settings, ReaderControls{}, QStringLiteral("Bench"));
        thread.SetXmodemSendData(image);
        thread.Resume();
        TReaderCmd cmd;
        cmd.sCmd = QString::fromLatin1(READER_CMD_XMODEM_SEND);
        const bool ok = RunCommand(thread, cmd, 60s) && cmd.iError == 0;
        for (int i = 0; i < 200 && !relay.done(); ++i)
            std::this_thread::sleep_for(5ms);
        thread.Terminate();
        thread.WaitFor();
        if (ok && relay.done())
            result = relay.seconds();
    }
    // rx has to end first, so that out.bin is complete when it is compared.
    rx.finished(5000);
    if (!imageArrived(dir.path(), image))
        return std::nullopt;
    return result;
}

std::optional<double> runSx(const QByteArray &image, int baud)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("image.bin")));
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
        return std::nullopt;
    f.close();
    PtyProgram sx(dir.path(), QStringLiteral("exec sx -X -q image.bin"));
    const int sxFd = sx.open();
    QTemporaryDir rxDir;
    PtyProgram rx(rxDir.path(), QStringLiteral("sleep 1; exec rx -c -X -q out.bin"));
    const int rxFd = rx.open();
    if (sxFd < 0 || rxFd < 0)
        return std::nullopt;
    std::optional<double> result;
    {
        XmodemRelay relay(sxFd, rxFd, baud);
        // No command reports the end here, so the relay alone is watched, for up to 12000 x 5 ms =
        // 60 s.
        for (int i = 0; i < 12000 && !relay.done(); ++i)
            std::this_thread::sleep_for(5ms);
        if (relay.done())
            result = relay.seconds();
    }
    rx.finished(5000);
    sx.finished(5000);
    if (!imageArrived(rxDir.path(), image))
        return std::nullopt;
    return result;
}

// Needs at least one value. With an even count it takes the upper middle one: of two, the larger.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QByteArray image(kImageBytes, '\0');
    // The fixed seed gives the same image in every run, so results stay comparable.
    QRandomGenerator gen(17);
    for (char &c : image)
        c = char(gen.bounded(256));

    // 11520 bytes/s x 128 / 133 = about 11087, so 64 KiB needs at least 5.9 s; the time for
    // replies is not counted.
    const double ceiling = kLineBaud / 10.0 * 128.0 / 133.0;  // image bytes per second the line carries
    for (const int baud : {kLineBaud, 0}) {
        std::vector<double> ours, sx;
        for (int run = 0; run < kRuns; ++run) {
            // A failed transfer adds no sample; the benchmark gives up only when one side has none
            // at all.
            if (const auto t = runOurs(image, baud))
                ours.push_back(kImageBytes / *t);
            if (const auto t = runSx(image, baud))
                sx.push_back(kImageBytes / *t);
        }
        if (ours.empty() || sx.empty()) {
            std::printf("xmodem %s: a transfer failed (ours %zu, sx %zu of %d)\n", baud ? "115200" : "unpaced",
                        ours.size(), sx.size(), kRuns);
            return 1;
        }
        const double o = median(ours), s = median(sx);
        // The targets are only printed: missing them does not change the exit code.
        if (baud)
            std::printf("xmodem 64 KiB at 115200 baud, median of %d: ours %.2f KB/s, sx %.2f KB/s, ceiling %.2f KB/s; "
                        "ours/sx %.1f %% (target >= 95 %%), ours/ceiling %.1f %% (target >= 90 %%)\n",
                        kRuns, o / 1000, s / 1000, ceiling / 1000, 100 * o / s, 100 * o / ceiling);
        else
            std::printf("xmodem 64 KiB unpaced, median of %d: ours %.1f KB/s, sx %.1f KB/s\n", kRuns, o / 1000,
                        s / 1000);
    }
    return 0;
}
