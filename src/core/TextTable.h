#pragma once
// A constant table of texts indexed by an enumeration: row i belongs to value i. The rows are UTF-8
// source literals; Text gives the shown text, Bytes its Windows-1252 form as files, the logger and
// its fixed text fields carry it. An index outside the table gives an empty text, so a stored code
// that no row knows never reads past the table.

#include "core/Win1252.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>

template <std::size_t N>
struct TextTable {
    std::array<const char *, N> rows;

    static constexpr int Count() { return static_cast<int>(N); }
    constexpr bool Contains(int index) const { return index >= 0 && index < Count(); }
    QString Text(int index) const
    {
        return Contains(index) ? QString::fromUtf8(rows[static_cast<std::size_t>(index)]) : QString();
    }
    QByteArray Bytes(int index) const { return Win1252::fromUnicode(Text(index)); }
    // The row equal to text (exact, letter case counts), -1 when none is.
    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < Count(); ++i)
            if (text == QString::fromUtf8(rows[static_cast<std::size_t>(i)]))
                return i;
        return -1;
    }
};
