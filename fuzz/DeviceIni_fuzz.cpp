// The description-file reader over any file: every section, list and register reader runs, and the
// writer puts the record back on top of the same document. (Each input reads every numbered list up
// to its limit, so this target runs far slower than the others.)
#include "devicefiles/DeviceIni.h"
#include "devicefiles/DeviceIniLists.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The error log goes to a folder of its own, emptied on every input.
    static const QString logFolder = QDir::tempPath() + QStringLiteral("/vdu_fuzz_deviceini");
    static const TErrorLogFile log(logFolder);

    TMemIniFile ini;
    ini.SetText(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    TDeviceParam para;
    DeviceIni::ReadDeviceINI(ini, QStringLiteral("fuzz.ini"), para, true, log);
    DeviceIniLists::SetLiveValueSettings(para.InterpreterSettings);
    DeviceIni::WriteDeviceINI(ini, para);
    ini.Text();
    return 0;
}
