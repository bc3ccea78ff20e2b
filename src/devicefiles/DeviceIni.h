#pragma once
#include "core/TMemIniFile.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "devicefiles/TErrorLogFile.h"

// The interpreter part of a description file (every section but the program section).
namespace DeviceIni {

// Reads the interpreter part into a fresh record (the lists are appended to). The log is emptied
// first when bDelErrFile is set, created when missing, and gets one block for sFileName when a key
// was missing or an entry was rejected. Always 0: the caller goes on with whatever was read.
int32_t ReadDeviceINI(const TMemIniFile &ini, const QString &sFileName, TDeviceParam &para, bool bDelErrFile,
                      const TErrorLogFile &log);

// Writes the whole interpreter part on top of the document's content.
void WriteDeviceINI(TMemIniFile &ini, const TDeviceParam &para);

}  // namespace DeviceIni
