#pragma once
// Live values of a reader thread as pure code: the live-value command and the Modbus value entries
// built from the protocol settings, the value table, and the parsing of each answer into it.

#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>

// One live value, one per live-value entry, in entry order.
struct TInstMeasVal {
    bool bValid = false;
    bool bXYPlot = false;
    uint8_t bType = 0;  // TInterpreterTeleItemFormatTypes; 0 when the entry names none
    bool bSigned = true;  // false only for a U64 register
    QChar cDezimalTrennzeichen;
    QString sBezeichner;  // text255
    QString sPreText;     // text255, the unit text shown beside the value
    double dVal = 0.0;
    int64_t iVal = 0;
    QString sText;  // text255; the field as received for int and int(hex)
    int32_t iSeriesColor = 0;
    int32_t iSeriesLineWidth = -1;  // -1: default width
    bool bSeriesMarkPoints = false;
    bool bSeriesSecAxis = false;
    int32_t iModbusRegAddr = -1;
};

// One display update: a copy of the value table and what the grid needs beside it.
struct TInstValuesUpdate {
    QList<TInstMeasVal> values;
    QList<TStatusConfig> status;  // the status bits of the status row
    int32_t statusRow = -1;
    bool layoutChanged = false;  // the first update after Init: rebuild the rows
};

// Size in bytes of the type of the first definition with that address; 0 for none or no type.
int32_t GetSizeOfModbusRegAddr(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr);
// Type of the first definition with that address; 0 when there is none.
uint8_t GetTypeOfModbusRegAddr(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr);

// Builds the live-value command and, for the Modbus types, the value entries of the settings.
int32_t InitDefaultCmd4InstValues(TInterpreterSettings &settings, TReaderCmd &defCmd);

// The value table for the entries: existing records keep their fields, new ones start empty; an
// entry with a known format type (re)sets its record's description fields.
void BuildInstValueTable(const TInterpreterSettings &settings, QList<TInstMeasVal> &values);

// Parses an answer's value part into the table. Returns 0, or
// ERROR_INTERPRETER_DECODE_INST_VAL_DATA for an empty telegram. ran is set when the answer reached
// the table's parsing (the caller then reports new values).
int32_t GetInstValFromString(const QByteArray &paraResult, const TInterpreterSettings &settings,
                             QList<TInstMeasVal> &values, bool &ran);

void MarkInstValuesAsInvalid(QList<TInstMeasVal> &values);

// Converts one telegram field into the record by its format type.
void ConvertInstValField(const QString &field, TInstMeasVal &value);

// The row (0-based) of the status value, -1 when there is none.
int32_t InstValStatusRow(const TInterpreterSettings &settings);
