// spreadview's Undo and Redo name the one cell a step changes, and no cell for any other step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/base/GridUndoRedo.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/spreadview/StepCaptions.h"

namespace {

// Takes one grid and one history through changes, undos and redos, and after each compares both
// captions with the pair expected. Every row of the table starts from the state the row before it
// left, so their order matters: a row put in between can shift the captions expected below it. The
// last checks pass a null history, which leaves both captions bare.
TEST(StepCaptionsTest, AStepOfOneCellIsNamedOnEitherSide)
{
    TQuillSpreadGrid grid(nullptr);
    grid.SetColCount(6);
    grid.SetRowCount(6);
    // With one fixed column and one fixed row, column 2, row 3 is B3, while column 0 lies below
    // FixedCols and its change gets no name.
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    TQuillGridUndoRedo history(nullptr);
    history.SetGrid(&grid);
    // Each step in turn, with the captions after it.
    const struct {
        const char* Step;
        std::function<void()> Take;
        const char* Undo;
        const char* Redo;
    } steps[] = {
        {"nothing yet", [] {}, "&Undo", "&Redo"},
        {"B3 typed", [&] { history.RegisterChange(2, 3, "", "5"); }, "&Undo B3", "&Redo"},
        {"B3 undone", [&] { history.Undo(); }, "&Undo", "&Redo B3"},
        {"B3 redone", [&] { history.Redo(); }, "&Undo B3", "&Redo"},
        {"two cells pasted",
         [&] {
             // The group closes as the lambda returns, before the captions are read; ungrouped,
             // the second change would give "&Undo C2".
             const TUndoSequence paste(&history);
             history.RegisterChange(3, 1, "", "x");
             history.RegisterChange(3, 2, "", "y");
         },
         "&Undo", "&Redo"},
        {"the paste undone", [&] { history.Undo(); }, "&Undo B3", "&Redo"},
        {"a row inserted", [&] { history.RegisterRowsInserted(2, 1); }, "&Undo", "&Redo"},
        {"a fixed cell changed", [&] { history.RegisterChange(0, 2, "", "h"); }, "&Undo", "&Redo"},
        {"that change undone", [&] { history.Undo(); }, "&Undo", "&Redo"},
        {"E5 typed over it", [&] { history.RegisterChange(5, 5, "", "7"); }, "&Undo E5", "&Redo"},
    };
    for (const auto& step : steps) {
        step.Take();
        const tools::TStepCaptions captions = tools::StepCaptions(grid, &history);
        EXPECT_EQ(captions.Undo, step.Undo) << step.Step;
        EXPECT_EQ(captions.Redo, step.Redo) << step.Step;
    }
    const tools::TStepCaptions none = tools::StepCaptions(grid, nullptr);
    EXPECT_EQ(none.Undo, "&Undo");
    EXPECT_EQ(none.Redo, "&Redo");
}

} // namespace
