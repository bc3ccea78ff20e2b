#pragma once
#include "comm/LinkClock.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterHooks.h"
#include "interpreter/ReaderCmd.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <span>

// CHAR_SOH, CHAR_EOT and CHAR_ACK come from core/TypesUnit.h.
inline constexpr char CHAR_NAK = 0x15;
inline constexpr char CHAR_CRC_REQUEST = 'C';
inline constexpr uint8_t XMODEM_FILL_BYTE = 0x1A;
inline constexpr int32_t XMODEM_BLOCK_SIZE = 128;

// One XMODEM packet and the transfer's progress.
struct tXMODEM_SEND_BLOCK {
    char bCtrlChar = CHAR_SOH;
    uint8_t bBlockNo = 0;
    uint8_t bBlockNoInv = 0;
    std::array<uint8_t, XMODEM_BLOCK_SIZE> bData{};
    uint8_t bNumDataBytes = 0;
    uint16_t wChecksum = 0;
    tXMODEM_SEND_INFO Info;
};

// CRC-16/XMODEM: polynomial 0x1021, start 0, MSB first, no reflection, no final XOR.
uint16_t XModemCalcCRC(std::span<const uint8_t> bytes);

// Packet bytes on the wire: 133 for a data block, one for EOT; empty (code -234) for any other type.
QByteArray XModemPacketBytes(const tXMODEM_SEND_BLOCK &packet, int32_t &code);

// The sending side of XMODEM-CRC, one step per call of the step function. Pure logic: the caller
// reads and writes the link.
class XmodemSender final : public XmodemSendHook
{
public:
    explicit XmodemSender(LinkClock clock = LinkClock::System()) : m_clock(std::move(clock)) {}

    // An empty image is kept but refused at the start of the transfer: sending EOT alone would
    // report a firmware update that never happened as a success.
    int32_t SetXmodemSendData(const QByteArray &image) override;
    int32_t Process_XMODEM_SEND(const QByteArray &received, bool &synchronised, int64_t &startTick) override;
    QByteArray LoadedPacket(int32_t &code) const override;
    tXMODEM_SEND_INFO GetXmodemSendInfo() const override { return m_packet.Info; }

    void XModemLoadPacket(bool firstBlock);
    const tXMODEM_SEND_BLOCK &Packet() const { return m_packet; }

private:
    LinkClock m_clock;
    QByteArray m_sXmodemSendData;
    tXMODEM_SEND_BLOCK m_packet;
    int32_t m_iXmodemDataIndex = 1;  // 1-based position of the next image byte
};
