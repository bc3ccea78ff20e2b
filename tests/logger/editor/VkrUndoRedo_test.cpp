#include "logger/editor/VkrUndoRedo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Configurations are told apart by the first letter of the station name.
void SetName(TConfigState &s, char c)
{
    s.Cfg_PC.genSett.uStationName[0] = static_cast<uint8_t>(c);
}

char Shown(const TConfigState &s)
{
    return static_cast<char>(s.Cfg_PC.genSett.uStationName[0]);
}

std::string History(const TConfigState &s)
{
    std::string h;
    for (const TVkrConfig &c : s.aUndoRedo)
        h += static_cast<char>(c.genSett.uStationName[0]);
    return h;
}

// Runs steps the way the window does: a letter is an edit (or a load) ending in a refresh of the
// marks, '<' and '>' are the Undo and Redo buttons, each followed by the window's rebuild.
std::string RunSteps(TConfigState &s, const std::string &steps)
{
    std::string shown;
    for (char step : steps) {
        if (step == '<')
            UndoStep(s);
        else if (step == '>')
            RedoStep(s);
        else
            SetName(s, step);
        MaintainUndoRedoLists(s);
        shown += Shown(s);
    }
    return shown;
}

struct TUndoCase {
    const char *steps;
    const char *shown;  // working copy after each step
    const char *history;
    int index;
    bool undo, redo;  // button states at the end
};

void PrintTo(const TUndoCase &c, std::ostream *os)
{
    *os << c.steps;
}

class UndoRedoSequence : public ::testing::TestWithParam<TUndoCase>
{
};

TEST_P(UndoRedoSequence, StepsThroughDistinctStatesInTheOrderTheyFirstAppeared)
{
    const TUndoCase &c = GetParam();
    TConfigState s;
    EXPECT_EQ(RunSteps(s, c.steps), c.shown);
    EXPECT_EQ(History(s), c.history);
    EXPECT_EQ(s.iUndoRedoIndex, c.index);
    const TUndoRedoButtons b = UndoRedoButtonStates(s);
    EXPECT_EQ(b.undoEnabled, c.undo);
    EXPECT_EQ(b.redoEnabled, c.redo);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoRedoSequence,
    ::testing::Values(
        // An edit after Undo is appended after the newest state; Undo from it shows that one.
        TUndoCase{"ABC<D<", "ABCBDC", "ABCD", 2, true, true},
        // Editing back to a recorded state records nothing and keeps the index, so the next Undo
        // shows the same state once more.
        TUndoCase{"ABCB<<", "ABCBBA", "ABC", 0, false, true},
        // A load is recorded like an edit; Undo goes back to what was shown before it.
        TUndoCase{"AL<", "ALA", "AL", 0, false, true},
        TUndoCase{"ABC<<>>>", "ABCBABCC", "ABC", 2, true, false},
        TUndoCase{"A<>", "AAA", "A", 0, false, false},
        TUndoCase{"AAA", "AAA", "A", 0, false, false}));

TEST(UndoRedo, StepsReportWhetherAnythingHappened)
{
    TConfigState s;
    EXPECT_FALSE(UndoStep(s));
    EXPECT_FALSE(RedoStep(s));
    RunSteps(s, "AB");
    EXPECT_FALSE(RedoStep(s));
    EXPECT_TRUE(UndoStep(s));
    EXPECT_EQ(Shown(s), 'A');
    EXPECT_FALSE(UndoStep(s));
    EXPECT_TRUE(RedoStep(s));
    EXPECT_EQ(Shown(s), 'B');
}

TEST(UndoRedo, CompareFindsTheLowestEqualSnapshotOrNone)
{
    TConfigState s;
    EXPECT_EQ(Compare_Cfg_UndoRedoLists(s), -1);
    RunSteps(s, "ABC");
    SetName(s, 'B');
    EXPECT_EQ(Compare_Cfg_UndoRedoLists(s), 1);
    // A difference deep in the channel list is a state of its own.
    s.Cfg_PC.channels[99].uDummyBytes[4] = 1;
    EXPECT_EQ(Compare_Cfg_UndoRedoLists(s), -1);
}

struct TButtonCase {
    int count, index;
    bool undo, redo;
};

TEST(UndoRedo, ButtonStatesFollowIndexAndLength)
{
    const TButtonCase cases[] = {
        {0, -1, false, false}, {0, 0, false, false}, {1, 0, false, false}, {3, -1, false, false},
        {3, 0, false, true},   {3, 1, true, true},   {3, 2, true, false},
    };
    for (const TButtonCase &c : cases) {
        TConfigState s;
        s.aUndoRedo.resize(static_cast<std::size_t>(c.count));
        s.iUndoRedoIndex = c.index;
        const TUndoRedoButtons b = UndoRedoButtonStates(s);
        EXPECT_EQ(b.undoEnabled, c.undo) << c.count << "/" << c.index;
        EXPECT_EQ(b.redoEnabled, c.redo) << c.count << "/" << c.index;
    }
}

TEST(UndoRedo, HistoryKeepsTheNewestThousandStatesAndDropsTheOldest)
{
    TConfigState s;
    const int total = VKR_UNDO_MAX_SNAPSHOTS + 1;
    for (int i = 0; i < total; ++i) {
        s.Cfg_PC.genSett.sVar1 = i;
        MaintainUndoRedoLists(s);
    }
    ASSERT_EQ(s.aUndoRedo.size(), static_cast<std::size_t>(VKR_UNDO_MAX_SNAPSHOTS));
    EXPECT_EQ(s.iUndoRedoIndex, VKR_UNDO_MAX_SNAPSHOTS - 1);
    EXPECT_EQ(s.aUndoRedo.front().genSett.sVar1, 1);
    EXPECT_EQ(s.aUndoRedo.back().genSett.sVar1, total - 1);

    // Every kept state is its own step back.
    int steps = 0;
    while (UndoStep(s))
        ++steps;
    EXPECT_EQ(steps, VKR_UNDO_MAX_SNAPSHOTS - 1);
    EXPECT_EQ(s.Cfg_PC.genSett.sVar1, 1);

    // The dropped state is new again.
    s.Cfg_PC.genSett.sVar1 = 0;
    MaintainUndoRedoLists(s);
    EXPECT_EQ(s.aUndoRedo.size(), static_cast<std::size_t>(VKR_UNDO_MAX_SNAPSHOTS));
    EXPECT_EQ(s.aUndoRedo.back().genSett.sVar1, 0);
    EXPECT_EQ(s.iUndoRedoIndex, VKR_UNDO_MAX_SNAPSHOTS - 1);
}

}  // namespace
