#include "logger/editor/VkrUndoRedo.h"

#include <cstddef>

namespace {

// The general settings are the smallest part and the one most edits touch, so comparing them
// first ends most mismatches early.
bool SameConfig(const TVkrConfig &a, const TVkrConfig &b)
{
    return a.genSett == b.genSett && a.devices == b.devices && a.channels == b.channels;
}

int SnapshotCount(const TConfigState &s)
{
    return static_cast<int>(s.aUndoRedo.size());
}

void RestoreSnapshot(TConfigState &s, int index)
{
    s.iUndoRedoIndex = index;
    s.Cfg_PC = s.aUndoRedo[static_cast<std::size_t>(index)];
}

}  // namespace

int Compare_Cfg_UndoRedoLists(const TConfigState &s)
{
    for (int i = 0; i < SnapshotCount(s); ++i) {
        if (SameConfig(s.aUndoRedo[static_cast<std::size_t>(i)], s.Cfg_PC))
            return i;
    }
    return -1;
}

void MaintainUndoRedoLists(TConfigState &s)
{
    if (Compare_Cfg_UndoRedoLists(s) >= 0)
        return;
    // Each snapshot is a step of its own (the history's sequences rely on it), so the bound drops
    // the oldest rather than merging neighbours.
    if (SnapshotCount(s) >= VKR_UNDO_MAX_SNAPSHOTS)
        s.aUndoRedo.erase(s.aUndoRedo.begin(), s.aUndoRedo.begin() + (SnapshotCount(s) - VKR_UNDO_MAX_SNAPSHOTS + 1));
    s.aUndoRedo.push_back(s.Cfg_PC);
    s.iUndoRedoIndex = SnapshotCount(s) - 1;
}

TUndoRedoButtons UndoRedoButtonStates(const TConfigState &s)
{
    const int count = SnapshotCount(s);
    if (s.iUndoRedoIndex < 0 || count <= 1)
        return {};
    return {s.iUndoRedoIndex != 0, s.iUndoRedoIndex < count - 1};
}

bool UndoStep(TConfigState &s)
{
    if (s.iUndoRedoIndex < 1 || s.iUndoRedoIndex > SnapshotCount(s))
        return false;
    RestoreSnapshot(s, s.iUndoRedoIndex - 1);
    return true;
}

bool RedoStep(TConfigState &s)
{
    if (s.iUndoRedoIndex < 0 || s.iUndoRedoIndex >= SnapshotCount(s) - 1)
        return false;
    RestoreSnapshot(s, s.iUndoRedoIndex + 1);
    return true;
}
