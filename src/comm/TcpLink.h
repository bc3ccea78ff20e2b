#pragma once
#include "comm/TransportLink.h"

#include <memory>
#include <mutex>

class TClientSocket;
class TReadFunc;

// A non-blocking TCP client. Its events run on the thread that opened it (the main thread), which
// also closes it; the first read waits for the connection and so belongs to the reader thread.
class TcpLink final : public TransportLink
{
public:
    static constexpr int kDefaultPort = 23;
    static constexpr int kFirstReadWaitMs = 250;

    TcpLink(const QString &interfaceText, bool modbusTcp);
    ~TcpLink() override;

    int32_t Open() override;
    int32_t Close() override;
    bool WriteData(const void *pData, int32_t iCount) override;
    int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs) override;
    bool IsComOpen() const override;
    bool IsError() const override;
    QString GetErrorString() override;
    QString GetComPort() const override { return m_interface; }
    int32_t SocketState() const override;
    LinkDescription Describe() const override;
    LinkCapabilities Capabilities() const override { return {LinkKind::Tcp, true, false, 0}; }
    int32_t SetNewBaudrate(int32_t iBaudrate) override;
    // The application's thread runs the socket; tasks are queued to it.
    void RunOnOwnerThread(std::function<void()> task) override;

    bool IsSocketConnection() const;
    int32_t GetSocketError() const;
    bool IsModbusTcpIp() const { return m_modbusTcp; }

private:
    void CloseSocket();

    const bool m_modbusTcp;
    std::unique_ptr<TClientSocket> m_socket;
    std::shared_ptr<TReadFunc> m_receiver;  // shared with a first read that waits unlocked
    bool m_connectAwaited = false;          // the first read has waited for the connection
    QString m_error;
    mutable std::mutex m_mutex;
};
