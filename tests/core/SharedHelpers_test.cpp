/*
 * Pins small independent helpers: comparing article numbers with wildcards, finding a device by
 * such a number, naming a file's version, rounding a double to a 64-bit integer, packing a colour
 * and replacing characters in place. Several of them report failure through a special return
 * value, so the tests concentrate on the borders where that value must appear or must not be
 * mistaken for a result.
 */
#include "core/SharedHelpers.h"

#include "core/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

TEST(SharedHelpers, CompareArticleNumbersMatchesDigitsAndLowerCaseWildcards)
{
    struct Case {
        const char *a, *b;
        int expected;
    };
    // The result has three states: 1 for a match, 0 for two well-formed numbers that differ, and
    // -1 when either has the wrong shape. The shape is at least 13 characters with dots at indexes
    // 1, 6 and 9, as in "1.2345.67.890". Only digits and lower-case "x" can match in the other
    // places.
    const Case cases[] = {
        {"1.2345.67.890", "1.2345.67.890", 1},
        {"1.2345.x7.890", "1.2345.67.890", 1},
        {"1.2345.67.890", "1.2345.67.89x", 1},
        {"x.xxxx.xx.xxx", "9.8765.43.210", 1},
        {"1.2345.6x.890", "1.2345.6x.890", 1},  // "x" on both sides
        {"1.2345.67.890trailing", "1.2345.67.890", 1},  // past the 13th character is ignored
        {"1.2345.67.890", "1.2345.67.891", 0},
        {"1.2345.X7.890", "1.2345.67.890", 0},  // upper-case X is no wildcard
        {"1.2345.X7.890", "1.2345.X7.890", 0},  // other letters fail even when equal
        {"1.2345.a7.890", "1.2345.x7.890", 0},
        {"1.2345.67.89", "1.2345.67.890", -1},  // 12 characters
        {"1.2345.67.890", "", -1},
        {"", "", -1},
        {"1-2345.67.890", "1.2345.67.890", -1},
        {"1.2345-67.890", "1.2345.67.890", -1},
        {"1.2345.67.890", "1.2345.67-890", -1},
        {"12345678901234", "12345678901234", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareArticleNumbers(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
        // The comparison must be symmetric, so a wildcard or a malformed number counts the same on
        // either side.
        EXPECT_EQ(CompareArticleNumbers(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), c.expected);
        // -1 is true when converted to bool, so the yes/no form has to test for exactly 1.
        EXPECT_EQ(ArticleNumbersMatch(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected == 1);
    }
}

// The lookup needs only the article number of a description.
struct Described {
    QString sArtNo;
};

TEST(SharedHelpers, LookupTakesTheFirstMatchAndNeverAMalformedNumber)
{
    std::vector<Described> devices(4);
    devices[0].sArtNo = QString();            // malformed: -1 must not count as a match
    devices[1].sArtNo = QStringLiteral("8.1234.00.001");
    devices[2].sArtNo = QStringLiteral("8.1234.00.xxx");
    devices[3].sArtNo = QStringLiteral("8.1234.00.000");

    // The wildcard entry at index 2 wins over the exact one at index 3, because the order of the
    // list decides and not the closeness of the match. The next line gives 1 for the same reason,
    // as the exact entry comes first there.
    EXPECT_EQ(FindIniDeviceByArtNo(devices, QStringLiteral("8.1234.00.000")), 2);
    EXPECT_EQ(FindIniDeviceByArtNo(devices, QStringLiteral("8.1234.00.001")), 1);
    EXPECT_EQ(FindIniDeviceByArtNo(devices, QStringLiteral("9.1234.00.000")), -1);
    EXPECT_EQ(FindIniDeviceByArtNo(devices, QStringLiteral("???")), -1);
    EXPECT_EQ(FindIniDeviceByArtNo(std::vector<Described>(), QStringLiteral("8.1234.00.000")), -1);
}

TEST(SharedHelpers, FileVersionIsTheProgramsOwnOrNone)
{
    const QString own = QStringLiteral("%1.%2.%3.%4")
                            .arg(VDU_VERSION_MAJOR)
                            .arg(VDU_VERSION_MINOR)
                            .arg(VDU_VERSION_PATCH)
                            .arg(VDU_VERSION_TWEAK);
    // An empty or blank file name means the running program itself.
    EXPECT_EQ(GetFileVersion(QString()), own);
    EXPECT_EQ(GetFileVersion(QStringLiteral("   ")), own);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("firmware.bin")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The length is passed because the data ends in a zero byte that a C string would lose. The
    // file starts like a Windows executable but holds no version data.
    plain.write("MZ\x90\x00", 4);
    plain.close();
    EXPECT_EQ(GetFileVersion(plain.fileName()), QStringLiteral("No version specification"));
    EXPECT_EQ(GetFileVersion(dir.filePath(QStringLiteral("missing.exe"))),
              QStringLiteral("No version specification"));

    // The program's own file, named by its path, needs an application object to be known.
    int argc = 1;
    // QCoreApplication keeps references to argc and argv, so both are declared before the optional
    // and outlive the application object.
    char name[] = "SharedHelpers_test";
    char *argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    // Only one application object may exist in a process, so one is created just when the test
    // runner has not done so already.
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    EXPECT_EQ(GetFileVersion(QCoreApplication::applicationFilePath()), own);
}

TEST(SharedHelpers, RoundSafeRoundsHalvesToEvenAndRefusesOutOfRange)
{
    struct Case {
        double value;
        int64_t expected;
    };
    // 2^63 is exact as a double but one more than int64_t can hold. The nearest double below it is
    // 1024 smaller, 9223372036854774784, and is the largest value that can be converted.
    const double two63 = std::ldexp(1.0, 63);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Converting NaN or an
    // out-of-range double to an integer is undefined in C++, hence the fallback value for those
    // rows.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {2.4999, 2},
        {-7.6, -8},
        {0.0, 0},
        {9.2e18, 9200000000000000000LL},
        {std::nextafter(two63, 0.0), 9223372036854774784LL},
        {-std::nextafter(two63, 0.0), -9223372036854774784LL},
        {two63, STR_TO_INT_DEF_VALUE},
        {-two63, STR_TO_INT_DEF_VALUE},  // strictly inside the range only
        {1e19, STR_TO_INT_DEF_VALUE},
        {-1e19, STR_TO_INT_DEF_VALUE},
        {std::numeric_limits<double>::quiet_NaN(), STR_TO_INT_DEF_VALUE},
        {std::numeric_limits<double>::infinity(), STR_TO_INT_DEF_VALUE},
        {-std::numeric_limits<double>::infinity(), STR_TO_INT_DEF_VALUE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundSafe(c.value), c.expected) << c.value;
}

TEST(SharedHelpers, RGB2TColorPacksRedLowBlueHigh)
{
    EXPECT_EQ(RGB2TColor(255, 0, 0), 255);
    EXPECT_EQ(RGB2TColor(0, 255, 0), 65280);
    EXPECT_EQ(RGB2TColor(0, 0, 255), 16711680);
    // Red fills the lowest byte and blue the third, so 0x12, 0x34, 0x56 reads backwards as
    // 0x563412.
    EXPECT_EQ(RGB2TColor(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(RGB2TColor(256, 0, 0), 0);  // no spill into green
}

TEST(SharedHelpers, MyStrReplaceCharReplacesEveryOccurrence)
{
    QString text = QStringLiteral("1,5;2,25;,");
    MyStrReplaceChar(text, QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(text, QStringLiteral("1.5;2.25;."));

    QString empty;
    MyStrReplaceChar(empty, QLatin1Char(','), QLatin1Char('.'));
    EXPECT_TRUE(empty.isEmpty());
}

}  // namespace
