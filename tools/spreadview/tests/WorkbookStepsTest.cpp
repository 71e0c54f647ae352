// spreadview's workbook steps: one step for each change or closed group of a sheet's history, in
// the order taken; a new step ends the undone ones; two steps joined are taken as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/spreadview/WorkbookSteps.h"

namespace {

TEST(WorkbookStepsTest, ASheetHistoryTellsOneStepForEachChangeOrGroupThatChangedSomething)
{
    int steps = 0;
    tools::TSheetHistory history([&steps] { ++steps; });
    history.RegisterChange(1, 1, "", "a");
    EXPECT_EQ(steps, 1);
    {
        const TUndoSequence paste(&history);
        history.RegisterChange(1, 2, "", "b");
        history.RegisterChange(1, 3, "", "c");
        // A group nested in the paste (a drag's drop) is part of it.
        const TUndoSequence inner(&history);
        history.RegisterChange(1, 4, "", "d");
    }
    EXPECT_EQ(steps, 2);
    // A Delete on empty cells changes nothing and is no step; a change after it is one.
    { const TUndoSequence nothing(&history); }
    EXPECT_EQ(steps, 2);
    history.RegisterChange(1, 5, "", "e");
    EXPECT_EQ(steps, 3);
}

TEST(WorkbookStepsTest, StepsAreTakenBackAndAgainInOrderAndJoinedStepsAsOne)
{
    std::vector<std::string> played;
    tools::TWorkbookSteps steps;
    const auto add = [&](const std::string& Name) {
        steps.Add({1, Name, [&played, Name] { played.push_back("undo " + Name); },
                   [&played, Name] { played.push_back("redo " + Name); }});
    };
    add("typed");
    add("cut");
    add("paste");
    const int pasted = steps.ToUndo()->Serial;
    steps.JoinLast();
    // The joined step leaves the workbook where the paste did: a save after the cut is not where
    // it stands.
    EXPECT_EQ(steps.ToUndo()->Serial, pasted);
    steps.Undo();
    steps.Undo();
    steps.Redo();
    EXPECT_EQ(played, (std::vector<std::string>{"undo paste", "undo cut", "undo typed", "redo typed"}));
    EXPECT_EQ(steps.ToRedo()->Caption, "cut");
    // A new step ends the cut and paste undone: nothing is left to redo.
    add("renamed");
    EXPECT_EQ(steps.ToRedo(), nullptr);
    EXPECT_EQ(steps.ToUndo()->Caption, "renamed");
    const int renamed = steps.ToUndo()->Serial;
    steps.Clear();
    EXPECT_EQ(steps.ToUndo(), nullptr);
    EXPECT_EQ(steps.ToRedo(), nullptr);
    add("after");
    EXPECT_GT(steps.ToUndo()->Serial, renamed) << "no serial is given twice";
}

} // namespace
