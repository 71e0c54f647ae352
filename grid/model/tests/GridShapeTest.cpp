// The grid's fixed lines, the lines saving covers and the largest counts,
// without a grid.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid/model/GridShape.h"
#include "grid/model/tests/TestGridLines.h"

namespace {

// Always raises a shown count of 0 to 1 and holds an allowed count to one less than the lines
// there are: of 10 lines, 12 asked for gives 9, while 4 stays 4.
TEST(GridShapeTest, FixedLinesAlwaysKeepOneAndNeverTakeEveryLine)
{
    grid::TFixedLines lines;
    EXPECT_EQ(lines.Shown(0), 0);
    EXPECT_EQ(lines.Allowed(10, 10), 10) << "without Always a program may fix every line";
    lines.SetAlways(true);
    EXPECT_EQ(lines.Shown(0), 1);
    EXPECT_EQ(lines.Shown(3), 3);
    EXPECT_EQ(lines.Allowed(10, 10), 9);
    EXPECT_EQ(lines.Allowed(12, 10), 9);
    EXPECT_EQ(lines.Allowed(4, 10), 4);
}

// The choice of 2 returns only under Always, only if the platform has another count now, and only
// if a normal line would be left: 10 lines allow it, 2 do not.
TEST(GridShapeTest, TheChosenFixedCountComesBackOnceTheLinesAllowIt)
{
    struct TCase {
        const char* Name;
        bool Always;
        int Count;
        int Platform;
        bool Restores;
    };
    // The program chose 2 fixed lines.
    const TCase cases[] = {
        {"no Always", false, 10, 1, false},
        {"lines grew past the choice", true, 10, 1, true},
        {"already at the choice", true, 10, 2, false},
        {"too few lines for it", true, 2, 1, false},
    };
    for (const TCase& c : cases) {
        grid::TFixedLines lines;
        lines.SetAlways(c.Always);
        lines.SetChosen(2);
        EXPECT_EQ(lines.Restores(c.Count, c.Platform), c.Restores) << c.Name;
    }
}

TEST(GridShapeTest, SavingCoversFixedLinesOnlyWhenAsked)
{
    struct TCase {
        const char* Name;
        bool Cells, Rows, Cols;
        // A span is first line, last line and count. Ten rows less one fixed and two footers run
        // from 1 to 7, seven in all; asking for fixed lines brings in both ends, 0 to 9.
        grid::TSaveSpan RowSpan, ColSpan;
    };
    // 10 rows with 1 fixed row and 2 footers; 6 columns with 1 fixed and 1 at the right.
    const TCase cases[] = {
        {"fixed cells", true, false, false, {0, 9, 10}, {0, 5, 6}},
        {"normal cells only", false, false, false, {1, 7, 7}, {1, 4, 4}},
        {"fixed rows", false, true, false, {0, 9, 10}, {1, 4, 4}},
        {"fixed columns", false, false, true, {1, 7, 7}, {0, 5, 6}},
    };
    for (const TCase& c : cases) {
        grid::TGridShape shape;
        shape.SetSaveFixedCells(c.Cells);
        shape.SetSaveFixedRows(c.Rows);
        shape.SetSaveFixedCols(c.Cols);
        EXPECT_EQ(shape.SaveRows(10, 1, 2), c.RowSpan) << c.Name;
        EXPECT_EQ(shape.SaveCols(6, 1, 1), c.ColSpan) << c.Name;
    }
}

// A smaller count leaves the largest one alone, so 4 after 10 keeps 10. Only removed rows lower
// it: 10 - 4 = 6, and taking 20 more stops at 0.
TEST(GridShapeTest, LargestCountsGrowAndRemovedRowsNeverGoBelowNone)
{
    grid::TGridShape shape;
    shape.NoteRowCount(10);
    shape.NoteRowCount(4);
    shape.NoteColCount(3);
    EXPECT_EQ(shape.MaxRowCount(), 10);
    EXPECT_EQ(shape.MaxColCount(), 3);
    shape.NoteRowsRemoved(4);
    EXPECT_EQ(shape.MaxRowCount(), 6);
    shape.NoteRowsRemoved(20);
    EXPECT_EQ(shape.MaxRowCount(), 0);
}

// Columns of the given widths in a client 300 wide; a width set while the
// stretch runs asks for another stretch, as the grid's width hook does.
struct TStretchGrid final : TTestGridLines, grid::TStretchOwner {
    explicit TStretchGrid(std::vector<int> AWidths) : TStretchOwner(AsLines()), Widths(std::move(AWidths)) {}

    bool Destroying() const override { return false; }
    bool Stretches() const override { return On; }
    int ColCount() const override { return static_cast<int>(Widths.size()); }
    int ClientWidth() const override { return 300; }
    int ColWidth(int ACol) const override { return Widths.at(static_cast<std::size_t>(ACol)); }
    // Calls StretchColumn again from inside the stretch that set the width. The inner call has to
    // return true without setting a width, or the two would call each other without end; Sets
    // shows whether it did.
    void SetColWidth(int ACol, int Width) override
    {
        Widths.at(static_cast<std::size_t>(ACol)) = Width;
        ++Sets;
        EXPECT_TRUE(Shape.StretchColumn(ACol, *this));
    }
    int DefaultColWidth() const override { return 64; }
    bool ScrolledToStart() const override { return AtStart; }

    grid::TGridShape Shape;
    std::vector<int> Widths;
    bool On = true;
    bool AtStart = true;
    int Sets = 0;
};

// Column -1 means the last one. With other columns present the result falls one short of the
// client width: 300 - 110 - 1 = 189. When the others take 350, nothing is left, so the column gets
// the default 64 at the start and keeps its 10 when scrolled.
TEST(GridShapeTest, AStretchedColumnFillsTheClientWidth)
{
    struct TCase {
        const char* Name;
        std::vector<int> Widths;
        int Col;
        bool AtStart;
        std::vector<int> Stretched;
    };
    const TCase cases[] = {
        {"the last by default", {50, 60, 10}, -1, true, {50, 60, 189}},
        {"a middle one", {50, 60, 10}, 1, true, {50, 239, 10}},
        {"a single column", {10}, 0, true, {300}},
        {"others too wide, at the start", {200, 150, 10}, 2, true, {200, 150, 64}},
        {"others too wide, scrolled", {200, 150, 10}, 2, false, {200, 150, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStretchGrid g(c.Widths);
        g.AtStart = c.AtStart;
        EXPECT_TRUE(g.Shape.StretchColumn(c.Col, g));
        EXPECT_EQ(g.Widths, c.Stretched);
        EXPECT_LE(g.Sets, 1) << "the width set by the stretch stretches nothing again";
        // True even in the scrolled case, where no width was set.
        EXPECT_TRUE(g.Shape.Stretched());
    }
}

// A platform row axis as a list of heights; moving a row carries its height.
struct TAxisRows final : TTestGridLines, grid::TRowAxisOwner {
    TAxisRows() : TRowAxisOwner(AsLines()) {}
    int RowCount() const override { return static_cast<int>(Heights.size()); }
    int RowHeight(int ARow) const override { return Heights.at(static_cast<std::size_t>(ARow)); }
    void SetRowHeight(int ARow, int Height) override { Heights.at(static_cast<std::size_t>(ARow)) = Height; }
    // Rows added on either path come at the end with height 18, so the shape has to move them into
    // place and set their heights.
    void SetAxisRowCount(int Value) override { Heights.resize(static_cast<std::size_t>(Value), 18); }
    void AppendAxisRows(int ACount) override { Heights.resize(Heights.size() + static_cast<std::size_t>(ACount), 18); }
    void MoveAxisRow(int FromIndex, int ToIndex) override
    {
        // Read before the erase. ToIndex counts in the list without the moved row.
        const int height = RowHeight(FromIndex);
        Heights.erase(Heights.begin() + FromIndex);
        Heights.insert(Heights.begin() + ToIndex, height);
    }
    // Counts the notices; the tests expect one for each change, however many rows it moves.
    void CellControlsMoved() override { ++ControlMoves; }

    std::vector<int> Heights;
    int ControlMoves = 0;
};

TEST(GridShapeTest, RowsLeaveAndJoinTheAxisWithTheHeightsAroundThemKept)
{
    // Few rows move one by one, many in one pass: the axis ends the same.
    const grid::TGridShape shape;
    // The two counts are chosen to take the two ways through the shape, which must give equal
    // results.
    for (const int count : {3, 40}) {
        TAxisRows axis;
        // Each height equals its row number, so one row out of place shows in the comparison.
        for (int r = 0; r < 100; ++r) axis.Heights.push_back(r);
        std::vector<int> expected = axis.Heights;
        expected.erase(expected.begin() + 10, expected.begin() + 10 + count);
        shape.RemoveAxisRows(10, count, axis);
        EXPECT_EQ(axis.Heights, expected) << count << " rows removed";

        // No starting row is 500 high, which keeps the new rows apart from the old.
        const std::vector<int> added(static_cast<std::size_t>(count), 500);
        expected.insert(expected.begin() + 20, added.begin(), added.end());
        shape.InsertAxisRows(20, added, axis);
        EXPECT_EQ(axis.Heights, expected) << count << " rows inserted";
        EXPECT_EQ(axis.ControlMoves, 2);
    }

    TAxisRows axis;
    axis.Heights = {1, 2, 3};
    // Ten rows from row 1 are more than there are, so only 2 and 3 go. Row 9 is past the end, so 7
    // and 8 follow the remaining 1.
    shape.RemoveAxisRows(1, 10, axis);
    shape.InsertAxisRows(9, {7, 8}, axis);
    EXPECT_EQ(axis.Heights, (std::vector<int>{1, 7, 8})) << "a removal stops at the last row, an insertion appends";
    shape.RemoveAxisRows(3, 1, axis);
    shape.InsertAxisRows(0, {}, axis);
    EXPECT_EQ(axis.ControlMoves, 2) << "nothing past the rows, nothing of no rows";
}

// Index 2 is past the two columns, and -2, unlike -1, does not stand for the last one. With
// stretching off the call still returns true but changes no width and does not count as stretched.
// With no columns, even -1 finds nothing.
TEST(GridShapeTest, NoStretchOutsideTheColumnsOrWhenSizingDoesNotAskForIt)
{
    TStretchGrid g({50, 60});
    EXPECT_FALSE(g.Shape.StretchColumn(2, g));
    EXPECT_FALSE(g.Shape.StretchColumn(-2, g));
    g.On = false;
    EXPECT_TRUE(g.Shape.StretchColumn(1, g));
    EXPECT_EQ(g.Widths, (std::vector<int>{50, 60}));
    EXPECT_FALSE(g.Shape.Stretched());
    TStretchGrid none({});
    EXPECT_FALSE(none.Shape.StretchColumn(-1, none));
}

// A grid that writes down each report of its current row.
struct TRowReportGrid final : grid::TShapeOwner {
    bool HearsRowUpdates() const override { return Listening; }
    // Writes the call down first, then may report a further row from inside it. MoveOnUpdate is
    // reset to -1 before that nested report, so it happens once and does not repeat itself.
    void RowUpdated(int OldRow, int NewRow) override
    {
        Calls.push_back("update " + std::to_string(OldRow) + " " + std::to_string(NewRow));
        // A listener that moves the current cell on is heard again from the row it was told of.
        if (MoveOnUpdate >= 0) Shape.ReportRowUpdate(*this, std::exchange(MoveOnUpdate, -1));
    }

    grid::TGridShape Shape;
    std::vector<std::string> Calls;
    bool Listening = true;
    int MoveOnUpdate = -1;
};

// The height is kept in every case; the result only tells the grid which rows to size. Loading is
// decided first, so even the default height of 20 gives None then.
TEST(GridShapeTest, TheFixedRowHeightReportsWhichRowsTakeItAndWaitsWhileLoading)
{
    using grid::TFixedRowSizing;
    struct TCase {
        const char* Name;
        bool Loading;
        int Height;
        TFixedRowSizing Sizing;
    };
    const TCase cases[] = {
        {"another height sizes the fixed rows", false, 30, TFixedRowSizing::FixedRows},
        {"the default height sizes every row through the default", false, 20, TFixedRowSizing::DefaultHeight},
        {"a loading grid only keeps the height", true, 30, TFixedRowSizing::None},
        {"a loading grid only keeps even the default height", true, 20, TFixedRowSizing::None},
    };
    for (const TCase& c : cases) {
        grid::TGridShape shape;
        EXPECT_EQ(shape.SetFixedRowHeight(c.Height, c.Loading, 20), c.Sizing) << c.Name;
        EXPECT_EQ(shape.FixedRowHeight(), c.Height) << c.Name;
    }
}

TEST(GridShapeTest, RowUpdatesReportTheRowBeforeOnce)
{
    TRowReportGrid g;
    g.Listening = false;
    // With no listener the row is not even remembered: the next report of row 1 still goes out,
    // from -1.
    g.Shape.ReportRowUpdate(g, 1);
    g.Listening = true;
    g.Shape.ReportRowUpdate(g, 1);
    // The same row again stays silent.
    g.Shape.ReportRowUpdate(g, 1);
    // While row 4 is being reported the listener moves on to 6. That inner report has to start
    // from 4, so the shape must remember the new row before it calls the listener.
    g.MoveOnUpdate = 6;
    g.Shape.ReportRowUpdate(g, 4);
    g.Shape.ReportRowUpdate(g, 6);
    EXPECT_EQ(g.Calls, (std::vector<std::string>{"update -1 1", "update 1 4", "update 4 6"}))
        << "nothing without a listener; each row once, from the row reported before it";
}

} // namespace
