/*
 * Checks an event that threads wait on: one wait uses up an auto-reset event, while a manual-reset
 * event stays set until ResetEvent. It also covers waking a thread that waits without limit, and
 * forwarding, where a Set on one event signals a second one too.
 */
#include "comm/TEvent.h"

#include <gtest/gtest.h>
#include <thread>

TEST(TEvent, AutoResetIsConsumedByOneWaitAndManualResetStaysSet)
{
    TEvent autoEvent(TEvent::Reset::Auto);
    TEvent manual(TEvent::Reset::Manual);
    EXPECT_EQ(autoEvent.Wait(0), TEvent::WaitResult::Timeout);
    autoEvent.Set();
    autoEvent.Set();  // signals do not add up
    EXPECT_EQ(autoEvent.Wait(0), TEvent::WaitResult::Signaled);
    EXPECT_EQ(autoEvent.Wait(1), TEvent::WaitResult::Timeout);

    manual.Set();
    EXPECT_EQ(manual.Wait(0), TEvent::WaitResult::Signaled);
    EXPECT_EQ(manual.Wait(0), TEvent::WaitResult::Signaled);
    manual.ResetEvent();
    EXPECT_FALSE(manual.IsSet());
    EXPECT_EQ(manual.Wait(1), TEvent::WaitResult::Timeout);

    // The second argument makes the event start out set.
    TEvent initially(TEvent::Reset::Manual, true);
    EXPECT_TRUE(initially.IsSet());
}

TEST(TEvent, ASetFromAnotherThreadWakesAWaiterWithoutLimit)
{
    TEvent event(TEvent::Reset::Auto);
    // Set may run before or after the wait begins; the event keeps the signal, so both orders end
    // the wait.
    std::thread setter([&] { event.Set(); });
    EXPECT_EQ(event.Wait(-1), TEvent::WaitResult::Signaled);
    setter.join();
    EXPECT_FALSE(event.IsSet());
}

TEST(TEvent, ForwardedSetWakesTheTargetAndLeavesTheSourceSet)
{
    TEvent source(TEvent::Reset::Auto);
    // Forwarding takes a shared pointer, so the target is made as one while the source can stay on
    // the stack.
    auto target = std::make_shared<TEvent>(TEvent::Reset::Auto);
    source.Set();  // before forwarding: the target hears nothing of it
    source.ForwardTo(target);
    EXPECT_FALSE(target->IsSet());

    std::thread setter([&] { source.Set(); });
    EXPECT_EQ(target->Wait(-1), TEvent::WaitResult::Signaled);
    setter.join();
    EXPECT_EQ(source.Wait(0), TEvent::WaitResult::Signaled);  // its own waiter still gets it
    EXPECT_EQ(target->Wait(0), TEvent::WaitResult::Timeout);

    // A null target ends the forwarding, so the next Set stays with the source.
    source.ForwardTo(nullptr);
    source.Set();
    EXPECT_FALSE(target->IsSet());
}
