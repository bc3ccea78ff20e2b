/*
 * Copies the ticked settings of one channel to the other input channels of its device and adds or
 * deletes their MIN and MAX channels to match the source. CopyChSettingsToDevice checks its input,
 * notes the storing interval of the source's MAX channel, then takes one unvisited target after
 * another, marks it and applies the settings. Deleting a channel shifts the slots above it, so the
 * pass corrects the source and target slots and keeps its visited marks by channel instead of by
 * slot. Slot numbers and references taken before such a step must not be used after it.
 */
#include "logger/editor/VkrCopyChSettings.h"

#include "logger/editor/VkrChannelDeletion.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/model/ScalingPolynomial.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/VkrDescHelpers.h"

#include <algorithm>
#include <vector>

namespace {

// A range test on the enumeration, so an input added between the two ends counts as a copy input
// too.
bool IsCopyInput(uint8_t adc)
{
    return adc >= enAdcCh_extADC_0 && adc <= enAdcCh_COMMON_SENSOR;
}

// A negative link type means that the channel has no base channel.
bool IsDerived(const tChannelDescList &channels, int slot)
{
    return GetLinkChType(&channels, slot) >= 0;
}

bool IsMeanValCh(const tChannelDescList &channels, int slot)
{
    return IsVkrChMeanVal(channels[slot].uChType, GetLinkChType(&channels, slot));
}

bool IsExValCh(const tChannelDescList &channels, int slot)
{
    return IsVkrChExVal(channels[slot].uChType, GetLinkChType(&channels, slot));
}

// Value, scale byte, unit and inversion of a coefficient are copied together, so that no
// coefficient ends up mixed from two channels.
void CopyPolynom(ChannelDesc_t &to, const ChannelDesc_t &from)
{
    for (const PolynomCoefficientDef &c : PolynomCoefficients) {
        to.*c.value = from.*c.value;
        to.*c.scaleByte = from.*c.scaleByte;
        to.*c.unit = from.*c.unit;
        to.*c.invert = from.*c.invert;
    }
}

// Keeps every slot's identity through the pass: a slot's tag is the channel it held when the pass
// began (0..99), or a fresh number for a channel the pass added or a slot a deletion freed.
class TSlotTags
{
public:
    // At the start slot and tag are equal. The visited marks are indexed by tag and grow with each
    // fresh one.
    TSlotTags()
    {
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            m_tags.push_back(i);
        m_visited.assign(MAX_NUM_CHANNELS, false);
    }
    int Tag(int slot) const { return m_tags[slot]; }
    bool Visited(int slot) const { return m_visited[m_tags[slot]]; }
    void Visit(int slot) { m_visited[m_tags[slot]] = true; }
    // The free slot's old tag is replaced, so the new channel counts as unvisited and can become a
    // target later in the pass.
    void Added(int slot) { m_tags[slot] = Fresh(); }
    // Has to mirror the shift in the channel list. Deleting slot 4 brings the tag of slot 5 to
    // slot 4, and the last slot gets a fresh tag.
    void Deleted(int slot)
    {
        m_tags.erase(m_tags.begin() + slot);
        m_tags.push_back(Fresh());
    }

private:
    // The first fresh tag is 100, one past the tags of the original slots, so it cannot be
    // confused with a slot in the tree.
    int Fresh()
    {
        m_visited.push_back(false);
        return static_cast<int>(m_visited.size()) - 1;
    }
    std::vector<int> m_tags;
    std::vector<bool> m_visited;
};

// State of one pass. The list, devices, tree and choice are held by reference and must outlive it.
struct TCopyPass {
    TCopyPass(tChannelDescList &c, const tDeviceDescList &d, const TVkrTree &t, const TCopyChSettingsChoice &ch,
              bool bMinChecked, bool bMaxChecked, int src)
        : channels(c), devices(d), tree(t), choice(ch), bMin(bMinChecked), bMax(bMaxChecked), source(src)
    {
    }

    tChannelDescList &channels;
    const tDeviceDescList &devices;
    const TVkrTree &tree;
    const TCopyChSettingsChoice &choice;
    bool bMin;
    bool bMax;
    // The current slot of the source, which Deleted moves along; it can differ from the slot the
    // caller passed.
    int source;
    // The source's MAX channel's storing interval, when that channel is on an input 1..17.
    int exStoreInt = -1;
    TSlotTags tags;
    bool bDerivedHandled = false;

    // The one-byte settings, each with its tick.
    struct TByteSetting {
        bool TCopyChSettingsChoice::*flag;
        uint8_t ChannelDesc_t::*field;
    };
    // The byte settings are split into three groups because Apply writes them at different
    // moments.
    static constexpr TByteSetting DigitsAndMeasInt[] = {
        {&TCopyChSettingsChoice::bTotalDigits, &ChannelDesc_t::uTotDigits},
        {&TCopyChSettingsChoice::bPostDigits, &ChannelDesc_t::uPostDigits},
        {&TCopyChSettingsChoice::bMeasInt, &ChannelDesc_t::uMeasInt}};
    static constexpr TByteSetting ArchivingAndActive[] = {
        {&TCopyChSettingsChoice::bArchiving, &ChannelDesc_t::uArchiving},
        {&TCopyChSettingsChoice::bActive, &ChannelDesc_t::uActive}};
    static constexpr TByteSetting WebCtrlType[] = {
        {&TCopyChSettingsChoice::bWebCtrlType, &ChannelDesc_t::uWebCtrlType}};

    template <std::size_t N>
    void CopyBytes(ChannelDesc_t &to, const ChannelDesc_t &from, const TByteSetting (&settings)[N]) const
    {
        for (const TByteSetting &s : settings)
            if (choice.*s.flag)
                to.*s.field = from.*s.field;
    }

    // The device is read from the source's current slot, so source must be up to date before this
    // is called.
    bool IsTarget(int slot) const
    {
        const ChannelDesc_t &ch = channels[slot];
        return slot != source && ch.uChType != enChType_NONE &&
               ch.uDevDescIndex == channels[source].uDevDescIndex && IsCopyInput(ch.uAdcChannel);
    }

    int NextTarget() const
    {
        // The search starts at slot 0 again for every target, because additions and deletions may
        // have changed the slots below the last one.
        for (int slot = 0; slot < MAX_NUM_CHANNELS; ++slot)
            if (!tags.Visited(slot) && IsTarget(slot))
                return slot;
        return -1;
    }

    // A deletion below a slot moves it down by one.
    void Deleted(const std::vector<int> &deleted, int &target)
    {
        // Each index is applied to the list as the preceding deletions left it. With the source at
        // 8 and the target at 6, deleting slot 5 gives 7 and 5.
        for (int d : deleted) {
            tags.Deleted(d);
            if (d < source)
                --source;
            if (d < target)
                --target;
        }
    }

    // Brings one derived channel of the target, MIN or MAX, in line with its check box; nothing
    // happens if it already matches. The target is passed by reference because a deletion can move
    // it.
    void AdjustDerived(int &target, bool bWanted, int attribute)
    {
        const bool isMin = attribute == ADD_CH_MIN;
        const int present = isMin ? Is_MIN_ChVal_Configured(channels, target)
                                  : Is_MAX_ChVal_Configured(channels, target);
        if (bWanted && present < 0) {
            // Tree nodes carry the slots as they were when the pass began.
            const int tag = tags.Tag(target);
            // A tag of 100 or more belongs to a channel that the tree does not know, so no group
            // is looked up for it.
            const auto group = tag < MAX_NUM_CHANNELS ? AddChGroupOfChannel(tree, tag) : std::nullopt;
            const int added = AddCh(channels, devices, group, -1, attribute, target);
            // A negative result means that no channel was added, so the tags stay as they are.
            if (added >= 0)
                tags.Added(added);
        } else if (!bWanted && present >= 0 && present != source) {
            // The shown channel never goes, even when it is this target's derived channel.
            Deleted(DelChannel2(channels, isMin, !isMin, target), target);
        }
    }

    void Apply(int target)
    {
        // A copy, not a reference: the MIN and MAX step can shift the list, and a reference would
        // then show another channel's settings.
        const ChannelDesc_t from = channels[source];
        ChannelDesc_t &to = channels[target];
        CopyBytes(to, from, DigitsAndMeasInt);
        // The interval conditions see the target's own type, before a type is copied.
        if (choice.bStoreIntMean && IsMeanValCh(channels, target))
            to.uCalcInt = from.uCalcInt;
        if (choice.bStoreIntEx && exStoreInt >= 0 && IsExValCh(channels, target))
            to.uCalcInt = static_cast<uint8_t>(exStoreInt);
        // A type is copied only between channels of their own: a derived channel keeps its MIN
        // or MAX type, and a shown MIN or MAX channel never turns a base channel into one.
        if (choice.bChType && !IsDerived(channels, target) && !IsDerived(channels, source))
            to.uChType = from.uChType;
        CopyBytes(to, from, ArchivingAndActive);
        if (choice.bPrescale)
            to.sPreScaleGain = from.sPreScaleGain;
        // Looks at the type after a possible copy, so a type just taken over decides whether the
        // target gets derived channels.
        if (choice.bMinMax && IsMeanValCh(channels, target)) {
            // If this deletes a MAX channel below the target, say moving it from 12 to 11, the MIN
            // call already works on 11.
            AdjustDerived(target, bMax, ADD_CH_MAX);
            AdjustDerived(target, bMin, ADD_CH_MIN);
            // Set even if both derived channels already matched and nothing was added or deleted.
            bDerivedHandled = true;
        }
        // Looked up again because the target may have moved; the earlier reference would then
        // write into the neighbouring channel.
        ChannelDesc_t &after = channels[target];
        CopyBytes(after, from, WebCtrlType);
        if (choice.bPolynom)
            CopyPolynom(after, from);
    }
};

}  // namespace

// A new switch has to be added here as well, otherwise ticking it alone makes the copy return at
// once.
bool TCopyChSettingsChoice::Any() const
{
    return bTotalDigits || bPostDigits || bMeasInt || bStoreIntMean || bStoreIntEx || bChType || bPrescale ||
           bPolynom || bWebCtrlType || bMinMax || bArchiving || bActive;
}

TCopyChSettingsResult CopyChSettingsToDevice(tChannelDescList &channels, const tDeviceDescList &devices,
                                             const TVkrTree &tree, int source,
                                             const TCopyChSettingsChoice &choice, bool bMin, bool bMax)
{
    // The range is tested before the slot is read.
    if (source < 0 || source >= MAX_NUM_CHANNELS || channels[source].uChType == enChType_NONE || !choice.Any())
        return {source, false};
    TCopyPass pass(channels, devices, tree, choice, bMin, bMax, source);
    // Read before the loop, since the pass may change the slots. If it stays at -1, the tick for
    // the storing interval of extremes has no effect.
    const int maxCh = Is_MAX_ChVal_Configured(channels, source);
    if (maxCh >= 0 && IsCopyInput(channels[maxCh].uAdcChannel))
        pass.exStoreInt = channels[maxCh].uCalcInt;
    pass.tags.Visit(source);
    for (int target = pass.NextTarget(); target >= 0; target = pass.NextTarget()) {
        // Marked before Apply, which may move the target without telling this loop; marking
        // afterwards could hit the wrong channel.
        pass.tags.Visit(target);
        pass.Apply(target);
    }
    // Returns the slot where the source ended up, which the caller must use from here on.
    return {pass.source, pass.bDerivedHandled};
}
