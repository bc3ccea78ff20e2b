#pragma once
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <atomic>
#include <mutex>

class TClientSocket;

// The handlers a client socket reports to; they run on the socket's (main) thread.
class ISocketEvents
{
public:
    virtual ~ISocketEvents() = default;
    virtual void ClientSocketLookup(TClientSocket &socket) = 0;
    virtual void ClientSocketConnecting(TClientSocket &socket) = 0;
    virtual void ClientSocketConnect(TClientSocket &socket) = 0;
    virtual void ClientSocketDisconnect(TClientSocket &socket) = 0;
    // iErrorCode is the system's error number; a handler may set it to 0.
    virtual void ClientSocketError(TClientSocket &socket, int &iErrorCode, const QString &sSystemText) = 0;
    virtual void SocketRead(TClientSocket &socket) = 0;
};

// Non-blocking TCP client. Its events arrive on the thread that owns it; any thread may send on its
// descriptor (send with MSG_NOSIGNAL, so a closed peer never raises SIGPIPE).
class TClientSocket : public QObject
{
    Q_OBJECT
public:
    explicit TClientSocket(ISocketEvents *handlers, QObject *parent = nullptr);
    ~TClientSocket() override;

    // Starts lookup and connect; false when that cannot even begin.
    bool Open(const QString &host, quint16 port);
    void Close();
    bool IsConnected() const;  // owner's thread
    bool IsActive() const;     // owner's thread: not yet fully closed
    long Receive(void *buffer, long maximum);  // owner's thread
    // Bytes left waiting (the receiver had no room) are offered again shortly; Qt itself signals
    // only new data.
    void ReadAgainSoon();

    // Any thread. True when every byte went out within timeoutMs.
    bool SendAll(const void *data, int count, int timeoutMs);
    // Keep-alive switched on with the given idle time and probe interval (milliseconds).
    bool SetKeepAlive(int timeMs, int intervalMs);

private:
    void OnStateChanged(QAbstractSocket::SocketState state);
    void OnConnected();
    void OnDisconnected();
    void OnError(QAbstractSocket::SocketError error);
    void OnReadyRead();
    void ForgetDescriptor();

    ISocketEvents *m_handlers;
    QTcpSocket m_socket;
    std::mutex m_sendMutex;  // keeps the descriptor alive while a send runs
    std::atomic<int> m_fd{-1};
    bool m_readAgainPending = false;
};

// The system error number that stands for a socket error of Qt's.
int SocketErrorNumber(QAbstractSocket::SocketError error);
