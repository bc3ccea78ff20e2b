#pragma once
#include <array>
#include <atomic>
#include <cstdint>

// Fixed byte ring between exactly one writing and one reading thread; it never allocates after
// construction, never blocks and takes no lock. Where several threads write, the owner serialises
// them with its own lock.
class TFiFoMem final
{
public:
    static constexpr uint32_t USART_RX_BUFFER_SIZE = 131072;
    static constexpr uint32_t USART_RX_BUFFER_MASK = USART_RX_BUFFER_SIZE - 1;
    // One slot always stays free, so head == tail means empty.
    static constexpr uint32_t kCapacity = USART_RX_BUFFER_MASK;

    TFiFoMem() = default;
    TFiFoMem(const TFiFoMem &) = delete;
    TFiFoMem &operator=(const TFiFoMem &) = delete;

    // Empties the ring; only while neither side is using it. Returns 0.
    int32_t Init();

    // Stores the bytes in order until the ring is full; the bytes that did not fit are dropped.
    // True when all were stored; a count of 0 or less stores nothing and gives true.
    bool Write(const void *pSource, int32_t iCount);

    // Stores all bytes or none of them, so a request never goes out cut in half.
    bool WriteAllOrNothing(const void *pSource, int32_t iCount);

    // Copies up to uMax bytes out, oldest first; the count is returned and also put in iCountRead.
    int32_t Read(void *pDest, uint32_t uMax, int32_t &iCountRead);

    // Free slots as seen from the calling side: exact on the writer's thread, a lower bound elsewhere.
    uint32_t FreeSpace() const;

private:
    uint32_t StoreFromHead(const uint8_t *pSource, uint32_t uCount);

    alignas(64) std::atomic<uint32_t> USART_RxHead{0};  // slot written last
    alignas(64) std::atomic<uint32_t> USART_RxTail{0};  // slot read last
    std::array<uint8_t, USART_RX_BUFFER_SIZE + 1> bMem{};
};
