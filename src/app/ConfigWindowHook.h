#pragma once
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the main window hands to the logger configuration window: a results row (or the offline
// record) with the settings and values of its device description.
struct TConfigDeviceDetails {
    TAutoDetectDevPara DevPara;
    std::optional<TInterpreterSettings> Settings;  // none: no description matched the logger
    int32_t iPW4CI = 861;
    int32_t iDisableCI = 0;
    int32_t iPW4FB = 861;
    int32_t iBaudrate4Bootloader = 9600;
    QString sCmd4SavePara;
    QString sFW_File_Extension;
    QString sFileNamePart;
    int32_t iCmdValue4SavePara = 0;
    int32_t iTimeoutRead = 500;
    int32_t iTimeoutWrite = 500;
    int32_t iDelayTimeAfterCmd = 20;
    bool bVKR_Dev_Available = false;
    bool bVKR_ReadCfg = true;
    bool bSerNoPageVisible = false;
};

// The logger configuration window as the main window uses it. Its layers sit above this one, so
// the window registers itself here at start.
class IConfigWindow
{
public:
    virtual ~IConfigWindow() = default;
    virtual void SetDeviceDetails(const TConfigDeviceDetails &details) = 0;
    virtual int ShowModal() = 0;
};

// The configuration window in force; nullptr until the window registers.
IConfigWindow *ConfigForm();
// Registers w (not owned); nullptr unregisters it.
void SetConfigForm(IConfigWindow *w);
