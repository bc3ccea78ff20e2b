/*
 * Connects a QTcpSocket to the handler interface and publishes its descriptor for use by other
 * threads. The descriptor is stored on connecting and withdrawn under the send mutex before Close,
 * the destructor or a detected peer close aborts the socket. Each read signal goes to the handler
 * first and is followed by a check whether the peer has gone.
 */
#include "comm/TClientSocket.h"

#include "comm/SerialPort.h"

#include <QTimer>

TClientSocket::TClientSocket(ISocketEvents *handlers, QObject *parent)
    : QObject(parent), m_handlers(handlers)
{
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &TClientSocket::OnStateChanged);
    connect(&m_socket, &QAbstractSocket::connected, this, &TClientSocket::OnConnected);
    connect(&m_socket, &QAbstractSocket::disconnected, this, &TClientSocket::OnDisconnected);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &TClientSocket::OnError);
    connect(&m_socket, &QIODevice::readyRead, this, &TClientSocket::OnReadyRead);
}

TClientSocket::~TClientSocket()
{
    // Cleared before the abort, so that no event reaches the handlers during destruction.
    m_handlers = nullptr;
    ForgetDescriptor();
    m_socket.disconnect(this);
    m_socket.abort();
}

bool TClientSocket::Open(const QString &host, quint16 port)
{
    if (host.isEmpty())
        return false;
    // Unbuffered, so that a reader thread may take bytes from the descriptor itself in order.
    m_socket.connectToHost(host, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
    return true;
}

void TClientSocket::Close()
{
    // Waits for a running send or receive to finish; after the abort the system may reuse the
    // number for another file.
    ForgetDescriptor();
    m_socket.abort();
}

bool TClientSocket::IsConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

bool TClientSocket::IsActive() const { return m_socket.state() != QAbstractSocket::UnconnectedState; }

long TClientSocket::Receive(void *buffer, long maximum)
{
    return long(m_socket.read(static_cast<char *>(buffer), maximum));
}

void TClientSocket::ReadAgainSoon()
{
    constexpr int kRetryMs = 2;
    // One timer at a time, however often the handler asks within the 2 ms.
    if (m_readAgainPending)
        return;
    m_readAgainPending = true;
    QTimer::singleShot(kRetryMs, this, [this] {
        m_readAgainPending = false;
        // Another reader may have taken the bytes in the meantime.
        if (m_socket.bytesAvailable() > 0)
            OnReadyRead();
    });
}

void TClientSocket::ForgetDescriptor()
{
    std::lock_guard lock(m_sendMutex);
    m_fd.store(-1);
}

void TClientSocket::OnStateChanged(QAbstractSocket::SocketState state)
{
    if (!m_handlers)
        return;
    if (state == QAbstractSocket::HostLookupState)
        m_handlers->ClientSocketLookup(*this);
    else if (state == QAbstractSocket::ConnectingState)
        m_handlers->ClientSocketConnecting(*this);
}

void TClientSocket::OnConnected()
{
    // From here on other threads can send and receive.
    m_fd.store(int(m_socket.socketDescriptor()));
    if (m_handlers)
        m_handlers->ClientSocketConnect(*this);
}

void TClientSocket::OnDisconnected()
{
    ForgetDescriptor();
    if (m_handlers)
        m_handlers->ClientSocketDisconnect(*this);
}

void TClientSocket::OnError(QAbstractSocket::SocketError error)
{
    if (!m_handlers)
        return;
    int code = SocketErrorNumber(error);
    m_handlers->ClientSocketError(*this, code, m_socket.errorString());
}

void TClientSocket::OnReadyRead()
{
    if (m_handlers)
        m_handlers->SocketRead(*this);
    // An unbuffered socket does not see the peer's close itself: it is reported as Qt reports it
    // for a buffered one.
    int code = 0;
    // The check peeks, so unread bytes postpone the report of a close. If the handler closed the
    // socket in SocketRead, the descriptor is -1 and nothing is reported.
    if (m_handlers && PeerHasClosed(code)) {
        const QString text = code == SocketErrorNumber(QAbstractSocket::RemoteHostClosedError)
                                 ? QStringLiteral("The remote host closed the connection")
                                 : SystemErrorText(code);
        m_handlers->ClientSocketError(*this, code, text);
        ForgetDescriptor();
        // Since the socket was connected, this leads to OnDisconnected, so the handler sees the
        // error first and the disconnect after it.
        m_socket.abort();
    }
}
