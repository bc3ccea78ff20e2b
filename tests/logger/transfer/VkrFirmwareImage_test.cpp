// The firmware transfer's pure rules: chunks, escapes, size and CRC of a download, the numbers of
// the logger's answers, and a read text turned back into hex-file lines.
#include "logger/transfer/VkrFirmwareImage.h"

#include "core/Win1252.h"

#include <gtest/gtest.h>

namespace {

// Cuts off the command word and turns the rest back into single bytes, so that a data command can
// be compared with the file's own bytes.
QByteArray Payload(const QString &cmd)
{
    return Win1252::fromUnicode(cmd.mid(int(qstrlen(VKR_CMD_FW_DATA))));
}

}  // namespace

// Two opening commands, three data chunks, size and CRC make seven. The file holds only letters,
// which need no escape, so each payload equals its piece of the file. The last check ties the
// command to list.crc and leaves the value to the next test.
TEST(VkrFirmwareImage, FileOf1100BytesGoesInChunksOf500500And100WithSizeAndChainedCrc)
{
    QByteArray file;
    for (int i = 0; i < 1100; ++i)
        file += char('A' + i % 26);
    const TVkrFwDownloadCmds list = BuildVkrFwDownloadCmds(file, QStringLiteral("3958"));

    ASSERT_EQ(list.cmds.size(), 7);
    EXPECT_EQ(list.cmds[0], QStringLiteral("KY3958"));
    EXPECT_EQ(list.cmds[1], QStringLiteral("00FW BEGIN_FW"));
    EXPECT_EQ(Payload(list.cmds[2]), file.mid(0, 500));
    EXPECT_EQ(Payload(list.cmds[3]), file.mid(500, 500));
    EXPECT_EQ(Payload(list.cmds[4]), file.mid(1000));
    EXPECT_EQ(list.cmds[5], QStringLiteral("00FW SIZE 1100"));
    EXPECT_EQ(list.size, 1100);
    EXPECT_EQ(list.cmds[6], QStringLiteral("00FW CRC %1").arg(list.crc));
}

TEST(VkrFirmwareImage, CrcIsModbusCrcOverTheRawBytesNotTheEscapedOnes)
{
    // CRC-16/MODBUS check value of "123456789" is 0x4B37; the escaped blank must not enter it.
    EXPECT_EQ(BuildVkrFwDownloadCmds("123456789", {}).crc, 0x4B37);
    const TVkrFwDownloadCmds spaced = BuildVkrFwDownloadCmds("1234 \r\n", {});
    // Blank, CR and LF travel as the bytes 5, 6 and 7. A CRC taken after the escaping would be
    // equal for both inputs.
    EXPECT_NE(spaced.crc, BuildVkrFwDownloadCmds(QByteArray("1234\5\6\7"), {}).crc);
    EXPECT_EQ(spaced.cmds[2].toLatin1(), QByteArray("00FW DATA 1234\5\6\7"));
}

TEST(VkrFirmwareImage, EscapesOnlyCrLfAndBlank)
{
    // An octal escape ends after three digits, so "\00500" is byte 5 followed by the text "00".
    // Tab, colon and '#' pass unchanged.
    EXPECT_EQ(VkrFwEscapeChunk(":10 00\r\n#\t"), QByteArray(":10\00500\006\007#\t"));
}

// The same unreadable answer gives 1000 as a read size but -1 as a value. A leading blank is
// accepted, and negative numbers come through as they are, so -3 is no fallback.
TEST(VkrFirmwareImage, AnswerNumbers)
{
    struct Case {
        QByteArray paraRes;
        int readSize;
        int value;
    };
    const Case cases[] = {
        {"12345", 12345, 12345}, {" 0", 0, 0}, {"", 1000, -1}, {"1x", 1000, -1}, {"-3", -3, -3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VkrFwReadSizeFromAnswer(c.paraRes), c.readSize) << c.paraRes.constData();
        EXPECT_EQ(VkrFwAnswerValue(c.paraRes), c.value) << c.paraRes.constData();
    }
}

// A second blank belongs to the data and has to stay.
TEST(VkrFirmwareImage, ReadPieceDropsOneLeadingBlankOnly)
{
    EXPECT_EQ(VkrFwReadPiece(" :1000"), QStringLiteral(":1000"));
    EXPECT_EQ(VkrFwReadPiece("  :10"), QStringLiteral(" :10"));
    EXPECT_EQ(VkrFwReadPiece(":10"), QStringLiteral(":10"));
}

// The marks "#0D#0A" together become one line break. A break at the end adds no empty line, and a
// last line without one is still taken.
TEST(VkrFirmwareImage, ReadTextBecomesHexLinesAtItsMarks)
{
    const QString text = VkrFwTextWithLineBreaks(QStringLiteral(":10AB#0D#0A:00000001FF#0D#0A"));
    EXPECT_EQ(text, QStringLiteral(":10AB\n:00000001FF\n"));
    EXPECT_EQ(VkrFwHexFileLines(text), (QList<QByteArray>{":10AB", ":00000001FF"}));
    EXPECT_EQ(VkrFwHexFileLines(QStringLiteral(":10AB\n:01")), (QList<QByteArray>{":10AB", ":01"}));
    EXPECT_TRUE(VkrFwHexFileLines(QString()).isEmpty());
}
