/*
 * Stateless helpers that can be called independently of one another: article number matching,
 * version text, rounding, colour packing and character replacement. Malformed or out-of-range
 * input is answered with a fixed result or masked.
 */
#include "core/SharedHelpers.h"

#include "core/version.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

constexpr qsizetype kArtNoLength = 13;
// Zero-based positions of the three points of d.dddd.dd.ddd.
constexpr std::array<qsizetype, 3> kArtNoPoints = {1, 6, 9};

bool hasArticleNumberShape(const QString &artNo)
{
    // The length test has to come first, because at() requires a valid position. Longer texts
    // pass.
    if (artNo.size() < kArtNoLength)
        return false;
    for (const qsizetype pos : kArtNoPoints) {
        if (artNo.at(pos) != QLatin1Char('.'))
            return false;
    }
    return true;
}

bool isDigitOrWildcard(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('x');
}

QString ownVersion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VDU_VERSION_MAJOR)
        .arg(VDU_VERSION_MINOR)
        .arg(VDU_VERSION_PATCH)
        .arg(VDU_VERSION_TWEAK);
}

bool isRunningProgram(const QString &filePath)
{
    if (!QCoreApplication::instance())
        return false;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString given = QFileInfo(filePath).canonicalFilePath();
    // canonicalFilePath() resolves symbolic links and is empty for a file that does not exist,
    // hence the test for empty.
    return !given.isEmpty() && given == own;
}

}  // namespace

int32_t CompareArticleNumbers(const QString &artNo1, const QString &artNo2)
{
    if (!hasArticleNumberShape(artNo1) || !hasArticleNumberShape(artNo2))
        return -1;

    // Characters after the thirteenth are not compared, so a suffix does not affect the match.
    for (qsizetype pos = 0; pos < kArtNoLength; ++pos) {
        if (pos == kArtNoPoints[0] || pos == kArtNoPoints[1] || pos == kArtNoPoints[2])
            continue;
        const QChar a = artNo1.at(pos);
        const QChar b = artNo2.at(pos);
        // A wrong character between the points, an upper-case "X" included, gives 0 and not -1.
        if (!isDigitOrWildcard(a) || !isDigitOrWildcard(b))
            return 0;
        if (a != b && a != QLatin1Char('x') && b != QLatin1Char('x'))
            return 0;
    }
    return 1;
}

QString GetFileVersion(const QString &filePath)
{
    if (filePath.trimmed().isEmpty() || isRunningProgram(filePath))
        return ownVersion();
    return QString::fromLatin1(NO_VERSION_SPECIFICATION);
}

int64_t RoundSafe(double value)
{
    // 2^63 - 1 is not a double; the nearest one below the limit is 2^63 - 1024, which fits.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // Written as a negated range because comparisons with NaN are false, which sends NaN to the
    // default as well.
    if (!(value > -kLimit && value < kLimit))
        return STR_TO_INT_DEF_VALUE;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

int32_t RGB2TColor(int red, int green, int blue)
{
    // For example 255, 128, 0 gives 255 + 32768 = 33023.
    return (red & 0xFF) + (green & 0xFF) * 256 + (blue & 0xFF) * 65536;
}

void MyStrReplaceChar(QString &text, QChar oldChar, QChar newChar)
{
    text.replace(oldChar, newChar);
}
