#pragma once
// Small operations on the logger records: scaled integers and default ranges, the fixed-length
// texts, comparisons of the PC copy with the logger copy, channel captions and queries over the
// device and channel lists. A null record or list is answered with the neutral result stated.

#include "logger/model/VkrTypes.h"

#include <QString>

#include <cstdint>

// ---- Scaled integers and ranges ----

// The largest scale 0..9 that keeps round(dVal x 10^scale) within +-2,000,000,000. A value beyond
// that bound (or not finite) has no such scale: the answer is 0, and callers refuse the value
// (FitsScaledInteger tells them).
uint8_t GetGainScaleValue(double dVal);
bool FitsScaledInteger(double dVal);
// round(dVal x 10^scale), halves to even; the caller has checked FitsScaledInteger.
int32_t ScaledInteger(double dVal, uint8_t scale);
// The real a scaled integer stands for: value / 10^scale (the caller masks off a display flag).
double ScaledIntegerValue(int32_t value, uint8_t scale);

// Sets the limits and their scales from two decimal texts ("." separator). When either text is no
// number (or a number beyond +-2,000,000,000) both limits take the default range of the channel's
// measured-value type and unit; a type without a default range for its unit (a time span in an
// unknown unit) stores both values as read, the bad one as -999,999,999.
void SetChDescMinMax(ChannelDesc_t *pChDesc, const QString &sMin, const QString &sMax);
// The default unit of a measured-value type.
uint8_t Get_TX83_UnitIndex(uint8_t uTX83_Type_Index);

// ---- Fixed-length texts (Windows-1252 bytes, zero padded) ----

int SetChName_ger(ChannelDesc_t *pChEntry, const QString &sText);
int SetChName_eng(ChannelDesc_t *pChEntry, const QString &sText);
int SetChUnit_ger(ChannelDesc_t *pChEntry, const QString &sText);
int SetChUnit_eng(ChannelDesc_t *pChEntry, const QString &sText);
int SetCh_RPN_Formula(ChannelDesc_t *pChEntry, const QString &sText);
QString GetChName_ger(const ChannelDesc_t *pChEntry);
QString GetChName_eng(const ChannelDesc_t *pChEntry);
QString GetChUnit_ger(const ChannelDesc_t *pChEntry);
QString GetChUnit_eng(const ChannelDesc_t *pChEntry);
QString GetCh_RPN_Formula(const ChannelDesc_t *pChEntry);
// Always 16 characters: the name, then blanks.
QString GetChName_ger_MaxLen(const ChannelDesc_t *pChEntry);
QString GetChName_eng_MaxLen(const ChannelDesc_t *pChEntry);
QString GetCfgGuid(const tVKR_GeneralSettings *pGenSettings);
// The 10 description bytes: without bFillBytes every zero byte is skipped (later bytes still
// follow), with it all 10 come, zeros included. A null device leaves sName unchanged.
int GetDescStr(const DeviceDesc_t *pDevEntry, QString &sName, bool bFillBytes);

// ---- PC copy against logger copy ----

bool CompareChNames_ger(const ChannelDesc_t *pChEntry1, const ChannelDesc_t *pChEntry2);
bool Compare_Gain1_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger);
bool Compare_Gain2_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger);
bool Compare_Gain3_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger);
bool Compare_Gain4_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger);
bool Compare_Offset_Unit(const ChannelDesc_t *pPtr_PC, const ChannelDesc_t *pPtr_Logger);

// ---- Captions ----

// Name (German for "DEU", else English) + "     (" + device part + "Channel" + index + ")"; the
// device part is "COM1, <description>, ID=<bus ID>, " (COM2 likewise) or "VKR, " for a device on
// another port, and nothing for a channel without device. Empty for a null list or an index
// outside 0..99.
void GetChDescDetails(const tChannelDescList *pChList, const tDeviceDescList *pDevList, uint8_t uChInd,
                      const QString &sLanguage, QString &sVal);
// The same without the name.
void GetChDescription(const tChannelDescList *pChList, const tDeviceDescList *pDevList, int iChInd, QString &sVal);
// "     (" + "COM1, <description>, ID=<bus ID>" (COM2 likewise, "VKR" on another port) + ")".
void GetChDescription2(const tChannelDescList *pChList, const tDeviceDescList *pDevList, int iChInd, QString &sVal);

// ---- Queries over the lists ----

bool IsVkrChannelInUse(const ChannelDesc_t &ch);
bool IsVkrDeviceSlotUsed(const DeviceDesc_t &dev);
// The lowest channel in use fed by a sensor device (type 5) on the given port; -1 if none.
int Get_First_Ch_Of_ComPort(const tChannelDescList *pChList, const tDeviceDescList *pDevList, uint8_t uComPortNo);
// Sets supply and pre-delay of every such channel; returns how many were changed.
int Set_SensorSupply_4_Channels_Of_ComPort(tChannelDescList *pChList, const tDeviceDescList *pDevList,
                                           uint8_t uComPortNo, uint8_t uSupply, uint8_t uPreDelay);
// The type of the channel this one is derived from; -1 when it is not derived or not in use.
int GetLinkChType(const tChannelDescList *pChList, int iChIndex);
bool IsVkrChMeanVal(uint8_t uChType, int iBaseChType);
bool IsVkrChExVal(uint8_t uChType, int iBaseChType);
int GetNum_WS_Channels(const tChannelDescList *pChList);
int GetNum_WD_Channels(const tChannelDescList *pChList);
// The lowest channel with a type whose input is iAdcChannel; -1 if none.
int GetChListIndexByChType(const tChannelDescList *pChList, int iAdcChannel);
// The lowest used device slot of the type; with iDevBusID >= 0 also of that bus ID, and then with
// iDevCOMPortNo >= 0 also on that port. -1 if none.
int GetDevListIndexByDevType(const tDeviceDescList *pDevList, int iDevType, int iDevBusID, int iDevCOMPortNo);
// Whether sensor supply Index may feed the channel's input.
bool IsSensSupplyValid(int Index, const ChannelDesc_t *pChDescPtr, const DeviceDesc_t *pDevDescPtr);
