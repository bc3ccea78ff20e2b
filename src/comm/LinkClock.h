#pragma once
#include <cstdint>
#include <functional>

// The links' time source: a 64-bit steady millisecond clock and a sleep, both replaceable in tests.
struct LinkClock
{
    std::function<int64_t()> nowMs;
    std::function<void(int ms)> sleepMs;

    static LinkClock System();
};
