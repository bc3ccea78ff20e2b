#pragma once
// Plain records, enumerations, named constants and short name tables shared by every module.
//
// Text fields: "text255" fields are QString and hold at most 255 characters; whoever stores text
// from outside (files, answers, user input) cuts it with CutText255(). Lists are value types, so
// copying a record copies its lists. Byte strings from the link are QByteArray (Windows-1252 where
// they are text).

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// ---------------------------------------------------------------------------------------------
// Named constants

inline constexpr int TEXT255_MAX_LEN = 255;

// Cuts a text to 255 characters without splitting a surrogate pair.
QString CutText255(const QString &text);

inline constexpr char CHAR_SOH = 1;
inline constexpr char CHAR_STX = 2;
inline constexpr char CHAR_ETX = 3;
inline constexpr char CHAR_EOT = 4;
inline constexpr char CHAR_ENQ = 5;
inline constexpr char CHAR_ACK = 6;
inline constexpr char CHAR_BELL = 7;
inline constexpr char CHAR_BACKSPACE = 8;
inline constexpr char CHAR_HT = 9;
inline constexpr char CHAR_LF = 10;
inline constexpr char CHAR_NL = 10;
inline constexpr char CHAR_CR = 13;
inline constexpr char CHAR_SPACE = 32;

// Keyword commands recognised in TReaderCmd::sCmd.
inline constexpr char READER_CMD_AUTO_DEVICE_DETECTION[] = "%AUTO_DETECT%";
inline constexpr char READER_CMD_XMODEM_SEND[] = "%XMODEM_SEND%";
// Used by the reader thread itself to read unsolicited bytes.
inline constexpr char DUMMY_CMD_4_TERMINAL_MODE[] = "%DUMMY_CMD_4_TERMINAL_MODE%";

// Markers of a number field that does not convert.
inline constexpr int32_t STR_TO_INT_DEF_VALUE = -999999999;
inline constexpr double STR_TO_FLOAT_DEF_VALUE = -999999999.0;
inline constexpr int64_t STR_TO_INT64_DEF_VALUE = -99999999999LL;

// In TReaderCmd::iInterpreterType: use the link's configured protocol.
inline constexpr int32_t INTERPRETER_TYPE_USE_CONFIGURED = -1;

inline constexpr int MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS = 255;

// ---------------------------------------------------------------------------------------------
// Enumerations and their name tables.
// The interpreter, checksum and format tables are indexed from 1 like their enumerations; their
// element 0 is an empty placeholder that no lookup ever matches. The two Modbus code tables are
// indexed from 0.

enum TInterpreterTypes : int32_t {
    enTX83_INTERPRETER = 1,
    enVAREK_INTERPRETER = 2,
    enASCII_INTERPRETER = 3,
    enMODBUS_RTU_INTERPRETER = 4,
    enMODBUS_RTU_TCP_IP_INTERPRETER = 5,
    enROTRONIC_HYGRO_CLIP_2_INTERPRETER = 6,
    enELKA_KNX_GATEWAY_RS232_INTERPRETER = 7,
    enLAST_ITEM = 8
};
inline constexpr int NUM_INTERPRETER_TYPES = 7;
inline constexpr std::array<const char *, enLAST_ITEM> aINTERPRETER_STRING_TYPES = {
    "", "TX83", "VAREK", "ASCII", "MODBUS RTU", "MODBUS OVER TCP/IP", "ROTRONIC HygroClip 2",
    "ELKA KNX Gateway RS232"};

enum TInterpreterChecksumTypes : int32_t {
    enNO_CHECKSUM = 1,
    enXOR_CHECKSUM = 2,
    enQXV_CHECKSUM = 3,
    enLAST_CHKS_ITEM = 4
};
inline constexpr int NUM_INTERPRETER_CHECKSUM_TYPES = 3;
inline constexpr std::array<const char *, enLAST_CHKS_ITEM> aINTERPRETER_CHECKSUM_STRING_TYPES = {
    "", "keine Pruefsumme", "XOR", "QXV"};

enum TInterpreterTeleItemFormatTypes : int32_t {
    enFLOAT = 1,
    enTEXT = 2,
    enINT = 3,
    enINT_HEX = 4,
    enINT_BIN = 5,
    enLAST_FORMAT_ITEM = 6
};
inline constexpr int NUM_INTERPRETER_TELE_ITEM_FORMAT_TYPES = 5;
inline constexpr std::array<const char *, enLAST_FORMAT_ITEM> aINTERPRETER_TELE_ITEM_FORMAT_TYPES = {
    "", "float", "text", "int", "int(hex)", "int(bin)"};

enum TInterpreterModbusRTUFormatTypes : int32_t {
    enU8 = 1,
    enS8 = 2,
    enU16 = 3,
    enS16 = 4,
    enU32 = 5,
    enS32 = 6,
    enU64 = 7,
    enS64 = 8,
    enMB_FLOAT = 9,
    enMB_DOUBLE = 10,
    enLAST_MBUS_RTU_FORMAT_ITEM = 11
};
inline constexpr int NUM_MODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES = 10;
inline constexpr std::array<const char *, enLAST_MBUS_RTU_FORMAT_ITEM>
    aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES = {"",    "U8",  "S8",  "U16",   "S16",   "U32",
                                                      "S32", "U64", "S64", "FLOAT", "DOUBLE"};
// Size in bytes of each Modbus data type; element 0 is a placeholder.
inline constexpr std::array<int32_t, enLAST_MBUS_RTU_FORMAT_ITEM>
    aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE = {0, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};

enum TModbusFunctionCodes : int32_t {
    enFCT_CODE_READ_HOLDING_REGS = 0,
    enFCT_CODE_READ_INPUT_REGS = 1,
    enFCT_CODE_WRITE_SINGLE_REG = 2,
    enFCT_CODE_WRITE_MULTIPLE_REG = 3,
    enFCT_CODE_READ_DEVICE_IDENTIFICATION = 4,
    enMODBUS_LAST_FCT_CODE = 5
};
inline constexpr int NUM_MODBUS_FCT_CODE = 4;  // highest index
inline constexpr std::array<uint8_t, enMODBUS_LAST_FCT_CODE> aMODBUS_FCT_CODES = {3, 4, 6, 16, 43};
inline constexpr std::array<const char *, enMODBUS_LAST_FCT_CODE> aMODBUS_FCT_CODES_DESC = {
    "read holding registers", "read input registers", "write single register",
    "write multiple registers", "read device identification"};

enum TModbusReadDevIdCodes : int32_t {
    enREAD_DEV_ID_CODE_01_BASIC_DEV = 0,
    enREAD_DEV_ID_CODE_02_REGULAR_DEV = 1,
    enREAD_DEV_ID_CODE_03_EXTENDED_DEV = 2,
    enREAD_DEV_ID_CODE_04_SPECIFIC_ID_OBJ = 3,
    enLAST_READ_DEV_ID_CODE = 4
};
inline constexpr int NUM_MODBUS_READ_DEV_ID_CODE = 3;  // highest index
inline constexpr std::array<uint8_t, enLAST_READ_DEV_ID_CODE> aMODBUS_READ_DEV_ID_CODES = {1, 2, 3, 4};
inline constexpr std::array<const char *, enLAST_READ_DEV_ID_CODE> aMODBUS_READ_DEV_ID_CODES_DESC = {
    "get basic device identification", "get regular device identification",
    "get extended device identification", "get one specific identification object"};

// Lookups of a settings text: the first row equal to the text (exact, case-sensitive) wins; a text
// that matches no row gives no enumerator, and each caller decides what that means.
std::optional<TInterpreterTypes> InterpreterTypeFromName(const QString &text);
std::optional<TInterpreterChecksumTypes> ChecksumTypeFromName(const QString &text);
std::optional<TInterpreterTeleItemFormatTypes> TeleItemFormatTypeFromName(const QString &text);
std::optional<TInterpreterModbusRTUFormatTypes> ModbusFormatTypeFromName(const QString &text);

// Row texts by enumerator value; an empty text for a value outside the table.
QString InterpreterTypeName(int type);
QString ChecksumTypeName(int type);
QString TeleItemFormatTypeName(int type);
QString ModbusFormatTypeName(int type);

// ---------------------------------------------------------------------------------------------
// Records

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

// Name, interface and protocol settings of one instrument type.
struct TDeviceParam {
    bool bInitialized = false;  // not evaluated
    QString sName;              // text255
    QString sInterface;         // text255, not used
    TInterpreterSettings InterpreterSettings;
};

// One loaded device description file.
struct TIniDevice {
    QString sName;
    QString sArtNo;  // d.dddd.dd.ddd, any digit may be "x"
    QString sIniFilename;
    QString sPicture;
    QString sFW_File_Extension;
    QString sPW4CI;
    QString sMinSV4CI;
    QString sPW4FB;
    QString sBaudrate4Bootloader;
    QString sResetSeq_VAREK;
    QString sResetSeq_MODBUS_RTU;
    QString sFileVersion;
    QString sCmd4SavePara;
    QString sCmdValue4SavePara;
    QString sDisableCI;
    QString sUserManual_DEU;
    QString sUserManualWeb_DEU;
    QString sUserManual_ENG;
    QString sUserManualWeb_ENG;
    // The loaded picture; copies of the record share it, none duplicates it.
    std::shared_ptr<QImage> JpegPicture;
    TDeviceParam DevicePara;
};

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

// Display properties of one cell of the live-value grid.
struct TMyCellProperty {
    int32_t iCol = 0;
    int32_t iRow = 0;
    int32_t iBackColor = 0;
    int32_t iDefBackColor = 0;
    int32_t iOutOfRangeBackColor = 0;
    int32_t iTextAlignment = 0;
    int32_t iDataMode = 0;
    double dOutOfRange_Min = 0.0;
    double dOutOfRange_Max = 0.0;
    int32_t iPreDot = 0;
    int32_t iPostDot = 0;
    bool bEnabled = false;
    bool bVisible = false;
    QFont CellFont;
};

// The data that TMyButton and TMyCBox add to their class library controls. The controls
// themselves are widgets and live in the window layers; they carry these fields.
struct TMyButtonFields {
    bool bClicked = false;
    QString sFctName;  // the results grid stores the row index here
    int32_t iKey = 0;
    Qt::KeyboardModifiers SchiftState;
};

struct TMyCBoxFields {
    int32_t iRow = 0;  // grid row the combo box edits
};
