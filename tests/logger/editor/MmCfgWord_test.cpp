#include "logger/editor/MmCfgWord.h"

#include "logger/model/VkrTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(MmCfgWord, FactoryValueDecodesAsDocumentedAndRoundTrips)
{
    const MmCfgItems items = MmCfgItemsOf(DEF_mm_cfg);
    // DD MM YY, HH MM SS, point, double point, date and time at the end, stamp on at the begin,
    // blank separator, CR LF framing, no bus ID.
    EXPECT_EQ(items.items, (std::array<int, 10>{2, 1, 1, 1, 1, 1, 1, 0, 1, 3}));
    EXPECT_FALSE(items.bUseId);
    EXPECT_EQ(MmCfgWordOf(items), DEF_mm_cfg);
    EXPECT_EQ(DEF_mm_cfg, 0xC5D4Au);
}

TEST(MmCfgWord, FieldsWithoutAnItemShowItemZeroAndTheFreeBitsAreLost)
{
    const struct {
        uint32_t word;
        uint32_t stored;
    } cases[] = {
        {DEF_mm_cfg | 0x7, DEF_mm_cfg & ~0x7u},                    // date format 7: "none"
        {(DEF_mm_cfg & ~0x38u) | (6u << 3), DEF_mm_cfg & ~0x38u},  // time format 6: "none"
        {DEF_mm_cfg | 0x80, DEF_mm_cfg & ~0xC0u},                  // bit 7: date separator "Space"
        {DEF_mm_cfg | 0x200, DEF_mm_cfg & ~0x300u},                // bit 9: time separator "Space"
        {(DEF_mm_cfg & ~0x3C000u) | (9u << 14), DEF_mm_cfg & ~0x3C000u},
        {(DEF_mm_cfg & ~0x1C0000u) | (5u << 18), DEF_mm_cfg & ~0x1C0000u},
        {DEF_mm_cfg | 0x7FE00000u, DEF_mm_cfg},  // bits 21-30
        {DEF_mm_cfg | 0x80000000u, DEF_mm_cfg | 0x80000000u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MmCfgWordOf(MmCfgItemsOf(c.word)), c.stored) << std::hex << c.word;
}

TEST(MmCfgWord, DifferencesArePerFieldAndIgnoreTheFreeBits)
{
    EXPECT_EQ(MmCfgDifferences(DEF_mm_cfg, DEF_mm_cfg | 0x7FE00000u), (std::array<bool, 11>{}));
    const auto d = MmCfgDifferences(DEF_mm_cfg, DEF_mm_cfg ^ 0x80000040u ^ (1u << 18));
    EXPECT_EQ(d, (std::array<bool, 11>{false, false, true, false, false, false, false, false, false, true, true}));
}

}  // namespace
