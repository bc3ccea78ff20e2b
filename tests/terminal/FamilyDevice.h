#pragma once
// An instrument of the ultrasonic family with ID 00 on a serial COM port at 9600 Bd, as the search
// reports it; the terminal polls its live values.
#include "interpreter/ProductData.h"
#include "terminal/TerminalWindow.h"

inline TTerminalDeviceDetails FamilyDevice(const QString &protocol, int comPort)
{
    TTerminalDeviceDetails d;
    d.DevPara.sName = QString::fromLatin1(ProductData::kDeviceNames[0].name.data(),
                                          qsizetype(ProductData::kDeviceNames[0].name.size()));
    d.DevPara.sInterpreter = protocol;
    d.DevPara.sPort = QStringLiteral("COM%1").arg(comPort);
    d.DevPara.sBaudrate = QStringLiteral("9600");
    d.DevPara.iDatabits = 8;
    d.DevPara.sId = QStringLiteral("00");
    d.DevPara.sTT = QStringLiteral("0");
    d.iTimeoutRead = 300;
    d.iTimeoutWrite = 300;
    d.iDelayTimeAfterCmd = 0;
    return d;
}
