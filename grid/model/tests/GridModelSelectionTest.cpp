// The selection as the model answers for it with no window: the cells,
// rows and columns picked one by one, or the rectangle with its corners in
// any order.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "grid/model/GridModel.h"

namespace {

using grid::TSelectionState;

// Cells (5, 70000) and (3, 2) picked in that order, rows 4 and 2 flagged in
// that order, column 6 flagged; the rectangle runs from (3, 4) back to (2, 2).
struct GridModelSelectionTest : ::testing::Test {
    // The picks and flags are set up afresh for each test, because gtest builds a new fixture
    // object every time; a test may remove or add picks without affecting the others.
    void SetUp() override
    {
        // Row 70000 is more than 16 bits can hold, so a pick stored with a narrowed row number
        // would not be found again.
        Model.CellSelect().Add(5, 70000);
        Model.CellSelect().Add(3, 2);
        // Row 4 is flagged before row 2 so that the order of flagging differs from the order down
        // the grid.
        Model.RowSelect().Set(4, true);
        Model.RowSelect().Set(2, true);
        Model.ColSelect().Set(6, true);
    }
    // The corners are left 3, top 4, right 2, bottom 2. Put in order they cover columns 2-3 and
    // rows 2-4, six cells.
    TSelectionState State(bool Cells, bool Rows, bool Cols) const { return {Cells, Rows, Cols, {3, 4, 2, 2}}; }
    grid::TGridModel Model;
};

TEST_F(GridModelSelectionTest, TheFirstSwitchOnDecidesWhichCellsAreSelected)
{
    struct TCase {
        const char* Name;
        bool Cells, Rows, Cols;
        // Row is compared with the picks and the rectangle, FlagRow with the row flags. With Row 2
        // and FlagRow 3 the answer is no, although flag 2 is set.
        int Col, Row, FlagRow;
        bool Selected;
    };
    const TCase cases[] = {
        {"a picked cell far down", true, true, true, 5, 70000, 0, true},
        {"a cell not picked inside the rectangle", true, false, false, 2, 3, 3, false},
        {"a flagged row, by its flag index", false, true, true, 9, 40, 4, true},
        {"a row whose display row is flagged but not its flag index", false, true, false, 0, 2, 3, false},
        {"a flagged column", false, false, true, 6, 100, 100, true},
        {"inside the rectangle given backwards", false, false, false, 2, 3, 3, true},
        {"on the rectangle's far corner", false, false, false, 3, 4, 4, true},
        {"just past the rectangle", false, false, false, 4, 4, 4, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Model.IsSelected(State(c.Cells, c.Rows, c.Cols), c.Col, c.Row, c.FlagRow), c.Selected);
    }
    // The row and column switches are on, yet the rectangle answers: (9, 40) lies outside it, and
    // (2, 2) on its corner.
    EXPECT_FALSE(Model.CellInSelection(State(false, true, true), 9, 40)) << "only cells or the rectangle count here";
    EXPECT_TRUE(Model.CellInSelection(State(false, true, true), 2, 2));
    EXPECT_TRUE(Model.CellInSelection(State(true, false, false), 3, 2));
}

TEST_F(GridModelSelectionTest, SelectedCellsComeInTheOrderPickedOrRowByRow)
{
    const TSelectionState picked = State(true, false, false);
    EXPECT_EQ(Model.SelectedCellCount(picked), 2);
    EXPECT_EQ(Model.SelectedCell(picked, 0), (TPoint{5, 70000}));
    EXPECT_EQ(Model.SelectedCell(picked, 1), (TPoint{3, 2}));
    // An index equal to the count gives (-1, -1) rather than failing.
    EXPECT_EQ(Model.SelectedCell(picked, 2), (TPoint{-1, -1}));
    Model.CellSelect().Remove(5, 70000);
    Model.CellSelect().Add(5, 70000);
    EXPECT_EQ(Model.SelectedCell(picked, 0), (TPoint{3, 2})) << "a cell picked again goes last";

    const TSelectionState rect = State(false, false, false);
    EXPECT_EQ(Model.SelectedCellCount(rect), 6);
    EXPECT_EQ(Model.SelectedCell(rect, 0), (TPoint{2, 2}));
    // Index 3 in a rectangle two columns wide is one full row down and one column along: row 2 +
    // 1, column 2 + 1.
    EXPECT_EQ(Model.SelectedCell(rect, 3), (TPoint{3, 3}));
    EXPECT_EQ(Model.SelectedCell(rect, 5), (TPoint{3, 4}));
    EXPECT_EQ(Model.SelectedCell(rect, 6), (TPoint{-1, -1}));
    EXPECT_EQ(Model.SelectedCell(rect, -1), (TPoint{-1, -1}));
}

TEST_F(GridModelSelectionTest, SelectedRowsComeInTheOrderFlaggedOrDownTheRectangle)
{
    const TSelectionState flagged = State(false, true, false);
    EXPECT_EQ(Model.SelectedRow(flagged, 0), 4);
    EXPECT_EQ(Model.SelectedRow(flagged, 1), 2);
    EXPECT_EQ(Model.SelectedRow(flagged, 2), -1);
    EXPECT_EQ(Model.SelectedRow(flagged, -1), -1);
    // The same index now counts down from the rectangle's top: 0 is row 2, 2 is row 4, and 3 is
    // past the end.
    const TSelectionState rect = State(false, false, false);
    EXPECT_EQ(Model.SelectedRow(rect, 0), 2);
    EXPECT_EQ(Model.SelectedRow(rect, 2), 4);
    EXPECT_EQ(Model.SelectedRow(rect, 3), -1);
}

TEST_F(GridModelSelectionTest, AMergedCellAtACornerCountsEveryRowAndColumnItSpans)
{
    // The area merged at (2, 2) spans one more column and two more rows.
    const auto span = [](int c, int r) { return c == 2 && r == 2 ? std::optional<TPoint>(TPoint{1, 2}) : std::nullopt; };
    struct TCase {
        const char* Name;
        TRect Rect;
        int Rows, Cols;
    };
    // A merged cell in the left column can add rows: rows 0-2 grow to 0-4, which is 5. One in the
    // top row can add columns: columns 0-2 grow to 0-3, which is 4. In that last case the rows
    // stay at 2, though the merged area reaches down to row 4.
    const TCase cases[] = {
        {"no merged corner, given backwards", {5, 7, 4, 5}, 3, 2},
        {"inside the merged area", {2, 2, 2, 2}, 3, 2},
        {"past the merged area", {2, 2, 4, 6}, 5, 3},
        {"the merged area down the far corner", {2, 0, 3, 2}, 5, 2},
        {"the merged area along the far corner", {0, 2, 2, 3}, 2, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSelectionState state{false, false, false, c.Rect};
        EXPECT_EQ(Model.SelectedRowCount(state, span), c.Rows);
        EXPECT_EQ(Model.SelectedColCount(state, span), c.Cols);
    }
    // The rectangle would give 3 rows and 2 columns here, so 2 and 1 can come only from the flags.
    EXPECT_EQ(Model.SelectedRowCount(State(false, true, false), span), 2) << "the flagged rows";
    EXPECT_EQ(Model.SelectedColCount(State(false, false, true), span), 1) << "the flagged column";
}

TEST_F(GridModelSelectionTest, TheSelectedTextJoinsTheRectanglesColumnsOfTheSelectedRows)
{
    // The callback adds just the cell's own text; the tabs between columns and the line ends
    // between rows come from the model, with none after the last row.
    const auto cell = [](int c, int r, std::string& text) { text += std::to_string(c) + "," + std::to_string(r); };
    // The flagged rows come top to bottom, whatever the order flagged.
    EXPECT_EQ(Model.SelectionText(State(false, true, false), 1, 5, false, cell), "2,2\t3,2\r\n2,4\t3,4");
    // Starting at row 3 leaves out flagged row 2.
    EXPECT_EQ(Model.SelectionText(State(false, true, false), 3, 5, false, cell), "2,4\t3,4");
    EXPECT_EQ(Model.SelectionText(State(false, false, false), 1, 5, false, cell), "2,2\t3,2\r\n2,3\t3,3\r\n2,4\t3,4");
    // Row 3 is inside the rectangle but not flagged, so the row switch alone changes the answer.
    EXPECT_TRUE(Model.RowInSelection(State(false, false, false), 3));
    EXPECT_FALSE(Model.RowInSelection(State(false, true, false), 3));
}

} // namespace
