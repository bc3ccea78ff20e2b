#pragma once
// Text in a fixed byte field of the logger records: Windows-1252, padded (with zero bytes unless a
// field says otherwise), ending at the first zero byte or at the field's end.

#include "core/Win1252.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The first iCount bytes (the whole field by default) up to the first zero byte.
template <std::size_t N>
QString FixedFieldText(const std::array<uint8_t, N> &field, std::size_t iCount = N)
{
    const auto last = field.begin() + static_cast<std::ptrdiff_t>(std::min(iCount, N));
    const auto end = std::find(field.begin(), last, uint8_t{0});
    return Win1252::toUnicode(QByteArray(reinterpret_cast<const char *>(field.data()), end - field.begin()));
}

// The text's Windows-1252 form into the first iCount bytes (the whole field by default), cut there
// and padded with uPad; bytes after iCount stay.
template <std::size_t N>
void SetFixedFieldText(std::array<uint8_t, N> &field, const QString &sText, uint8_t uPad = 0, std::size_t iCount = N)
{
    const std::size_t n = std::min(iCount, N);
    const QByteArray bytes = Win1252::fromUnicode(sText);
    std::fill_n(field.begin(), n, uPad);
    std::memcpy(field.data(), bytes.constData(), std::min(n, static_cast<std::size_t>(bytes.size())));
}
