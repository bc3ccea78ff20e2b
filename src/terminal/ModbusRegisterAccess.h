#pragma once
// The terminal's Modbus register pages without their controls: the register catalogue and its
// lists, the choice of a register, the request text the reader thread understands and the
// rendering of an answer as bytes and typed, scaled and named values.

#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

using TRegisterCatalogue = QList<TModbusRTU_RegisterDef>;

// ---- Catalogue ----

// The default input registers (German names) followed by the default holding registers.
TRegisterCatalogue VarekDefaultModbusRegisters();
// Appends each default register whose address the catalogue lacks, with its mark for the
// predefined page ("1" for a family device's register of the family's list, else "0").
void AddVarekDefaultInputRegisters(TRegisterCatalogue &catalogue, QStringList &marks, bool bFamily,
                                   const QString &sLanguage);
void AddVarekDefaultHoldingRegisters(TRegisterCatalogue &catalogue, QStringList &marks, bool bFamily);

// Index of the first entry with that address or parameter name, -1 without one.
int32_t CatalogueIndexOfAddress(const TRegisterCatalogue &catalogue, uint16_t uAddr);
int32_t GetModbusRegisterAddress(const TRegisterCatalogue &catalogue, const QString &sRegName);

// "name (address)"; a name of three "$$" parts shows its first part.
QString RegisterItemText(const TModbusRTU_RegisterDef &def);
// The address between the first "(" and the first ")", 0 without one.
int32_t AddressFromItemText(const QString &text);

struct RegisterLists
{
    QStringList manual;      // one item per catalogue entry
    QStringList predefined;  // entries marked "1"
};
RegisterLists BuildRegisterLists(const TRegisterCatalogue &catalogue, const QStringList &marks);

// Registers a value of the type occupies: 1 to 4 one, 5, 6 and 9 two, 7, 8 and 10 four, other two.
int32_t RegisterCountOfType(uint8_t uDataType);

// What choosing a register sets on the manual page.
struct RegisterChoice
{
    uint16_t uRegAddr = 0;
    QString sCount;
    int iFctIndex = -1;   // -1: leave the function code as it is
    int32_t iResult = 1;  // 1: treat as a read-only register, else the chosen function-code index
};
// itemCount and itemText belong to the list the user chose from; when the list is parallel to the
// catalogue the index is the catalogue index.
std::optional<RegisterChoice> ChooseRegister(const TRegisterCatalogue &catalogue, int itemCount, int selectedIndex,
                                             const QString &itemText, bool bModbusWrite);

// ---- Request text ----

struct ModbusRequestFields
{
    bool bTcp = false;
    QString sSlaveAddress;                         // Modbus RTU header
    QString sTransactionID, sProtocolID, sUnitID;  // Modbus TCP header
    int iFctIndex = -1;                            // row of aMODBUS_FCT_CODES
    int iDevIdCodeIndex = -1;                      // row of aMODBUS_READ_DEV_ID_CODES
    QString sRegisterAddress;
    QString sRegisterCount;
    QString sData;
};
// Fields in uppercase hexadecimal, each followed by ";". uReqAddress receives the register address
// of a register request. None when no function code is chosen.
std::optional<QString> BuildModbusRequestText(const ModbusRequestFields &f, uint16_t &uReqAddress);
// The data field of a write to iRegisters registers (at most 16 digits for a number).
QString ModbusWriteDataField(const QString &sData, int32_t iRegisters);

// ---- Answer ----

// A read-device-identification answer (function code 43 in the answer frame, after the address on
// RTU, after the MBAP header and unit id on TCP).
bool IsDeviceIdAnswer(const TReaderCmd &cmd, bool bTcp = false);
// "Binär: " with the bytes of the value part, then each value from register uAddr on.
QString DecodeRecData(const TReaderCmd &cmd, const TRegisterCatalogue &catalogue, uint16_t uAddr);
// The function code of a request text as the terminal builds it; 0 when the text has none.
uint8_t RequestFunctionCode(const QString &sRequest, bool bTcp);
// The echo of a successful write: the register address with the value written (function 6) or
// with the number of registers written (function 16). The echo is no register value.
QString WriteEchoText(const QByteArray &echo, uint8_t fctCode);
// What the answer edit shows for a finished Modbus command: a write's echo, else the decoded values.
QString ModbusAnswerText(const TReaderCmd &cmd, bool bTcp, const TRegisterCatalogue &catalogue, uint16_t uAddr);

