/*
 * Fixes the exact bytes of the error log: separator lines, CRLF line ends and one byte per
 * character. FileBlock composes the text for one description file, while the other calls work on a
 * log file in the folder given to the constructor and report success as a bool.
 */
#include "devicefiles/TErrorLogFile.h"

#include "core/ErrorCodes.h"
#include "devicefiles/DeviceFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kSeparator = QByteArray(171, '=') + "\r\n";

}  // namespace

TEST(TErrorLogFile, WritesFileBlocksWithKeyEntriesAndDecoderLines)
{
    // An entry with an error code becomes a block with section, key, code and text. An entry that
    // brings its own text becomes a single line, without section or key.
    const TDevIniErrorList entries = {
        {"Device", "Endekennung Antwort MultiLine", ERROR_WRONG_INTERPRETER_TERMINATION_ANSWER_MULTILINE, {}},
        {"MODBUS REGISTER", "Register0", 0, "Formatstring: 1;2; enthaelt zu wenig Elemente!\r\n"},
        {"MODBUS REGISTER", "Register1", 0, "Formatstring: 3; enthaelt zu wenig Elemente!\r\n"},
        {"Device", "Name", ERROR_WRONG_DEVICE_NAME, {}},
    };
    // The letter ä is the single byte E4; the escape ends at the t, which is no hex digit. Decoder
    // texts bring their own line end, so no blank line follows them.
    const QByteArray expected =
        kSeparator + "/d/Ger\xE4t.ini\r\n\r\n"
        "ReadDeviceINI(/d/Ger\xE4t.ini)\r\nSection: Device\r\nKey: Endekennung Antwort MultiLine\r\n"
        "Error: -39\r\nErrortext: " + GetErrorString(-39).toLatin1() + "\r\n\r\n"
        "ReadDeviceINI(/d/Ger\xE4t.ini)  Error: Formatstring: 1;2; enthaelt zu wenig Elemente!\r\n"
        "ReadDeviceINI(/d/Ger\xE4t.ini)  Error: Formatstring: 3; enthaelt zu wenig Elemente!\r\n"
        "ReadDeviceINI(/d/Ger\xE4t.ini)\r\nSection: Device\r\nKey: Name\r\n"
        "Error: -1\r\nErrortext: INI-Dateizugriff: Falscher Geraetename\r\n\r\n";
    EXPECT_EQ(TErrorLogFile::FileBlock(QString::fromUtf8("/d/Gerät.ini"), entries), expected);
}

TEST(TErrorLogFile, AppendsEntriesAndLeavesTheLogAloneWithoutErrors)
{
    QTemporaryDir dir;
    // The subfolders do not exist yet; the first write has to create them.
    const TErrorLogFile log(dir.filePath("sub/folder"));
    EXPECT_TRUE(log.Write2ErrorLogFile("", "VKR configuration 01.02.2026 10:00:00"));
    EXPECT_TRUE(log.Write2ErrorLogFile("Verbindung getrennt", "zweiter"));
    // No entries means success without a trace: not even a separator appears in the bytes compared
    // below.
    EXPECT_TRUE(log.AppendFileBlock("/x.ini", {}));
    EXPECT_TRUE(log.Write2ErrorLogFile(QString::fromLatin1("Text \xB0"), "dritter"));
    // The description comes before the text, and the text gets no line end, so the next separator
    // follows "getrennt" directly.
    EXPECT_EQ(DeviceFixtures::readBytes(log.FilePath()),
              kSeparator + "VKR configuration 01.02.2026 10:00:00\r\n\r\n" + kSeparator
                  + "zweiter\r\n\r\nVerbindung getrennt" + kSeparator + "dritter\r\n\r\nText \xB0");
    EXPECT_TRUE(log.FilePath().endsWith("sub/folder/VarekDeviceUtility_Error.txt"));

    // Prepare must keep what an existing log holds; emptying it is left to Clear.
    EXPECT_TRUE(log.Prepare());
    EXPECT_FALSE(DeviceFixtures::readBytes(log.FilePath()).isEmpty());
    EXPECT_TRUE(log.Clear());
    EXPECT_TRUE(DeviceFixtures::readBytes(log.FilePath()).isEmpty());
}

TEST(TErrorLogFile, ReportsALogThatCannotBeWritten)
{
    QTemporaryDir dir;
    // A folder where the log file should be.
    QDir(dir.path()).mkpath("VarekDeviceUtility_Error.txt");
    // Opening a folder as a file fails whatever rights the user has, so this needs no change of
    // permissions.
    const TErrorLogFile log(dir.path());
    EXPECT_FALSE(log.Write2ErrorLogFile("text", "description"));
    EXPECT_FALSE(log.AppendFileBlock("/x.ini", {{"Device", "Name", -1, {}}}));
}
