/*
 * Splits a packed format word into one item index per field and packs the indexes back, both
 * driven by the single table kFields. The position of an entry in that table is also its index in
 * MmCfgItems and in the difference array, so reordering the entries changes what those indexes
 * mean everywhere.
 */
#include "logger/editor/MmCfgWord.h"

#include "logger/model/VkrTables.h"

namespace {

template <const auto &Table>
QStringList Items()
{
    QStringList rows;
    for (int i = 0; i < Table.Count(); ++i)
        rows << Table.Text(i);
    return rows;
}

constexpr std::array<MmCfgField, MM_CFG_FIELD_COUNT> kFields{{
    {"DateFormat_ComboBox", 0, 0x7, &Items<TDateFormat_str>},
    {"TimeFormat_ComboBox", 3, 0x7, &Items<TTimeFormat_str>},
    {"DateSeparator_ComboBox", 6, 0x3, &Items<TDateSep_str>},
    {"TimeSeparator_ComboBox", 8, 0x3, &Items<TTimeSep_str>},
    {"DatePos_ComboBox", 10, 0x1, &Items<TDatePos_str>},
    {"TimePos_ComboBox", 11, 0x1, &Items<TTimePos_str>},
    {"LorixTimeEnable_ComboBox", 12, 0x1, &Items<TLorixTimeEnable_str>},
    {"LorixTimePos_ComboBox", 13, 0x1, &Items<TLorixTimePos_str>},
    {"TeleSepChar_ComboBox", 14, 0xF, &Items<TSepChar_str>},
    {"TeleFraming_ComboBox", 18, 0x7, &Items<TFraming_str>},
}};

}  // namespace

std::span<const MmCfgField> MmCfgFields()
{
    return kFields;
}

// With the word 0x0D the lowest three bits give 5 for DateFormat_ComboBox and the next three give
// 1 for TimeFormat_ComboBox.
MmCfgItems MmCfgItemsOf(uint32_t uWord)
{
    MmCfgItems out;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const MmCfgField &f = kFields[i];
        const auto v = static_cast<int>((uWord >> f.shift) & f.width);
        out.items[i] = v < f.items().size() ? v : 0;
    }
    out.bUseId = (uWord & MM_CFG_USE_ID_BIT) != 0;
    return out;
}

uint32_t MmCfgWordOf(const MmCfgItems &items)
{
    uint32_t w = 0;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // A negative item, such as the -1 of a combo box without a selection, becomes 0; item 9 in
        // a three-bit field is cut to 1.
        const int item = std::max(0, items.items[i]);
        w |= (static_cast<uint32_t>(item) & kFields[i].width) << kFields[i].shift;
    }
    return items.bUseId ? (w | MM_CFG_USE_ID_BIT) : w;
}

std::array<bool, MM_CFG_FIELD_COUNT + 1> MmCfgDifferences(uint32_t uPC, uint32_t uLogger)
{
    std::array<bool, MM_CFG_FIELD_COUNT + 1> out{};
    // XOR leaves exactly the differing bits: 0x08 against 0x10 sets bits 3 and 4, which marks
    // entry 1 alone.
    const uint32_t diff = uPC ^ uLogger;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        out[i] = (diff & (kFields[i].width << kFields[i].shift)) != 0;
    out[MM_CFG_FIELD_COUNT] = (diff & MM_CFG_USE_ID_BIT) != 0;
    return out;
}
