#pragma once
// Which of the logger's 52 screw terminals belong to a selected channel or device: signal
// terminals with their signal names, sensor-supply terminals with their voltage.

#include "logger/model/VkrTypes.h"

#include <QString>

#include <array>

inline constexpr int VKR_NUM_TERMINALS = 52;

enum enTerminalMark : int { enTerminal_NONE = 0, enTerminal_SIGNAL = 1, enTerminal_SUPPLY = 2 };

struct TTerminalMarks {
    std::array<int, VKR_NUM_TERMINALS> iaSelTerminal{};       // terminal n at index n - 1
    std::array<QString, VKR_NUM_TERMINALS> slSelTerminalDesc;  // label under the number
    bool bCOM2_HalfDuplex = false;                             // draw the half-duplex bridges

    int mark(int iTerminal) const { return iaSelTerminal[static_cast<std::size_t>(iTerminal - 1)]; }
    const QString &label(int iTerminal) const { return slSelTerminalDesc[static_cast<std::size_t>(iTerminal - 1)]; }
};

// Whether the 12 V sensor supply of the COM ports is on: a channel on input 17 of a sensor on COM1
// or COM2 has a supply 1..6, or the general settings' supply is 1..6.
bool IsSensVoltFor_COM_conf(const tChannelDescList *pChList, const tDeviceDescList *pDevList,
                            const tVKR_GeneralSettings *pGenSett);

// The marks for a channel node (iChInd, -1), a device node (-1, iDevInd) or a root node (-1, -1).
// The supply terminals of every channel are marked in each case; without lists nothing is marked
// but the general settings' time-slice outputs and COM supply.
TTerminalMarks ComputeTerminalMarks(int iChInd, int iDevInd, const tChannelDescList *pChList,
                                    const tDeviceDescList *pDevList, const tVKR_GeneralSettings *pGenSett);
