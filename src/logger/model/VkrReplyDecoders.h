#pragma once
#include <QByteArray>
#include <QStringList>

// Appends the ';'-ended items between the first STX and the first ETX of a logger reply to the
// list (not cleared first). Returns -1 for a reply of fewer than 3 characters and also when it
// has no usable STX...ETX span (nothing appended then), 0 when the items were appended.
int DecodeLoggerConfiguration2StringList(const QByteArray &sRes, QStringList &slLoggerCfg_LC);

// Clears the list, then appends key and value of every CR-ended line of the logger's status reply
// from the line whose key contains "Station" on (key, value, key, value, ...). A line splits at
// its first colon, so a value keeps its own colons ("12:30:05"); a value loses its leading blanks
// and control characters; a line without colon is all key. Returns -1 for an empty reply and for
// one without a station line (the list stays empty), else 0.
int DecodeLoggerState2StringList(const QByteArray &sRes, QStringList &slLoggerStatus);
