// Folder scan of 500 description files (goal: under 1 s).
#include "devicefiles/TIniDeviceList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// A description of realistic size: two telegrams, 60 registers in both languages, 40 commands.
TIniDevice sampleDevice()
{
    TIniDevice d;
    d.sName = QStringLiteral("Messgerät");
    d.sArtNo = QStringLiteral("4.3351.00.000");
    d.sPicture = QStringLiteral("none.jpg");
    d.sFileVersion = QStringLiteral("1");
    d.DevicePara.sName = d.sName;
    TInterpreterSettings &s = d.DevicePara.InterpreterSettings;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sTeleNrMomentanwerte = QStringLiteral("1");
    // The telegrams get the numbers 1 and 2. Each one goes unchanged into both language lists,
    // which therefore stay equally long, with the same telegram at the same index.
    for (int t = 0; t < 2; ++t) {
        TVarekTelegramm telegram;
        telegram.iTeleNr = t + 1;
        for (int k = 0; k < 20; ++k)
            telegram.aConfigInstValues.append(QStringLiteral("Wert %1;[°C];float;.;;;3;1;3;3;1;-40;80;1;").arg(k));
        telegram.aConfigSensorStatus.resize(8);
        s.aConfigTeleValues.append(telegram);
        s.aConfigTeleValues_ENG.append(telegram);
    }
    for (int k = 0; k < 60; ++k) {
        TModbusRTU_RegisterDef reg;
        // A float fills two 16-bit Modbus registers, hence the step of 2: the addresses run from
        // 30001 for k = 0 to 30119 for k = 59 without overlapping.
        reg.uRegAddr = static_cast<uint16_t>(30001 + 2 * k);
        reg.sName = QStringLiteral("Register %1").arg(k);
        reg.uDataType = enMB_FLOAT;
        reg.sByteOrder = QStringLiteral("ABCD");
        reg.iMultiplikator = 1;
        s.ModbusRTU.aRegisterDef.append(reg);
        s.ModbusRTU.aRegisterDef_ENG.append(reg);
    }
    for (int k = 0; k < 40; ++k) {
        s.aConfigCmds.append(QStringLiteral("C%1;Befehl;int;0;99;;500;1;").arg(k));
        s.aConfigCmds_ENG.append(QStringLiteral("C%1;Command;int;0;99;;500;1;").arg(k));
    }
    return d;
}

}  // namespace

int main()
{
    QTemporaryDir home;
    // Set before the first list is made, so that a data path derived from this variable lies in
    // the temporary folder and not in the user's own. The folder is removed when main returns, on
    // the error paths too.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    TIniDeviceList writer;
    const QString program = home.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const QString first = program + QStringLiteral("/device_000.ini");
    const TIniDevice device = sampleDevice();
    // The first file comes from the program's own writer, so the scan reads the format that the
    // program itself produces.
    if (writer.WriteDevCfg2IniFile(&device, first) != 0) {
        std::fprintf(stderr, "could not write the sample description\n");
        return 1;
    }
    constexpr int kFiles = 500;
    // Starts at 1 because device_000.ini already exists: 499 copies, up to device_499.ini, make
    // 500 files. A copy that fails is not noticed here but by the count after the scan.
    for (int i = 1; i < kFiles; ++i)
        QFile::copy(first, program + QStringLiteral("/device_%1.ini").arg(i, 3, 10, QLatin1Char('0')));
    const qint64 bytes = QFile(first).size();

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        // A fresh list for each run, so no scan profits from descriptions loaded before. The paths
        // are set before the timer starts.
        TIniDeviceList list;
        list.SetProgramPath(program);
        list.SetAppDataPath(TIniDeviceList::DefaultAppDataPath());
        QElapsedTimer timer;
        timer.start();
        list.ReadDevCfgByIniFiles();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // The best run is the one least disturbed by other load and by a cold file cache; the
        // large start value lets the first run replace it.
        best = std::min(best, ms);
        // A scan that skipped files would look fast, so a wrong count ends the benchmark with an
        // error instead of a figure.
        if (list.IniDevices().size() != kFiles) {
            std::fprintf(stderr, "loaded %lld of %d descriptions\n", static_cast<long long>(list.IniDevices().size()),
                         kFiles);
            return 1;
        }
    }
    std::printf("devicefiles_scan: %d files of %lld bytes, best of 3 scans %.1f ms (goal < 1000 ms)\n", kFiles,
                static_cast<long long>(bytes), best);
    return 0;
}
