#pragma once
// Posting a command to a reader thread as a window's timer does, and waiting for the finished
// record. While it waits it runs this thread's events when there is an application object (a TCP
// link's socket lives on the thread that opened it).
#include "interpreter/ReaderThread.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

// True when the record came back within the limit; pollEvery 0 asks again at once. Without
// runEvents the events wait (a serial link needs none).
inline bool RunCommand(ReaderThread &thread, TReaderCmd &cmd, std::chrono::milliseconds limit = std::chrono::seconds(10),
                       std::chrono::microseconds pollEvery = std::chrono::milliseconds(1), bool runEvents = true)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // As a window's event loop, which runs between the ticks of its timer, not in a tight loop.
    auto nextEvents = std::chrono::steady_clock::now();
    for (;;) {
        if (thread.ExecCmd(cmd) == 1)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline)
            return false;
        if (runEvents && QCoreApplication::instance() && now >= nextEvents) {
            QCoreApplication::processEvents();
            nextEvents = now + std::chrono::milliseconds(1);
        }
        if (pollEvery.count() > 0)
            std::this_thread::sleep_for(pollEvery);
        else
            std::this_thread::yield();
    }
}
