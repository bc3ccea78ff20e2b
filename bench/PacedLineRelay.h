#pragma once
// A serial line of a given baud rate between two pty ends: every byte is passed on no sooner than
// the line could carry it (11 bits a character: start, 8 data, parity or second stop, stop).
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

class PacedLineRelay
{
public:
    PacedLineRelay(int fdA, int fdB, int baudrate)
        : m_charTime(std::chrono::nanoseconds(11'000'000'000LL / baudrate)),
          m_ab([this, fdA, fdB] { Pass(fdA, fdB); }), m_ba([this, fdA, fdB] { Pass(fdB, fdA); })
    {
    }
    ~PacedLineRelay()
    {
        m_stop = true;
        m_ab.join();
        m_ba.join();
    }
    PacedLineRelay(const PacedLineRelay &) = delete;
    PacedLineRelay &operator=(const PacedLineRelay &) = delete;

private:
    void Pass(int from, int to)
    {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lineFree = Clock::now();
        while (!m_stop) {
            pollfd p{from, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            unsigned char buffer[256];
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            // A byte leaves when the one before it has left the line, never before it arrived.
            lineFree = std::max(lineFree, Clock::now());
            for (ssize_t i = 0; i < n; ++i) {
                lineFree += m_charTime;
                std::this_thread::sleep_until(lineFree);
                if (::write(to, buffer + i, 1) != 1)
                    return;
            }
        }
    }

    const std::chrono::nanoseconds m_charTime;
    std::atomic<bool> m_stop{false};
    std::thread m_ab;
    std::thread m_ba;
};
