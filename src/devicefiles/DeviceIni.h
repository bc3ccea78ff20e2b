#pragma once
#include "core/TMemIniFile.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "devicefiles/TErrorLogFile.h"

// The error-log line for a description that began with a UTF-8 byte-order mark (UTF-8 text).
inline constexpr char kIniBomLogText[] =
    "Die Datei beginnt mit einer UTF-8-Kennung (BOM); sie wurde übersprungen und der Inhalt als Windows-1252 "
    "gelesen.";

// The interpreter part of a description file (every section but the program section).
namespace DeviceIni {

// Reads the interpreter part into a fresh record (the lists are appended to). The log is emptied
// first when bDelErrFile is set, created when missing, and gets one block for sFileName when a key
// was missing, an entry was rejected or the file began with a byte-order mark. Always 0: the caller goes on with whatever was read.
int32_t ReadDeviceINI(const TMemIniFile &ini, const QString &sFileName, TDeviceParam &para, bool bDelErrFile,
                      const TErrorLogFile &log);

// Writes the whole interpreter part on top of the document's content.
void WriteDeviceINI(TMemIniFile &ini, const TDeviceParam &para);

}  // namespace DeviceIni
