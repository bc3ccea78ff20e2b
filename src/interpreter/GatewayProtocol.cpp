/*
 * Builds, plans and decodes the packets exchanged with the gateway. GatewayPlanRequest first turns
 * a command text into function byte, address, priority and inner command; once the inner request
 * has been built from that command, GatewayWrapRequest cuts it into pieces and lets
 * Make_ELKA_KNX_Gateway_RS232_Paket frame each one. Decode_ELKA_KNX_Gateway_Result works the other
 * way, one packet per call, and uses GetAnsFB to tell whether a packet answers the request. No
 * state is kept here: the caller holds the read index and the requested function byte between
 * calls.
 */
#include "interpreter/GatewayProtocol.h"

#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr char CHAR_NAK_BYTE = 0x15;
constexpr char kDataFill = '0';  // missing data bytes travel as the character "0"

// Any number of digits, leading zeros included; a value beyond the 32-bit range stays at its
// largest value, so that every range check refuses it.
std::optional<int32_t> hexValue(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    int32_t v = 0;
    for (const char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return std::nullopt;
        // The test comes before the multiplication, so v never overflows. "7FFFFFFF" still fits
        // exactly, while the last digit of "80000000" finds v at 134217728, above the limit of
        // 134217727, and gives kMax. Once there, v stays there for every further digit.
        v = v > (kMax - d) / 16 ? kMax : v * 16 + d;
    }
    return v;
}

// hexValue never returns a negative number, so -1 clearly means blank or not hexadecimal. A minus
// sign is refused like any other foreign character.
int32_t hexField(QByteArrayView text) { return hexValue(text.trimmed()).value_or(-1); }

// Only the low byte is written, so the result has exactly two digits: 11 gives "0B" and 300 gives
// "2C".
QByteArray hex2(int32_t v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); }
QByteArray hex4(int32_t v) { return QByteArray::number(v & 0xFFFF, 16).toUpper().rightJustified(4, '0'); }

bool needsGroupAddress(int32_t fb) { return fb == GATEWAY_FB_WRITE || fb == GATEWAY_FB_READ; }

// Two requests share the answer byte 0xFC, so the table can only be searched from request to
// answer.
struct AnswerFb { uint8_t request; uint8_t answer; };
constexpr AnswerFb kAnswerFb[] = {{0x01, 0x81}, {0x04, 0xFC}, {0x08, 0x08}, {0x0B, 0xFC}, {0x0C, 0x0C}};

}  // namespace

// The return value is the same in every case; the outcome has to be read from entry. Parsing stops
// at the first bad field and leaves the later ones at their defaults. A number out of range is
// kept as read, so "1FF" as function byte gives 511, which the packet builder then refuses.
int32_t Get_ELA_KNX_Gateway_RS232_CmdEntries(QByteArrayView cmdText, GatewayCmdEntry &entry)
{
    entry = {};
    if (!cmdText.contains(';'))
        return ERROR_NO_ERROR;
    QList<QByteArrayView> fields;
    qsizetype from = 0;
    // The text is cut at the first five semicolons and anything behind the fifth is ignored.
    // "0B;1234;0C;02;4142;" gives the address 0x1234, the priority 0x0C and the data "AB".
    while (fields.size() < 5) {
        const qsizetype semi = cmdText.indexOf(';', from);
        if (semi < 0) {
            fields.append(cmdText.sliced(from));
            break;
        }
        fields.append(cmdText.sliced(from, semi - from));
        from = semi + 1;
    }
    // Padding makes fields[0] to fields[4] valid indexes; a field that was not given reads as -1.
    while (fields.size() < 5)
        fields.append(QByteArrayView());

    entry.fb = hexField(fields[0]);
    if (entry.fb < 0 || entry.fb > 0xFF)
        return ERROR_NO_ERROR;
    entry.ga = hexField(fields[1]);
    if (entry.ga < 0 || entry.ga > 0xFFFF)
        return ERROR_NO_ERROR;
    entry.sp = hexField(fields[2]);
    if (entry.sp < 0 || entry.sp > 0xFF)
        return ERROR_NO_ERROR;
    // This number is only checked for 0 to 14. The data loop below runs to the end of its own
    // field and does not use it.
    entry.nd = hexField(fields[3]);
    if (entry.nd < 0 || entry.nd >= 15)
        return ERROR_NO_ERROR;
    const QByteArrayView data = fields[4];
    // Two digits make one byte and a single digit left at the end is dropped: "414" gives just
    // "A".
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        entry.data.append(static_cast<char>(hexValue(data.sliced(i, 2)).value_or(0)));  // not hex: 0
    return ERROR_NO_ERROR;
}

int32_t Make_ELKA_KNX_Gateway_RS232_Paket(int32_t fb, int32_t ga, int32_t sp, QByteArrayView data,
                                          QString &description, QByteArray &packet)
{
    packet.clear();
    description.clear();
    // Both outputs are already empty here, so a caller that gets an error finds no remains of an
    // earlier packet.
    if (fb < 0 || fb > 0xFF)
        return ERROR_INTERPRETER_SEND_STRING;
    if (needsGroupAddress(fb) && (ga < 0 || ga > 0xFFFF))
        return ERROR_WRONG_INTERPRETER_ELKA_KNX_GATEWAY_WRITE_GROUP_ADDRESS;
    if (fb == GATEWAY_FB_WRITE && data.size() > GATEWAY_PACKET_DATA_BYTES)
        return ERROR_INTERPRETER_SEND_STRING;

    QString desc = QStringLiteral(" (Funktionsbyte: ") + QString::fromLatin1(hex2(fb));
    QByteArray out;
    out.append(CHAR_STX);
    out += hex2(fb);
    uint32_t sum = uint32_t(fb);
    // Other function bytes travel without address, priority and data; 0x01 becomes STX, "01FE",
    // CR.
    if (needsGroupAddress(fb)) {
        desc += QStringLiteral(", Gruppenadresse: ") + QString::fromLatin1(hex4(ga));
        out += hex4(ga);
        sum += uint32_t(ga >> 8) + uint32_t(ga & 0xFF);
    }
    if (fb == GATEWAY_FB_WRITE) {
        // A priority outside one byte is no error: its two digits are left out of the packet, the
        // sum and the description alike.
        if (sp >= 0 && sp <= 0xFF) {
            desc += QStringLiteral(", Sendepriorität: ") + QString::fromLatin1(hex2(sp));
            out += hex2(sp);
            sum += uint32_t(sp);
        }
        desc += QStringLiteral(", Daten: ");
        // A write packet has a fixed number of data bytes. Short data are filled up with the
        // character "0", which goes out as "30" and counts in the sum.
        for (int i = 0; i < GATEWAY_PACKET_DATA_BYTES; ++i) {
            const char c = i < data.size() ? data[i] : kDataFill;
            sum += uint8_t(c);
            out += hex2(uint8_t(c));
            desc += QChar(uint8_t(c));
        }
    }
    // The sum runs over the byte values, not over their digits, and leaves STX out. Reading
    // address 0x1234 adds 0x0C + 0x12 + 0x34 = 0x52, inverted 0xAD, so the packet is STX,
    // "0C1234AD", CR.
    const int32_t checksum = int32_t(~sum & 0xFF);
    out += hex2(checksum);
    out.append(CHAR_CR);
    desc += QStringLiteral(", Checksumme: ") + QString::fromLatin1(hex2(checksum)) + QLatin1Char(')');
    packet = out;
    description = desc;
    return ERROR_NO_ERROR;
}

// A request byte without a row gives 0.
uint8_t GetAnsFB(uint8_t requestFb)
{
    for (const AnswerFb &row : kAnswerFb)
        if (row.request == requestFb)
            return row.answer;
    return 0;
}

GatewayRequestPlan GatewayPlanRequest(QByteArrayView cmdText, const QString &writeGroupAddress)
{
    GatewayCmdEntry entry;
    Get_ELA_KNX_Gateway_RS232_CmdEntries(cmdText, entry);
    GatewayRequestPlan plan;
    // Here fb is -1 when the text has no semicolon or its first field is not hexadecimal. The
    // whole text is then an ordinary command, sent with the default write function and priority to
    // the address from the settings. An address above 0xFFFF is not cut down but refused when the
    // packet is built.
    if (entry.fb == -1) {
        const auto ga = hexValue(writeGroupAddress.trimmed().toLatin1());
        plan.ga = ga.value_or(0);
        plan.cmdText = cmdText.toByteArray();
    } else {
        plan.fb = entry.fb;
        plan.ga = entry.ga;
        plan.sp = entry.sp;
        plan.cmdText = entry.data;
    }
    return plan;
}

int32_t GatewayWrapRequest(const GatewayRequestPlan &plan, QByteArrayView makerRequest, QByteArray &packets,
                           QString &firstDescription)
{
    packets.clear();
    firstDescription.clear();
    if (makerRequest.size() > GATEWAY_PACKET_DATA_BYTES * GATEWAY_MAX_PACKETS)
        return ERROR_INTERPRETER_SEND_STRING;
    QByteArray out;
    // The test for 0 lets an empty request still produce one packet, which a read needs. A request
    // of 20 characters is cut into 14 and 6.
    for (qsizetype from = 0; from == 0 || from < makerRequest.size(); from += GATEWAY_PACKET_DATA_BYTES) {
        QString description;
        QByteArray packet;
        const QByteArrayView piece = makerRequest.sliced(from).first(
            std::min<qsizetype>(GATEWAY_PACKET_DATA_BYTES, makerRequest.size() - from));
        // The packets are gathered in a local buffer, so a failure at the second piece leaves the
        // caller's buffer empty.
        if (const int32_t rc = Make_ELKA_KNX_Gateway_RS232_Paket(plan.fb, plan.ga, plan.sp, piece, description, packet))
            return rc;
        if (from == 0)
            firstDescription = description;
        out += packet;
    }
    packets = out;
    return ERROR_NO_ERROR;
}

int32_t Decode_ELKA_KNX_Gateway_Result(QByteArrayView received, int32_t &readIndex, uint8_t fbReq,
                                       QByteArray &answerText)
{
    // Nothing is decoded until the last received byte is a CR, and readIndex stays put meanwhile.
    // The index test must come first, because back() must not be called on an empty view.
    if (readIndex >= received.size() || received.back() != CHAR_CR)
        return GATEWAY_DECODE_NONE;

    int32_t result = GATEWAY_DECODE_NONE;
    bool packetStarted = false;
    QByteArray collected;
    QList<int32_t> pairs;
    for (qsizetype i = readIndex; i < received.size(); ++i) {
        const char c = received[i];
        // A new STX drops whatever an unfinished packet had collected.
        if (c == CHAR_STX) {
            packetStarted = true;
            collected.clear();
            pairs.clear();
        } else if (c == CHAR_ACK) {
            answerText = "ACK";
            result = GATEWAY_DECODE_ACK;
        } else if (c == CHAR_NAK_BYTE) {
            answerText = "NAK";
            result = GATEWAY_DECODE_NAK;
        } else if (c == CHAR_CR) {
            // The index moves behind the CR before the packet is judged, so a packet that fails a
            // later check is not read again.
            readIndex = int32_t(i + 1);
            break;
        } else if (packetStarted) {
            collected.append(c);
            if (collected.size() % 2 == 0) {
                const auto v = hexValue(collected.last(2));
                if (!v) {
                    // Go on behind this packet, so a later good one is still read.
                    const qsizetype cr = received.indexOf(CHAR_CR, i);
                    readIndex = int32_t(cr + 1);
                    return ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_ASCII_CHAR;
                }
                pairs.append(*v);
            }
        }
    }
    if (!packetStarted || pairs.isEmpty())
        return result;

    uint32_t sum = 0;
    for (qsizetype p = 0; p + 1 < pairs.size(); ++p)
        sum += uint32_t(pairs[p]);
    // The last pair is the checksum over all pairs before it. When it does not match, the packet
    // is passed over and only an ACK or NAK seen on the way is reported.
    if (pairs.size() < 2 || pairs.back() != int32_t(~sum & 0xFF))
        return result;

    const int32_t answerFb = pairs.front();
    // This comes before the comparison with the expected answer byte, since an error packet may
    // answer any request. The text is the rest of the packet as hexadecimal characters, checksum
    // included.
    if (answerFb == GATEWAY_FB_ERROR) {
        answerText = collected.mid(2);
        return ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_ERROR_RECEIVED;
    }
    if (answerFb != GetAnsFB(fbReq))
        return ERROR_INTERPRETER_ELKA_KNX_GATEWAY_RS232_WRONG_FB_RECEIVED;

    answerText.clear();
    // Cuts off function byte and address (six digits) in front and the checksum (two) behind:
    // "0C1234416C" leaves "41", which becomes "A". A packet too short for this gives an empty
    // text.
    const QByteArray dataPairs = collected.mid(6, collected.size() - 6 - 2);
    for (qsizetype i = 0; i + 1 < dataPairs.size(); i += 2) {
        const auto v = hexValue(dataPairs.sliced(i, 2));
        if (!v)
            break;
        answerText.append(static_cast<char>(*v));
    }
    return GATEWAY_DECODE_DATA;
}
