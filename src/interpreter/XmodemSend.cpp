/*
 * Cuts a byte image into 128-byte XMODEM blocks and advances through them as the receiver's
 * answers come in. The image has to be set first; Process_XMODEM_SEND then waits for the
 * receiver's request, loads block 1 and loads the next block on each ACK. The block in m_packet
 * stays loaded until then, so a repeat just means calling LoadedPacket again. Once the image is
 * used up the loader turns m_packet into an EOT, and the ACK for that ends the transfer.
 */
#include "interpreter/XmodemSend.h"

#include "core/ErrorCodes.h"

#include <algorithm>
#include <cstring>

uint16_t XModemCalcCRC(std::span<const uint8_t> bytes)
{
    uint16_t crc = 0;
    for (const uint8_t b : bytes) {
        // For the single byte 0x01 this gives 0x0100; seven shifts make it 0x8000, and the eighth
        // drops the top bit and leaves 0x1021.
        crc ^= static_cast<uint16_t>(b << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

QByteArray XModemPacketBytes(const tXMODEM_SEND_BLOCK &packet, int32_t &code)
{
    code = ERROR_NO_ERROR;
    QByteArray bytes;
    if (packet.bCtrlChar == CHAR_EOT) {
        bytes.append(CHAR_EOT);
        return bytes;
    }
    if (packet.bCtrlChar != CHAR_SOH) {
        code = ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING;
        return bytes;
    }
    bytes.reserve(3 + XMODEM_BLOCK_SIZE + 2);
    bytes.append(CHAR_SOH);
    bytes.append(static_cast<char>(packet.bBlockNo));
    bytes.append(static_cast<char>(packet.bBlockNoInv));
    bytes.append(reinterpret_cast<const char *>(packet.bData.data()), XMODEM_BLOCK_SIZE);
    // The high byte of the CRC goes out first.
    bytes.append(static_cast<char>(packet.wChecksum >> 8));
    bytes.append(static_cast<char>(packet.wChecksum & 0xFF));
    return bytes;
}

int32_t XmodemSender::SetXmodemSendData(const QByteArray &image)
{
    // Position and progress keep their old values until XModemLoadPacket(true) resets them.
    m_sXmodemSendData = image;
    return image.isEmpty() ? ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING : ERROR_NO_ERROR;
}

int32_t XmodemSender::Process_XMODEM_SEND(const QByteArray &received, bool &synchronised, int64_t &startTick)
{
    if (received.isEmpty())
        return WARNING_INTERPRETER_INCOMPLETE_TELE;
    // Only the first byte of what was received decides the step.
    const char first = received.front();
    if (!synchronised) {
        if (first != CHAR_CRC_REQUEST && first != CHAR_NAK)
            return WARNING_INTERPRETER_INCOMPLETE_TELE;  // boot-loader chatter before the request
        if (m_sXmodemSendData.isEmpty())
            return ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING;
        XModemLoadPacket(true);
        synchronised = true;
        startTick = m_clock.nowMs();
        return WARNING_INTERPRETER_SEND_XMODEM_PACKET;
    }
    // Anything but an ACK repeats the loaded packet. startTick is not renewed, so it still marks
    // when that packet was first loaded.
    if (first != CHAR_ACK) {
        ++m_packet.Info.iNumRetries;
        return WARNING_INTERPRETER_SEND_XMODEM_PACKET;
    }
    if (m_packet.bCtrlChar == CHAR_EOT)
        return WARNING_INTERPRETER_SEND_XMODEM_COMPLETE;
    XModemLoadPacket(false);
    startTick = m_clock.nowMs();
    return WARNING_INTERPRETER_SEND_XMODEM_PACKET;
}

void XmodemSender::XModemLoadPacket(bool firstBlock)
{
    m_packet.bCtrlChar = CHAR_SOH;
    if (firstBlock) {
        m_packet.bBlockNo = 1;
        m_iXmodemDataIndex = 1;
        const auto length = static_cast<int32_t>(m_sXmodemSendData.size());
        m_packet.Info = {};
        m_packet.Info.iTotalNumberOfBytes = length;
        // Rounded up: 300 bytes give (300 + 127) / 128 = 3 packets.
        m_packet.Info.iTotalNumberOfPakets = (length + XMODEM_BLOCK_SIZE - 1) / XMODEM_BLOCK_SIZE;
    } else {
        // The number wraps from 255 to 0, so the 256th block carries 0.
        m_packet.bBlockNo = static_cast<uint8_t>(m_packet.bBlockNo + 1);
    }
    m_packet.bBlockNoInv = static_cast<uint8_t>(255 - m_packet.bBlockNo);

    const qsizetype from = m_iXmodemDataIndex - 1;
    // 300 bytes yield counts of 128, 128, 44 and then 0, which selects the EOT below. The third
    // block keeps 84 fill bytes, and the CRC covers them too.
    const qsizetype count = std::clamp<qsizetype>(m_sXmodemSendData.size() - from, 0, XMODEM_BLOCK_SIZE);
    m_packet.bData.fill(XMODEM_FILL_BYTE);
    if (count > 0)
        std::memcpy(m_packet.bData.data(), m_sXmodemSendData.constData() + from, static_cast<size_t>(count));
    m_packet.bNumDataBytes = count > 0 ? static_cast<uint8_t>(XMODEM_BLOCK_SIZE) : 0;
    m_packet.wChecksum = XModemCalcCRC(m_packet.bData);
    m_iXmodemDataIndex += static_cast<int32_t>(count);

    if (count > 0) {
        ++m_packet.Info.iActPacket;
        // Counts whole blocks with their fill bytes, so it reaches 384 for a 300-byte image.
        m_packet.Info.iSendBytes += XMODEM_BLOCK_SIZE;
    } else {
        m_packet.bCtrlChar = CHAR_EOT;
    }
}

QByteArray XmodemSender::LoadedPacket(int32_t &code) const
{
    return XModemPacketBytes(m_packet, code);
}
