#pragma once
// The calibration rows of the analog inputs and the pure rules of the calibration jobs: the
// command lists, the reading of gain and offset answers and of the logger's measured-value and
// converter lines, the write list of a finished calibration and the calibration log.

#include "logger/model/VkrTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

inline constexpr int VKR_CAL_ROWS = 10;
inline constexpr int VKR_CAL_BUTTONS = 2 * VKR_CAL_ROWS;

// One calibration row of the grid (rows 1 to 10).
struct TVkrCalRow {
    int uAdcChannel;        // input source of the row's channel
    const char *sHeader;    // dialog caption
    const char *sUnit;      // of the reference values in the prompts
    const char *sAdcChName; // how the logger names the converter reading
    const char *sSetupCmd;  // input set-up before measuring, empty for none
};

inline constexpr std::array<TVkrCalRow, VKR_CAL_ROWS> VkrCalRows{{
    {2, "Abgleich Analog IN1 (buffer off)", "mV", "ADC CH2/3 (AIN1)", "AIN1_CFG2"},
    {2, "Abgleich Analog IN1 (buffer on)", "mV", "ADC CH2/3 (AIN1)", "AIN1_CFG1"},
    {3, "Abgleich Analog IN2 (buffer off)", "mV", "ADC CH4/5 (AIN2)", "AIN2_CFG2"},
    {3, "Abgleich Analog IN2 (buffer on)", "mV", "ADC CH4/5 (AIN2)", "AIN2_CFG1"},
    {4, "Abgleich Analog IN3 (buffer off)", "mV", "ADC CH6/7 (AIN3)", "AIN3_CFG2"},
    {4, "Abgleich Analog IN3 (buffer on)", "mV", "ADC CH6/7 (AIN3)", "AIN3_CFG1"},
    {1, "Abgleich PT100", "°C", "ADC CH0/1 (PT100)", ""},
    {5, "Abgleich rel. Feuchte", "mV", "ADC CH4/5 (REL-HUM)", ""},
    {6, "Abgleich Batteriespannung", "mV", "ADC CH6/7 (12V)", ""},
    {7, "Abgleich Batteriestrom", "A", "ADC CH2/3 (Bat. curr.)", ""},
}};

// Row 1 to 10; nothing for any other number.
const TVkrCalRow *VkrCalRow(int row);
// "1. Referenzwert (mV):" and "2. Referenzwert (mV):" with the row's unit.
QString CalRefPrompt(int row, int point);

// Button k serves row k / 2 + 1: even k sets the row's defaults, odd k calibrates it.
inline int CalButtonRow(int k)
{
    return k / 2 + 1;
}
inline bool IsCalDefaultButton(int k)
{
    return k % 2 == 0;
}

// The reads of all rows' gains and offsets, gain before offset, row by row.
QStringList CalReadAllCmds();
// The read-back of one row.
QStringList CalReadRowCmds(int row);
// Unlock, the default gain and offset of the rows from first to last, lock.
QStringList CalDefaultCmds(const QString &codeA, int firstRow, int lastRow);
// Unlock, the row's input set-up, lock; empty for a row without set-up.
QStringList CalSetupCmds(const QString &codeA, int row);

// A gain or offset answer as its cell shows it: the gain / 1,000,000 with six decimals, the offset
// as the signed low 32 bits; "?" for an answer without a blank, which carries no value.
QString CalGainCellText(const QByteArray &answer);
QString CalOffsetCellText(const QByteArray &answer);

// Cut trailing characters other than digits, "." and blank, keeping at least one character.
void DelNoNumberChars(QString &text);
void DelLeadingSpaces(QString &text);

// The logger's measured value of the channel: the number after the ":" that follows its name, up
// to the next CR; nothing when the bytes do not name the channel with a ":" after it.
std::optional<double> ParseCalMeasuredValue(const QByteArray &received, const QString &sChName);
// The converter reading: LSB and 0.1 uV after the ":" that follows its name. Found without a
// blank between the two numbers, both stay as they were (still a found line).
bool ParseCalAdcValues(const QByteArray &received, const QString &sAdcChName, double &dLsb, double &dUv);

// The write of a finished calibration: unlock, the row's gain key + round(gain x 1,000,000), its
// offset key + round(offset) as an unsigned 32-bit pattern, lock. These carry the link's bus ID.
// Empty before step 1 or for results that have no integer form.
QStringList GenerateCalCmdList(const tVKR_Cal_Struct &cal, const QString &codeA);

// The lines the calibration log gets at the record's step (1, 4, 5, 9, 10), none at others.
QStringList CalLogLines(const tVKR_Cal_Struct &cal);
