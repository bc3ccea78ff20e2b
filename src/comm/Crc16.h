#pragma once
#include <QByteArray>

#include <cstdint>
#include <span>

// CRC-16 of the Modbus RTU frames and of the logger's configuration text and firmware: table of the
// reflected polynomial 0xA001, no final XOR. Callers begin with 0xFFFF; passing a result back as the
// start value continues the CRC over the following bytes. Stateless, callable from any thread.
inline constexpr uint16_t CRC_16_START_VALUE = 0xFFFF;

uint16_t CRC_16(uint16_t uStartValue, uint16_t uByteCount, const uint8_t* pBytes);
uint16_t CRC_16(uint16_t uStartValue, std::span<const uint8_t> bytes);
uint16_t CRC_16(uint16_t uStartValue, const QByteArray& bytes);
