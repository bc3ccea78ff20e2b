#pragma once
#include "sim/SimFrameServer.h"

#include <QByteArray>
#include <QMap>

#include <cstdint>

// A simulated Modbus instrument of the maker: holding registers 45001 to 45006 carry the article
// number (64 bits, 45001-45004) and the firmware version (32 bits, 45005-45006), read with function
// code 3. Over RTU (pty) it answers its own address and address 0, always with its own address,
// and only at its own baud rate; over TCP (loopback) it answers every unit id with its own frame.
class ModbusSimInstrument : public SimFrameServer
{
public:
    explicit ModbusSimInstrument(uint8_t address = 5, bool tcp = false);
    ~ModbusSimInstrument() override;

    void setArticleNumber(uint64_t value);
    void setFirmwareVersion(uint32_t value);
    // Any holding or input register by its documented number (45001 ..., 35001 ...).
    void setRegister(uint16_t number, uint16_t value);
    uint8_t address() const { return m_address; }

protected:
    QByteArray answer(const QByteArray &frame) override;

private:
    QByteArray readRegisters(uint16_t start, uint16_t count, bool &ok) const;
    QByteArray answerRtu(const QByteArray &frame) const;
    QByteArray answerTcp(const QByteArray &frame) const;

    uint8_t m_address;
    bool m_tcp;
    QMap<uint16_t, uint16_t> m_registers;
};
