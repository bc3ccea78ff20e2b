#pragma once
#include "interpreter/InterpreterLink.h"


class TMyComObject;

// The communication object seen through the interpreter's link interface. The object stays owned
// by its window; this adapter must not outlive it.
class ComObjectLink : public InterpreterLink
{
public:
    explicit ComObjectLink(TMyComObject *comObject);
    ~ComObjectLink() override;

    TMyComObject *ComObject() const { return m_com; }

    bool WriteData(const char *data, uint32_t count) override;
    int32_t ReadData(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms) override;
    int32_t ReadAvailable(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms) override;
    bool SupportsDataWait() override { return true; }
    bool WaitForData(int timeoutMs) override;
    void WakeDataWait() override;
    void ResetWriteDataTickCount() override;
    QString GetComPort() override;
    bool IsComOpen() override;
    bool IsSocketConnection() override;
    int32_t SocketState() override;
    bool IsError() override;
    QString GetErrorString() override;
    int32_t SetNewBaudrate(int32_t baudrate) override;
    int32_t Open() override;
    int32_t Close() override;
    // The application's thread runs the socket; tasks are queued to it.
    void RunOnOwnerThread(std::function<void()> task) override;
    bool Is_Int_EZCalibrationApiDll() override;
    int32_t Get_TO_After_WriteData_EZCalibrationApiDll() override;
    int32_t OpenEZCalibrationAPI() override;
    int32_t CloseEZCalibrationAPI() override;

private:
    TMyComObject *m_com;
};
