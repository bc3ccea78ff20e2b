#include "comm/SerialLink.h"

#include "comm/TSerialIOClass.h"
#include "core/ErrorCodes.h"

SerialLink::SerialLink(const QString &interfaceText) : TransportLink(interfaceText) {}

SerialLink::~SerialLink()
{
    std::lock_guard lock(m_mutex);
    m_io.reset();
}

int32_t SerialLink::Open()
{
    std::lock_guard lock(m_mutex);
    m_io.reset();
    m_settings = String2SerialSettings(m_interface);
    m_io = std::make_unique<TSerialIOClass>();
    m_io->ReadDataEvent.ForwardTo(m_dataOrWake);
    if (m_io->Init(m_settings, kQueueSize, kQueueSize) != 0)
        return ERROR_COM_OBJECT_INIT_SERIAL_FAILED;
    const int32_t result = m_io->Open();
    m_error = m_io->GetErrorString();
    if (result != 0)
        return ERROR_COM_OBJECT_OPEN_SERIAL_FAILED;
    m_io->CtrlPin(SETRTS);
    return 0;
}

int32_t SerialLink::Close()
{
    std::lock_guard lock(m_mutex);
    m_io.reset();
    return 0;
}

int32_t SerialLink::SetNewBaudrate(int32_t iBaudrate)
{
    std::lock_guard lock(m_mutex);
    if (!m_io)
        return ERROR_COM_OBJECT_INVALID_INTERFACE;
    // The port keeps the rate it runs at, and the link says so.
    if (m_io->ChangeBaudrate(iBaudrate, kQueueSize, kQueueSize) != 0)
        return ERROR_COM_OBJECT_OPEN_SERIAL_FAILED;
    // The interface string names the rate the port really runs at.
    m_settings.iBaudrate = iBaudrate;
    m_interface = SerialSettings2String(m_settings);
    return 0;
}

bool SerialLink::WriteData(const void *pData, int32_t iCount)
{
    ResetWriteDataTickCount();
    if (!pData || iCount <= 0)
        return false;
    std::lock_guard lock(m_mutex);
    return m_io && m_io->WriteData(pData, iCount);
}

int32_t SerialLink::Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs)
{
    std::lock_guard lock(m_mutex);
    if (!m_io)
        return ERROR_COM_OBJECT_NO_READ_EVENT;
    // Bytes left behind by a smaller earlier read are taken at once; the data event fires only for
    // new bytes.
    m_io->ReadWaiting(pBuffer, uMax, uBytesRead, waitMs);
    iMilliseconds = MsSinceWrite();
    return 0;
}

bool SerialLink::IsComOpen() const
{
    std::lock_guard lock(m_mutex);
    // A serial object whose Init or Open failed holds no open port.
    return m_io && m_io->IsPortOpen();
}

bool SerialLink::IsError() const
{
    std::lock_guard lock(m_mutex);
    return m_io && m_io->GetSystemError() != 0;
}

bool SerialLink::IsLost() const
{
    std::lock_guard lock(m_mutex);
    return m_io && m_io->IsLost();
}

QString SerialLink::GetErrorString()
{
    std::lock_guard lock(m_mutex);
    if (m_io && m_io->IsPortOpen() && m_io->GetSystemError() != 0)
        m_error = m_io->GetErrorString();
    return m_error;
}

QString SerialLink::GetComPort() const
{
    std::lock_guard lock(m_mutex);
    return m_interface;
}

LinkDescription SerialLink::Describe() const
{
    std::lock_guard lock(m_mutex);
    LinkDescription d;
    d.kind = LinkKind::Serial;
    d.interfaceText = m_interface;
    if (m_io) {
        d.comPortNo = m_io->GetComPortNo();
        d.baudrate = m_io->GetComPortBaudrate();
        d.framingShort = m_io->GetComPortFramingShort();
    }
    return d;
}
