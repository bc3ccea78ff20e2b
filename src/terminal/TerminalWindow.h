#pragma once
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

// What the main window hands to the terminal for one instrument.
struct TTerminalDeviceDetails {
    TAutoDetectDevPara DevPara;
    std::optional<TInterpreterSettings> Settings;  // none: the terminal uses its own
    int32_t iPW4CI = 861;
    int32_t iDisableCI = 0;
    int32_t iPW4FB = 861;
    int32_t iBaudrate4Bootloader = 9600;
    QString sCmd4SavePara;
    QString sFW_File_Extension;
    QString sFileNamePart;
    QString sResetSeq_VAREK;
    QString sResetSeq_MODBUS_RTU;
    int32_t iCmdValue4SavePara = 0;
    int32_t iTimeoutRead = 500;
    int32_t iTimeoutWrite = 500;
    int32_t iDelayTimeAfterCmd = 20;
    QString sLanguage = QStringLiteral("DEU");  // the language marker of the caller's window
};

// The terminal window as the main window uses it; tests of the main window put their own in its place.
class ITerminalWindow
{
public:
    virtual ~ITerminalWindow() = default;
    virtual QWidget *Window() = 0;
    virtual void SetPollIntervall(uint32_t uPollIntervall) = 0;
    virtual void EnableBaudSelect() = 0;
    virtual void DisableBaudSelect() = 0;
    virtual void SetDeviceDetails(const TTerminalDeviceDetails &details) = 0;
    // Shows the terminal modally; 1 when it switched the instrument's protocol.
    virtual int ShowModal() = 0;
};
