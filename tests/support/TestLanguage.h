#pragma once
#include <QString>

// Puts the language marker to marker ("DEU", "ENG") without a module file, for tests of code that
// picks German or English tables; "DEU" takes the stand-in away again.
void SetLanguage(const QString &marker);
