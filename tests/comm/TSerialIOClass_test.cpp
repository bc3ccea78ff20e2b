/*
 * Checks how serial settings become a mode string, a line configuration and an open port, and how
 * COM numbers lead to Linux device paths. Init() validates the settings and builds the mode text,
 * and Open() then applies it to the mapped device, for which pseudo-terminals stand in. The
 * mapping is state shared by the whole process, so a test has to set it before it calls Init().
 * Settings count ports from 0 and names count from 1: index 96 is COM97.
 */
#include "comm/ComPortMap.h"
#include "comm/SerialMode.h"
#include "comm/TSerialIOClass.h"
#include "core/TMemIniFile.h"
#include "support/PtyPair.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

constexpr int kPtyPort = 97;  // COM97-101 exist only by override, so no real device is ever hit

// The defaults describe parity N, 8 data bits, 1 stop bit and both control lines off, so a test
// names only what it changes. The index is the zero-based one.
int InitPort(TSerialIOClass &io, int index, int baud, int parity = 0, int data = 8, int stop = 0, int flow = 0,
             int dtr = 0)
{
    SerialSettings s;
    s.iComPort = index;
    s.iBaudrate = baud;
    s.iParity = parity;
    s.iDataBits = data;
    s.iStopBits = stop;
    s.iFlowControl = flow;
    s.iFlowControlDtr = dtr;
    return io.Init(s, 4098, 4098);
}

}  // namespace

TEST(TSerialIOClass, InitChecksItsArgumentsInOrder)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.mapToComPort(kPtyPort);
    struct Case
    {
        int index, baud, parity, data, stop, flow, dtr, expected;
    };
    // The codes -1 to -6 stand for port, baud rate, parity, data bits, stop bits and flow control.
    // Rows with one bad value show each code alone; the last row breaks several at once and still
    // gives -1.
    const Case cases[] = {
        {kPtyPort - 1, 19200, 0, 8, 0, 0, 0, 0},
        {kPtyPort - 1, 1000, 0, 8, 0, 0, 0, 0},    // any rate from 110 to 256000
        {kPtyPort - 1, 256000, 0, 8, 0, 0, 0, 0},
        {kPtyPort - 1, 100, 0, 8, 0, 0, 0, -2},
        {kPtyPort - 1, 300000, 0, 8, 0, 0, 0, -2},
        {kPtyPort - 1, 9600, 5, 8, 0, 0, 0, -3},
        {kPtyPort - 1, 9600, 0, 9, 0, 0, 0, -4},
        {kPtyPort - 1, 9600, 0, 3, 0, 0, 0, -4},
        {kPtyPort - 1, 9600, 0, 8, 3, 0, 0, -5},
        {kPtyPort - 1, 9600, 0, 8, 0, 4, 0, -6},
        {kPtyPort - 1, 9600, 0, 8, 0, 0, 7, 0},   // DTR control is not checked
        {kPtyPort, 300000, 9, 9, 9, 9, 0, -1},    // COM98 has no override: missing port comes first
    };
    for (const Case &c : cases) {
        TSerialIOClass io;
        EXPECT_EQ(InitPort(io, c.index, c.baud, c.parity, c.data, c.stop, c.flow, c.dtr), c.expected)
            << "baud " << c.baud << " parity " << c.parity << " data " << c.data << " stop " << c.stop << " flow "
            << c.flow;
        // The port number is kept even when Init() refuses the settings: index 97 returns -1
        // above, yet reads back as 98.
        EXPECT_EQ(io.GetComPortNo(), c.index + 1);
    }
}

TEST(TSerialIOClass, InitBuildsTheModeString)
{
    PtyPair pty;
    pty.mapToComPort(kPtyPort);
    struct Case
    {
        int baud, parity, data, stop, flow, dtr;
        const char *mode;
    };
    // Stop bits are given as an index, so 0, 1 and 2 become 1, 1.5 and 2. Parity 0 to 4 gives N,
    // O, E, M, S, and flow control 0 to 3 gives off, on, hs, tg. The unknown DTR value 7 falls
    // back to off.
    const Case cases[] = {
        {9600, 2, 7, 2, 0, 1, "baud=9600 parity=E data=7 stop=2 rts=off dtr=on"},
        {19200, 0, 8, 0, 0, 0, "baud=19200 parity=N data=8 stop=1 rts=off dtr=off"},
        {1200, 1, 5, 1, 1, 2, "baud=1200 parity=O data=5 stop=1.5 rts=on dtr=hs"},
        {300, 3, 6, 0, 2, 7, "baud=300 parity=M data=6 stop=1 rts=hs dtr=off"},
        {110, 4, 8, 0, 3, 0, "baud=110 parity=S data=8 stop=1 rts=tg dtr=off"},
    };
    for (const Case &c : cases) {
        TSerialIOClass io;
        ASSERT_EQ(InitPort(io, kPtyPort - 1, c.baud, c.parity, c.data, c.stop, c.flow, c.dtr), 0);
        // The mode string and baud rate are available after Init() alone, with the port not yet
        // opened.
        EXPECT_EQ(io.GetCommMode(), QString::fromLatin1(c.mode));
        EXPECT_EQ(io.GetComPortBaudrate(), c.baud);
    }
}

TEST(SerialMode, FlowControlWordsBecomeFlagsAndCutTheString)
{
    struct Case
    {
        const char *mode;
        const char *remaining;
        bool rtsCts, rtsToggle, dtrHandshake;
    };
    // An rts=hs or rts=tg word cuts the string in front of it, and the DTR word behind it goes
    // too. The flags still come from the whole text: the third row loses "dtr=hs" but sets
    // dtrHandshake. dtr=hs by itself cuts nothing. The remaining words each end with a blank, so
    // the result is one character longer when nothing is cut.
    const Case cases[] = {
        {"baud=9600 parity=E data=7 stop=2 rts=off dtr=on", "baud=9600 parity=E data=7 stop=2 rts=off dtr=on ", false,
         false, false},
        {"baud=9600 parity=E data=7 stop=2 rts=hs dtr=on", "baud=9600 parity=E data=7 stop=2 ", true, false, false},
        {"baud=9600 parity=E data=7 stop=2 rts=tg dtr=hs", "baud=9600 parity=E data=7 stop=2 ", false, true, true},
        {"baud=9600 parity=N data=8 stop=1 rts=off dtr=hs", "baud=9600 parity=N data=8 stop=1 rts=off dtr=hs ", false,
         false, true},
    };
    for (const Case &c : cases) {
        // The mode is both input and output, so each case needs a fresh copy.
        QString mode = QString::fromLatin1(c.mode);
        SerialLineConfig config;
        ExtractFlowControl(mode, config);
        EXPECT_EQ(mode, QString::fromLatin1(c.remaining));
        EXPECT_EQ(config.rtsCtsHandshake, c.rtsCts) << c.mode;
        EXPECT_EQ(config.rtsToggle, c.rtsToggle) << c.mode;
        EXPECT_EQ(config.dtrHandshake, c.dtrHandshake) << c.mode;
    }
}

TEST(SerialMode, TheLineConfigurationIsWhatTheModeStringStandsFor)
{
    struct Case
    {
        int parity, stop, flow, dtr;
        char letter;
        SerialLine rts, dtrLine;
        bool rtsCts, rtsToggle, dtrHandshake;
    };
    const Case cases[] = {
        {3, 1, 1, 0, 'M', SerialLine::On, SerialLine::Off, false, false, false},
        {2, 2, 0, 1, 'E', SerialLine::Off, SerialLine::On, false, false, false},
        {0, 0, 0, 2, 'N', SerialLine::Off, SerialLine::Unchanged, false, false, true},
        {0, 0, 0, 7, 'N', SerialLine::Off, SerialLine::Off, false, false, false},
        // A handshake word cuts the DTR word: the line is left as it is, its handshake stays.
        {4, 0, 2, 1, 'S', SerialLine::Unchanged, SerialLine::Unchanged, true, false, false},
        {1, 0, 3, 2, 'O', SerialLine::Unchanged, SerialLine::Unchanged, false, true, true},
    };
    for (const Case &c : cases) {
        SerialSettings s;
        // 250000 is not in the baud rate list, which shows that the rate is passed on as a number
        // and not looked up.
        s.iBaudrate = 250000;
        s.iParity = c.parity;
        s.iDataBits = 7;
        s.iStopBits = c.stop;
        s.iFlowControl = c.flow;
        s.iFlowControlDtr = c.dtr;
        const SerialLineConfig config = LineConfigFor(s);
        EXPECT_EQ(config.baudrate, 250000);
        EXPECT_EQ(config.parity, c.letter);
        EXPECT_EQ(config.dataBits, 7);
        // Stop bits stay an index in the configuration: 1 means 1.5 stop bits, not one. Parity, by
        // contrast, has become its letter.
        EXPECT_EQ(config.stopBits, c.stop);
        EXPECT_EQ(config.rts, c.rts) << c.flow;
        EXPECT_EQ(config.dtr, c.dtrLine) << c.flow << " " << c.dtr;
        EXPECT_EQ(config.rtsCtsHandshake, c.rtsCts);
        EXPECT_EQ(config.rtsToggle, c.rtsToggle);
        EXPECT_EQ(config.dtrHandshake, c.dtrHandshake);
    }
}

TEST(TSerialIOClass, OpenGivesTheFramingTextOfTheModeString)
{
    struct Case
    {
        int flow, dtr;
        const char *framing;
    };
    // The framing is the mode string after the flow control cut and without the baud rate. In the
    // second row rts=hs removes dtr=on as well, and the trailing blank is part of the expected
    // text.
    const Case cases[] = {
        {0, 1, "parity=E data=7 stop=2 rts=off dtr=on "},
        {2, 1, "parity=E data=7 stop=2 "},
        {0, 2, "parity=E data=7 stop=2 rts=off dtr=hs "},
    };
    for (const Case &c : cases) {
        PtyPair pty;
        pty.mapToComPort(kPtyPort);
        // Declared after the pseudo-terminal, so it is destroyed first, while its device still
        // exists.
        TSerialIOClass io;
        ASSERT_EQ(InitPort(io, kPtyPort - 1, 9600, 2, 7, 2, c.flow, c.dtr), 0);
        EXPECT_EQ(io.Open(), 0) << io.GetErrorString().toStdString();
        EXPECT_EQ(io.GetComPortFramingShort(), QString::fromLatin1(c.framing));
    }
}

TEST(TSerialIOClass, FailedOpenNamesTheCallAndLeavesNoDeviceOpen)
{
    // /dev/null opens but is no terminal.
    qputenv(kComPortsEnvVar, "COM99=/dev/null");
    TSerialIOClass notATty;
    // Index 98 is COM99. Init() accepts /dev/null because it is an existing character device; that
    // it has no terminal settings comes out only in Open().
    ASSERT_EQ(InitPort(notATty, 98, 9600), 0);
    // -2 means the device opened but its settings could not be read, while the busy port further
    // down gives -1. After either failure the object counts as closed, so writing and closing
    // return false.
    EXPECT_EQ(notATty.Open(), -2);
    EXPECT_EQ(notATty.GetErrorString(), QStringLiteral("tcgetattr() : Inappropriate ioctl for device"));
    EXPECT_NE(notATty.GetSystemError(), 0);
    EXPECT_FALSE(notATty.IsPortOpen());
    EXPECT_FALSE(notATty.WriteData("x", 1));
    EXPECT_FALSE(notATty.Close());
    qunsetenv(kComPortsEnvVar);

    // A port in use by another link is not shared.
    PtyPair pty;
    pty.mapToComPort(kPtyPort);
    TSerialIOClass first;
    TSerialIOClass second;
    ASSERT_EQ(InitPort(first, kPtyPort - 1, 9600), 0);
    ASSERT_EQ(InitPort(second, kPtyPort - 1, 9600), 0);
    ASSERT_EQ(first.Open(), 0);
    EXPECT_EQ(second.Open(), -1);
    // The refusal can come from the lock or already from open(), so both texts are accepted.
    EXPECT_TRUE(second.GetErrorString().startsWith(QStringLiteral("flock(") + pty.slavePath() + ") : ") ||
                second.GetErrorString().startsWith(QStringLiteral("open(") + pty.slavePath() + ") : "))
        << second.GetErrorString().toStdString();
    EXPECT_FALSE(second.IsPortOpen());
    EXPECT_TRUE(first.Close());
}

TEST(TSerialIOClass, ListsAndIndexMappings)
{
    QStringList list;
    EXPECT_EQ(TSerialIOClass::GetBaudrateList(list), 0);
    EXPECT_EQ(list.join(','), QStringLiteral("110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200,"
                                             "128000,256000"));
    // Each call replaces the contents of the list, so one list can be reused without clearing it.
    EXPECT_EQ(TSerialIOClass::GetParityListShort_DEU(list), 0);
    EXPECT_EQ(list.join(','), QStringLiteral("Keine,Ungerade,Gerade,Markierung,Leerzeichen"));
    EXPECT_EQ(TSerialIOClass::GetParityListShort_ENG(list), 0);
    EXPECT_EQ(list.join(','), QStringLiteral("No,Odd,Even,Mark,Space"));
    EXPECT_EQ(TSerialIOClass::GetStopbitListShort(list), 0);
    // These are three entries, "1", "1,5" and "2"; the comma in the middle one is a decimal comma.
    EXPECT_EQ(list.join(','), QStringLiteral("1,1,5,2"));
    // The 4 is the index of "8" in the list, not the number of entries, which is 5.
    EXPECT_EQ(TSerialIOClass::GetDatabitList(list), 4);
    EXPECT_EQ(list.join(','), QStringLiteral("4,5,6,7,8"));

    const int parity[] = {0, 1, 2, 3, 4, 0, 0};
    const int stop[] = {0, 1, 2, 0, 0, 0, 0};
    const int data[] = {4, 5, 6, 7, 8, 8, 8};
    for (int i = -1; i <= 5; ++i) {
        // Index -1 uses the last slot, since an array cannot be read at -1. Indexes outside a list
        // give the fallback: 5 becomes parity 0 and 8 data bits, and stop bits fall back to 0 from
        // index 3 on.
        const int k = i < 0 ? 6 : i;
        EXPECT_EQ(TSerialIOClass::ParityListIndex2API_Value(i), parity[k]) << i;
        EXPECT_EQ(TSerialIOClass::StopbitListIndex2API_Value(i), stop[k]) << i;
        EXPECT_EQ(TSerialIOClass::DatabitListIndex2API_Value(i), data[k]) << i;
    }
}

TEST(TSerialIOClass, PortListShowsMappedPortsAndOnlyComNamesStripsTheIndex)
{
    PtyPair a;
    PtyPair b;
    a.mapToComPort(3);
    b.mapToComPort(100);
    QStringList list;
    TSerialIOClass::GetComPortList(list);
    EXPECT_TRUE(list.contains(QStringLiteral("2(COM3)")));
    EXPECT_TRUE(list.contains(QStringLiteral("99(COM100)")));
    // COM101 has neither a mapping nor a default device, so it is not offered.
    EXPECT_FALSE(list.contains(QStringLiteral("100(COM101)")));
    list = QStringList{QStringLiteral("2(COM3)"), QStringLiteral("9(COM10)"), QStringLiteral("junk")};
    TSerialIOClass::OnlyComNames(list);
    // An entry without a port name in brackets becomes an empty string and is not removed, so
    // positions in the list stay the same.
    EXPECT_EQ(list, (QStringList{QStringLiteral("COM3"), QStringLiteral("COM10"), QString()}));
}

TEST(ComPortMap, OverridesComeBeforeTheDefaults)
{
    // Both sources of overrides are emptied first, because a mapping left by an earlier test would
    // hide the defaults.
    qunsetenv(kComPortsEnvVar);
    SetComPortOverrides({});
    struct Case
    {
        int port;
        const char *path;
    };
    // The defaults come in three blocks of 32, each counting its devices from 0: COM64 is 64 - 33
    // = 31, so ttyUSB31. COM97 to COM101 are valid but have no default, and 0 and 102 are out of
    // range; both kinds give an empty path.
    const Case defaults[] = {{1, "/dev/ttyS0"},     {32, "/dev/ttyS31"},   {33, "/dev/ttyUSB0"}, {64, "/dev/ttyUSB31"},
                             {65, "/dev/ttyACM0"},  {96, "/dev/ttyACM31"}, {97, ""},             {101, ""},
                             {0, ""},               {102, ""}};
    for (const Case &c : defaults)
        EXPECT_EQ(ComPortDevicePath(c.port), QString::fromLatin1(c.path)) << c.port;

    TMemIniFile ini;
    // The second key shows that lower case and blanks around the equals sign are accepted.
    ini.SetText("[Linux COM ports]\r\nCOM7=/dev/ini-seven\r\ncom97 = /dev/ini-97\r\nCOMX=/dev/bad\r\n");
    LoadComPortOverrides(ini);
    // COM7 is set in both places and the environment wins. The entries "junk" and COM200 do not
    // keep the valid ones beside them from working.
    qputenv(kComPortsEnvVar, "COM7=/dev/env-seven; COM8=/tmp/pty-a;junk;COM200=/dev/no");
    EXPECT_EQ(ComPortDevicePath(7), QStringLiteral("/dev/env-seven"));
    EXPECT_EQ(ComPortDevicePath(8), QStringLiteral("/tmp/pty-a"));
    EXPECT_EQ(ComPortDevicePath(97), QStringLiteral("/dev/ini-97"));
    // COM9 appears in neither source and gets its default, 9 - 1 = 8.
    EXPECT_EQ(ComPortDevicePath(9), QStringLiteral("/dev/ttyS8"));
    qunsetenv(kComPortsEnvVar);
    SetComPortOverrides({});
}

TEST(ComPortMap, APortExistsOnlyAsACharacterDevice)
{
    PtyPair pty;
    pty.mapToComPort(kPtyPort);
    EXPECT_TRUE(ComPortExists(kPtyPort));
    QTemporaryFile plain;
    ASSERT_TRUE(plain.open());
    // The file exists, but a regular file is no character device, so the port counts as missing.
    // COM99 has no path at all and gives the same answer.
    qputenv(kComPortsEnvVar, ("COM98=" + plain.fileName()).toLocal8Bit());
    EXPECT_FALSE(ComPortExists(98));
    EXPECT_FALSE(ComPortExists(99));
}
