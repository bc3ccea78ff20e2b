/*
 * Pins the text forms that values take in a description file: separators, the checksum separator,
 * booleans and integers. Readers are driven from tables of accepted and malformed text. Separators
 * also go through writer and reader in turn, so that a written file gives back the same character.
 */
#include "devicefiles/DeviceIniForms.h"

#include <gtest/gtest.h>

using namespace DeviceIniForms;

TEST(DeviceIniForms, ReadsSeparatorsInEveryForm)
{
    struct Case { const char *value; char16_t expected; };
    // One character stands for itself. From three characters on, the second and third are read as
    // a hexadecimal code whatever the first is: "abc" gives BC, the quarter sign, and "x3bjunk"
    // gives 3B, a semicolon. Too short a text gives a blank, and digits that are not hexadecimal
    // give a semicolon.
    const Case cases[] = {{"#3B", u';'}, {",", u','},   {"#3", u' '},      {"abc", u'\u00BC'},
                          {"#zz", u';'}, {"", u' '},    {"#09", u'\t'},    {"x3bjunk", u';'},
                          {"#80", u'\u20AC'}, {"#b0", u'\u00B0'}, {"#00", u'\0'}};
    for (const Case &c : cases)
        EXPECT_EQ(ReadSeparator(QString::fromLatin1(c.value)).unicode(), c.expected) << c.value;
}

TEST(DeviceIniForms, WritesSeparatorsAsCodeThatReadsBack)
{
    EXPECT_EQ(SeparatorText(QChar(u';')), "#3B");
    EXPECT_EQ(SeparatorText(QChar(u' ')), "#20");
    EXPECT_EQ(SeparatorText(QChar(u'\u00B0')), "#B0");
    EXPECT_EQ(SeparatorText(QChar(u'\u20AC')), "#80");
    for (int code = 0; code < 256; ++code) {
        // Padding to two digits matters: 9 must become "#09", since "#9" would be too short to
        // count as a code.
        const QChar ch = ReadSeparator(QStringLiteral("#%1").arg(code, 2, 16, QLatin1Char('0')));
        EXPECT_EQ(ReadSeparator(SeparatorText(ch)), ch) << code;
    }
}

TEST(DeviceIniForms, ChecksumSeparatorTakesTheFirstCharacterAndNeverWritesNul)
{
    // This separator is not decoded: "#3B" yields '#', not a semicolon.
    EXPECT_EQ(ReadChecksumSeparator("#3B"), QChar(u'#'));
    EXPECT_EQ(ReadChecksumSeparator("*"), QChar(u'*'));
    EXPECT_EQ(ReadChecksumSeparator(""), QChar(u' '));
    EXPECT_EQ(ChecksumSeparatorText(QChar(u'*')), "*");
    EXPECT_TRUE(ChecksumSeparatorText(QChar(u'\0')).isEmpty());
}

TEST(DeviceIniForms, OnlyUpperCaseTrueIsTrue)
{
    EXPECT_TRUE(ReadBool("TRUE"));
    for (const char *value : {"true", "True", "1", "", "TRUE ", "YES"})
        EXPECT_FALSE(ReadBool(QString::fromLatin1(value))) << value;
    EXPECT_EQ(BoolText(true), "TRUE");
    EXPECT_EQ(BoolText(false), "FALSE");
}

TEST(DeviceIniForms, ReadsDecimalIntegersOnly)
{
    struct Case { const char *value; bool ok; int32_t expected; };
    // 2147483648 is one above the largest int32_t, so it is rejected instead of wrapping round.
    const Case cases[] = {{"300", true, 300},  {"-1", true, -1},     {"+7", true, 7},
                          {"$1F", false, 0},   {"0x10", false, 0},   {"12a", false, 0},
                          {"", false, 0},      {"-", false, 0},      {"+-1", false, 0},
                          {"2147483648", false, 0}, {"1.0", false, 0}};
    for (const Case &c : cases) {
        int32_t value = 0;
        EXPECT_EQ(ReadInteger(QString::fromLatin1(c.value), value), c.ok) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
    }
}
