#pragma once
#include "core/TypesUnit.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/ReaderSinks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The texts a reader thread writes into the command log, the I/O monitor and the interface label,
// built as plain values so that the thread never has to touch a control.

inline constexpr int MAX_NUM_IO_DATA_LINES = 200000;
inline constexpr int MIN_NUM_IO_DATA_LINES = 190000;

// One command log output: a line of its own, or text appended to the end (ASCII answers).
struct CommandLogEntry
{
    enum class Kind { Line, Append };
    Kind kind = Kind::Line;
    QString text;
    bool operator==(const CommandLogEntry &) const = default;
};

// What the writers need besides the command record.
struct ReaderLogContext
{
    bool binaryView = false;
    QString linkProtocol;  // Settings.sInterpreter
    QString timeStamp;     // current time, "HH:mm:ss"
};

// Each byte as two upper-case hexadecimal digits followed by a blank.
QString HexText(const QByteArray &bytes);

std::optional<CommandLogEntry> AddStringCmd2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx);
std::optional<CommandLogEntry> AddCommRes2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx);
std::optional<CommandLogEntry> AddCommInBuffer2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx);
// A line with the link's own error text.
CommandLogEntry AddLinkError2Memo(const ReaderLogContext &ctx, const QString &linkError);
// linkError: the link's own error text when it reports one.
QList<CommandLogEntry> AddCommError2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx,
                                         const std::optional<QString> &linkError);
std::optional<CommandLogEntry> AddAutoDetectInfo2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx);

// "hh:nn:ss:zzz" and one blank; exactly at midnight the blank is missing, as the tool always wrote it.
QString IoMonitorTimeStamp(const QTime &time);

// The I/O monitor's segments for the bytes read and written since the last call. withPort puts
// the interface text into the headers.
QList<IoMonitorSegment> AddIOData2Memo(const QByteArray &readBytes, const QByteArray &writtenBytes, bool withPort,
                                       const QString &interfaceText, const QTime &time, bool hexPane);

// Lines to delete from the top of a pane holding lineCount lines before more is added.
int IoMonitorLinesToDelete(int lineCount);

// The interface label's caption; a socket link names its state, other links whether they are open.
struct InterfaceLabelState
{
    bool hasLink = false;
    QString interfaceText;
    bool isSocket = false;
    int socketState = -1;
    bool isOpen = false;
    bool isLost = false;  // the device went away while the link was open
};
QString InterfaceLabelText(const InterfaceLabelState &state, bool german);

// The text shown when the thread ended by an exception.
QString UnhandledExceptionText(const QString &dateTime, const QString &exceptionName);
