// Checking cells through the cell checker, test fills, tagging a row,
// swapping two cells and repainting rows, columns and areas of cells.
#include "grid/tests/QuillGridFixture.h"

#include <functional>

#include "grid/util/StringGridCheck.h"

namespace {

using QuillGridChecksFillsRepaintsTest = QuillGridTest;

// Upper-cases the texts it corrects and counts the cells it saw.
class TUpperChecker : public TQuillStringGridCheck {
public:
    using TQuillStringGridCheck::TQuillStringGridCheck;
    // Ignores the cell's position and returns the corrected text. A result that differs from S
    // makes the grid's check fail for that cell and replaces its text.
    std::string Correct(int, int, const std::string& S) override
    {
        ++Seen;
        std::string upper = S;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char above 127 can have.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return upper;
    }
    int Seen = 0;
};

TEST_F(QuillGridChecksFillsRepaintsTest, FillsCoverTheirRange)
{
    // With one fixed row and one fixed column, a 2 by 2 grid has a single normal cell, (1, 1). A
    // fill called with false may change only that one, with true all four.
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->LinearFill(true);
    EXPECT_EQ(ShownRow(0), "0:0 1:0");
    EXPECT_EQ(ShownRow(1), "0:1 1:1");
    Grid->TextFill(false, "x");
    EXPECT_EQ(ShownRow(0), "0:0 1:0");
    EXPECT_EQ(ShownRow(1), "0:1 x");
    // The format gets the column first and then the row, so cell (0, 1) becomes "0-1".
    Grid->FormatFill(true, "%d-%d");
    EXPECT_EQ(ShownRow(1), "0-1 1-1");
    // The limit itself is never drawn, so a limit of 1 leaves 0 as the only value and the random
    // fill can be checked exactly.
    Grid->RandomFill(false, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "0");
}

TEST_F(QuillGridChecksFillsRepaintsTest, CheckingGoesOnPastAFailedCell)
{
    // Leaves four normal cells, of which (2, 2) stays empty. The checker must see that one too,
    // hence the count of 4 below.
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, "ABC");
    Grid->SetCells(2, 1, "abc");
    Grid->SetCells(1, 2, "DEF");
    EXPECT_TRUE(Grid->CheckGrid(false)); // no checker: every cell passes

    auto* checker = new TUpperChecker(Form);
    checker->SetUseCorrect(true);
    Grid->SetCellChecker(checker);
    EXPECT_FALSE(Grid->CheckGrid(false));
    EXPECT_EQ(checker->Seen, 4);
    EXPECT_EQ(Grid->Cells(2, 1), "ABC");
    // Passes now because the check before wrote "ABC" over "abc", so correcting the row again
    // changes nothing.
    EXPECT_TRUE(Grid->CheckRow(false, 1));

    // A freed checker is forgotten.
    delete checker;
    EXPECT_EQ(Grid->CellChecker(), nullptr);
    EXPECT_TRUE(Grid->CheckCol(true, 1));
}

TEST_F(QuillGridChecksFillsRepaintsTest, RowTaggingKeepsToItsColumnsAndUntagsHiddenOnes)
{
    Grid->SetColCount(3);
    for (int c = 0; c < 3; ++c) Grid->SetCells(c, 1, "ab");
    Grid->HilightInRow(false, false, 1, "b");
    EXPECT_EQ(Grid->Cells(0, 1), "ab");
    EXPECT_EQ(Grid->Cells(1, 1), "a<hi>b</hi>");
    // Hidden only after the tagging, so the untagging has to go by real columns; AllGridCells
    // reads the hidden cell as well.
    Grid->HideColumn(2);
    Grid->UnHilightInRow(false, 1);
    EXPECT_EQ(Grid->AllGridCells(1, 1), "ab");
    EXPECT_EQ(Grid->AllGridCells(2, 1), "ab");
}

TEST_F(QuillGridChecksFillsRepaintsTest, SwapCellsExchangesTextsAndLooks)
{
    Grid->SetCells(1, 1, "one");
    Grid->SetColors(1, 1, clRed);
    Grid->SetCells(2, 3, "two");
    Grid->SwapCells({1, 1}, {2, 3});
    EXPECT_EQ(Grid->Cells(1, 1), "two");
    EXPECT_EQ(Grid->Cells(2, 3), "one");
    // The colour set at (1, 1) moves with the text "one" to column 2, row 3.
    EXPECT_EQ(Grid->Colors(2, 3), clRed);
    EXPECT_NE(Grid->Colors(1, 1), clRed);
}

TEST_F(QuillGridChecksFillsRepaintsTest, EachRepaintReachesTheCellsItNamesOnly)
{
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) Grid->SetCells(c, r, "x");
    Grid->HandleNeeded();
    struct TCase {
        const char* Name;
        std::function<void()> Repaint;
        TCells Cells;
    };
    // Cells are given as column, row. An area is left, top, right, bottom with both ends included:
    // {1, 1, 2, 3} is columns 1 to 2 by rows 1 to 3, six cells. A negative corner is not clipped
    // to the grid but repaints nothing, and -1 for the headers means no column or row on that
    // side.
    const TCase cases[] = {
        {"a row, its fixed cell too", [this] { Grid->RepaintRow(2); }, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"a column from the top row down", [this] { Grid->RepaintCol(2); }, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {"an area of cells", [this] { Grid->RepaintRect({1, 1, 2, 3}); },
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}},
        {"an area with a negative corner", [this] { Grid->RepaintRect({-1, 1, 2, 3}); }, {}},
        {"the header over a column", [this] { Grid->RepaintActiveHeaders(2, -1, -1, 2); }, {{2, 0}}},
        {"the header beside a row", [this] { Grid->RepaintActiveHeaders(-1, 3, 3, -1); }, {{0, 3}}},
    };
    // The lists are compared for equality, so a cell repainted without need fails a case just as a
    // missed one does.
    for (const TCase& c : cases) EXPECT_EQ(RepaintedCells(c.Repaint), c.Cells) << c.Name;
}

} // namespace
