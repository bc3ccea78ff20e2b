/*
 * Wakes a poll through an eventfd, whose counter merges repeated raises into one wake-up until a
 * wait takes them.
 */
#include "comm/WakeSignal.h"

#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

WakeSignal::WakeSignal() : m_eventFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal()
{
    if (m_eventFd >= 0)
        ::close(m_eventFd);
}

void WakeSignal::Raise()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_eventFd, &one, sizeof one);
}

void WakeSignal::WaitWithReadable(int fd, int timeoutMs)
{
    pollfd fds[2] = {{m_eventFd, POLLIN, 0}, {fd, POLLIN, 0}};
    // Reading resets the counter to zero. If only fd is readable, nothing is taken and the caller
    // still has to read fd.
    if (poll(fds, 2, timeoutMs) > 0 && (fds[0].revents & POLLIN)) {
        uint64_t value = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_eventFd, &value, sizeof value);
    }
}
