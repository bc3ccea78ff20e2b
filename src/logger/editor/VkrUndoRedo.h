#pragma once
// The configuration window's history of whole configurations: every distinct working copy the
// window has shown is kept once, in the order it first appeared; Undo and Redo step through it.

#include "logger/model/TConfigState.h"

// Lowest snapshot equal to the working copy, or -1.
int Compare_Cfg_UndoRedoLists(const TConfigState &s);
// Appends the working copy unless an equal snapshot exists; beyond VKR_UNDO_MAX_SNAPSHOTS the
// oldest is dropped.
void MaintainUndoRedoLists(TConfigState &s);

struct TUndoRedoButtons {
    bool undoEnabled = false;
    bool redoEnabled = false;
};
TUndoRedoButtons UndoRedoButtonStates(const TConfigState &s);

// Put the previous or next snapshot back into the working copy; false when there is none. The
// window then rebuilds its tree, which finds the restored state and leaves the index.
bool UndoStep(TConfigState &s);
bool RedoStep(TConfigState &s);
