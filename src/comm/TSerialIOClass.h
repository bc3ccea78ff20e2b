#pragma once
#include "comm/SerialPort.h"
#include "comm/TEvent.h"
#include "comm/TFiFoMem.h"
#include "core/SerialSettings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// One serial port and the thread "COM_Writer_Thread" that alone reads and writes it. Other threads
// queue bytes to send under WrSyncObj and take received bytes from ReadFifo after ReadDataEvent.
// One instance serves one port once; a baud-rate change re-runs Init and ReInitWhilePortIsOpen.
class TSerialIOClass
{
public:
    static constexpr int kReadChunk = 100;
    static constexpr uint32_t kMaxDword = 4294967295u;

    TSerialIOClass();
    ~TSerialIOClass();
    TSerialIOClass(const TSerialIOClass &) = delete;
    TSerialIOClass &operator=(const TSerialIOClass &) = delete;

    // Checks the settings and builds the mode string (0 or -1 ... -8); does not touch the port.
    int Init(const SerialSettings &settings, int iRxQueueSize, int iTxQueueSize);
    // Opens and configures the port and lets the thread serve it: 0 or -1 ... -5. A failed open
    // leaves no device open.
    int Open();
    int ReInitWhilePortIsOpen();
    // Init and ReInitWhilePortIsOpen with another rate: 0, or -1 (Init) / -2 (the line) with the
    // open port back at the rate it ran at. A refusal stays the error (GetSystemError, text) until a
    // later call succeeds; setting the old rate again is no such call.
    int ChangeBaudrate(int baudrate, int iRxQueueSize, int iTxQueueSize);
    // Stops the thread and closes the port; true when a device was closed.
    bool Close();

    bool WriteData(const void *pData, int iCount);
    bool ReadData(void *pDest, uint32_t uMax, uint32_t &uCount);
    // As ReadData, but when nothing has arrived it waits at most waitMs for bytes. The caller then
    // reads the device itself as well, so an answer reaches it without a hand-over from the I/O
    // thread; whoever reads first keeps the order through the receive FIFO.
    bool ReadWaiting(void *pDest, uint32_t uMax, uint32_t &uCount, int waitMs);
    int CtrlPin(int iEscapeFunction);

    int GetComPortNo() const { return iComPortNo; }
    int GetComPortBaudrate() const { return iComBaudrate; }
    QString GetErrorString() const;
    QString GetComPortFramingShort() const;
    QString GetDevicePath() const { return sComPort; }
    QString GetCommMode() const { return sCommMode; }
    bool IsPortOpen() const { return m_port->IsOpen(); }
    // The system error of a failed open or of the device going away (an unplugged adapter: EIO); else
    // that of the last settings, modem-line or write call if it failed; 0 without one.
    int GetSystemError() const;
    // True while the I/O thread serves the open port (not after a hang-up).
    bool IsServing() const { return iRestart.load(std::memory_order_acquire) == kServing; }
    // The device went away while the port was open; until the next Open.
    bool IsLost() const { return bLost.load(std::memory_order_acquire); }
    // The port as the user knows it, its device path beside it: "COM7 (/dev/ttyUSB0)".
    QString PortText() const;

    TEvent ReadDataEvent{TEvent::Reset::Auto};

    // Setting lists; each empties the list first. All but the port list live with SerialSettings.
    static int GetComPortList(QStringList &list);
    static bool CommExists(int iPortIndex);
    static void OnlyComNames(QStringList &list);
    static int GetBaudrateList(QStringList &list) { return ::GetBaudrateList(list); }
    static int GetParityListShort_DEU(QStringList &list) { return ::GetParityListShort_DEU(list); }
    static int GetParityListShort_ENG(QStringList &list) { return ::GetParityListShort_ENG(list); }
    static int GetStopbitListShort(QStringList &list) { return ::GetStopbitListShort(list); }
    static int GetDatabitList(QStringList &list) { return ::GetDatabitList(list); }
    static int ParityListIndex2API_Value(int iIndex) { return ::ParityListIndex2API_Value(iIndex); }
    static int StopbitListIndex2API_Value(int iIndex) { return ::StopbitListIndex2API_Value(iIndex); }
    static int DatabitListIndex2API_Value(int iIndex) { return ::DatabitListIndex2API_Value(iIndex); }

private:
    enum : int { kLeave = 0, kIdle = 1, kServing = 2 };

    void Execute();
    void ServeOverlapped();
    void ServeSynchronous();
    bool TakeWriteChunk();
    bool ReadIntoFifo(std::size_t maximum);
    bool TakeReceived(void *pDest, uint32_t uMax, uint32_t &uCount);
    bool WritePending();
    bool WriteBlocking();
    void EndServing(int err);
    int FailOpen(int code, int err, const QString &failedCall);
    void SetErrorText(const QString &text);
    // A failed call whose error holds only until the next call that succeeds.
    void FailCall(int err, const QString &failedCall);
    void CallSucceeded() { iCallError.store(0, std::memory_order_release); }
    // The write budget of the chunk in flight has run out (a handshake line that stays low).
    bool WriteTimedOut() const;
    void DropTimedOutWrite();
    bool Leaving() const;

    QString sErrorStr;  // under m_errorMutex
    mutable std::mutex m_errorMutex;
    TFiFoMem ReadFifo;
    // Held by whoever reads the device (the I/O thread into ReadFifo, a waiting reader straight into
    // its buffer), so that bytes are never taken out of order.
    std::mutex m_readMutex;
    std::atomic<bool> m_readerWaits{false};  // a reader waits on the device: tell it of bytes taken
    std::array<uint8_t, TFiFoMem::USART_RX_BUFFER_SIZE + 1> bReadBuf{};
    std::array<uint8_t, TFiFoMem::USART_RX_BUFFER_SIZE + 1> bWriteBuf{};
    std::atomic<int> iSystemError{0};
    std::atomic<int> iCallError{0};
    int iTxBufferSize = 0;
    int iRxBufferSize = 0;
    int iComPortNo = -1;
    int iComBaudrate = 0;
    QString sComPort;
    SerialSettings m_settings;
    SerialLineConfig tDevCtrlBlock;
    QString sCommMode;
    std::mutex WrSyncObj;
    bool m_chunkInFlight = false;  // under WrSyncObj: the I/O thread holds bytes it has not written yet
    std::atomic<int> iRestart{kIdle};
    std::atomic<bool> bTerminated{false};
    std::atomic<bool> ThreadEnd{false};
    std::atomic<bool> bLost{false};
    std::unique_ptr<ISerialPort> m_port;
    TFiFoMem WriteFifo;
    // What the I/O thread serves with, fixed by Open before serving starts (Init may run again
    // meanwhile for a baud-rate change).
    struct ServeParams
    {
        bool overlapped = true;
        uint32_t readInterval = kMaxDword, readMultiplier = 0, readConstant = 100;
        uint32_t writeMultiplier = 0, writeConstant = 100;
        bool writeDeadline = false;  // with RTS/CTS handshake a write may stall; it ends at its budget
    } m_serve;
    // I/O thread only: the chunk being written.
    int32_t m_writeLength = 0;
    int32_t m_writeDone = 0;
    int64_t m_writeStartMs = 0;
    std::thread m_thread;
};
