#pragma once
// What the main window hands the configuration window for a logger found on a pty mapped to a
// COM port: the maker's protocol at 19200 Bd, bus ID 01, the logger's own framing.
#include "app/ConfigWindowHook.h"
#include "logger/transfer/VkrCfgTransfer.h"

inline TConfigDeviceDetails PtyLoggerDetails(int comPort, bool readCfgOnShow)
{
    TConfigDeviceDetails details;
    details.DevPara.sId = QStringLiteral("01");
    details.DevPara.sInterpreter = QStringLiteral("VAREK");
    details.DevPara.sSW_Version = QStringLiteral("6.05");
    details.DevPara.sPort = QStringLiteral("COM%1").arg(comPort);
    details.DevPara.sBaudrate = QStringLiteral("19200");
    details.DevPara.iDatabits = 8;
    details.Settings = VkrDefaultLoggerSettings();
    details.iTimeoutRead = 600;
    details.iTimeoutWrite = 700;
    details.iDelayTimeAfterCmd = 0;
    details.bVKR_Dev_Available = true;
    details.bVKR_ReadCfg = readCfgOnShow;
    return details;
}
