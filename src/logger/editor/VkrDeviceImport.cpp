/*
 * Takes a description file through reading, a validity check, a duplicate check and the user's
 * consent, then stores it on disk and in the list. Each step returns its own result as soon as it
 * fails. The copy on disk comes before the append, so a failed copy cannot leave a description in
 * the list that has no stored file.
 */
#include "logger/editor/VkrDeviceImport.h"

#include "devicefiles/TIniDeviceList.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A byte-for-byte copy through a temporary file, so a failed copy never leaves half a file.
bool CopyFileSafely(const QString &sSource, const QString &sTarget, QString &sError)
{
    QFile source(sSource);
    if (!source.open(QIODevice::ReadOnly)) {
        sError = sSource + QLatin1Char('\n') + source.errorString();
        return false;
    }
    // The source is read completely before the target is touched, so copying a file onto itself
    // keeps its content.
    const QByteArray bytes = source.readAll();
    if (!QDir().mkpath(QFileInfo(sTarget).absolutePath())) {
        sError = sTarget;
        return false;
    }
    QSaveFile target(sTarget);
    // QSaveFile replaces the target only in commit(). Leaving after a failed write drops the
    // temporary file and keeps an existing target as it was.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
        sError = sTarget + QLatin1Char('\n') + target.errorString();
        return false;
    }
    return true;
}

}  // namespace

TDeviceImportResult ImportDeviceDescription(TIniDeviceList &list, const QString &sPath, IPrompts &prompts)
{
    const QFileInfo info(sPath);
    TIniDevice device;
    device.sIniFilename = info.fileName();
    // The file is read into a local device, which is simply dropped if a later step refuses it.
    list.ReadDevCfgByIniFile(info.absolutePath(), info.absoluteFilePath(), false, &device, info.fileName());
    // An empty name after reading is the sign that the file held no usable description.
    if (device.DevicePara.sName.isEmpty()) {
        prompts.Message(VkrMessageCaption(), QCoreApplication::translate("TSelectVkrDeviceTypeForm", "Die Datei enthält keine gültige Gerätekonfiguration!"), IPrompts::Icon::Error);
        return TDeviceImportResult::Invalid;
    }
    if (list.CheckIniDevices(device)) {
        prompts.Message(VkrMessageCaption(), QCoreApplication::translate("TSelectVkrDeviceTypeForm", "Die Gerätekonfiguration ist bereits vorhanden!"), IPrompts::Icon::Warning);
        return TDeviceImportResult::Duplicate;
    }
    if (!prompts.Question(VkrMessageCaption(), QCoreApplication::translate("TSelectVkrDeviceTypeForm", "Wollen Sie das folgende Gerät importieren?") + QStringLiteral("\n\n") +
                                         device.sName + QStringLiteral("\n\n")))
        return TDeviceImportResult::Declined;

    // Only the file name is carried over, so the copy lies directly in the application-data
    // folder.
    const QString sTarget = QDir(list.AppDataPath()).filePath(info.fileName());
    QString sError;
    if (!CopyFileSafely(info.absoluteFilePath(), sTarget, sError)) {
        prompts.Message(VkrMessageCaption(),
                        QCoreApplication::translate("TSelectVkrDeviceTypeForm", "Die Gerätekonfiguration konnte nicht gespeichert werden:") + QLatin1Char('\n') + sError,
                        IPrompts::Icon::Error);
        return TDeviceImportResult::CopyFailed;
    }
    TIniDevice copy;
    CopyIniDevice(&device, &copy);
    list.IniDevices().append(copy);
    return TDeviceImportResult::Imported;
}
