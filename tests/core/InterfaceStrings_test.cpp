#include "core/InterfaceStrings.h"

#include <gtest/gtest.h>

namespace {

struct ClassCase {
    const char16_t *text;
    // The expected results are 1 for a match and 0 for none. A row of three zeros is a text that
    // no classifier accepts.
    int32_t serial;
    int32_t ethernet;
    int32_t library;
};

}  // namespace

TEST(InterfaceStrings, ClassifiesSerialTcpAndLibraryForms)
{
    // A serial form needs upper-case COM at the start and a comma, so "COM1" alone gives 0. A
    // library is recognised by its case-sensitive name in the last path component.
    const ClassCase cases[] = {
        {u"COM3,19200,0,0,8,0,", 1, 0, 0},
        {u"COM1,9600", 1, 0, 0},
        {u"COM1", 0, 0, 0},
        {u"com3,19200,0,0,8,0,", 0, 0, 0},
        // Host names holding COM are TCP hosts, not serial ports.
        {u"MYCOMPUTER,23", 0, 0, 0},
        {u"GATEWAY.EXAMPLE.COM,502", 0, 0, 0},
        {u"TELECOM1,23", 0, 0, 0},
        {u"192.168.1.10,23", 0, 1, 0},
        {u"256.1.1.1,23", 0, 0, 0},
        {u"255.255.255.255,502", 0, 1, 0},
        {u"300.1.1.1,23", 0, 0, 0},
        {u"192.168.1.10,", 0, 0, 0},
        {u"192.168.1.10", 0, 0, 0},
        {u"192.168.1.10,abc", 0, 0, 0},
        {u"1.2.3,23", 0, 0, 0},
        {u".1.2.3,23", 0, 0, 0},
        {u"localhost,23", 0, 0, 0},
        {u"sensor.lab.example.org,23", 0, 1, 0},
        {u"C:\\Tools\\EZCalibrationAPI.dll", 0, 0, 1},
        {u"C:\\Tools\\ezcalibrationapi.dll", 0, 0, 0},
        {u"EZCal.dll", 0, 0, 0},
        {u"EZCalibrationAPI.dll", 0, 0, 1},
        {u"/usr/lib/vdu/EZCalibrationAPI.dll", 0, 0, 1},
        {u"/opt/vdu/EZCalibrationAPI_x64.dll", 0, 0, 1},
        {u"./plugins/EZCalibrationAPI.dll", 0, 0, 1},
        {u"/opt/EZCalibrationAPI.dll/other.so", 0, 0, 0},
        {u"/opt/vdu/EZCalibrationAPI.so", 0, 0, 0},
    };
    for (const ClassCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsCommSerial(text), c.serial) << text.toStdString();
        EXPECT_EQ(IsCommEthernet(text), c.ethernet) << text.toStdString();
        EXPECT_EQ(IsCommEzCalibrationApiDll(text), c.library) << text.toStdString();
    }
}

TEST(InterfaceStrings, GetIpNormalisesOnlyDottedByteAddresses)
{
    struct Case { const char16_t *text; const char16_t *ip; };
    // Parts are read as decimal, so "001.010" becomes "1.10" and the leading zero does not make
    // 010 an octal 8.
    const Case cases[] = {
        {u"10.0.0.7,23", u"10.0.0.7"},
        {u"192.168.001.010,502", u"192.168.1.10"},
        {u"10.0.0.7", u"10.0.0.7"},
        {u"myhost,23", u"myhost"},
        // Names with three dots and out-of-range parts are handed on as typed.
        {u"a.b.c.d,23", u"a.b.c.d"},
        {u"sensor.lab.example.org,23", u"sensor.lab.example.org"},
        {u"300.1.1.1,23", u"300.1.1.1"},
        {u"1.2.3.4.5,23", u"1.2.3.4.5"},
        {u"1.2.3,23", u"1.2.3"},
        {u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetIp(QString::fromUtf16(c.text)), QString::fromUtf16(c.ip)) << QString::fromUtf16(c.text).toStdString();
}

TEST(InterfaceStrings, GetPortNoGivesTheTextAfterTheFirstComma)
{
    EXPECT_EQ(GetPortNo(u"10.0.0.7,23"), QStringLiteral("23"));
    EXPECT_EQ(GetPortNo(u"myhost,502"), QStringLiteral("502"));
    EXPECT_EQ(GetPortNo(u"10.0.0.7,abc"), QStringLiteral("abc"));
    // QString compares null and empty as equal, so these two lines accept either.
    EXPECT_EQ(GetPortNo(u"10.0.0.7,"), QString());
    EXPECT_EQ(GetPortNo(u"10.0.0.7"), QString());
}
