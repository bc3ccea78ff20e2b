/*
 * Turns result rows into a plain mail text and packs address, subject and text into a mailto URL.
 * The percent-encoding happens only in the URL step, so callers pass readable, unencoded text.
 */
#include "app/AboutMail.h"

#include "app/SearchResultRows.h"

#include <QUrl>

QString AboutMailBody(const QList<TAutoDetectDevPara> &rows)
{
    const QString crlf = QStringLiteral("\r\n");
    QString body;
    for (const TAutoDetectDevPara &row : rows)
        body += row.sName + crlf + PropertiesText(row, true, false) + crlf;
    return body;
}

QString AboutMailUrl(const QString &address, const QString &subject, const QString &body)
{
    // The @ stays readable, while an & in the subject becomes %26 and so can't start another
    // field.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@"))
           + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
           + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}
