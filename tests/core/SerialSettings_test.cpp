/*
 * Pins the conversion between a comma-separated serial string and SerialSettings, in both
 * directions. String2SerialSettings reads fields by position, leaves defaults where fields are
 * absent and reports bad ones through an optional flag. SerialSettings2String writes either the
 * full twelve fields or the shorter framing form. Port numbers are zero-based in the struct and
 * one-based in the text, so COM3 is index 2.
 */
#include "core/SerialSettings.h"

#include <gtest/gtest.h>

namespace {

// Builds an expected value from the framing fields and leaves the timeouts at their defaults. The
// argument order follows the string, with stop bits ahead of data bits; all are int32_t, so
// swapped arguments would still compile.
SerialSettings Settings(int32_t port, int32_t baud, int32_t parity, int32_t stop, int32_t data, int32_t flow,
                        bool overlapped = true)
{
    SerialSettings s;
    s.iComPort = port;
    s.iBaudrate = baud;
    s.iParity = parity;
    s.iStopBits = stop;
    s.iDataBits = data;
    s.iFlowControl = flow;
    s.bOverlappedIO = overlapped;
    return s;
}

}  // namespace

TEST(SerialSettings, ParsesTheFieldsInTheirPositions)
{
    struct Case { const char16_t *text; SerialSettings expected; };
    // COM12 is index 11. The five timeouts get different values so that two swapped fields cannot
    // go unnoticed.
    SerialSettings timeouts = Settings(11, 115200, 2, 1, 7, 2, false);
    timeouts.ReadIntervalTimeout = 10;
    timeouts.ReadTotalTimeoutMultiplier = 20;
    timeouts.ReadTotalTimeoutConstant = 30;
    timeouts.WriteTotalTimeoutMultiplier = 40;
    timeouts.WriteTotalTimeoutConstant = 50;
    const Case cases[] = {
        {u"COM3,19200,0,0,8,0,", Settings(2, 19200, 0, 0, 8, 0)},
        // Stop bits come before data bits.
        {u"COM1,9600,1,2,7,3,", Settings(0, 9600, 1, 2, 7, 3)},
        {u"COM3,19200,0,0,8,0,0,", Settings(2, 19200, 0, 0, 8, 0, false)},
        {u"COM3,19200,0,0,8,0,1,", Settings(2, 19200, 0, 0, 8, 0, true)},
        {u"COM3,19200,0,0,8,0,,", Settings(2, 19200, 0, 0, 8, 0, true)},
        {u"COM3,19200,0,0,8,0,2,", Settings(2, 19200, 0, 0, 8, 0, false)},
        // An unclosed field is ignored.
        {u"COM3,19200", Settings(2, 0, 0, 0, 0, 0)},
        {u"COM12,115200,2,1,7,2,0,10,20,30,40,50,", timeouts},
        // Fields after the twelfth and characters after the last "," are ignored.
        {u"COM12,115200,2,1,7,2,0,10,20,30,40,50,60,70,junk", timeouts},
    };
    for (const Case &c : cases) {
        // Starts at the opposite of the expected result, so a parser that never writes the flag
        // fails here.
        bool valid = false;
        EXPECT_EQ(String2SerialSettings(QString::fromUtf16(c.text), &valid), c.expected)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(valid) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SerialSettings, TwelveFieldStringRoundTrips)
{
    SerialSettings s = String2SerialSettings(u"COM3,19200,0,0,8,0,");
    // Changing one field between reading and writing shows that the text is built from the struct
    // and not from the original string. The timeouts in the expected text are the defaults, since
    // the input stops after the flow control.
    s.iBaudrate = 9600;
    const QString text = SerialSettings2String(s);
    EXPECT_EQ(text, QStringLiteral("COM3,9600,0,0,8,0,1,4294967295,0,100,0,100,"));
    EXPECT_EQ(String2SerialSettings(text), s);

    // Uses values away from the defaults, including a three-digit port (index 100, written as
    // COM101) and a timeout that does not fit a signed 32-bit integer.
    SerialSettings other = Settings(100, 256000, 4, 2, 5, 1, false);
    other.ReadIntervalTimeout = 0;
    other.ReadTotalTimeoutConstant = 4294967294u;
    other.WriteTotalTimeoutMultiplier = 7;
    EXPECT_EQ(String2SerialSettings(SerialSettings2String(other)), other);
}

TEST(SerialSettings, TimeoutsReadWideAndKeepThirtyTwoBits)
{
    // Both -1 and 4294967295 end up as the same 32 bits, so either spelling gives the largest
    // timeout. A plain 32-bit signed parse would reject the second.
    const SerialSettings s = String2SerialSettings(u"COM1,9600,0,0,8,0,1,-1,4294967295,0,0,0,");
    EXPECT_EQ(s.ReadIntervalTimeout, 4294967295u);
    EXPECT_EQ(s.ReadTotalTimeoutMultiplier, 4294967295u);
}

TEST(SerialSettings, ReportsFieldsThatAreNoNumbersAndNeverPicksAWrongPort)
{
    struct Case { const char16_t *text; int32_t port; int32_t baud; };
    // A bad field does not stop the parse: "COM3x" gives port -1, while the baud rate 9600 after
    // it is still read. A bad baud rate becomes 0, and so does one too large for 32 bits. Text
    // that is no port field at all leaves the port at 0, so callers have to look at the flag and
    // not only at the index.
    const Case cases[] = {
        {u"COM3,19k2,0,0,8,0,", 2, 0},
        {u"COM3,1 9200,0,0,8,0,", 2, 0},
        {u"COM3x,9600,0,0,8,0,", -1, 9600},
        {u"COM0,9600,0,0,8,0,", -1, 9600},
        {u"COM3,99999999999,0,0,8,0,", 2, 0},
        {u"COM3,9600,0,0,8,0,1,abc,", 2, 9600},
        {u"10.0.0.7,23", 0, 0},
        {u"COM", 0, 0},
    };
    for (const Case &c : cases) {
        bool valid = true;
        const SerialSettings s = String2SerialSettings(QString::fromUtf16(c.text), &valid);
        EXPECT_FALSE(valid) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(s.iComPort, c.port) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(s.iBaudrate, c.baud) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SerialSettings, FramingFormStopsAfterTheFlowControlAndReadsBackWithDefaults)
{
    SerialSettings s;
    s.iComPort = 6;
    s.iBaudrate = 19200;
    s.iParity = 2;
    s.iStopBits = 1;
    s.iDataBits = 7;
    s.iFlowControl = 0;
    s.ReadTotalTimeoutConstant = 55;  // not part of the framing form
    const QString text = SerialSettings2String(s, SerialStringForm::Framing);
    EXPECT_EQ(text, QStringLiteral("COM7,19200,2,1,7,0,"));
    bool valid = false;
    const SerialSettings back = String2SerialSettings(text, &valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(back.iComPort, 6);
    EXPECT_EQ(back.iDataBits, 7);
    // The 55 set above is lost on the way through the framing form, and the reader fills in its
    // own default.
    EXPECT_EQ(back.ReadTotalTimeoutConstant, SerialSettings().ReadTotalTimeoutConstant);
}

TEST(SerialSettings, PortNamesGiveTheirIndexAndAnythingElseNone)
{
    // Here -1 stands for no port. COM0 gives it too, because numbering in the names starts at 1.
    const struct {
        const char *name;
        int32_t index;
    } cases[] = {{"COM1", 0}, {"COM12", 11}, {"COM0", -1}, {"COM", -1}, {"com3", -1}, {"COM3x", -1}, {"", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(ComPortIndexOfName(QString::fromLatin1(c.name)), c.index) << c.name;
}
