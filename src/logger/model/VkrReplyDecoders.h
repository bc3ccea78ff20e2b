#pragma once
#include <QByteArray>
#include <QStringList>

// Appends the ';'-ended items between the first STX and the first ETX of a logger reply to the
// list (not cleared first). Returns -1 for a reply of fewer than 3 characters and also when it
// has no usable STX...ETX span (nothing appended then), 0 when the items were appended.
int DecodeLoggerConfiguration2StringList(const QByteArray &sRes, QStringList &slLoggerCfg_LC);
