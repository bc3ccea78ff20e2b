/*
 * Plays an instrument on a pty master that can turn into an XMODEM-CRC receiver and back. One
 * thread polls the descriptor, collects bytes in a buffer and hands it to the request half or the
 * boot loader half, as m_boot says. A request ending in FB0 switches to the boot loader, an EOT
 * switches back. The thread starts in the constructor and ends in the destructor; what it records
 * for the test is read under m_lock.
 */
#include "sim/BootLoaderSimInstrument.h"

#include "support/PtyPair.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace {

// Start byte, block number, its complement, 128 data bytes and two CRC bytes: 1 + 1 + 1 + 128 + 2.
constexpr int kBlockBytes = 133;
constexpr int kAskEveryMs = 200;

// Bitwise CRC, highest bit first, starting from 0. The single byte 0x01 gives 0x1021.
uint16_t crcXmodem(const char *data, int n)
{
    uint16_t crc = 0;
    for (int i = 0; i < n; ++i) {
        crc ^= uint16_t(uint8_t(data[i]) << 8);
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

}  // namespace

// m_thread is the last member declared, so the flags, the lock and the lists exist before run()
// starts using them.
BootLoaderSimInstrument::BootLoaderSimInstrument(int masterFd, int bootBaudrate)
    : m_fd(masterFd), m_bootBaudrate(bootBaudrate), m_thread([this] { run(); })
{
}

BootLoaderSimInstrument::~BootLoaderSimInstrument()
{
    // run() sees the flag after at most one more round, since its poll waits no longer than 20 ms.
    m_stop.store(true);
    m_thread.join();
}

QList<BootLoaderSimInstrument::Request> BootLoaderSimInstrument::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

QByteArray BootLoaderSimInstrument::image() const
{
    std::lock_guard lock(m_lock);
    return m_image;
}

bool BootLoaderSimInstrument::imageComplete() const
{
    std::lock_guard lock(m_lock);
    return m_complete;
}

// write() may take only part of the bytes, so the rest is sent in further calls. An error drops
// what is left.
void BootLoaderSimInstrument::send(const QByteArray &bytes) const
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void BootLoaderSimInstrument::run()
{
    QByteArray buf;
    auto lastAsk = std::chrono::steady_clock::now();
    while (!m_stop.load()) {
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, 20);
        const int baud = PtyBaudrateOf(m_fd);
        if (ready > 0 && (pfd.revents & POLLIN)) {
            char chunk[512];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0)
                buf.append(chunk, n);
        } else if (ready > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // hang-up: do not spin
        }
        if (!m_boot) {
            instrumentBytes(buf, baud);
            continue;
        }
        if (baud != m_bootBaudrate) {
            if (!buf.isEmpty())
                ++m_wrongRate;
            buf.clear();  // noise at the wrong rate
            continue;
        }
        // Asks only while block 1 is due and none of its bytes are waiting.
        const bool waitingForFirst = m_nextBlock == 1 && buf.isEmpty();
        if (waitingForFirst && !m_silent.load() &&
            std::chrono::steady_clock::now() - lastAsk > std::chrono::milliseconds(kAskEveryMs)) {
            send("C");
            lastAsk = std::chrono::steady_clock::now();
        }
        bootBytes(buf);
    }
}

void BootLoaderSimInstrument::instrumentBytes(QByteArray &buf, int baud)
{
    qsizetype cr;
    while ((cr = buf.indexOf('\r')) >= 0) {
        const QByteArray request = buf.left(cr + 1);
        buf.remove(0, cr + 1);
        {
            std::lock_guard lock(m_lock);
            m_requests.append({request, baud});
        }
        send("!" + request);
        // Compared without the CR, and by its end, so the ID in front does not matter.
        if (request.chopped(1).endsWith("FB0")) {
            m_boot = true;
            m_nextBlock = 1;
            std::lock_guard lock(m_lock);
            m_image.clear();
            m_complete = false;
        }
    }
}

void BootLoaderSimInstrument::bootBytes(QByteArray &buf)
{
    while (!buf.isEmpty()) {
        if (buf[0] == '\x04') {
            buf.remove(0, 1);
            send("\x06");
            std::lock_guard lock(m_lock);
            m_complete = true;
            m_boot = false;
            return;
        }
        if (buf[0] != '\x01') {
            buf.remove(0, 1);
            continue;
        }
        // An incomplete block stays in the buffer until a later round brings the rest.
        if (buf.size() < kBlockBytes)
            return;
        const QByteArray block = buf.left(kBlockBytes);
        buf.remove(0, kBlockBytes);
        const uint16_t crc = crcXmodem(block.constData() + 3, 128);
        // Block 1 must carry 1 and 254; the CRC comes high byte first.
        const bool good = uint8_t(block[1]) == m_nextBlock && uint8_t(block[2]) == uint8_t(255 - m_nextBlock) &&
                          uint8_t(block[131]) == (crc >> 8) && uint8_t(block[132]) == (crc & 0xFF);
        if (!good) {
            // NAK leaves m_nextBlock as it is, so the same block is expected again.
            send("\x15");
            continue;
        }
        {
            std::lock_guard lock(m_lock);
            m_image += block.mid(3, 128);
        }
        ++m_nextBlock;
        send("\x06");
    }
}
