#pragma once
#include "comm/SerialPort.h"
#include "comm/TEvent.h"
#include "comm/TFiFoMem.h"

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
    int Init(int iPortIndex, int iBaudrate, int iParity, int iDataBits, int iStopBits, int iFlowControl,
             int iDtrControl, int iRxQueueSize, int iTxQueueSize, bool bOverlapped,
             uint32_t uReadIntervalTimeout, uint32_t uReadTotalTimeoutMultiplier,
             uint32_t uReadTotalTimeoutConstant, uint32_t uWriteTotalTimeoutMultiplier,
             uint32_t uWriteTotalTimeoutConstant);
    // Opens and configures the port and lets the thread serve it: 0 or -1 ... -5. A failed open
    // leaves no device open.
    int Open();
    int ReInitWhilePortIsOpen();
    // Stops the thread and closes the port; true when a device was closed.
    bool Close();

    bool WriteData(const void *pData, int iCount);
    bool ReadData(void *pDest, uint32_t uMax, uint32_t &uCount);
    int CtrlPin(int iEscapeFunction);

    int GetComPortNo() const { return iComPortNo; }
    int GetComPortBaudrate() const { return iComBaudrate; }
    QString GetErrorString() const { return sErrorStr; }
    QString GetComPortFramingShort() const;
    QString GetDevicePath() const { return sComPort; }
    QString GetCommMode() const { return sCommMode; }
    bool IsPortOpen() const { return m_port->IsOpen(); }
    // The system error of the last failed port call (an unplugged adapter: EIO), 0 without one.
    int GetSystemError() const { return iSystemError.load(std::memory_order_acquire); }
    // True while the I/O thread serves the open port (not after a hang-up).
    bool IsServing() const { return iRestart.load(std::memory_order_acquire) == kServing; }

    TEvent ReadDataEvent{TEvent::Reset::Auto};

    // Setting lists; each empties the list first.
    static int GetComPortList(QStringList &list);
    static bool CommExists(int iPortIndex);
    static void OnlyComNames(QStringList &list);
    static int GetBaudrateList(QStringList &list);
    static int GetParityListShort_DEU(QStringList &list);
    static int GetParityListShort_ENG(QStringList &list);
    static int GetStopbitListShort(QStringList &list);
    static int GetDatabitList(QStringList &list);
    static int ParityListIndex2API_Value(int iIndex);
    static int StopbitListIndex2API_Value(int iIndex);
    static int DatabitListIndex2API_Value(int iIndex);

private:
    enum : int { kLeave = 0, kIdle = 1, kServing = 2 };

    void Execute();
    void ServeOverlapped();
    void ServeSynchronous();
    bool TakeWriteChunk();
    bool ReadIntoFifo(std::size_t maximum);
    bool WritePending();
    bool WriteBlocking();
    void EndServing(int err);
    int FailOpen(int code, int err, const QString &failedCall);
    bool Leaving() const;

    QString sErrorStr;
    TFiFoMem ReadFifo;
    std::array<uint8_t, TFiFoMem::USART_RX_BUFFER_SIZE + 1> bReadBuf{};
    std::array<uint8_t, TFiFoMem::USART_RX_BUFFER_SIZE + 1> bWriteBuf{};
    std::atomic<int> iSystemError{0};
    int iTxBufferSize = 0;
    int iRxBufferSize = 0;
    int iComPortNo = -1;
    int iComBaudrate = 0;
    QString sComPort;
    SerialLineConfig tDevCtrlBlock;
    QString sCommMode;
    std::mutex WrSyncObj;
    std::atomic<int> iRestart{kIdle};
    std::atomic<bool> bTerminated{false};
    bool bOverlapped_IO_Mode = true;
    uint32_t ReadIntervalTimeout_Val = kMaxDword;
    uint32_t ReadTotalTimeoutMultiplier_Val = 0;
    uint32_t ReadTotalTimeoutConstant_Val = 100;
    uint32_t WriteTotalTimeoutMultiplier_Val = 0;
    uint32_t WriteTotalTimeoutConstant_Val = 100;
    std::atomic<bool> ThreadEnd{false};
    std::unique_ptr<ISerialPort> m_port;
    TFiFoMem WriteFifo;
    // What the I/O thread serves with, fixed by Open before serving starts (Init may run again
    // meanwhile for a baud-rate change).
    struct ServeParams
    {
        bool overlapped = true;
        uint32_t readInterval = kMaxDword, readMultiplier = 0, readConstant = 100;
        uint32_t writeMultiplier = 0, writeConstant = 100;
    } m_serve;
    // I/O thread only: the chunk being written.
    int32_t m_writeLength = 0;
    int32_t m_writeDone = 0;
    std::thread m_thread;
};
