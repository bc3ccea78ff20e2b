/*
 * Builds slot maps for a deletion or a move and applies them to the link fields and formulas of
 * the channel list. A map is indexed by the old slot number, which is what links and operands
 * still hold after the slots themselves have been shifted. Apply a map just once per change, since
 * a second pass would renumber numbers that are already new.
 */
#include "logger/editor/VkrChannelLinks.h"

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace {

TSlotMap Identity()
{
    TSlotMap map{};
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        map[i] = static_cast<uint8_t>(i);
    return map;
}

uint8_t Mapped(const TSlotMap &map, uint8_t link)
{
    // The test keeps 255 (no link) and other values from 100 up from reading past the end of the
    // map.
    return link < MAX_NUM_CHANNELS ? map[link] : link;
}

QByteArray StoredFormula(const ChannelDesc_t &ch)
{
    // A formula that fills the whole array has no zero byte; find then returns the end and all
    // bytes are taken.
    const auto end = std::find(ch.uRPN_Formula.begin(), ch.uRPN_Formula.end(), uint8_t{0});
    return QByteArray(reinterpret_cast<const char *>(ch.uRPN_Formula.data()),
                      static_cast<qsizetype>(end - ch.uRPN_Formula.begin()));
}

// The slot of a token "Ch" + decimal digits naming a slot 0..99.
std::optional<int> OperandSlot(const QByteArray &token)
{
    // "Ch" and one to three digits: "Ch7" and "Ch007" both give 7, while "Ch100" passes here and
    // is turned down by the range test at the end.
    if (token.size() < 3 || token.size() > 5 || !token.startsWith("Ch"))
        return std::nullopt;
    int value = 0;
    for (qsizetype i = 2; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return std::nullopt;
        value = value * 10 + (token[i] - '0');
    }
    return value < MAX_NUM_CHANNELS ? std::optional<int>(value) : std::nullopt;
}

// The formula with every channel operand renumbered; blanks and all other tokens stay as they are.
QByteArray RemappedFormula(const QByteArray &formula, const TSlotMap &map)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < formula.size()) {
        if (formula[i] == ' ') {
            out += ' ';
            ++i;
            continue;
        }
        qsizetype end = formula.indexOf(' ', i);
        if (end < 0)
            end = formula.size();
        const QByteArray token = formula.mid(i, end - i);
        const std::optional<int> slot = OperandSlot(token);
        // Only a changed operand is written anew, so an unchanged "Ch007" keeps its zeros. Without
        // the last test a removed slot would come out as "Ch255". With slot 4 deleted, "Ch5 Ch12
        // +" becomes "Ch4 Ch11 +".
        if (slot && map[*slot] != *slot && map[*slot] != CH_DESC_INDEX_NONE)
            out += "Ch" + QByteArray::number(map[*slot]);
        else
            out += token;
        i = end;
    }
    return out;
}

}  // namespace

TSlotMap DeletionLinkMap(int deleted)
{
    TSlotMap map = Identity();
    for (int k = 0; k < MAX_NUM_CHANNELS; ++k) {
        if (k == deleted)
            map[k] = CH_DESC_INDEX_NONE;
        else if (k > deleted)
            map[k] = static_cast<uint8_t>(k - 1);
    }
    return map;
}

TSlotMap DeletionOperandMap(int deleted)
{
    TSlotMap map = DeletionLinkMap(deleted);
    // Mapping the slot to itself makes RemappedFormula copy the operand as it stands.
    if (deleted >= 0 && deleted < MAX_NUM_CHANNELS)
        map[deleted] = static_cast<uint8_t>(deleted);
    return map;
}

TSlotMap MoveSlotMap(int source, int target)
{
    TSlotMap map = Identity();
    if (source < 0 || target < 0 || source >= MAX_NUM_CHANNELS || target >= MAX_NUM_CHANNELS)
        return map;
    const int step = source < target ? -1 : 1;
    for (int k = std::min(source, target); k <= std::max(source, target); ++k)
        map[k] = static_cast<uint8_t>(k + step);
    // Must follow the loop, which also wrote a shifted value for source. Moving 2 to 5 gives 3 to
    // 2, 4 to 3 and 5 to 4, and this line then sets 2 to 5.
    map[source] = static_cast<uint8_t>(target);
    return map;
}

void RemapChannelLinks(tChannelDescList &channels, const TSlotMap &map)
{
    for (ChannelDesc_t &ch : channels) {
        ch.uChDescIndex = Mapped(map, ch.uChDescIndex);
        ch.uCh_WD_WS_DescIndex = Mapped(map, ch.uCh_WD_WS_DescIndex);
    }
}

int RemapFormulaOperands(tChannelDescList &channels, const TSlotMap &map)
{
    std::array<QByteArray, MAX_NUM_CHANNELS> rewritten;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        if (channels[i].uChType == enChType_NONE)
            continue;
        const QByteArray formula = StoredFormula(channels[i]);
        rewritten[i] = RemappedFormula(formula, map);
        if (rewritten[i].size() > RPN_FORMULA_MAX_LEN)
            return i;
        // An empty entry tells the second loop that this channel needs no writing.
        if (rewritten[i] == formula)
            rewritten[i].clear();
    }
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        if (rewritten[i].isEmpty())
            continue;
        auto &f = channels[i].uRPN_Formula;
        // Clears the rest of a longer old formula, so that the shorter text ends at a zero byte.
        f.fill(0);
        std::copy(rewritten[i].begin(), rewritten[i].end(), f.begin());
    }
    return -1;
}
