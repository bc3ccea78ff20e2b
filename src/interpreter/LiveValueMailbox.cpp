/*
 * Passes the newest update between threads through one shared slot under a mutex. Post fills the
 * slot and queues at most one Deliver call on the context's event loop. Deliver empties the slot
 * there and calls the consumer after releasing the lock, so a slow consumer does not hold up Post.
 */
#include "interpreter/LiveValueMailbox.h"

#include <QMetaObject>

LiveValueMailbox::LiveValueMailbox(QObject *context, Consumer consumer)
    : m_context(context), m_consumer(std::move(consumer))
{
}

void LiveValueMailbox::Post(const TInstValuesUpdate &update)
{
    {
        std::lock_guard lock(m_state->lock);
        // Read before the next statement overwrites the pending update that may carry the flag.
        const bool layout = update.layoutChanged || (m_state->pending && m_state->pending->layoutChanged);
        m_state->pending = update;
        m_state->pending->layoutChanged = layout;
        if (m_state->queued)
            return;
        m_state->queued = true;
    }
    QObject *context = m_context.data();
    if (!context)
        return;
    // The weak pointer turns a call still queued after the mailbox is destroyed into a no-op.
    std::weak_ptr<State> weak = m_state;
    Consumer consumer = m_consumer;
    QMetaObject::invokeMethod(
        context,
        [weak, consumer] {
            if (auto state = weak.lock())
                Deliver(state, consumer);
        },
        Qt::QueuedConnection);
}

void LiveValueMailbox::Deliver(const std::shared_ptr<State> &state, const Consumer &consumer)
{
    std::optional<TInstValuesUpdate> update;
    {
        std::lock_guard lock(state->lock);
        update.swap(state->pending);
        state->queued = false;
    }
    if (update && consumer)
        consumer(*update);
}
