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
    // Any thread, once connected: what the descriptor holds now, without waiting (Qt does not read
    // ahead of us: the socket is unbuffered). Bytes moved; 0 when the peer has closed; -1 with
    // nothing there or on a failure (the owner's thread learns of it through Qt).
    long ReceiveNow(void *buffer, long maximum, bool &peerGone);
    int Descriptor() const { return m_fd.load(); }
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
    // True when the peer has closed or reset the connection; err the system error that stands for it.
    bool PeerHasClosed(int &err);

    ISocketEvents *m_handlers;
    QTcpSocket m_socket;
    std::mutex m_sendMutex;  // keeps the descriptor alive while a send runs
    std::atomic<int> m_fd{-1};
    bool m_readAgainPending = false;
};

// The system error number that stands for a socket error of Qt's.
int SocketErrorNumber(QAbstractSocket::SocketError error);
