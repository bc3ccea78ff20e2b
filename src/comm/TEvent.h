#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>

// An event object in the manner of the links' hand-over: set by one thread, waited for by another.
// An auto-reset event is consumed by the one wait that sees it; a manual-reset event stays set until
// Reset. Usable from any thread; no Qt event loop involved.
class TEvent
{
public:
    enum class Reset { Auto, Manual };
    enum class WaitResult { Signaled, Timeout };

    explicit TEvent(Reset mode, bool initiallySet = false);
    TEvent(const TEvent &) = delete;
    TEvent &operator=(const TEvent &) = delete;

    void Set();
    void ResetEvent();
    bool IsSet() const;

    // Waits at most timeoutMs milliseconds (negative: without limit).
    WaitResult Wait(int timeoutMs);

    // Every later Set also sets target, so one thread can wait for several sources on one event.
    void ForwardTo(std::shared_ptr<TEvent> target);

private:
    const Reset m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_set;
    std::shared_ptr<TEvent> m_forward;
};
