/*
 * Picks one transport from the interface string and forwards the link calls to it. The constructor
 * keeps that transport under two pointers: m_link owns it and serves the calls that all transports
 * share, while m_serial, m_library or m_tcp reaches what only one kind offers. Calls of the second
 * sort test their pointer first and fall back to 0, false or nullptr, so callers need not know
 * which transport they got.
 */
#include "comm/TMyComObject.h"

#include "comm/CalibrationLibraryLink.h"
#include "comm/SerialLink.h"
#include "comm/TcpLink.h"
#include "core/InterfaceStrings.h"

TMyComObject::TMyComObject(const QString &strInterface, int32_t iWaitTimeAfterWriteData, bool bModbusTcpIp)
    : iEZCalibrationApiDll_WaitTimeAfterWriteData(iWaitTimeAfterWriteData), bModbusTcpIp(bModbusTcpIp)
{
    // The order matters: whatever neither test answers with 1 goes to TcpLink, so an unknown
    // string is not refused here.
    if (IsCommSerial(strInterface) == 1) {
        auto link = std::make_unique<SerialLink>(strInterface);
        // Taken before the move, which leaves link empty. The object itself stays where it is, so
        // the pointer holds as long as m_link owns it.
        m_serial = link.get();
        m_link = std::move(link);
    } else if (IsCommEzCalibrationApiDll(strInterface) == 1) {
        auto link = std::make_unique<CalibrationLibraryLink>(strInterface, iWaitTimeAfterWriteData);
        m_library = link.get();
        m_link = std::move(link);
    } else {
        auto link = std::make_unique<TcpLink>(strInterface, bModbusTcpIp);
        m_tcp = link.get();
        m_link = std::move(link);
    }
}

// Defined here because destroying m_link needs the complete TransportLink, which the header only
// declares.
TMyComObject::~TMyComObject() = default;

int32_t TMyComObject::Open() { return m_link->Open(); }
int32_t TMyComObject::Close() { return m_link->Close(); }
int32_t TMyComObject::SetNewBaudrate(int32_t iBaudrate) { return m_link->SetNewBaudrate(iBaudrate); }
bool TMyComObject::WriteData(const void *pData, int32_t iCount) { return m_link->WriteData(pData, iCount); }

int32_t TMyComObject::Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs)
{
    return m_link->Read(pBuffer, uMax, uBytesRead, iMilliseconds, waitMs);
}

bool TMyComObject::WaitForData(int timeoutMs) { return m_link->WaitForData(timeoutMs); }
void TMyComObject::WakeDataWait() { m_link->WakeDataWait(); }
void TMyComObject::ResetWriteDataTickCount() { m_link->ResetWriteDataTickCount(); }
void TMyComObject::RunOnOwnerThread(std::function<void()> task) { m_link->RunOnOwnerThread(std::move(task)); }

// BeginSession and EndSession end up in this pair, so both give 0 on a serial or TCP link.
int32_t TMyComObject::OpenEZCalibrationAPI() { return m_library ? m_library->OpenEZCalibrationAPI() : 0; }
int32_t TMyComObject::CloseEZCalibrationAPI() { return m_library ? m_library->CloseEZCalibrationAPI() : 0; }

QString TMyComObject::GetComPort() const { return m_link->GetComPort(); }
bool TMyComObject::IsComOpen() const { return m_link->IsComOpen(); }
bool TMyComObject::IsSocketConnection() const { return m_tcp && m_tcp->IsSocketConnection(); }
int32_t TMyComObject::SocketState() const { return m_link->SocketState(); }
// 0 is also the answer for a link without a socket, so it does not prove a connection.
int32_t TMyComObject::GetSocketError() const { return m_tcp ? m_tcp->GetSocketError() : 0; }
bool TMyComObject::IsError() const { return m_link->IsError(); }

bool TMyComObject::IsLost() const { return m_link->IsLost(); }
QString TMyComObject::GetErrorString() { return m_link->GetErrorString(); }
LinkDescription TMyComObject::Describe() const { return m_link->Describe(); }
LinkCapabilities TMyComObject::Capabilities() const { return m_link->Capabilities(); }
bool TMyComObject::Is_Int_EZCalibrationApiDll() const { return m_library && m_library->IsLoaded(); }
int64_t TMyComObject::GetWriteDataTickCount() const { return m_link->GetWriteDataTickCount(); }
TSerialIOClass *TMyComObject::SerialTransport() const { return m_serial ? m_serial->Transport() : nullptr; }
void TMyComObject::SetClock(LinkClock clock) { m_link->SetClock(std::move(clock)); }
