/*
 * Opens a pseudo-terminal pair, publishes the slave's path under a COM port number in
 * VDU_COM_PORTS, and carries bytes through the master. The slave descriptor stays open here too,
 * so its settings can be read at any time and the master sees no hang-up between openings by the
 * code under test. The first mapping saves the variable and the destructor puts it back, so pairs
 * that live at the same time must go in reverse order of mapping.
 */
#include "support/PtyPair.h"
#include "support/FdIo.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char kEnvVar[] = "VDU_COM_PORTS";

bool SlaveAttributes(int fd, termios &tio) { return tcgetattr(fd, &tio) == 0; }

}  // namespace

PtyPair::PtyPair()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // A program started by the test must not inherit the master, or the slave would see no hang-up
    // after closeMaster().
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    if (m_mapped) {
        if (m_hadEnv)
            qputenv(kEnvVar, m_oldEnv);
        else
            qunsetenv(kEnvVar);
    }
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

QString PtyPair::mapToComPort(int portNo, int baudrate)
{
    // Saved once only: a second call would take this pair's own entry for the old value.
    if (!m_mapped) {
        m_hadEnv = qEnvironmentVariableIsSet(kEnvVar);
        m_oldEnv = qgetenv(kEnvVar);
        m_mapped = true;
    }
    // Later entries for the same port are not read, so the new one goes first.
    const QByteArray entry = "COM" + QByteArray::number(portNo) + "=" + m_slavePath.toLocal8Bit();
    const QByteArray current = qgetenv(kEnvVar);
    qputenv(kEnvVar, current.isEmpty() ? entry : entry + ";" + current);
    return QStringLiteral("COM%1,%2,0,0,8,0,").arg(portNo).arg(baudrate);
}

bool PtyPair::write(const QByteArray &data, int timeoutMs) const { return WriteAllFd(m_master, data, timeoutMs); }

QByteArray PtyPair::read(int n, int timeoutMs) const { return ReadExactlyFd(m_master, n, timeoutMs); }

QByteArray PtyPair::readUntilQuiet(int quietMs) const { return ReadUntilQuietFd(m_master, quietMs); }

// On Linux a termios request on the master reads the slave's settings.
int PtyPair::slaveBaudrate() const { return PtyBaudrateOf(m_master); }

unsigned PtyPair::slaveInputFlags() const
{
    termios tio{};
    return SlaveAttributes(m_slave, tio) ? unsigned(tio.c_iflag) : 0u;
}

bool PtyPair::addSlaveInputFlags(unsigned flags) const
{
    termios tio{};
    if (!SlaveAttributes(m_slave, tio))
        return false;
    tio.c_iflag |= tcflag_t(flags);
    return tcsetattr(m_slave, TCSANOW, &tio) == 0;
}

bool PtyPair::slaveIsRaw() const
{
    termios tio{};
    if (!SlaveAttributes(m_slave, tio))
        return false;
    return !(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(tio.c_iflag & (ICRNL | IXON | ISTRIP)) &&
           !(tio.c_oflag & OPOST);
}

bool PtyPair::slaveHasTwoStopBits() const
{
    termios tio{};
    return SlaveAttributes(m_slave, tio) && (tio.c_cflag & CSTOPB);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0) {
        ::close(m_master);
        // Keeps the destructor from closing the descriptor twice, and makes ok() false.
        m_master = -1;
    }
}
