#pragma once
#include "interpreter/LiveValues.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Carries live-value updates from a reader thread to a consumer on the context object's thread
// without waiting: an update that has not been taken yet is replaced by the newer one, so a busy
// main thread never builds up a queue. A replaced update that rebuilt the rows passes that on.
class LiveValueMailbox
{
public:
    using Consumer = std::function<void(const TInstValuesUpdate &)>;

    LiveValueMailbox(QObject *context, Consumer consumer);

    // Any thread.
    void Post(const TInstValuesUpdate &update);

private:
    struct State {
        std::mutex lock;
        std::optional<TInstValuesUpdate> pending;
        bool queued = false;
    };
    static void Deliver(const std::shared_ptr<State> &state, const Consumer &consumer);

    QPointer<QObject> m_context;
    Consumer m_consumer;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
