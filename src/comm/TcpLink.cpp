/*
 * Runs one TCP client connection as a pair: a socket object that opens, sends and closes, and a
 * receiver that holds the events, state and error text. Both are replaced together on each open,
 * and one mutex guards them because the owner thread and the reader thread both call in. The first
 * read after an open reports how the connection attempt ended; later reads deliver data. Received
 * data and connection news are forwarded to the base class's wake event, so a reader waiting there
 * notices either.
 */
#include "comm/TcpLink.h"

#include "comm/TClientSocket.h"
#include "comm/TReadFunc.h"
#include "core/ErrorCodes.h"
#include "core/InterfaceStrings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <charconv>

namespace {

// Closing polls every 10 ms for at most 100 rounds, so it blocks for about one second at worst.
constexpr int kCloseWaitMs = 10;
constexpr int kCloseWaitRounds = 100;
constexpr int kSendTimeoutMs = 1000;
constexpr int kKeepAliveMs = 1000;

int TcpPortOf(const QString &interfaceText)
{
    const QByteArray text = GetPortNo(interfaceText).toLatin1();
    int port = 0;
    const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), port);
    // The whole text must be a number from 0 to 65535: "502" gives 502, while an empty text,
    // "502x" and "70000" all give port 23.
    if (text.isEmpty() || ec != std::errc() || end != text.constData() + text.size() || port < 0 || port > 65535)
        return TcpLink::kDefaultPort;
    return port;
}

}  // namespace

TcpLink::TcpLink(const QString &interfaceText, bool modbusTcp) : TransportLink(interfaceText), m_modbusTcp(modbusTcp)
{
}

TcpLink::~TcpLink()
{
    std::lock_guard lock(m_mutex);
    CloseSocket();
}

// Drops any earlier connection first, so calling it again reconnects. The result is 0 even if the
// socket did not start; that shows as IsComOpen() being false.
int32_t TcpLink::Open()
{
    std::lock_guard lock(m_mutex);
    CloseSocket();
    m_receiver = std::make_shared<TReadFunc>();
    m_receiver->bEnableKeepAlive = true;
    m_receiver->iKeepAliveTime = kKeepAliveMs;
    m_receiver->iKeepAliveInterval = kKeepAliveMs;
    // Reset before the socket exists, so a signal seen by the first read belongs to this attempt.
    m_receiver->ConnectEvent.ResetEvent();
    m_receiver->ReadDataEvent.ForwardTo(m_dataOrWake);
    m_receiver->ConnectEvent.ForwardTo(m_dataOrWake);
    // The socket works with a raw pointer to the receiver, which is why CloseSocket releases the
    // socket first.
    m_socket = std::make_unique<TClientSocket>(m_receiver.get());
    if (!m_socket->Open(GetIp(m_interface), quint16(TcpPortOf(m_interface)))) {
        m_socket.reset();
        m_receiver.reset();
    }
    m_connectAwaited = false;
    m_error = m_receiver ? m_receiver->ErrorString() : QString();
    return 0;
}

int32_t TcpLink::Close()
{
    std::lock_guard lock(m_mutex);
    CloseSocket();
    return 0;
}

// The caller must hold m_mutex. m_error is left alone, so the last stored error text can still be
// queried after closing.
void TcpLink::CloseSocket()
{
    if (m_socket) {
        m_socket->Close();
        for (int i = 0; i < kCloseWaitRounds && m_socket->IsActive(); ++i)
            m_clock.sleepMs(kCloseWaitMs);
    }
    m_socket.reset();
    m_receiver.reset();
    m_connectAwaited = false;
}

int32_t TcpLink::SetNewBaudrate(int32_t) { return ERROR_COM_OBJECT_INVALID_INTERFACE; }

bool TcpLink::WriteData(const void *pData, int32_t iCount)
{
    // Stamped before the checks, so a rejected write also restarts the time that Read reports.
    ResetWriteDataTickCount();
    if (!pData || iCount <= 0)
        return false;
    std::lock_guard lock(m_mutex);
    if (!m_socket || !m_receiver || m_receiver->SocketState() != 3 || m_receiver->SocketError() != 0)
        return false;
    // The mutex stays held while sending, so other calls on the link wait until this returns.
    return m_socket->SendAll(pData, iCount, kSendTimeoutMs);
}

int32_t TcpLink::Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs)
{
    std::unique_lock lock(m_mutex);
    if (!m_receiver)
        return ERROR_COM_OBJECT_NO_READ_EVENT;
    if (!m_connectAwaited) {
        // The wait runs unlocked: the main thread may query the link meanwhile and must not hold up
        // the socket events this wait is for.
        m_connectAwaited = true;
        // The copy keeps the receiver and its event alive if Close or Open drops m_receiver during
        // the unlocked wait.
        const std::shared_ptr<TReadFunc> receiver = m_receiver;
        lock.unlock();
        const TEvent::WaitResult waited = receiver->ConnectEvent.Wait(kFirstReadWaitMs);
        const int32_t error = receiver->SocketError();
        // A signal means the attempt has ended, not that it succeeded; the error code, 0 for none,
        // tells which. No data is read in this call and the output arguments stay untouched.
        if (waited == TEvent::WaitResult::Signaled)
            return error;
        // After 250 ms without a signal, a recorded socket error takes precedence over the timeout
        // code. The flag stays set, so the next Read goes straight to the data.
        return error != 0 ? error : ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT;
    }
    if (m_socket)
        m_receiver->ReadWaiting(*m_socket, pBuffer, uMax, uBytesRead, waitMs);
    else
        m_receiver->Read(pBuffer, uMax, uBytesRead);
    iMilliseconds = MsSinceWrite();
    return m_receiver->SocketError();
}

bool TcpLink::IsComOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_socket != nullptr;
}

bool TcpLink::IsSocketConnection() const { return IsComOpen(); }

int32_t TcpLink::SocketState() const
{
    std::lock_guard lock(m_mutex);
    return m_receiver ? m_receiver->SocketState() : -1;
}

int32_t TcpLink::GetSocketError() const
{
    std::lock_guard lock(m_mutex);
    // A closed link counts as free of errors, so IsError() is false without a receiver.
    return m_receiver ? m_receiver->SocketError() : 0;
}

bool TcpLink::IsError() const { return GetSocketError() != 0; }

QString TcpLink::GetErrorString()
{
    std::lock_guard lock(m_mutex);
    // Refreshed only while the socket exists; afterwards the text stored last is returned.
    if (m_socket && m_receiver)
        m_error = m_receiver->ErrorString();
    return m_error;
}

LinkDescription TcpLink::Describe() const
{
    // One lock covers all fields, so the description cannot mix the states before and after a
    // reopen.
    std::lock_guard lock(m_mutex);
    LinkDescription d;
    d.kind = LinkKind::Tcp;
    d.interfaceText = m_interface;
    d.socket = m_socket != nullptr;
    d.socketState = m_receiver ? m_receiver->SocketState() : -1;
    d.modbusTcp = m_modbusTcp;
    return d;
}

void TcpLink::RunOnOwnerThread(std::function<void()> task)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        task();
        return;
    }
    // Queued, so this returns before the task has run; whatever the task captures must live until
    // then.
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}
