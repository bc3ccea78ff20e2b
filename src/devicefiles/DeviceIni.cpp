/*
 * Reads and writes the interpreter part of a description by running the section and list functions
 * in turn on one document and one record. Reading gathers the errors of its steps and hands them
 * to the log in one call at the end; writing reports nothing.
 */
#include "devicefiles/DeviceIni.h"

#include "devicefiles/DeviceIniLists.h"
#include "devicefiles/DeviceIniSettings.h"

namespace DeviceIni {

int32_t ReadDeviceINI(const TMemIniFile &ini, const QString &sFileName, TDeviceParam &para, bool bDelErrFile,
                      const TErrorLogFile &log)
{
    if (bDelErrFile)
        log.Clear();
    else
        log.Prepare();

    TDevIniErrorList errors;
    if (ini.HadBom()) {
        // Saved as "UTF-8 with BOM" by an editor: its non-ASCII characters may read wrongly.
        TDevIniErrorEntry bom;
        bom.sLine = QString::fromUtf8(kIniBomLogText);
        errors.append(bom);
    }
    // A reference into para, so the list readers fill the caller's record.
    TInterpreterSettings &settings = para.InterpreterSettings;
    DeviceIniSettings::ReadDeviceSection(ini, para, errors);
    DeviceIniLists::ReadExtraDBaseCols(ini, settings);
    DeviceIniLists::ReadTelegrams(ini, settings);
    DeviceIniSettings::ReadModbusSection(ini, para, errors);
    DeviceIniSettings::ReadGatewaySection(ini, para, errors);
    DeviceIniLists::ReadModbusSensorStatus(ini, settings);
    DeviceIniLists::ReadRegisters(ini, settings, errors);
    DeviceIniLists::ReadCommands(ini, settings, errors);

    // Called with an empty list too; the entries stand in the order of the steps above.
    log.AppendFileBlock(sFileName, errors);
    return 0;
}

// Nothing here calls UpdateFile, so storing the changed document is left to the caller.
void WriteDeviceINI(TMemIniFile &ini, const TDeviceParam &para)
{
    const TInterpreterSettings &settings = para.InterpreterSettings;
    DeviceIniSettings::WriteDeviceSection(ini, para);
    DeviceIniLists::WriteTelegrams(ini, settings);
    DeviceIniSettings::WriteGatewaySection(ini, para);
    DeviceIniSettings::WriteModbusSection(ini, para);
    DeviceIniLists::WriteModbusSensorStatus(ini, settings);
    DeviceIniLists::WriteRegisters(ini, settings);
    DeviceIniLists::WriteCommands(ini, settings);
    DeviceIniLists::WriteExtraDBaseCols(ini, settings);
}

}  // namespace DeviceIni
