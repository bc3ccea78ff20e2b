#pragma once
#include "core/AutoDetectResult.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

// What a window for one instrument (terminal, logger configuration) gets from the main window: its
// results row and the values of its device description, with the main window's timeouts.
struct TDeviceWindowDetails {
    TAutoDetectDevPara DevPara;
    std::optional<TInterpreterSettings> Settings;  // none: no description matched the instrument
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
};
