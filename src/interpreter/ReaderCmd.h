#pragma once
// A command handed to a reader thread, and what the thread hands back beside its answer.
//
// Text fields marked "text255" hold at most 255 characters; whoever stores text from outside cuts
// it with CutText255(). Lists are value types, so copying a record copies its lists.

#include "core/TypesUnit.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Entries of a device identification: one per object id, 0x00 to 0xFF.
inline constexpr int MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS = 256;

// One command handed to a reader thread and its result.
struct TReaderCmd {
    QString sCmd;                  // protocol command, Modbus request string or a keyword command
    bool bCmd4AutoInstVal = false;  // live-value command of a self-sending instrument: only read
    int32_t iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    QByteArray sCmdRes;      // the answer as its protocol delimits it (Modbus: the whole frame)
    QByteArray sCmdParaRes;  // value part of the answer; for "%AUTO_DETECT%" the search-result block
    QByteArray sInBuffer;    // all bytes received for the command, as received
    QString sSendData;       // request as written, for display; the evaluation empties/refills it
    QString sRequestData;    // send time, ": " and sSendData as it was when written
    QString sAutoDetectData; // progress text of an auto-detection
    int32_t iError = 0;
    int32_t iModbusException = 0;
    bool bTerminalMode = false;
    int32_t iRemoteCtrlIndex = 0;
    bool bFirstCall = false;
};

// Progress of an XMODEM firmware transfer.
struct tXMODEM_SEND_INFO {
    int32_t iActPacket = 0;
    int32_t iTotalNumberOfPakets = 0;
    int32_t iTotalNumberOfBytes = 0;
    int32_t iSendBytes = 0;
    int32_t iNumRetries = 0;
};

// One Modbus device identification object.
struct TModbusRTU_ReadDevId_ObjItem {
    uint8_t uObjId = 0;
    uint8_t uObjLength = 0;  // characters used
    QString uObjStrValue;    // at most 255 characters
};
