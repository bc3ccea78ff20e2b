/*
 * Hands local files to the desktop's default program through QDesktopServices.
 */
#include "logger/transfer/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool TDesktopDocumentOpener::OpenDocument(const QString &sPath)
{
    // fromLocalFile turns the path into a file URL, which openUrl needs.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(sPath));
}
