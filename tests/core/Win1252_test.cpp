/*
 * Checks the Windows-1252 conversion in both directions: a round trip of the 256 byte values,
 * chosen pairs against their Unicode values, and the replacement of a character the code page
 * lacks.
 */
#include "core/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    bool ok = false;
    EXPECT_EQ(Win1252::fromUnicode(Win1252::toUnicode(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Win1252, MapsTheSpecialCharactersOfTheCodePage)
{
    struct Case { unsigned char byte; char16_t unicode; };
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page; they map to the control
    // code of the same value, and the round trip above depends on that.
    const Case cases[] = {{0x80, 0x20AC}, {0xB0, 0x00B0}, {0xE4, 0x00E4}, {0x9F, 0x0178},
                          {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                          {0x9D, 0x009D}, {0x41, 0x0041}};
    for (const Case &c : cases) {
        EXPECT_EQ(Win1252::toUnicode(c.byte).unicode(), c.unicode) << int(c.byte);
        char b = 0;
        EXPECT_TRUE(Win1252::encodeChar(QChar(c.unicode), b));
        EXPECT_EQ(static_cast<unsigned char>(b), c.byte);
    }
}

TEST(Win1252, ReportsCharactersOutsideTheCodePage)
{
    // Starts as true, so the check below proves that fromUnicode clears it.
    bool ok = true;
    EXPECT_EQ(Win1252::fromUnicode(QString::fromUtf8("a\u4e2db"), &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
}
