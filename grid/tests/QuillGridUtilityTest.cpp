// Checking cells through the cell checker, test fills, tagging a row and
// swapping two cells.
#include "grid/tests/QuillGridFixture.h"

#include "grid/util/StringGridCheck.h"

namespace {

using QuillGridUtilityTest = QuillGridTest;

// Upper-cases the texts it corrects and counts the cells it saw.
class TUpperChecker : public TQuillStringGridCheck {
public:
    using TQuillStringGridCheck::TQuillStringGridCheck;
    // Ignores the cell's position and counts each call, also when the text comes back unchanged.
    std::string Correct(int, int, const std::string& S) override
    {
        ++Seen;
        std::string upper = S;
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return upper;
    }
    int Seen = 0;
};

TEST_F(QuillGridUtilityTest, FillsCoverTheirRange)
{
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    // True takes in the fixed cells too, and each text is column:row.
    Grid->LinearFill(true);
    EXPECT_EQ(ShownRow(0), "0:0 1:0");
    EXPECT_EQ(ShownRow(1), "0:1 1:1");
    // False spares the fixed row and column, which leaves only cell (1, 1) in this 2 by 2 grid.
    Grid->TextFill(false, "x");
    EXPECT_EQ(ShownRow(0), "0:0 1:0");
    EXPECT_EQ(ShownRow(1), "0:1 x");
    Grid->FormatFill(true, "%d-%d");
    EXPECT_EQ(ShownRow(1), "0-1 1-1");
    // With a limit of 1 the only possible number is 0, so the random fill has a known result.
    Grid->RandomFill(false, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "0");
}

TEST_F(QuillGridUtilityTest, CheckingGoesOnPastAFailedCell)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, "ABC");
    Grid->SetCells(2, 1, "abc");
    Grid->SetCells(1, 2, "DEF");
    EXPECT_TRUE(Grid->CheckGrid(false)); // no checker: every cell passes

    auto* checker = new TUpperChecker(Form);
    checker->SetUseCorrect(true);
    Grid->SetCellChecker(checker);
    // Only "abc" differs from its corrected text, yet all four normal cells are visited: the
    // failure does not stop the walk. The correction is written back, so row 1 passes when checked
    // again.
    EXPECT_FALSE(Grid->CheckGrid(false));
    EXPECT_EQ(checker->Seen, 4);
    EXPECT_EQ(Grid->Cells(2, 1), "ABC");
    EXPECT_TRUE(Grid->CheckRow(false, 1));

    // A freed checker is forgotten.
    delete checker;
    EXPECT_EQ(Grid->CellChecker(), nullptr);
    // With the checker gone the column passes, as the whole grid did before one was set.
    EXPECT_TRUE(Grid->CheckCol(true, 1));
}

TEST_F(QuillGridUtilityTest, RowTaggingKeepsToItsColumnsAndUntagsHiddenOnes)
{
    Grid->SetColCount(3);
    for (int c = 0; c < 3; ++c) Grid->SetCells(c, 1, "ab");
    Grid->HilightInRow(false, false, 1, "b");
    EXPECT_EQ(Grid->Cells(0, 1), "ab");
    EXPECT_EQ(Grid->Cells(1, 1), "a<hi>b</hi>");
    // Column 2 was tagged while visible and is hidden before untagging. AllGridCells is used to
    // read it because it still reaches hidden columns.
    Grid->HideColumn(2);
    Grid->UnHilightInRow(false, 1);
    EXPECT_EQ(Grid->AllGridCells(1, 1), "ab");
    EXPECT_EQ(Grid->AllGridCells(2, 1), "ab");
}

TEST_F(QuillGridUtilityTest, SwapCellsExchangesTextsAndLooks)
{
    Grid->SetCells(1, 1, "one");
    Grid->SetColors(1, 1, clRed);
    Grid->SetCells(2, 3, "two");
    // The cells differ in both column and row, and only the first is red, so the colour must move
    // with its text and leave (1, 1).
    Grid->SwapCells({1, 1}, {2, 3});
    EXPECT_EQ(Grid->Cells(1, 1), "two");
    EXPECT_EQ(Grid->Cells(2, 3), "one");
    EXPECT_EQ(Grid->Colors(2, 3), clRed);
    EXPECT_NE(Grid->Colors(1, 1), clRed);
}

} // namespace
