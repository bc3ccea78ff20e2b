#pragma once
// The Modbus state of one interpreter: the request in progress, what its answer evaluation left
// behind, the device-identification objects collected so far and the link's MBAP transaction count.

#include "core/TypesUnit.h"
#include "interpreter/ReaderCmd.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// Object ids 0 to 255 all have an entry, so an answer carrying object 255 is kept as well.
inline constexpr int MODBUS_READ_DEV_ID_NUM_ENTRIES = 256;
static_assert(MODBUS_READ_DEV_ID_NUM_ENTRIES >= MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS);

struct TModbusContext {
    // The request in progress; the next request overwrites it.
    uint8_t uModbusReq_SlaveAddress = 0;  // RTU
    uint8_t uModbusReq_FctCode = 0;
    uint16_t uModbusReq_RegAddr = 0;
    uint16_t uModbusReq_RegCnt = 0;
    QString sModbusReq_Data;               // hexadecimal digits, four per register
    uint16_t uModbusReq_TransactionID = 0;  // TCP: the id that went out
    uint16_t uModbusReq_ProtocolID = 0;
    uint8_t uModbusReq_UnitID = 0;
    uint8_t uModbusReq_ReadDevIdMeiType = 0;
    uint8_t uModbusReq_ReadDevIdCode = 0;
    QByteArray aModbusReq_Values;  // value bytes of a write request, compared with its echo

    int32_t iResponseLen = 0;        // answer bytes expected for the whole frame
    int32_t iModbusErrorResult = 0;  // exception code of the last exception answer
    QString sRecId;                  // address of the last RTU responder whose CRC was right

    // Grows more complete with every identification answer; never cleared.
    std::array<TModbusRTU_ReadDevId_ObjItem, MODBUS_READ_DEV_ID_NUM_ENTRIES>
        aMODBUS_DeviceIdentification{};

    // Each TCP request of the link gets the next transaction id, starting from the first request's.
    bool bTransactionIdStarted = false;
    uint16_t uNextTransactionID = 0;
};
