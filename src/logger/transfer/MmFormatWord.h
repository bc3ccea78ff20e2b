#pragma once
// Decoding of the output telegram format word (uPara_mm_CFG of the general settings): separator,
// framing, date and time patterns and where date, time and the visualisation program's time stamp
// stand. Bit numbers count from 0, the least significant bit.

#include <QString>

#include <cstdint>

// Bits 14-17: the separator character and its name (code 0 "None", blank, ";", ",", tab; 5 to 15
// blank).
void GetSepCharTele__mm_CFG(uint32_t uVal, char &cChar, QString &sName, bool bGerman);
// Bits 18-20: the framing start (STX for 1 and 5 to 7, else empty) and end strings and names.
void GetFramingStartStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt);
void GetFramingEndStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt);
// Bits 0-2, 3-5: the date and time patterns; format 0 leaves both arguments unchanged.
void GetDateStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt, bool bGerman);
void GetTimeStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt, bool bGerman);
// Bits 6-7 and 8-9: blank for 0, else "." (date) and ":" (time).
char GetSepCharDate__mm_CFG(uint32_t uCFG);
char GetSepCharTime__mm_CFG(uint32_t uCFG);
// Bit 12 set: time stamp on; bit 13 clear: at the start; bits 10, 11 clear: date, time at the begin.
bool GetLorixTimeEnable__mm_CFG(uint32_t uCFG);
bool GetLorixTimeStartPos__mm_CFG(uint32_t uCFG);
bool GetDateBeginPos__mm_CFG(uint32_t uCFG);
bool GetTimeBeginPos__mm_CFG(uint32_t uCFG);
