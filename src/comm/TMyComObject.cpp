#include "comm/TMyComObject.h"

#include "comm/DynamicLibrary.h"
#include "comm/TClientSocket.h"
#include "comm/TReadFunc.h"
#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"
#include "core/InterfaceStrings.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr int kSocketCloseWaitMs = 10;
constexpr int kSocketCloseWaitRounds = 100;
constexpr int kSocketSendTimeoutMs = 1000;
constexpr int kLibraryFailedCallMs = 25;

int TcpPortOf(const QString &strInterface)
{
    const QByteArray text = GetPortNo(strInterface).toLatin1();
    int port = 0;
    const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), port);
    if (text.isEmpty() || ec != std::errc() || end != text.constData() + text.size() || port < 0 || port > 65535)
        return TMyComObject::kDefaultTcpPort;
    return port;
}

struct EntryPoint
{
    const char *name;
    int32_t missingCode;
};

constexpr EntryPoint kEntryPoints[] = {
    {"EZCOpenA", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED},
    {"EZCClose", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED},
    {"EZCWriteCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED},
    {"EZCReadCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED},
    {"EZCInitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED},
    {"EZCUninitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED},
    {"EZ_Program_Mode", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED},
    {"EZCDefaultInit", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED},
};

template <typename Fn>
Fn As(void *symbol)
{
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

TMyComObject::TMyComObject(const QString &strInterface, int32_t iWaitTimeAfterWriteData, bool bModbusTcpIp)
    : strInterface(strInterface), iEZCalibrationApiDll_WaitTimeAfterWriteData(iWaitTimeAfterWriteData),
      bModbusTcpIp(bModbusTcpIp)
{
}

TMyComObject::~TMyComObject()
{
    std::lock_guard lock(m_ioMutex);
    SerialIO.reset();
    CloseClientSocket();
    bSocketConnected = false;
    UnloadLibrary();
}

TMyComObject::Transport TMyComObject::Classify() const
{
    if (IsCommSerial(strInterface) == 1)
        return Transport::Serial;
    if (IsCommEzCalibrationApiDll(strInterface) == 1)
        return Transport::Library;
    return Transport::Tcp;
}

// ---- open and close -------------------------------------------------------------------------------

int32_t TMyComObject::Open()
{
    std::lock_guard lock(m_ioMutex);
    CloseTransport();
    switch (Classify()) {
    case Transport::Serial: return OpenSerial();
    case Transport::Library: return OpenLibrary();
    case Transport::Tcp: OpenClientSocket(); return 0;
    }
    return 0;
}

int32_t TMyComObject::Close()
{
    std::lock_guard lock(m_ioMutex);
    return CloseTransport();
}

int32_t TMyComObject::CloseTransport()
{
    switch (Classify()) {
    case Transport::Serial: SerialIO.reset(); break;
    case Transport::Library: break;  // the library stays loaded
    case Transport::Tcp: CloseClientSocket(); break;
    }
    return 0;
}

int32_t TMyComObject::OpenSerial()
{
    IO_SerialSettings = String2SerialSettings(strInterface);
    const SerialSettings &s = IO_SerialSettings;
    SerialIO = std::make_unique<TSerialIOClass>();
    SerialIO->ReadDataEvent.ForwardTo(m_dataOrWake);
    if (SerialIO->Init(s.iComPort, s.iBaudrate, s.iParity, s.iDataBits, s.iStopBits, s.iFlowControl,
                       s.iFlowControlDtr, kSerialQueueSize, kSerialQueueSize, s.bOverlappedIO, s.ReadIntervalTimeout,
                       s.ReadTotalTimeoutMultiplier, s.ReadTotalTimeoutConstant, s.WriteTotalTimeoutMultiplier,
                       s.WriteTotalTimeoutConstant) != 0)
        return ERROR_COM_OBJECT_INIT_SERIAL_FAILED;
    const int32_t result = SerialIO->Open();
    sErrorStr = SerialIO->GetErrorString();
    if (result != 0)
        return ERROR_COM_OBJECT_OPEN_SERIAL_FAILED;
    SerialIO->CtrlPin(SETRTS);
    return 0;
}

int32_t TMyComObject::OpenLibrary()
{
    UnloadLibrary();
    DllHandle = CreateDynamicLibrary();
    if (!DllHandle->Load(ResolveLibraryPath(strInterface), sErrorStr)) {
        DllHandle.reset();
        return ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED;
    }
    void *symbols[std::size(kEntryPoints)] = {};
    for (std::size_t i = 0; i < std::size(kEntryPoints); ++i) {
        symbols[i] = DllHandle->Resolve(kEntryPoints[i].name);
        if (!symbols[i]) {
            // A library without all its entry points is of no use and is never called.
            DllHandle.reset();
            return kEntryPoints[i].missingCode;
        }
    }
    EZCOpenA = As<TEZCOpenA>(symbols[0]);
    EZCClose = As<TEZCNoArgs>(symbols[1]);
    EZCWriteCalibrationData = As<TEZCWriteCalibrationData>(symbols[2]);
    EZCReadCalibrationData = As<TEZCReadCalibrationData>(symbols[3]);
    EZCInitialize = As<TEZCNoArgs>(symbols[4]);
    EZCUninitialize = As<TEZCNoArgs>(symbols[5]);
    EZ_Program_Mode = As<TEZCNoArgs>(symbols[6]);
    EZCDefaultInit = As<TEZCNoArgs>(symbols[7]);
    return 0;
}

void TMyComObject::UnloadLibrary()
{
    if (LibraryConnected()) {
        EZCClose();
        EZCUninitialize();
    }
    bEZCalibrationAPIinitialized = false;
    DllHandle.reset();
    EZCOpenA = nullptr;
    EZCClose = EZCInitialize = EZCUninitialize = EZ_Program_Mode = EZCDefaultInit = nullptr;
    EZCWriteCalibrationData = nullptr;
    EZCReadCalibrationData = nullptr;
}

void TMyComObject::OpenClientSocket()
{
    SocketReadEv = std::make_shared<TReadFunc>();
    SocketReadEv->bEnableKeepAlive = true;
    SocketReadEv->iKeepAliveTime = 1000;
    SocketReadEv->iKeepAliveInterval = 1000;
    SocketReadEv->ConnectEvent.ResetEvent();
    SocketReadEv->ReadDataEvent.ForwardTo(m_dataOrWake);
    SocketReadEv->ConnectEvent.ForwardTo(m_dataOrWake);
    Socket = std::make_unique<TClientSocket>(SocketReadEv.get());
    if (!Socket->Open(GetIp(strInterface), quint16(TcpPortOf(strInterface)))) {
        Socket.reset();
        SocketReadEv.reset();
    }
    bSocketConnected = false;
    sErrorStr = SocketReadEv ? SocketReadEv->ErrorString() : QString();
}

void TMyComObject::CloseClientSocket()
{
    if (!Socket) {
        SocketReadEv.reset();
        return;
    }
    Socket->Close();
    for (int i = 0; i < kSocketCloseWaitRounds && Socket->IsActive(); ++i)
        m_clock.sleepMs(kSocketCloseWaitMs);
    Socket.reset();
    SocketReadEv.reset();
}

int32_t TMyComObject::SetNewBaudrate(int32_t iBaudrate)
{
    std::lock_guard lock(m_ioMutex);
    if (Classify() != Transport::Serial || !SerialIO)
        return ERROR_COM_OBJECT_INVALID_INTERFACE;
    const SerialSettings &s = IO_SerialSettings;
    const auto init = [&](int32_t rate) {
        return SerialIO->Init(s.iComPort, rate, s.iParity, s.iDataBits, s.iStopBits, s.iFlowControl, s.iFlowControlDtr,
                              kSerialQueueSize, kSerialQueueSize, s.bOverlappedIO, s.ReadIntervalTimeout,
                              s.ReadTotalTimeoutMultiplier, s.ReadTotalTimeoutConstant, s.WriteTotalTimeoutMultiplier,
                              s.WriteTotalTimeoutConstant);
    };
    if (init(iBaudrate) != 0 || SerialIO->ReInitWhilePortIsOpen() != 0) {
        // The port keeps the rate it runs at, and the object says so.
        if (init(s.iBaudrate) == 0)
            SerialIO->ReInitWhilePortIsOpen();
        return ERROR_COM_OBJECT_OPEN_SERIAL_FAILED;
    }
    // The interface string names the rate the port really runs at.
    IO_SerialSettings.iBaudrate = iBaudrate;
    strInterface = SerialSettings2String(IO_SerialSettings);
    return 0;
}

// ---- data -----------------------------------------------------------------------------------------

bool TMyComObject::WriteData(const void *pData, int32_t iCount)
{
    std::lock_guard lock(m_ioMutex);
    cWriteDataTickCount.store(m_clock.nowMs());
    if (!pData || iCount <= 0)
        return false;
    if (SerialIO)
        return SerialIO->WriteData(pData, iCount);
    if (Socket) {
        if (!SocketReadEv || SocketReadEv->SocketState() != 3 || SocketReadEv->SocketError() != 0)
            return false;
        return Socket->SendAll(pData, iCount, kSocketSendTimeoutMs);
    }
    if (LibraryConnected())
        return EZCWriteCalibrationData(static_cast<const uint8_t *>(pData), iCount) == 0;
    return false;
}

int32_t TMyComObject::ReadData(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds)
{
    return Read(pBuffer, uMax, uBytesRead, iMilliseconds, 1);
}

int32_t TMyComObject::ReadAvailable(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds)
{
    return Read(pBuffer, uMax, uBytesRead, iMilliseconds, 0);
}

int32_t TMyComObject::Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int queueWaitMs)
{
    std::unique_lock lock(m_ioMutex);
    if (Socket && SocketReadEv && !bSocketConnected) {
        // The wait runs unlocked: the main thread may query the link meanwhile and must not hold up
        // the socket events this wait is for.
        bSocketConnected = true;
        const std::shared_ptr<TReadFunc> receiver = SocketReadEv;
        lock.unlock();
        const TEvent::WaitResult waited = receiver->ConnectEvent.Wait(kFirstSocketReadWaitMs);
        const int32_t error = receiver->SocketError();
        if (waited == TEvent::WaitResult::Signaled)
            return error;
        return error != 0 ? error : ERRCOM_CLIENTSOCKET_CONNECT_TIMEOUT;
    }
    if (SerialIO || (Socket && SocketReadEv))
        return ReadFromQueue(pBuffer, uMax, uBytesRead, iMilliseconds, queueWaitMs);
    return ReadFromLibrary(pBuffer, uMax, uBytesRead, iMilliseconds);
}

int32_t TMyComObject::ReadFromQueue(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds,
                                    int queueWaitMs)
{
    TEvent &dataEvent = SerialIO ? SerialIO->ReadDataEvent : SocketReadEv->ReadDataEvent;
    const auto take = [&] {
        return SerialIO ? SerialIO->ReadData(pBuffer, uMax, uBytesRead) : SocketReadEv->Read(pBuffer, uMax, uBytesRead);
    };
    // Bytes left behind by a smaller earlier read are taken at once; the data event fires only for
    // new bytes.
    uBytesRead = 0;
    if (!take() && queueWaitMs > 0 && dataEvent.Wait(queueWaitMs) == TEvent::WaitResult::Signaled)
        take();
    int32_t result = 0;
    if (!SerialIO && SocketReadEv->SocketError() != 0)
        result = SocketReadEv->SocketError();
    iMilliseconds = int32_t(m_clock.nowMs() - cWriteDataTickCount.load());
    return result;
}

int32_t TMyComObject::ReadFromLibrary(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds)
{
    if (!LibraryConnected())
        return ERROR_COM_OBJECT_NO_READ_EVENT;
    const int64_t sinceWrite = m_clock.nowMs() - cWriteDataTickCount.load();
    if (sinceWrite < kLibraryReadPauseMs)
        m_clock.sleepMs(int(kLibraryReadPauseMs - sinceWrite));
    uBytesRead = 0;
    const uint32_t maximum = std::min(uMax, kLibraryReadMax);
    uint8_t *buffer = static_cast<uint8_t *>(pBuffer);
    const int64_t before = m_clock.nowMs();
    const int32_t rc = EZCReadCalibrationData(buffer, int32_t(maximum));
    const int64_t took = m_clock.nowMs() - before;
    iMilliseconds += int32_t(took == 0 && rc != 0 ? kLibraryFailedCallMs : took);
    if (rc != 0)
        return ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED;
    if (const void *cr = std::memchr(buffer, '\r', maximum))
        uBytesRead = uint32_t(static_cast<const uint8_t *>(cr) - buffer) + 1;
    return 1;
}

// ---- library connection ---------------------------------------------------------------------------

int32_t TMyComObject::OpenEZCalibrationAPI()
{
    std::lock_guard lock(m_ioMutex);
    if (!DllHandle)
        return 0;
    if (const int32_t rc = EZCInitialize(); rc != 0)
        return rc;
    if (EZCOpenA("", 65535) != 0) {
        EZCUninitialize();  // the connection never came up
        return ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED;
    }
    bEZCalibrationAPIinitialized = true;
    return 0;
}

int32_t TMyComObject::CloseEZCalibrationAPI()
{
    std::lock_guard lock(m_ioMutex);
    if (!DllHandle)
        return 0;
    if (bEZCalibrationAPIinitialized) {
        if (EZCClose() != 0)
            return ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED;
        if (EZCUninitialize() != 0)
            return ERROR_COM_OBJECT_EZCALIBRATION_API_UNINIT_FAILED;
        bEZCalibrationAPIinitialized = false;
    }
    UnloadLibrary();
    return 0;
}

// ---- queries --------------------------------------------------------------------------------------

QString TMyComObject::GetComPort() const
{
    std::lock_guard lock(m_ioMutex);
    return strInterface;
}

int32_t TMyComObject::GetComPortNo() const
{
    std::lock_guard lock(m_ioMutex);
    return SerialIO ? SerialIO->GetComPortNo() : -1;
}

int32_t TMyComObject::GetComPortBaudrate() const
{
    std::lock_guard lock(m_ioMutex);
    return SerialIO ? SerialIO->GetComPortBaudrate() : -1;
}

QString TMyComObject::GetComPortFramingShort() const
{
    std::lock_guard lock(m_ioMutex);
    return SerialIO ? SerialIO->GetComPortFramingShort() : QString();
}

bool TMyComObject::IsComOpen() const
{
    std::lock_guard lock(m_ioMutex);
    // A serial object whose Init or Open failed holds no open port.
    return (SerialIO && SerialIO->IsPortOpen()) || Socket != nullptr || LibraryConnected();
}

bool TMyComObject::IsSocketConnection() const
{
    std::lock_guard lock(m_ioMutex);
    return Socket != nullptr;
}

int32_t TMyComObject::SocketState() const
{
    std::lock_guard lock(m_ioMutex);
    return SocketReadEv ? SocketReadEv->SocketState() : -1;
}

int32_t TMyComObject::GetSocketError() const
{
    std::lock_guard lock(m_ioMutex);
    return SocketReadEv ? SocketReadEv->SocketError() : 0;
}

bool TMyComObject::IsError() const
{
    std::lock_guard lock(m_ioMutex);
    return (SocketReadEv && SocketReadEv->SocketError() != 0) || (SerialIO && SerialIO->GetSystemError() != 0);
}

QString TMyComObject::GetErrorString()
{
    std::lock_guard lock(m_ioMutex);
    if (Socket && SocketReadEv)
        sErrorStr = SocketReadEv->ErrorString();
    else if (SerialIO && SerialIO->IsPortOpen() && !SerialIO->IsServing() && SerialIO->GetSystemError() != 0)
        sErrorStr = SerialIO->GetDevicePath() + QStringLiteral(" : ") + SystemErrorText(SerialIO->GetSystemError());
    return sErrorStr;
}

bool TMyComObject::Is_Int_EZCalibrationApiDll() const
{
    std::lock_guard lock(m_ioMutex);
    return DllHandle != nullptr;
}
