// Row and column flags: disjunct row, column and cell selections, modified
// and disabled rows, and the operations on the flagged rows.
#include "grid/tests/QuillGridFixture.h"

#include <functional>
#include <vector>

#include "grid/settings/MouseActions.h"

namespace {

// A grid of eight labelled rows, one of them fixed, with disjunct row selection on is the starting
// point of the tests that follow. They set flags through Flag or the grid's own setters, then act
// on the grid. The outcome is read back through SelectedRows, through the grid's getters, or as
// the text still shown. Because the row labels travel with the rows, a missing label tells which
// row was really removed or hidden. Flags, hidden rows and mouse settings outlast a single step,
// so tests that loop over cases reset them by hand.
class QuillGridRowFlagsTest : public QuillGridTest {
protected:
    // Rows "r0".."r7" in column 0, one fixed row, disjunct row selection.
    void SetUp() override
    {
        QuillGridTest::SetUp();
        FillRows(8);
        Grid->SetFixedRows(1);
        Grid->MouseActions().SetDisjunctRowSelect(true);
    }
    void Flag(std::initializer_list<int> Rows)
    {
        for (int r : Rows) Grid->SetRowSelect(r, true);
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        // Index i follows the order of flagging, not the row number; a negative row ends the list.
        for (int i = 0; Grid->SelectedRow(i) >= 0; ++i) rows.push_back(Grid->SelectedRow(i));
        return rows;
    }
};

TEST_F(QuillGridRowFlagsTest, BadIndexesRaiseTheGridsMessages)
{
    // Turns a call into the text of its exception. A call that throws nothing yields "no error",
    // so a missing check fails the comparison instead of passing unnoticed.
    auto message = [](auto&& Call) {
        try {
            Call();
        } catch (const EQuillGridError& e) {
            return std::string(e.Message());
        }
        return std::string("no error");
    };
    // Reading a row flag names the bad row in the message, writing one does not. With eight rows,
    // 8 is the first index past the end.
    EXPECT_EQ(message([&] { (void)Grid->RowSelect(-1); }), "Invalid row -1 accessed");
    EXPECT_EQ(message([&] { (void)Grid->RowSelect(8); }), "Invalid row 8 accessed");
    EXPECT_EQ(message([&] { Grid->SetRowSelect(8, true); }), "Invalid row accessed");
    EXPECT_EQ(message([&] { Grid->SetRowSelect(-1, true); }), "Invalid row accessed");
    EXPECT_EQ(message([&] { (void)Grid->ColSelect(5); }), "Invalid column accessed");
    EXPECT_EQ(message([&] { Grid->SetColSelect(-1, true); }), "Invalid column accessed");
    EXPECT_EQ(Grid->RowSelectCount(), 0);
}

TEST_F(QuillGridRowFlagsTest, SelectedRowsKeepTheOrderTheyWereFlaggedIn)
{
    Flag({5, 2, 7});
    // Unflagging drops the row from the list and flagging it again appends it: 5, 2, 7 becomes 5,
    // 7 and then 5, 7, 2.
    Grid->SetRowSelect(2, false);
    Grid->SetRowSelect(2, true);
    Grid->SetRowSelect(5, true); // already flagged: stays where it was
    EXPECT_EQ(SelectedRows(), (std::vector<int>{5, 7, 2}));
    EXPECT_EQ(Grid->SelectedRowCount(), 3);
    EXPECT_EQ(Grid->RowSelectCount(), 3);
    EXPECT_TRUE(Grid->IsSelected(1, 7));
    EXPECT_FALSE(Grid->IsSelected(1, 6));
    Grid->ClearRowSelect();
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
}

TEST_F(QuillGridRowFlagsTest, ARefusedFlagStaysAsItWas)
{
    std::vector<int> selected;
    // Allow is passed by reference, so writing false for row 3 vetoes the flag. The second handler
    // must then hear of row 4 only.
    Grid->OnRowDisjunctSelect = [](TObject*, int ARow, bool, bool& Allow) { Allow = ARow != 3; };
    Grid->OnRowDisjunctSelected = [&](TObject*, int ARow) { selected.push_back(ARow); };
    Flag({3, 4});
    EXPECT_FALSE(Grid->RowSelect(3));
    EXPECT_TRUE(Grid->RowSelect(4));
    EXPECT_EQ(selected, (std::vector<int>{4}));
}

TEST_F(QuillGridRowFlagsTest, OperationsOnFlaggedRows)
{
    struct Case {
        const char* Name;
        void (TQuillStringGrid::*Operation)();
        const char* Shown;
    };
    const Case cases[] = {
        {"remove selected", &TQuillStringGrid::RemoveSelectedRows, "r0 r1 r3 r5 r6 r7"},
        {"remove unselected", &TQuillStringGrid::RemoveUnSelectedRows, "r0 r2 r4"},
        {"hide selected", &TQuillStringGrid::HideSelectedRows, "r0 r1 r3 r5 r6 r7"},
        {"hide unselected", &TQuillStringGrid::HideUnSelectedRows, "r0 r2 r4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Earlier cases leave rows hidden or removed, so everything is shown, unflagged and
        // refilled before rows 2 and 4 are flagged. The fixed row r0 survives the "unselected"
        // cases although it carries no flag.
        Grid->UnHideRowsAll();
        Grid->ClearRowSelect();
        FillRows(8);
        Flag({2, 4});
        (Grid->*c.Operation)();
        EXPECT_EQ(ShownColumn(), c.Shown);
    }
    // Removing the selected rows clears every flag.
    Grid->UnHideRowsAll();
    FillRows(8);
    Flag({2, 4});
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Grid->RowSelectCount(), 0);
}

TEST_F(QuillGridRowFlagsTest, FlagsFollowTheirRowsThroughRemovalInsertionAndHiding)
{
    Grid->MouseActions().SetRowSelectPersistent(true);
    Grid->SetRowModified(5, true);
    Grid->SetRowEnabled(6, false);
    Flag({5});
    // Removing row 2 moves the flags of row 5 to 4 and of row 6 to 5. Inserting two rows at 1 then
    // moves them on to 6 and 7, and row 4 must not keep a stale mark.
    Grid->RemoveRows(2, 1);
    EXPECT_TRUE(Grid->RowModified(4));
    EXPECT_FALSE(Grid->RowEnabled(5));
    EXPECT_TRUE(Grid->RowSelect(4));
    Grid->InsertRows(1, 2);
    EXPECT_TRUE(Grid->RowModified(6));
    EXPECT_FALSE(Grid->RowModified(4));
    EXPECT_FALSE(Grid->RowEnabled(7));
    EXPECT_TRUE(Grid->RowSelect(6));
    EXPECT_EQ(Grid->ModifiedRowCount(), 1);
    // Persistent flags are kept by real row: hiding rows above does not move them.
    Grid->HideRow(2);
    EXPECT_EQ(Grid->Cells(0, 5), "r5");
    EXPECT_TRUE(Grid->IsSelected(1, 5));
    // IsSelected and Cells took display row 5 for real row 6, where r5 now stands. Hiding it
    // leaves one of the two inserted blank rows in view, hence the double space in the expected
    // text.
    Grid->HideSelectedRows();
    EXPECT_EQ(ShownColumn(), "r0  r1 r3 r4 r6 r7");
}

// A marked row moved goes with its mark, kept by display or by real row, so that removing the
// marked rows removes the rows that were marked.
TEST_F(QuillGridRowFlagsTest, MarksFollowTheirRowsWhenRowsMove)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "by real row" : "by display row");
        Grid->ClearRowSelect();
        FillRows(8);
        Grid->MouseActions().SetRowSelectPersistent(persistent);
        Flag({2, 6});
        // After both moves the order is r0 r6 r1 r3 r4 r5 r2 r7, with the marks on rows 1 and 6.
        // Marks left behind at 2 and 6 would remove r1 and r2 instead.
        Grid->MoveRow(2, 5);
        Grid->MoveRow(6, 1);
        Grid->RemoveSelectedRows();
        EXPECT_EQ(ShownColumn(), "r0 r1 r3 r4 r5 r7");
    }
}

// Marks kept by display row follow rows hidden and shown again; a hidden
// marked row takes its mark along and comes back unmarked.
TEST_F(QuillGridRowFlagsTest, MarksByDisplayRowFollowHidingAndShowing)
{
    struct Case {
        const char* Steps;
        // Before runs between flagging and removal, After between removal and the final
        // comparison. In the first case hiding row 1 shifts the marks from 3 and 6 to 2 and 5, so
        // r3 and r6 still go.
        std::function<void(TQuillStringGrid&)> Before, After;
        const char* Left;
    };
    const auto none = [](TQuillStringGrid&) {};
    const Case cases[] = {
        {"hide above, remove, show", [](TQuillStringGrid& g) { g.HideRow(1); },
         [](TQuillStringGrid& g) { g.UnHideRowsAll(); }, "r0 r1 r2 r4 r5 r7"},
        {"hide above, show, remove", [](TQuillStringGrid& g) { g.HideRows(1, 2); g.UnHideRows(1, 2); }, none,
         "r0 r1 r2 r4 r5 r7"},
        {"hide between, show all, remove", [](TQuillStringGrid& g) { g.HideRow(4); g.UnHideRowsAll(); }, none,
         "r0 r1 r2 r4 r5 r7"},
        {"hide a marked row, remove, show", [](TQuillStringGrid& g) { g.HideRow(3); },
         [](TQuillStringGrid& g) { g.UnHideRowsAll(); }, "r0 r1 r2 r3 r4 r5 r7"},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.Steps);
        Grid->UnHideRowsAll();
        Grid->ClearRowSelect();
        FillRows(8);
        Flag({3, 6});
        step.Before(*Grid);
        Grid->RemoveSelectedRows();
        step.After(*Grid);
        EXPECT_EQ(ShownColumn(), step.Left);
    }
}

TEST_F(QuillGridRowFlagsTest, DisablingTheCurrentRowMovesTheCurrentRow)
{
    Grid->SetRowEnabled(1, false);
    Grid->SetRow(2);
    // Row 1 is already disabled, so the current row lands on 3, the first normal row still
    // enabled.
    Grid->SetRowEnabled(2, false);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_FALSE(Grid->RowEnabled(2));
    EXPECT_TRUE(Grid->UseEnabledRows());
}

TEST_F(QuillGridRowFlagsTest, OnlyAChosenCurrentRowIsFlagged)
{
    Grid->SetRow(2);
    Grid->SetRow(4);
    // With disjunct row selection on, SetRow flags the row it goes to and keeps earlier flags.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
    // The grid moving its current row by itself flags nothing.
    Grid->SetRowEnabled(4, false);
    EXPECT_EQ(Grid->Row(), 1);
    Grid->SortByColumn(0);
    Grid->SetHeight(60);
    Grid->ScrollInView(1, 6);
    EXPECT_EQ(Grid->Row(), 6);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
    // With the mode off, SetRow(5) must flag nothing, and the flags on 2 and 4 must survive
    // switching it off and on.
    Grid->MouseActions().SetDisjunctRowSelect(false);
    Grid->SetRow(5);
    Grid->MouseActions().SetDisjunctRowSelect(true);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
}

TEST_F(QuillGridRowFlagsTest, ClearingTheSelectionClearsTheFlaggedRowsOrColumns)
{
    Grid->SetColCount(3);
    for (int r = 0; r < 8; ++r)
        for (int c = 1; c < 3; ++c) Grid->SetCells(c, r, "x");
    Flag({3});
    Grid->ClearSelection();
    // Three empty cells joined by single spaces give two spaces.
    EXPECT_EQ(ShownRow(3), "  "); // whole rows, fixed column included
    EXPECT_EQ(ShownRow(4), "r4 x x");

    // Which flags ClearSelection acts on depends on the active mode: now column 2 is emptied in
    // row 4 while its label and column 1 stay.
    Grid->MouseActions().SetDisjunctRowSelect(false);
    Grid->MouseActions().SetDisjunctColSelect(true);
    Grid->SetColSelect(2, true);
    Grid->ClearSelection();
    EXPECT_EQ(ShownRow(4), "r4 x ");
    Grid->RemoveSelectedCols();
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_EQ(Grid->ColSelectCount(), 0);
}

TEST_F(QuillGridRowFlagsTest, DisjunctCellsAreKeptApartOnLargeGrids)
{
    Grid->MouseActions().SetDisjunctCellSelect(true);
    // Rows and columns past 16 bits once wrapped onto small ones.
    Grid->SetSelectedCells(5, 70000, true);
    Grid->SetSelectedCells(65536, 1, true);
    Grid->SetSelectedCells(3, 2, true);
    // Arguments are column, then row. With a key of row * 65536 + column cut to 32 bits, (5,
    // 70000) would be found at (5, 4464) and (65536, 1) at (0, 2).
    EXPECT_FALSE(Grid->SelectedCells(5, 70000 - 65536));
    EXPECT_FALSE(Grid->SelectedCells(0, 2));
    EXPECT_TRUE(Grid->SelectedCells(5, 70000));
    EXPECT_TRUE(Grid->IsSelected(3, 2));
    EXPECT_EQ(Grid->SelectedCell(0), (TGridCoord{5, 70000}));
    Grid->SetSelectedCells(5, 70000, false);
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    // Removing the first entry closes the gap, so (3, 2) moves from index 2 to 1, and an index
    // past the end gives (-1, -1).
    EXPECT_EQ(Grid->SelectedCell(1), (TGridCoord{3, 2}));
    EXPECT_EQ(Grid->SelectedCell(2), (TGridCoord{-1, -1}));
}

} // namespace
