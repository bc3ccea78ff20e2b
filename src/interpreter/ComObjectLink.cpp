/*
 * Forwards the interpreter's link calls one to one to the communication object and returns its
 * results unchanged, so errors and timeouts are the object's own. The adapter keeps no state
 * besides the pointer, which is used without a null check and must therefore be valid from
 * construction on. Only the handing over of tasks to the application's thread has logic of its
 * own.
 */
#include "interpreter/ComObjectLink.h"

#include "comm/TMyComObject.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

ComObjectLink::ComObjectLink(TMyComObject *comObject) : m_com(comObject) {}

ComObjectLink::~ComObjectLink() = default;

// The object takes a signed length, so count must not exceed 2147483647.
bool ComObjectLink::WriteData(const char *data, uint32_t count) { return m_com->WriteData(data, int32_t(count)); }

int32_t ComObjectLink::ReadData(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms)
{
    return m_com->ReadData(buffer, maximum, bytesRead, ms);
}

int32_t ComObjectLink::ReadAvailable(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms)
{
    return m_com->ReadAvailable(buffer, maximum, bytesRead, ms);
}

bool ComObjectLink::WaitForData(int timeoutMs) { return m_com->WaitForData(timeoutMs); }

void ComObjectLink::WakeDataWait() { m_com->WakeDataWait(); }

void ComObjectLink::ResetWriteDataTickCount() { m_com->ResetWriteDataTickCount(); }

QString ComObjectLink::GetComPort() { return m_com->GetComPort(); }

bool ComObjectLink::IsComOpen() { return m_com->IsComOpen(); }

bool ComObjectLink::IsSocketConnection() { return m_com->IsSocketConnection(); }

int32_t ComObjectLink::SocketState() { return m_com->SocketState(); }

bool ComObjectLink::IsError() { return m_com->IsError(); }

QString ComObjectLink::GetErrorString() { return m_com->GetErrorString(); }

int32_t ComObjectLink::SetNewBaudrate(int32_t baudrate) { return m_com->SetNewBaudrate(baudrate); }

int32_t ComObjectLink::Open() { return m_com->Open(); }

int32_t ComObjectLink::Close() { return m_com->Close(); }

void ComObjectLink::RunOnOwnerThread(std::function<void()> task)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Already on the application's thread, or without an application, the task has finished when
    // this returns.
    if (!app || QThread::currentThread() == app->thread()) {
        task();
        return;
    }
    // From another thread the call returns at once and the task runs later in the application's
    // event loop, so whatever it captures must live until then.
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

bool ComObjectLink::Is_Int_EZCalibrationApiDll() { return m_com->Is_Int_EZCalibrationApiDll(); }

int32_t ComObjectLink::Get_TO_After_WriteData_EZCalibrationApiDll()
{
    return m_com->Get_TO_After_WriteData_EZCalibrationApiDll();
}

int32_t ComObjectLink::OpenEZCalibrationAPI() { return m_com->OpenEZCalibrationAPI(); }

int32_t ComObjectLink::CloseEZCalibrationAPI() { return m_com->CloseEZCalibrationAPI(); }
