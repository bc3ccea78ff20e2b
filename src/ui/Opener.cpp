/*
 * Hands targets to QDesktopServices, telling URLs from file paths by their beginning.
 */
#include "ui/Opener.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

bool HasUrlScheme(const QString &target)
{
    // Two characters or more must precede the colon, so "C:" fails.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

bool OpenTarget(const QString &target)
{
    const QUrl url = HasUrlScheme(target) ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}
