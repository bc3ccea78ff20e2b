/*
 * Does the direct descriptor work of the client socket: sending with a deadline, receiving without
 * waiting, peeking for a close and setting keep-alive. Sending, receiving and peeking hold the
 * send mutex throughout, so ForgetDescriptor cannot withdraw the descriptor under them. Errors of
 * Qt are mapped to system numbers here as well.
 */
#include "comm/TClientSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

struct ErrorRow
{
    QAbstractSocket::SocketError error;
    int number;
};

// Qt folds several system errors into one kind; each kind gets the number that describes it best.
constexpr ErrorRow kErrorNumbers[] = {
    {QAbstractSocket::ConnectionRefusedError, ECONNREFUSED},
    {QAbstractSocket::RemoteHostClosedError, ECONNRESET},
    {QAbstractSocket::HostNotFoundError, EHOSTUNREACH},
    {QAbstractSocket::SocketAccessError, EACCES},
    {QAbstractSocket::SocketResourceError, ENOBUFS},
    {QAbstractSocket::SocketTimeoutError, ETIMEDOUT},
    {QAbstractSocket::NetworkError, ENETUNREACH},
    {QAbstractSocket::UnsupportedSocketOperationError, EOPNOTSUPP},
    {QAbstractSocket::TemporaryError, EAGAIN},
};

}  // namespace

int SocketErrorNumber(QAbstractSocket::SocketError error)
{
    for (const ErrorRow &row : kErrorNumbers)
        if (row.error == error)
            return row.number;
    // Stands for kinds that have no row in the table.
    return EIO;
}

bool TClientSocket::SendAll(const void *data, int count, int timeoutMs)
{
    // Held for the whole transfer, so messages of two threads do not mix; others may wait up to
    // about timeoutMs for it.
    std::lock_guard lock(m_sendMutex);
    const int fd = m_fd.load();
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const char *bytes = static_cast<const char *>(data);
    int sent = 0;
    while (sent < count) {
        const ssize_t n = send(fd, bytes + sent, size_t(count - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            // The system may take part of the data: of 1000 bytes it may accept 600, and the next
            // round offers the remaining 400.
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // Computed anew each round, so partial sends do not extend the total time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        // The result is not needed: the next send shows whether there is room, and the deadline
        // ends the loop.
        poll(&pfd, 1, int(left.count()));
    }
    return true;
}

long TClientSocket::ReceiveNow(void *buffer, long maximum, bool &peerGone)
{
    std::lock_guard lock(m_sendMutex);
    const int fd = m_fd.load();
    if (fd < 0)
        return -1;
    const ssize_t n = recv(fd, buffer, size_t(maximum), MSG_DONTWAIT);
    // Also true for real errors, not just an orderly close. Without a descriptor it is left
    // unchanged, so the caller must initialise it.
    peerGone = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    return long(n);
}

bool TClientSocket::PeerHasClosed(int &err)
{
    std::lock_guard lock(m_sendMutex);
    const int fd = m_fd.load();
    if (fd < 0)
        return false;
    char byte = 0;
    // MSG_PEEK leaves the byte in the queue for the next real read.
    const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
        return false;
    err = n == 0 ? SocketErrorNumber(QAbstractSocket::RemoteHostClosedError) : errno;
    return true;
}

bool TClientSocket::SetKeepAlive(int timeMs, int intervalMs)
{
    const int fd = m_fd.load();
    if (fd < 0)
        return false;
    const int on = -1;  // all bits set, as the keep-alive switch always was
    // The options count whole seconds and do not accept 0: 2500 ms becomes 2, 400 ms becomes 1.
    const int idleSeconds = std::max(1, timeMs / 1000);
    const int intervalSeconds = std::max(1, intervalMs / 1000);
    bool ok = setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0;
    // The call stands before "&& ok", so it runs even if an earlier option failed.
    ok = setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) == 0 && ok;
    ok = setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) == 0 && ok;
    return ok;
}
