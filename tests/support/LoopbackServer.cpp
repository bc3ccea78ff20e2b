/*
 * Holds a loopback listener and at most one accepted client, each descriptor being -1 while
 * closed. The transfer calls hand the client's descriptor to the FdIo helpers, so acceptClient has
 * to succeed first.
 */
#include "support/LoopbackServer.h"
#include "support/FdIo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int BindLoopback(quint16 &port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The port stays 0, so bind() picks a free one and getsockname() reports which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LoopbackServer::LoopbackServer()
{
    m_listener = BindLoopback(m_port);
    if (m_listener >= 0 && listen(m_listener, 8) != 0)
        closeListener();
}

LoopbackServer::~LoopbackServer()
{
    closeClient();
    closeListener();
}

QString LoopbackServer::interfaceString() const { return QStringLiteral("127.0.0.1,%1").arg(m_port); }

int LoopbackServer::acceptClient(int timeoutMs)
{
    // The previous client goes first, so after a time-out client() is -1 and not a stale
    // connection.
    closeClient();
    pollfd pfd{m_listener, POLLIN, 0};
    if (m_listener < 0 || poll(&pfd, 1, timeoutMs) <= 0)
        return -1;
    // Non-blocking, so a full or empty socket returns EAGAIN and the FdIo helpers wait in poll(),
    // where their time limit applies.
    m_client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return m_client;
}

void LoopbackServer::closeClient()
{
    if (m_client >= 0) {
        ::close(m_client);
        // Reset so that a second close, as from the destructor, cannot hit a descriptor number
        // that has since been reused.
        m_client = -1;
    }
}

void LoopbackServer::closeListener()
{
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

bool LoopbackServer::write(const QByteArray &data, int timeoutMs) const { return WriteAllFd(m_client, data, timeoutMs); }

QByteArray LoopbackServer::read(int n, int timeoutMs) const { return ReadExactlyFd(m_client, n, timeoutMs); }

QByteArray LoopbackServer::readUntilQuiet(int quietMs) const { return ReadUntilQuietFd(m_client, quietMs); }

quint16 LoopbackServer::unusedPort()
{
    quint16 port = 0;
    // Bound but never put into listening state, so connections to it are refused. If binding fails
    // the result is 0.
    const int fd = BindLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}
