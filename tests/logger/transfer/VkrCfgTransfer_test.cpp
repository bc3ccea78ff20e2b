// The pure rules of the transfer: the write's command list, the firmware check, answers of the
// logger, status rows, link text and timeouts, access codes.

#include "core/AutoDetectResult.h"
#include "core/TMemIniFile.h"
#include "logger/transfer/VkrAccessCodes.h"
#include "logger/transfer/VkrCfgTransfer.h"

#include <gtest/gtest.h>

namespace {

// Stands between the lines inside one LC command. A block closed for its size also ends with it,
// while the unfinished last block does not.
const char kSep = '\x06';

// Gives len + 3 bytes for a one-digit n: Line(1, 60) is "k1=" and 60 times x, 63 bytes, or 64 with
// the separator. The block sizes in the cases below rest on these lengths.
QByteArray Line(int n, int len)
{
    return QByteArray("k") + QByteArray::number(n) + '=' + QByteArray(len, 'x');
}

}  // namespace

TEST(VkrCfgTransfer, WriteCommandsFrameTheBlocksAndCarryTheCrc)
{
    struct Case {
        const char *name;
        QList<QByteArray> lines;
        int blockSize;
        QStringList blocks;
        uint16_t crc;
    };
    const QByteArray a = Line(1, 60), b = Line(2, 60), c = Line(3, 60), d = Line(4, 60);
    const auto S = [](const QByteArray &x) { return QString::fromLatin1(x); };
    // With a block size of 100 one line and its separator (64 bytes) leave the block open, and the
    // second (128) closes it. With 450 all three lines fit: 3 * 63 + 2 = 191 bytes. When the last
    // line closes a block, no empty LC command follows.
    const Case cases[] = {
        {"empty page", {}, 450, {}, 0xFFFF},
        // CRC-16/MODBUS of "123456789" is 0x4B37 = 19255.
        {"one line", {"123456789"}, 450, {"LC 123456789"}, 0x4B37},
        {"all in one unfinished block", {a, b, c}, 450, {S("LC " + a + kSep + b + kSep + c)}, 0},
        {"closed blocks of two lines", {a, b, c, d}, 100,
         {S("LC " + a + kSep + b + kSep), S("LC " + c + kSep + d + kSep)}, 0},
        {"a long first line still takes a second", {Line(1, 500), b, c}, 150,
         {S("LC " + Line(1, 500) + kSep + b + kSep), S("LC " + c)}, 0},
    };
    for (const Case &k : cases) {
        const TVkrCfgWriteCmds w = BuildVkrCfgWriteCmds(k.lines, k.blockSize, QStringLiteral("3958"));
        QStringList want = {QStringLiteral("KY3958"), QStringLiteral("LC BEGIN CFG")};
        want += k.blocks;
        // The CRC goes out in decimal, "LC END CFG 19255" for the one-line case. Taking it from
        // w.crc ties the command to the field, so the value itself needs the separate check below.
        want += {QStringLiteral("LC END CFG ") + QString::number(w.crc), QStringLiteral("KY0"),
                 QStringLiteral("LC READ CRC CFG")};
        EXPECT_EQ(w.cmds, want) << k.name;
        // A crc of 0 in the table means that no value is given for this case. The empty page does
        // have one, 0xFFFF, which is the start value of CRC-16/MODBUS with no byte added.
        if (k.crc != 0) {
            EXPECT_EQ(w.crc, k.crc) << k.name;
        }
    }
}

// The version is compared as a whole number, major * 100 + minor, so "6.05" gives 605. Text that
// is no plain decimal number, the empty one and "6.0.5" included, gives -1, which is below each
// valid value here.
TEST(VkrCfgTransfer, FirmwareFromSixOFiveOnTakesAWrite)
{
    const struct {
        const char *version;
        int value;
    } cases[] = {{"6.05", 605}, {"6.04", 604}, {"7.00", 700}, {"abc", -1}, {"", -1}, {"6.0.5", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(Get_VKR_FW_Ver(QString::fromLatin1(c.version)), c.value) << c.version;
    EXPECT_EQ(VkrFwTooOldText(QStringLiteral("6.04")),
              "Die aktuelle FW-Version des VKR V6.04 ist nicht ausreichend!\nErforderlich ist die Version V006.05!");
}

// The two fallbacks differ: an unreadable size counts as 1, an unreadable CRC as 65535. A CRC that
// is a number but too large keeps its low 16 bits, so 70000 becomes 4464.
TEST(VkrCfgTransfer, AnswersThatAreNoNumbersTakeTheirFallbacks)
{
    EXPECT_EQ(VkrCfgSizeFromAnswer("4711"), 4711);
    EXPECT_EQ(VkrCfgSizeFromAnswer("abc"), 1);
    EXPECT_EQ(VkrCfgSizeFromAnswer(""), 1);
    EXPECT_EQ(VkrLoggerCrcFromAnswer("19255"), 19255);
    EXPECT_EQ(VkrLoggerCrcFromAnswer("70000"), 70000 & 0xFFFF);
    EXPECT_EQ(VkrLoggerCrcFromAnswer("x12"), 65535);
    EXPECT_EQ(VkrCrcText(0x4B37), "19255 (0x4B37)");
}

// The flat answer is read in pairs of name and value. Eleven strings make six rows, the odd last
// name getting an empty value, and blanks around a value are cut off. Of two GUID rows the later
// one counts.
TEST(VkrCfgTransfer, StatusRowsCaptionStoringAndGuid)
{
    const QList<TVkrStatusRow> rows =
        VkrStatusRows({"Station", " A ", "HW-ID", "120001", "GUID", "{1}", "Storage", "started", "GUID", "{2}", "Rest"});
    // Has to stop the test when it fails, since rows[5] is read right after it.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (TVkrStatusRow{"Station", "A"}));
    EXPECT_EQ(rows[5], (TVkrStatusRow{"Rest", ""}));
    EXPECT_EQ(Cmd_LL_Get_VKR_GUID(rows), "{2}");
    EXPECT_EQ(VkrStatusSourceCaption(rows), "Datalogger-VKR (HW-ID=120001)");
    EXPECT_EQ(VkrStatusStoringStarted(rows), true);
    EXPECT_EQ(VkrStatusStoringStarted({{"Speicherung", "gestoppt"}}), false);
    // Without a storage row the state is unknown, which callers must tell apart from a storing
    // that is stopped.
    EXPECT_EQ(VkrStatusStoringStarted({{"Station", "x"}}), std::nullopt);
}

// The serial text ends with a comma after its sixth field, 0, which no member set here supplies.
// The socket form has just address and port, with no comma at the end.
TEST(VkrCfgTransfer, InterfaceTextHasSixFieldsOrTheSocketAddress)
{
    TAutoDetectDevPara dev;
    dev.sPort = QStringLiteral("COM3");
    dev.sBaudrate = QStringLiteral("9600");
    dev.iParity = 2;
    dev.iStopbits = 2;
    dev.iDatabits = 8;
    EXPECT_EQ(VkrLinkInterfaceText(dev), "COM3,9600,2,2,8,0,");
    TAutoDetectDevPara tcp;
    tcp.sIP_Address = QStringLiteral("10.0.0.7");
    tcp.sIP_Port_No = QStringLiteral("23");
    EXPECT_EQ(VkrLinkInterfaceText(tcp), "10.0.0.7,23");
}

TEST(VkrCfgTransfer, ReadTimeoutCoversOneLiveValueAnswer)
{
    TInterpreterSettings modbus;
    modbus.sInterpreter = QStringLiteral("MODBUS RTU");
    modbus.iTimeoutRead = 10;
    modbus.ModbusRTU.iPollStartAddress = 0;
    modbus.ModbusRTU.iPollEndAddress = 130;  // 300 bytes, cut to 270
    // The formula gives 281.25 + 45 = 326.25, cut to 326. This is above the configured 10, which
    // would end before the answer is complete.
    EXPECT_EQ(VkrLiveValueReadTimeout(modbus, QStringLiteral("9600")), 326);  // 10/9600*270*1000+45
    TInterpreterSettings varek = VkrDefaultLoggerSettings();
    varek.iTimeoutRead = 500;
    // The baud rate text is no number here, and the configured 500 comes back unchanged.
    EXPECT_EQ(VkrLiveValueReadTimeout(varek, QStringLiteral("x")), 500);
}

// Code A takes four digits and code B three; a letter or another length brings the default back.
// Codes stay text, so the zeros in front of "007" are kept.
TEST(VkrAccessCodes, DefaultsUnlessTheSettingsHoldACodeOfTheRightForm)
{
    const struct {
        const char *ini;
        const char *a;
        const char *b;
    } cases[] = {
        {"", "3958", "861"},
        {"[VKR Logger]\r\nAccess Code A=1234\r\nAccess Code B=007\r\n", "1234", "007"},
        {"[vkr logger]\r\naccess code a=12a4\r\nAccess Code B=8610\r\n", "3958", "861"},
        {"[VKR Logger]\r\nAccess Code A=12\r\n", "3958", "861"},
    };
    for (const auto &c : cases) {
        TMemIniFile ini;
        ini.SetText(c.ini);
        const TVkrAccessCodes codes = ReadVkrAccessCodes(ini);
        EXPECT_EQ(codes.sCodeA, c.a) << c.ini;
        EXPECT_EQ(codes.sCodeB, c.b) << c.ini;
    }
}

// A key that is present but empty counts like a missing one. A blank inside the password belongs
// to it.
TEST(VkrAccessCodes, CalibrationPasswordIsASettingThatNeverBecomesEmpty)
{
    const QList<QPair<QByteArray, QString>> cases = {
        {"", "Quorn nrouQ"},
        {"[VKR Logger]\r\nCalibration Password=Geheim 1\r\n", "Geheim 1"},
        {"[VKR Logger]\r\nCalibration Password=\r\n", "Quorn nrouQ"},
    };
    for (const auto &[text, password] : cases) {
        TMemIniFile ini;
        ini.SetText(text);
        EXPECT_EQ(ReadVkrAccessCodes(ini).sCalPassword, password) << text.constData();
    }
}
