#pragma once
// The protocol settings of one instrument type and the records they are made of.
//
// Text fields marked "text255" hold at most 255 characters; whoever stores text from outside cuts
// it with CutText255(). Lists are value types, so copying a record copies its lists.

#include "core/FieldCodecs.h"
#include "core/TypesUnit.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One status bit of a telegram.
struct TStatusConfig {
    int32_t iIndexOfStatus = 0;
    uint8_t uBitPos = 0;
    QString sBezeichnung;  // text255
    int32_t iIndexOfLinkedMeasVal = 0;
};

// One telegram of the maker's protocol.
struct TVarekTelegramm {
    int32_t iTeleNr = 0;
    int32_t iVisible = 0;  // 1 visible
    QStringList aConfigInstValues;  // value format entries, text255 each
    QList<TStatusConfig> aConfigSensorStatus;
};

// One Modbus register definition, read from a ';'-terminated definition string.
struct TModbusRTU_RegisterDef {
    uint16_t uRegAddr = 0;  // as documented: 30001 ff. input, 40001 ff. holding registers
    QString sName;          // text255
    QString sParaName;      // text255, the maker's command word for the register
    QString sUnit;          // text255
    int32_t iMultiplikator = 0;  // divisor of the raw integer value
    uint8_t uDataType = 0;       // TInterpreterModbusRTUFormatTypes, 1 to 10
    QString sByteOrder;          // text255, "ABCD", "ABCDEFGH", ...; empty = default by type
    int32_t iTX83_UnitID = 0;
    int32_t iTX83_TypeID = 0;
    bool bVkrAdd2ChList = false;
    double dVkrMIN = 0.0;
    double dVkrMAX = 0.0;
    // The decoded value in each width.
    uint8_t U8_Val = 0;
    int8_t S8_Val = 0;
    uint16_t U16_Val = 0;
    int16_t S16_Val = 0;
    uint32_t U32_Val = 0;
    int32_t S32_Val = 0;
    uint64_t U64_Val = 0;
    int64_t S64_Val = 0;
    float F32_Val = 0.0f;
    double F64_Val = 0.0;
};

// The Modbus part of the protocol settings.
struct TModbusRTU_Interpreter {
    int32_t iSlaveAddress = 0;
    int32_t iGetFirstNextIndex = 0;  // not evaluated
    int32_t iPollStartAddress = 0;
    int32_t iPollEndAddress = 0;
    int32_t iRegAddrSensorstatus = 0;
    QList<TModbusRTU_RegisterDef> aRegisterDef;      // German
    QList<TModbusRTU_RegisterDef> aRegisterDef_ENG;  // English
    QList<TStatusConfig> aConfigSensorStatus;
    QList<TStatusConfig> aConfigSensorStatus_ENG;
};

// Defaults of the Modbus TCP application header.
struct TModbusMBAP_Header {
    uint16_t uTransaction_ID = 0;
    uint16_t uProtocol_ID = 0;
    uint8_t uUnit_ID = 0;
};

// Building-bus gateway settings.
struct TElka_KNX_Gateway_RS232_Interpreter {
    QString sReadGroupAddress;   // text255, hexadecimal digits
    QString sWriteGroupAddress;  // text255, hexadecimal digits
    int32_t iTimeout_After_WriteData = 0;  // ms
};

// The protocol settings of one instrument type.
struct TInterpreterSettings {
    QString sInterpreter;  // text255, a row of aINTERPRETER_STRING_TYPES
    QString sEndeKennung;  // text255, escape notation ("#" + two hex digits)
    QString sEndeKennungAntwort;
    QString sEndeKennungAntwortMultiLine;
    QString sIdentifikationsNummer;  // bus ID as decimal text; empty: requests carry no ID
    QString sTeleNrMomentanwerte;
    int32_t iNumDigits_TeleNrMomentanwerte = 0;
    int32_t iNumDigits_Cmds = 0;
    bool bSTX_ETX_Frame_4_Cmds_Req = false;
    bool bSTX_ETX_Frame_4_Cmds_Answer = false;
    bool bExtendedVarekProtocol = false;
    QString sCmdMomentanwerte;
    QString sCmdMomentanwerteHC2;
    QString sDeviceID_HC2;
    bool bSTX_ETX_Frame_4_InstValues = false;
    bool bSTX_LastChar_4_InstValues = false;  // kept, not evaluated
    bool bWait4Endekennung = false;
    bool bCaseSensitivity_4_InstValues = false;
    QChar cTrennzeichenTele;
    QChar cTrennzeichenTele2;
    QChar cTrennzeichenTele3;
    QChar cTrennzeichenTele4;
    bool bSepCharTeleAfterChecksum = false;
    bool bMultipleSepCharAsOne = false;
    bool bChecksum4TeleOnly = false;
    bool bSepCharChecksumInCalc = false;
    bool bPollInstValues = false;
    bool bDeviceWithAutoInstValues = false;
    bool bUseTeleNoAutoInstValues = false;  // kept, not evaluated
    int32_t iPollIntervall = 0;     // ms, request to request
    int32_t iTimeoutRead = 0;       // ms
    int32_t iTimeoutWrite = 0;      // ms, read timeout of setting commands
    int32_t iDelayTimeAfterCmd = 0; // ms
    bool bAlwaysWaitUntilTimeout = false;
    int32_t iNumCharsPerCmd = 0;
    QChar cTrennzeichenPruefsumme;
    QString sChecksumType;  // text255, a row of aINTERPRETER_CHECKSUM_STRING_TYPES
    QStringList aConfigInstValues;
    QList<bool> aConfigInstValuesEnable;  // copied, not evaluated
    QList<TVarekTelegramm> aConfigTeleValues;
    QList<TVarekTelegramm> aConfigTeleValues_ENG;
    QStringList aConfigExtraDBaseCols;
    QStringList aConfigCmds;
    QStringList aConfigCmds_ENG;
    QList<TStatusConfig> aConfigSensorStatus;
    uint8_t uNumRetries = 0;
    TModbusRTU_Interpreter ModbusRTU;
    TModbusMBAP_Header ModbusMBAP_Header;
    TElka_KNX_Gateway_RS232_Interpreter ElkaKnxGatewayRS232;
};

// Empties the value, telegram and command lists; the Modbus register lists stay. Null does nothing.
void Cleanup_InterpreterSettings(TInterpreterSettings *settings);

// Prepares an instrument's protocol settings for the German (_DEU) or English (_ENG) value
// names: the chosen telegram's value and status lists replace those of pSettings (in place);
// for the Modbus protocols the Modbus status list does. With pIntSettings4Terminal the whole
// prepared record is copied there as well. iTeleNo2Load < 0 takes the telegram that
// sTeleNrMomentanwerte names.
void CopyInterpreterSettings_DEU(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load);
void CopyInterpreterSettings_ENG(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load);

// Register definition entries and their records.
// Converts the texts into the record; the decoded-value fields stay untouched. A type text that
// equals no row of the type names leaves uDataType unchanged.
int32_t SetModbusRTUFormatEntries2Record(TModbusRTU_RegisterDef &def,
                                         const TModbusRTU_RegisterDefFields &fields);
int32_t SetModbusRTUSingleFormatEntry2Record(TModbusRTU_RegisterDef &def, const QString &entry,
                                             QString &errorText);
// A uDataType outside 1 to 10 is written as an empty type field.
int32_t SetModbusRTURecord2FormatEntries(const TModbusRTU_RegisterDef &def,
                                         TModbusRTU_RegisterDefFields &fields);
int32_t SetModbusRTURecord2SingleFormatEntry(const TModbusRTU_RegisterDef &def, QString &entry);
