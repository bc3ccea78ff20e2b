#pragma once
// Configuration files: saving the working copy as a .cfg file with its reports, the automatic copy
// of a configuration read from the logger, and the questions about the logger's Modbus role that
// the save command asks.

#include "logger/model/TVkrConfig.h"
#include "logger/transfer/TLocalClock.h"
#include "logger/transfer/VkrCfgTextFile.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "logger/transfer/VkrReportHook.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>

// Texts of the language module: show them through ConfigWindowText.
inline constexpr const char *VKR_CFG_FILE_FILTER = QT_TRANSLATE_NOOP("TConfig_Form", "Konfigurationsdateien (*.cfg)");
inline constexpr const char *VKR_CFG_SAVE_TITLE = QT_TRANSLATE_NOOP("TConfig_Form", "Konfiguration speichern");
inline constexpr const char *VKR_CFG_OPEN_TITLE = QT_TRANSLATE_NOOP("TConfig_Form", "Konfiguration öffnen");
inline constexpr const char *VKR_MESSAGE_CAPTION = "Varek Device Utility";
inline QString VkrMessageCaption()
{
    return QString::fromLatin1(VKR_MESSAGE_CAPTION);
}

// Where the save dialog starts the first time.
QString VkrCfgInitialSaveFolder();

// The chosen name with the extension ".cfg" unless it already ends in .cfg in any letter case.
QString VkrCfgSavePath(const QString &chosenName);

struct TVkrSaveResult {
    bool bOk = false;
    QString sPath;
    QString sError;                 // shown to the user when bOk is false
    bool bGenerated = false;        // gen holds the new text and the renumbered working copy
    TVkrCfgGeneration gen;
    QStringList slReportsWritten;   // paths, in the order written
};

// Moves an older file aside, generates the text of the working copy and writes it, then the reports
// beside it (the Modbus register report only for a Modbus slave port). Stops at the first failure:
// a configuration file that cannot be written leaves no reports, a report that fails ends the save.
TVkrSaveResult SaveVkrCfgFile(const TVkrConfig &working, const TVkrConfig &logger, const QString &chosenName,
                              const TLocalClock &clock, IVkrReportWriter *reports);

// The reports a save writes beside pathBase (the file's path without extension), in their order,
// with their headlines in the current language.
QList<TVkrReportRequest> VkrReportRequests(const TVkrConfig &cfg, const QString &pathBase);

// Name of the automatic copy: the GUID text with "/" and "\" replaced by "_", "NoGUID" without one.
QString VkrAutoCopyFileName(const tVKR_GeneralSettings &gs);

struct TVkrAutoCopyResult {
    bool bWritten = false;
    QString sPath;
    QString sError;  // empty when skipped because the CRCs differ
};

// Keeps the page's text as <GUID>.cfg in appDataPath, only when the page is what the logger holds.
TVkrAutoCopyResult AutoSaveReadCfg(const QStringList &page, uint16_t wCRC_PC, uint16_t wCRC_LOGGER,
                                   const tVKR_GeneralSettings &gs, const QString &appDataPath,
                                   const TLocalClock &clock);

// Telegram input units that are no unit (67 and above) are replaced by the channel's output unit.
void AdjTeleInpUnit(tChannelDescList &channels);

// Whether the logger serves Modbus RTU as slave on COM1 or COM2, and the port line of the register
// report that says where.
bool IsModbusCmdIntOnCOM(const TVkrConfig &cfg);
QString GetModbusCmdIntStr(const TVkrConfig &cfg);
