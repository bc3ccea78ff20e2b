#pragma once
// Configuration texts on disk: the lines of a text written with CR LF, and the text the logger
// sends stored as VkrCfg.ini in the application-data folder for the reader.

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr const char *VKR_CFG_INI_FILE_NAME = "VkrCfg.ini";

struct TVkrFileResult {
    bool bOk = false;
    QString sPath;
    QString sError;  // the message for the user when bOk is false
};

// Replaces the file with the lines, each followed by CR LF, through a temporary file: a failure
// leaves any earlier file whole.
TVkrFileResult WriteVkrCfgLines(const QString &path, const QList<QByteArray> &lines);

// Lines of a received text: each CR ends a line, LF bytes are dropped, a last line without CR is
// kept when not empty.
QList<QByteArray> SplitVkrCfgText(const QByteArray &text);

// Stores a text received from the logger as VkrCfg.ini in appDataPath, in the INI layer's form
// (lines and keys trimmed, comments and lines before the first section dropped, an empty line
// after each section).
TVkrFileResult WriteVkrCfgINI(const QByteArray &text, const QString &appDataPath);

// The user's message for a file that could not be written.
QString VkrFileWriteErrorText(const QString &path, const QString &reason);
