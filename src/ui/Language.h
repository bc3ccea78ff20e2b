#pragma once
#include <QString>

// The language marker of the user interface: "DEU" for German, "ENG" for English. Code that picks
// German or English tables compares it with "DEU".
QString Language();
void SetLanguage(const QString &marker);
inline bool IsGermanLanguage() { return Language() == QLatin1String("DEU"); }
