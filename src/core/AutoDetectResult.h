#pragma once
// The search-result text block: one instrument found by the auto-detection as ten lines, each
// ended by CR LF. While the auto-detection runs, the fields of its TAutoDetectDevPara hold whole
// lines (label and value, e.g. "ID         : 00"); the block joins them, and Str2AutoDetectRes
// turns a block back into plain values for the results grid.

#include "core/TypesUnit.h"

#include <QString>

#include <cstdint>
#include <memory>

class QImage;

// One instrument found by the search.
struct TAutoDetectDevPara {
    QString sName;
    QString sPort;  // "COMn", or IP address "," TCP port
    QString sIniFilename;
    QString sIP_Address;
    QString sIP_Port_No;
    QString sTransactionID;
    QString sUnitID;
    QString sProtocolID;
    QString sBaudrate;
    QString sId;
    QString sTT;
    QString sFraming;  // "parity=N data=8 stop=1 rts=off dtr=off " (rts/dtr absent with RTS hs/toggle)
    QString sArtNo;
    QString sSW_Version;
    QString sInterpreter;
    QString sDT;
    int32_t iDatabits = 0;
    int32_t iStopbits = 0;  // 0 "1", 1 "1.5", 2 "2"
    int32_t iParity = 0;    // 0 N, 1 O, 2 E, 3 M, 4 S
    int32_t iRts = 0;       // 0 off, 1 on, 2 hs, 3 tg
    int32_t iDtr = 0;       // 0 off, 1 on, 2 hs
    // Picture of the matching description. Shared with it, so a reloaded description list never
    // leaves this pointing at a freed picture.
    std::shared_ptr<QImage> pPicturePtr;
};


#include <QByteArray>
#include <QString>

// Labels of lines 2 to 10, 13 characters each (line 1, the name, has none).
inline constexpr char AUTO_DETECT_LABEL_PORT[] = "COM-Port   : ";
inline constexpr char AUTO_DETECT_LABEL_INTERPRETER[] = "Interpreter: ";
inline constexpr char AUTO_DETECT_LABEL_BAUDRATE[] = "baudrate   : ";
inline constexpr char AUTO_DETECT_LABEL_FRAMING[] = "Framing    : ";
inline constexpr char AUTO_DETECT_LABEL_ID[] = "ID         : ";
inline constexpr char AUTO_DETECT_LABEL_TT[] = "TT         : ";
inline constexpr char AUTO_DETECT_LABEL_SW_VERSION[] = "SW-VER     : ";
inline constexpr char AUTO_DETECT_LABEL_ART_NO[] = "Art.-Nr.   : ";
inline constexpr char AUTO_DETECT_LABEL_DT[] = "DT         : ";

inline constexpr int AUTO_DETECT_BLOCK_NUM_LINES = 10;

// Empties the ten lines of the block (sName to sDT); the fields outside the block (IP address and
// port, description file, Modbus TCP ids, framing codes, picture) keep their values.
void ResetAutoDetectRes(TAutoDetectDevPara &res);

// Joins sName, sPort, sInterpreter, sBaudrate, sFraming, sId, sTT, sSW_Version, sArtNo and sDT,
// each followed by CR LF.
QString AutoDetectRes2Str(const TAutoDetectDevPara &res);

// Fills the record from a block. Lines are cut at CR LF (text after the last CR LF and lines after
// the tenth are ignored); lines 2 to 10 give the text after their first ": ". The port is split
// into IP address and TCP port when it holds "." and ","; the framing pairs set the five integer
// codes, and a code whose key does not occur keeps its value.
void Str2AutoDetectRes(const QString &text, TAutoDetectDevPara &res);
// The same for a block as the reader thread delivers it (Windows-1252 bytes).
void Str2AutoDetectRes(const QByteArray &text, TAutoDetectDevPara &res);
