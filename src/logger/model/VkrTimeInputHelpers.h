#pragma once
// Helpers of the logger model for time, serial transmission, analog-input resolution and IPv4
// texts. None keeps state; a null record gets the neutral answer stated.

#include "logger/model/VkrTypes.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// The packed date-time of the archive ID: the FAT time stamp layout with years from 2000.
inline constexpr int DT_COMP_SEC_BIT_POS = 0;
inline constexpr uint32_t DT_COMP_SEC_BIT_MASK = 31;
inline constexpr int DT_COMP_MIN_BIT_POS = 5;
inline constexpr uint32_t DT_COMP_MIN_BIT_MASK = 63;
inline constexpr int DT_COMP_HOUR_BIT_POS = 11;
inline constexpr uint32_t DT_COMP_HOUR_BIT_MASK = 31;
inline constexpr int DT_COMP_DAY_BIT_POS = 16;
inline constexpr uint32_t DT_COMP_DAY_BIT_MASK = 31;
inline constexpr int DT_COMP_MONTH_BIT_POS = 21;
inline constexpr uint32_t DT_COMP_MONTH_BIT_MASK = 15;
inline constexpr int DT_COMP_YEAR_BIT_POS = 25;
inline constexpr uint32_t DT_COMP_YEAR_BIT_MASK = 127;

// Each field masked to its width; the second is halved (an odd second loses 1), milliseconds
// dropped. 0 for a null record.
uint32_t CompressDateTime(const DateTime_t *pDateTime);
// The second is the field x 2, uMSecond 0. False (nothing written) for a null record.
bool DeCompressDateTime(DateTime_t *pDateTime, uint32_t uCompDateTime);

// The time of day as the decimal number HHMMSS.
int Get_VKR_TimeVal(const QDateTime &DT);
// 2000-01-01 at the time of day HHMMSS; nothing when that is no valid time (hour 24 or more,
// minute or second 60 or more).
std::optional<QDateTime> Get_DateTime_TimeVal(uint32_t DT);

// Time-slice output bytes: bit 7 shows the slice on the display, the low 7 bits name the output.
QString GetTimeSliceOutputDispLcd(int Ind);
QString GetTimeSliceOutputTypeStr(int Ind);
int GetTimeSliceOutputTypeInd(const QString &Str);

// Milliseconds for one character (10 bits) to a device on a logger port; 9600 baud unless the
// device is on COM1 or COM2 with a known baud index.
double GetDevDescTransTime_ms(const DeviceDesc_t *pDevEntry, const tVKR_GeneralSettings *pGenSettings);
// Bytes of a register value of the logger's Modbus data type.
int GetNumBytesModbusReq(uint8_t uModbusRegType);
// Input range in volts of a PT100 input for its excitation current; 2.048 otherwise.
double GetAdcInputRange(const ChannelDesc_t *pChannelEntry);
// The resolution of one converter step or count after the pre-scale gain, shown in the user's
// locale without group separators ("1mV/LSB", "500µV/LSB"); empty for a null channel, an input
// without a resolution or a pre-scale gain of 0.
void GetAfterPreScaleUnit(const ChannelDesc_t *ChDescPtr, QString &sUnit);

// Dotted IPv4 form, the first number from bits 24-31.
QString IP_Val_2_Str(uint32_t uIP);
// The reverse: up to four decimal parts of 0 to 255 (missing ones stay 0, parts after the fourth are
// ignored); an empty text is 0. A part that is no number or above 255 refuses the whole text: the
// answer is 0 and *ok false.
uint32_t Str_2_IP_Val(const QString &sStr, bool *ok = nullptr);
