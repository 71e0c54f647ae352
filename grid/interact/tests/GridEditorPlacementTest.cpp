// The normal editor's place over its cell: inside the grid lines, over the
// whole of a merged area, mirrored in a right-to-left grid, and its text
// rectangle inside it.
#include "grid/interact/tests/GridEditingFixture.h"

namespace {

class GridEditorPlacementTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        const int widths[] = {40, 50, 60, 70};
        for (int c = 0; c < 4; ++c) Grid->SetColWidths(c, widths[c]);
        for (int r = 0; r < 5; ++r) Grid->SetRowHeights(r, 20);
    }
    TRect EditorBounds() { return Grid->NormalEdit()->BoundsRect(); }
    TRect EditorTextRect()
    {
        TRect r{};
        Grid->NormalEdit()->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

TEST_F(GridEditorPlacementTest, EditorStandsInsideTheCellLinesOverMergedAreasAndMirrored)
{
    // Cell (1, 1) spans x 40..90 and y 20..40; merged with column 2 it reaches
    // x 150. Mirrored, x counts back from the client width.
    struct Case {
        bool RightToLeft;
        bool Merged;
        int Left, Right; // from the left edge, or back from the right one
        int TextRight;
    };
    const Case cases[] = {
        {false, false, 40, 89, 47},
        {false, true, 40, 149, 107},
        {true, false, 89, 41, 46},
        {true, true, 149, 41, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right-to-left " << c.RightToLeft << " merged " << c.Merged);
        Grid->HideEditor();
        Grid->SplitAllCells();
        if (c.Merged) Grid->MergeCells(1, 1, 2, 1);
        Grid->SetBiDiMode(c.RightToLeft ? bdRightToLeft : bdLeftToRight);
        Grid->FocusCell(1, 1, true);
        Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        const int w = Grid->ClientWidth();
        const TRect expected = c.RightToLeft ? TRect{w - c.Left, 20, w - c.Right, 39} : TRect{c.Left, 20, c.Right, 39};
        EXPECT_EQ(EditorBounds(), expected);
        EXPECT_EQ(EditorTextRect(), (TRect{3, 3, c.TextRight, 19}));
    }
}

TEST_F(GridEditorPlacementTest, EditorKeepsItsPlaceWhenTheViewScrolls)
{
    Grid->SetRowCount(40);
    Grid->FocusCell(1, 1, true);
    Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    Grid->SetLeftCol(2);
    Grid->SetLeftCol(1);
    EXPECT_EQ(EditorBounds(), (TRect{40, 20, 89, 39}));
    EXPECT_EQ(EditorTextRect(), (TRect{3, 3, 47, 19}));
}

} // namespace
