#pragma once
#include "comm/ComLink.h"
#include "comm/LinkClock.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class TransportLink;
class SerialLink;
class TcpLink;
class CalibrationLibraryLink;
class TSerialIOClass;

// The link to one instrument as the windows create it: the interface string picks the transport
// (a serial port, a TCP client or the calibration library), and every call goes to it.
//
// Threads: the main thread creates, opens, closes and destroys the object and runs the socket's
// events (TCP Open and Close need the thread that runs Qt's event loop). WriteData, ReadData and the
// queries may be called from the reader thread and the main thread; each transport serialises them,
// so its receive FIFO keeps a single reader.
class TMyComObject final : public ComLink
{
public:
    static constexpr int32_t kSerialQueueSize = 4098;

    explicit TMyComObject(const QString &strInterface, int32_t iWaitTimeAfterWriteData = 1000,
                          bool bModbusTcpIp = false);
    ~TMyComObject() override;
    TMyComObject(const TMyComObject &) = delete;
    TMyComObject &operator=(const TMyComObject &) = delete;

    int32_t Open() override;
    int32_t Close() override;
    int32_t SetNewBaudrate(int32_t iBaudrate) override;
    bool WriteData(const void *pData, int32_t iCount) override;
    bool WriteData(const QByteArray &data) { return WriteData(data.constData(), int32_t(data.size())); }
    int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs) override;
    bool WaitForData(int timeoutMs) override;
    void WakeDataWait() override;
    void ResetWriteDataTickCount() override;
    int32_t BeginSession() override { return OpenEZCalibrationAPI(); }
    int32_t EndSession() override { return CloseEZCalibrationAPI(); }
    void RunOnOwnerThread(std::function<void()> task) override;
    int32_t OpenEZCalibrationAPI();
    int32_t CloseEZCalibrationAPI();

    QString GetComPort() const override;
    int32_t GetComPortNo() const { return Describe().comPortNo; }
    int32_t GetComPortBaudrate() const { return Describe().baudrate; }
    QString GetComPortFramingShort() const { return Describe().framingShort; }
    bool IsComOpen() const override;
    bool IsSocketConnection() const;
    int32_t SocketState() const override;
    int32_t GetSocketError() const;
    bool IsError() const override;
    bool IsLost() const override;
    QString GetErrorString() override;
    LinkDescription Describe() const override;
    LinkCapabilities Capabilities() const override;
    bool Is_Int_EZCalibrationApiDll() const;
    int32_t Get_TO_After_WriteData_EZCalibrationApiDll() const { return iEZCalibrationApiDll_WaitTimeAfterWriteData; }
    int64_t GetWriteDataTickCount() const;
    bool IsModbusTcpIp() const { return bModbusTcpIp; }

    // The serial transport, for tests and the I/O monitor; nullptr without one.
    TSerialIOClass *SerialTransport() const;
    void SetClock(LinkClock clock);

private:
    std::unique_ptr<TransportLink> m_link;
    // The one of these that m_link is, known from its creation.
    SerialLink *m_serial = nullptr;
    TcpLink *m_tcp = nullptr;
    CalibrationLibraryLink *m_library = nullptr;
    const int32_t iEZCalibrationApiDll_WaitTimeAfterWriteData;
    const bool bModbusTcpIp;
};
