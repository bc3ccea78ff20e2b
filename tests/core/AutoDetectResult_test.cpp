/*
 * Checks the text form of an auto-detection result in both directions. AutoDetectRes2Str() joins
 * ten fields that already carry their labels into lines ending with CR LF; Str2AutoDetectRes()
 * assigns lines to fields by position, strips the labels and derives codes and address parts from
 * the framing and port lines. So the record going in holds labelled text and the one coming out
 * plain values. Parsing clears the ten text fields first, but the integer codes and IP fields
 * change only when the text supplies them.
 */
#include "core/AutoDetectResult.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The record as the auto-detection fills it: whole lines, labels included.
TAutoDetectDevPara serialDetection()
{
    TAutoDetectDevPara r;
    r.sName = QStringLiteral("WS600");
    r.sPort = QStringLiteral("COM-Port   : COM3");
    r.sInterpreter = QStringLiteral("Interpreter: VAREK");
    r.sBaudrate = QStringLiteral("baudrate   : 19200");
    r.sFraming = QStringLiteral("Framing    : parity=E data=7 stop=2 rts=on dtr=hs ");
    r.sId = QStringLiteral("ID         : 01");
    r.sTT = QStringLiteral("TT         : 0");
    r.sSW_Version = QStringLiteral("SW-VER     : 1.23");
    r.sArtNo = QStringLiteral("Art.-Nr.   : 8.1234.00.000");
    r.sDT = QStringLiteral("DT         : 1");
    return r;
}

auto fieldsOf(const TAutoDetectDevPara &r)
{
    // The tuple holds references, so the record has to outlive it. A new field must be added here,
    // or the comparison of two records will not notice it.
    return std::tie(r.sName, r.sPort, r.sIniFilename, r.sIP_Address, r.sIP_Port_No, r.sTransactionID,
                    r.sUnitID, r.sProtocolID, r.sBaudrate, r.sId, r.sTT, r.sFraming, r.sArtNo,
                    r.sSW_Version, r.sInterpreter, r.sDT, r.iDatabits, r.iStopbits, r.iParity, r.iRts,
                    r.iDtr, r.pPicturePtr);
}

// A record whose integer codes hold values no framing pair produces, to see which ones it sets.
TAutoDetectDevPara withSentinels()
{
    TAutoDetectDevPara r;
    r.iDatabits = r.iStopbits = r.iParity = r.iRts = r.iDtr = 77;
    return r;
}

QString blockWithFraming(const QString &framing)
{
    // Only the framing line is replaced. The others stay as they are, because the parser finds the
    // framing by its place in the block.
    TAutoDetectDevPara r = serialDetection();
    r.sFraming = QStringLiteral("Framing    : ") + framing;
    return AutoDetectRes2Str(r);
}

TEST(AutoDetectResult, BlockHasTenLabelledLinesInOrder)
{
    EXPECT_EQ(AutoDetectRes2Str(serialDetection()),
              QStringLiteral("WS600\r\n"
                             "COM-Port   : COM3\r\n"
                             "Interpreter: VAREK\r\n"
                             "baudrate   : 19200\r\n"
                             "Framing    : parity=E data=7 stop=2 rts=on dtr=hs \r\n"
                             "ID         : 01\r\n"
                             "TT         : 0\r\n"
                             "SW-VER     : 1.23\r\n"
                             "Art.-Nr.   : 8.1234.00.000\r\n"
                             "DT         : 1\r\n"));
    // There are nine labels for ten lines, as the device name has none. Each is padded to 13
    // characters so that the values line up: "ID" plus 9 blanks plus ": " makes 13.
    for (const char *label : {AUTO_DETECT_LABEL_PORT, AUTO_DETECT_LABEL_INTERPRETER, AUTO_DETECT_LABEL_BAUDRATE,
                              AUTO_DETECT_LABEL_FRAMING, AUTO_DETECT_LABEL_ID, AUTO_DETECT_LABEL_TT,
                              AUTO_DETECT_LABEL_SW_VERSION, AUTO_DETECT_LABEL_ART_NO, AUTO_DETECT_LABEL_DT})
        EXPECT_EQ(strlen(label), 13u) << label;
}

TEST(AutoDetectResult, SerialBlockReadsBackAsPlainValuesAndCodes)
{
    TAutoDetectDevPara res = withSentinels();
    Str2AutoDetectRes(AutoDetectRes2Str(serialDetection()), res);

    EXPECT_EQ(res.sName, QStringLiteral("WS600"));
    EXPECT_EQ(res.sPort, QStringLiteral("COM3"));
    EXPECT_EQ(res.sInterpreter, QStringLiteral("VAREK"));
    EXPECT_EQ(res.sBaudrate, QStringLiteral("19200"));
    // The blank at the end survives, and it matters: it is what completes the last pair, dtr=hs.
    EXPECT_EQ(res.sFraming, QStringLiteral("parity=E data=7 stop=2 rts=on dtr=hs "));
    EXPECT_EQ(res.sId, QStringLiteral("01"));
    EXPECT_EQ(res.sTT, QStringLiteral("0"));
    EXPECT_EQ(res.sSW_Version, QStringLiteral("1.23"));
    EXPECT_EQ(res.sArtNo, QStringLiteral("8.1234.00.000"));
    EXPECT_EQ(res.sDT, QStringLiteral("1"));
    EXPECT_EQ(res.iParity, 2);
    EXPECT_EQ(res.iDatabits, 7);
    // The code is an index and not the number of stop bits: 2 happens to match, but stop=1 gives 0
    // and stop=1.5 gives 1. In the same way parity=E became 2 above.
    EXPECT_EQ(res.iStopbits, 2);
    EXPECT_EQ(res.iRts, 1);
    EXPECT_EQ(res.iDtr, 2);
    EXPECT_TRUE(res.sIP_Address.isEmpty());
    EXPECT_TRUE(res.sIP_Port_No.isEmpty());
}

TEST(AutoDetectResult, ParsingTheSameBlockTwiceGivesTheSameRecord)
{
    const QString block = AutoDetectRes2Str(serialDetection());
    TAutoDetectDevPara once;
    Str2AutoDetectRes(block, once);
    // The second run starts from a filled record, so values that were appended or left over
    // instead of replaced would show up as a difference.
    TAutoDetectDevPara twice = once;
    Str2AutoDetectRes(block, twice);
    EXPECT_TRUE(fieldsOf(once) == fieldsOf(twice));
}

struct FramingCase {
    const char *framing;
    int parity, databits, stopbits, rts, dtr;  // 77: kept
};

TEST(AutoDetectResult, FramingPairsSetTheirCodes)
{
    // The fallbacks differ by key: parity, stop and dtr take 0, data takes 8 and rts takes 1. An
    // empty value counts as unknown, and "7x" does too, since the whole value has to be a number.
    // In the row with "foo=1" the bare "parity " still sets the parity code to its fallback 0,
    // while the codes whose keys are absent stay at 77.
    const FramingCase cases[] = {
        {"parity=N data=8 stop=1 rts=off dtr=off ", 0, 8, 0, 0, 0},
        {"parity=O data=7 stop=1.5 rts=hs dtr=on ", 1, 7, 1, 2, 1},
        {"parity=M data=5 stop=2 rts=tg ", 3, 5, 2, 3, 77},
        {"parity=S data=6 stop=1 ", 4, 6, 0, 77, 77},
        // Unknown values take each key's fallback.
        {"parity=X data=abc stop=3 rts=xx dtr=zz ", 0, 8, 0, 1, 0},
        {"parity= data= stop= rts= dtr= ", 0, 8, 0, 1, 0},
        {"data=7x ", 77, 8, 77, 77, 77},
        // The last pair counts only when a blank ends it.
        {"parity=E data=7 stop=2 rts=on dtr=hs", 2, 7, 2, 1, 77},
        // Other keys, doubled blanks and a pair without "=" are ignored.
        {"baud=9600  foo=1 parity ", 0, 77, 77, 77, 77},
        {"", 77, 77, 77, 77, 77},
    };
    for (const FramingCase &c : cases) {
        SCOPED_TRACE(c.framing);
        TAutoDetectDevPara res = withSentinels();
        Str2AutoDetectRes(blockWithFraming(QString::fromLatin1(c.framing)), res);
        EXPECT_EQ(res.iParity, c.parity);
        EXPECT_EQ(res.iDatabits, c.databits);
        EXPECT_EQ(res.iStopbits, c.stopbits);
        EXPECT_EQ(res.iRts, c.rts);
        EXPECT_EQ(res.iDtr, c.dtr);
    }
}

TEST(AutoDetectResult, PortIsSplitIntoAddressAndTcpPortOnlyWhenItHoldsPointAndComma)
{
    struct Case {
        const char *port;
        const char *ip, *tcpPort;  // expected; "keep" when unchanged
    };
    const Case cases[] = {
        {"192.0.2.10,502", "192.0.2.10", "502"},
        {"192.0.2.10,502,7", "192.0.2.10", "502,7"},
        {"COM3", "keep", "keep"},
        {"192.0.2.10", "keep", "keep"},
        {"COM3,4", "keep", "keep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port);
        TAutoDetectDevPara detection;
        detection.sName = QStringLiteral("unknown device");
        detection.sPort = QStringLiteral("COM-Port   : ") + QString::fromLatin1(c.port);
        detection.sInterpreter = QStringLiteral("Interpreter: MODBUS OVER TCP/IP");
        detection.sBaudrate = QStringLiteral("baudrate   : ");
        detection.sFraming = QStringLiteral("Framing    : ");

        TAutoDetectDevPara res = withSentinels();
        res.sIP_Address = QStringLiteral("keep");
        res.sIP_Port_No = QStringLiteral("keep");
        Str2AutoDetectRes(AutoDetectRes2Str(detection), res);

        // The port field keeps the whole text even when it has been split into address and TCP
        // port.
        EXPECT_EQ(res.sPort, QString::fromLatin1(c.port));
        EXPECT_EQ(res.sIP_Address, QString::fromLatin1(c.ip));
        EXPECT_EQ(res.sIP_Port_No, QString::fromLatin1(c.tcpPort));
        // A line that holds nothing but its label gives an empty value.
        EXPECT_TRUE(res.sBaudrate.isEmpty());
        EXPECT_EQ(res.iParity, 77);  // empty framing leaves the codes alone
        EXPECT_EQ(res.iDtr, 77);
    }
}

TEST(AutoDetectResult, OnlyCompleteLinesUpToTheTenthAreRead)
{
    const QString full = AutoDetectRes2Str(serialDetection());

    // Nine lines: sDT stays empty.
    TAutoDetectDevPara res;
    // The old value proves that the field is cleared, not merely left unset. The cut before "DT "
    // removes the tenth line and leaves nine complete ones.
    res.sDT = QStringLiteral("old");
    Str2AutoDetectRes(full.left(full.lastIndexOf(QStringLiteral("DT "))), res);
    EXPECT_TRUE(res.sDT.isEmpty());
    EXPECT_EQ(res.sArtNo, QStringLiteral("8.1234.00.000"));

    // A last line without CR LF is lost.
    Str2AutoDetectRes(full.chopped(2), res);
    // Chopping two characters takes the CR LF off the tenth line, so it no longer counts although
    // its text is all there.
    EXPECT_TRUE(res.sDT.isEmpty());

    // Lines after the tenth are ignored.
    Str2AutoDetectRes(full + QStringLiteral("extra: 5\r\n"), res);
    EXPECT_EQ(res.sDT, QStringLiteral("1"));
}

TEST(AutoDetectResult, ResetClearsEveryLineButKeepsTheWindowsOwnFields)
{
    TAutoDetectDevPara res;
    Str2AutoDetectRes(AutoDetectRes2Str(serialDetection()), res);
    // These two fields belong to no line of the block, so parsing must not touch them.
    res.sIniFilename = QStringLiteral("ws600.ini");
    res.sUnitID = QStringLiteral("1");

    // A short text clears all ten lines (baud rate and protocol of an earlier run included).
    Str2AutoDetectRes(QStringLiteral("other\r\n"), res);
    EXPECT_EQ(res.sName, QStringLiteral("other"));
    for (const QString *cleared : {&res.sPort, &res.sInterpreter, &res.sBaudrate, &res.sId, &res.sTT,
                                   &res.sFraming, &res.sArtNo, &res.sSW_Version, &res.sDT})
        EXPECT_TRUE(cleared->isEmpty());
    EXPECT_EQ(res.sIniFilename, QStringLiteral("ws600.ini"));
    EXPECT_EQ(res.sUnitID, QStringLiteral("1"));

    // An empty text is still a full reset and clears even the name.
    Str2AutoDetectRes(QString(), res);
    EXPECT_TRUE(res.sName.isEmpty());
}

TEST(AutoDetectResult, TextThatIsNoBlockIsReadLineByLine)
{
    // The run log of a failed search: lines without labels.
    const QString log = QStringLiteral("baudrate=9600\r\n"
                                       "12:00:01: 99SV\r\n"
                                       "X\r\n"
                                       "nosep\r\n");
    TAutoDetectDevPara res;
    Str2AutoDetectRes(log, res);
    // The first line is taken whole, since the name has no label to strip.
    EXPECT_EQ(res.sName, QStringLiteral("baudrate=9600"));
    // The colons inside the time are not followed by a blank, so the first ": " is the one after
    // 01.
    EXPECT_EQ(res.sPort, QStringLiteral("99SV"));   // after the first ": "
    EXPECT_TRUE(res.sInterpreter.isEmpty());        // one character, no ": "
    // This is the fourth line, so it lands in the baud rate whatever it contains.
    EXPECT_EQ(res.sBaudrate, QStringLiteral("osep"));  // no ": ": first character dropped
}

TEST(AutoDetectResult, BytesAreWindows1252AndLongValuesAreCut)
{
    TAutoDetectDevPara res;
    // Byte E4 is "ä" in Windows-1252. The escape ends before "t" only because t is no hex digit; a
    // following letter from a to f would become part of it.
    Str2AutoDetectRes(QByteArray("Ger\xE4t\r\nCOM-Port   : COM1\r\n"), res);
    EXPECT_EQ(res.sName, QString::fromUtf8("Gerät"));
    EXPECT_EQ(res.sPort, QStringLiteral("COM1"));

    Str2AutoDetectRes(QString(300, QLatin1Char('n')) + QStringLiteral("\r\n"), res);
    // Of the 300 characters 255 are kept, and the rest is dropped without an error.
    EXPECT_EQ(res.sName.size(), 255);
}

}  // namespace
