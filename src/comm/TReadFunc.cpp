/*
 * Carries connection state and received bytes from a client socket's callbacks to a reader thread.
 * The callbacks publish state and error code through atomics, and SocketRead drains the socket
 * into ReadFifo. A reader that finds the ring empty can fetch from the socket itself through
 * ReadWaiting; both paths hold m_receiveMutex while they do so. m_readerWaits and m_takenFirst
 * wake that reader when SocketRead got the bytes instead.
 */
#include "comm/TReadFunc.h"

#include "core/ErrorCodes.h"

#include <algorithm>
#include <cerrno>

namespace {

struct SocketErrorRow
{
    int systemError;
    int32_t code;
};

constexpr SocketErrorRow kSocketErrors[] = {
    {ENETDOWN, ERR_COM_NETWORK_IS_DOWN},
    {ENETUNREACH, ERR_COM_NETWORK_IS_UNREACHABLE},
    {ECONNABORTED, ERR_COM_SW_CAUSED_CONNECTION_ABORT},
    {EISCONN, ERR_COM_SOCKET_IS_ALREADY_CONNECTED},
    {ENOTCONN, ERR_COM_SOCKET_IS_NOT_CONNECTED},
    {ETIMEDOUT, ERR_COM_NO_RESPONSE_FROM_SOCKET},
    {ECONNREFUSED, ERR_COM_SOCKET_CONNECTION_REFUSED},
};

}  // namespace

int32_t TReadFunc::MapSocketError(int iSystemError)
{
    for (const SocketErrorRow &row : kSocketErrors)
        if (row.systemError == iSystemError)
            return row.code;
    // System errors without a row end here, EHOSTUNREACH for example.
    return ERR_COM_UNKNOWN_SOCKET_ERROR;
}

void TReadFunc::ClientSocketLookup(TClientSocket &) { iSocketConnected.store(2, std::memory_order_release); }

void TReadFunc::ClientSocketConnecting(TClientSocket &) { iSocketConnected.store(1, std::memory_order_release); }

void TReadFunc::ClientSocketConnect(TClientSocket &socket)
{
    iSocketError.store(0, std::memory_order_release);
    if (bEnableKeepAlive)
        socket.SetKeepAlive(iKeepAliveTime, iKeepAliveInterval);  // the link counts as made either way
    // Stored before the event is set, so a thread woken by ConnectEvent finds state 3 and the
    // cleared error.
    iSocketConnected.store(3, std::memory_order_release);
    ConnectEvent.Set();
}

void TReadFunc::ClientSocketDisconnect(TClientSocket &) { iSocketConnected.store(0, std::memory_order_release); }

void TReadFunc::ClientSocketError(TClientSocket &, int &iErrorCode, const QString &sSystemText)
{
    {
        std::lock_guard lock(m_textMutex);
        if (iErrorCode != 0)
            sErrorStr = QStringLiteral("Error code=%1  Error string=%2").arg(iErrorCode).arg(sSystemText);
        else
            sErrorStr.clear();
    }
    iSocketError.store(MapSocketError(iErrorCode), std::memory_order_release);
    iErrorCode = 0;
    // A failure sets the same event as a connection, so a waiter must read the state or the error
    // to tell them apart.
    ConnectEvent.Set();
}

void TReadFunc::SocketRead(TClientSocket &socket)
{
    if (!socket.IsConnected())
        return;
    std::lock_guard lock(m_receiveMutex);
    // Qt signals new data only once, so everything waiting is taken now, chunk by chunk; what finds
    // no room in the ring waits in the socket until the reader has made room.
    char buffer[kReceiveChunk];
    for (;;) {
        // Never asks for more than the ring can hold: with 100 bytes free it receives at most 100,
        // so the write below fits.
        const long room = long(std::min<uint32_t>(kReceiveChunk, ReadFifo.FreeSpace()));
        if (room == 0) {
            socket.ReadAgainSoon();
            break;
        }
        const long n = socket.Receive(buffer, room);
        if (n <= 0)
            break;
        ReadFifo.Write(buffer, int32_t(n));
        ReadDataEvent.Set();
        if (m_readerWaits.load(std::memory_order_seq_cst))
            m_takenFirst.Raise();
    }
}

bool TReadFunc::TakeReceived(TClientSocket &socket, void *pDest, uint32_t uMax, uint32_t &uCount, bool &peerGone)
{
    std::lock_guard lock(m_receiveMutex);
    // Bytes SocketRead took first come before anything still in the socket.
    if (Read(pDest, uMax, uCount))
        return true;
    // One call yields at most kReceiveChunk bytes: with uMax 10000 it takes up to 4097 and the
    // rest needs another call.
    const long n = socket.ReceiveNow(pDest, long(std::min<uint32_t>(uMax, kReceiveChunk)), peerGone);
    uCount = n > 0 ? uint32_t(n) : 0;
    return uCount > 0;
}

bool TReadFunc::ReadWaiting(TClientSocket &socket, void *pDest, uint32_t uMax, uint32_t &uCount, int waitMs)
{
    uCount = 0;
    if (Read(pDest, uMax, uCount))
        return true;
    if (waitMs <= 0)
        return false;
    // Must come before TakeReceived looks. SocketRead then either stored its bytes earlier, and
    // they are found in the ring, or it sees the flag and raises the signal. Set any later, bytes
    // taken in between could leave the reader waiting out waitMs.
    m_readerWaits.store(true, std::memory_order_seq_cst);
    bool peerGone = false;
    if (!TakeReceived(socket, pDest, uMax, uCount, peerGone)) {
        // A closed or failed socket stays readable: then only the owner's news ends the wait, which
        // it reports through Qt.
        m_takenFirst.WaitWithReadable(peerGone ? -1 : socket.Descriptor(), waitMs);
        // Tried after a timeout too; uCount stays 0 if nothing came.
        TakeReceived(socket, pDest, uMax, uCount, peerGone);
    }
    m_readerWaits.store(false, std::memory_order_seq_cst);
    return uCount > 0;
}

QString TReadFunc::ErrorString() const
{
    std::lock_guard lock(m_textMutex);
    return sErrorStr;
}

// Takes no lock itself, because TakeReceived calls it with m_receiveMutex held and that mutex is
// not recursive.
bool TReadFunc::Read(void *pDest, uint32_t uMax, uint32_t &uCount)
{
    int32_t count = 0;
    ReadFifo.Read(pDest, uMax, count);
    uCount = uint32_t(count);
    return count > 0;
}
