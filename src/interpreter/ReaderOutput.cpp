/*
 * Turns a command record and the log context into finished texts and keeps no state between calls.
 * The command log writers share one split: in binary view they show bytes as hexadecimal,
 * otherwise they decode them from Windows-1252, and ASCII traffic then goes without the time
 * stamp. An empty optional tells the caller that there is nothing to write. The I/O monitor blocks
 * and the label caption are built the same way from their arguments alone, so a caller on any
 * thread gets a value it can pass on to a sink.
 */
#include "interpreter/ReaderOutput.h"

#include "core/ErrorCodes.h"
#include "core/Win1252.h"

namespace {

// Compared with the link's protocol name, so it has to come from the same table of type names.
const QString kAscii = QString::fromLatin1(aINTERPRETER_STRING_TYPES[enASCII_INTERPRETER]);

// An ASCII command for the request, received-bytes and error writers.
bool isAsciiCmd(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    // A type set in the command wins; the link's protocol counts only when the command says "use
    // configured".
    return cmd.iInterpreterType == enASCII_INTERPRETER ||
           (cmd.iInterpreterType == INTERPRETER_TYPE_USE_CONFIGURED && ctx.linkProtocol == kAscii);
}

// The answer writer looks at the link's protocol whatever the command's type.
bool isAsciiAnswer(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    // On an ASCII link this holds even for a command that names another type, which isAsciiCmd
    // would refuse.
    return cmd.iInterpreterType == enASCII_INTERPRETER || ctx.linkProtocol == kAscii;
}

CommandLogEntry line(const QString &text) { return {CommandLogEntry::Kind::Line, text}; }

QString stamped(const ReaderLogContext &ctx, const QString &text) { return ctx.timeStamp + QStringLiteral(": ") + text; }

// Appends a bold header and then the bytes in plain type, for the hexadecimal pane as well when
// there is one; no bytes, no header. With the port shown, five bytes read on COM3 give "READ
// COM3(10:15:30:123 , 5Bytes ):", the blank before the comma coming from the time stamp.
void addMonitorBlock(QList<IoMonitorSegment> &out, const QByteArray &bytes, const char *word, const QColor &color,
                     bool withPort, const QString &interfaceText, const QTime &time, bool hexPane)
{
    if (bytes.isEmpty())
        return;
    QString header = QString::fromLatin1(word);
    header += withPort ? QStringLiteral(" ") + interfaceText + QStringLiteral("(") : QStringLiteral(" (");
    header += IoMonitorTimeStamp(time) + QStringLiteral(", ") + QString::number(bytes.size()) +
              QStringLiteral("Bytes ") + QStringLiteral("):") + QLatin1Char('\n');
    out.append({IoMonitorSegment::Pane::Text, header, true, 10, color});
    if (hexPane)
        out.append({IoMonitorSegment::Pane::Hex, header, true, 10, color});
    QString printable;
    printable.reserve(bytes.size() + 2);
    for (const char c : bytes) {
        const auto u = uchar(c);
        // Each byte outside 32 to 126 becomes one blank, so the text keeps one character per byte
        // and line ends in the data cannot break it up.
        printable += (u >= 32 && u <= 126) ? QChar(QLatin1Char(c)) : QChar(QLatin1Char(' '));
    }
    out.append({IoMonitorSegment::Pane::Text, printable + QStringLiteral("\n\n"), false, 10, color});
    if (hexPane)
        out.append({IoMonitorSegment::Pane::Hex, HexText(bytes) + QStringLiteral("\n\n"), false, 10, color});
}

}  // namespace

QString HexText(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto u = uchar(c);
        // High half first: 0x4F gives "4", "F" and the blank. Going through uchar matters, as a
        // negative char would index outside the digits.
        text += QLatin1Char(digits[u >> 4]);
        text += QLatin1Char(digits[u & 0x0F]);
        text += QLatin1Char(' ');
    }
    return text;
}

std::optional<CommandLogEntry> AddStringCmd2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    // The two views test different fields: the binary view needs request data, the text view needs
    // a command.
    if (ctx.binaryView) {
        if (cmd.sSendData.isEmpty())
            return std::nullopt;
        return line(stamped(ctx, cmd.sSendData) + QLatin1Char('\r'));
    }
    if (cmd.sCmd.isEmpty())
        return std::nullopt;
    return line(isAsciiCmd(cmd, ctx) ? cmd.sSendData : stamped(ctx, cmd.sSendData));
}

std::optional<CommandLogEntry> AddCommRes2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    if (ctx.binaryView) {
        // The request data follows the answer bytes, so an entry is left out only when both are
        // empty.
        const QString text = HexText(cmd.sCmdRes) + cmd.sSendData;
        if (text.isEmpty())
            return std::nullopt;
        return line(stamped(ctx, text));
    }
    if (cmd.sCmdRes.isEmpty())
        return std::nullopt;
    // An ASCII answer is appended as received, without time stamp or request data, and goes on
    // where the log's text ends.
    if (isAsciiAnswer(cmd, ctx))
        return CommandLogEntry{CommandLogEntry::Kind::Append, Win1252::toUnicode(cmd.sCmdRes)};
    return line(stamped(ctx, Win1252::toUnicode(cmd.sCmdRes) + cmd.sSendData));
}

std::optional<CommandLogEntry> AddCommInBuffer2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    if (ctx.binaryView) {
        if (cmd.sInBuffer.isEmpty())
            return std::nullopt;
        return line(stamped(ctx, HexText(cmd.sInBuffer)));
    }
    // Unlike the binary view, this gives an entry even when nothing was received; an ASCII command
    // then gets an empty line.
    const QString received = Win1252::toUnicode(cmd.sInBuffer);
    return line(isAsciiCmd(cmd, ctx) ? received : stamped(ctx, received));
}

QList<CommandLogEntry> AddCommError2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx,
                                         const std::optional<QString> &linkError)
{
    QList<CommandLogEntry> out;
    // ASCII commands get no numbered error line, but the link's own error is still added below it
    // for every type.
    if (!isAsciiCmd(cmd, ctx))
        out.append(line(stamped(ctx, QStringLiteral("ERROR ") + QString::number(cmd.iError) + QStringLiteral(" [") +
                                         GetErrorString(cmd.iError) + QStringLiteral("]"))));
    if (linkError)
        out.append(AddLinkError2Memo(ctx, *linkError));
    return out;
}

CommandLogEntry AddLinkError2Memo(const ReaderLogContext &ctx, const QString &linkError)
{
    return line(stamped(ctx, linkError));
}

std::optional<CommandLogEntry> AddAutoDetectInfo2Memo(const TReaderCmd &cmd, const ReaderLogContext &ctx)
{
    if (cmd.sAutoDetectData.isEmpty())
        return std::nullopt;
    return line(stamped(ctx, cmd.sAutoDetectData));
}

QString IoMonitorTimeStamp(const QTime &time)
{
    const QString text = time.toString(QStringLiteral("HH:mm:ss:zzz"));
    return time == QTime(0, 0) ? text : text + QLatin1Char(' ');
}

QList<IoMonitorSegment> AddIOData2Memo(const QByteArray &readBytes, const QByteArray &writtenBytes, bool withPort,
                                       const QString &interfaceText, const QTime &time, bool hexPane)
{
    QList<IoMonitorSegment> out;
    addMonitorBlock(out, readBytes, "READ", QColor(Qt::red), withPort, interfaceText, time, hexPane);
    addMonitorBlock(out, writtenBytes, "WRITE", QColor(Qt::blue), withPort, interfaceText, time, hexPane);
    return out;
}

int IoMonitorLinesToDelete(int lineCount)
{
    // The gap between the two limits keeps the cut rare: 200000 lines stay, while 200001 lose
    // 10001 from the top and leave 190000.
    return lineCount > MAX_NUM_IO_DATA_LINES ? lineCount - MIN_NUM_IO_DATA_LINES : 0;
}

QString InterfaceLabelText(const InterfaceLabelState &state, bool german)
{
    QString text = german ? QStringLiteral("Schnittstelle: ") : QStringLiteral("Interface: ");
    if (!state.hasLink)
        return text + QStringLiteral("-");
    text += state.interfaceText;
    // A socket is described by its state alone and returns here, so the lost and open flags count
    // for other links only.
    if (state.isSocket) {
        switch (state.socketState) {
        case -1: text += QStringLiteral(" (Socket: unknown state)"); break;
        case 0: text += QStringLiteral(" (Socket: disconnect)"); break;
        case 1: text += QStringLiteral(" (Socket: connecting)"); break;
        case 3: text += QStringLiteral(" (Socket: connect)"); break;
        default: break;  // 2, the name look-up, shows nothing
        }
        return text;
    }
    // Lost is tested before open, because a link whose device went away may still be marked open.
    if (state.isLost)
        text += german ? QStringLiteral(" (Verbindung verloren)") : QStringLiteral(" (connection lost)");
    else if (state.isOpen)
        text += german ? QStringLiteral(" (geöffnet)") : QStringLiteral(" (open)");
    else
        text += german ? QStringLiteral(" (geschlossen)") : QStringLiteral(" (closed)");
    return text;
}

QString UnhandledExceptionText(const QString &dateTime, const QString &exceptionName)
{
    return dateTime + QStringLiteral(": ") + QStringLiteral("Unbehandelte Exception im ReaderThread (ReaderThread): ") +
           exceptionName;
}
