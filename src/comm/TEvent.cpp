/*
 * Implements an event as a flag under a mutex with a condition variable, where Set can pass the
 * signal on to a second event.
 */
#include "comm/TEvent.h"

#include <chrono>

TEvent::TEvent(Reset mode, bool initiallySet) : m_mode(mode), m_set(initiallySet) {}

void TEvent::Set()
{
    std::shared_ptr<TEvent> forward;
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
        // The copy keeps the target alive and lets its Set run after this mutex is released.
        forward = m_forward;
    }
    if (m_mode == Reset::Auto)
        m_cond.notify_one();
    else
        m_cond.notify_all();
    if (forward)
        forward->Set();
}

void TEvent::ForwardTo(std::shared_ptr<TEvent> target)
{
    std::lock_guard lock(m_mutex);
    m_forward = std::move(target);
}

void TEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool TEvent::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

TEvent::WaitResult TEvent::Wait(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    if (timeoutMs < 0)
        m_cond.wait(lock, isSet);
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return WaitResult::Timeout;
    // Still under the lock, so one waiter alone consumes the signal.
    if (m_mode == Reset::Auto)
        m_set = false;
    return WaitResult::Signaled;
}
