// Modbus transactions per second, reading 10 input registers: posted requests through ExecCmd, the
// reader thread, the interpreter and TMyComObject, against libmodbus's own client on the same kind
// of link, both talking to a libmodbus server. Modbus RTU over a pty, then Modbus TCP on loopback;
// then RTU through a relay that paces the bytes at real line rates, against the line's ceiling.
#include "PacedLineRelay.h"
#include "comm/TMyComObject.h"
#include "interpreter/ReaderThread.h"
#include "support/LibmodbusPeer.h"
#include "support/RunCommand.h"
#include "support/PtyPair.h"

#include <QCoreApplication>

#include <modbus/modbus.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The COM number a pty's slave side is mapped to. The RTU parts reuse it one after another, and
// each link is destroyed before the next one is mapped.
constexpr int kPort = 99;
constexpr int kWarmUp = 200;
constexpr int kDefaultTransactions = 2000;
// An odd number, so the median is a rate that was really measured: of 5 sorted values, the third.
constexpr int kRounds = 5;
constexpr int kRegisters = 10;

// perSecond counts attempts, failed ones included, so it only means something beside the failed
// count.
struct Figure
{
    double perSecond = 0;
    int failed = 0;
};

// Times the loop as a whole rather than single transactions. A failed transaction is counted and
// the loop goes on, so the time spent waiting for it lowers the rate.
template <typename Fn>
Figure measure(int transactions, Fn &&transaction)
{
    Figure f;
    const auto start = Clock::now();
    for (int i = 0; i < transactions; ++i)
        if (!transaction())
            ++f.failed;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.perSecond = seconds > 0 ? transactions / seconds : 0;
    return f;
}

TInterpreterSettings settings(bool tcp)
{
    TInterpreterSettings s;
    s.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[tcp ? enMODBUS_RTU_TCP_IP_INTERPRETER
                                                                 : enMODBUS_RTU_INTERPRETER]);
    s.iTimeoutRead = 1000;
    s.iTimeoutWrite = 1000;
    return s;
}

// Our side: a link and its reader thread, posted to as a window's timer would, only faster.
class ViaReaderThread
{
public:
    // Init and Resume run even when Open fails; the failure is only kept in m_ok, and run() looks
    // at it before it posts anything.
    ViaReaderThread(const QString &iface, bool tcp) : m_com(iface, 1000, tcp), m_tcp(tcp)
    {
        m_ok = m_com.Open() == 0;
        m_thread.Init(&m_com, settings(tcp), {}, QStringLiteral("Bench"));
        m_thread.Resume();
        // The request is fixed text: 04 is the Modbus function that reads input registers and 000A
        // is the count, 10 in hexadecimal, so it has to change together with kRegisters. The TCP
        // form has two more fields in front.
        m_request = tcp ? QStringLiteral("0001;0000;01;7531;04;000A;;") : QStringLiteral("01;7531;04;000A;;");
    }
    ~ViaReaderThread()
    {
        // The thread was given a pointer to m_com, so it has to have ended before the members are
        // destroyed.
        m_thread.Terminate();
        m_thread.WaitFor();
    }
    Figure run(int transactions)
    {
        // A link that did not open reports every transaction as failed at once, instead of waiting
        // for a timeout on each.
        if (!m_ok)
            return {0, transactions};
        return measure(transactions, [this] { return transaction(); });
    }

private:
    bool transaction()
    {
        TReaderCmd cmd;
        cmd.sCmd = m_request;
        if (!RunCommand(m_thread, cmd, std::chrono::seconds(2), std::chrono::microseconds(0), m_tcp))
            return false;
        // A register is two bytes, so 10 registers must give 20. An answer of another length
        // counts as failed even when iError is 0.
        return cmd.iError == 0 && cmd.sCmdParaRes.size() == 2 * kRegisters;
    }

    // Declared before m_thread, so it is destroyed after it and outlives the thread object that
    // points to it.
    TMyComObject m_com;
    ReaderThread m_thread;
    QString m_request;
    bool m_tcp;  // a TCP link's socket events run on this thread
    bool m_ok = false;
};

// libmodbus's own client on the same kind of link.
class ViaLibmodbus
{
public:
    // Takes ownership of the context. A null one, from a modbus_new call that failed, leaves m_ok
    // false, and run() then reports only failures.
    explicit ViaLibmodbus(modbus_t *ctx) : m_ctx(ctx)
    {
        m_ok = m_ctx && modbus_set_slave(m_ctx, 1) == 0 && modbus_connect(m_ctx) == 0;
    }
    ~ViaLibmodbus()
    {
        if (!m_ctx)
            return;
        // Only a connected context is closed, but one that was created is freed in either case.
        if (m_ok)
            modbus_close(m_ctx);
        modbus_free(m_ctx);
    }
    Figure run(int transactions)
    {
        if (!m_ok)
            return {0, transactions};
        return measure(transactions, [this] {
            uint16_t regs[kRegisters];
            // The call returns the number of registers read, or -1 on an error, so one comparison
            // covers errors and short answers.
            return modbus_read_input_registers(m_ctx, LibmodbusPeer::kInputStart, kRegisters, regs) == kRegisters;
        });
    }

private:
    modbus_t *m_ctx;
    bool m_ok = false;
};

// Takes a copy because it sorts. No values give 0, and an even number gives the upper of the two
// middle ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Alternating rounds, so that a busy machine slows both sides alike; the medians are compared.
void compare(const char *link, ViaReaderThread &ours, ViaLibmodbus &theirs, int transactions)
{
    // The figures of the warm-up are dropped, so first-use costs on either side stay out of the
    // rounds.
    ours.run(kWarmUp);
    theirs.run(kWarmUp);
    std::vector<double> a, b;
    int failedOurs = 0, failedTheirs = 0;
    for (int r = 0; r < kRounds; ++r) {
        const Figure o = ours.run(transactions);
        const Figure t = theirs.run(transactions);
        a.push_back(o.perSecond);
        b.push_back(t.perSecond);
        failedOurs += o.failed;
        failedTheirs += t.failed;
    }
    const double mo = median(a), mt = median(b);
    std::printf("%-10s reader thread: %8.0f transactions/s (median of %d rounds, %d failed)\n", link, mo, kRounds,
                failedOurs);
    std::printf("%-10s libmodbus:     %8.0f transactions/s (median of %d rounds, %d failed)\n", link, mt, kRounds,
                failedTheirs);
    // With mt at 0, when libmodbus did not connect, the ratio prints as 0.0 instead of dividing by
    // zero.
    std::printf("%-10s ratio:         %8.1f %% (goal: at least 100 %%)\n", link, mt > 0 ? 100.0 * mo / mt : 0.0);
}

// The line's ceiling for this request and answer: 8 + 25 characters and, as the protocol asks, a
// silent interval before each frame (3.5 characters, fixed at 1.75 ms above 19200 baud).
double LineCeiling(int baudrate)
{
    // An RTU character is 11 bits on the line: start bit, 8 data bits, parity or a second stop
    // bit, and stop bit. At 9600 baud that is about 1.146 ms.
    const double charSeconds = 11.0 / baudrate;
    const double silence = baudrate > 19200 ? 0.00175 : 3.5 * charSeconds;
    // 8 characters of request, then 20 data bytes and 5 more for address, function, byte count and
    // CRC: 33 in all. At 9600 baud they take 37.8 ms and the two silences 8.0 ms, which gives
    // about 21.8 transactions per second.
    return 1.0 / ((8 + 2 * kRegisters + 5) * charSeconds + 2 * silence);
}

// The bytes take this way: link, slave side of linkSide, its master, relay, slave side of
// serverSide, its master, server. The relay stands between the two ptys, so both directions pass
// through it.
void PacedLines()
{
    for (const int baudrate : {9600, 19200, 115200}) {
        PtyPair linkSide, serverSide;
        LibmodbusPeer server;
        server.setRecording(false);
        if (!linkSide.ok() || !serverSide.ok() || !server.serveRtu(serverSide.master(), 1)) {
            std::printf("paced %6d  no pty or server\n", baudrate);
            continue;
        }
        const int serverLine = ::open(serverSide.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(serverLine, &t);
        // Raw mode keeps the terminal layer from echoing, translating or holding back bytes, which
        // would spoil binary frames.
        cfmakeraw(&t);
        tcsetattr(serverLine, TCSANOW, &t);
        PacedLineRelay relay(linkSide.master(), serverLine, baudrate);
        ViaReaderThread ours(linkSide.mapToComPort(kPort, baudrate), false);
        // At 9600 baud this is 21.8 * 3, cut to 65 transactions; at 115200 it is 451.
        const int transactions = int(LineCeiling(baudrate) * 3);  // about three seconds
        ours.run(3);
        const Figure f = ours.run(transactions);
        const double ceiling = LineCeiling(baudrate);
        std::printf("paced %6d reader thread: %8.1f transactions/s (%d failed), line ceiling %.1f: %.1f %% (goal: at "
                    "least 95 %%)\n",
                    baudrate, f.perSecond, f.failed, ceiling, 100.0 * f.perSecond / ceiling);
        ::close(serverLine);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so a round has at least one
    // transaction.
    const int transactions = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultTransactions;
    std::printf("Modbus read of %d input registers, %d transactions per round\n", kRegisters, transactions);
    {
        // Each side has its own pty and its own server, so neither finds the other's bytes on its
        // line. They are declared outside the inner block and so outlive the clients that use
        // them.
        PtyPair ourPty, theirPty;
        LibmodbusPeer ourPeer, theirPeer;
        ourPeer.setRecording(false);
        theirPeer.setRecording(false);
        if (!ourPty.ok() || !theirPty.ok() || !ourPeer.serveRtu(ourPty.master(), 1) ||
            !theirPeer.serveRtu(theirPty.master(), 1)) {
            std::printf("RTU (pty)  no pty or server\n");
        } else {
            ViaReaderThread ours(ourPty.mapToComPort(kPort, 19200), false);
            ViaLibmodbus theirs(modbus_new_rtu(theirPty.slavePath().toLocal8Bit().constData(), 19200, 'N', 8, 1));
            compare("RTU (pty)", ours, theirs, transactions);
        }
    }
    {
        LibmodbusPeer ourPeer, theirPeer;
        ourPeer.setRecording(false);
        theirPeer.setRecording(false);
        if (!ourPeer.serveTcp() || !theirPeer.serveTcp()) {
            std::printf("TCP (lo)   no server\n");
        } else {
            // The interface string holds host and port with a comma between them; the port is the
            // one the server reports after serveTcp().
            ViaReaderThread ours(QStringLiteral("127.0.0.1,%1").arg(ourPeer.port()), true);
            ViaLibmodbus theirs(modbus_new_tcp("127.0.0.1", theirPeer.port()));
            compare("TCP (lo)", ours, theirs, transactions);
        }
    }
    PacedLines();
    return 0;
}
