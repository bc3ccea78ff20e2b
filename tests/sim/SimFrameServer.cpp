/*
 * Turns a byte stream into bursts on one thread and passes each burst to the derived class's
 * answer(). The descriptor comes from attachPty() or from a client accepted on the listener made
 * by listenTcp(); one of them has to run before start(), because the loop returns at once when it
 * has neither. m_lock guards the request list and the switches, while m_stop and m_hangUp are
 * atomics the loop polls. m_fd has no lock: it is set before the thread starts and belongs to the
 * loop afterwards.
 */
#include "sim/SimFrameServer.h"

#include "support/FdIo.h"
#include "support/LoopbackServer.h"
#include "support/PtyPair.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace {
// A pause this long ends a burst; the link writes each request in one piece.
constexpr int kBurstGapMs = 4;
constexpr int kPollMs = 20;
}  // namespace

SimFrameServer::SimFrameServer() = default;

// A last resort: the derived part is already destroyed here, so a thread still running could no
// longer call its answer().
SimFrameServer::~SimFrameServer() { stop(); }

void SimFrameServer::attachPty(int masterFd, int baudrate)
{
    m_fd = masterFd;
    m_baudrate = baudrate;
    m_pty = true;
}

int SimFrameServer::listenTcp()
{
    m_listener = std::make_unique<LoopbackServer>();
    m_pty = false;
    return m_listener->ok() ? m_listener->port() : -1;
}

void SimFrameServer::start()
{
    if (m_thread.joinable())
        return;
    // Cleared again so that a server that was stopped can be started a second time.
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void SimFrameServer::stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_thread.join();
}

void SimFrameServer::hangUp()
{
    m_hangUp = true;
}

void SimFrameServer::setNoiseAtWrongBaudrate(const QByteArray &noise)
{
    std::lock_guard lock(m_lock);
    m_noise = noise;
}

void SimFrameServer::setSilent(bool silent)
{
    std::lock_guard lock(m_lock);
    m_silent = silent;
}

void SimFrameServer::setPacedAtLineRate(bool paced)
{
    std::lock_guard lock(m_lock);
    m_paced = paced;
}

QList<SimFrameServer::Request> SimFrameServer::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

int SimFrameServer::requestCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_requests.size());
}

// Requests recorded before the call count too. True means they were recorded, not that their
// answers have gone out.
bool SimFrameServer::waitForRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(m_lock);
    return m_requestCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return m_requests.size() >= count; });
}

void SimFrameServer::run()
{
    QByteArray burst;
    while (!m_stop) {
        if (m_hangUp && m_listener) {
            // The descriptors belong to this thread's loop; closing them here races with nothing.
            m_listener->closeClient();
            m_listener->closeListener();
            m_fd = -1;
            return;
        }
        if (m_fd < 0 && m_listener) {
            const int client = m_listener->acceptClient(kPollMs);
            if (client >= 0)
                m_fd = client;
            continue;
        }
        if (m_fd < 0)
            return;
        pollfd pfd{m_fd, POLLIN, 0};
        // With nothing collected the wait is 20 ms, which bounds how late m_stop is noticed. Once
        // bytes are pending it drops to 4 ms, and a poll that finds nothing in that time ends the
        // burst.
        const int ready = ::poll(&pfd, 1, burst.isEmpty() ? kPollMs : kBurstGapMs);
        if (ready > 0 && (pfd.revents & POLLIN)) {
            char buf[1024];
            const ssize_t got = ::read(m_fd, buf, sizeof buf);
            if (got > 0) {
                burst.append(buf, got);
                continue;
            }
            if (got == 0 && m_listener) {
                // The TCP client went away: serve the next one (a program reconnects for each job).
                if (!burst.isEmpty())
                    handleBurst(std::exchange(burst, {}));
                m_listener->closeClient();
                m_fd = -1;
                continue;
            }
        }
        if (ready > 0 && !(pfd.revents & POLLIN))
            std::this_thread::sleep_for(std::chrono::milliseconds(kBurstGapMs));  // hang-up: do not spin
        if (!burst.isEmpty())
            handleBurst(std::exchange(burst, {}));
    }
}

void SimFrameServer::handleBurst(const QByteArray &burst)
{
    const int rate = m_pty ? PtyBaudrateOf(m_fd) : 0;
    QByteArray out;
    bool paced = false;
    {
        // The answer is built under the lock but written after it is released, so a slow or paced
        // write does not hold up the configuration calls.
        std::lock_guard lock(m_lock);
        m_requests.append({burst, rate});
        m_requestCv.notify_all();
        if (m_silent)
            return;
        if (m_pty && m_baudrate > 0 && rate != m_baudrate) {
            out = m_noise;
        } else {
            out = answer(burst);
        }
        paced = m_paced && rate > 0;
    }
    if (out.isEmpty())
        return;
    if (!paced) {
        WriteAllFd(m_fd, out, 1000);
        return;
    }
    constexpr qsizetype kPacedChunk = 16;
    // Ten bits per byte: at 9600 baud a chunk of 16 bytes takes 16 * 10 * 1000000 / 9600 = 16666
    // microseconds.
    const auto chunkTime = std::chrono::microseconds(int64_t(kPacedChunk) * 10 * 1'000'000 / rate);
    auto due = std::chrono::steady_clock::now();
    // The deadlines are absolute, so time spent writing does not add up. A 20 byte answer at 9600
    // baud goes out as 16 bytes after 16666 microseconds and 4 more after another 4166.
    for (qsizetype i = 0; i < out.size() && !m_stop; i += kPacedChunk) {
        // A chunk arrives once its last bit has been on the line.
        due += chunkTime * std::min<qsizetype>(kPacedChunk, out.size() - i) / kPacedChunk;
        std::this_thread::sleep_until(due);
        WriteAllFd(m_fd, out.mid(i, kPacedChunk), 1000);
    }
}
