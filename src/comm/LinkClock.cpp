/*
 * Supplies the real time source: a steady clock, which setting the system time does not move, and
 * a sleep that ignores zero and negative times.
 */
#include "comm/LinkClock.h"

#include <chrono>
#include <thread>

LinkClock LinkClock::System()
{
    return {[] {
                return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
            },
            [](int ms) {
                if (ms > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            }};
}
