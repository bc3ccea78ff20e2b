#pragma once
// Archive numbers and instantaneous-value register addresses that the configuration text carries.
// The logger keeps one mean-value (AV) and one extreme-value (EX) archive per storing interval; the
// writer merges what the editor may have spread over several numbers and numbers them afresh.

#include "logger/model/VkrTypes.h"

#include <QStringList>

// First register of the logger's instantaneous-value map; each channel takes three registers.
inline constexpr uint16_t MDB_INST_VAL_FIRST_REG = 35001;
inline constexpr uint16_t MDB_INST_VAL_REGS_PER_CH = 3;
inline constexpr uint16_t MDB_REG_ADDR_NONE = 65535;
inline constexpr uint8_t ARCH_INDEX_NONE = 255;

// Collects the archive numbers in use per interval and returns one message per interval and kind
// whose channels carry more than one number (in interval order, AV before EX). Channels that
// belong to neither archive get ARCH_INDEX_NONE.
QStringList SurveyArchiveNumbers(tChannelDescList &channels);

// Gives all mean-value channels of one interval one AV number and all extreme-value channels one
// EX number, intervals with archived channels first, in ascending interval order.
void RenumberArchives(tChannelDescList &channels);

// Archived channels that are not derived extremes get consecutive register addresses.
void AssignModbusAddresses(tChannelDescList &channels);
