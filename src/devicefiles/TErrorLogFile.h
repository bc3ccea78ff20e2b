#pragma once
#include <QList>
#include <QString>

#include <cstdint>

// One problem found while reading a description file: a missing key (section, key, code) or a
// one-line message (register decoder errors, entries that were skipped).
struct TDevIniErrorEntry
{
    QString sSection;
    QString sKey;
    int32_t iCode = 0;
    QString sLine;  // set for a one-line message; then section, key and code are unused
};
using TDevIniErrorList = QList<TDevIniErrorEntry>;

// The error log "VarekDeviceUtility_Error.txt" in the application-data folder. It only grows; each
// write opens the file, appends and closes it again. A log that cannot be written is left alone:
// the callers go on, the log is a diagnostic aid only.
class TErrorLogFile
{
public:
    static constexpr int SEPARATOR_LENGTH = 171;

    explicit TErrorLogFile(const QString &sAppDataPath);
    QString FilePath() const { return m_filePath; }

    // Cuts the log to length 0 (creating it and its folder when missing).
    bool Clear() const;
    // Creates the log empty when it does not exist yet.
    bool Prepare() const;

    // Appends one block of a description file with its entries; nothing for an empty list.
    bool AppendFileBlock(const QString &sFileName, const TDevIniErrorList &entries) const;
    // Appends: separator line, description, CR LF, CR LF, the text unchanged.
    bool Write2ErrorLogFile(const QString &sStr, const QString &sDescription) const;

    static QByteArray FileBlock(const QString &sFileName, const TDevIniErrorList &entries);

private:
    bool append(const QByteArray &bytes) const;

    QString m_filePath;
};
