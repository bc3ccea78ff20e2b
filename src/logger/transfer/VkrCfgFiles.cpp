/*
 * Saves configurations to disk and describes the reports that go with them. A save runs in a fixed
 * order: the older file is moved aside, the text is generated and written, then the reports are
 * made from the generated configuration. The automatic copy takes the same move and write steps
 * but stores the page text as it stands. The Modbus queries decide whether the register report is
 * made and supply its port line. Failures come back as text in the result structs, and the first
 * one ends the run.
 */
#include "logger/transfer/VkrCfgFiles.h"

#include "logger/model/VkrPortQueries.h"
#include "logger/transfer/VkrBackupNames.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/model/VkrTables.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/transfer/ConfigWindowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char *CFG_EXTENSION = ".cfg";

// Both queries get the caller's slot variable. Callers may use slot as a device index only after a
// true result.
bool IsModbusSlavePort(const TVkrConfig &cfg, const QString &rootText, int &slot)
{
    return GetDeviceTypeComx(cfg.devices, cfg.channels, rootText, slot) == enDevType_CmdInt &&
           GetInterpreterComx(cfg.devices, cfg.channels, rootText, slot) == enCI_MODBUS_RTU;
}

QString GuidText(const tVKR_GeneralSettings &gs)
{
    return GetCfgGuid(&gs);
}

// The file name is pathBase plus a suffix for the kind, so "Plant" gives "Plant__ArchCfg.pdf".
// Only the register report gets lines before its table.
TVkrReportRequest ReportRequest(enVkrReport kind, const QString &pathBase, const TVkrConfig &cfg)
{
    TVkrReportRequest req;
    req.kind = kind;
    req.sHeadline1 = ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Werkseinstellung Datalogger VKR"));
    req.sHeadline3 = QStringLiteral("AB") + QString::number(cfg.genSett.uAB_no);
    switch (kind) {
    case enVkrReport::ModbusRegisters:
        req.sPath = pathBase + QStringLiteral("__MdbCfg.pdf");
        req.sHeadline2 = ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Registeradressen der Momentanwerte (MODBUS-RTU)"));
        req.slLinesBeforeTable << ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Bytereihenfolge: big endian"))
                               << ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Configuration GUID: ")) + GuidText(cfg.genSett)
                               << ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "COM-Port: ")) + GetModbusCmdIntStr(cfg);
        break;
    case enVkrReport::ArchiveLayout:
        req.sPath = pathBase + QStringLiteral("__ArchCfg.pdf");
        req.sHeadline2 = ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Archivkonfiguration"));
        break;
    case enVkrReport::OutputTelegrams:
        req.sPath = pathBase + QStringLiteral("__InstValCfg.pdf");
        req.sHeadline2 = ConfigWindowText(QT_TRANSLATE_NOOP("TConfig_Form", "Momentanwertkonfiguration"));
        break;
    }
    return req;
}

// Writes the reports in their order; false with the message at the first that fails.
bool WriteReports(const TVkrConfig &cfg, const QString &pathBase, const TLocalClock &clock,
                  IVkrReportWriter *reports, TVkrSaveResult &result)
{
    // No writer means no reports are wanted. That counts as success, so the save still ends with
    // bOk set.
    if (!reports)
        return true;
    for (const TVkrReportRequest &req : VkrReportRequests(cfg, pathBase)) {
        // Each report's older file is moved aside just before the new one is written. A failure
        // therefore leaves the files of the later reports untouched.
        const TVkrFileResult moved = MoveToBackupName(req.sPath, clock);
        if (!moved.bOk) {
            result.sError = moved.sError;
            return false;
        }
        const QString error = reports->WriteReport(req, cfg);
        if (!error.isEmpty()) {
            result.sError = error;
            return false;
        }
        // Noted only after a successful write: if the second report fails, the list holds just the
        // first path.
        result.slReportsWritten << req.sPath;
    }
    return true;
}

}  // namespace

// The register report comes first when there is one; the other two are requested for any
// configuration.
QList<TVkrReportRequest> VkrReportRequests(const TVkrConfig &cfg, const QString &pathBase)
{
    QList<enVkrReport> kinds;
    if (IsModbusCmdIntOnCOM(cfg))
        kinds << enVkrReport::ModbusRegisters;
    kinds << enVkrReport::ArchiveLayout << enVkrReport::OutputTelegrams;
    QList<TVkrReportRequest> requests;
    for (enVkrReport kind : kinds)
        requests << ReportRequest(kind, pathBase, cfg);
    return requests;
}

QString VkrCfgInitialSaveFolder()
{
    return QDir::homePath();
}

// An extension that is already .cfg keeps its letter case: "Plant.CFG" stays "Plant.CFG", while a
// bare "Plant" becomes "Plant.cfg".
QString VkrCfgSavePath(const QString &chosenName)
{
    const QFileInfo info(chosenName);
    const QString suffix = info.suffix();
    const QString extension = suffix.compare(QLatin1String("cfg"), Qt::CaseInsensitive) == 0
                                  ? QLatin1Char('.') + suffix
                                  : QLatin1String(CFG_EXTENSION);
    return VkrPathWithoutExtension(chosenName) + extension;
}

TVkrSaveResult SaveVkrCfgFile(const TVkrConfig &working, const TVkrConfig &logger, const QString &chosenName,
                              const TLocalClock &clock, IVkrReportWriter *reports)
{
    TVkrSaveResult result;
    result.sPath = VkrCfgSavePath(chosenName);
    // Must come before the write, which would otherwise replace the older file. If the move fails,
    // nothing is generated and bGenerated stays false.
    const TVkrFileResult moved = MoveToBackupName(result.sPath, clock);
    if (!moved.bOk) {
        result.sError = moved.sError;
        return result;
    }
    result.gen = GenerateVkrCfgINI(working, logger, clock);
    // Set before the write, so a caller can still take over the renumbered configuration from gen
    // when writing the file or a report fails.
    result.bGenerated = true;
    const TVkrFileResult written = WriteVkrCfgLines(result.sPath, result.gen.lines);
    if (!written.bOk) {
        result.sError = written.sError;
        return result;
    }
    // The reports get the generated configuration, not the working copy passed in, so their
    // numbering matches the text just written. WriteReports puts its message and the written paths
    // into the same result.
    result.bOk = WriteReports(result.gen.config, VkrPathWithoutExtension(result.sPath), clock, reports, result);
    return result;
}

QString VkrAutoCopyFileName(const tVKR_GeneralSettings &gs)
{
    QString guid = GuidText(gs);
    // Both separators would make the GUID a path with folders instead of a file name: "AB/12\3"
    // becomes "AB_12_3.cfg".
    guid.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (guid.isEmpty())
        guid = QStringLiteral("NoGUID");
    return guid + QLatin1String(CFG_EXTENSION);
}

TVkrAutoCopyResult AutoSaveReadCfg(const QStringList &page, uint16_t wCRC_PC, uint16_t wCRC_LOGGER,
                                   const tVKR_GeneralSettings &gs, const QString &appDataPath,
                                   const TLocalClock &clock)
{
    TVkrAutoCopyResult result;
    // Differing CRCs mean the page is not what the logger holds. The result then has bWritten
    // false and an empty sPath, which tells a skipped copy from a failed one.
    if (wCRC_PC != wCRC_LOGGER)
        return result;
    result.sPath = QDir(appDataPath).filePath(VkrAutoCopyFileName(gs));
    const TVkrFileResult moved = MoveToBackupName(result.sPath, clock);
    if (!moved.bOk) {
        result.sError = moved.sError;
        return result;
    }
    const TVkrFileResult written = WriteVkrCfgLines(result.sPath, VkrCfgPageToLines(page));
    result.bWritten = written.bOk;
    result.sError = written.sError;
    return result;
}

// Only channel types from enChType_MEAN to enChType_TIME_AMOUNT are touched. The test relies on
// the enum order, so a type inserted between these two is included as well. A valid input unit
// stays as it is.
void AdjTeleInpUnit(tChannelDescList &channels)
{
    for (ChannelDesc_t &ch : channels)
        if (ch.uChType >= enChType_MEAN && ch.uChType <= enChType_TIME_AMOUNT &&
            ch.uTeleInput_TX83_Unit_Index >= enTX83_UnitID_LastItem)
            ch.uTeleInput_TX83_Unit_Index = ch.uTX83_Unit_Index;
}

bool IsModbusCmdIntOnCOM(const TVkrConfig &cfg)
{
    // The slot is of no interest here; it only satisfies the query.
    int slot = -1;
    return IsModbusSlavePort(cfg, QStringLiteral("COM1"), slot) || IsModbusSlavePort(cfg, QStringLiteral("COM2"), slot);
}

// COM1 is asked first and wins if both ports are slaves. It gives the full line with bus ID, baud
// rate, framing and port type, COM2 gives only its name, and without a slave port the text is
// empty.
QString GetModbusCmdIntStr(const TVkrConfig &cfg)
{
    int slot = -1;
    if (IsModbusSlavePort(cfg, QStringLiteral("COM1"), slot)) {
        // Reached only after a true result. The starting value -1 would turn into a huge index in
        // this cast.
        const DeviceDesc_t &dev = cfg.devices[static_cast<std::size_t>(slot)];
        const tVKR_GeneralSettings &gs = cfg.genSett;
        return QStringLiteral("COM1") + QStringLiteral(" (ID=") + QString::number(dev.uBusID) + QStringLiteral(", ") +
               QStringLiteral(" Baudrate=") + TBaudrates_COM1_str.Text(gs.iCOM1_Baudrate_Index) +
               QStringLiteral(", ") + QStringLiteral(" Framing=") +
               TFramings_COM1_From_VKR_str.Text(gs.iCOM1_Framing_Index) +
               QStringLiteral(", ") + QStringLiteral(" ") + ComPortType.Text(dev.uComPortTyp) +
               QStringLiteral(")");
    }
    if (IsModbusSlavePort(cfg, QStringLiteral("COM2"), slot))
        return QStringLiteral("COM2");
    return QString();
}
