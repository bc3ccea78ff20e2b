/*
 * Plays a bus gateway that carries a maker's request and its answer in small hex-coded packets.
 * Each received frame is split at STX and CR, and the data of write packets gathers in m_pending
 * until a CR completes the request. Then the scripted answer goes back in packets of up to 14
 * bytes, altered by the chosen fault. The test sets the script and reads the records under m_lock.
 */
#include "sim/GatewaySimInstrument.h"

namespace {

constexpr int kDataBytes = 14;
constexpr uint8_t kAnswerFb = 0xFC;
constexpr uint16_t kGroupAddress = 0x1234;

QByteArray hex2(unsigned v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); }

}  // namespace

// Stopped here because in the base class's destructor the answer() override and its members would
// already be gone.
GatewaySimInstrument::~GatewaySimInstrument() { stop(); }

void GatewaySimInstrument::setAnswer(const QByteArray &makerAnswer)
{
    std::lock_guard lock(m_lock);
    m_answer = makerAnswer;
}

void GatewaySimInstrument::setFault(Fault fault)
{
    std::lock_guard lock(m_lock);
    m_fault = fault;
}

void GatewaySimInstrument::setErrorText(const QByteArray &hexText)
{
    std::lock_guard lock(m_lock);
    m_errorText = hexText;
}

QList<QByteArray> GatewaySimInstrument::makerRequests() const
{
    std::lock_guard lock(m_lock);
    return m_makerRequests;
}

QList<QByteArray> GatewaySimInstrument::packets() const
{
    std::lock_guard lock(m_lock);
    return m_packets;
}

// The checksum is the inverted low byte of the sum, without STX and CR. FC, 1234 and the data byte
// 41 add up to 0x183, which gives 7C, or 7D when it is to be wrong.
QByteArray GatewaySimInstrument::answerPacket(uint8_t fb, uint16_t ga, const QByteArray &data, bool badChecksum)
{
    unsigned sum = fb + (ga >> 8) + (ga & 0xFF);
    QByteArray out("\x02");
    out += hex2(fb) + hex2(ga >> 8) + hex2(ga & 0xFF);
    for (const char c : data) {
        sum += uint8_t(c);
        out += hex2(uint8_t(c));
    }
    out += hex2((~sum + (badChecksum ? 1 : 0)) & 0xFF) + "\r";
    return out;
}

QByteArray GatewaySimInstrument::answer(const QByteArray &frame)
{
    // Write packets: STX "0B" GA(4) SP(2) 14 data pairs checksum CR; the data's "0" fill is dropped
    // at the request's CR.
    qsizetype pos = 0;
    bool complete = false;
    while ((pos = frame.indexOf('\x02', pos)) >= 0) {
        const qsizetype end = frame.indexOf('\r', pos);
        if (end < 0)
            break;
        const QByteArray packet = frame.mid(pos, end - pos + 1);
        m_packets.append(packet);
        // 1 + 2 + 4 + 2 + 28 + 2 + 1 = 40 characters, with the data starting at 9.
        if (packet.size() == 40 && packet.mid(1, 2) == "0B") {
            const QByteArray data = QByteArray::fromHex(packet.mid(9, 2 * kDataBytes));
            const qsizetype cr = data.indexOf('\r');
            m_pending += cr >= 0 ? data.left(cr + 1) : data;
            complete = cr >= 0;
        }
        pos = end + 1;
    }
    if (!complete)
        return {};
    m_makerRequests.append(std::exchange(m_pending, {}));

    QByteArray out;
    switch (m_fault) {
    case Fault::ErrorPacket: {
        // With the default text 01 the sum is FE + 01 = FF, so the checksum is 00.
        const QByteArray body = "FE" + m_errorText;
        unsigned sum = 0;
        for (qsizetype i = 0; i + 1 < body.size(); i += 2)
            sum += unsigned(body.mid(i, 2).toUInt(nullptr, 16));
        return "\x02" + body + hex2(~sum) + "\r";
    }
    case Fault::AckFirst:
        out += "\x06\r";
        break;
    case Fault::BadChecksumFirst:
    case Fault::BadChecksumOnly:
        out += answerPacket(kAnswerFb, kGroupAddress, m_answer.left(kDataBytes), true);
        if (m_fault == Fault::BadChecksumOnly)
            return out;
        break;
    case Fault::None:
        break;
    }
    // A 20-byte answer goes out as 14 and 6 bytes without fill; an empty one sends no packet here.
    for (qsizetype from = 0; from < m_answer.size(); from += kDataBytes)
        out += answerPacket(kAnswerFb, kGroupAddress, m_answer.mid(from, kDataBytes));
    return out;
}
