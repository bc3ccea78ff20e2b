/*
 * Checks the page that shows the configuration text, its length and its CRC, and compares that CRC
 * with the logger's. SetLines() fills the editor, computes length and CRC and stores the CRC in
 * the shared TConfigState; SetLoggerCrc() stores the other one and recolours both labels. The
 * tests read the state as well as the labels, so the two must stay in step. After new lines the
 * colours stay old until Update_CRC_Differencies() is called.
 */
#include "logger/editor/TVkrCfgTextPage.h"

#include "comm/Crc16.h"
#include "logger/model/TConfigState.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QColor TextColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

QTextCharFormat FormatOfLine(const QTextEdit *edit, int line)
{
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    // A cursor reports the format of the character before it, so it has to stand behind the first
    // character of the line. The line must therefore not be empty.
    cursor.setPosition(block.position() + 1);
    return cursor.charFormat();
}

}  // namespace

TEST(TVkrCfgTextPage, SectionLinesAreBoldAndTheLabelsDescribeThePage)
{
    TConfigState state;
    TVkrCfgTextPage page(state);
    EXPECT_EQ(page.objectName(), QStringLiteral("VkrCfg_TabSheet"));
    EXPECT_TRUE(page.VkrCfg_RichEdit->isReadOnly());
    EXPECT_EQ(page.VkrCfg_IniLen_Label->text(), QStringLiteral("Länge der INI-Datei: "));

    // "ä" is one character but one Windows-1252 byte, 0xE4.
    const QStringList lines{QStringLiteral("[GenSett]"), QStringLiteral("Name=ä"), QStringLiteral("[Device0]")};
    page.SetLines(lines);

    EXPECT_EQ(page.Lines(), lines);
    EXPECT_EQ(page.VkrCfg_RichEdit->document()->blockCount(), 3);
    for (const int section : {0, 2}) {
        const QTextCharFormat f = FormatOfLine(page.VkrCfg_RichEdit, section);
        EXPECT_EQ(f.fontWeight(), QFont::Bold) << section;
        EXPECT_EQ(f.fontPointSize(), 14) << section;
    }
    EXPECT_NE(FormatOfLine(page.VkrCfg_RichEdit, 1).fontWeight(), QFont::Bold);

    // The CRC runs on from line to line over the Windows-1252 bytes, and line ends do not go into
    // it.
    const uint16_t crc = CRC_16(CRC_16(CRC_16(CRC_16_START_VALUE, "[GenSett]"), "Name=\xE4"), "[Device0]");
    EXPECT_EQ(state.wCRC_PC, crc);
    // The lines have 9, 6 and 9 bytes, 24 together, and one more is counted per line: 24 + 3 = 27.
    // Counting in UTF-8 would give 28.
    EXPECT_EQ(page.VkrCfg_IniLen_Label->text(), QStringLiteral("Länge der INI-Datei: 27 Byte(s)"));
    EXPECT_EQ(page.VkrCfg_Ini_CRC_PC_Label->text(),
              QStringLiteral("CRC der INI-Datei: %1 (0x%2)").arg(crc).arg(QString::number(crc, 16).toUpper()));

    // With no lines nothing is fed into the CRC, so the start value 0xFFFF is what remains.
    page.SetLines({});
    EXPECT_EQ(page.VkrCfg_IniLen_Label->text(), QStringLiteral("Länge der INI-Datei: 0 Byte(s)"));
    EXPECT_EQ(page.VkrCfg_Ini_CRC_PC_Label->text(), QStringLiteral("CRC der INI-Datei: 65535 (0xFFFF)"));
}

TEST(TVkrCfgTextPage, CrcLabelsAreYellowWhileTheCrcsDiffer)
{
    TConfigState state;
    TVkrCfgTextPage page(state);
    page.SetLines({QStringLiteral("[GenSett]")});
    const uint16_t pc = state.wCRC_PC;

    // Flipping one bit guarantees a value that differs from the PC's, whatever the CRC of the text
    // is.
    page.SetLoggerCrc(static_cast<uint16_t>(pc ^ 1));
    EXPECT_EQ(state.wCRC_LOGGER, pc ^ 1);
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_PC_Label), QColor(Qt::yellow));
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_LOGGER_Label), QColor(Qt::yellow));
    EXPECT_TRUE(page.VkrCfg_Ini_CRC_LOGGER_Label->text().startsWith(QStringLiteral("CRC der INI-Datei (Logger): ")));

    page.SetLoggerCrc(pc);
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_PC_Label), QColor(Qt::black));
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_LOGGER_Label), QColor(Qt::black));

    // A new page alone does not recolour; the comparison does.
    page.SetLines({QStringLiteral("[Device0]")});
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_PC_Label), QColor(Qt::black));
    page.Update_CRC_Differencies();
    EXPECT_EQ(TextColor(page.VkrCfg_Ini_CRC_PC_Label), QColor(Qt::yellow));
}
