#pragma once
// Records of one VKR logger configuration as the PC holds it: attached devices, measuring
// channels and general settings. Plain values: a whole list copies by assignment and compares
// field by field, which the configuration editor relies on for its difference marks and undo.
// Texts are fixed byte arrays padded with zero bytes (the station name with blanks); a text of
// the full length has no terminating zero. The in-memory layout is free: the logger and the
// configuration files only ever see the configuration text.

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Named constants

inline constexpr int MAX_NUM_DEVICES = 10;
inline constexpr int MAX_NUM_CHANNELS = 100;
inline constexpr int REQ_CMD_MAX_LEN = 7;
inline constexpr int DESC_STR_MAX_LEN = 10;
inline constexpr int CH_NAME_LENGTH = 16;
inline constexpr int CH_UNIT_LENGTH = 10;
inline constexpr int RPN_FORMULA_MAX_LEN = 128;
inline constexpr int GUID_STR_LEN = 38;
inline constexpr int STATION_NAME_LEN = 5;
inline constexpr int _VKR_DATE_FORMAT_LEN_ = 10;
inline constexpr int _VKR_TIME_FORMAT_LEN_ = 8;
inline constexpr int _WLAN_SSID_LEN_ = 32;
inline constexpr int _WLAN_PSK_LEN_ = 16;
inline constexpr int _NTP_IP_ADDR_LEN_ = 32;
inline constexpr int32_t GAIN_OFFSET_MULT = 1000000;
inline constexpr int32_t PRE_SCALE_GAIN_MULT = 1000000;
inline constexpr int MAX_NUM_VKR_CAL_VAL = 20;
inline constexpr int VKR_ADC_PT100_MEAS_RESISTANCE = 2000;
inline constexpr uint32_t DEF_mm_cfg = 810314;
inline constexpr int _CONV_TABLE_NUM_ITEMS_ = 29;
inline constexpr int _MBUS_RTU_READ_INP_REG_REQ_BYTES_ = 8;
inline constexpr int _MBUS_RTU_READ_INP_REG_RESP_OVERHEAD_BYTES_ = 5;
inline constexpr uint32_t SERIAL_FLASH_SIZE = 67108864;
inline constexpr uint32_t SERIAL_FLASH_SECTOR_SIZE = 65536;
inline constexpr uint32_t NUM_SECTORS_RD_WR_POINTERS = 1;
inline constexpr uint32_t NUM_SECTORS_LOGFILE = 2;
inline constexpr uint32_t NUM_SECTORS_CONFIG_FILES = 4;
inline constexpr uint32_t NUM_SECTORS_FW_HEX_FILE = 30;
inline constexpr uint32_t NUM_SECTORS__RESERVED =
    NUM_SECTORS_RD_WR_POINTERS + NUM_SECTORS_LOGFILE + NUM_SECTORS_CONFIG_FILES + NUM_SECTORS_FW_HEX_FILE;
inline constexpr uint32_t VKR_FLASH_MEM_USED = NUM_SECTORS__RESERVED * SERIAL_FLASH_SECTOR_SIZE;
inline constexpr uint32_t VKR_FLASH_MEM_FREE = 64684016;
inline constexpr int VKR_FLASH_ARCH_ENTRY_SIZE = 16;
inline constexpr int ARCH_TYPE_ENTRY_TIMESTAMP = 0;
inline constexpr int ARCH_TYPE_ENTRY_MEAS_VALUE = 1;
inline constexpr int ARCH_TYPE_ENTRY_MAX_NUM_TEXT_CHARS = 8;

// Logger ports (DeviceDesc_t::uComPortNo).
inline constexpr uint8_t COM1 = 0;
inline constexpr uint8_t COM2 = 1;
inline constexpr uint8_t USB_COM = 2;
inline constexpr uint8_t ETHERNET_COM = 3;
inline constexpr uint8_t COM_NONE = 4;

// A channel link field that points nowhere.
inline constexpr uint8_t CH_DESC_INDEX_NONE = 255;

static_assert(VKR_FLASH_MEM_USED == 2424832);

// ---------------------------------------------------------------------------------------------
// Enumerations of the coded bytes

enum enDevTypes : uint8_t {
    enDevType_UNIVERSALLOGGER = 0,
    enDevType_NONE = 1,
    enDevType_CmdInt = 2,
    enDevType_Tele_mm1 = 3,
    enDevType_Tele_mm2 = 4,
    enDevType_CommonSensor = 5,
    enDevType_Tele_mm3 = 6,
    enDevType_Tele_mm15 = 18,
    enLastDevTypeItem = 19
};

enum enComPorts : uint8_t { enCOM1 = COM1, enCOM2 = COM2, enUSB_COM = USB_COM, enETHERNET_COM = ETHERNET_COM, enCOM_NONE = COM_NONE };

enum enComPortTypes : uint8_t {
    enCOM_TYPE_NONE = 0,
    enCOM_TYPE_HALF_DUPLEX = 1,
    enCOM_TYPE_FULL_DUPLEX = 2,
    enCOM_TYPE_FULL_DUPLEX_SENDER_OFF = 3
};

enum enInterpreterType : uint8_t { enCI_VAREK = 0, enCI_MODBUS_RTU = 1 };

enum enTerminationTypes : uint8_t { enTerm_NONE = 0, enTerm_CR = 1, enTerm_LF = 2, enTerm_CR_LF = 3, enTerm_LF_CR = 4 };

enum enDataFrameTypes : uint8_t {
    enFrame_NONE = 0,
    enFrame_CR = 1,
    enFrame_LF = 2,
    enFrame_CR_LF = 3,
    enFrame_LF_CR = 4,
    enFrame_STX_ETX = 5
};

enum enChecksumTypes : uint8_t { enChecksum_NONE = 0, enChecksum_XOR = 1, enChecksum_QXV = 2 };

enum enSepChCksAfterCksTypes : uint8_t { enSepCharCksAfterCks_BitPos = 0, enSepCharCksInCksCalc_BitPos = 1 };

enum enChannelTypes : uint8_t {
    enChType_NONE = 0,
    enChType_MEAN = 1,
    enChType_MIN = 2,
    enChType_MAX = 3,
    enChType_COUNTER_DIFF = 4,
    enChType_INTENSITY_DIFF = 5,
    enChType_SYNOP_TAB4680 = 6,
    enChType_VECT = 7,
    enChType_INST_VALUE = 8,
    enChType_TEXT_VALUE = 9,
    enChType_COUNTER_FREQ = 10,
    enChType_COUNTER_FREQ_VECT = 11,
    enChType_TIME_AMOUNT = 12,
    enLastChTypeItem = 13
};

enum enAdcCh : uint8_t {
    enAdcCh_NONE = 0,
    enAdcCh_extADC_0 = 1,
    enAdcCh_extADC_1 = 2,
    enAdcCh_extADC_2 = 3,
    enAdcCh_extADC_3 = 4,
    enAdcCh_extADC_4 = 5,
    enAdcCh_extADC_5 = 6,
    enAdcCh_extADC_BattCurr = 7,
    enAdcCh_extADC_Temp = 8,
    enAdcCh_NS1 = 9,
    enAdcCh_NS2 = 10,
    enAdcCh_SyncSer1 = 11,
    enAdcCh_SyncSer2 = 12,
    enAdcCh_Seconds = 13,
    enAdcCh_MilliSeconds = 14,
    enAdcCh_FORMULA_RPN = 15,
    enAdcCh_BASED_ON_OTHER_CHANNEL = 16,
    enAdcCh_COMMON_SENSOR = 17,
    enLastAdcChItem = 18
};

enum enAdcChType : uint8_t {
    enAdcChType_NONE = 0,
    enAdcChType_P_10V_M_2V = 1,
    enAdcChType_PM_2048mV = 2,
    enAdcChType_PM_16mV = 9,
    enAdcChType_PM_20_480mA = 10,
    enAdcChType_PM_0_160mA = 17,
    enLastAdcChTypeItem = 18
};

enum enChTypePT100 : uint8_t {
    enChTypePT100_NONE = 0,
    enChTypePT100_50uA = 1,
    enChTypePT100_100uA = 2,
    enChTypePT100_250uA = 3,
    enChTypePT100_500uA = 4,
    enChTypePT100_750uA = 5,
    enChTypePT100_1000uA = 6,
    enChTypePT100_1500uA = 7
};

enum enChSensSupply : uint8_t {
    enChSensSupply_NONE = 0,
    enChSensSupply_3_3V = 1,
    enChSensSupply_5V = 2,
    enChSensSupply_12V = 3,
    enChSensSupply_Sw_3_3V = 4,
    enChSensSupply_Sw_5V = 5,
    enChSensSupply_Sw_12V = 6
};

enum enVKR_MDB_Type : uint8_t {
    enVKR_MDB_Type_NONE = 0,
    enVKR_MDB_Type_U8 = 1,
    enVKR_MDB_Type_S8 = 2,
    enVKR_MDB_Type_U16 = 3,
    enVKR_MDB_Type_S16 = 4,
    enVKR_MDB_Type_U32 = 5,
    enVKR_MDB_Type_S32 = 6,
    enVKR_MDB_Type_U64 = 7,
    enVKR_MDB_Type_S64 = 8,
    enVKR_MDB_Type_FLOAT = 9,
    enVKR_MDB_Type_DOUBLE = 10
};

enum enVKR_MDB_ByteOrder : uint8_t {
    enVKR_MDB_ByteOrder_LB_IN_LW_FIRST = 0,
    enVKR_MDB_ByteOrder_LB_IN_HW_FIRST = 1,
    enVKR_MDB_ByteOrder_HB_IN_LW_FIRST = 2,
    enVKR_MDB_ByteOrder_HB_IN_HW_FIRST = 3
};

enum enVKR_Tele_DataType : uint8_t {
    enVKR_Tele_DataType_FLOAT = 0,
    enVKR_Tele_DataType_INT = 1,
    enVKR_Tele_DataType_UINT = 2,
    enVKR_Tele_DataType_INT_HEX = 3,
    enVKR_Tele_DataType_UINT_HEX = 4,
    enVKR_Tele_DataType_Date = 5,
    enVKR_Tele_DataType_Time = 6,
    enVKR_Tele_DataType_DateTime = 7,
    enVKR_Tele_DataType_TimeDate = 8
};

// ---------------------------------------------------------------------------------------------
// Records

// One device on a logger port, or a free slot (uDevType 1).
struct DeviceDesc_t {
    uint8_t uDevType = enDevType_NONE;
    uint8_t uComPortNo = COM_NONE;
    uint8_t uComPortTyp = 0;
    uint8_t uInterpreterTyp = 0;
    uint8_t uBusID = 0;
    uint8_t uTerminationTyp = 0;
    uint8_t uDataFrame = 0;
    uint8_t uChecksumTyp = 0;
    uint8_t uSepCharTele = ';';
    uint8_t uSepCharChecksum = '*';
    uint8_t uFirstCharChecksum = 0;
    uint8_t uTimeout = 0;            // index of the time-out choice
    uint8_t uDelayAfterReceive = 0;  // index of the pause choice
    uint8_t uSepCharChecksumAfterChecksum = 0;
    uint8_t uAutoTeleOutput = 0;
    std::array<uint8_t, REQ_CMD_MAX_LEN> uReqCmd{};
    std::array<uint8_t, DESC_STR_MAX_LEN> uDescStr{};

    bool operator==(const DeviceDesc_t &) const = default;
};

using tDeviceDescList = std::array<DeviceDesc_t, MAX_NUM_DEVICES>;

using tUnitText = std::array<uint8_t, CH_UNIT_LENGTH>;

// One measuring channel, or a free slot (uChType 0).
struct ChannelDesc_t {
    std::array<uint8_t, CH_NAME_LENGTH> uChName_ger{};
    tUnitText uChUnit_ger{};
    std::array<uint8_t, CH_NAME_LENGTH> uChName_eng{};
    tUnitText uChUnit_eng{};
    int32_t sMaxVal = 0;
    int32_t sMinVal = 0;
    uint32_t uCntMaxVal = 0;
    uint8_t uChType = enChType_NONE;
    uint8_t uTotDigits = 0;
    uint8_t uPostDigits = 0;
    int32_t sPreScaleGain = 0;  // gain x PRE_SCALE_GAIN_MULT
    // y = a x^4 + b x^3 + c x^2 + d x + e with d = sGain_4, c = sGain_3, b = sGain_2, a = sGain_1.
    int32_t sGain_4 = 0;
    tUnitText uGain4_Unit{};
    uint8_t uGain4_Lcd_Scale = 0;  // bits 0-6 scale, bit 7 shown on the display
    bool bGain4_Invert = false;
    int32_t sGain_3 = 0;
    tUnitText uGain3_Unit{};
    uint8_t uGain3_Lcd_Scale = 0;
    bool bGain3_Invert = false;
    int32_t sGain_2 = 0;
    tUnitText uGain2_Unit{};
    uint8_t uGain2_Lcd_Scale = 0;
    bool bGain2_Invert = false;
    int32_t sGain_1 = 0;
    tUnitText uGain1_Unit{};
    uint8_t uGain1_Lcd_Scale = 0;
    bool bGain1_Invert = false;
    int32_t sOffset = 0;
    tUnitText uOffset_Unit{};
    uint8_t uOffset_Lcd_Scale = 0;
    bool bOffset_Invert = false;
    std::array<uint8_t, RPN_FORMULA_MAX_LEN> uRPN_Formula{};
    uint16_t uTeleStartPos = 0;
    uint8_t uTeleLen = 0;
    uint8_t uTelePostDotLen = 0;
    uint8_t uTeleSepChar = ';';
    uint8_t uDevDescIndex = 0;  // 10 or more: no device
    uint8_t uChDescIndex = CH_DESC_INDEX_NONE;
    uint8_t uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    uint8_t uAdcCh_PT100 = enChTypePT100_NONE;
    uint8_t uAdcChannel = enAdcCh_NONE;
    uint8_t uAdcCh_Type = enAdcChType_NONE;
    uint8_t uCalcInt = 0;
    uint8_t uMeasInt = 0;
    uint8_t uSensorSupply = enChSensSupply_NONE;
    uint8_t uSensorSupply_PreDelay = 0;
    uint8_t uArchiving = 0;
    uint8_t uActive = 0;
    uint8_t uArchIndex = 0;
    uint8_t uTX83_Unit_Index = 0;
    uint8_t uTX83_Type_Index = 0;
    uint8_t uMaxVal_Scale = 0;
    uint8_t uMinVal_Scale = 0;
    uint16_t uModbusRTU_RegAddr = 0;
    uint8_t uModbusRTU_RegByteOrder = 0;
    uint8_t uModbusRTU_DataType = enVKR_MDB_Type_NONE;
    uint8_t uTele_DataType = enVKR_Tele_DataType_FLOAT;
    uint8_t uVarekSerialSyncType = 0;
    uint8_t uWebCtrlType = 0;
    uint16_t uMdbRegAddr = 65535;  // 65535: not served
    uint8_t uMaxPercDev = 0;
    uint8_t uMinPercDev = 0;
    uint8_t uTeleInput_TX83_Unit_Index = 0;
    std::array<uint8_t, 5> uDummyBytes{};

    bool operator==(const ChannelDesc_t &) const = default;
};

using tChannelDescList = std::array<ChannelDesc_t, MAX_NUM_CHANNELS>;

// The logger's general settings.
struct tVKR_GeneralSettings {
    int32_t iUSB_Baudrate_Index = 0;
    int32_t iUSB_Framing_Index = 0;
    int32_t iCOM1_Baudrate_Index = 0;
    int32_t iCOM1_Framing_Index = 0;
    int32_t iCOM2_Baudrate_Index = 0;
    int32_t iCOM2_Framing_Index = 0;
    uint32_t uIP_Address = 0;  // first octet in the top byte
    uint32_t uIP_Subnetmask = 0;
    uint32_t uIP_Gateway = 0;
    uint32_t uWL_IP_Address = 0;
    uint32_t uWL_IP_Subnetmask = 0;
    uint32_t uWL_IP_Gateway = 0;
    uint32_t uArchID = 0;
    uint32_t uAB_no = 0;
    uint32_t uPara_mm_CFG = DEF_mm_cfg;
    bool bPowerSaveMode = false;
    bool bLINUX_Board_Available = false;
    bool bLINUX_Use_DHCP = false;
    bool bLINUX_WLAN_Use_DHCP = false;
    bool bLINUX_Use_NTP = false;
    std::array<uint8_t, _NTP_IP_ADDR_LEN_> uNTP_IP_Addr{};
    std::array<uint8_t, _WLAN_SSID_LEN_> uWLAN_SSID{};
    std::array<uint8_t, _WLAN_PSK_LEN_> uWLAN_PSK{};
    std::array<uint8_t, STATION_NAME_LEN> uStationName{' ', ' ', ' ', ' ', ' '};
    std::array<uint8_t, GUID_STR_LEN> uStrGUID{};
    std::array<uint8_t, _VKR_DATE_FORMAT_LEN_ + 1> uStrDateFormat{};
    std::array<uint8_t, _VKR_TIME_FORMAT_LEN_ + 1> uStrTimeFormat{};
    uint8_t uSyncDateChInd = CH_DESC_INDEX_NONE;
    uint8_t uSyncTimeChInd = CH_DESC_INDEX_NONE;
    uint8_t uDisplayOff = 0;
    uint32_t uTS1_Begin = 0;  // HHMMSS
    uint32_t uTS1_End = 0;
    uint8_t uTS1_Output = 0;  // bits 0-6 output, bit 7 shown on the display
    uint32_t uTS2_Begin = 0;
    uint32_t uTS2_End = 0;
    uint8_t uTS2_Output = 0;
    uint32_t uTS3_Begin = 0;
    uint32_t uTS3_End = 0;
    uint8_t uTS3_Output = 0;
    uint32_t uTS4_Begin = 0;
    uint32_t uTS4_End = 0;
    uint8_t uTS4_Output = 0;
    int32_t sStationHeight = 0;
    uint8_t uGainStatHeight_Lcd_Scale = 0;
    int32_t sConst2 = 0;
    uint8_t uGainConst2_Lcd_Scale = 0;
    int32_t sConst3 = 0;
    uint8_t uGainConst3_Lcd_Scale = 0;
    int32_t sVar1 = 0;
    uint8_t uGainVar1_Lcd_Scale = 0;
    int32_t sVar2 = 0;
    uint8_t uGainVar2_Lcd_Scale = 0;
    int32_t sVar3 = 0;
    uint8_t uGainVar3_Lcd_Scale = 0;
    uint8_t uSensorSupply = enChSensSupply_NONE;

    bool operator==(const tVKR_GeneralSettings &) const = default;
};

// Packed into the archive ID (year counted from 2000).
struct DateTime_t {
    uint8_t uYear = 0;
    uint8_t uMonth = 0;
    uint8_t uDay = 0;
    uint8_t uHour = 0;
    uint8_t uMinute = 0;
    uint8_t uSecond = 0;
    uint16_t uMSecond = 0;
};
