#pragma once
// Text in a fixed byte field of the logger records: Windows-1252, zero padded, ending at the first
// zero byte or at the field's end. The formula operands and the polynomial units read and write
// their fields through these until the descriptor helpers (GetChName_ger and kin) are merged.

#include "core/Win1252.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

template <std::size_t N>
QString FixedFieldText(const std::array<uint8_t, N> &field)
{
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return Win1252::toUnicode(QByteArray(reinterpret_cast<const char *>(field.data()), end - field.begin()));
}

// The first N bytes of the text's Windows-1252 form; the rest of the field zero.
template <std::size_t N>
void SetFixedFieldText(std::array<uint8_t, N> &field, const QString &sText)
{
    const QByteArray bytes = Win1252::fromUnicode(sText);
    field = {};
    std::memcpy(field.data(), bytes.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size())));
}
