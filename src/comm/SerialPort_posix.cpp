/*
 * Drives one Linux tty through a non-blocking descriptor and keeps two eventfd counters beside it
 * that live as long as the object, with or without a device. Open claims the device, Apply turns
 * the configuration into termios flags and a speed, and ApplyLines then sets those modem lines
 * that Apply has not given to the driver. A serving thread sleeps in WaitIo or WaitWake until Wake
 * raises its counter; a thread that reads for itself sleeps in WaitReadable until ReceivedSignal
 * raises the other. Failures come back as errno values.
 */
#include "comm/SerialPort.h"
#include "comm/SerialBaud_linux.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct SpeedRow
{
    int baud;
    speed_t constant;
};

constexpr std::array<SpeedRow, 24> kSpeeds{{
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {2000000, B2000000},
}};

// Leaves constant untouched when the rate is not in the table: 19200 gives B19200 and true, 250000
// gives false and sends Apply to SetCustomBaudrate.
bool SpeedConstant(int baud, speed_t &constant)
{
    for (const SpeedRow &row : kSpeeds)
        if (row.baud == baud) {
            constant = row.constant;
            return true;
        }
    return false;
}

// Ptys and plain UARTs have no modem-line or RS-485 ioctls: that is "not supported here".
bool NotSupported(int err) { return err == ENOTTY || err == EINVAL || err == ENOSYS; }

class PosixSerialPort final : public ISerialPort
{
public:
    PosixSerialPort()
    {
        // Non-blocking, so that reading a counter that stands at zero returns at once instead of
        // stopping the thread. If eventfd fails the descriptor is -1, which WakeReady reports.
        m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        m_receivedFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~PosixSerialPort() override
    {
        Close();
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
        if (m_receivedFd >= 0)
            ::close(m_receivedFd);
    }

    int Open(const QString &path, QString &failedCall) override
    {
        const QByteArray native = path.toLocal8Bit();
        // O_NONBLOCK keeps open from waiting for a carrier and lets Read and Write answer EAGAIN;
        // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
        m_fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            failedCall = QStringLiteral("open(%1)").arg(path);
            return errno;
        }
        // Without sharing: TIOCEXCL keeps other openers out, flock also other instances run as root.
        if (ioctl(m_fd, TIOCEXCL) != 0 && !NotSupported(errno))
            return Fail(failedCall, QStringLiteral("ioctl(TIOCEXCL)"));
        if (flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            return Fail(failedCall, QStringLiteral("flock(%1)").arg(path));
        return 0;
    }

    // The settings read are thrown away; what counts is whether the device answers as a terminal
    // at all.
    int ReadSettings(QString &failedCall) override
    {
        struct termios tio {};
        if (tcgetattr(m_fd, &tio) != 0)
            return Fail(failedCall, QStringLiteral("tcgetattr()"));
        return 0;
    }

    int Apply(const SerialLineConfig &config, QString &failedCall) override
    {
        struct termios tio {};
        if (tcgetattr(m_fd, &tio) != 0)
            return Fail(failedCall, QStringLiteral("tcgetattr()"));
        // Has to come before the flags below, because it sets 8 data bits and switches parity off
        // itself.
        cfmakeraw(&tio);
        // cfmakeraw leaves these as a program before us may have left them; no setting of ours asks
        // for software handshake.
        tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        // CLOCAL makes the driver ignore the carrier line, so a cable without it still works;
        // CREAD enables the receiver.
        tio.c_cflag |= CLOCAL | CREAD;
        // The size is a field of two bits, not one flag per size: CS8 has both set, so adding CS7
        // without clearing CSIZE would still give 8 bits.
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        switch (config.dataBits) {
        case 5: tio.c_cflag |= CS5; break;
        case 6: tio.c_cflag |= CS6; break;
        case 7: tio.c_cflag |= CS7; break;
        case 8: tio.c_cflag |= CS8; break;
        default: failedCall = QStringLiteral("tcsetattr(data=%1)").arg(config.dataBits); return EINVAL;
        }
        // CMSPAR holds the parity bit constant: at 1 together with PARODD (mark), at 0 without it
        // (space). N and unknown letters leave parity off.
        switch (config.parity) {
        case 'O': tio.c_cflag |= PARENB | PARODD; break;
        case 'E': tio.c_cflag |= PARENB; break;
        case 'M': tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
        case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
        default: break;
        }
        if (tio.c_cflag & PARENB)
            tio.c_iflag |= INPCK;
        if (config.stopBits != 0)  // 1.5 stop bits: the UART makes them of CSTOPB with 5 data bits
            tio.c_cflag |= CSTOPB;
        if (config.rtsCtsHandshake)
            tio.c_cflag |= CRTSCTS;
        tio.c_cc[VMIN] = 1;  // so that a read of 0 bytes means a hang-up
        tio.c_cc[VTIME] = 0;
        speed_t constant = B9600;
        const bool standard = SpeedConstant(config.baudrate, constant);
        if (standard) {
            cfsetispeed(&tio, constant);
            cfsetospeed(&tio, constant);
        }
        if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
            return Fail(failedCall, QStringLiteral("tcsetattr()"));
        // A rate without a constant has to follow tcsetattr, which writes the speed held in tio,
        // and that is still the one read from the device at the start.
        if (!standard) {
            if (const int err = SetCustomBaudrate(m_fd, config.baudrate); err != 0) {
                failedCall = QStringLiteral("ioctl(TCSETS2, %1 baud)").arg(config.baudrate);
                return err;
            }
        }
        // The driver itself raises RTS around each transmission. A device without RS-485 support
        // is accepted and the call still returns 0.
        if (config.rtsToggle) {
            struct serial_rs485 rs485 {};
            rs485.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
            if (ioctl(m_fd, TIOCSRS485, &rs485) != 0 && !NotSupported(errno))
                return Fail(failedCall, QStringLiteral("ioctl(TIOCSRS485)"));
        }
        return 0;
    }

    int ApplyLines(const SerialLineConfig &config, QString &failedCall) override
    {
        // A DTR handshake is carried out as a line held on, and it overrides config.dtr.
        if (int err = SetLine(TIOCM_DTR, config.dtrHandshake ? SerialLine::On : config.dtr); err != 0) {
            failedCall = QStringLiteral("ioctl(TIOCM_DTR)");
            return err;
        }
        // With a handshake or toggling, RTS belongs to the driver, so config.rts is not applied.
        if (config.rtsCtsHandshake || config.rtsToggle)
            return 0;
        if (int err = SetLine(TIOCM_RTS, config.rts); err != 0) {
            failedCall = QStringLiteral("ioctl(TIOCM_RTS)");
            return err;
        }
        return 0;
    }

    bool IsOpen() const override { return m_fd >= 0; }

    void Close() override
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            // Marks the port as closed, so a second Close, such as the destructor's, does not
            // close a number the system may have given to another file.
            m_fd = -1;
        }
    }

    unsigned WaitIo(bool wantRead, bool wantWrite, int timeoutMs) override
    {
        std::array<pollfd, 2> fds{};
        // The wake-up takes the first slot, so the wait works with one entry when no device is
        // open.
        fds[0] = {m_wakeFd, POLLIN, 0};
        nfds_t count = 1;
        if (m_fd >= 0) {
            // With neither direction wanted the event mask is 0, yet poll still reports hang-up
            // and errors.
            fds[1] = {m_fd, short((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0)), 0};
            count = 2;
        }
        const int n = poll(fds.data(), count, timeoutMs);
        // A timeout and a poll that failed or was interrupted by a signal look the same to the
        // caller.
        if (n <= 0)
            return kNone;
        unsigned ready = kNone;
        if (fds[0].revents & POLLIN)
            ready |= kWoken;
        // Flags add up: a device that hangs up with bytes still unread can give kReadable and
        // kHangUp together, 1 + 8 = 9.
        if (count == 2) {
            if (fds[1].revents & POLLIN)
                ready |= kReadable;
            if (fds[1].revents & POLLOUT)
                ready |= kWritable;
            if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))
                ready |= kHangUp;
        }
        return ready;
    }

    void WaitReadable(int timeoutMs) override
    {
        std::array<pollfd, 2> fds{};
        fds[0] = {m_receivedFd, POLLIN, 0};
        fds[1] = {m_fd, POLLIN, 0};
        // Nothing tells the caller which source ended the wait. Reading the counter sets it back
        // to zero, so several signals end one wait; bytes of the device stay where they are.
        if (poll(fds.data(), m_fd >= 0 ? 2 : 1, timeoutMs) > 0 && (fds[0].revents & POLLIN)) {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_receivedFd, &value, sizeof value);
        }
    }

    void ReceivedSignal() override
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_receivedFd, &one, sizeof one);
    }

    // Leaves the wake-up pending, as WaitIo does; until ConsumeWake runs, the next wait returns
    // immediately.
    bool WaitWake(int timeoutMs) override
    {
        pollfd fd{m_wakeFd, POLLIN, 0};
        return poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN);
    }

    bool WakeReady() const override { return m_wakeFd >= 0 && m_receivedFd >= 0; }

    void Wake() override
    {
        // Adds to the counter, so a wake-up sent before the thread sleeps is not lost. Three calls
        // make it 3, and one ConsumeWake takes it back to 0.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }

    void ConsumeWake() override
    {
        uint64_t value = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &value, sizeof value);
    }

    long Read(void *buffer, std::size_t maximum, int &err) override { return Result(::read(m_fd, buffer, maximum), err); }

    long Write(const void *buffer, std::size_t count, int &err) override
    {
        return Result(::write(m_fd, buffer, count), err);
    }

    void DiscardPending() override
    {
        // Drops both directions: bytes received but not yet read and bytes written but not yet
        // sent.
        if (m_fd >= 0)
            tcflush(m_fd, TCIOFLUSH);
    }

    int Escape(int function) override
    {
        if (m_fd < 0)
            return EBADF;
        int rc = 0;
        switch (function) {
        // Suspends our own output until SETXON; no XOFF character is sent to the other side.
        case SETXOFF: rc = tcflow(m_fd, TCOOFF); break;
        case SETXON: rc = tcflow(m_fd, TCOON); break;
        case SETRTS: return SetLine(TIOCM_RTS, SerialLine::On);
        case CLRRTS: return SetLine(TIOCM_RTS, SerialLine::Off);
        case SETDTR: return SetLine(TIOCM_DTR, SerialLine::On);
        case CLRDTR: return SetLine(TIOCM_DTR, SerialLine::Off);
        // Nothing is done for a reset, and it counts as success.
        case RESETDEV: return 0;
        case SETBREAK: rc = ioctl(m_fd, TIOCSBRK); break;
        case CLRBREAK: rc = ioctl(m_fd, TIOCCBRK); break;
        default: return EINVAL;
        }
        return rc == 0 || NotSupported(errno) ? 0 : errno;
    }

private:
    int Fail(QString &failedCall, const QString &call)
    {
        // Saved first, since the string assignment may change errno.
        const int err = errno;
        failedCall = call;
        return err;
    }

    static long Result(ssize_t n, int &err)
    {
        if (n >= 0) {
            err = 0;
            return long(n);
        }
        // An interrupted call is reported like one that found nothing possible, so the caller
        // needs one retry case.
        err = errno == EWOULDBLOCK || errno == EINTR ? EAGAIN : errno;
        return -1;
    }

    int SetLine(int line, SerialLine state)
    {
        if (state == SerialLine::Unchanged)
            return 0;
        // The ioctl takes a pointer to a mask and changes just the lines set in it, so DTR and RTS
        // do not disturb each other.
        const int bits = line;
        if (ioctl(m_fd, state == SerialLine::On ? TIOCMBIS : TIOCMBIC, &bits) == 0 || NotSupported(errno))
            return 0;
        return errno;
    }

    int m_fd = -1;
    int m_wakeFd = -1;
    int m_receivedFd = -1;
};

}  // namespace

std::unique_ptr<ISerialPort> CreateSerialPort() { return std::make_unique<PosixSerialPort>(); }

QString SystemErrorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }
