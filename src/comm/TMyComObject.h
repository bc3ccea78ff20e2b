#pragma once
#include "comm/LinkClock.h"
#include "comm/TEvent.h"
#include "core/SerialSettings.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class TSerialIOClass;
class TClientSocket;
class TReadFunc;
class IDynamicLibrary;

// The link to one instrument: a serial port served by its own I/O thread, a TCP client socket whose
// events run on the main thread, or the calibration library loaded at run time. Nothing is raised:
// opening returns a code, writing a Boolean, reading a code with a byte count and the milliseconds
// since the last write.
//
// Threads: the main thread creates, opens, closes and destroys the object and runs the socket's
// events (TCP Open and Close need the thread that runs Qt's event loop). WriteData, ReadData and the
// queries may be called from the reader thread and the main thread; they are serialised, so the
// receive FIFO keeps a single reader. The first read of a TCP link waits for the connection and so
// belongs to the reader thread.
class TMyComObject
{
public:
    using TEZCOpenA = int32_t (*)(const char *sName, int32_t iValue);
    using TEZCNoArgs = int32_t (*)();
    using TEZCWriteCalibrationData = int32_t (*)(const uint8_t *pData, int32_t iCount);
    using TEZCReadCalibrationData = int32_t (*)(uint8_t *pBuffer, int32_t iMax);

    static constexpr int32_t kSerialQueueSize = 4098;
    static constexpr int kDefaultTcpPort = 23;
    static constexpr int kFirstSocketReadWaitMs = 250;
    static constexpr int kLibraryReadPauseMs = 500;
    static constexpr uint32_t kLibraryReadMax = 254;

    explicit TMyComObject(const QString &strInterface, int32_t iWaitTimeAfterWriteData = 1000,
                          bool bModbusTcpIp = false);
    ~TMyComObject();
    TMyComObject(const TMyComObject &) = delete;
    TMyComObject &operator=(const TMyComObject &) = delete;

    int32_t Open();
    int32_t Close();
    int32_t SetNewBaudrate(int32_t iBaudrate);
    bool WriteData(const void *pData, int32_t iCount);
    bool WriteData(const QByteArray &data) { return WriteData(data.constData(), int32_t(data.size())); }
    int32_t ReadData(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds);
    // As ReadData, but a serial or TCP link takes only what has already arrived.
    int32_t ReadAvailable(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds);
    // Blocks until bytes arrive (or a TCP connection event), WakeDataWait is called or timeoutMs
    // pass (true when woken); takes no lock, so any thread may wake a waiting reader.
    bool WaitForData(int timeoutMs) { return m_dataOrWake->Wait(timeoutMs) == TEvent::WaitResult::Signaled; }
    void WakeDataWait() { m_dataOrWake->Set(); }
    int32_t OpenEZCalibrationAPI();
    int32_t CloseEZCalibrationAPI();

    QString GetComPort() const;
    int32_t GetComPortNo() const;
    int32_t GetComPortBaudrate() const;
    QString GetComPortFramingShort() const;
    bool IsComOpen() const;
    bool IsSocketConnection() const;
    int32_t SocketState() const;
    int32_t GetSocketError() const;
    bool IsError() const;
    QString GetErrorString();
    bool Is_Int_EZCalibrationApiDll() const;
    int32_t Get_TO_After_WriteData_EZCalibrationApiDll() const { return iEZCalibrationApiDll_WaitTimeAfterWriteData; }
    int64_t GetWriteDataTickCount() const { return cWriteDataTickCount.load(); }
    void ResetWriteDataTickCount() { cWriteDataTickCount.store(m_clock.nowMs()); }
    bool IsModbusTcpIp() const { return bModbusTcpIp; }

    // The serial transport, for tests and the I/O monitor; nullptr without one.
    TSerialIOClass *SerialTransport() const { return SerialIO.get(); }
    void SetClock(LinkClock clock) { m_clock = std::move(clock); }

private:
    enum class Transport { Serial, Library, Tcp };
    Transport Classify() const;

    int32_t CloseTransport();
    int32_t OpenSerial();
    int32_t OpenLibrary();
    void OpenClientSocket();
    void CloseClientSocket();
    void UnloadLibrary();
    int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int queueWaitMs);
    int32_t ReadFromQueue(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds,
                          int queueWaitMs);
    int32_t ReadFromLibrary(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds);
    bool LibraryConnected() const { return DllHandle && bEZCalibrationAPIinitialized; }

    QString strInterface;
    std::unique_ptr<TSerialIOClass> SerialIO;
    SerialSettings IO_SerialSettings;
    std::unique_ptr<IDynamicLibrary> DllHandle;
    TEZCOpenA EZCOpenA = nullptr;
    TEZCNoArgs EZCClose = nullptr;
    TEZCNoArgs EZCInitialize = nullptr;
    TEZCNoArgs EZCUninitialize = nullptr;
    TEZCWriteCalibrationData EZCWriteCalibrationData = nullptr;
    TEZCReadCalibrationData EZCReadCalibrationData = nullptr;
    TEZCNoArgs EZ_Program_Mode = nullptr;
    TEZCNoArgs EZCDefaultInit = nullptr;
    bool bEZCalibrationAPIinitialized = false;
    std::unique_ptr<TClientSocket> Socket;
    std::shared_ptr<TReadFunc> SocketReadEv;  // shared with a first read that waits unlocked
    bool bSocketConnected = false;
    std::atomic<int64_t> cWriteDataTickCount{0};
    int32_t iEZCalibrationApiDll_WaitTimeAfterWriteData;
    QString sErrorStr;
    bool bModbusTcpIp;
    LinkClock m_clock = LinkClock::System();
    // One caller of WriteData/ReadData at a time; the queries and Open/Close take it too, so a reader
    // thread never sees a transport that the main thread is replacing.
    mutable std::mutex m_ioMutex;
    // Set by every transport's data event and by WakeDataWait; outlives the transports it serves.
    const std::shared_ptr<TEvent> m_dataOrWake = std::make_shared<TEvent>(TEvent::Reset::Auto);
};
