/*
 * Checks the functions that turn a finished command, raw link traffic and the state of the
 * interface into text for display. They return entries, segments or strings and need no window or
 * thread, so the tests compare these results directly. The time comes in from the caller, as a
 * string in the log context or as a QTime, which keeps the expected texts fixed. Where there is
 * nothing to show, the result is an empty optional or an empty list.
 */
#include "interpreter/ReaderOutput.h"

#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// Context for the text view, with a fixed time stamp; the protocol name decides whether an answer
// becomes a stamped line or appended text.
ReaderLogContext textView(const char *protocol = "VAREK")
{
    return {false, QString::fromLatin1(protocol), QStringLiteral("14:03:22")};
}

CommandLogEntry line(const QString &text) { return {CommandLogEntry::Kind::Line, text}; }

}  // namespace

// Lets gtest print an entry readably when a comparison fails. It stays outside the unnamed
// namespace because gtest finds it by argument-dependent lookup in the namespace of
// CommandLogEntry.
void PrintTo(const CommandLogEntry &e, std::ostream *os)
{
    *os << (e.kind == CommandLogEntry::Kind::Line ? "Line " : "Append ") << e.text.toStdString();
}

TEST(ReaderOutput, CommandLogLinesCarryTimeStampsExceptForAscii)
{
    TReaderCmd cmd;
    cmd.sCmd = QStringLiteral("TT");
    cmd.sSendData = QStringLiteral("01TT\r");
    cmd.sCmdRes = "!01TT12.5";
    cmd.sInBuffer = "!01TT12.5\r";
    EXPECT_EQ(AddStringCmd2Memo(cmd, textView()), line(QStringLiteral("14:03:22: 01TT\r")));
    cmd.sSendData.clear();  // the evaluation empties the request text
    EXPECT_EQ(AddCommRes2Memo(cmd, textView()), line(QStringLiteral("14:03:22: !01TT12.5")));
    EXPECT_EQ(AddCommInBuffer2Memo(cmd, textView()), line(QStringLiteral("14:03:22: !01TT12.5\r")));

    // An ASCII instrument's text is appended as it comes, so text without line ends grows one line.
    cmd.sCmdRes = "par";
    EXPECT_EQ(AddCommRes2Memo(cmd, textView("ASCII")), (CommandLogEntry{CommandLogEntry::Kind::Append, "par"}));
    // The command's own interpreter type makes it ASCII even though the context names VAREK.
    cmd.iInterpreterType = enASCII_INTERPRETER;
    cmd.sSendData = QStringLiteral("01TT\r");
    EXPECT_EQ(AddStringCmd2Memo(cmd, textView()), line(QStringLiteral("01TT\r")));
    cmd.sSendData.clear();
    EXPECT_EQ(AddCommRes2Memo(cmd, textView()), (CommandLogEntry{CommandLogEntry::Kind::Append, "par"}));

    cmd.sCmdRes.clear();
    EXPECT_FALSE(AddCommRes2Memo(cmd, textView()));
    // Request text and command are both empty now, so no request line is left to write.
    cmd.sCmd.clear();
    EXPECT_FALSE(AddStringCmd2Memo(cmd, textView()));
}

TEST(ReaderOutput, BinaryViewShowsHexadecimalBytesAndTheAnswerSummary)
{
    TReaderCmd cmd;
    // The length is given because the data contains a zero byte, at which a plain string
    // constructor would stop.
    cmd.sCmdRes = QByteArray("\x01\x04\x02\x00\x0D", 5);
    cmd.sSendData = QStringLiteral(" (MODBUS-RESPONSE: SlaveAddr=01 FctCode=04)");
    const ReaderLogContext binary{true, QStringLiteral("MODBUS RTU"), QStringLiteral("10:00:00")};
    // Each hexadecimal byte is followed by a blank and the summary begins with one, hence the two
    // blanks between them.
    EXPECT_EQ(AddCommRes2Memo(cmd, binary),
              line(QStringLiteral("10:00:00: 01 04 02 00 0D  (MODBUS-RESPONSE: SlaveAddr=01 FctCode=04)")));
    EXPECT_EQ(AddStringCmd2Memo(cmd, binary),
              line(QStringLiteral("10:00:00:  (MODBUS-RESPONSE: SlaveAddr=01 FctCode=04)\r")));
    EXPECT_FALSE(AddCommInBuffer2Memo(cmd, binary));
}

TEST(ReaderOutput, ErrorLinesNameTheCodeItsTextAndTheLinkError)
{
    TReaderCmd cmd;
    cmd.iError = ERROR_INTERPRETER_CMD_TIMEOUT;
    const auto lines = AddCommError2Memo(cmd, textView(), QStringLiteral("Connection refused"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, QStringLiteral("14:03:22: ERROR -206 [Interpreter: Timeout]"));
    EXPECT_EQ(lines[1].text, QStringLiteral("14:03:22: Connection refused"));
    // Without a link error the ASCII view gets no line at all, not even for the timeout still set
    // in the command.
    EXPECT_TRUE(AddCommError2Memo(cmd, textView("ASCII"), std::nullopt).isEmpty());
}

TEST(ReaderOutput, MonitorBlocksShowHeadersPrintableTextAndHex)
{
    const QTime t(14, 3, 22, 517);
    const auto plain = AddIOData2Memo("ab\r", {}, false, QStringLiteral("COM3,9600,0,0,8,0,"), t, true);
    // The header goes to both panes and then the data does, which makes four segments; without the
    // hex pane two remain.
    ASSERT_EQ(plain.size(), 4);
    EXPECT_EQ(plain[0].text, QStringLiteral("READ (14:03:22:517 , 3Bytes ):\n"));
    EXPECT_TRUE(plain[0].bold);
    EXPECT_EQ(plain[0].color, QColor(Qt::red));
    EXPECT_EQ(plain[1].pane, IoMonitorSegment::Pane::Hex);
    EXPECT_EQ(plain[2].text, QStringLiteral("ab \n\n"));  // CR shows as a blank
    EXPECT_EQ(plain[3].text, QStringLiteral("61 62 0D \n\n"));

    const auto withPort = AddIOData2Memo({}, "x", true, QStringLiteral("COM3,9600,0,0,8,0,"), t, false);
    ASSERT_EQ(withPort.size(), 2);
    // The flag for the port puts the interface text in front of the time. Written data is blue,
    // read data red.
    EXPECT_EQ(withPort[0].text, QStringLiteral("WRITE COM3,9600,0,0,8,0,(14:03:22:517 , 1Bytes ):\n"));
    EXPECT_EQ(withPort[0].color, QColor(Qt::blue));

    EXPECT_TRUE(AddIOData2Memo({}, {}, false, {}, t, true).isEmpty());
    // The stamp normally ends with a blank, which the header above shows before its comma; at
    // exactly midnight it is missing.
    EXPECT_EQ(IoMonitorTimeStamp(QTime(0, 0)), QStringLiteral("00:00:00:000"));
    EXPECT_EQ(IoMonitorTimeStamp(QTime(0, 0, 0, 1)), QStringLiteral("00:00:00:001 "));
}

TEST(ReaderOutput, MonitorPaneIsCutBackOnlyAboveTheLimit)
{
    EXPECT_EQ(IoMonitorLinesToDelete(200000), 0);
    EXPECT_EQ(IoMonitorLinesToDelete(200001), 10001);
    // Above 200000 lines the pane is cut back to 190000, so 250000 loses 60000. The gap of 10000
    // keeps it from being trimmed again with each new line.
    EXPECT_EQ(IoMonitorLinesToDelete(250000), 60000);
}

TEST(ReaderOutput, InterfaceLabelNamesTheLinkAndItsState)
{
    // The number in the state is the socket state and counts only for socket links: 3 is shown as
    // connect, 1 as connecting, 2 adds nothing and -1 is unknown. The last flag, left out in most
    // rows, marks a lost connection and overrides the open state.
    struct Case
    {
        InterfaceLabelState state;
        bool german;
        const char *text;
    };
    const QString com = QStringLiteral("COM3,9600,0,0,8,0,");
    const QString ip = QStringLiteral("10.0.0.7,23");
    const Case cases[] = {
        {{false, {}, false, -1, false}, true, "Schnittstelle: -"},
        {{false, {}, false, -1, false}, false, "Interface: -"},
        {{true, com, false, -1, true}, true, "Schnittstelle: COM3,9600,0,0,8,0, (geöffnet)"},
        {{true, com, false, -1, true, true}, true, "Schnittstelle: COM3,9600,0,0,8,0, (Verbindung verloren)"},
        {{true, com, false, -1, true, true}, false, "Interface: COM3,9600,0,0,8,0, (connection lost)"},
        {{true, com, false, -1, false}, false, "Interface: COM3,9600,0,0,8,0, (closed)"},
        {{true, ip, true, 3, true}, true, "Schnittstelle: 10.0.0.7,23 (Socket: connect)"},
        {{true, ip, true, 1, true}, true, "Schnittstelle: 10.0.0.7,23 (Socket: connecting)"},
        {{true, ip, true, 2, true}, true, "Schnittstelle: 10.0.0.7,23"},
        {{true, ip, true, -1, true}, false, "Interface: 10.0.0.7,23 (Socket: unknown state)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InterfaceLabelText(c.state, c.german), QString::fromUtf8(c.text));
}
