/*
 * Checks a byte ring of fixed size: what it holds, what it does when full, and whether bytes
 * survive the step from the last slot to the first. One slot always stays free, so 131,072 slots
 * hold 131,071 bytes. Pattern supplies data in which lost, repeated or shifted bytes show, Advance
 * moves the indexes to a chosen slot, and ReadAll empties the ring.
 */
#include "comm/TFiFoMem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Adding the upper part of the position keeps the bytes from repeating every 256: position 0 gives
// 0, while 256 gives 1792 + 1 = 1793, which is 1 as a byte. A block shifted by 256 is therefore
// noticed.
std::vector<uint8_t> Pattern(size_t n, uint32_t start = 0)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>((start + i) * 7 + ((start + i) >> 8));
    return bytes;
}

std::vector<uint8_t> ReadAll(TFiFoMem &fifo)
{
    // Larger than the ring, so one call empties even a full one, and a read that returned too much
    // would show in the size.
    std::vector<uint8_t> out(TFiFoMem::USART_RX_BUFFER_SIZE + 16);
    int32_t count = -1;
    const int32_t got = fifo.Read(out.data(), static_cast<uint32_t>(out.size()), count);
    EXPECT_EQ(got, count);
    out.resize(static_cast<size_t>(got));
    return out;
}

// The ring is 128 KiB, too big for a test's stack.
std::unique_ptr<TFiFoMem> NewFifo()
{
    return std::make_unique<TFiFoMem>();
}

// Writes and reads back n bytes so the indexes stand n slots further on.
void Advance(TFiFoMem &fifo, uint32_t n)
{
    // n may be at most 131,071, or the write would not fit. The fixed filler makes leftovers stand
    // out from the pattern written later.
    const std::vector<uint8_t> bytes(n, 0xEE);
    ASSERT_TRUE(fifo.Write(bytes.data(), static_cast<int32_t>(n)));
    ASSERT_EQ(ReadAll(fifo).size(), n);
}

}  // namespace

TEST(TFiFoMem, NewRingReadsNothing)
{
    auto fifo = NewFifo();
    uint8_t byte = 0;
    int32_t count = -1;
    EXPECT_EQ(fifo->Read(&byte, 1, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fifo->FreeSpace(), 131071u);
}

TEST(TFiFoMem, HoldsOneByteLessThanItsSlotsAndDropsTheRest)
{
    auto fifo = NewFifo();
    const auto bytes = Pattern(131072);
    EXPECT_TRUE(fifo->Write(bytes.data(), 131071));
    EXPECT_EQ(fifo->FreeSpace(), 0u);
    EXPECT_FALSE(fifo->Write(bytes.data() + 131071, 1));
    EXPECT_FALSE(fifo->WriteAllOrNothing(bytes.data(), 1));

    const auto got = ReadAll(*fifo);
    EXPECT_EQ(got, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 131071));
    EXPECT_EQ(ReadAll(*fifo).size(), 0u);
}

TEST(TFiFoMem, WriteThatDoesNotFitKeepsWhatFitsButAllOrNothingKeepsNone)
{
    // Leaves 131,071 - 131,066 = 5 bytes free, so the 10 extra bytes fit only by half.
    const auto fill = Pattern(131066);
    const auto extra = Pattern(10, 1000);

    auto partial = NewFifo();
    ASSERT_TRUE(partial->Write(fill.data(), static_cast<int32_t>(fill.size())));
    ASSERT_EQ(partial->FreeSpace(), 5u);
    // Returns false although the first 5 bytes were stored, so false does not mean that nothing
    // was written.
    EXPECT_FALSE(partial->Write(extra.data(), 10));
    auto got = ReadAll(*partial);
    ASSERT_EQ(got.size(), 131071u);
    EXPECT_EQ(std::vector<uint8_t>(got.end() - 5, got.end()),
              std::vector<uint8_t>(extra.begin(), extra.begin() + 5));

    auto whole = NewFifo();
    ASSERT_TRUE(whole->Write(fill.data(), static_cast<int32_t>(fill.size())));
    EXPECT_FALSE(whole->WriteAllOrNothing(extra.data(), 10));
    EXPECT_EQ(whole->FreeSpace(), 5u);
    // A block that fills the free space exactly is still accepted.
    EXPECT_TRUE(whole->WriteAllOrNothing(extra.data(), 5));
    got = ReadAll(*whole);
    ASSERT_EQ(got.size(), 131071u);
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 131066), fill);
    EXPECT_EQ(std::vector<uint8_t>(got.end() - 5, got.end()),
              std::vector<uint8_t>(extra.begin(), extra.begin() + 5));
}

TEST(TFiFoMem, EmptyOrNegativeWriteStoresNothingAndSucceeds)
{
    auto fifo = NewFifo();
    const uint8_t byte = 1;
    EXPECT_TRUE(fifo->Write(&byte, 0));
    // A negative length must not be read as unsigned, where -5 would become 4,294,967,291.
    EXPECT_TRUE(fifo->Write(&byte, -5));
    EXPECT_TRUE(fifo->WriteAllOrNothing(&byte, -1));
    EXPECT_EQ(fifo->FreeSpace(), 131071u);
}

TEST(TFiFoMem, ReadTakesAtMostTheMaximumOldestFirst)
{
    auto fifo = NewFifo();
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(fifo->Write(bytes, 5));
    uint8_t out[8] = {};
    int32_t count = 0;
    EXPECT_EQ(fifo->Read(out, 3, count), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 0) << "wrote past the maximum";
    EXPECT_EQ(fifo->Read(out, 8, count), 2);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
}

TEST(TFiFoMem, WrapsAtTheRingEndWithoutLosingOrRepeatingBytes)
{
    // With advance 131070 and size 5 the bytes go to slots 131070, 131071, 0, 1 and 2.
    struct Case { uint32_t advance; uint32_t size; };
    // Head and tail both just before, on and after the last slot, and a full ring across the end.
    const Case cases[] = {{131070, 5}, {131071, 5}, {131000, 200}, {131069, 3}, {100, 131071}, {65536, 131071}};
    for (const Case &c : cases) {
        auto fifo = NewFifo();
        Advance(*fifo, c.advance);
        const auto bytes = Pattern(c.size, c.advance);
        ASSERT_TRUE(fifo->Write(bytes.data(), static_cast<int32_t>(c.size))) << c.advance;
        // Read back in small pieces so the tail crosses the end too.
        std::vector<uint8_t> got;
        std::vector<uint8_t> piece(7);
        int32_t count = 0;
        // The last piece may be shorter than 7, so only count bytes of it are added; the rest of
        // the buffer still holds older bytes.
        while (fifo->Read(piece.data(), 7, count) > 0)
            got.insert(got.end(), piece.begin(), piece.begin() + count);
        EXPECT_EQ(got, bytes) << "advance " << c.advance << " size " << c.size;
    }
}

TEST(TFiFoMem, InitEmptiesTheRing)
{
    auto fifo = NewFifo();
    const auto bytes = Pattern(1000);
    ASSERT_TRUE(fifo->Write(bytes.data(), 1000));
    // Init must make the full capacity available again, not just hide the old bytes from reading.
    EXPECT_EQ(fifo->Init(), 0);
    EXPECT_EQ(ReadAll(*fifo).size(), 0u);
    EXPECT_EQ(fifo->FreeSpace(), 131071u);
}
