/*
 * Computes the CRC one byte at a time from a table built at compile time; the pointer and
 * QByteArray forms both end in the span form. Empty input returns the start value unchanged.
 */
#include "comm/Crc16.h"

#include <array>

namespace {

// Each entry is the CRC of one byte value after eight shifts, lowest bit first: entry 1 is 0xC0C1.
constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint16_t CRC_16(uint16_t uStartValue, std::span<const uint8_t> bytes)
{
    uint16_t crc = uStartValue;
    for (uint8_t b : bytes)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ b) & 0xFFu]);
    return crc;
}

uint16_t CRC_16(uint16_t uStartValue, uint16_t uByteCount, const uint8_t* pBytes)
{
    // A null pointer counts as no bytes, whatever the count says.
    if (pBytes == nullptr)
        return uStartValue;
    return CRC_16(uStartValue, std::span<const uint8_t>(pBytes, uByteCount));
}

uint16_t CRC_16(uint16_t uStartValue, const QByteArray& bytes)
{
    return CRC_16(uStartValue,
                  std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                           static_cast<size_t>(bytes.size())));
}
