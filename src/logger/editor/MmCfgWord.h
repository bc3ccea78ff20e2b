#pragma once
// The fields of the output telegram format word (uPara_mm_CFG) as the format dialog edits them:
// where each field sits, which combo box shows it and which items it has. Bits 21 to 30 are free.

#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

struct MmCfgField {
    const char *control;
    int shift;
    uint32_t width;  // mask of the field before shifting
    QStringList (*items)();
};

inline constexpr int MM_CFG_FIELD_COUNT = 10;
inline constexpr uint32_t MM_CFG_USE_ID_BIT = 0x80000000u;

std::span<const MmCfgField> MmCfgFields();

struct MmCfgItems {
    std::array<int, MM_CFG_FIELD_COUNT> items{};
    bool bUseId = false;
};

// The item each field shows: its bits, or item 0 when they name no item.
MmCfgItems MmCfgItemsOf(uint32_t uWord);
// The word built from the items, each cut to its field; the free bits are 0.
uint32_t MmCfgWordOf(const MmCfgItems &items);
// Per field: its bits differ between the two words (the free bits are not compared); the last
// entry is the bus-ID bit.
std::array<bool, MM_CFG_FIELD_COUNT + 1> MmCfgDifferences(uint32_t uPC, uint32_t uLogger);
