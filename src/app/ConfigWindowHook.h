#pragma once
#include "devicefiles/DeviceWindowDetails.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the main window hands to the logger configuration window: a results row (or the offline
// record) with the settings and values of its device description.
struct TConfigDeviceDetails : TDeviceWindowDetails {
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
