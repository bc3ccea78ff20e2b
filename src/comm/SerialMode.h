#pragma once
#include "comm/SerialPort.h"
#include "core/SerialSettings.h"

#include <QString>

// The mode string of a serial port ("baud=19200 parity=N data=8 stop=1 rts=off dtr=off") and the
// settings it stands for.
QString BuildCommMode(int baudrate, int parity, int dataBits, int stopBits, int flowControl, int dtrControl);

// Takes the handshake words out of the mode string: "rts=hs", "rts=tg" and "dtr=hs" become flags;
// after an rts handshake word the string is cut there, so neither it nor the dtr word is parsed.
// A blank is appended first; the changed string is what the framing text shows.
void ExtractFlowControl(QString &mode, SerialLineConfig &config);

// The line configuration the mode string of these settings stands for, built from the record itself.
SerialLineConfig LineConfigFor(const SerialSettings &settings);
