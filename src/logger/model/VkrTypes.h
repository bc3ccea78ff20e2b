/*
 * Describes a logger configuration through two fixed lists, of devices and of channels, and one
 * block of general settings. A channel refers to its device and to other channels by list index
 * held in a byte, so moving an entry means renumbering the fields that point at it. Coded bytes
 * are stored as plain integers; the unscoped enumerations give their values and convert to the
 * byte fields without a cast, while a byte holding an unlisted number remains storable. Default
 * values describe free slots, which is why several of them are written out and not left at zero.
 * Further records serve calibration, the configuration tree, the Modbus map, unit conversion and
 * sensor presets.
 */
#pragma once
// Records of one VKR logger configuration as the PC holds it: attached devices, measuring
// channels and general settings. Plain values: a whole list copies by assignment and compares
// field by field, which the configuration editor relies on for its difference marks and undo.
// Texts are fixed byte arrays padded with zero bytes (the station name with blanks); a text of
// the full length has no terminating zero. The in-memory layout is free: the logger and the
// configuration files only ever see the configuration text.

#include "core/Tx83Names.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Named constants

inline constexpr int MAX_NUM_DEVICES = 10;
// Channel indices run from 0 to 99 and are kept in single bytes where 255 means no link, so this
// limit cannot grow beyond 255 without widening the index fields.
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
// Fixed-point factor of one million: a signed 32-bit field scaled by it resolves 0.000001 and
// reaches about 2147.48 either way. Larger values overflow unless they are scaled down first.
inline constexpr int32_t GAIN_OFFSET_MULT = 1000000;
inline constexpr int32_t PRE_SCALE_GAIN_MULT = 1000000;
inline constexpr int MAX_NUM_VKR_CAL_VAL = 20;
inline constexpr int VKR_ADC_PT100_MEAS_RESISTANCE = 2000;
// Read with the masks further down, 810314 is 3<<18 + 1<<14 + 1<<12 + 1<<11 + 1<<10 + 1<<8 + 1<<6
// + 1<<3 + 2. That gives CR LF framing, a space as separator, Lorix time on and at the beginning,
// time and date at the end, colon and point as their separators, HH_MM_SS and DD_MM_YY.
inline constexpr uint32_t DEF_mm_cfg = 810314;
inline constexpr int _CONV_TABLE_NUM_ITEMS_ = 29;
// A Modbus RTU request to read input registers has one address byte, one function byte, two bytes
// for the start, two for the count and two for the CRC.
inline constexpr int _MBUS_RTU_READ_INP_REG_REQ_BYTES_ = 8;
// Address, function, byte count and two CRC bytes. The data adds two bytes per register, so an
// answer with 2 registers is 5 + 4 = 9 bytes long.
inline constexpr int _MBUS_RTU_READ_INP_REG_RESP_OVERHEAD_BYTES_ = 5;
inline constexpr uint32_t SERIAL_FLASH_SIZE = 67108864;
inline constexpr uint32_t SERIAL_FLASH_SECTOR_SIZE = 65536;
inline constexpr uint32_t NUM_SECTORS_RD_WR_POINTERS = 1;
inline constexpr uint32_t NUM_SECTORS_LOGFILE = 2;
inline constexpr uint32_t NUM_SECTORS_CONFIG_FILES = 4;
inline constexpr uint32_t NUM_SECTORS_FW_HEX_FILE = 30;
// The reserved areas add up to 1 + 2 + 4 + 30 = 37 sectors. Changing one of the counts moves this
// sum and everything derived from it.
inline constexpr uint32_t NUM_SECTORS__RESERVED =
    NUM_SECTORS_RD_WR_POINTERS + NUM_SECTORS_LOGFILE + NUM_SECTORS_CONFIG_FILES + NUM_SECTORS_FW_HEX_FILE;
inline constexpr uint32_t VKR_FLASH_MEM_USED = NUM_SECTORS__RESERVED * SERIAL_FLASH_SECTOR_SIZE;
// A literal, not derived from the constants above: 67108864 - 2424832 = 64684032, and this is 16
// less, the size of one archive entry. It has to be adjusted by hand when the reserved sectors
// change.
inline constexpr uint32_t VKR_FLASH_MEM_FREE = 64684016;
inline constexpr int VKR_FLASH_ARCH_ENTRY_SIZE = 16;
// Mean-value and extreme-value archives are each numbered 1 to this.
inline constexpr int VKR_ARCHIVES_PER_KIND = 16;
// A device's timeout byte counts in steps of this many milliseconds.
inline constexpr int VKR_DEVICE_TIMEOUT_STEP_MS = 20;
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

// Stops the build when the reserved area is no longer 37 x 65536 bytes, so a changed sector count
// cannot pass unnoticed while the free size is still a fixed number.
static_assert(VKR_FLASH_MEM_USED == 2424832);

// ---------------------------------------------------------------------------------------------
// Enumerations of the coded bytes

enum enDevTypes : uint8_t {
    // Zero is a real device type here and 1 marks the free slot, so clearing a device record to
    // zero bytes does not free it; a default-constructed DeviceDesc_t does.
    enDevType_UNIVERSALLOGGER = 0,
    enDevType_NONE = 1,
    enDevType_CmdInt = 2,
    enDevType_Tele_mm1 = 3,
    enDevType_Tele_mm2 = 4,
    // This entry splits the telegram types: mm1 and mm2 have the values 3 and 4, but mm3 is 6. The
    // value is the number plus 2 up to mm2 and plus 3 from mm3 on, so it cannot be computed with
    // one offset.
    enDevType_CommonSensor = 5,
    enDevType_Tele_mm3 = 6,
    enDevType_Tele_mm4 = 7,
    enDevType_Tele_mm5 = 8,
    enDevType_Tele_mm6 = 9,
    enDevType_Tele_mm7 = 10,
    enDevType_Tele_mm8 = 11,
    enDevType_Tele_mm9 = 12,
    enDevType_Tele_mm10 = 13,
    enDevType_Tele_mm11 = 14,
    enDevType_Tele_mm12 = 15,
    enDevType_Tele_mm13 = 16,
    enDevType_Tele_mm14 = 17,
    enDevType_Tele_mm15 = 18,
    // One past the highest value, hence also the number of entries from 0 to 18. The other
    // enLast... items follow the same pattern and must move when an entry is appended.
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

// The first five values match enTerminationTypes, but not enModes_Framing, where CR is 2 and
// STX_ETX is 1 in place of 1 and 5 here. The codes must not be copied from one kind of field to
// the other.
enum enDataFrameTypes : uint8_t {
    enFrame_NONE = 0,
    enFrame_CR = 1,
    enFrame_LF = 2,
    enFrame_CR_LF = 3,
    enFrame_LF_CR = 4,
    enFrame_STX_ETX = 5
};

enum enChecksumTypes : uint8_t { enChecksum_NONE = 0, enChecksum_XOR = 1, enChecksum_QXV = 2 };

// These are bit positions, not choices, so both can be set in one byte: (1 << 0) + (1 << 1) = 3.
enum enSepChCksAfterCksTypes : uint8_t { enSepCharCksAfterCks_BitPos = 0, enSepCharCksInCksCalc_BitPos = 1 };

enum enChannelTypes : uint8_t {
    // Marks a free channel slot. The code that walks the channel list tests for it, and the other
    // fields of such a slot carry no meaning.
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
    // The external converter inputs are shifted by one because 0 means none: extADC_0 is 1 and
    // extADC_5 is 6.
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
    // From here to value 9 each range is half the one before, 2048 mV >> (value - 2); value 4
    // gives 512 mV.
    enAdcChType_PM_2048mV = 2,
    enAdcChType_PM_1024mV = 3,
    enAdcChType_PM_512mV = 4,
    enAdcChType_PM_256mV = 5,
    enAdcChType_PM_128mV = 6,
    enAdcChType_PM_64mV = 7,
    enAdcChType_PM_32mV = 8,
    enAdcChType_PM_16mV = 9,
    // The current ranges halve in the same way from 20.48 mA: value 13 gives 20.48 / 8 = 2.56 mA.
    // Each equals the voltage range eight entries earlier divided by 100 ohms, for example 2048 mV
    // and 20.48 mA.
    enAdcChType_PM_20_480mA = 10,
    enAdcChType_PM_10_240mA = 11,
    enAdcChType_PM_5_120mA = 12,
    enAdcChType_PM_2_560mA = 13,
    enAdcChType_PM_1_280mA = 14,
    enAdcChType_PM_0_640mA = 15,
    enAdcChType_PM_0_320mA = 16,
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
    // The Sw entries repeat the three voltages in the same order, so value 4 to 6 minus 3 gives
    // the plain entry of equal voltage.
    enChSensSupply_Sw_3_3V = 4,
    enChSensSupply_Sw_5V = 5,
    enChSensSupply_Sw_12V = 6
};

// A Modbus register holds 16 bits, so the 32-bit types and FLOAT span two registers, the 64-bit
// types and DOUBLE four.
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

// The value is made of two bits: bit 0 tells LW from HW, bit 1 tells LB from HB. HB_IN_LW_FIRST is
// therefore 2 + 0 and HB_IN_HW_FIRST 2 + 1.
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

enum enChSyncSerType : uint8_t {
    enChSyncSerType_NONE = 0,
    enChSyncSerType_10BitGrayCode = 1,
    enChSyncSerType_8BitGrayCode = 2,
    enChSyncSerType_5BitGrayCode = 3,
    enChSyncSerType_12BitCode = 4,
    enLastChSyncSerTypeItem = 5
};

enum enWebCtrlType : uint8_t {
    enWebCtrlType_none = 0,
    enWebCtrlType_LinearGauge = 1,
    enWebCtrlType_Windrose = 2,
    enWebCtrlType_RadialGauge = 3,
    enLastWebCtrlTypeItem = 4
};

// The step width changes along the list: up to value 10 the delay is value x 100 ms, from 11 to 14
// it grows by 250 ms and from 15 by 500 ms. A delay has to be looked up, since value 12 is 1500 ms
// and not 1200.
enum enChSensSupplyPreDelay : uint8_t {
    enChSensSupplyPreDelay_NONE = 0,
    enChSensSupplyPreDelay_100ms = 1,
    enChSensSupplyPreDelay_200ms = 2,
    enChSensSupplyPreDelay_300ms = 3,
    enChSensSupplyPreDelay_400ms = 4,
    enChSensSupplyPreDelay_500ms = 5,
    enChSensSupplyPreDelay_600ms = 6,
    enChSensSupplyPreDelay_700ms = 7,
    enChSensSupplyPreDelay_800ms = 8,
    enChSensSupplyPreDelay_900ms = 9,
    enChSensSupplyPreDelay_1000ms = 10,
    enChSensSupplyPreDelay_1250ms = 11,
    enChSensSupplyPreDelay_1500ms = 12,
    enChSensSupplyPreDelay_1750ms = 13,
    enChSensSupplyPreDelay_2000ms = 14,
    enChSensSupplyPreDelay_2500ms = 15,
    enChSensSupplyPreDelay_3000ms = 16,
    enLastChSensSupplyPreDelayItem = 17
};

// The value is a position in the list, not a time, and there is no entry for "none": a zeroed
// field means 0.25 s. The report code uses the number to pick a text from TMeasTimeInterval_str,
// so the two orders must agree.
enum enVKR_MeasIntevall : uint8_t {
    enMeasInt_0_25s = 0,
    enMeasInt_0_5s = 1,
    enMeasInt_1s = 2,
    enMeasInt_2s = 3,
    enMeasInt_3s = 4,
    enMeasInt_4s = 5,
    enMeasInt_5s = 6,
    enMeasInt_6s = 7,
    enMeasInt_10s = 8,
    enMeasInt_12s = 9,
    enMeasInt_15s = 10,
    enMeasInt_20s = 11,
    enMeasInt_30s = 12,
    enMeasInt_60s = 13,
    enMeasInt_120s = 14,
    enMeasInt_180s = 15,
    enMeasInt_240s = 16,
    enMeasInt_300s = 17,
    enMeasInt_360s = 18,
    enMeasInt_600s = 19,
    enMeasInt_720s = 20,
    enMeasInt_900s = 21,
    enMeasInt_1200s = 22,
    enMeasInt_1800s = 23,
    enMeasInt_3600s = 24,
    enLastMeasIntItem = 25
};

// A separate list with its own numbering: 10 stands for 5 minutes here but for 15 seconds in
// enVKR_MeasIntevall. A channel's uCalcInt is shown with the texts of this list, its uMeasInt with
// those of the other.
enum enVKR_StoreIntevall : uint8_t {
    enStoreInt_1s = 0,
    enStoreInt_5s = 1,
    enStoreInt_10s = 2,
    enStoreInt_15s = 3,
    enStoreInt_20s = 4,
    enStoreInt_30s = 5,
    enStoreInt_1min = 6,
    enStoreInt_2min = 7,
    enStoreInt_3min = 8,
    enStoreInt_4min = 9,
    enStoreInt_5min = 10,
    enStoreInt_6min = 11,
    enStoreInt_10min = 12,
    enStoreInt_12min = 13,
    enStoreInt_15min = 14,
    enStoreInt_20min = 15,
    enStoreInt_30min = 16,
    enStoreInt_60min = 17,
    enStoreInt_2h = 18,
    enStoreInt_3h = 19,
    enStoreInt_4h = 20,
    enStoreInt_6h = 21,
    enStoreInt_8h = 22,
    enStoreInt_12h = 23,
    enStoreInt_24h = 24,
    enLastStoreIntItem = 25
};

// General settings: port baud rates and framings, display switch-off, time-slice outputs.
enum enUSB_Baudrates : uint8_t {
    // The USB list starts at 1200 baud while the COM lists start at 200, so a rate they share has
    // an index 3 higher there: 9600 is 3 on USB and 6 on COM1. An index is meaningful only
    // together with its port.
    enUSB_BR_1200 = 0,
    enUSB_BR_2400 = 1,
    enUSB_BR_4800 = 2,
    enUSB_BR_9600 = 3,
    enUSB_BR_19200 = 4,
    enUSB_BR_38400 = 5,
    enUSB_BR_57600 = 6,
    enUSB_BR_115200 = 7,
    enUSB_BR_230400 = 8,
    enUSB_BR_256000 = 9,
    enLastUSB_BR_Item = 10
};

// The same values as enCOM2_Baudrates, entry by entry, but a distinct type. There is no 256000
// entry as on USB.
enum enCOM1_Baudrates : uint8_t {
    enCOM1_BR_200 = 0,
    enCOM1_BR_300 = 1,
    enCOM1_BR_600 = 2,
    enCOM1_BR_1200 = 3,
    enCOM1_BR_2400 = 4,
    enCOM1_BR_4800 = 5,
    enCOM1_BR_9600 = 6,
    enCOM1_BR_19200 = 7,
    enCOM1_BR_38400 = 8,
    enCOM1_BR_57600 = 9,
    enCOM1_BR_115200 = 10,
    enCOM1_BR_230400 = 11,
    enLastCOM1_BR_Item = 12
};

enum enCOM2_Baudrates : uint8_t {
    enCOM2_BR_200 = 0,
    enCOM2_BR_300 = 1,
    enCOM2_BR_600 = 2,
    enCOM2_BR_1200 = 3,
    enCOM2_BR_2400 = 4,
    enCOM2_BR_4800 = 5,
    enCOM2_BR_9600 = 6,
    enCOM2_BR_19200 = 7,
    enCOM2_BR_38400 = 8,
    enCOM2_BR_57600 = 9,
    enCOM2_BR_115200 = 10,
    enCOM2_BR_230400 = 11,
    enLastCOM2_BR_Item = 12
};

// The three ports share one framing list.
enum enCOM_USB_Framings : uint8_t {
    // Index 0 is the common setting of eight data bits, no parity and one stop bit, which a
    // default settings record therefore selects for the three ports.
    enFraming_8N1 = 0,
    enFraming_8E1 = 1,
    enFraming_8O1 = 2,
    enFraming_8S1 = 3,
    enFraming_8M1 = 4,
    enLastFramingItem = 5
};
using enCOM1_Framings = enCOM_USB_Framings;
using enCOM2_Framings = enCOM_USB_Framings;

enum enDispOffTypes : uint8_t {
    enDispOff_never = 0,
    enDispOff_5s = 1,
    enDispOff_10s = 2,
    enDispOff_15s = 3,
    enDispOff_30s = 4,
    enDispOff_60s = 5,
    enLastDispOffItem = 6
};

enum enTimeSliceOutputTypes : uint8_t {
    enTimeSliceOutput_none = 0,
    enTimeSliceOutput_switch1 = 1,
    enTimeSliceOutput_switch2 = 2,
    enLastTimeSliceOutputItem = 3
};

// Bit 7 of a scale byte or a time-slice output byte: shown on the logger's display.
inline constexpr uint8_t LCD_VISIBLE_BIT = 0x80;
// Strips the display flag and must be applied before the byte is compared or used as an index:
// 0x83 is scale 3 and shown, 0x03 is scale 3 and hidden.
inline constexpr uint8_t LCD_SCALE_MASK = 0x7F;

// Fields of the output-telegram format word uPara_mm_CFG.
enum enModes_DateFormat : uint8_t { enMode_DateFmt_NONE = 0, enMode_DateFmt_YY_MM_DD = 1, enMode_DateFmt_DD_MM_YY = 2 };
enum enModes_TimeFormat : uint8_t {
    enMode_TimeFmt_NONE = 0,
    enMode_TimeFmt_HH_MM_SS = 1,
    enMode_TimeFmt_SS_MM_HH = 2,
    enMode_TimeFmt_HH_MM_SS_XXX = 3,
    enMode_TimeFmt_XXX_SS_MM_HH = 4,
    // This entry puts date and time into the one field, unlike the other formats, which hold the
    // time alone.
    enMode_TimeFmt_DD_MM_YY_HH_MM_SS_XXX = 5
};
enum enModes_DateSep : uint8_t { enMode_DateSep_SPACE = 0, enMode_DateSep_POINT = 1 };
enum enModes_TimeSep : uint8_t { enMode_TimeSep_SPACE = 0, enMode_TimeSep_COLON = 1 };
enum enModes_DatePos : uint8_t { enMode_DatePos_BEGIN = 0, enMode_DatePos_END = 1 };
enum enModes_TimePos : uint8_t { enMode_TimePos_BEGIN = 0, enMode_TimePos_END = 1 };
enum enModes_LorixTimeEnable : uint8_t { enMode_LorixTime_OFF = 0, enMode_LorixTime_ON = 1 };
enum enModes_LorixTimePos : uint8_t { enMode_LorixTimePos_BEGIN = 0, enMode_LorixTimePos_END = 1 };
enum enModes_SepChar : uint8_t {
    enMode_SepChar_NONE = 0,
    enMode_SepChar_SPACE = 1,
    enMode_SepChar_SEMICOLON = 2,
    enMode_SepChar_COMMA = 3,
    enMode_SepChar_TAB = 4
};
enum enModes_Framing : uint8_t {
    enMode_Framing_NONE = 0,
    enMode_Framing_STX_ETX = 1,
    enMode_Framing_CR = 2,
    enMode_Framing_CR_LF = 3,
    enMode_Framing_LF_CR = 4
};
enum enModes_mm_ID_format : uint8_t { enMode_mm_IdFmt_NO_ID = 0, enMode_mm_IdFmt_ID = 1 };

// First bit of each field. A field is read as (word & mask) >> position and written by clearing
// the mask before the shifted value is set; without the clearing, old bits would mix with the new
// value.
inline constexpr int POS_BIT_MASK_DATE_FORMAT = 0;
inline constexpr int POS_BIT_MASK_TIME_FORMAT = 3;
inline constexpr int POS_BIT_MASK_DATE_SEP = 6;
inline constexpr int POS_BIT_MASK_TIME_SEP = 8;
inline constexpr int POS_BIT_MASK_DATE_POS = 10;
inline constexpr int POS_BIT_MASK_TIME_POS = 11;
inline constexpr int POS_BIT_MASK_LORIX_TIME_ENABLE = 12;
inline constexpr int POS_BIT_MASK_LORIX_TIME_POS = 13;
inline constexpr int POS_BIT_MASK_SEP_CHAR = 14;
inline constexpr int POS_BIT_MASK_FRAMING = 18;
inline constexpr int POS_BIT_MASK_MM_NO_ID = 31;

// Each mask covers its field in place, already shifted: 56 is 7 << 3 and 245760 is 15 << 14.
// Position and mask must be changed together, and fields may not overlap. Bits 21 to 30 belong to
// none of them.
inline constexpr uint32_t BIT_MASK_DATE_FORMAT = 7;
inline constexpr uint32_t BIT_MASK_TIME_FORMAT = 56;
inline constexpr uint32_t BIT_MASK_DATE_SEP = 192;
inline constexpr uint32_t BIT_MASK_TIME_SEP = 768;
inline constexpr uint32_t BIT_MASK_DATE_POS = 1024;
inline constexpr uint32_t BIT_MASK_TIME_POS = 2048;
inline constexpr uint32_t BIT_MASK_LORIX_TIME_ENABLE = 4096;
inline constexpr uint32_t BIT_MASK_LORIX_TIME_POS = 8192;
inline constexpr uint32_t BIT_MASK_SEP_CHAR = 245760;
inline constexpr uint32_t BIT_MASK_FRAMING = 1835008;
inline constexpr uint32_t BIT_MASK_MM_NO_ID = 0x80000000u;

// Rows and columns of the analog-input calibration grid.
enum enAnalogInRowType : uint8_t {
    enROW_HEADER = 0,
    enROW_AIN1_BUFF_OFF = 1,
    enROW_AIN1_BUFF_ON = 2,
    enROW_AIN2_BUFF_OFF = 3,
    enROW_AIN2_BUFF_ON = 4,
    enROW_AIN3_BUFF_OFF = 5,
    enROW_AIN3_BUFF_ON = 6,
    enROW_PT100 = 7,
    enROW_REL_HUM = 8,
    enROW_UBAT = 9,
    enROW_UBAT_CURR = 10,
    enLastRow = 11
};

enum enAnalogInType : uint8_t {
    enCOL_DESCRIPTION = 0,
    enCOL_GAIN = 1,
    enCOL_OFFSET = 2,
    enCOL_SET_DEF = 3,
    enCOL_CAL = 4,
    enLastCol = 5
};

// Status word the logger reports with each channel value.
inline constexpr uint16_t CH_VAL_STATUS_OK = 0;
// Covers bits 0 to 14 and leaves out bit 15, the on/off bit. A status must be masked before it is
// compared with CH_VAL_STATUS_OK: 0x8000 becomes 0 and counts as good, 0x8008 becomes 8, which is
// the wire-break bit.
inline constexpr uint16_t CH_VAL_STATUS_BITMASK = 32767;
// These constants are bit numbers and have to be shifted before use: 1 << 4 = 16 is the
// greater-than-maximum flag. Several flags can be set in one status word.
inline constexpr int _ADC_ERROR_BIT_POS = 1;
inline constexpr int _ADC_TIMEOUT_BIT_POS = 2;
inline constexpr int _WIRE_BREAK_BIT_POS = 3;
inline constexpr int _GREATER_MAX_BIT_POS = 4;
inline constexpr int _SMALLER_MIN_BIT_POS = 5;
inline constexpr int _CHECKSUM_ERROR_BIT_POS = 6;
inline constexpr int _FRAMING_ERROR_BIT_POS = 7;
inline constexpr int _AV_BUFFER_LOW_BIT_POS = 8;
inline constexpr int _WRONG_LINKED_CH_INDEX_BIT_POS = 9;
inline constexpr int _INV_CHAR_DETECTED = 10;
inline constexpr int _STRING_TO_LONG = 11;
inline constexpr int _MATH_ERROR = 12;
inline constexpr int _NO_ARCH_VALUE_BIT_POS = 14;
inline constexpr int _ON_OFF_BIT_POS = 15;

// ---------------------------------------------------------------------------------------------
// Records

// One device on a logger port, or a free slot (uDevType 1).
struct DeviceDesc_t {
    // Written out because a zero here would be enDevType_UNIVERSALLOGGER, an occupied slot.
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
    // No room for a terminating zero when all 7 bytes are used, so reading must stop at the
    // array's end as well as at the first zero byte.
    std::array<uint8_t, REQ_CMD_MAX_LEN> uReqCmd{};
    std::array<uint8_t, DESC_STR_MAX_LEN> uDescStr{};

    // Compares member by member, including text bytes behind the first zero. A shorter text must
    // therefore overwrite the rest with zeros, or two devices that look the same count as
    // different. A member added later is included without further work.
    bool operator==(const DeviceDesc_t &) const = default;
};

using tDeviceDescList = std::array<DeviceDesc_t, MAX_NUM_DEVICES>;

using tUnitText = std::array<uint8_t, CH_UNIT_LENGTH>;

// One measuring channel, or a free slot (uChType 0).
struct ChannelDesc_t {
    // With usual alignment one channel takes 320 bytes and the list of 100 about 32000, so the
    // list is better passed by reference where no copy is wanted.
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
    // A gain of 1.5 is stored as 1500000. The default 0 is a gain of zero, not a neutral one;
    // neutral is 1000000.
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
    // The limit equals MAX_NUM_DEVICES, so the value must be tested against it before it indexes
    // the device list. The default 0 is a valid index, that of the first slot.
    uint8_t uDevDescIndex = 0;  // 10 or more: no device
    // Links hold 0 to 99 or 255. Test for the latter before indexing, because it lies outside the
    // channel list.
    uint8_t uChDescIndex = CH_DESC_INDEX_NONE;
    uint8_t uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    uint8_t uAdcCh_PT100 = enChTypePT100_NONE;
    uint8_t uAdcChannel = enAdcCh_NONE;
    uint8_t uAdcCh_Type = enAdcChType_NONE;
    // Index into enVKR_StoreIntevall; the archive report also takes an archive's storage interval
    // from it.
    uint8_t uCalcInt = 0;
    // Index into enVKR_MeasIntevall, whose numbering differs from that of uCalcInt.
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
    // The highest 16-bit address serves as the "none" mark, which keeps address 0 usable but rules
    // out 65535 itself.
    uint16_t uMdbRegAddr = 65535;  // 65535: not served
    uint8_t uMaxPercDev = 0;
    uint8_t uMinPercDev = 0;
    uint8_t uTeleInput_TX83_Unit_Index = 0;
    // Takes part in the comparison below, so it has to stay zero or be copied along; otherwise
    // equal channels would be marked as different.
    std::array<uint8_t, 5> uDummyBytes{};

    bool operator==(const ChannelDesc_t &) const = default;
};

using tChannelDescList = std::array<ChannelDesc_t, MAX_NUM_CHANNELS>;

// The logger's general settings.
struct tVKR_GeneralSettings {
    // The six indices default to 0, which is a real choice: 1200 baud on USB, 200 baud on COM1 and
    // COM2, with framing 8N1.
    int32_t iUSB_Baudrate_Index = 0;
    int32_t iUSB_Framing_Index = 0;
    int32_t iCOM1_Baudrate_Index = 0;
    int32_t iCOM1_Framing_Index = 0;
    int32_t iCOM2_Baudrate_Index = 0;
    int32_t iCOM2_Framing_Index = 0;
    uint32_t uIP_Address = 0;  // first octet in the top byte
    // In the same byte order, a mask with three leading octets of 255 is 0xFFFFFF00.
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
    // Blanks rather than zeros, since this text is padded with blanks; an array of zeros would
    // compare as a different name.
    std::array<uint8_t, STATION_NAME_LEN> uStationName{' ', ' ', ' ', ' ', ' '};
    // Exactly the length of a GUID text with braces: 32 digits, 4 hyphens and 2 braces. No byte is
    // left for a terminating zero.
    std::array<uint8_t, GUID_STR_LEN> uStrGUID{};
    // One byte longer than the longest format, so that unlike the other texts this one and the
    // time format can end in a zero at full length.
    std::array<uint8_t, _VKR_DATE_FORMAT_LEN_ + 1> uStrDateFormat{};
    std::array<uint8_t, _VKR_TIME_FORMAT_LEN_ + 1> uStrTimeFormat{};
    uint8_t uSyncDateChInd = CH_DESC_INDEX_NONE;
    uint8_t uSyncTimeChInd = CH_DESC_INDEX_NONE;
    uint8_t uDisplayOff = 0;
    // Groups of digits, not a count of seconds: 010000 follows 005959 by one second. Two times can
    // be compared for order, but their difference is not a duration.
    uint32_t uTS1_Begin = 0;  // HHMMSS
    uint32_t uTS1_End = 0;
    // 0x82 is enTimeSliceOutput_switch2 with the display flag set; mask with LCD_SCALE_MASK to get
    // the output alone.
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
    // One byte is enough because of the offset: 24 stands for 2024.
    uint8_t uYear = 0;
    // Month and day default to 0, so a default record is not a calendar date and can be told from
    // a filled one.
    uint8_t uMonth = 0;
    uint8_t uDay = 0;
    uint8_t uHour = 0;
    uint8_t uMinute = 0;
    uint8_t uSecond = 0;
    uint16_t uMSecond = 0;
};

// One two-point calibration of an analog input in progress: the configuration window fills the
// inputs step by step, Calc_Ch_GainOffset writes the results.
struct tVKR_Cal_Struct {
    // Element 0 belongs to the first calibration point, element 1 to the second, here and in the
    // three arrays below. The two readings must differ, because a line through two equal readings
    // has no defined gain.
    std::array<double, 2> dRefVal{};
    std::array<double, 2> dVal{};
    std::array<double, 2> dValAdc{};
    std::array<double, 2> dValAdc_uV{};
    double dGain = 0.0;
    double dOffset = 0.0;
    double dGain_uV = 0.0;
    double dOffset_uV = 0.0;
    QString sChName;     // name under which the logger reports the channel value
    QString sAdcChName;  // ... and the converter reading
    QString sHeader;
    QString sPrompt;
    int32_t iChIndex = 0;
    int32_t iCalRow = 0;   // enAnalogInRowType
    int32_t iCalStep = 0;  // 0..11

    bool operator==(const tVKR_Cal_Struct &) const = default;
};

// Data of one node of the configuration tree: a device node carries the device, a channel node
// the channel.
struct DevChNodeData_t {
    // The record frees nothing, so the device or channel pointed to must outlive the tree node.
    // Test the pointers for null to tell the two kinds of node apart.
    DeviceDesc_t *DevPtr = nullptr;
    int32_t iDevDescIndex = 0;
    ChannelDesc_t *ChPtr = nullptr;
    int32_t iChDescIndex = 0;
};

// One block of the logger's own Modbus register map.
struct tMODBUS_RegMapEntry {
    uint16_t uRegAddr = 0;
    // A block covers uRegAddr up to uRegAddr + uNumRegs - 1: start 100 with 4 registers ends at
    // 103. With 0 registers it is empty.
    uint16_t uNumRegs = 0;
    QString sName;

    bool operator==(const tMODBUS_RegMapEntry &) const = default;
};
using tMODBUS_RegMap = std::vector<tMODBUS_RegMapEntry>;

// Default number format of a measured-value type.
struct tTX83_FormatSettings {
    uint8_t bPreDotDigits = 0;
    uint8_t bPostDotDigits = 0;
};

// output = input x fGain + fOffset; the way back subtracts the offset and divides by the gain.
struct TX83_UnitConv_t {
    uint8_t uInpUnit = 0;
    uint8_t uOutUnit = 0;
    // Gain 1 and offset 0 leave a value unchanged. Celsius to Fahrenheit would be 1.8 and 32: 20
    // gives 68, and (68 - 32) / 1.8 gives 20 again. A gain of 0 has no way back.
    float fGain = 1.0f;
    float fOffset = 0.0f;
};

// Presets offered when a wind-speed sensor with frequency output is chosen from a list.
struct tVAREK_WS_SensorDef {
    // Only the pointer is held, so the text must live as long as the record, as string literals
    // do. The empty default lets the text be read without a null test.
    const char *sName_DEU = "";
    const char *sName_ENG = "";
    const char *sArtNo = "";
    double dMinF = 0.0;
    double dMaxF = 0.0;
    double dMinWS = 0.0;
    double dMaxWS = 0.0;
    double dGain = 1.0;
    double dOffset = 0.0;
};

// Presets offered when a precipitation sensor with pulse output is chosen from a list.
struct tVAREK_Preci_SensorDef {
    // The same lifetime rule as for the wind-speed presets: the three texts are pointed to, not
    // copied.
    const char *sName_DEU = "";
    const char *sName_ENG = "";
    const char *sArtNo = "";
    double dMinImp = 0.0;
    double dMaxImp = 0.0;
    double dMinPreci = 0.0;
    double dMaxPreci = 0.0;
    double dGain = 1.0;
    double dOffset = 0.0;
};
