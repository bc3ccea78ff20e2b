#pragma once
// An existing configuration file or report is kept under a backup name in its own folder before a
// new one of that name is written: Station.cfg becomes Station__2026-03-01__14_05_33.cfg.

#include "logger/transfer/TLocalClock.h"
#include "logger/transfer/VkrCfgTextFile.h"

#include <QDateTime>
#include <QString>

QString VkrBackupName(const QString &path, const QDateTime &localTime);

// The path without its extension, in the file's own folder also for a name that is all extension
// (".../AD/.cfg" gives ".../AD/").
QString VkrPathWithoutExtension(const QString &path);

// Moves an existing file to its backup name; a name already taken gets "_2", "_3" ... before the
// extension. Nothing to do when the file does not exist. On failure nothing was moved and the
// caller must not write the file.
TVkrFileResult MoveToBackupName(const QString &path, const TLocalClock &clock);
