/*
 * Formats problems found in description files as text blocks and appends them to a log file in
 * Windows-1252 with CR LF line ends. Both append methods build their bytes first and pass them to
 * append, which creates the file through Prepare when needed and opens it anew for each write. No
 * file handle is kept between calls.
 */
#include "devicefiles/TErrorLogFile.h"

#include "core/ErrorCodes.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString separatorLine()
{
    return QString(TErrorLogFile::SEPARATOR_LENGTH, QLatin1Char('=')) + kCrLf;
}

QString entryText(const QString &sFileName, const TDevIniErrorEntry &entry)
{
    const QString head = QStringLiteral("ReadDeviceINI(") + sFileName + QLatin1Char(')');
    // A filled sLine selects the one-line form: "x" plus CR LF becomes "ReadDeviceINI(file)
    // Error: x", and FileBlock adds the line end again. Otherwise section, key, code and error
    // text go on separate lines.
    if (!entry.sLine.isEmpty()) {
        // Decoder texts carry their own line end; one line per entry keeps them together.
        QString text = entry.sLine;
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        return head + QStringLiteral("  Error: ") + text;
    }
    return head + kCrLf + QStringLiteral("Section: ") + entry.sSection + kCrLf + QStringLiteral("Key: ")
           + entry.sKey + kCrLf + QStringLiteral("Error: ") + QString::number(entry.iCode) + kCrLf
           + QStringLiteral("Errortext: ") + GetErrorString(entry.iCode) + kCrLf;
}

}  // namespace

TErrorLogFile::TErrorLogFile(const QString &sAppDataPath)
    : m_filePath(QDir(sAppDataPath).filePath(QStringLiteral("VarekDeviceUtility_Error.txt")))
{
}

bool TErrorLogFile::Clear() const
{
    // The folder is created first because opening a QFile does not create missing directories.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QFile file(m_filePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TErrorLogFile::Prepare() const
{
    if (QFileInfo::exists(m_filePath))
        return true;
    return Clear();
}

bool TErrorLogFile::append(const QByteArray &bytes) const
{
    if (!Prepare())
        return false;
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A partial write counts as failure too.
    return file.write(bytes) == bytes.size();
}

QByteArray TErrorLogFile::FileBlock(const QString &sFileName, const TDevIniErrorList &entries)
{
    QString text = separatorLine() + sFileName + kCrLf + kCrLf;
    for (const TDevIniErrorEntry &entry : entries)
        text += entryText(sFileName, entry) + kCrLf;
    return Win1252::fromUnicode(text);
}

bool TErrorLogFile::AppendFileBlock(const QString &sFileName, const TDevIniErrorList &entries) const
{
    // Returns before append, so a description without problems neither creates nor changes the
    // log, yet reports success.
    if (entries.isEmpty())
        return true;
    return append(FileBlock(sFileName, entries));
}

bool TErrorLogFile::Write2ErrorLogFile(const QString &sStr, const QString &sDescription) const
{
    return append(Win1252::fromUnicode(separatorLine() + sDescription + kCrLf + kCrLf + sStr));
}
