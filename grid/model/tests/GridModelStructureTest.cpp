// Row and column blocks in the model with no window: a small grid keeps its
// platform axes as lists of row heights and column widths, and writes the
// calls that change no axis into Log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/util/AuxLists.h"

namespace {

using grid::TCellBlock;
using grid::TGridModel;

// Below every height the constructor gives (20 and up), so an 18 in an expected list marks a row
// that took the default, not one that kept its own height.
constexpr int DefaultHeight = 18;
constexpr int DefaultWidth = 64;

// Rows r0 .. r<n-1> (their names in column 0) of heights 20, 21, ...;
// columns of widths 50, 51, ...; one fixed row and one fixed column.
// The view's current cell, made before the owner that reads it.
struct TAxisView {
    TGridViewState ViewState;
};

// Bases are built in the order listed, so the lines and ViewState already exist when
// TStructureOwner's constructor receives them. Moving TStructureOwner ahead of the other two would
// hand it objects not yet constructed. Model, Heights and the other members come later still, and
// the constructor body fills them.
struct TAxisGrid final : TTestGridLines, TAxisView, grid::TStructureOwner {
    TAxisGrid(int Rows, int Cols) : TStructureOwner(AsLines(), ViewState)
    {
        Settings.DefaultRowHeight = DefaultHeight;
        Settings.DefaultColWidth = DefaultWidth;
        // The store and the Heights list count rows separately. Both have to start with the same
        // number, since RowCount reads Heights while ShownRows looks the texts up in the store;
        // the tests then check both after an edit.
        Model.Rows().SetShownCount(Rows);
        for (int r = 0; r < Rows; ++r) {
            Model.Rows().SetText(0, r, "r" + std::to_string(r));
            // The height tells which row it came from: 23 in a joined list is the height of r3,
            // wherever that row now stands.
            Heights.push_back(20 + r);
        }
        for (int c = 0; c < Cols; ++c) Widths.push_back(50 + c);
    }

    // The shown rows' names, or the shown columns' widths.
    std::string ShownRows() const
    {
        // A separator precedes each row but the first, even one with an empty name. Two inserted
        // rows between r1 and r3 therefore show as three spaces: "r0 r1   r3".
        std::string s;
        for (int r = 0; r < RowCount(); ++r)
            s += (r ? " " : "") + Model.Rows().Text(0, Model.Rows().DisplToReal(r));
        return s;
    }
    std::string Join(const std::vector<int>& Values) const
    {
        std::string s;
        for (std::size_t i = 0; i < Values.size(); ++i) s += (i ? " " : "") + std::to_string(Values[i]);
        return s;
    }

    int RowCount() const override { return static_cast<int>(Heights.size()); }
    int ColCount() const override { return static_cast<int>(Widths.size()); }
    int TotalColCount() const override { return ColCount() + Model.Columns().HiddenCount(); }
    // Capped by the count, so a grid cut down to no rows reports no fixed row instead of one it
    // lacks.
    int FixedRows() const override { return std::min(Fixed, RowCount()); }
    int FixedCols() const override { return std::min(Fixed, ColCount()); }

    // The checked at() turns a row number outside the axis into an exception that fails the test,
    // instead of a silent read past the list.
    int RowHeight(int ARow) const override { return Heights.at(static_cast<std::size_t>(ARow)); }
    void SetRowHeight(int ARow, int Height) override { Heights.at(static_cast<std::size_t>(ARow)) = Height; }
    // ARow may equal the row count, which appends; anything beyond it is undefined behaviour, as
    // insert does no check.
    void InsertShownRowSizes(int ARow, const std::vector<int>& Add) override
    {
        Heights.insert(Heights.begin() + ARow, Add.begin(), Add.end());
    }
    // The whole range ARow .. ARow + ACount - 1 has to lie inside the list, as erase checks
    // nothing.
    void RemoveShownRowSizes(int ARow, int ACount) override
    {
        Heights.erase(Heights.begin() + ARow, Heights.begin() + ARow + ACount);
    }
    void SetShownRowSizes(const std::vector<int>& Sizes) override
    {
        // An empty list still leaves one row at the default height, so this call cannot bring the
        // axis to zero rows.
        Heights = Sizes.empty() ? std::vector<int>{DefaultHeight} : Sizes;
    }
    int ColWidth(int ACol) const override { return Widths.at(static_cast<std::size_t>(ACol)); }
    void SetColWidth(int ACol, int Width) override { Widths.at(static_cast<std::size_t>(ACol)) = Width; }
    // Growing adds columns of the default width at the right; shrinking drops them from the right.
    // To take a column out of the middle, a caller has to move it to the end with MoveAxisColumn
    // first.
    void SetAxisColCount(int Value) override { Widths.resize(static_cast<std::size_t>(Value), DefaultWidth); }
    void MoveAxisColumn(int FromIndex, int ToIndex) override
    {
        // The width is read before the erase removes it. ToIndex counts in the list without the
        // moved column: moving 0 to 3 in 50 51 52 53 gives 51 52 53 50.
        const int width = Widths.at(static_cast<std::size_t>(FromIndex));
        Widths.erase(Widths.begin() + FromIndex);
        Widths.insert(Widths.begin() + ToIndex, width);
    }

    int TopRow() const override { return Top; }
    // Written straight into the view state, so a test reads the model's choice of column back from
    // ViewState.
    void SetCol(int ACol) override { ViewState.Current.X = ACol; }
    TCellBlock Selection() const override { return Selected; }
    void SetSelection(const TCellBlock& Block) override { Selected = Block; }

    void FreeCellObject(TObject* Object) override
    {
        // Only the address is logged, in decimal, and the object is not touched. That lets a test
        // pass made-up pointers such as 0x20, which appears as "free 32"; a null one leaves no
        // entry.
        if (Object) Log.push_back("free " + std::to_string(reinterpret_cast<std::uintptr_t>(Object)));
    }
    void FreeRowObjects(int AReal) override { Log.push_back("free row " + std::to_string(AReal)); }
    void ObjectMovedToRow(TObject*, int) override {}
    void SetRealText(int ACol, int AReal, const std::string& Value) override { Model.Rows().SetText(ACol, AReal, Value); }
    std::string RealText(int ACol, int AReal) override { return Model.Rows().Text(ACol, AReal); }
    void ClearCell(int, int, bool) override {}
    bool ClearsInStore() override { return false; }
    void StoredCellsCleared(int, int) override {}
    // Logs the rectangle as column, row, column, row and clears nothing, so an object in a shown
    // cell gets no "free" entry from here.
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        Log.push_back("clear " + Join({ACol1, ARow1, ACol2, ARow2}));
    }
    void RemoveAllNodes() override {}
    void InsertRowControls(int, int) override {}
    void DeleteRowControls(int, int) override {}
    void CellControlsMoved() override {}
    void FooterRowsChanging(int, int, grid::TRowChange) override {}
    void NoteRowCount(int) override {}
    void NoteColCount(int) override {}
    void CellsChanged(const TRect& Area) override
    {
        Log.push_back("changed " + Join({Area.Left, Area.Top, Area.Right, Area.Bottom}));
    }

    // The grid's steps around the model's: hiding in its two steps, the row
    // axis taking the heights of rows shown again, a filter pass.
    void HideRows(int FromRow, int ToRow) { Model.HideRows(Model.PrepareToHideRows(FromRow, ToRow, *this), *this); }
    // The list holds the heights of all shown rows, not just of those coming back, so it replaces
    // Heights whole. An empty one means that no row came back; assigning it would wipe the axis.
    void ShowRowSizes(const std::vector<int>& Sizes)
    {
        if (!Sizes.empty()) Heights = Sizes;
    }
    // One filter pass: the listed display rows are hidden under the current level, then the level
    // goes up, so that each pass can be undone separately by UnHideRowList.
    void HideRowList(const TIntList& RowList)
    {
        grid::TRowRuns drop = TGridModel::DisplayRows(RowList, RowCount());
        // Read before the rise below, because the rows of this pass carry the old level.
        const int level = Model.Filtering().Level();
        if (TGridModel::KeepOneRowShown(drop, RowCount())) Model.HideDisplayRows(drop, level, *this);
        // Raised even when no row could be hidden, so each call counts as a pass and undoing stays
        // in step with the calls.
        Model.Filtering().SetLevel(level + 1);
    }

    TGridModel Model;
    std::vector<int> Heights;
    std::vector<int> Widths;
    // Entries stand in call order, so comparing the whole list also checks which step came first.
    std::vector<std::string> Log;
    int Fixed = 1;
    int Top = 1;
    TCellBlock Selected{1, 1, 1, 1};
};

// With r2 hidden, display row 2 is r3. The new rows go between the hidden r2 and r3, which shows
// only once r2 is back.
TEST(GridModelStructureTest, InsertedRowsGoAfterAHiddenRowAboveThemAndMoveTheFlagsAlong)
{
    TAxisGrid g(6, 2);
    g.HideRows(2, 2);
    // Flags are kept by display row: r3 is at 2 now and at 4 after two rows are inserted before
    // it, so its flag has to move by two.
    g.Model.ModifiedRows().Set(2, true); // r3
    g.Model.InsertRowBlock(2, 2, true, g);

    EXPECT_EQ(g.ShownRows(), "r0 r1   r3 r4 r5");
    EXPECT_EQ(g.Join(g.Heights), "20 21 18 18 23 24 25");
    EXPECT_TRUE(g.Model.ModifiedRows().Get(4));
    EXPECT_FALSE(g.Model.ModifiedRows().Get(2));
    EXPECT_EQ(g.Log, std::vector<std::string>{"changed 0 2 1 4"});
    // The hidden row kept its place between its old neighbours and its height.
    g.ShowRowSizes(g.Model.UnHideRowsAll(g));
    EXPECT_EQ(g.ShownRows(), "r0 r1 r2   r3 r4 r5");
    EXPECT_EQ(g.Join(g.Heights), "20 21 22 18 18 23 24 25");
}

// Display rows are r0 r1 r3 r4 r5 after the hiding. Removing the second and third takes r4 from
// display row 3 to 1, and its flag with it.
TEST(GridModelStructureTest, RowsGoAndComeInBulkByDisplayRowPastAHiddenOne)
{
    TAxisGrid g(6, 2);
    g.HideRows(2, 2);
    g.Model.ModifiedRows().Set(3, true); // r4
    g.Log.clear();
    // Display rows 1 and 2 are r1 and r3; rows past the flags stay.
    g.Model.RemoveFlaggedRows({false, true, true}, g);
    EXPECT_EQ(g.ShownRows(), "r0 r4 r5");
    EXPECT_EQ(g.Join(g.Heights), "20 24 25");
    EXPECT_TRUE(g.Model.ModifiedRows().Get(1));
    // Objects are freed by real row number as it was before any row left: r3 is freed as 3,
    // although it was display row 2 and r1 goes in the same call.
    EXPECT_EQ(g.Log, (std::vector<std::string>{"free row 1", "free row 3", "changed 0 1 1 3"}));
    // The hidden r2 lies between the two removed rows and must outlive them.
    EXPECT_EQ(g.Model.Rows().HiddenCount(), 1);

    g.Log.clear();
    // Both positions count in the grid before the insertion: 1 is before r4, and 3, the row count,
    // appends. Counting the second after the first insertion would put it before r5.
    g.Model.InsertRowsBefore({1, 3}, g);
    EXPECT_EQ(g.ShownRows(), "r0  r4 r5 ");
    EXPECT_EQ(g.Join(g.Heights), "20 18 24 25 18");
    EXPECT_EQ(g.Log, std::vector<std::string>{"changed 0 1 1 4"});
}

TEST(GridModelStructureTest, DeletingABlockKeepsTheHiddenRowsInside)
{
    TAxisGrid g(6, 2);
    g.HideRows(3, 3);
    // Row 4 was the last of five shown rows. Only three remain, so the model has to name row 2
    // instead.
    g.ViewState.Current.Y = 4;
    const auto removed = g.Model.DeleteRowBlock(2, 2, true, g); // r2 and r4

    EXPECT_EQ(g.ShownRows(), "r0 r1 r5");
    EXPECT_EQ(g.Join(g.Heights), "20 21 25");
    // The current row was past the rows left: the last one becomes current.
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->TopRow, -1);
    EXPECT_EQ(removed->Row, 2);
    EXPECT_FALSE(removed->ParkSelection);
    EXPECT_EQ(removed->Changed, (TRect{0, 2, 1, 4}));
    g.ShowRowSizes(g.Model.UnHideRowsAll(g));
    // r3 was between the two deleted rows and comes back between their outer neighbours, r1 and
    // r5.
    EXPECT_EQ(g.ShownRows(), "r0 r1 r3 r5");
}

// In the result, -1 stands for no row reported. Every case starts with six rows and a top row of
// 1: the first two keep that top row, while the last deletes 3 to 5 and sends the current row from
// 5 to 2.
TEST(GridModelStructureTest, DeletingABlockReportsWhereTheViewGoesBack)
{
    struct TCase {
        const char* Name;
        int Row, Count, CurrentRow;
        int TopRow, NewRow;
    };
    const TCase cases[] = {
        {"current row above the block stays with the top", 3, 2, 2, 1, 2},
        {"current row on a fixed row keeps its place", 3, 2, 0, 1, -1},
        {"current row past the rows left goes to the last", 3, 3, 5, -1, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAxisGrid g(6, 2);
        g.ViewState.Current.Y = c.CurrentRow;
        const auto removed = g.Model.DeleteRowBlock(c.Row, c.Count, true, g);
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->TopRow, c.TopRow);
        EXPECT_EQ(removed->Row, c.NewRow);
        EXPECT_FALSE(removed->ParkSelection);
    }
    // A block that starts past the rows removes nothing and reports nothing.
    TAxisGrid g(3, 2);
    EXPECT_FALSE(TGridModel::DeletesRows(3, 1, g.RowCount()));
    // Both refusals give an empty result and leave the grid alone: a start equal to the row count,
    // and a count of zero.
    EXPECT_FALSE(g.Model.DeleteRowBlock(3, 1, true, g));
    EXPECT_FALSE(g.Model.DeleteRowBlock(1, 0, true, g));
    EXPECT_EQ(g.RowCount(), 3);
}

// The axis cannot go without rows, so r0 stays with its text cleared and its objects freed. The
// model only asks for the parking through the result; the caller carries it out.
TEST(GridModelStructureTest, DeletingEveryRowKeepsOneEmptiedAndParksTheSelection)
{
    TAxisGrid g(3, 3);
    const auto removed = g.Model.DeleteRowBlock(0, 3, true, g);

    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Model.Rows().Text(0, 0), "");
    EXPECT_EQ(g.Log.front(), "free row 0");
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->ParkSelection);
    EXPECT_EQ(removed->Row, -1);
    g.Model.ParkSelection(g);
    // Column 3 is one past the last column and row 1 one past the only row, so the parked
    // selection covers no cell.
    EXPECT_EQ(g.Selected, (TCellBlock{3, 1, 3, 1}));
    // Rows coming back show the selection again.
    g.Model.InsertRowBlock(1, 2, true, g);
    // The insertion ends the parking by itself; ShowParkedSelection is not called here.
    EXPECT_FALSE(g.Model.SelectionParked());
    EXPECT_EQ(g.Selected, (TCellBlock{1, 1, 1, 1}));
}

// A parked block returns unchanged if its cells still exist. Row 5 of a four-row grid does not, so
// the first normal cell 1,1 is taken; with a single row, which is fixed, only row 0 is left to
// select.
TEST(GridModelStructureTest, AParkedSelectionComesBackWhereItStillFits)
{
    struct TCase {
        const char* Name;
        TCellBlock Parked;
        int Rows;
        bool Always;
        TCellBlock Shown;
    };
    const TCase cases[] = {
        {"inside", {1, 2, 2, 3}, 4, false, {1, 2, 2, 3}},
        {"below the rows", {1, 5, 1, 5}, 4, false, {1, 1, 1, 1}},
        {"only fixed rows, always one fixed", {1, 5, 1, 5}, 1, true, {1, 0, 1, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAxisGrid g(c.Rows, 3);
        g.Settings.FixedRowAlways = g.Settings.FixedColAlways = c.Always;
        // Set before parking, since ParkSelection remembers the selection it finds and then
        // replaces it.
        g.Selected = c.Parked;
        g.Model.ParkSelection(g);
        g.Model.ShowParkedSelection(g);
        EXPECT_EQ(g.Selected, c.Shown);
        EXPECT_FALSE(g.Model.SelectionParked());
    }
}

// Asked to hide all four rows, the model leaves the last one, r3, because the grid needs a shown
// row.
TEST(GridModelStructureTest, HidingRowsKeepsOneShownAndShowingGivesTheirHeightsBack)
{
    TAxisGrid g(4, 2);
    g.HideRows(0, 3);
    EXPECT_EQ(g.ShownRows(), "r3");
    EXPECT_EQ(g.Model.Rows().HiddenCount(), 3);
    // Nothing more can go: the grid leaves its editor open.
    EXPECT_EQ(g.Model.PrepareToHideRows(0, 3, g).Count, 0);

    // A row hidden without a height comes back at the default height.
    g.Model.Rows().SetHiddenRow(1, {0, grid::TRowRecord::NoFilterLevel});
    // Unlike UnHideRowsAll, this call puts the heights into the axis itself, so no ShowRowSizes
    // follows.
    g.Model.UnHideRows(0, 3, g);
    EXPECT_EQ(g.ShownRows(), "r0 r1 r2 r3");
    EXPECT_EQ(g.Join(g.Heights), "20 18 22 23");
}

TEST(GridModelStructureTest, FilterPassesComeBackLastFirstAndOtherHiddenRowsStay)
{
    TAxisGrid g(6, 2);
    // Hidden outside any filter pass, so neither undo below may bring r5 back.
    g.HideRows(5, 5);
    TIntList first(0, 0);
    first.Add(1);
    first.Add(2);
    g.HideRowList(first); // r1 r2
    TIntList second(0, 0);
    // Display row 1 is r3 by now, as the first pass took r1 and r2 away.
    second.Add(1);
    g.HideRowList(second); // r3
    EXPECT_EQ(g.ShownRows(), "r0 r4");

    g.ShowRowSizes(g.Model.UnHideRowList(g));
    EXPECT_EQ(g.ShownRows(), "r0 r3 r4");
    // The undo brings back the pass just below the current level, so the level has to drop by one
    // before the first pass can return.
    g.Model.Filtering().SetLevel(g.Model.Filtering().Level() - 1);
    g.ShowRowSizes(g.Model.UnHideRowList(g));
    EXPECT_EQ(g.ShownRows(), "r0 r1 r2 r3 r4");
    EXPECT_EQ(g.Join(g.Heights), "20 21 22 23 24");
}

// The list holds display rows. In the first case -1, 6 and 9 lie outside 0..5 and the second 4 is
// a repeat, which leaves 2 and 4 to hide. When the list names every row, the last row stays,
// whatever the order.
TEST(GridModelStructureTest, RowListInAnyOrderHidesAllButTheLastRowAndKeepsTheShownHeights)
{
    struct TCase {
        const char* Name;
        std::vector<int> List;
        const char* Shown;
        const char* Heights;
    } cases[] = {
        {"repeats and rows outside the grid pass over", {4, -1, 2, 4, 9, 6}, "r0 r1 r3 r5", "20 21 23 25"},
        {"every row, last first", {5, 4, 3, 2, 1, 0}, "r5", "25"},
        {"five rows leave the sixth", {0, 1, 3, 4, 5}, "r2", "22"},
        {"nothing in the grid", {6, 7}, "r0 r1 r2 r3 r4 r5", "20 21 22 23 24 25"},
    };
    for (const TCase& c : cases) {
        TAxisGrid g(6, 2);
        TIntList list(0, 0);
        for (int row : c.List) list.Add(row);
        g.HideRowList(list);
        EXPECT_EQ(g.ShownRows(), c.Shown) << c.Name;
        EXPECT_EQ(g.Join(g.Heights), c.Heights) << c.Name;
        // Undoes the only pass. Where it hid nothing, the rows and heights have to stay as they
        // were.
        g.ShowRowSizes(g.Model.UnHideRowList(g));
        EXPECT_EQ(g.ShownRows(), "r0 r1 r2 r3 r4 r5") << c.Name;
        EXPECT_EQ(g.Join(g.Heights), "20 21 22 23 24 25") << c.Name;
    }
}

// All four columns are asked for, and the last, 53 wide, stays. The current column was that one,
// at index 3, and has to follow it to index 0, the only index left.
TEST(GridModelStructureTest, HidingColumnsKeepsTheLastShownOneAndShowingPutsThemBack)
{
    TAxisGrid g(2, 4);
    g.ViewState.Current.X = 3;
    g.Model.HideColumns(0, 3, g);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.Join(g.Widths), "53");
    EXPECT_EQ(g.ViewState.Col(), 0);

    g.Model.UnHideColumns(0, 3, g);
    EXPECT_EQ(g.Join(g.Widths), "50 51 52 53");
}

TEST(GridModelStructureTest, RemovingColumnsFreesTheObjectsOfHiddenRowsToo)
{
    TAxisGrid g(4, 3);
    // Never dereferenced: these addresses only have to differ, so that the log tells which object
    // was freed.
    auto* shown = reinterpret_cast<TObject*>(std::uintptr_t{0x10});
    auto* hidden = reinterpret_cast<TObject*>(std::uintptr_t{0x20});
    g.Model.Rows().SetObject(1, 1, shown);
    g.Model.Rows().SetObject(1, 2, hidden);
    g.HideRows(2, 2);
    // Three of the four rows are shown, so the clearing covers display rows 0 to 2. Real row 2 is
    // outside it, and its object 0x20 has to be freed separately or it would be lost with the
    // column.
    g.Model.RemoveCols(1, 1, g);

    // Shown cells go through the grid's own clearing; hidden ones are freed here.
    EXPECT_EQ(g.Log, (std::vector<std::string>{"clear 1 0 1 2", "free 32", "changed 1 0 2 2"}));
    EXPECT_EQ(g.ColCount(), 2);
    // The old column 2, which held no object, now stands at index 1.
    EXPECT_EQ(g.Model.Rows().Object(1, 2), nullptr);
}

TEST(GridModelStructureTest, TheFooterRowIsTakenWhenTheCountChangesAndGoesToTheNewLastRow)
{
    TAxisGrid g(5, 2);
    g.Model.Rows().SetText(1, 4, "sum");
    struct TCase {
        const char* Name;
        bool Shown;
        int NewCount;
    };
    // Each case has one reason to leave the footer alone: it is not shown, the count stays at 5,
    // or zero rows are asked for.
    for (const TCase& c : {TCase{"strip hidden", false, 7}, TCase{"count stays", true, 5}, TCase{"no rows asked", true, 0}})
        EXPECT_FALSE(g.Model.TakeFooterRow(c.NewCount, c.Shown, g)) << c.Name;

    // Taken while the grid still has five rows, so the last row and its texts can be recorded
    // before the count changes.
    const auto footer = g.Model.TakeFooterRow(7, true, g);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->OldReal, 4);
    EXPECT_EQ(footer->OldRow, 4);
    EXPECT_EQ(footer->Texts, (std::vector<std::string>{"r4", "sum"}));

    // The platform gave fewer rows than asked: nothing moves.
    g.Model.Rows().SetShownCount(6);
    g.Heights.resize(6, DefaultHeight);
    EXPECT_FALSE(g.Model.CarryFooterRow(*footer, g));
    EXPECT_EQ(g.Model.Rows().Text(1, 5), "");

    // The test grows the store and the heights itself, because CarryFooterRow only moves the
    // texts, and only once the seven rows asked for exist.
    g.Model.Rows().SetShownCount(7);
    g.Heights.resize(7, DefaultHeight);
    EXPECT_TRUE(g.Model.CarryFooterRow(*footer, g));
    EXPECT_EQ(g.Model.Rows().Text(0, 6), "r4");
    EXPECT_EQ(g.Model.Rows().Text(1, 6), "sum");
    EXPECT_EQ(g.Model.Rows().Text(1, 4), "") << "the former footer row is a normal row now";
}

} // namespace
