#pragma once
#include "app/MainFormSettings.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// Checks of what the user types into the main window (free of widgets), and where its windows go.

// A whole-text integer as the program reads numbers everywhere; nothing for any other text.
std::optional<int> ParseIntText(const QString &text);

// A timeout edit's text: the value to store, or nothing when the edit must get the current
// value back (no number, or below 0). maxValue > 0 caps the value (the edit then shows the cap).
std::optional<int> CheckTimeoutText(const QString &text, int maxValue = 0);

// The bus ID typed for a terminal: two digits 00 to 99; no number, negative or above 99 gives "00".
QString BusIdFromInput(const QString &text);

// A password typed for a terminal: the number, or def when it is none.
int PasswordFromInput(const QString &text, int def);

// The IP address edit's text names a host the search can reach: four numbers 0 to 255 joined by dots,
// an IPv6 address, or a host name (labels of letters, digits and "-"). A text that looks like an
// IPv4 address but is none ("127.0.0.abc", "1.2.3", "300.1.1.1") is refused: the interface string
// would read its letters as 255 and search a broadcast address instead.
bool IsValidHostText(const QString &text);
// The message for an address the edit refuses; empty when IsValidHostText holds.
QString IpAddressRefusal(const QString &text);

// Moves and sizes a window to a stored rectangle, clamped to the available screen and at least
// minSize (and the window's own minimum) large.
void ApplyWindowRect(QWidget *window, const TWindowRect &rect, const QSize &minSize);
// A window's rectangle for the settings file; fallback when there is no window.
TWindowRect WindowRectOf(const QWidget *window, const TWindowRect &fallback);
