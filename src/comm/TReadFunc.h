#pragma once
#include "comm/TClientSocket.h"
#include "comm/TEvent.h"
#include "comm/TFiFoMem.h"
#include "comm/WakeSignal.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

// Receives a client socket's events on the main thread and turns them into state the reader thread
// can poll: connection state, a mapped error code, two events (connected, data) and a receive FIFO.
class TReadFunc final : public ISocketEvents
{
public:
    static constexpr int kReceiveChunk = 4097;

    TReadFunc() = default;

    void ClientSocketLookup(TClientSocket &socket) override;
    void ClientSocketConnecting(TClientSocket &socket) override;
    void ClientSocketConnect(TClientSocket &socket) override;
    void ClientSocketDisconnect(TClientSocket &socket) override;
    void ClientSocketError(TClientSocket &socket, int &iErrorCode, const QString &sSystemText) override;
    void SocketRead(TClientSocket &socket) override;

    bool Read(void *pDest, uint32_t uMax, uint32_t &uCount);
    // As Read, but when nothing has arrived it waits at most waitMs for bytes and takes them from the
    // socket itself (any thread), so an answer does not wait for the owner's thread to run.
    bool ReadWaiting(TClientSocket &socket, void *pDest, uint32_t uMax, uint32_t &uCount, int waitMs);

    // The link error code (-119 ... -126) for a system error number.
    static int32_t MapSocketError(int iSystemError);

    int32_t SocketState() const { return iSocketConnected.load(std::memory_order_acquire); }
    int32_t SocketError() const { return iSocketError.load(std::memory_order_acquire); }
    QString ErrorString() const;  // any thread

    TFiFoMem ReadFifo;
    TEvent ConnectEvent{TEvent::Reset::Manual};
    TEvent ReadDataEvent{TEvent::Reset::Auto};
    std::atomic<int32_t> iSocketConnected{0};  // 0 disconnected, 1 connecting, 2 lookup, 3 connected
    std::atomic<int32_t> iSocketError{0};
    QString sErrorStr;  // under m_textMutex
    int32_t iKeepAliveTime = 9000;
    int32_t iKeepAliveInterval = 1000;
    bool bEnableKeepAlive = false;

    TReadFunc(const TReadFunc &) = delete;
    TReadFunc &operator=(const TReadFunc &) = delete;

private:
    bool TakeReceived(TClientSocket &socket, void *pDest, uint32_t uMax, uint32_t &uCount, bool &peerGone);

    mutable std::mutex m_textMutex;
    // Held by whoever takes bytes from the socket (SocketRead into ReadFifo, a waiting reader
    // straight into its buffer), so that they keep their order.
    std::mutex m_receiveMutex;
    std::atomic<bool> m_readerWaits{false};
    WakeSignal m_takenFirst;  // tells a waiting reader that SocketRead took bytes first
};
