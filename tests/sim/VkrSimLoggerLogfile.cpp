// The simulated logger's log file, flash image and serial number.
#include "sim/VkrSimLogger.h"

namespace {

constexpr char kLogLineSeparator = 6;

bool Printable(char c)
{
    // "#" starts an escape, "!" an answer, CR ends one: those travel escaped too.
    return uchar(c) >= 0x20 && uchar(c) < 0x7F && c != '#' && c != '!';
}

QByteArray Escaped(const QByteArray &bytes)
{
    QByteArray out;
    // The cast to uchar keeps bytes from 0x80 up from turning negative, and the padding gives two
    // digits each time: CR becomes "#0D".
    for (const char c : bytes)
        out += Printable(c) ? QByteArray(1, c) : "#" + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
    return out;
}

}  // namespace

void VkrSimLogger::setLogText(const QByteArray &text)
{
    std::lock_guard lock(m_lock);
    m_logWire = text;
    m_logWire.replace("\r\n", QByteArray(1, kLogLineSeparator));
}

void VkrSimLogger::setLogChunkSize(int bytes)
{
    std::lock_guard lock(m_lock);
    m_logChunkSize = bytes;
}

void VkrSimLogger::setFlashImage(const QByteArray &image, int blockSize)
{
    QList<QByteArray> blocks;
    // The image is cut before escaping, so no escape is split between blocks, but a block of 4
    // bytes can travel as up to 12 characters. blockSize must be above 0 or the loop does not
    // advance.
    for (qsizetype pos = 0; pos < image.size(); pos += blockSize)
        blocks.append(Escaped(image.mid(pos, blockSize)));
    // Takes m_lock itself, which is why this method does not hold it.
    setFlashWireBlocks(blocks);
}

void VkrSimLogger::setFlashWireBlocks(const QList<QByteArray> &blocks)
{
    std::lock_guard lock(m_lock);
    m_flashBlocks = blocks;
}

void VkrSimLogger::setEndlessReads(bool endless)
{
    std::lock_guard lock(m_lock);
    m_endlessReads = endless;
}

void VkrSimLogger::setSerialNumber(const QByteArray &number)
{
    std::lock_guard lock(m_lock);
    m_serialNumber = number;
}

QByteArray VkrSimLogger::serialNumber() const
{
    std::lock_guard lock(m_lock);
    return m_serialNumber;
}

int VkrSimLogger::flashBlocksSent() const
{
    std::lock_guard lock(m_lock);
    return m_flashBlocksSent;
}

// Empty for a command that is none of these.
QByteArray VkrSimLogger::answerReadJobs(const QByteArray &cmd)
{
    if (cmd == "TF51" || cmd == "TF52") {
        // "TF51" rewinds and also delivers the first chunk; "TF52" carries on from there.
        if (cmd == "TF51")
            m_logPos = 0;
        return line("TF", nextLogChunk());
    }
    if (cmd == "TF35" || cmd == "TF36") {
        if (cmd == "TF35")
            m_flashBlocksSent = 0;
        return line("TF", nextFlashBlock());
    }
    // The bare read has to be tested before the prefix below, which would otherwise take it as a
    // write of an empty number.
    if (cmd == "SN")
        return line("SN", " " + m_serialNumber);  // the value follows a blank
    if (cmd.startsWith("SN")) {
        if (!m_unlocked)
            return refuse();
        m_serialNumber = cmd.mid(2);
        return line("SN", m_serialNumber);
    }
    return {};
}

QByteArray VkrSimLogger::nextLogChunk()
{
    // Wraps before reading, so the end is never reported in endless mode unless the log text
    // itself is empty. Otherwise 100 bytes in chunks of 40 go out as 40, 40, 20 and then empty.
    if (m_endlessReads && m_logPos >= m_logWire.size())
        m_logPos = 0;
    const QByteArray chunk = m_logWire.mid(m_logPos, m_logChunkSize);
    m_logPos += chunk.size();
    return chunk;
}

QByteArray VkrSimLogger::nextFlashBlock()
{
    // The emptiness test also protects the modulo below from a zero divisor.
    if (m_flashBlocks.isEmpty() || (!m_endlessReads && m_flashBlocksSent >= m_flashBlocks.size()))
        return {};
    // In endless mode the counter keeps rising past the list, so flashBlocksSent() counts repeats:
    // with three blocks the fourth answer is block 0 again and the count is 4.
    return m_flashBlocks.at(m_flashBlocksSent++ % m_flashBlocks.size());
}
