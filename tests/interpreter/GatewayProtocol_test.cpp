// The building-bus gateway's packets, command entries and answer decoding as tables.
#include "interpreter/GatewayProtocol.h"

#include "core/ErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// A packet carries every data byte as two upper-case hex digits, so '!' (0x21) travels as "21".
// Building the expected packets with this helper keeps the payload readable in the tests.
QByteArray hexOf(const QByteArray &text) { return text.toHex().toUpper(); }

// The write group address is the only part the tests vary. 0x1234 fits its four hex digits, while
// 0x10000 needs a fifth and is used to provoke the refusal.
GatewayRequestPlan writePlan(int32_t ga = 0x1234) { return GatewayRequestPlan{GATEWAY_FB_WRITE, ga, 0x0C, {}}; }

}  // namespace

TEST(GatewayProtocol, ShortRequestGoesOutAsOneFilledPacket)
{
    QByteArray packets;
    QString description;
    ASSERT_EQ(GatewayWrapRequest(writePlan(), "01TTAB", packets, description), 0);
    // The checksum is taken over the byte values, not over their digits: 0B+12+34+0C, the six
    // characters and eight 30 fillers add up to 0x369, and the inverted low byte 69 gives 96. The
    // literal is broken after \x02 because a hex escape would otherwise swallow the digits that
    // follow.
    EXPECT_EQ(packets, "\x02" "0B" "1234" "0C" + hexOf("01TTAB") + QByteArray("30").repeated(8) + "96" "\r");
    // One start byte, 2+4+2 digits of head, 28 digits for 14 data characters, 2 checksum digits
    // and the CR make 40.
    EXPECT_EQ(packets.size(), 40);
    EXPECT_EQ(description, QStringLiteral(" (Funktionsbyte: 0B, Gruppenadresse: 1234, Sendepriorität: 0C, "
                                          "Daten: 01TTAB00000000, Checksumme: 96)"));
}

TEST(GatewayProtocol, LongRequestIsSplitIntoTwoPacketsAndBeyondTwoRefused)
{
    QByteArray packets;
    QString description;
    ASSERT_EQ(GatewayWrapRequest(writePlan(), "01ABCDEFGHIJKLMNOPQ\r", packets, description), 0);
    ASSERT_EQ(packets.size(), 80);
    // The data begins at offset 9, behind the start byte and the eight head digits. The 20
    // characters split into 14 and 6, and the second packet is filled up with eight '0' characters
    // (30).
    EXPECT_EQ(packets.mid(9, 28), hexOf("01ABCDEFGHIJKL"));
    EXPECT_EQ(packets.mid(40 + 9, 28), hexOf("MNOPQ\r") + QByteArray("30").repeated(8));
    EXPECT_TRUE(description.contains(QStringLiteral("Daten: 01ABCDEFGHIJKL,")));

    // Two packets of 14 characters hold exactly 28, so 28 is the last accepted length and 29 the
    // first refused one.
    EXPECT_EQ(GatewayWrapRequest(writePlan(), QByteArray(28, 'A'), packets, description), 0);
    EXPECT_EQ(packets.size(), 80);
    EXPECT_EQ(GatewayWrapRequest(writePlan(), QByteArray(29, 'A'), packets, description),
              ERROR_INTERPRETER_SEND_STRING);
    // The call before the refused one left 80 bytes here, so a refusal has to clear the output as
    // well as return the error.
    EXPECT_TRUE(packets.isEmpty());
    EXPECT_EQ(GatewayWrapRequest(writePlan(0x10000), "01TT\r", packets, description),
              ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS);
    EXPECT_TRUE(packets.isEmpty());
}

TEST(GatewayProtocol, PacketsOfOtherFunctionBytesCarryOnlyWhatTheyNeed)
{
    QString description;
    QByteArray packet;
    // A value of -1 leaves its field out of the packet, digits and all. With only the function
    // byte 01 left, the checksum is its inverse, FE.
    ASSERT_EQ(Make_ELKA_KNX_Gateway_RS232_Paket(0x01, -1, -1, {}, description, packet), 0);
    EXPECT_EQ(packet, "\x02" "01" "FE" "\r");
    ASSERT_EQ(Make_ELKA_KNX_Gateway_RS232_Paket(0x0C, 0x1234, -1, {}, description, packet), 0);
    EXPECT_EQ(packet, "\x02" "0C" "1234" "AD" "\r");  // ~(0C+12+34)
    EXPECT_EQ(packet.size(), 10);
}

TEST(GatewayProtocol, CommandEntriesAreReadFieldByFieldUntilTheFirstInvalidOne)
{
    struct Case { const char *text; int32_t fb, ga, sp, nd; QByteArray data; };
    // Reading stops at the first bad field and the later ones keep their defaults, but a number
    // that is merely too large is still stored: "12345" gives ga 0x12345 with sp left at -1, and a
    // length of F is kept while the data stays empty. Only whole digit pairs become data, so "313"
    // yields just "1" although nd says 3.
    const Case cases[] = {
        {"TT", -1, -1, -1, 0, {}},
        {"0C;1234;00;00;;", 0x0C, 0x1234, 0, 0, {}},
        {"0B;1234;0C;2;3132;rest", 0x0B, 0x1234, 0x0C, 2, "12"},
        {"0B;1;2;3;313;", 0x0B, 1, 2, 3, "1"},
        {"0B;12345;0C;2;3132;", 0x0B, 0x12345, -1, 0, {}},
        {"0B;1;2;F;31;", 0x0B, 1, 2, 0xF, {}},
        {"ZZ;1;2;3;31;", -1, -1, -1, 0, {}},
        {"100;1;", 0x100, -1, -1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        GatewayCmdEntry e;
        Get_ELA_KNX_Gateway_RS232_CmdEntries(c.text, e);
        EXPECT_EQ(e.fb, c.fb);
        EXPECT_EQ(e.ga, c.ga);
        EXPECT_EQ(e.sp, c.sp);
        EXPECT_EQ(e.nd, c.nd);
        EXPECT_EQ(e.data, c.data);
    }
    // A plain command keeps its text and goes to the settings' write group address.
    const GatewayRequestPlan plain = GatewayPlanRequest("TT", QStringLiteral("1A2B"));
    EXPECT_EQ(plain.fb, 0x0B);
    EXPECT_EQ(plain.ga, 0x1A2B);
    EXPECT_EQ(plain.sp, 0x0C);
    EXPECT_EQ(plain.cmdText, "TT");
    // An address that is not hex becomes 0 and does not stop the planning.
    EXPECT_EQ(GatewayPlanRequest("TT", QStringLiteral("xyz")).ga, 0);
    // A text that already has the entry form leaves no command text behind, unlike the plain "TT"
    // above.
    EXPECT_TRUE(GatewayPlanRequest("0C;1234;00;00;;", {}).cmdText.isEmpty());
}

TEST(GatewayProtocol, WriteGroupAddressOfAnyLengthIsReadWholeAndAboveFFFFRefused)
{
    struct Case { const char *text; int32_t rc; QByteArray ga; };
    // The value decides, not the number of digits: sixteen digits ending in FFFF pass, while 10000
    // is refused. Twenty F digits exceed even 64 bits and must be refused too, not wrapped round
    // to a small address.
    const Case cases[] = {
        {"1234", 0, "1234"},
        {"00001234", 0, "1234"},
        {"000000000000FFFF", 0, "FFFF"},
        {"10000", ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS, {}},
        {"00012345678", ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS, {}},
        {"FFFFFFFFFFFFFFFFFFFF", ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray packets;
        QString description;
        const GatewayRequestPlan plan = GatewayPlanRequest("TT", QString::fromLatin1(c.text));
        EXPECT_EQ(GatewayWrapRequest(plan, "01TT\r", packets, description), c.rc);
        // The address stands behind the start byte and two function digits. A refused request
        // leaves no packets, so the same slice is then empty.
        EXPECT_EQ(packets.mid(3, 4), c.ga);
    }
}

TEST(GatewayProtocol, AnswerPacketsAreDecodedOnePerCall)
{
    // FC 1234 "!01TT1" with its checksum 62.
    const QByteArray good = "\x02" "FC1234" + hexOf("!01TT1") + "62" "\r";
    struct Case { QByteArray received; int32_t result; QByteArray text; int32_t index; };
    // The index moves past every complete packet, good or bad, so that a caller cannot get stuck
    // on one. The packet without its CR leaves the index at 0 and can be decoded once the rest has
    // arrived. The text of a received error keeps its checksum digits, hence "0100".
    const Case cases[] = {
        {good, GATEWAY_DECODE_DATA, "!01TT1", int32_t(good.size())},
        {"\x02" "FC1234" + hexOf("!01TT1") + "63" "\r", GATEWAY_DECODE_NONE, {}, int32_t(good.size())},
        {"\x02" "FC1234" "2G" "00" "\r", ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR, {}, 12},
        {"\x02" "FE" "01" "00" "\r", ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED, "0100", 8},
        {"\x02" "0C1234" "AD" "\r", ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_FB_RECEIVED, {}, 10},
        {"\x06\r", GATEWAY_DECODE_ACK, "ACK", 2},
        {"\x15\r", GATEWAY_DECODE_NAK, "NAK", 2},
        {good.chopped(1), GATEWAY_DECODE_NONE, {}, 0},
        {"\x02" "FC1234" "BD" "\r", GATEWAY_DECODE_DATA, {}, 10},  // no data pairs
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.received.toStdString());
        int32_t index = 0;
        QByteArray text;
        EXPECT_EQ(Decode_ELKA_KNX_Gateway_Result(c.received, index, 0x0B, text), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(index, c.index);
    }

    // A bad packet is stepped over and the next one decoded.
    const QByteArray both = "\x02" "FC1234" "2G" "00" "\r" + good;
    // The index is not reset between the three calls: the first leaves it at 12, behind the bad
    // packet, the second at the end of the buffer, and the third finds nothing more.
    int32_t index = 0;
    QByteArray text;
    EXPECT_EQ(Decode_ELKA_KNX_Gateway_Result(both, index, 0x0B, text),
              ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR);
    EXPECT_EQ(Decode_ELKA_KNX_Gateway_Result(both, index, 0x0B, text), GATEWAY_DECODE_DATA);
    EXPECT_EQ(text, "!01TT1");
    EXPECT_EQ(Decode_ELKA_KNX_Gateway_Result(both, index, 0x0B, text), GATEWAY_DECODE_NONE);
}
