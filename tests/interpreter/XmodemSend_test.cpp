// The XMODEM-CRC sender's packets, CRC and reactions, driven byte by byte as a receiver would.
#include "interpreter/XmodemSend.h"

#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The i / 256 term keeps the pattern from repeating every 256 bytes, since 256 * 7 is 0 modulo
// 256: byte 0 is 0 but byte 256 is 1. A block sent twice or out of order therefore shows up when
// the data is compared.
QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

uint16_t crcOf(std::string_view text)
{
    return XModemCalcCRC({reinterpret_cast<const uint8_t *>(text.data()), text.size()});
}

// Plays the receiver's side for one sender. The sync flag and start tick live here, not in the
// sender, and feed() passes them in on each call. The clock callback captures this object, so a
// copied Transfer would still read the time of the one it was copied from.
struct Transfer
{
    int64_t now = 5000;
    XmodemSender sender{LinkClock{[this] { return now; }, [](int) {}}};
    bool synced = false;
    int64_t startTick = 0;

    int32_t feed(const QByteArray &received) { return sender.Process_XMODEM_SEND(received, synced, startTick); }
    QByteArray packet()
    {
        // Starts at -1 so that the check for 0 proves LoadedPacket wrote the code. It has to be
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        int32_t code = -1;
        const QByteArray bytes = sender.LoadedPacket(code);
        EXPECT_EQ(code, 0);
        return bytes;
    }
};

}  // namespace

TEST(XmodemSend, CrcMatchesTheXmodemCheckValues)
{
    // These values fix the start value at 0 as well as the polynomial; a start of 0xFFFF would
    // give 0x29B1 for the same nine digits.
    EXPECT_EQ(crcOf("123456789"), 0x31C3);
    EXPECT_EQ(crcOf(""), 0x0000);
    EXPECT_EQ(crcOf("A"), 0x58E5);
}

TEST(XmodemSend, ImagesGoOutAsPaddedBlocksAndEndWithEot)
{
    struct Case { int size; int blocks; int lastDataBytes; };
    // 300 bytes are 2 * 128 + 44, so the third block carries 84 pad bytes. 128 bytes fill one
    // block exactly and must not add a block of padding, and 256 * 128 + 5 takes the block number
    // past its one byte.
    for (const Case c : {Case{300, 3, 44}, Case{128, 1, 128}, Case{1, 1, 1}, Case{256 * 128 + 5, 257, 5}}) {
        SCOPED_TRACE(c.size);
        Transfer t;
        const QByteArray img = image(c.size);
        ASSERT_EQ(t.sender.SetXmodemSendData(img), 0);
        ASSERT_EQ(t.feed("C"), WARNING_INTERPRETER_SEND_XMODEM_PACKET);
        EXPECT_EQ(t.sender.GetXmodemSendInfo().iTotalNumberOfPakets, c.blocks);
        EXPECT_EQ(t.sender.GetXmodemSendInfo().iTotalNumberOfBytes, c.size);
        QByteArray sent;
        for (int block = 1; block <= c.blocks; ++block) {
            const QByteArray p = t.packet();
            ASSERT_EQ(p.size(), 133);
            EXPECT_EQ(p[0], CHAR_SOH);
            // The number is cut to one byte: block 257 goes out as 1, and its complement, 255 -
            // 257 = -2, as 254.
            EXPECT_EQ(uint8_t(p[1]), uint8_t(block));
            EXPECT_EQ(uint8_t(p[2]), uint8_t(255 - block));
            const QByteArray data = p.mid(3, 128);
            // The CRC covers only the 128 data bytes, padding included but not the three header
            // bytes, and is sent high byte first.
            const uint16_t crc = XModemCalcCRC({reinterpret_cast<const uint8_t *>(data.constData()), 128});
            EXPECT_EQ(uint8_t(p[131]), crc >> 8);
            EXPECT_EQ(uint8_t(p[132]), crc & 0xFF);
            sent += data;
            EXPECT_EQ(t.sender.GetXmodemSendInfo().iActPacket, block);
            // Progress counts whole blocks with their padding, so the 300-byte image ends at 384,
            // above its iTotalNumberOfBytes.
            EXPECT_EQ(t.sender.GetXmodemSendInfo().iSendBytes, block * 128);
            // The acknowledgement of the last block still asks for a send, because the EOT is
            // loaded next; only the acknowledgement of the EOT itself completes the transfer.
            ASSERT_EQ(t.feed("\x06"), WARNING_INTERPRETER_SEND_XMODEM_PACKET);
        }
        EXPECT_EQ(t.packet(), "\x04");
        EXPECT_EQ(sent.left(c.size), img);
        // For the 128-byte image both sides are empty, which shows that nothing was padded.
        EXPECT_EQ(sent.mid(c.size), QByteArray(128 - c.lastDataBytes, '\x1A'));
        EXPECT_EQ(t.feed("\x06"), WARNING_INTERPRETER_SEND_XMODEM_COMPLETE);
    }
}

TEST(XmodemSend, The256thBlockWrapsToNumberZero)
{
    Transfer t;
    t.sender.SetXmodemSendData(image(300 * 128));
    t.feed("C");
    // "C" loads block 1, so 255 acknowledgements lead to block 256. The image has 300 blocks, so
    // the data does not run out before the wrap.
    for (int i = 1; i < 256; ++i)
        t.feed("\x06");
    EXPECT_EQ(t.sender.Packet().bBlockNo, 0);
    EXPECT_EQ(t.sender.Packet().bBlockNoInv, 255);
    t.feed("\x06");
    EXPECT_EQ(t.sender.Packet().bBlockNo, 1);
}

TEST(XmodemSend, RejectedPacketGoesOutAgainWithoutRenewingTheStallClock)
{
    Transfer t;
    t.sender.SetXmodemSendData(image(300));
    EXPECT_EQ(t.feed("boot v1.2\r\n"), WARNING_INTERPRETER_INCOMPLETE_TELE);  // chatter before "C"
    EXPECT_FALSE(t.synced);
    EXPECT_EQ(t.feed(""), WARNING_INTERPRETER_INCOMPLETE_TELE);
    t.now = 6000;
    ASSERT_EQ(t.feed(QByteArray("\x15", 1)), WARNING_INTERPRETER_SEND_XMODEM_PACKET);  // NAK also starts
    EXPECT_TRUE(t.synced);
    EXPECT_EQ(t.startTick, 6000);
    const QByteArray first = t.packet();

    t.now = 7000;
    // Once synced, "C" counts as a rejection and not as a new start. In the last case the first
    // byte decides, so the acknowledgement behind it must not move the sender on.
    for (const QByteArray &reject : {QByteArray("\x15"), QByteArray("C"), QByteArray("\x18\x06")}) {
        EXPECT_EQ(t.feed(reject), WARNING_INTERPRETER_SEND_XMODEM_PACKET);
        EXPECT_EQ(t.packet(), first);
    }
    EXPECT_EQ(t.sender.GetXmodemSendInfo().iNumRetries, 3);
    // The clock already stands at 7000, but repeats leave the start tick alone, so a receiver that
    // keeps rejecting cannot postpone a stall timeout. The acknowledgement below moves it to 7000.
    EXPECT_EQ(t.startTick, 6000);

    EXPECT_EQ(t.feed("\x06\x15"), WARNING_INTERPRETER_SEND_XMODEM_PACKET);  // only the first byte counts
    EXPECT_EQ(uint8_t(t.packet()[1]), 2);
    EXPECT_EQ(t.startTick, 7000);
}

TEST(XmodemSend, EmptyImageIsRefusedInsteadOfSendingEotAlone)
{
    Transfer t;
    EXPECT_EQ(t.sender.SetXmodemSendData({}), ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING);
    // The refusal holds beyond the setter: a receiver that asks for data afterwards gets the same
    // error and no packet.
    EXPECT_EQ(t.feed("C"), ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING);
}

TEST(XmodemSend, UnknownPacketTypeWritesNothing)
{
    tXMODEM_SEND_BLOCK block;
    block.bCtrlChar = 0x02;
    // Preset to success, so the error seen below must come from the call.
    int32_t code = 0;
    EXPECT_TRUE(XModemPacketBytes(block, code).isEmpty());
    EXPECT_EQ(code, ERROR_INTERPRETER_WRONG_XMODEM_SEND_STRING);
}
