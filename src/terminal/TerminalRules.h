#pragma once
// The terminal window's rules that need no window: the link's interface string and caption, the
// minimum read timeout, the texts of command errors and Modbus exceptions, the line endings of the
// command line and the items of a reset sequence.

#include "core/AutoDetectResult.h"
#include "core/SerialSettings.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

inline constexpr char kTerminalCaption[] = "Varek Device Utility";

// One of the model names of the ultrasonic sensor family as the device search reports them.
bool IsFamilyDevice(const QString &sName);

// A device found on a serial port carries its baud rate; a TCP device has none.
inline bool IsSerialDevice(const TAutoDetectDevPara &d) { return !d.sBaudrate.isEmpty(); }
bool IsModbusProtocol(const QString &sInterpreter);
bool IsProtocol(const QString &sInterpreter, TInterpreterTypes type);

// The instrument's port, rate and framing, without handshake.
SerialSettings TerminalSerialSettings(const TAutoDetectDevPara &d);
// "COMn,baud,parity,stopbits,databits,0," or "address,port".
QString TerminalInterfaceString(const TAutoDetectDevPara &d);
// The window caption while the link is open.
QString TerminalCaption(const TAutoDetectDevPara &d);
// Told when Open fails; names the kind of link that failed.
QString OpenFailedText(bool bSerial);

// Bytes of the longest answer expected on the link; 0 or less means no check.
int32_t ExpectedAnswerLength(const TInterpreterSettings &s);
// round(10 / B x N x 1000 + 45) ms with B the baud rate (9600 when the text holds none).
int32_t MinimumReadTimeout(int32_t iAnswerBytes, const QString &sBaudrate);
QString ReadTimeoutRaisedText(int32_t iOldMs, int32_t iNewMs);

QString ModbusExceptionText(int32_t iException);
// "Fehler bei Kommando "..."" with the code and its text, lines ended by CR LF.
QString CommandErrorReport(const QString &sCmd, int32_t iError);
// Error keys of queued commands whose failure is expected and not reported.
bool IsSilentErrorKey(const QString &sKey);

// The pieces before each ";"; a last piece without ";" is dropped.
QStringList SequenceItems(const QString &sText);

// Caption of the live-value grid's group box.
QString InstValuesGroupCaption(const TInterpreterSettings &s);

// Line endings of the command line (plain ASCII links), index = item of the list.
struct LineEndingRow
{
    const char *german;
    const char *english;
    const char *bytes;
};
inline constexpr std::array<LineEndingRow, 5> kLineEndings = {{
    {"keine", "none", ""},
    {"CR", "CR", "\r"},
    {"LF", "LF", "\n"},
    {"CR LF", "CR LF", "\r\n"},
    {"LF CR", "LF CR", "\n\r"},
}};
QStringList LineEndingNames(bool bGerman);
// The characters appended for an item; nothing for an index outside the table.
QString LineEnding(int index);
