/*
 * Builds a time-stamped name beside a file and moves the file there, so that its old name becomes
 * free. The path is split into folder with base name and extension, so that both the time stamp
 * and a counter can go in front of the extension.
 */
#include "logger/transfer/VkrBackupNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// More tries than saves a user can make in one second; the bound keeps a broken folder from
// spinning.
constexpr int MAX_BACKUP_SUFFIX = 1000;

struct NameParts {
    QString folderAndBase;
    QString dotExtension;
};

NameParts SplitName(const QString &path)
{
    // Both halves split at the last dot: Station.v2.cfg gives Station.v2 and .cfg.
    const QString suffix = QFileInfo(path).suffix();
    return {VkrPathWithoutExtension(path), suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix};
}

}  // namespace

QString VkrPathWithoutExtension(const QString &path)
{
    // QDir::filePath of an empty name gives the folder itself, which would put the name beside it.
    const QFileInfo info(path);
    QString folder = info.path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + info.completeBaseName();
}

QString VkrBackupName(const QString &path, const QDateTime &localTime)
{
    const NameParts parts = SplitName(path);
    return parts.folderAndBase + QStringLiteral("__") + localTime.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("__") + localTime.toString(QStringLiteral("HH_mm_ss")) + parts.dotExtension;
}

TVkrFileResult MoveToBackupName(const QString &path, const TLocalClock &clock)
{
    TVkrFileResult result;
    result.sPath = path;
    if (!QFileInfo::exists(path)) {
        result.bOk = true;
        return result;
    }
    // The clock is read once, so all tries share one time stamp and differ only in the counter.
    const NameParts backup = SplitName(VkrBackupName(path, clock()));
    QString target = backup.folderAndBase + backup.dotExtension;
    for (int n = 2; QFileInfo::exists(target) && n <= MAX_BACKUP_SUFFIX; ++n)
        target = backup.folderAndBase + QStringLiteral("_%1").arg(n) + backup.dotExtension;
    QFile file(path);
    // The target is tested again because the loop also ends when its last suffix is taken. On
    // failure sPath still names the original file; after a move it names the backup.
    if (QFileInfo::exists(target) || !file.rename(target)) {
        result.sError = QStringLiteral("Die vorhandene Datei \"%1\" konnte nicht nach \"%2\" verschoben werden.")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
        return result;
    }
    result.sPath = target;
    result.bOk = true;
    return result;
}
