#pragma once
// Writer of the logger's configuration text: a section per configured device, one per channel in
// use and "[GenSett]" last, each line key=value with the bytes of the record fields unchanged
// (Windows-1252). The same text goes to the logger, into .cfg files and onto the text page.

#include "logger/model/TVkrConfig.h"
#include "logger/transfer/TLocalClock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>

using TVkrCfgLines = QList<QByteArray>;

inline constexpr int VKR_CFG_DEVICE_KEYS = 17;
inline constexpr int VKR_CFG_CHANNEL_KEYS = 63;
inline constexpr int VKR_CFG_GENSETT_KEYS = 55;

// Caption of the message boxes that report merged archives.
inline constexpr const char *VKR_ARCHIVE_MESSAGE_CAPTION = QT_TRANSLATE_NOOP("TConfig_Form", "Archivkonfiguration");

struct TVkrCfgGeneration {
    TVkrCfgLines lines;
    // The working copy with its archives and register addresses renumbered and, when due, a new
    // archive ID: the caller makes this its working copy and redisplays it.
    TVkrConfig config;
    // One message per interval whose channels carried several archive numbers, in the order the
    // caller shows them (caption VKR_ARCHIVE_MESSAGE_CAPTION, one OK button).
    QStringList archiveMessages;
    bool bArchIdRenewed = false;
};

// Renumbers the working copy (archive ID renewed against the logger's copy, archives, register
// addresses) and writes its text.
TVkrCfgGeneration GenerateVkrCfgINI(const TVkrConfig &working, const TVkrConfig &logger, const TLocalClock &clock);

// The text of a configuration as it stands, without renumbering.
TVkrCfgLines VkrCfgTextLines(const TVkrConfig &cfg);

// Single values as the text carries them (also what the device page shows for a request command).
QByteArray EncodeReqCmd(const std::array<uint8_t, REQ_CMD_MAX_LEN> &cmd);
