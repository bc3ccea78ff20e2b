#pragma once
#include "core/TypesUnit.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// Readers and writers of the ';'-terminated field strings that carry register definitions,
// live-value format entries, command entries and Modbus requests, plus the small text routines of
// the same family. None of them throws: a number that does not convert takes its field's default
// (STR_TO_INT_DEF_VALUE and friends are in TypesUnit.h).

// ---- Locale-independent number conversion (full match: trailing junk fails) ----

// 0 to 15 for a hexadecimal digit of either case, else -1.
int HexDigitValue(QChar c);

// Upper-case hexadecimal padded with zeros to width; a value that needs more digits gets them.
QString HexText(uint64_t value, int width);
// Each byte as two upper-case hexadecimal digits followed by a blank.
QString HexBytesText(const QByteArray &bytes);

// Decimal 32-bit integer: leading blanks, an optional sign, then digits only; out of range fails.
int32_t StrToIntDef(const QString &text, int32_t defaultValue);
// The same for 64 bits.
int64_t StrToInt64Def(const QString &text, int64_t defaultValue);
// Hexadecimal digits only (either case, no prefix, no sign), value at most 0xFFFFFFFF; the caller
// stores the result in its field's width.
uint32_t HexStrToIntDef(const QString &text, uint32_t defaultValue);
// Decimal number with "." as separator and an optional exponent, whatever the locale; leading
// blanks only, no "inf"/"nan", no group separators.
double StrToFloatDef(const QString &text, double defaultValue);
// General form with up to 15 significant digits and "." (-40, 0.5, 1E20, 1E-6).
QString FloatToStrGeneral(double value);
// The fields, each followed by ";".
QString JoinFields(std::initializer_list<QString> fields);

// ---- Entry field sets ----

// One live-value format entry, 14 fields.
struct TInstValueEntryFields
{
    QString sBezeichnerStr;
    QString sPreText;
    QString sFormatTypeStr;
    QChar cDezimalTrennzeichen;
    QString sModbusRegAddr;
    QString sModbusByteOrder;
    QString sPreDotDigits;
    QString sPostDotDigits;
    QString sTx83_TypeID;
    QString sTx83_UnitID;
    QString sVkrAdd2Archive;
    QString sVkrMIN;
    QString sVkrMAX;
    QString sVkrEnabled;
};

// One command entry, 8 fields.
struct TCmdEntryFields
{
    QString sBefehl;
    QString sBeschreibungStr;
    QString sTypWertStr;
    QString sMinWertStr;
    QString sMaxWertStr;
    QString sModbusRegAddrStr;
    QString sTotalTimeoutStr;
    QString sExportableStr;
};

// The text form of one register definition, 12 fields. Field 7 is the type number and field 8 the
// unit number, the reverse of the record's order.
struct TModbusRTU_RegisterDefFields
{
    QString sRegAddress;
    QString sName;
    QString sParaName;
    QString sUnit;
    QString sMultiplier;
    QString sType;
    QString sByteOrder;
    QString sTx83_TypeID;
    QString sTx83_UnitID;
    QString sVkrAdd2Archive;
    QString sVkrMIN;
    QString sVkrMAX;
};

// ---- Live-value format entries ----

// Empties fields 0, 1, 2, 4, 6, 7, 8, 9 and 10 and reads the entry; fields 3, 5, 11, 12 and 13
// keep their values until the entry sets them (an empty field 3 keeps the separator passed in).
// -301 for an empty entry, else 0 whatever the number of fields.
int32_t GetFormatEntries(const QString &entry, TInstValueEntryFields &fields);
// Joins the fields, each followed by ";". A text longer than 255 characters or the capacity is
// cut and -301 reports that fields were lost; else 0. A null separator writes an empty field.
int32_t SetFormatEntries2String(QString &entry, const TInstValueEntryFields &fields,
                                int capacity = TEXT255_MAX_LEN);

// ---- Command entries ----

int32_t GetCmdFormatEntries(const QString &entry, TCmdEntryFields &fields);
int32_t SetCmdFormatEntries2String(QString &entry, const TCmdEntryFields &fields,
                                   int capacity = TEXT255_MAX_LEN);

// ---- Register definition entries ----

// Empties every field except sParaName, sVkrMIN and sVkrMAX, and the error text. A wrong number
// of fields sets the German error text (ending CR LF) but still returns 0; -301 for an empty entry.
int32_t GetModbusRTUFormatEntries(const QString &entry, TModbusRTU_RegisterDefFields &fields,
                                  QString &errorText);

// ---- Modbus request strings (hexadecimal numbers without prefix) ----

// Fields 0 to 3 each followed by ";", then the empty data field ";" unless the function code is
// 6 or 16, for which the caller appends the data and its ";". The data parameter is not written.
int32_t SetModbusEntries(QString &request, int32_t slaveAddress, uint8_t fctCode, uint16_t regAddr,
                         uint16_t regCnt, const QString &data);
int32_t SetModbusMBAPEntries(QString &request, uint16_t transactionId, uint16_t protocolId,
                             int32_t unitId, uint8_t fctCode, uint16_t regAddr, uint16_t regCnt,
                             const QString &data);
// Every output starts at its default (255, 65535, empty); -301 for an empty text, else 0.
// The data field is not cut at 255: a cut would send fewer register values than the count says.
int32_t GetModbusEntries(const QString &request, uint8_t &slaveAddress, uint8_t &fctCode,
                         uint16_t &regAddr, uint16_t &regCnt, QString &data);
int32_t GetModbusMBAPEntries(const QString &request, uint16_t &transactionId, uint16_t &protocolId,
                             uint8_t &unitId, uint8_t &fctCode, uint16_t &regAddr,
                             uint16_t &regCnt, QString &data);

// ---- Text routines ----

// Splits a name at "$$" into up to three parts; a name without "$$" gives no part.
void DecodeNameStr(const QString &name, QStringList &parts);
// Resolves "#" + two hexadecimal digits into the character of that Windows-1252 code.
int32_t ParseString(const QString &text, QString &result);
// 0 for an optional sign, digits and leading blanks that convert to a 64-bit integer other than
// STR_TO_INT64_DEF_VALUE; else -408.
int32_t CheckIntArg(const QString &text);
