#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>

// Framing of the building-bus gateway: requests of the maker's protocol cut into gateway packets
// (ASCII hexadecimal, function byte, group address, priority, inverted-sum checksum) and the data
// of the gateway's answer packets collected for the maker's evaluation. Pure logic.

inline constexpr int32_t GATEWAY_FB_WRITE = 0x0B;
inline constexpr int32_t GATEWAY_FB_READ = 0x0C;
inline constexpr int32_t GATEWAY_FB_ERROR = 0xFE;
inline constexpr int32_t GATEWAY_PACKET_DATA_BYTES = 14;
inline constexpr int32_t GATEWAY_MAX_PACKETS = 2;
inline constexpr int32_t GATEWAY_DEFAULT_SEND_PRIORITY = 0x0C;

// Decoder results besides the negative error codes.
inline constexpr int32_t GATEWAY_DECODE_NONE = 0;
inline constexpr int32_t GATEWAY_DECODE_ACK = 4;
inline constexpr int32_t GATEWAY_DECODE_NAK = 5;
inline constexpr int32_t GATEWAY_DECODE_DATA = 6;

// A command text of the form "FB;GA;SP;ND;data;" (hexadecimal); -1 marks a field not given or invalid.
struct GatewayCmdEntry
{
    int32_t fb = -1;
    int32_t ga = -1;
    int32_t sp = -1;
    int32_t nd = 0;
    QByteArray data;
};

int32_t Get_ELA_KNX_Gateway_RS232_CmdEntries(QByteArrayView cmdText, GatewayCmdEntry &entry);

// One packet and its readable description. Returns 0, or an error when the group address does not
// fit four digits or the data do not fit one packet; nothing is built then, so a partial packet is
// never written.
int32_t Make_ELKA_KNX_Gateway_RS232_Paket(int32_t fb, int32_t ga, int32_t sp, QByteArrayView data,
                                          QString &description, QByteArray &packet);

uint8_t GetAnsFB(uint8_t requestFb);

// What the gateway wraps around one request: the function byte, address and priority to use, and
// the command text for the maker's request build (the entry's data for a gateway command entry).
struct GatewayRequestPlan
{
    int32_t fb = GATEWAY_FB_WRITE;
    int32_t ga = 0;
    int32_t sp = GATEWAY_DEFAULT_SEND_PRIORITY;
    QByteArray cmdText;
};

// writeGroupAddress: the settings' hexadecimal write group address (0 when not hexadecimal).
GatewayRequestPlan GatewayPlanRequest(QByteArrayView cmdText, const QString &writeGroupAddress);

// The maker's request as one or two packets. Returns 0, or an error (request longer than two
// packets, group address too large) with nothing built.
int32_t GatewayWrapRequest(const GatewayRequestPlan &plan, QByteArrayView makerRequest, QByteArray &packets,
                           QString &firstDescription);

// The decoding state of one command; a new request starts it afresh.
struct GatewayAnswerState
{
    uint8_t fbReq = 0;         // function byte of the last request
    int32_t readIndex = 0;     // where decoding goes on in the receive buffer
    QByteArray paraResult;     // maker's-protocol characters collected from data packets
    QStringList debug;         // the data of every answer packet
};

// Decodes at most one further packet (up to the next CR) of received. answerText: "ACK", "NAK", the
// gateway's error text or the packet's data characters.
int32_t Decode_ELKA_KNX_Gateway_Result(QByteArrayView received, int32_t &readIndex, uint8_t fbReq,
                                       QByteArray &answerText);
