#pragma once
// Opening a configuration file and loading the factory configuration: the file's sections are
// checked, the file is read into the logger's copy with its device and channel lists cleared (a
// record without a section, the general settings too, stays as it was), and only a clean read
// replaces the window's two copies and its text page.

#include "logger/model/TVkrConfig.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

inline constexpr const char *VKR_FACTORY_CFG_FILE_NAME = "StdConfig.cfg";
inline constexpr const char *VKR_MSG_FAULTY_ENTRIES = "Die Datei enthält fehlerhafte Einträge!";
inline constexpr const char *VKR_MSG_GUID_DIFFERS =
    "Die Konfiguration aus der Datei unterscheidet sich von der Konfiguration im VKR!";

struct TVkrOpenResult {
    // The window takes config as both its copies and page as its text page only when loaded.
    bool bLoaded = false;
    TVkrConfig config;
    QStringList page;
    uint16_t wCRC_PC = 0xFFFF;
    qsizetype iLength = 0;
    // Shown with the caption "Varek Device Utility" when not empty: the faulty-entries message when
    // nothing was loaded, the GUID message after a load that differs from the connected logger.
    QString sMessage;
    // The loaded file held no [GenSett], so the general settings are those from before.
    bool bWithoutGenSett = false;
};

// The lines of a text file as the text page holds them: CR LF, LF and CR each end a line.
QStringList VkrCfgFileLines(const QByteArray &bytes);

// A file the user chose, read into loggerCopy (the window's logger copy). A missing file gives
// nothing and no message. loggerGuid is the GUID the connected logger reported, nothing without a
// logger.
TVkrOpenResult OpenVkrCfgFile(const QString &path, const TVkrConfig &loggerCopy,
                              const std::optional<QString> &loggerGuid);

// StdConfig.cfg from the program folder, as it stands (no repair of telegram input units); a missing
// factory file gives the faulty-entries message.
TVkrOpenResult LoadFactoryVkrCfg(const QString &execPath, const TVkrConfig &loggerCopy,
                                 const std::optional<QString> &loggerGuid);
