// Undo and redo of every kind of step after the grid's columns or rows changed places: each step
// finds the cells it changed, not the cells that now stand where those were shown.
#include "grid/interact/tests/GridEditingFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/face/CellClearing.h"
#include "platform/ui/Clipboard.h"

namespace {

// Crosses a table of editing steps with a table of layout changes and checks, for each pair, that
// undo restores the stored cells and redo brings back the changed ones. A step's Take works on the
// grid captured when the table was built, while a change's Make is handed the grid and the
// history. Each round refills the shared grid, attaches a fresh history, takes the step, changes
// the layout, then unwinds and replays the whole history. AllCells supplies the snapshots that are
// compared.
struct TStepKind {
    const char* Name;
    std::function<void()> Take;
};

struct TLayoutChange {
    const char* Name;
    std::function<void(TQuillStringGrid&, TQuillGridUndoRedo&)> Make;
};

// Every cell the grid holds, hidden columns included, row by row in the order the columns are
// stored: what the person would get back in a saved file.
std::string AllCells(TQuillStringGrid& Grid)
{
    std::string text;
    for (int row = 0; row < Grid.RowCount(); ++row) {
        for (int col = 0; col < Grid.TotalColCount(); ++col) text += Grid.GetGridCell(col, row) + ",";
        text += "\n";
    }
    return text;
}

// The rectangle is set after the focus, so the whole block is what stays selected and not just its
// corner.
void SelectBlock(TQuillStringGrid& Grid, int Left, int Top, int Right, int Bottom)
{
    Grid.FocusCell(Left, Top, true);
    Grid.SetSelection(TGridRect{Left, Top, Right, Bottom});
}

} // namespace

TEST_F(GridEditingTest, EveryStepIsUndoneAndRedoneInItsOwnCellsAfterTheLayoutChanged)
{
    const TStepKind steps[] = {
        {"typed",
         [this, &g = *Grid] {
             g.FocusCell(2, 2, true);
             Type("Zoe");
             Press(VK_RETURN);
         }},
        {"pasted",
         [&g = *Grid] {
             // Tabs part columns and line breaks part rows, so this 2 by 2 block pasted at column
             // 1, row 3 fills the grid's last two rows.
             Clipboard()->SetAsText("p\tq\r\nr\ts");
             g.FocusCell(1, 3, true);
             g.PasteFromClipboard();
         }},
        {"cleared",
         [&g = *Grid] {
             SelectBlock(g, 2, 1, 3, 2);
             grid::ClearCellTexts(g, g.Selection());
         }},
        {"moved",
         [&g = *Grid] {
             // Anna and Ben leave column 1 and land in column 3 on rows 3 and 4, over 9 and 5, so
             // undo has two places to restore.
             SelectBlock(g, 1, 1, 1, 2);
             g.CutSelectionToClipboard();
             g.FocusCell(3, 3, true);
             g.PasteFromClipboard();
         }},
        {"inserted",
         [this, &g = *Grid] {
             g.Navigation().SetAllowInsertRow(true);
             g.FocusCell(1, 2, true);
             Press(VK_INSERT);
             Type("new");
             Press(VK_RETURN);
         }},
        {"deleted",
         [this, &g = *Grid] {
             g.Navigation().SetAllowDeleteRow(true);
             g.FocusCell(1, 2, true);
             Press(VK_DELETE);
         }},
    };
    const TLayoutChange changes[] = {
        {"column moved to the front", [](TQuillStringGrid& g, TQuillGridUndoRedo&) { g.MoveColumn(3, 1); }},
        {"column moved to the end", [](TQuillStringGrid& g, TQuillGridUndoRedo&) { g.MoveColumn(1, 3); }},
        {"row moved up", [](TQuillStringGrid& g, TQuillGridUndoRedo&) { g.MoveRow(3, 1); }},
        // A sort by a header is a step the program records, as gridview does.
        {"sorted",
         [](TQuillStringGrid& g, TQuillGridUndoRedo& history) {
             // The sort mark must be copied before the direction and column change, because the
             // history needs the old mark as well as the new one. Sorting Qty downwards gives 9,
             // 7, 5, 3.
             g.InitSortXRef();
             const TSortMark before = g.SortMark();
             g.SortSettings().SetDirection(sdDescending);
             g.SortByColumn(3);
             history.RegisterRowOrder(0, g.SortOrigins(), before, g.SortMark());
         }},
        {"column hidden", [](TQuillStringGrid& g, TQuillGridUndoRedo&) { g.HideColumn(1); }},
    };
    for (const TStepKind& step : steps) {
        for (const TLayoutChange& change : changes) {
            SCOPED_TRACE(std::string(step.Name) + ", then " + change.Name);
            // The grid is shared by all rounds and an earlier one may have hidden column 1, so
            // columns are shown again before the counts are set and the cells filled.
            Grid->UnHideColumnsAll();
            Grid->SetColCount(4);
            Grid->SetRowCount(5);
            const char* rows[][4] = {{"", "Name", "City", "Qty"},
                                     {"1", "Anna", "Paris", "7"},
                                     {"2", "Ben", "Oslo", "3"},
                                     {"3", "Cleo", "Rome", "9"},
                                     {"4", "Dan", "Lima", "5"}};
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 4; ++c) Grid->SetCells(c, r, rows[r][c]);
            // Attached only after the fill, so the history starts with the step under test and not
            // with the test's own data.
            TQuillGridUndoRedo history(nullptr);
            Grid->SetUndoRedo(&history);
            const std::string original = AllCells(*Grid);
            step.Take();
            // A step that did nothing would let the undo comparison pass without proving anything.
            ASSERT_NE(AllCells(*Grid), original) << "the step changed nothing";
            change.Make(*Grid, history);
            // Taken after the layout change, so redo must bring back both the step and any
            // reordering of rows. The loops run the history to its ends because a round may record
            // more than one entry.
            const std::string done = AllCells(*Grid);
            while (history.CanUndo()) history.Undo();
            EXPECT_EQ(AllCells(*Grid), original) << "Undo wrote into other cells";
            while (history.CanRedo()) history.Redo();
            EXPECT_EQ(AllCells(*Grid), done) << "Redo wrote into other cells";
            // The history is local to the round, so the grid must let go of it before it is
            // destroyed.
            Grid->SetUndoRedo(nullptr);
        }
    }
}
