/*
 * Writes configuration text to disk in two ways. WriteVkrCfgLines stores given lines unchanged,
 * while WriteVkrCfgINI splits a received text and passes it through TMemIniFile. Both report a
 * failure with the same user message.
 */
#include "logger/transfer/VkrCfgTextFile.h"

#include "core/TMemIniFile.h"

#include <QDir>
#include <QSaveFile>

QString VkrFileWriteErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(QDir::toNativeSeparators(path), reason);
}

TVkrFileResult WriteVkrCfgLines(const QString &path, const QList<QByteArray> &lines)
{
    TVkrFileResult result;
    result.sPath = path;
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    QSaveFile file(path);
    // The order matters: the target is replaced only by commit. After a failed open or a short
    // write commit is not reached, and QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.sError = VkrFileWriteErrorText(path, file.errorString());
        return result;
    }
    result.bOk = true;
    return result;
}

QList<QByteArray> SplitVkrCfgText(const QByteArray &text)
{
    QList<QByteArray> lines;
    QByteArray line;
    // Only CR separates: "A=1", CR LF, "B=2" gives two lines, while a lone LF between "A" and "B"
    // gives "AB". Two CRs in a row give an empty line.
    for (char c : text) {
        if (c == '\r') {
            lines << line;
            line.clear();
        } else if (c != '\n') {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

TVkrFileResult WriteVkrCfgINI(const QByteArray &text, const QString &appDataPath)
{
    // Rejoined with CR LF, so the INI layer gets uniform line ends whatever LFs the logger sent.
    QByteArray joined;
    for (const QByteArray &line : SplitVkrCfgText(text))
        joined += line + "\r\n";
    TMemIniFile ini;
    ini.SetText(joined);
    ini.SetFileName(QDir(appDataPath).filePath(QLatin1String(VKR_CFG_INI_FILE_NAME)));
    TVkrFileResult result;
    result.sPath = ini.FileName();
    QString reason;
    result.bOk = ini.UpdateFile(&reason);
    if (!result.bOk)
        result.sError = VkrFileWriteErrorText(result.sPath, reason);
    return result;
}
