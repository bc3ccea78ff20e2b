#pragma once
#include "sim/SimFrameServer.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// A building-bus gateway with an instrument of the maker's protocol behind it, on a pty master. It
// collects the data of the write packets it receives until a maker's request is complete (CR),
// records that request and answers with the scripted maker's answer cut into data packets.
// Scriptable: an error packet (function byte FE), a packet with a wrong checksum or an ACK before
// the answer, or silence.
class GatewaySimInstrument : public SimFrameServer
{
public:
    enum class Fault { None, ErrorPacket, BadChecksumFirst, AckFirst, BadChecksumOnly };

    GatewaySimInstrument() = default;
    ~GatewaySimInstrument() override;

    void setAnswer(const QByteArray &makerAnswer);  // e.g. "!01TT12.5\r"
    void setFault(Fault fault);
    void setErrorText(const QByteArray &hexText);   // what follows FE in an error packet
    QList<QByteArray> makerRequests() const;        // reassembled, terminator included
    QList<QByteArray> packets() const;              // every packet received, STX to CR

    // An answer packet: STX, FB, group address, data pairs, checksum, CR.
    static QByteArray answerPacket(uint8_t fb, uint16_t ga, const QByteArray &data, bool badChecksum = false);

protected:
    QByteArray answer(const QByteArray &frame) override;

private:
    QByteArray m_answer;
    QByteArray m_errorText = "01";
    Fault m_fault = Fault::None;
    QByteArray m_pending;
    QList<QByteArray> m_makerRequests;
    QList<QByteArray> m_packets;
};
