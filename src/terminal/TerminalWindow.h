#pragma once
#include "devicefiles/DeviceWindowDetails.h"

#include <QString>

#include <cstdint>

class QWidget;

// What the main window hands to the terminal for one instrument; without Settings the terminal
// uses its own.
struct TTerminalDeviceDetails : TDeviceWindowDetails {
    QString sResetSeq_VAREK;
    QString sResetSeq_MODBUS_RTU;
    QString sLanguage = QStringLiteral("DEU");  // the language marker of the caller's window
};

// The terminal window as the main window uses it; tests of the main window put their own in its place.
class ITerminalWindow
{
public:
    virtual ~ITerminalWindow() = default;
    virtual QWidget *Window() = 0;
    virtual void SetPollIntervall(uint32_t uPollIntervall) = 0;
    // The ultrasonic family's access code for the firmware update and the protocol switch.
    virtual void SetFamilyAccessCode(int32_t /*code*/) {}
    virtual void EnableBaudSelect() = 0;
    virtual void DisableBaudSelect() = 0;
    virtual void SetDeviceDetails(const TTerminalDeviceDetails &details) = 0;
    // Shows the terminal modally; 1 when it switched the instrument's protocol.
    virtual int ShowModal() = 0;
};
