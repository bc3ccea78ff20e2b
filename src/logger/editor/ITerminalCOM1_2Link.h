#pragma once
// What the pass-through terminal needs of the configuration window: whether the logger link is
// free, and the three jobs that carry its traffic.

#include <QString>

class ITerminalCOM1_2Link
{
public:
    virtual ~ITerminalCOM1_2Link() = default;
    // No job runs and a reader thread exists.
    virtual bool IsLoggerCmdDone() const = 0;
    // Sends data (with its leading blank) to the device on COM1 or COM2.
    virtual void SendData_COM1_2(const QString &data, bool bCOM1) = 0;
    // Sends one logger command as it stands.
    virtual void SendData_GenSeq(const QString &cmd) = 0;
    // Fetches what the device on COM1 or COM2 sent.
    virtual void ReadData_COM1_2(bool bCOM1) = 0;
};
