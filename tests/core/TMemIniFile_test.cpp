/*
 * Pins an in-memory INI file that is filled from bytes or from a path, queried and changed by
 * section and key, and turned back into bytes by Text or saved by UpdateFile. Text is held as
 * Unicode but read and written as Windows-1252. Lookups ignore case for ASCII letters only, and
 * the output is normalised: CRLF line ends and a blank line after each section. Changes reach the
 * disk only through UpdateFile.
 */
#include "core/TMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loads the bytes without a file, so these tests depend on the parser alone.
TMemIniFile parse(const QByteArray &bytes)
{
    TMemIniFile ini;
    ini.SetText(bytes);
    return ini;
}

}  // namespace

TEST(TMemIniFile, ReadsKeysAcrossCaseSpacesCommentsAndLineEnds)
{
    // Mixes CRLF with a bare LF on purpose. The second [device] header reopens the first section,
    // and the line before any section belongs to none.
    const TMemIniFile ini = parse("loose=before any section\r\n"
                                  "[Device]\r\n"
                                  "; Name=comment\r\n"
                                  "  Name  =  Sensor = A  \r\n"
                                  "Port=3\n"
                                  "no equals sign\r\n"
                                  "name=second wins not\r\n"
                                  "[device]\r\n"
                                  "Extra=merged\r\n"
                                  "[ Other ]\r\n"
                                  "Empty=\r\n");
    // Only the first equals sign splits the line, so the value keeps its own. The later "name="
    // line is the same key, and the first one wins.
    EXPECT_EQ(ini.ReadString("DEVICE", "NAME", "x"), "Sensor = A");
    EXPECT_EQ(ini.ReadString("Device", "port", "x"), "3");
    EXPECT_EQ(ini.ReadString("Device", "Extra", "x"), "merged");
    // A key that exists with an empty value returns the empty text, not the default.
    EXPECT_EQ(ini.ReadString("Other", "Empty", "x"), "");
    EXPECT_EQ(ini.ReadString("Other", "Missing", "x"), "x");
    EXPECT_EQ(ini.ReadString("Nowhere", "Name", "x"), "x");
    EXPECT_FALSE(ini.ValueExists("Device", "; Name"));
    // Repeated sections and keys are listed once, in the spelling and order of their first
    // appearance.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Device", "Other"}));
    EXPECT_EQ(ini.ReadSection("device"), QStringList({"Name", "Port", "Extra"}));
}

TEST(TMemIniFile, CaseFoldingIsAsciiOnly)
{
    // The literals are split because a hex escape takes in all hex digits that follow: "\xDCber"
    // would be read as one oversized number.
    const TMemIniFile ini = parse("[\xDC" "ber]\r\nGr\xF6\xDF" "e=1\r\n");
    // ASCII "GR" folds to "Gr", but ß is not expanded to SS, so only the second lookup finds the
    // key.
    EXPECT_EQ(ini.ReadString("Über", "GRöSSE", "-"), "-");
    EXPECT_EQ(ini.ReadString("Über", "GRöße", "-"), "1");
    EXPECT_FALSE(ini.SectionExists("üBER"));
}

TEST(TMemIniFile, ReadsIntegersOnlyFromAFullMatch)
{
    struct Case { const char *text; int expected; };
    // The default 99 marks a rejected text. Hexadecimal is read as 32 bits, so $FFFFFFFF wraps to
    // -1, while decimal 2147483648 is out of range. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const Case cases[] = {{"42", 42},          {" -17 ", -17},        {"+5", 5},
                          {"$1F", 31},         {"0x10", 16},          {"$FFFFFFFF", -1},
                          {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
                          {"2147483648", 99},  {"12abc", 99},         {"", 99},
                          {"1.5", 99},         {"0x", 99},            {"--1", 99},
                          {"$", 99},           {"1 2", 99}};
    for (const Case &c : cases) {
        TMemIniFile ini;
        ini.WriteString("S", "K", c.text);
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << c.text;
    }
}

TEST(TMemIniFile, ReadsBoolAsNonZeroInteger)
{
    const TMemIniFile ini = parse("[S]\r\nOne=1\r\nZero=0\r\nTwo=2\r\nWord=TRUE\r\n");
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    // "TRUE" is no integer, so the caller's default comes back, as the opposite defaults on these
    // two lines show.
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(TMemIniFile, WritesInPlaceAndAppendsNewKeysToTheirSection)
{
    TMemIniFile ini = parse("[A]\r\nfirst=1\r\nsecond=2\r\n[B]\r\nx=y\r\n");
    // The existing key is found without regard to case and keeps its position and spelling,
    // "first"; only its value changes.
    ini.WriteString("a", "FIRST", "one");
    ini.WriteInteger("A", "third", -3);
    ini.WriteBool("B", "flag", true);
    // A missing section is created at the end, and the value is trimmed on writing just as it
    // would be on reading.
    ini.WriteString("C", "new", " padded ");
    EXPECT_EQ(ini.Text(), QByteArray("[A]\r\nfirst=one\r\nsecond=2\r\nthird=-3\r\n\r\n"
                                     "[B]\r\nx=y\r\nflag=1\r\n\r\n"
                                     "[C]\r\nnew=padded\r\n\r\n"));
}

TEST(TMemIniFile, RemovesKeysAndSectionsAndKeepsLookupsRight)
{
    TMemIniFile ini = parse("[A]\r\nk1=1\r\nk2=2\r\nk3=3\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n");
    ini.DeleteKey("A", "K1");
    // Deleting something that does not exist is allowed and changes nothing.
    ini.DeleteKey("A", "absent");
    ini.DeleteKey("absent", "k2");
    ini.EraseSection("b");
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"k2", "k3"}));
    EXPECT_EQ(ini.ReadString("A", "k3", "-"), "3");
    EXPECT_FALSE(ini.ValueExists("A", "k1"));
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.ReadString("C", "c", "-"), "1");
    // Writing after the removals shows that lookups still reach the right entries: k3 moved up a
    // place in its section, and C moved up among the sections.
    ini.WriteString("A", "k3", "three");
    ini.WriteString("C", "d", "2");
    EXPECT_EQ(ini.Text(), QByteArray("[A]\r\nk2=2\r\nk3=three\r\n\r\n[C]\r\nc=1\r\nd=2\r\n\r\n"));
}

TEST(TMemIniFile, KeepsWindows1252BytesThroughReadAndWrite)
{
    // The input is already in normalised form, so Text can return it byte for byte. Byte 0x81 has
    // no character in Windows-1252 and is carried as U+0081, or it would be lost on writing.
    const QByteArray bytes("[Ger\xE4t]\r\nEinheit=\xB0" "C\r\nEuro=\x80\x81\r\n\r\n");
    const TMemIniFile ini = parse(bytes);
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("Gerät"), "Einheit", ""), QString::fromUtf8("°C"));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("Gerät"), "Euro", ""), QString::fromUtf16(u"\u20AC\u0081"));
    EXPECT_EQ(ini.Text(), bytes);
}

TEST(TMemIniFile, SavesThroughTheFileAndReportsAFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    TMemIniFile missing(path);
    // A file that does not exist yet counts as an empty one, not as a read error.
    EXPECT_TRUE(missing.ReadOk());
    EXPECT_TRUE(missing.ReadSections().isEmpty());
    missing.WriteString("Main", "Key", "Wert");
    ASSERT_TRUE(missing.UpdateFile());

    const TMemIniFile again(path);
    EXPECT_EQ(again.ReadString("main", "key", ""), "Wert");
    // Saving must leave nothing but the target behind, such as a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));

    // The folder does not exist and UpdateFile does not create it, so the save fails and fills in
    // the error text.
    TMemIniFile nowhere(dir.filePath("no/such/folder/x.ini"));
    nowhere.WriteString("A", "b", "c");
    QString error;
    EXPECT_FALSE(nowhere.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TMemIniFile, ReportsAFileThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[A]\r\nb=c\r\n");
    file.close();
    file.setPermissions(QFile::WriteOwner);
    const TMemIniFile ini(path);
    // Permission bits do not stop an administrator account, and then the failure cannot be
    // provoked, so the test is skipped.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(ini.ReadOk());
    EXPECT_FALSE(ini.SectionExists("A"));
}

TEST(TMemIniFile, TrimsControlCharactersAndBlanksButKeepsANoBreakSpace)
{
    TMemIniFile ini;
    // Control characters and blanks are cut from both ends of key and value. Byte 0xA0, the
    // no-break space, stays and ends the trimming there, so only the blank and 0x1F after it go.
    ini.SetText(QByteArray("[S]\r\n\x01 Key \t= \x02val\xA0 \x1F\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Key"), QString()), QStringLiteral("val\u00A0"));
}
