#pragma once
// The configuration window's state as plain values, shared by its editing and its transfer side:
// the working copy and the logger's copy of the model, the undo history, the data behind the tree
// nodes, the selection, the guards that keep handlers from reacting to the window's own control
// updates, the life-cycle flags, the CRCs and the job fields. No widgets live here, so the editing
// rules and the jobs run and test without the window.

#include "logger/model/TVkrConfig.h"
#include "logger/model/VkrTypes.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The tree stands for at most 10 devices, 100 channels and the fixed I/O-channels root.
inline constexpr int VKR_TREE_NODE_DATA_COUNT = 111;
// Undo snapshots kept at most (one is about 35 KB); the oldest goes first.
inline constexpr int VKR_UNDO_MAX_SNAPSHOTS = 1000;
inline constexpr int VKR_TIME_SLICE_ROWS = 5;
inline constexpr int VKR_TIME_SLICE_COLS = 5;

struct TConfigState {
    // Working copy, edited by the user.
    TVkrConfig Cfg_PC;
    // As last read from the logger or loaded from a file: the reference of the difference marks.
    TVkrConfig Cfg_Logger;

    tDeviceDescList &DeviceDescList_PC() { return Cfg_PC.devices; }
    tChannelDescList &ChannelDescList_PC() { return Cfg_PC.channels; }
    tVKR_GeneralSettings &GeneralSettings_PC() { return Cfg_PC.genSett; }
    tDeviceDescList &DeviceDescList_Logger() { return Cfg_Logger.devices; }
    tChannelDescList &ChannelDescList_Logger() { return Cfg_Logger.channels; }
    tVKR_GeneralSettings &GeneralSettings_Logger() { return Cfg_Logger.genSett; }

    // One snapshot holds devices, channels and general settings together, so the three parts of
    // the history always have the same length. -1: no snapshot.
    std::vector<TVkrConfig> aUndoRedo;
    int32_t iUndoRedoIndex = -1;

    // Entries point into Cfg_PC; a node that stands for neither a device nor a channel has none.
    std::array<DevChNodeData_t, VKR_TREE_NODE_DATA_COUNT> DevChTreeNodeData{};
    int32_t iDevDescInd = -1;
    int32_t iChDescInd = -1;

    bool bUpdateGenSettingsView = false;
    bool bGlobUpdateChSettings = false;
    bool bUpdateDevDescView = false;

    bool bVKR_Dev_Available = false;
    bool bVKR_ReadCfg = false;
    bool bOnFirstShowReadSettings = false;
    bool bFirstStart = true;

    // Every real number the window shows or reads has '.' as its decimal separator.
    QLocale formatSettings = QLocale::c();
    uint8_t uLast_ChOutUnit_Index = 255;
    // Per cell of the time-slice grid: the working and the logger's value differ.
    std::array<std::array<bool, VKR_TIME_SLICE_COLS>, VKR_TIME_SLICE_ROWS> bTSlices{};

    // CRC of the text on the configuration-text page and the one the logger reports.
    uint16_t wCRC_PC = 0xFFFF;
    uint16_t wCRC_LOGGER = 0xFFFF;
    QStringList VkrCfgTextLines;

    // Job engine: the job on hand, its step, and the lists the jobs collect and send.
    int32_t iCFG_Cmd = 0;
    int32_t bCFG_Cmd_State = 0;
    QStringList slLoggerStatus;
    QStringList slLoggerCfg_LC;
    QStringList slLoggerCmds;
    QStringList slLoggerCalCmds;
    // Calibration: the record of the calibration in progress, and the grid value (even: a row's
    // gain, odd: its offset) the next read-back answer fills.
    tVKR_Cal_Struct aCalVal;
    int32_t iAnalogCalParaIndex = 0;
    bool bOnlineMode = false;
    bool bOM_CmdDone = true;
    int32_t iWriteReadComTickCount = 0;
};

// Marks all 10 device slots free (type 1); the other bytes stay.
int DeInitDevDescList(tDeviceDescList &devices);
// Marks all 100 channel slots free (type 0, ADC channel 0, no device link); the other bytes stay.
int DeInitChDescList(tChannelDescList &channels);
