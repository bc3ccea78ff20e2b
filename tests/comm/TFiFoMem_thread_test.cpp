/*
 * Streams 6 MiB through one TFiFoMem while a writer thread and a reader thread run at once, and
 * compares each received byte with a formula that both sides can compute. Both tests use the same
 * helper, once with writes stored whole or refused, once with writes cut beforehand to the
 * reported free space. A side that makes no progress yields and tries again until the total is
 * reached.
 */
#include "comm/TFiFoMem.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kTotalBytes = 6u * 1024u * 1024u;

// The shifted terms bring in higher bits of the position. A plain counter would repeat every 256
// bytes and hide slips of that size; here position 512 gives 0 ^ 1 ^ 0 = 1, not 0.
uint8_t StreamByte(uint64_t i)
{
    return static_cast<uint8_t>(i ^ (i >> 9) ^ (i >> 17));
}

enum class WriteMode { AllOrNothing, UpToFreeSpace };

// One writer and one reader move a checked byte stream through the ring in random chunk sizes;
// the reader counts every byte that is missing, repeated or out of order.
uint64_t StreamThroughRing(WriteMode mode)
{
    auto fifo = std::make_unique<TFiFoMem>();
    uint64_t mismatches = 0;

    std::thread writer([&] {
        std::mt19937 rng(11);
        std::uniform_int_distribution<uint32_t> size(1, 9000);
        std::vector<uint8_t> chunk;
        uint64_t next = 0;
        while (next < kTotalBytes) {
            uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(size(rng), kTotalBytes - next));
            if (mode == WriteMode::UpToFreeSpace)
                n = std::min(n, fifo->FreeSpace());
            if (n == 0) {
                std::this_thread::yield();
                continue;
            }
            chunk.resize(n);
            for (uint32_t i = 0; i < n; ++i)
                chunk[i] = StreamByte(next + i);
            const bool stored = mode == WriteMode::AllOrNothing
                                    ? fifo->WriteAllOrNothing(chunk.data(), static_cast<int32_t>(n))
                                    : fifo->Write(chunk.data(), static_cast<int32_t>(n));
            // The position moves on only after a stored chunk, so refused bytes are built again
            // with a new random size.
            if (stored)
                next += n;
            else
                std::this_thread::yield();
        }
    });

    std::thread reader([&] {
        std::mt19937 rng(23);
        std::uniform_int_distribution<uint32_t> size(1, 20000);
        std::vector<uint8_t> buf(20000);
        uint64_t next = 0;
        while (next < kTotalBytes) {
            int32_t count = 0;
            fifo->Read(buf.data(), size(rng), count);
            if (count == 0) {
                std::this_thread::yield();
                continue;
            }
            for (int32_t i = 0; i < count; ++i)
                if (buf[static_cast<size_t>(i)] != StreamByte(next + static_cast<uint64_t>(i)))
                    ++mismatches;
            next += static_cast<uint64_t>(count);
        }
        // The loop can only end at or past the total, so this catches a ring that delivered too
        // much.
        if (next != kTotalBytes)
            ++mismatches;
    });

    writer.join();
    reader.join();
    int32_t count = 0;
    uint8_t extra = 0;
    if (fifo->Read(&extra, 1, count) != 0)
        ++mismatches;
    return mismatches;
}

}  // namespace

TEST(TFiFoMemThread, StreamOfMegabytesArrivesIntactWithAllOrNothingWrites)
{
    EXPECT_EQ(StreamThroughRing(WriteMode::AllOrNothing), 0u);
}

TEST(TFiFoMemThread, StreamOfMegabytesArrivesIntactWithWritesUpToTheFreeSpace)
{
    EXPECT_EQ(StreamThroughRing(WriteMode::UpToFreeSpace), 0u);
}
