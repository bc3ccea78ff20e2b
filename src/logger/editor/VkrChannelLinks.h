#pragma once
// Renumbering of what points at a channel slot: the base-channel and wind links of every slot and
// the "Ch" + slot operands of the formulas. A slot map gives, for each old slot 0..99, the slot
// that channel now has (CH_DESC_INDEX_NONE: it is gone). Link values of 100 and more are no slot
// and stay as they are.

#include "logger/model/VkrTypes.h"

#include <array>
#include <cstdint>

using TSlotMap = std::array<uint8_t, MAX_NUM_CHANNELS>;

// Deleting slot d: links to it end (255), slots above move down by one.
TSlotMap DeletionLinkMap(int deleted);
// The same for formula operands, except that an operand of the deleted slot keeps its number.
TSlotMap DeletionOperandMap(int deleted);
// Moving a channel from source to target, the slots between shifting by one towards source.
TSlotMap MoveSlotMap(int source, int target);

// Rewrites uChDescIndex and uCh_WD_WS_DescIndex of all 100 slots.
void RemapChannelLinks(tChannelDescList &channels, const TSlotMap &map);

// Rewrites the "Ch" + k operands of every formula (k below 100). All or nothing: when a formula
// would grow past its 128 bytes, no formula changes and the result is that channel's slot; else -1.
int RemapFormulaOperands(tChannelDescList &channels, const TSlotMap &map);
