#pragma once
#include <QString>

// Hands a target to the desktop: a URL with a scheme ("https://...", "mailto:...") as it is, anything
// else as a local file. True when the desktop took it.
bool OpenTarget(const QString &target);
// Whether target is a URL with a scheme; a drive letter ("C:") is none.
bool HasUrlScheme(const QString &target);
