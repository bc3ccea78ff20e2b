#include "comm/TFiFoMem.h"

#include <algorithm>
#include <cstring>

int32_t TFiFoMem::Init()
{
    USART_RxHead.store(0, std::memory_order_relaxed);
    USART_RxTail.store(0, std::memory_order_release);
    return 0;
}

uint32_t TFiFoMem::FreeSpace() const
{
    const uint32_t head = USART_RxHead.load(std::memory_order_acquire);
    const uint32_t tail = USART_RxTail.load(std::memory_order_acquire);
    return kCapacity - ((head - tail) & USART_RX_BUFFER_MASK);
}

// Copies into the slots after the head (in at most two pieces at the ring's end) and then publishes
// the new head, so the reader never sees a slot before its byte is there.
uint32_t TFiFoMem::StoreFromHead(const uint8_t *pSource, uint32_t uCount)
{
    const uint32_t head = USART_RxHead.load(std::memory_order_relaxed);
    const uint32_t first = (head + 1) & USART_RX_BUFFER_MASK;
    const uint32_t toEnd = std::min(uCount, USART_RX_BUFFER_SIZE - first);
    std::memcpy(bMem.data() + first, pSource, toEnd);
    std::memcpy(bMem.data(), pSource + toEnd, uCount - toEnd);
    USART_RxHead.store((head + uCount) & USART_RX_BUFFER_MASK, std::memory_order_release);
    return uCount;
}

bool TFiFoMem::Write(const void *pSource, int32_t iCount)
{
    if (iCount <= 0)
        return true;
    const uint32_t count = static_cast<uint32_t>(iCount);
    const uint32_t stored = std::min(count, FreeSpace());
    if (stored > 0)
        StoreFromHead(static_cast<const uint8_t *>(pSource), stored);
    return stored == count;
}

bool TFiFoMem::WriteAllOrNothing(const void *pSource, int32_t iCount)
{
    if (iCount <= 0)
        return true;
    const uint32_t count = static_cast<uint32_t>(iCount);
    if (count > FreeSpace())
        return false;
    StoreFromHead(static_cast<const uint8_t *>(pSource), count);
    return true;
}

int32_t TFiFoMem::Read(void *pDest, uint32_t uMax, int32_t &iCountRead)
{
    iCountRead = 0;
    const uint32_t tail = USART_RxTail.load(std::memory_order_relaxed);
    const uint32_t head = USART_RxHead.load(std::memory_order_acquire);
    const uint32_t count = std::min((head - tail) & USART_RX_BUFFER_MASK, uMax);
    if (count == 0)
        return 0;
    auto *dest = static_cast<uint8_t *>(pDest);
    const uint32_t first = (tail + 1) & USART_RX_BUFFER_MASK;
    const uint32_t toEnd = std::min(count, USART_RX_BUFFER_SIZE - first);
    std::memcpy(dest, bMem.data() + first, toEnd);
    std::memcpy(dest + toEnd, bMem.data(), count - toEnd);
    // The bytes are copied out before the slots are handed back to the writer.
    USART_RxTail.store((tail + count) & USART_RX_BUFFER_MASK, std::memory_order_release);
    iCountRead = static_cast<int32_t>(count);
    return iCountRead;
}
