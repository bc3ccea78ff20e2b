#pragma once
#include "comm/ComLink.h"
#include "comm/LinkClock.h"
#include "comm/TEvent.h"

#include <atomic>
#include <memory>

// What every transport shares: its interface text, the clock, the time of the last write and the
// one event that data, connection news and WakeDataWait all set.
class TransportLink : public ComLink
{
public:
    explicit TransportLink(QString interfaceText) : m_interface(std::move(interfaceText)) {}

    bool WaitForData(int timeoutMs) override
    {
        return m_dataOrWake->Wait(timeoutMs) == TEvent::WaitResult::Signaled;
    }
    void WakeDataWait() override { m_dataOrWake->Set(); }
    void ResetWriteDataTickCount() override { m_writeTick.store(m_clock.nowMs(), std::memory_order_release); }
    int64_t GetWriteDataTickCount() const { return m_writeTick.load(std::memory_order_acquire); }
    void SetClock(LinkClock clock) { m_clock = std::move(clock); }

protected:
    int32_t MsSinceWrite() const { return int32_t(m_clock.nowMs() - GetWriteDataTickCount()); }

    QString m_interface;
    LinkClock m_clock = LinkClock::System();
    std::atomic<int64_t> m_writeTick{0};
    // Outlives the transports it serves, so a waiting reader survives a reopen.
    const std::shared_ptr<TEvent> m_dataOrWake = std::make_shared<TEvent>(TEvent::Reset::Auto);
};
