// Round-trip latency of a small request and its answer through TMyComObject, over a pty and over
// loopback TCP, each beside a direct write/read on the same kind of channel in the same run; and the
// CPU time an idle open serial link costs per second.
#include "comm/TMyComObject.h"
#include "support/LoopbackServer.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 400;
// Both round-trip functions send these five bytes and stop once five bytes have come back, so the
// two figures compare the same work.
const QByteArray kRequest("0SV\r\n");

using Clock = std::chrono::steady_clock;

// Takes the vector by value, so sorting leaves the caller's samples in their order. With 400
// samples it returns index 200, the upper of the two middle ones; an empty vector gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The instrument: answers every byte it gets with the same byte, until stopped.
class Echo
{
public:
    explicit Echo(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}
    // Run looks at the flag again after at most one 20 ms poll, so the join is short. The
    // descriptor is not closed here: it belongs to the caller and must stay open until this
    // destructor has returned.
    ~Echo()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    void Run()
    {
        char buffer[4096];
        while (!m_stop) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (poll(&pfd, 1, 20) <= 0)
                continue;
            // Whatever has arrived goes back in one piece, whether or not it is a whole request.
            // End of file ends the thread, but a failed read does not: a pty master can report an
            // error while no slave end is open, and the echo has to go on serving once one is
            // opened again.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                [[maybe_unused]] ssize_t w = ::write(m_fd, buffer, size_t(n));
            else if (n == 0)
                break;
        }
    }
    int m_fd;
    std::atomic<bool> m_stop{false};
    // Declared last because members are initialized in this order: the thread starts running at
    // once and reads m_fd and m_stop, which must be set by then.
    std::thread m_thread;
};

// Median in microseconds from just before the write until the last echoed byte is read, or -1 as
// soon as one round takes over two seconds. The samples gathered up to then are dropped.
double LinkRoundTripUs(TMyComObject &link)
{
    std::vector<double> samples;
    char buffer[256];
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        link.WriteData(kRequest);
        int got = 0;
        // An answer may come in pieces, say 2 bytes and then 3, so the counts are added up. Each
        // read overwrites the buffer, as only the number of bytes matters here.
        while (got < kRequest.size()) {
            uint32_t n = 0;
            int32_t ms = 0;
            link.ReadData(buffer, sizeof buffer, n, ms);
            got += int(n);
            // Checked after each read, so the limit can only take effect once ReadData has
            // returned.
            if (Clock::now() - start > std::chrono::seconds(2))
                return -1;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Median(samples);
}

// The same measurement with plain system calls, and the yardstick for the link. The descriptor
// must already be connected and, for a pty, in raw mode.
double DirectRoundTripUs(int fd)
{
    std::vector<double> samples;
    char buffer[256];
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        [[maybe_unused]] ssize_t w = ::write(fd, kRequest.constData(), size_t(kRequest.size()));
        int got = 0;
        while (got < kRequest.size()) {
            pollfd pfd{fd, POLLIN, 0};
            // The two seconds bound each wait for more bytes, not the whole round.
            if (poll(&pfd, 1, 2000) <= 0)
                return -1;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                got += int(n);
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Median(samples);
}

// User plus system time of the whole process, all threads together, in milliseconds: 1 s and
// 250000 us of user time count as 1250. Only the difference of two calls says something about a
// stretch of work.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    double idleCpuPerSecond = -1;
    {
        // Measured with no other thread running, so only the link's own I/O thread counts.
        PtyPair quiet;
        TMyComObject link(quiet.mapToComPort(98, 115200));
        link.Open();
        // Taken after Open, so the cost of opening stays out. The main thread sleeps between the
        // two readings, and dividing by the 2 s slept turns 12 ms of CPU time into 6 ms per
        // second.
        const double before = CpuMs();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        idleCpuPerSecond = (CpuMs() - before) / 2.0;
    }

    {
        PtyPair pty;
        // Declared after the pty and thus destroyed before it, so the echo thread has ended when
        // the pair goes away.
        Echo echo(pty.master());
        double viaLink = -1;
        {
            // The link lives only in this inner scope: it must be gone before the slave is opened
            // again below, or two readers would compete for the same echoed bytes.
            TMyComObject link(pty.mapToComPort(97, 115200));
            if (link.Open() != 0) {
                std::printf("pty link did not open\n");
                return 1;
            }
            viaLink = LinkRoundTripUs(link);
        }
        const int fd = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios tio{};
        tcgetattr(fd, &tio);
        // Without raw mode the terminal layer would hold input back until a line end, turn CR into
        // LF and echo the answer back to the master. Reading the settings first keeps the fields
        // that cfmakeraw leaves alone.
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
        const double direct = DirectRoundTripUs(fd);
        ::close(fd);
        std::printf("pty round trip, median of %d: TMyComObject %.1f us, direct write/read %.1f us\n", kRounds, viaLink,
                    direct);
        std::printf("idle open serial link: %.3f ms CPU per second\n", idleCpuPerSecond);
    }

    {
        LoopbackServer server;
        TMyComObject link(server.interfaceString());
        link.Open();
        // This thread runs the socket's events, so it has to process them while it waits; a plain
        // sleep would hold up the connection.
        while (link.SocketState() != 3)
            QCoreApplication::processEvents();
        int32_t ms = 0;
        uint32_t n = 0;
        char scratch[4];
        std::thread([&] { link.ReadData(scratch, 4, n, ms); }).join();  // the first read waits for the connection
        server.acceptClient();
        double viaLink = 0;
        {
            // As in the program: the reader thread writes and reads, the main thread runs the socket events.
            Echo echo(server.client());
            QEventLoop loop;
            std::thread reader([&] {
                viaLink = LinkRoundTripUs(link);
                // Queued, so the call waits in the main thread's event queue. If the measurement
                // ends before exec() has started, the loop still gets its quit, whereas a direct
                // call at that moment would be lost.
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
            loop.exec();
            // Only after the join may viaLink be read here, since the other thread writes it
            // without a lock.
            reader.join();
        }
        link.Close();

        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        // The kernel completes a connection to a listening socket by itself, so connect and accept
        // can follow each other on one thread. The echo below is made after this accept, to serve
        // the new connection.
        server.acceptClient();
        double direct = 0;
        {
            Echo echo(server.client());
            direct = DirectRoundTripUs(fd);
        }
        ::close(fd);
        std::printf("loopback TCP round trip, median of %d: TMyComObject %.1f us, direct write/read %.1f us\n", kRounds,
                    viaLink, direct);
    }
    return 0;
}
