/*
 * Moves bytes over a raw descriptor and waits in poll() whenever it is not ready. Writing and the
 * counted read spend one deadline across all their rounds, while the quiet read starts its wait
 * afresh each round. The readers hand back whatever they collected when they give up; the writer
 * reports only false.
 */
#include "support/FdIo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace {

int MsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at 0 because poll() takes a negative time-out as "wait for ever".
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

bool WriteAllFd(int fd, const QByteArray &data, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // EAGAIN (buffer full) and EINTR are no failures; both go on to the poll below and then
        // retry from done.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        if (MsLeft(deadline) == 0 || poll(&pfd, 1, MsLeft(deadline)) <= 0)
            return false;
    }
    return true;
}

QByteArray ReadExactlyFd(int fd, int n, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray result;
    char buffer[4096];
    while (result.size() < n) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, MsLeft(deadline)) <= 0)
            break;
        // Never asks for more than is missing, so later bytes stay queued for the next read: for n
        // = 5000 at most 4096, then at most 904.
        const ssize_t got = ::read(fd, buffer, std::min<size_t>(sizeof buffer, size_t(n - result.size())));
        if (got > 0)
            result.append(buffer, got);
        else if (got == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return result;
}

QByteArray ReadUntilQuietFd(int fd, int quietMs)
{
    QByteArray result;
    char buffer[4096];
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, quietMs) <= 0)
            break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            result.append(buffer, got);
        else if (got == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return result;
}
