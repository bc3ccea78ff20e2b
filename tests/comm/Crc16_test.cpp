/*
 * Checks the CRC-16 against known results in both its forms, one over a whole QByteArray and one
 * over a counted byte pointer. The split tests rest on one property: a result fed back in as the
 * start value continues the same CRC, so text may be cut anywhere.
 */
#include "comm/Crc16.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc16, GivesTheModbusCheckValueAndTheFrameCrcOfAnRtuRequest)
{
    EXPECT_EQ(CRC_16(CRC_16_START_VALUE, QByteArray("123456789")), 0x4B37);
    // Low byte first on the wire: 01 04 75 31 00 02 goes out with 3A 08.
    EXPECT_EQ(CRC_16(CRC_16_START_VALUE, QByteArray::fromHex("010475310002")), 0x083A);
}

TEST(Crc16, ContinuesOverPiecesWithThePreviousResultAsStartValue)
{
    const char* text = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    // Cuts 0 and 9 leave one of the two calls without bytes, which must pass its start value
    // through.
    for (uint16_t cut = 0; cut <= 9; ++cut) {
        const uint16_t first = CRC_16(CRC_16_START_VALUE, cut, bytes);
        EXPECT_EQ(CRC_16(first, static_cast<uint16_t>(9 - cut), bytes + cut), 0x4B37) << "cut at " << cut;
    }
}

TEST(Crc16, LeavesTheStartValueForNoBytes)
{
    EXPECT_EQ(CRC_16(0x1234, 0, nullptr), 0x1234);
    EXPECT_EQ(CRC_16(0xFFFF, QByteArray()), 0xFFFF);
}

TEST(Crc16, CoversTextsLongerThanOneCallOfTheCountedForm)
{
    // 70,000 bytes in one go equal the CRC continued over two counted calls.
    QByteArray big(70000, '\x5A');
    const auto* p = reinterpret_cast<const uint8_t*>(big.constData());
    // The second call covers the remaining 70,000 - 65,535 = 4,465 bytes.
    const uint16_t pieces = CRC_16(CRC_16(0xFFFF, 65535, p), 70000 - 65535, p + 65535);
    EXPECT_EQ(CRC_16(0xFFFF, big), pieces);
}
