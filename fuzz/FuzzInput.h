#pragma once
// Cuts one fuzzer input into what a target needs: a few leading bytes as choices, the rest as the
// bytes or text under test. Reading past the end gives zeros and empty pieces, never an error.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte()
    {
        if (m_pos >= m_size)
            return 0;
        return m_data[m_pos++];
    }
    bool flag() { return byte() & 1; }
    // A choice among count alternatives.
    size_t pick(size_t count) { return count ? byte() % count : 0; }
    // The next n bytes, fewer at the end.
    QByteArray take(size_t n)
    {
        const size_t left = m_size - m_pos;
        const size_t k = n < left ? n : left;
        QByteArray bytes(reinterpret_cast<const char *>(m_data + m_pos), static_cast<qsizetype>(k));
        m_pos += k;
        return bytes;
    }
    QByteArray rest() { return take(m_size - m_pos); }
    bool empty() const { return m_pos >= m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
