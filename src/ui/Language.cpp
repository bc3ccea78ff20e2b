#include "ui/Language.h"

namespace {
// Set on the main thread only (the language switch); read by the windows.
QString g_language = QStringLiteral("DEU");
}  // namespace

QString Language()
{
    return g_language;
}

void SetLanguage(const QString &marker)
{
    g_language = marker;
}
