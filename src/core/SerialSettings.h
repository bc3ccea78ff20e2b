#pragma once
#include "core/InterfaceStrings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// Settings of one serial link as carried by the serial interface string
// "COM<port>,<baud>,<parity>,<stop bits>,<data bits>,<flow>,<overlapped>,<five timeouts>,", every
// field closed by ",". Parity, stop-bit and flow values are the classic serial API's numbers.
struct SerialSettings {
    bool bInitialized = false;
    int32_t iComPort = 0;  // counted from 0: COM1 = 0
    int32_t iBaudrate = 0;
    int32_t iParity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int32_t iDataBits = 0;  // 4-8
    int32_t iStopBits = 0;  // 0 one, 1 one and a half, 2 two
    int32_t iFlowControl = 0;     // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 RTS toggle
    int32_t iFlowControlDtr = 0;  // 0 off, 1 on, 2 handshake; not in the string
    int32_t iTxBufSize = 0;
    int32_t iRxBufSize = 0;
    bool bOverlappedIO = true;
    uint32_t ReadIntervalTimeout = 4294967295u;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 100;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 100;

    bool operator==(const SerialSettings &) const = default;
};

// Reads the fields after the port prefix; a string may end after any closed field and the rest keep
// their defaults. A field that is not a decimal integer keeps its default and clears *pbValid; a
// bad port number gives port index -1 so that no wrong port is ever opened.
SerialSettings String2SerialSettings(QStringView sInterface, bool *pbValid = nullptr);

// How much of the interface string is written: the whole twelve-field form, or the six fields up
// to the flow control that the windows and the search store and show (the rest take their defaults
// when the string is read).
enum class SerialStringForm { Full, Framing };

// e.g. COM3,9600,0,0,8,0,1,4294967295,0,100,0,100, (Full) or COM3,9600,0,0,8,0, (Framing)
QString SerialSettings2String(const SerialSettings &settings, SerialStringForm form = SerialStringForm::Full);

// Port index of a port name "COMn" (COM1 = 0); -1 for anything else.
int32_t ComPortIndexOfName(QStringView name);

// The setting lists of the serial windows and their list-index mappings. Each list function
// empties the list first and returns the index to preselect.
int GetBaudrateList(QStringList &list);
int GetParityListShort_DEU(QStringList &list);
int GetParityListShort_ENG(QStringList &list);
int GetStopbitListShort(QStringList &list);
int GetDatabitList(QStringList &list);
int ParityListIndex2API_Value(int iIndex);
int StopbitListIndex2API_Value(int iIndex);
int DatabitListIndex2API_Value(int iIndex);
// One of the listed rates.
bool IsListedBaudrate(int32_t iBaudrate);
