#pragma once
// Description files of our simulated instruments (tests/data/devicefiles) and small file helpers.
#include "support/TestPaths.h"
#include "core/Win1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace DeviceFixtures {

inline QString dataDir(const QString &sub = QString())
{
    return QDir(TestDataDir() + QStringLiteral("/devicefiles")).filePath(sub);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Text with "\n" line ends, stored as Windows-1252 with CR LF.
inline bool writeIni(const QString &path, const QString &text)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return writeBytes(path, Win1252::fromUnicode(crlf));
}

inline void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

}  // namespace DeviceFixtures
