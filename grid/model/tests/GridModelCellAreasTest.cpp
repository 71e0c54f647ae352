// Work over areas of cells and over sets of rows in the model with no
// window: a small grid shows the stored texts as they are (or upper-cased),
// keeps its merged areas, selection and check boxes in plain lists, and
// writes every step it is asked for into Log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/tests/TestGridLines.h"
#include "platform/rtl/Strings.h"

namespace {

using grid::TGridModel;

// Rows of cells "c<col>r<row>" unless a test writes others; one fixed row,
// one fixed column, a footer row.
struct TAreaGrid final : TTestGridLines, grid::TCellAreaOwner, grid::TRowSetOwner {
    // Both owner bases receive the same lines object, from the base that is constructed first. The
    // texts are written straight to the model, so Log starts empty.
    TAreaGrid(int Rows, int Cols) : TCellAreaOwner(AsLines()), TRowSetOwner(AsLines()), Cols(Cols)
    {
        Model.Rows().SetShownCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Model.Rows().SetText(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    }
    // Writes by real row and leaves no entry in Log. Rows past the end of Texts keep what they
    // had.
    void SetColumn(int ACol, const std::vector<std::string>& Texts)
    {
        for (std::size_t r = 0; r < Texts.size(); ++r) Model.Rows().SetText(ACol, static_cast<int>(r), Texts[r]);
    }

    int RowCount() const override { return Model.Rows().ShownCount(); }
    // Hidden columns are taken off here but still count in TotalColCount: five columns with one
    // hidden give 4 and 5.
    int ColCount() const override { return Cols - Model.Columns().HiddenCount(); }
    int TotalColCount() const override { return Cols; }
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    int FixedFooters() const override { return Footers; }
    int FixedRightCols() const override { return RightCols; }

    // ARow is a display row and is translated to its real row, while ACol is used as a real column
    // without translation.
    std::string ShownText(int ACol, int ARow) override
    {
        return Model.Rows().Text(ACol, Model.Rows().DisplToReal(ARow));
    }
    void WriteCellText(int ACol, int ARow, const std::string& Value) override
    {
        // The entry names the display row although the text goes to the real one: with real row 2
        // hidden, "write 2,2" changes real row 3.
        Log.push_back("write " + std::to_string(ACol) + "," + std::to_string(ARow) + " '" + Value + "'");
        Model.Rows().SetText(ACol, Model.Rows().DisplToReal(ARow), Value);
    }
    // Stores like WriteCellText but without a log entry, so a fill shows up in Log through
    // CellsChanged alone.
    void SetShownText(int ACol, int ARow, const std::string& Value) override
    {
        Model.Rows().SetText(ACol, Model.Rows().DisplToReal(ARow), Value);
    }
    void CellsChanged(const TRect& Area) override
    {
        // Right and bottom are inclusive: a whole grid of 4 columns and 5 rows is logged as
        // "0,0..3,4".
        Log.push_back("changed " + std::to_string(Area.Left) + "," + std::to_string(Area.Top) + ".." +
                      std::to_string(Area.Right) + "," + std::to_string(Area.Bottom));
    }
    bool ClearTextOnly() const override { return false; }
    void FreeCellObject(TObject*) override { Log.push_back("free"); }
    void RemoveCols(int ColIndex, int CCount) override { Log.push_back("remove cols " + Span(ColIndex, CCount)); }
    // The default NonBaseCol of -1 matches no column, which makes every cell a base cell until a
    // test names a column.
    bool IsBaseCell(int ACol, int) const override { return ACol != NonBaseCol; }
    bool IsMergedBase(int, int) const override { return false; }
    TPoint CellSpan(int, int) const override { return {0, 0}; }
    // Reports a difference for the one row named by SpanBreakAfter, whichever row it is compared
    // with; -1 means the rows' merges agree throughout.
    bool RowSpanIdentical(int ARow1, int) const override { return ARow1 != SpanBreakAfter; }
    bool ColSpanIdentical(int, int) const override { return true; }
    void MergeCells(int ACol, int ARow, int SpanX, int SpanY) override
    {
        Log.push_back("merge " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + std::to_string(SpanX) + "x" +
                      std::to_string(SpanY));
    }
    void SplitCells(int, int) override {}

    bool DisjunctRowSelect() const override { return ByFlags; }
    bool DisjunctColSelect() const override { return ByFlags; }
    bool RowSelectPersistent() const override { return ByReal; }
    grid::TCellBlock Selection() const override { return Block; }
    void SetSelection(const grid::TCellBlock& ABlock) override { Block = ABlock; }
    void SetRowSelect(int AFlagIndex, bool Value) override
    {
        Log.push_back("row flag " + std::to_string(AFlagIndex) + (Value ? " on" : " off"));
    }
    void SetColSelect(int ACol, bool Value) override
    {
        Log.push_back("col flag " + std::to_string(ACol) + (Value ? " on" : " off"));
    }
    bool CheckBoxState(int ACol, int ARow, bool& Checked) override
    {
        Log.push_back("check " + std::to_string(ACol) + "," + std::to_string(ARow));
        // Even rows count as checked, so a test can work out the checked rows from the row numbers
        // in the log.
        Checked = ARow % 2 == 0;
        return true;
    }
    void RemoveRows(int RowIndex, int RCount) override { Log.push_back("remove rows " + Span(RowIndex, RCount)); }
    void RemoveRowRange(int ARow, int ACount) override
    {
        Log.push_back("range " + Span(ARow, ACount));
        // Shrinks the model for real, because RemoveRows tells how many rows went and the
        // following call must see the new count. The removal is cut at the last row: 7+5 in 10
        // rows takes min(5, 3) = 3.
        Model.Rows().SetShownCount(RowCount() - std::min(ACount, RowCount() - ARow));
    }
    void FreeRowObjects(int AReal) override { Log.push_back("free " + std::to_string(AReal)); }
    void DeleteRowBlock(int ARow, int ACount) override { Log.push_back("delete " + Span(ARow, ACount)); }
    void NoteRowsRemoved(int Count) override { Log.push_back("removed " + std::to_string(Count)); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override
    {
        std::string rows;
        // Lists the positions of the set flags: {false, true, false, true} is logged as "drop 1
        // 3".
        for (std::size_t r = 0; r < Drop.size(); ++r)
            if (Drop[r]) rows += " " + std::to_string(r);
        Log.push_back("drop" + rows);
    }
    void RemoveShownCols(int FromDispl, int ToDispl) override
    {
        Log.push_back("shown cols " + std::to_string(FromDispl) + ".." + std::to_string(ToDispl));
    }
    void RemoveFlaggedCols(bool Flagged) override { Log.push_back(Flagged ? "flagged cols" : "unflagged cols"); }
    void ClearRowSelect() override { Log.push_back("clear row flags"); }
    void ClearColSelect() override { Log.push_back("clear col flags"); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        Log.push_back("clear " + std::to_string(ACol1) + "," + std::to_string(ARow1) + ".." + std::to_string(ACol2) +
                      "," + std::to_string(ARow2));
    }

    // Written as start+count, in contrast to the from..to form used for column ranges and areas.
    static std::string Span(int From, int Count) { return std::to_string(From) + "+" + std::to_string(Count); }

    TGridModel Model;
    std::vector<std::string> Log;
    int Cols;
    int Footers = 1;
    int RightCols = 0;
    int SpanBreakAfter = -1;
    int NonBaseCol = -1;
    // Switches row and column selection together between flags and the selected block; ByReal then
    // makes the row flags count real rows.
    bool ByFlags = false;
    bool ByReal = false;
    grid::TCellBlock Block;
};

TEST(GridModelCellAreasTest, RunsOfEqualTextsMergeDownAColumnAboveTheFooter)
{
    struct TCase {
        std::vector<std::string> Texts;
        bool MainMerge;
        int SpanBreakAfter;
        std::vector<std::string> Log;
    };
    // In the first case row 0 is fixed and row 7 is the footer. Rows 1 and 2 hold "a" and rows 4
    // to 6 hold "c", which gives runs of 2 and 3; the single "b" in row 3 is not merged.
    const TCase cases[] = {
        {{"h", "a", "a", "b", "c", "c", "c", "f"}, true, -1, {"merge 1,1 1x2", "merge 1,4 1x3"}},
        // The footer row takes no part, though its text is the same.
        {{"h", "a", "b", "b", "b"}, true, -1, {"merge 1,2 1x2"}},
        // Without the main merge, rows whose merges differ end a run.
        {{"h", "a", "a", "a", "a", "f"}, false, 2, {"merge 1,1 1x2", "merge 1,3 1x2"}},
        {{"h", "a", "a", "a", "a", "f"}, true, 2, {"merge 1,1 1x4"}},
        {{"h", "a", "b", "c", "f"}, true, -1, {}},
    };
    for (const TCase& c : cases) {
        TAreaGrid grid(static_cast<int>(c.Texts.size()), 3);
        grid.SetColumn(1, c.Texts);
        // With a break after row 2, the equal texts in rows 1 to 4 fall into rows 1-2 and 3-4,
        // unless the main merge is on.
        grid.SpanBreakAfter = c.SpanBreakAfter;
        grid.Model.MergeColumnRuns(1, c.MainMerge, grid);
        EXPECT_EQ(grid.Log, c.Log) << c.Texts.size() << " rows, break after " << c.SpanBreakAfter;
    }
}

TEST(GridModelCellAreasTest, StoredTextsAreReadThroughHiddenRowsAndColumns)
{
    TAreaGrid grid(5, 4);
    grid.SetColumn(2, {"h", " a\t", "b", "  ", "f"});
    grid.SetColumn(3, {"H", "x", "y ", "z", "F"});
    // Display rows 0 to 3 now stand for real rows 0, 1, 3 and 4.
    grid.Model.Rows().SetHidden(2, true);
    grid.Model.Columns().SetHidden(1, true);
    // Display column 1 is real column 2; display row 2 is real row 3. Only
    // texts that change are written.
    grid.Model.TrimArea(1, 1, 2, 2, true, grid);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"write 2,1 'a'", "write 2,2 ''"}));

    int col = -1, row = -1;
    // The position comes back in mixed terms: column 3 is the real column, although it shows as
    // column 2, while row 2 is the display row of real row 3.
    EXPECT_TRUE(grid.Model.FindCellText("z", 4, 4, col, row));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(grid.Model.FindCellText("y ", 4, 4, col, row)) << "a hidden row's text is not found";

    grid.Log.clear();
    // Joining starts below the fixed row but includes the footer. In display row 2 the trimmed
    // first text is empty, so "" + " - " + "z" loses its leading blank and becomes "- z". The
    // second column is removed after the last row is joined.
    grid.Model.MergeColumns(2, 3, " - ", grid);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"write 2,1 'a - x'", "write 2,2 '- z'", "write 2,3 'f - F'",
                                                  "remove cols 3+1"}));
}

TEST(GridModelCellAreasTest, ShownCellsAreFilledRewrittenAndMeasuredAsShown)
{
    TAreaGrid grid(5, 4);
    // Empties the whole grid first, so that the next fill leaves text in cell 2,2 alone and the
    // used area has a known answer.
    grid.Model.FillShownCells(true, [](int, int) { return std::string(); }, grid);
    grid.Model.FillShownCells(false, [](int c, int r) { return c == 2 && r == 2 ? "x" : ""; }, grid);
    // The normal cells lie between the fixed row and column and the footer row.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"changed 0,0..3,4", "changed 1,1..3,3"}));
    EXPECT_EQ(grid.Model.UsedArea(grid), (TRect{2, 2, 2, 2}));
    // Real column 2 moves to display column 1, and the used area moves with it from 2,2 to 1,2.
    grid.Model.Columns().SetHidden(1, true);
    EXPECT_EQ(grid.Model.UsedArea(grid), (TRect{1, 2, 1, 2})) << "display columns";
    grid.SetColumn(1, {"", "", "x", ""});
    grid.SetColumn(2, {"", "", "", ""});
    // An area of zeros is also the answer when no shown cell holds text.
    EXPECT_EQ(grid.Model.UsedArea(grid), (TRect{0, 0, 0, 0})) << "only the hidden column holds text";

    grid.SetColumn(1, {"a", "b", "c"});
    grid.SetColumn(2, {"d", "e", "F"});
    grid.NonBaseCol = 1;
    grid.Log.clear();
    // Column 0 is still empty from the fill and "F" is in upper case already, so within rows 1 and
    // 2 the "e" is the one text that gets written.
    grid.Model.RewriteBaseCells(0, 1, 2, 2, grid, [](const std::string& Text) { return AnsiUpperCase(Text); });
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"write 2,1 'E'"})) << "merged cells and unchanged texts are left";
    // The result is a real column, since column 2 shows as display column 1 here. The comparison
    // respects case, and -1 means no match.
    EXPECT_EQ(grid.Model.ColumnWithText(1, "E", 4), 2);
    EXPECT_EQ(grid.Model.ColumnWithText(1, "e", 4), -1);

    grid.Model.Rows().SetHidden(1, true);
    grid.Log.clear();
    // With real row 1 hidden, display rows 1 to 3 are real rows 2 to 4. Their objects are freed by
    // real row before the block is deleted, and the count of 10 is passed on uncut.
    grid.Model.RemoveRowRange(1, 10, grid);
    // Four rows are shown, 0 to 3, so row 4 is past the end and the call neither frees nor
    // deletes.
    grid.Model.RemoveRowRange(4, 1, grid);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"free 2", "free 3", "free 4", "delete 1+10"}));
}

TEST(GridModelCellAreasTest, MatchesAreTaggedOverTheGridAndTakenOutWithoutTrace)
{
    // Five rows and columns: fixed row and column, a footer row, a right
    // fixed column; column 2 hidden.
    const auto make = [] {
        TAreaGrid grid(5, 5);
        grid.RightCols = 1;
        grid.Model.Columns().SetHidden(2, true);
        return grid;
    };
    // The tagged cells, "column,row" row by row.
    const auto tagged = [](const TAreaGrid& Grid) {
        // Each stored text contains a single "r", so finding the tagged letter is enough to tell
        // whether a cell was tagged. Reading the model directly includes the hidden column.
        std::string cells;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (Grid.Model.Rows().Text(c, r).find("<hi>r</hi>") != std::string::npos)
                    cells += (cells.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r);
        return cells;
    };
    struct TCase {
        bool DoFixed;
        bool HiddenColumns;
        const char* Tagged;
    };
    // The normal cells start after the fixed column and end before the right fixed one. Counting
    // all five columns gives 1 to 3; counting the four shown ones gives 1 to 2.
    const TCase cases[] = {
        // Every cell, as far as the shown columns' count reaches.
        {true, false, "0,0 1,0 2,0 3,0 0,1 1,1 2,1 3,1 0,2 1,2 2,2 3,2 0,3 1,3 2,3 3,3 0,4 1,4 2,4 3,4"},
        // The normal cells, with and without the hidden column in the count.
        {false, true, "1,1 2,1 3,1 1,2 2,2 3,2 1,3 2,3 3,3"},
        {false, false, "1,1 2,1 1,2 2,2 1,3 2,3"},
    };
    for (const TCase& c : cases) {
        TAreaGrid grid = make();
        // The capital "R" finds the lower-case "r" because the flag after it is false; the call
        // further down passes true and the exact letter.
        grid.Model.TagGridMatches(c.DoFixed, c.HiddenColumns, "hi", "R", false, grid);
        EXPECT_EQ(tagged(grid), c.Tagged) << c.DoFixed << c.HiddenColumns;
    }
    TAreaGrid grid = make();
    grid.Model.TagGridMatches(true, true, "hi", "r", true, grid);
    // Clears columns 1 to 3 in rows 1 to 3, which leaves the tags in the outer ring of fixed and
    // footer cells.
    grid.Model.UntagGridMatches(false, "hi", grid);
    EXPECT_EQ(tagged(grid), "0,0 1,0 2,0 3,0 4,0 0,1 4,1 0,2 4,2 0,3 4,3 0,4 1,4 2,4 3,4 4,4")
        << "the normal cells, the hidden column among them";
    grid.Model.UntagGridMatches(true, "hi", grid);
    // A newly made grid supplies the expected texts, so tag remains in any cell, hidden ones
    // included, would show up.
    const TAreaGrid plain = make();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.Model.Rows().Text(c, r), plain.Model.Rows().Text(c, r));
}

TEST(GridModelCellAreasTest, DuplicatesIgnoreCaseAndTheFooterRow)
{
    TAreaGrid grid(7, 2);
    grid.SetColumn(1, {"a", "a", "B", "A", "b", "c", "c"});
    // The fixed row's "a" does not make row 1 a duplicate. Rows 3 and 4 repeat "a" and "B" in the
    // other case, and the "c" in footer row 6 is not compared with row 5.
    EXPECT_EQ(grid.Model.DuplicateRows(1, grid), (std::vector<bool>{false, false, false, true, true, false, false}));
    grid.Model.Rows().SetShownCount(5);
    grid.SetColumn(1, {"a", "a", "b", "c", "c"});
    // With no duplicates the result is an empty vector, not one full of false, so callers must not
    // index it by row unchecked.
    EXPECT_TRUE(grid.Model.DuplicateRows(1, grid).empty()) << "the footer row repeating a text stays";
}

TEST(GridModelCellAreasTest, SelectedRowsGoByTheirFlagsOrTheSelectedBlock)
{
    TAreaGrid grid(6, 3);
    grid.Model.Rows().SetHidden(1, true);
    // Flags kept by real row: real rows 2 and 4 are display rows 1 and 3.
    grid.ByFlags = grid.ByReal = true;
    // The flags need room for all six real rows before single ones are set.
    grid.Model.RowSelect().Grow(6);
    grid.Model.RowSelect().Set(2, true);
    grid.Model.RowSelect().Set(4, true);
    grid.Model.RemoveSelectedRows(grid);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"drop 1 3", "clear row flags"}));

    // Without flags the block goes from below the fixed rows, in either direction.
    grid.Log.clear();
    grid.ByFlags = false;
    // The block runs from row 3 up to row 0. Put in order and cut at the fixed row it covers rows
    // 1 to 3, hence "1+3".
    grid.Block = {1, 3, 2, 0};
    grid.Model.RemoveSelectedRows(grid);
    grid.Model.RemoveUnSelectedCols(grid);
    // Columns 1 and 2 are selected and column 0 is fixed, so nothing is left to remove. Both sides
    // are still requested, as the empty ranges 3..2 and 1..0, with the right side first so that
    // removing it cannot shift the left side's numbers.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"remove rows 1+3", "shown cols 3..2", "shown cols 1..0",
                                                  "clear col flags"}));

    // Flags follow the selection by real row.
    grid.Log.clear();
    // Rows 3 to 2 are display rows, which are real rows 4 and 3.
    grid.Block = {2, 3, 1, 2};
    grid.Model.RowSelectFromSelection(true, grid);
    // The rows outside the block are switched off explicitly, and the footer, real row 5, is
    // included; the fixed row gets no flag.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"row flag 2 off", "row flag 3 on", "row flag 4 on", "row flag 5 off"}));

    // Check boxes are read at real rows once rows are hidden.
    grid.Log.clear();
    grid.Model.RemoveCheckedRows(2, true, grid);
    // Real rows 2 and 4 are checked, but the drop list is indexed by display row, where they are 1
    // and 3.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"check 2,2", "check 2,3", "check 2,4", "check 2,5", "drop 1 3"}));
}

TEST(GridModelCellAreasTest, RemovingRowsReportsHowManyWent)
{
    TAreaGrid grid(10, 2);
    // Three rows go: the range stops at the last row.
    EXPECT_EQ(grid.Model.RemoveRows(7, 5, grid), 3);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"range 7+5", "removed 3"}));

    grid.Log.clear();
    // Seven rows are left, 0 to 6, so row 7 no longer exists and the count returned is 0.
    EXPECT_FALSE(grid.Model.RemoveRows(7, 1, grid));
    EXPECT_FALSE(grid.Model.RemoveRows(0, 0, grid));
    EXPECT_TRUE(grid.Log.empty()) << "nothing past the rows and nothing of no rows";
}

TEST(GridModelCellAreasTest, ARandomFillDrawsBelowItsBoundIntoTheFilledCellsOnly)
{
    struct TCase {
        int Bound;
        std::vector<std::string> Drawn;
    };
    // A bound below 1 leaves only 0 to draw.
    for (const TCase& c : {TCase{2, {"0", "1"}}, TCase{1, {"0"}}, TCase{0, {"0"}}, TCase{-3, {"0"}}}) {
        // One fixed column, one fixed row and one footer row leave columns 1 to 11 and rows 1 to
        // 10 to fill.
        TAreaGrid grid(12, 12);
        grid.Model.RandomFill(false, c.Bound, grid);
        std::vector<std::string> drawn;
        for (int r = 1; r <= 10; ++r)
            for (int col = 1; col <= 11; ++col) drawn.push_back(grid.ShownText(col, r));
        // Sorting puts equal texts side by side, which unique needs to reduce the cells to the
        // distinct numbers drawn.
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        // 110 cells: each of two numbers turns up all but surely.
        EXPECT_EQ(drawn, c.Drawn) << "bound " << c.Bound;
        EXPECT_EQ(grid.ShownText(0, 1), "c0r1") << "the fixed column stays";
        EXPECT_EQ(grid.ShownText(1, 11), "c1r11") << "the footer row stays";
        // The fill reports its area once, not cell by cell.
        EXPECT_EQ(grid.Log, std::vector<std::string>{"changed 1,1..11,10"});
    }
}

} // namespace
