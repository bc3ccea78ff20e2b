#pragma once
#include <QString>

#include <cstdint>
#include <functional>

enum class LinkKind { Serial, Tcp, CalibrationLibrary };

// What a link says about itself: the interface text and, where the transport has them, the port's
// number, rate and framing or the socket's state.
struct LinkDescription
{
    LinkKind kind = LinkKind::Serial;
    QString interfaceText;
    int32_t comPortNo = -1;  // counted from 1; -1 without a serial transport
    int32_t baudrate = -1;
    QString framingShort;    // "parity=N data=8 stop=1 rts=off dtr=off "
    bool socket = false;     // a socket exists
    int32_t socketState = -1;
    bool modbusTcp = false;  // the TCP link carries Modbus TCP
};

// How the protocol engine must drive a link; fixed while the link is open.
struct LinkCapabilities
{
    LinkKind kind = LinkKind::Serial;
    // WaitForData blocks until bytes arrive; without it the reader sleeps instead.
    bool dataEvent = true;
    // Each read hands over one whole answer in place of what has arrived since the last one.
    bool wholeAnswerPerRead = false;
    // The engine waits this long after every request.
    int32_t pauseAfterWriteMs = 0;
};

// One link to one instrument, whatever carries the bytes. Nothing is raised: opening returns a code,
// writing a Boolean, reading a code with a byte count and the milliseconds since the last write.
class ComLink
{
public:
    virtual ~ComLink() = default;

    virtual int32_t Open() = 0;
    virtual int32_t Close() = 0;

    // Queues or sends the bytes; true when the link took them all. Every call, an empty one too,
    // restarts the link's answer timer.
    virtual bool WriteData(const void *pData, int32_t iCount) = 0;
    // Takes what has arrived, waiting at most waitMs for the first byte when nothing has.
    virtual int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs) = 0;
    int32_t ReadData(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds)
    {
        return Read(pBuffer, uMax, uBytesRead, iMilliseconds, 1);
    }
    int32_t ReadAvailable(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds)
    {
        return Read(pBuffer, uMax, uBytesRead, iMilliseconds, 0);
    }
    // Blocks until bytes arrive, WakeDataWait is called or timeoutMs pass (true when woken before the
    // time was up); any thread may wake a waiting reader.
    virtual bool WaitForData(int timeoutMs) = 0;
    virtual void WakeDataWait() = 0;
    virtual void ResetWriteDataTickCount() = 0;

    virtual bool IsComOpen() const = 0;
    virtual bool IsError() const = 0;
    // The device went away while the link was open (an adapter unplugged): nothing it sends or
    // receives will arrive again until the link is opened anew.
    virtual bool IsLost() const { return false; }
    virtual QString GetErrorString() = 0;
    virtual QString GetComPort() const = 0;
    virtual int32_t SocketState() const { return -1; }
    virtual LinkDescription Describe() const = 0;
    virtual LinkCapabilities Capabilities() const = 0;

    // A link without a baud rate refuses (ERROR_COM_OBJECT_INVALID_INTERFACE).
    virtual int32_t SetNewBaudrate(int32_t iBaudrate) = 0;
    // Around a reader thread's run: links that carry data only within a session open and close it.
    virtual int32_t BeginSession() { return 0; }
    virtual int32_t EndSession() { return 0; }
    // Runs task on the thread that owns the transport, without waiting for it.
    virtual void RunOnOwnerThread(std::function<void()> task) { task(); }
};
