#pragma once
#include <QString>

#include <cstdint>
#include <functional>

// What the interpreter and the reader thread need of a link: the calls of the communication object,
// so that one step of the protocol engine can be driven over a serial port, a TCP socket or the
// calibration library alike. ComObjectLink adapts TMyComObject to it.
class InterpreterLink
{
public:
    virtual ~InterpreterLink() = default;

    // Queues or sends the bytes; true when the link took them all. Every call, an empty one too,
    // restarts the link's answer timer.
    virtual bool WriteData(const char *data, uint32_t count) = 0;
    // Reads what has arrived (waiting at most a millisecond for it); sets bytesRead and ms, the
    // milliseconds since the last write (the calibration library adds its own time to ms instead).
    virtual int32_t ReadData(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms) = 0;
    // As ReadData, but takes only what has already arrived, without waiting for more.
    virtual int32_t ReadAvailable(char *buffer, uint32_t maximum, uint32_t &bytesRead, int32_t &ms)
    {
        return ReadData(buffer, maximum, bytesRead, ms);
    }
    // An idle reader blocks until bytes arrive, WakeDataWait is called or timeoutMs pass; links
    // without such an event say so and the reader sleeps instead.
    virtual bool SupportsDataWait() { return false; }
    // true when woken before the time was up.
    virtual bool WaitForData(int timeoutMs)
    {
        (void)timeoutMs;
        return false;
    }
    virtual void WakeDataWait() {}
    virtual void ResetWriteDataTickCount() = 0;

    virtual QString GetComPort() = 0;
    virtual bool IsComOpen() = 0;
    virtual bool IsSocketConnection() = 0;
    virtual int32_t SocketState() = 0;
    virtual bool IsError() = 0;
    virtual QString GetErrorString() = 0;
    virtual int32_t SetNewBaudrate(int32_t baudrate) = 0;
    virtual int32_t Open() = 0;
    virtual int32_t Close() = 0;
    // Runs task on the thread that owns the transport (the main thread for a TCP link), without
    // waiting for it; at once when the caller is that thread or there is no event loop.
    virtual void RunOnOwnerThread(std::function<void()> task) = 0;

    virtual bool Is_Int_EZCalibrationApiDll() = 0;
    virtual int32_t Get_TO_After_WriteData_EZCalibrationApiDll() = 0;
    virtual int32_t OpenEZCalibrationAPI() = 0;
    virtual int32_t CloseEZCalibrationAPI() = 0;
};
