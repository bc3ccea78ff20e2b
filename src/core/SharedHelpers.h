#pragma once
// Small routines of the shared module that windows of every subsystem call.

#include "core/TypesUnit.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Compares two article numbers of the form d.dddd.dd.ddd, where a lower-case "x" in either stands
// for any digit. Returns 1 when they match, 0 when they do not, -1 when either is malformed
// (shorter than 13 characters or without "." at characters 2, 7 and 10).
int32_t CompareArticleNumbers(const QString &artNo1, const QString &artNo2);

// Only a result of 1 is a match; a malformed number (-1) never matches.
inline bool ArticleNumbersMatch(const QString &artNo1, const QString &artNo2)
{
    return CompareArticleNumbers(artNo1, artNo2) == 1;
}

// Index of the first description, in list order, whose article number matches; -1 when none.
// Works on any indexable list of records with an sArtNo (the loaded descriptions).
template <typename IniDeviceList>
int FindIniDeviceByArtNo(const IniDeviceList &devices, const QString &artNo)
{
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        if (ArticleNumbersMatch(devices[i].sArtNo, artNo))
            return i;
    }
    return -1;
}

inline constexpr char NO_VERSION_SPECIFICATION[] = "No version specification";

// File version "major.minor.release.build". An empty (or blank) path, or the path of the running
// program, gives the program's own version; any other file carries no version information here and
// gives "No version specification".
QString GetFileVersion(const QString &filePath);

// Rounds to the nearest integer, ties to even; values outside (-2^63, 2^63 - 1) and NaN give
// STR_TO_INT_DEF_VALUE.
int64_t RoundSafe(double value);

// Colour value red + green * 256 + blue * 65536; each component is taken modulo 256, so a
// component out of range never spills into its neighbour.
int32_t RGB2TColor(int red, int green, int blue);

// Replaces every occurrence of one character by another.
void MyStrReplaceChar(QString &text, QChar oldChar, QChar newChar);
