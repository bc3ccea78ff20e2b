/*
 * Edits an array in which a channel's slot number is also its identity, because base links, wind
 * links and formula operands refer to it. Deleting and moving therefore shift the slots first and
 * then renumber the references with the maps of VkrChannelLinks. Adding takes a free slot and
 * fills it with either the defaults or an altered copy of the base channel. The group and device
 * that adding needs are worked out from the window's tree. A slot is free when its type is
 * enChType_NONE, whatever its other bytes hold.
 */
#include "logger/editor/VkrChannelList.h"

#include "logger/editor/VkrChannelLinks.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/VkrDescHelpers.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool InChannelRange(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

bool InDeviceRange(int index)
{
    return index >= 0 && index < MAX_NUM_DEVICES;
}

// For these base types the two derived channels are a first and a second sum instead of a minimum
// and a maximum.
bool IsSumBase(uint8_t baseType)
{
    return baseType == enChType_COUNTER_DIFF || baseType == enChType_TIME_AMOUNT;
}

ChannelDesc_t DerivedChannel(const ChannelDesc_t &base, int baseSlot, int attribute)
{
    // Starting from a full copy carries over the device, digits, scaling and sensor settings of
    // the base; only what differs is set below.
    ChannelDesc_t ch = base;
    const bool sum = IsSumBase(base.uChType);
    const QString suffix = attribute == ADD_CH_MIN ? (sum ? QStringLiteral("_SUM1") : QStringLiteral("_MIN"))
                                                   : (sum ? QStringLiteral("_SUM2") : QStringLiteral("_MAX"));
    SetChName_ger(&ch, DerivedName(GetChName_ger(&base), suffix));
    SetChName_eng(&ch, DerivedName(GetChName_eng(&base), suffix));
    ch.uChDescIndex = static_cast<uint8_t>(baseSlot);
    // The attribute is stored as the channel type, so ADD_CH_MIN and ADD_CH_MAX double as type
    // codes. A sum of a time amount keeps the base's type instead and can be told from its base
    // only by the link in uChDescIndex.
    ch.uChType = static_cast<uint8_t>(base.uChType == enChType_TIME_AMOUNT ? int{enChType_TIME_AMOUNT} : attribute);
    ch.uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    // A derived value is not shown on the logger's display unless the user asks for it; the offset
    // keeps its flag, as the logger has always had it.
    for (uint8_t ChannelDesc_t::*scale : {&ChannelDesc_t::uGain4_Lcd_Scale, &ChannelDesc_t::uGain3_Lcd_Scale,
                                          &ChannelDesc_t::uGain2_Lcd_Scale, &ChannelDesc_t::uGain1_Lcd_Scale})
        ch.*scale &= LCD_SCALE_MASK;
    return ch;
}

}  // namespace

QString DerivedName(const QString &baseName, const QString &suffix)
{
    // The base name gives way, not the suffix: "Niederschlagsmenge" with "_SUM1" keeps 11
    // characters and becomes "Niederschla_SUM1", 16 in all. A short name is left whole.
    return baseName.left(CH_NAME_LENGTH - suffix.size()) + suffix;
}

int FirstFreeChannelSlot(const tChannelDescList &channels, int limit)
{
    for (int i = 0; i < std::min(limit, MAX_NUM_CHANNELS); ++i)
        if (channels[i].uChType == enChType_NONE)
            return i;
    return -1;
}

void StoreChLimits(ChannelDesc_t &ch, double dMin, double dMax)
{
    // The scale comes first because ScaledInteger needs it to turn the limit into the stored
    // integer.
    ch.uMinVal_Scale = GetGainScaleValue(dMin);
    ch.sMinVal = ScaledInteger(dMin, ch.uMinVal_Scale);
    ch.uMaxVal_Scale = GetGainScaleValue(dMax);
    ch.sMaxVal = ScaledInteger(dMax, ch.uMaxVal_Scale);
}

std::optional<TVkrTreeRole> AddChGroup(const TVkrTree &tree, int node)
{
    if (node < 0 || node >= static_cast<int>(tree.size()))
        return std::nullopt;
    // Goes up one level only, so a channel below a device yields the Device role;
    // AddChGroupOfChannel climbs to the root.
    const int parent = tree[node].parent;
    if (parent >= 0 && parent < static_cast<int>(tree.size()))
        return tree[parent].role;
    return tree[node].role;
}

std::optional<TVkrTreeRole> AddChGroupOfChannel(const TVkrTree &tree, int channel)
{
    const int count = static_cast<int>(tree.size());
    for (int node = 0; node < count; ++node) {
        if (tree[node].role != TVkrTreeRole::Channel || tree[node].iChDescIndex != channel)
            continue;
        int root = node;
        // Parents come before their children, so the walk up always ends.
        while (tree[root].parent >= 0 && tree[root].parent < root)
            root = tree[root].parent;
        return tree[root].role;
    }
    return std::nullopt;
}

int AddChDevice(const TVkrTree &tree, int node, int iDevDescInd)
{
    if (node >= 0 && node < static_cast<int>(tree.size()) && tree[node].role == TVkrTreeRole::Calculated)
        return 0;
    return iDevDescInd;
}

uint8_t AddChAdcCode(TVkrTreeRole group)
{
    switch (group) {
    case TVkrTreeRole::COM1:
    case TVkrTreeRole::COM2:
        return enAdcCh_COMMON_SENSOR;
    case TVkrTreeRole::Calculated:
        return enAdcCh_FORMULA_RPN;
    default:
        return enAdcCh_NONE;
    }
}

void LoadChDefValues(ChannelDesc_t &ch, uint8_t device, uint8_t adcChannel, int slot)
{
    // A free slot still holds the bytes of the channel that was there (a formula, a sensor
    // supply, an archive number); a new channel starts from none of them.
    ch = ChannelDesc_t{};
    SetChName_ger(&ch, QStringLiteral("Kanal%1").arg(slot));
    SetChName_eng(&ch, QStringLiteral("Channel%1").arg(slot));
    ch.uChType = enChType_MEAN;
    ch.uDevDescIndex = device;
    ch.sPreScaleGain = PRE_SCALE_GAIN_MULT;
    // The neutral preset replaces the coefficients that the reset above has wiped.
    const PolynomValues &neutral = PolynomPresetDefault;
    for (int coef = 0; coef < enNumCoefs; ++coef)
        StorePolynomCoefficient(ch, coef, neutral[coef]);
    ch.uTotDigits = 4;
    ch.uPostDigits = 1;
    ch.uAdcChannel = adcChannel;
    // No link has to be set explicitly, because 0 would be a valid link to slot 0.
    ch.uChDescIndex = CH_DESC_INDEX_NONE;
    ch.uCh_WD_WS_DescIndex = CH_DESC_INDEX_NONE;
    ch.uMeasInt = enMeasInt_1s;
    ch.uCalcInt = enStoreInt_1min;
}

// All conditions are checked before a slot is written, so a result of -1 means the list is
// unchanged.
int AddCh(tChannelDescList &channels, const tDeviceDescList &devices, std::optional<TVkrTreeRole> group,
          int device, int attribute, int base)
{
    if (!group)
        return -1;
    const bool derived = attribute == ADD_CH_MIN || attribute == ADD_CH_MAX;
    if (!derived && attribute != ADD_CH_NEW)
        return -1;
    if (derived) {
        if (!InChannelRange(base) || channels[base].uChType == enChType_NONE)
            return -1;
        // Only a derived channel can borrow its device; for a new channel a negative device fails
        // the range check below.
        if (device < 0)
            device = channels[base].uDevDescIndex;
    }
    if (!InDeviceRange(device) || devices[device].uDevType == enDevType_NONE)
        return -1;
    const int slot = FirstFreeChannelSlot(channels, ADD_CH_SLOT_LIMIT);
    if (slot < 0)
        return -1;
    // A derived channel keeps the device and input code copied from its base; group and device
    // served only as conditions. The base is in use and the slot is free, so the two can't be the
    // same.
    if (derived)
        channels[slot] = DerivedChannel(channels[base], base, attribute);
    else
        LoadChDefValues(channels[slot], static_cast<uint8_t>(device), AddChAdcCode(*group), slot);
    return slot;
}

void DeleteCh(tChannelDescList &channels, int index)
{
    if (!InChannelRange(index))
        return;
    // For slot 99 this copies nothing and only the type reset below takes effect.
    std::copy(channels.begin() + index + 1, channels.end(), channels.begin() + index);
    // Slot 99 still holds the bytes of the channel now in slot 98; the type alone marks it free.
    channels[MAX_NUM_CHANNELS - 1].uChType = enChType_NONE;
    RemapChannelLinks(channels, DeletionLinkMap(index));
    // The result can be ignored: a deletion only lowers slot numbers, so no formula gets longer.
    RemapFormulaOperands(channels, DeletionOperandMap(index));
}

MoveChResult MoveCh(tChannelDescList &channels, int source, int target, int *overflowSlot)
{
    if (!InChannelRange(source) || !InChannelRange(target) || source == target)
        return MoveChResult::Unchanged;
    const TSlotMap map = MoveSlotMap(source, target);
    // All work is done on a copy, so a refused move leaves the caller's list untouched.
    tChannelDescList moved = channels;
    // Moving 2 to 5 turns the slots 2, 3, 4, 5 into 3, 4, 5, 2; moving 5 to 2 turns them into 5,
    // 2, 3, 4. This has to agree with MoveSlotMap.
    if (source < target)
        std::rotate(moved.begin() + source, moved.begin() + source + 1, moved.begin() + target + 1);
    else
        std::rotate(moved.begin() + target, moved.begin() + source, moved.begin() + source + 1);
    RemapChannelLinks(moved, map);
    // A formula can grow here, as when "Ch9" becomes "Ch10". The slot returned counts in the moved
    // copy, so the map is searched backwards: after a move from 2 to 5, slot 4 stands for old slot
    // 5.
    const int overflow = RemapFormulaOperands(moved, map);
    if (overflow >= 0) {
        // Name the channel by the slot the user still sees.
        if (overflowSlot)
            *overflowSlot = static_cast<int>(std::find(map.begin(), map.end(), overflow) - map.begin());
        return MoveChResult::FormulaTooLong;
    }
    channels = moved;
    return MoveChResult::Moved;
}

QString MoveChRefusedText(int overflowSlot)
{
    return QCoreApplication::translate("VkrChannelList",
                                       "Der Kanal kann nicht verschoben werden: die Formel von Kanal %1 "
                                       "würde länger als 128 Zeichen.")
        .arg(overflowSlot);
}

int ChUpTarget(const tChannelDescList &channels, int device, int index)
{
    if (!InDeviceRange(device) || !InChannelRange(index))
        return -1;
    const int first = GetFirstChIndex_of_DevDesc(channels, device);
    // One press moves the channel by one slot, whichever device the channel in the neighbouring
    // slot belongs to.
    return first >= 0 && index > first ? index - 1 : -1;
}

int ChDownTarget(const tChannelDescList &channels, int device, int index)
{
    if (!InDeviceRange(device) || !InChannelRange(index))
        return -1;
    const int last = GetLastChIndex_of_DevDesc(channels, device);
    return last >= 0 && index < last ? index + 1 : -1;
}

void ArchivingExVal(tChannelDescList &channels, int base, bool bArchiving)
{
    if (!InChannelRange(base))
        return;
    // A negative slot means that this derived channel doesn't exist.
    for (int derived : {Is_MIN_ChVal_Configured(channels, base), Is_MAX_ChVal_Configured(channels, base)})
        if (derived >= 0)
            channels[derived].uArchiving = bArchiving ? 1 : 0;
}

bool DerivedCh_AdjAttr(tChannelDescList &channels, int base)
{
    if (!InChannelRange(base) || channels[base].uChType == enChType_NONE)
        return false;
    const ChannelDesc_t &b = channels[base];
    bool changed = false;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = channels[i];
        // Skipping the base itself keeps b, a reference into the same list, unchanged during the
        // loop, even if its link names its own slot.
        if (i == base || ch.uChType == enChType_NONE || ch.uChDescIndex != base)
            continue;
        // Comparing first makes the result true only when a digit count really differed.
        if (ch.uTotDigits != b.uTotDigits || ch.uPostDigits != b.uPostDigits) {
            ch.uTotDigits = b.uTotDigits;
            ch.uPostDigits = b.uPostDigits;
            changed = true;
        }
    }
    return changed;
}
