#pragma once
// The channel list as a list: adding a channel (new, or the MIN/MAX or sum channel derived from
// another), deleting and moving slots, and keeping derived channels in step with their base. Every
// operation that moves or removes slots rewrites the two link fields and the "Ch" + slot operands
// of the formulas in all 100 slots, so each keeps naming the same channel. These work on the
// working copy only; the window rebuilds its tree afterwards.

#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <optional>

// What AddCh adds: a new channel, or the MIN (first sum) or MAX (second sum) channel of a base.
inline constexpr int ADD_CH_NEW = -1;
inline constexpr int ADD_CH_MIN = 2;
inline constexpr int ADD_CH_MAX = 3;

// New and derived channels only take a free slot below this one (the last two stay for devices).
inline constexpr int ADD_CH_SLOT_LIMIT = 98;

// A name cut so that the suffix still fits the channel name's 16 characters.
QString DerivedName(const QString &baseName, const QString &suffix);
// The lowest free slot below limit, or -1.
int FirstFreeChannelSlot(const tChannelDescList &channels, int limit = MAX_NUM_CHANNELS);
// Stores the two limits as scaled integers, each with its own whole scale byte.
void StoreChLimits(ChannelDesc_t &ch, double dMin, double dMax);

// The group that decides a new channel's input: the role of the node's parent, or of the node
// itself when it is a root. Nothing for a node index outside the tree.
std::optional<TVkrTreeRole> AddChGroup(const TVkrTree &tree, int node);
// The group of a derived channel ("MIN"/"MAX" check boxes): the root above the tree node of the
// base channel. Nothing when no node carries that channel.
std::optional<TVkrTreeRole> AddChGroupOfChannel(const TVkrTree &tree, int channel);
// The device a new channel belongs to: 0 when the node is the "Calculated channels" root itself,
// else the window's selected device.
int AddChDevice(const TVkrTree &tree, int node, int iDevDescInd);
// The input code of a new channel in that group: common sensor under COM1 and COM2, formula under
// "Calculated channels", none elsewhere.
uint8_t AddChAdcCode(TVkrTreeRole group);

// Fills a slot with the defaults of a new channel named "Kanal"/"Channel" + slot.
void LoadChDefValues(ChannelDesc_t &ch, uint8_t device, uint8_t adcChannel, int slot);

// Adds at most one channel in group (nothing without one) for device 0..9 (a free device slot gets
// none). attribute ADD_CH_NEW adds a new channel; ADD_CH_MIN/ADD_CH_MAX add the derived channel of
// channel base, and a device below 0 then means the base channel's device. Returns the filled slot,
// or -1 when nothing was added (also when no slot below 98 is free).
int AddCh(tChannelDescList &channels, const tDeviceDescList &devices, std::optional<TVkrTreeRole> group,
          int device, int attribute, int base = -1);

// Removes slot index 0..99: later slots move down by one, slot 99 becomes free; links to the slot
// become 255, links above it drop by one. A formula operand of the removed slot is left as it was,
// since the window has named that reference before the deletion.
void DeleteCh(tChannelDescList &channels, int index);

enum class MoveChResult { Moved, Unchanged, FormulaTooLong };
// Moves the channel at source to target (both 0..99), the slots between shifting by one; links and
// formula operands follow. Refused (nothing changed) when renumbering would make a formula longer
// than its 128 bytes; overflowSlot then names that channel.
MoveChResult MoveCh(tChannelDescList &channels, int source, int target, int *overflowSlot = nullptr);
// The message for a refused move.
QString MoveChRefusedText(int overflowSlot);

// Target slot of the "up" and "down" buttons for a channel of device 0..9, or -1 when the channel
// is already the device's first (up) or last (down) one, or the selection is out of range.
int ChUpTarget(const tChannelDescList &channels, int device, int index);
int ChDownTarget(const tChannelDescList &channels, int device, int index);

// Gives the MIN and MAX channels of base (where present) its archiving switch.
void ArchivingExVal(tChannelDescList &channels, int base, bool bArchiving);
// Gives every channel derived from base the base's digit counts. True when one changed, so the
// window fills its MIN and MAX pages again.
bool DerivedCh_AdjAttr(tChannelDescList &channels, int base);
