#pragma once
// The channel document behind the "BA" button and the manual behind the manual button. The
// document is RTF in code page 1252 (every word processor opens it): a heading "Messwerte"
// (style "heading 1"), one sentence (style "Normal"), and a table of the channels in use with
// name, unit, measuring interval and calculation period; the title row bold on light grey.

#include "logger/model/VkrTypes.h"
#include "logger/transfer/DocumentOpener.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The RTF text of the document for the channels in use, in index order.
QByteArray BuildChannelDocumentRtf(const tChannelDescList &channels, bool bGerman);

// "Messwerte_yyyy-mm-dd__hh_mm_ss.rtf"
QString ChannelDocumentFileName(const QDateTime &now);

struct TDocumentResult {
    enum TState { Opened, NotOpened, NotWritten } state = NotWritten;
    QString sPath;     // the document or manual addressed
    QString sMessage;  // for the user when not opened; empty when opened
};

// Writes the document into sAppDataPath (created when missing) and opens it. The device list and
// the general settings are not used; they belong to the command's arguments.
TDocumentResult Generate_UserManual(const tDeviceDescList &devices, const tChannelDescList &channels,
                                    const tVKR_GeneralSettings &genSett, const QString &sLanguage,
                                    const QString &sAppDataPath, const QDateTime &now, IDocumentOpener &opener);

// The logger configuration manual of the language in the program folder; a missing one is not
// handed to the opener and reported with its path.
QString UserManualPath(const QString &sExecPath, const QString &sLanguage);
TDocumentResult OpenUserManual(const QString &sExecPath, const QString &sLanguage, IDocumentOpener &opener);
