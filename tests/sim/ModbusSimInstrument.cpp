/*
 * Answers Modbus read requests from one register map, as RTU frames with a CRC or as TCP frames
 * with an MBAP header, chosen at construction. Both paths check the framing their own way and then
 * share readRegisters(), whose result becomes either a data answer or an exception. Bad framing
 * gets no answer at all.
 */
#include "sim/ModbusSimInstrument.h"

#include "comm/Crc16.h"

namespace {

constexpr uint8_t kReadHolding = 3;
constexpr uint8_t kReadInput = 4;  // input registers share the map: their numbers (3xxxx) differ
constexpr uint8_t kExceptionBit = 0x80;
constexpr uint8_t kIllegalAddress = 2;
constexpr qsizetype kRtuRequestLength = 8;
constexpr qsizetype kMbapLength = 7;

uint16_t be16(const QByteArray &b, qsizetype pos) { return uint16_t((uint8_t(b[pos]) << 8) | uint8_t(b[pos + 1])); }

void appendBe16(QByteArray &b, uint16_t v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

// Modbus RTU sends the CRC low byte first, unlike the registers, which go high byte first.
QByteArray withCrc(QByteArray frame)
{
    const uint16_t crc = CRC_16(CRC_16_START_VALUE, frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

}  // namespace

ModbusSimInstrument::ModbusSimInstrument(uint8_t address, bool tcp) : m_address(address), m_tcp(tcp) {}

ModbusSimInstrument::~ModbusSimInstrument() { stop(); }

void ModbusSimInstrument::setRegister(uint16_t number, uint16_t value)
{
    std::lock_guard lock(m_lock);
    m_registers[number] = value;
}

// Spreads the 64 bits over registers 45001 to 45004, highest word first: the shifts are 48, 32, 16
// and 0.
void ModbusSimInstrument::setArticleNumber(uint64_t value)
{
    for (int i = 0; i < 4; ++i)
        setRegister(uint16_t(45001 + i), uint16_t(value >> (48 - 16 * i)));
}

void ModbusSimInstrument::setFirmwareVersion(uint32_t value)
{
    setRegister(45005, uint16_t(value >> 16));
    setRegister(45006, uint16_t(value & 0xFFFF));
}

// At most 125 registers, whose 250 bytes still fit the answer's one-byte count. The first register
// without a value clears ok and ends the loop; data may then hold the ones before it, so callers
// must look at ok first.
QByteArray ModbusSimInstrument::readRegisters(uint16_t start, uint16_t count, bool &ok) const
{
    QByteArray data;
    ok = count > 0 && count <= 125;
    for (uint32_t r = start; ok && r < uint32_t(start) + count; ++r) {
        const auto it = m_registers.constFind(uint16_t(r));
        ok = it != m_registers.constEnd();
        if (ok)
            appendBe16(data, it.value());
    }
    return data;
}

QByteArray ModbusSimInstrument::answer(const QByteArray &frame) { return m_tcp ? answerTcp(frame) : answerRtu(frame); }

QByteArray ModbusSimInstrument::answerRtu(const QByteArray &frame) const
{
    if (frame.size() != kRtuRequestLength)
        return {};
    const uint16_t crc = CRC_16(CRC_16_START_VALUE, frame.left(kRtuRequestLength - 2));
    if (uint8_t(frame[6]) != (crc & 0xFF) || uint8_t(frame[7]) != (crc >> 8))
        return {};
    const uint8_t asked = uint8_t(frame[0]);
    // Address 0 is answered too, and the answer carries the instrument's real address.
    if (asked != m_address && asked != 0)
        return {};
    QByteArray out;
    out.append(char(m_address));
    const uint8_t fct = uint8_t(frame[1]);
    bool ok = false;
    const QByteArray data = (fct == kReadHolding || fct == kReadInput) ? readRegisters(be16(frame, 2), be16(frame, 4), ok) : QByteArray();
    // An unsupported function and a missing register end in the same exception: function 3 gives
    // 0x83 and code 2.
    if (!ok) {
        out.append(char(fct | kExceptionBit));
        out.append(char(kIllegalAddress));
        return withCrc(out);
    }
    out.append(char(fct));
    out.append(char(data.size()));
    out.append(data);
    return withCrc(out);
}

QByteArray ModbusSimInstrument::answerTcp(const QByteArray &frames) const
{
    QByteArray out;
    qsizetype pos = 0;
    // A header of 7 and a read request of 5 bytes make 12, the least worth parsing. Several
    // requests in one buffer are answered in order.
    while (frames.size() - pos >= kMbapLength + 5) {
        // Counts the bytes after the first six, unit ID included: 6 for a read request.
        const uint16_t length = be16(frames, pos + 4);
        if (frames.size() - pos < 6 + length || length < 6)
            break;
        const QByteArray frame = frames.mid(pos, 6 + length);
        pos += 6 + length;
        const uint8_t fct = uint8_t(frame[7]);
        bool ok = false;
        const QByteArray data = (fct == kReadHolding || fct == kReadInput) ? readRegisters(be16(frame, 8), be16(frame, 10), ok) : QByteArray();
        QByteArray pdu;
        if (ok) {
            pdu.append(char(fct));
            pdu.append(char(data.size()));
            pdu.append(data);
        } else {
            pdu.append(char(fct | kExceptionBit));
            pdu.append(char(kIllegalAddress));
        }
        // Transaction and protocol ID go back unchanged, so the client can match the answer.
        out.append(frame.left(4));
        // The 1 is the unit ID: two registers make a PDU of 6 bytes and a length of 7.
        appendBe16(out, uint16_t(pdu.size() + 1));
        out.append(frame[6]);
        out.append(pdu);
    }
    return out;
}
