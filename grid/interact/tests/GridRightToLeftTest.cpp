// Right-to-left grids: the mirror image of a left-to-right one. Cell
// rectangles, hit tests, presses, column sizing, the fill handle, node
// glyphs, check boxes, the scroll bar at the left and the painted cells.
#include "grid/interact/tests/GridEditingFixture.h"

#include <string>
#include <vector>

#include "grid/settings/MouseActions.h"
#include "grid/model/ControlLook.h"
#include "grid/base/tests/GridPicture.h"
#include "platform/ui/ScrollBars.h"

using namespace backend::input;

namespace {

// Several tests hold a right-to-left grid against the same grid left to right, switching between
// them with RightToLeft. Geometry is checked by reflection about the client width, gestures by
// aiming at places worked out from CellRect, and painting by comparing two captured pictures in
// UnmirroredPixels. Horizontal positions read before a switch are stale after it, so the order of
// reading and switching matters. The columns have unequal widths, 40 for column 0 and 10 more for
// each one after it, so swapped columns would not pass for a mirror image.
class GridRightToLeftTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetColWidths(c, 40 + 10 * c);
    }
    void RightToLeft(bool On) { Grid->SetBiDiMode(On ? bdRightToLeft : bdLeftToRight); }
    // The pixels of rows Top..Bottom of a left-to-right picture whose mirror
    // image in the right-to-left one differs: "" or the first few, as "x,y".
    std::string UnmirroredPixels(TBitmap& LeftToRight, TBitmap& RightToLeft, int Top, int Bottom) const
    {
        // Column x is held against column w - 1 - x: in a width of 300, column 0 meets column 299.
        // Row Bottom itself is not compared.
        const int w = Grid->ClientWidth();
        std::string differing;
        int count = 0;
        for (int y = Top; y < Bottom; ++y)
            for (int x = 0; x < w; ++x) {
                const TRGBQuad a = LeftToRight.ScanLine(y)[x], b = RightToLeft.ScanLine(y)[w - 1 - x];
                if (a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) continue;
                // Packs a colour into one number for the message. A single white pixel at 5,12
                // whose counterpart is black reads "5,12:16777215/0 (1)".
                const auto rgb = [](TRGBQuad q) { return q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue; };
                // Only six pixels are spelled out, but the counting goes on, so the number in
                // brackets is the full total.
                if (++count <= 6)
                    differing += std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(rgb(a)) + "/" +
                                 std::to_string(rgb(b)) + " ";
            }
        return count ? differing + "(" + std::to_string(count) + ")" : "";
    }
};

} // namespace

TEST_F(GridRightToLeftTest, CellRectanglesAndHitTestsMirrorEachOther)
{
    struct Case {
        int Col, Row;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {0, 2}, {2, 3}, {3, 4}};
    std::vector<TRect> leftToRight;
    for (const Case& c : cases) leftToRight.push_back(Grid->CellRect(c.Col, c.Row));
    RightToLeft(true);
    const int w = Grid->ClientWidth();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "cell " << c.Col << "," << c.Row);
        const TRect l = leftToRight[i], r = Grid->CellRect(c.Col, c.Row);
        // Reflection swaps the sides: the old right edge becomes the new left one. In a client
        // area 400 wide, a cell from 100 to 160 would stand from 240 to 300.
        EXPECT_EQ(r, (TRect{w - l.Right, l.Top, w - l.Left, l.Bottom}));
        // The cell's first and last pixel columns hit it, the pixels beside them do not.
        EXPECT_EQ(Grid->MouseCoord(r.Left, r.Top + 1), (TGridCoord{c.Col, c.Row}));
        EXPECT_EQ(Grid->MouseCoord(r.Right - 1, r.Top + 1), (TGridCoord{c.Col, c.Row}));
        // Right is one past the cell's last pixel. For column 0 that is already outside the client
        // area, so the test asks only that the column differs.
        EXPECT_NE(Grid->MouseCoord(r.Right, r.Top + 1).X, c.Col);
    }
    EXPECT_EQ(Grid->CellRect(0, 0).Right, w) << "column 0 stands at the right edge";
    EXPECT_EQ(Grid->MouseCoord(w - 1, 1), (TGridCoord{0, 0}));
    EXPECT_EQ(Grid->MouseCoord(0, 1), (TGridCoord{-1, -1})) << "left of the last column is outside the cells";
    RightToLeft(false);
    EXPECT_EQ(Grid->CellRect(2, 3), leftToRight[4]) << "and back";
}

TEST_F(GridRightToLeftTest, APressSelectsTheCellUnderThePointerWithItsEvents)
{
    RightToLeft(true);
    std::vector<std::string> log;
    // The handlers are given the row before the column, while the log writes the column first:
    // "3,2" is column 3, row 2.
    Grid->OnCanClickCell = [&](TObject*, int r, int c, bool&) { log.push_back("CanClickCell " + std::to_string(c) + "," + std::to_string(r)); };
    Grid->OnClickCell = [&](TObject*, int r, int c) { log.push_back("ClickCell " + std::to_string(c) + "," + std::to_string(r)); };
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("MouseDown"); };
    Grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("MouseUp"); };
    Grid->OnClick = [&](TObject*) { log.push_back("Click"); };
    AdvanceTime(1000);
    const TRect r = Grid->CellRect(3, 2);
    HandleMouseDown(*Grid, {r.Left + 3, r.Top + 3});
    HandleMouseUp(*Grid, {r.Left + 3, r.Top + 3});
    Pump();
    // The order is part of the check: the question whether the cell may be clicked comes before
    // MouseDown, and ClickCell and Click come before MouseUp.
    EXPECT_EQ(log, (std::vector<std::string>{"CanClickCell 3,2", "MouseDown", "ClickCell 3,2", "Click", "MouseUp"}));
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(GridRightToLeftTest, AColumnGrowsWhenItsLeftBorderIsDraggedLeft)
{
    RightToLeft(true);
    SetOption(goColSizing, true);
    const TRect r = Grid->CellRect(2, 0);
    // The border after column 2 is its left edge (the grid line left of it).
    const TPoint from{r.Left - 1, r.Top + 5};
    HandleMouseDown(*Grid, from);
    // A move to the left lowers x but has to count as growth, because the column extends leftwards
    // from a right edge that stays put: 60 + 25 is 85.
    HandleMouseMove(*Grid, {from.X - 25, from.Y}, TShiftState{ssLeft});
    HandleMouseUp(*Grid, {from.X - 25, from.Y});
    EXPECT_EQ(Grid->ColWidths(2), 60 + 25);
    EXPECT_EQ(Grid->CellRect(2, 0).Right, r.Right) << "its right edge stays";
}

TEST_F(GridRightToLeftTest, FillHandleNodeGlyphAndCheckBoxSitAtTheMirroredPlaces)
{
    RightToLeft(true);
    Grid->SetSelectionResizer(true);
    Grid->SetSelectionRectangle(true);
    Grid->FocusCell(2, 2, true);
    SetOption(goEditing, true);
    Grid->SetCells(2, 2, "7");
    int resized = 0;
    Grid->OnSelectionResize = [&](TObject*, TGridRect, TGridRect) { ++resized; };
    const TRect cell = Grid->CellRect(2, 2), below = Grid->CellRect(2, 4);
    // The handle is at the selection's bottom-left corner.
    EXPECT_TRUE(Grid->OverFillHandle(cell.Left + 2, cell.Bottom - 2));
    // The bottom-right corner, where a left-to-right grid has its handle, must no longer answer.
    EXPECT_FALSE(Grid->OverFillHandle(cell.Right - 2, cell.Bottom - 2));
    HandleMouseDown(*Grid, {cell.Left + 2, cell.Bottom - 2});
    // The drag goes from row 2 to row 4 within one column, so the 7 is filled downwards, and the
    // resize event is expected once for the whole gesture.
    HandleMouseMove(*Grid, {below.Left + 2, below.Top + 5}, TShiftState{ssLeft});
    HandleMouseUp(*Grid, {below.Left + 2, below.Top + 5});
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(Grid->Cells(2, 4), "7") << "the grown selection was filled";

    Grid->AddNode(2, 2);
    const int w = Grid->ClientWidth();
    // The mirror image of x = 6 is w - 1 - 6. The next line tries 6 itself, which must miss.
    EXPECT_TRUE(Grid->IsNodeButtonHit(2, w - 1 - 6)) << "the glyph sits at the node column's right";
    EXPECT_FALSE(Grid->IsNodeButtonHit(2, 6));

    // With the precise check the place inside the cell counts, so two points of the same cell can
    // give different answers.
    Grid->MouseActions().SetPreciseCheckBoxCheck(true);
    Grid->AddCheckBox(3, 3, false, false);
    const TRect box = Grid->CellRect(3, 3);
    EXPECT_TRUE(Grid->IsInCheckBox(3, 3, box.Right - 6, box.Top + 6)) << "the box stands at the cell's right";
    EXPECT_FALSE(Grid->IsInCheckBox(3, 3, box.Left + 6, box.Top + 6));
}

TEST_F(GridRightToLeftTest, TheVerticalScrollBarStandsAtTheLeft)
{
    // A hundred rows do not fit, so there is a scroll bar to move. The assertion stops the test if
    // there is none, as the sums below would then prove nothing.
    Grid->SetRowCount(100);
    ASSERT_GT(ui::WindowScrollBarSpace(*Grid).cx, 0);
    // Read while the bar is at the right and the client area begins at the grid's left edge. After
    // the switch it has to begin one bar width further right.
    const int outerLeft = Grid->ClientToScreen({0, 0}).X;
    RightToLeft(true);
    const int bar = ui::WindowScrollBarSpace(*Grid).cx;
    EXPECT_EQ(Grid->ClientToScreen({0, 0}).X, outerLeft + bar) << "the client area starts after the bar";
    EXPECT_EQ(Grid->ClientWidth() + bar, Grid->Width());
}

TEST_F(GridRightToLeftTest, PaintedCellsStandMirrored)
{
    // Rows of empty cells away from the current one: every pixel, the fixed
    // column's 3-D edges included, has its mirror image.
    TBitmap leftToRight, rightToLeft;
    CopyGridPicture(*Form, *Grid, leftToRight);
    RightToLeft(true);
    CopyGridPicture(*Form, *Grid, rightToLeft);
    // Three single pixel rows are compared: one inside row 3, the one at its Bottom, just past the
    // cells, and one inside row 4. CellRect may be read after the switch because mirroring leaves
    // Top and Bottom as they were.
    for (int y : {Grid->CellRect(0, 3).Top + 2, Grid->CellRect(0, 3).Bottom, Grid->CellRect(0, 4).Top + 10})
        EXPECT_EQ(UnmirroredPixels(leftToRight, rightToLeft, y, y + 1), "") << "pixel row " << y;
}

TEST_F(GridRightToLeftTest, DecorationsAreTheMirrorImageInEveryLook)
{
    // The header's filter and drop-down buttons, the row indicator, a cell
    // button's bevel, an expand button, always-visible spin buttons and the
    // fixed cells' edges: lit from the right and placed at the far side, as a
    // mirror shows the left-to-right grid.
    Grid->SetHideFocusRect(true);
    Grid->SetFilterDropDownAuto(true);
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook().SetFixedDropDownButton(true);
    // The picture is lopsided: navy fills pixel columns 1 to 3 of 8, so its mirror image has navy
    // in 4 to 6. A picture merely moved to the other side without being turned would show up as a
    // difference.
    TBitmap indicator(8, 8);
    indicator.Canvas()->Brush()->SetColor(clWhite);
    indicator.Canvas()->FillRect({0, 0, 8, 8});
    indicator.Canvas()->Brush()->SetColor(clNavy);
    indicator.Canvas()->FillRect({1, 1, 4, 7});
    Grid->SetRowIndicator(&indicator);
    // The caption is empty because letters are not drawn reversed in a right-to-left grid and
    // would count as differences.
    Grid->AddButton(2, 3, 30, 16, "", haLeft, vaTop);
    Grid->AddExpand(3, 3, 40);
    Grid->ControlLook().SetSpinButtonsAlwaysVisible(true);
    Grid->OnHasSpinEdit = [](TObject*, int ACol, int ARow, bool& Has) { Has = ACol == 3 && ARow == 1; };
    Grid->FocusCell(1, 2, true);
    for (TGridLook look : {glClassic, glXP, glSoft, glVista, glListView}) {
        // The round before ended right to left, so the direction is put back before the first
        // picture. The hot header cell is set again after each switch, so that both pictures are
        // taken in the same state.
        RightToLeft(false);
        Grid->SetLook(look);
        Grid->SetHotFixedCell({2, 0}, false);
        TBitmap leftToRight, rightToLeft;
        CopyGridPicture(*Form, *Grid, leftToRight);
        RightToLeft(true);
        Grid->SetHotFixedCell({2, 0}, false);
        CopyGridPicture(*Form, *Grid, rightToLeft);
        EXPECT_EQ(UnmirroredPixels(leftToRight, rightToLeft, 0, Grid->CellRect(0, 4).Bottom), "")
            << "look " << static_cast<int>(look);
    }
    // The pointer finds the buttons where they are drawn: the expand button
    // and the header's drop-down button at their cells' left.
    const TRect cell = Grid->CellRect(3, 3);
    // The loop leaves the grid right to left. The first press goes where a left-to-right grid has
    // its expand button and must leave the row height alone; the second, at the left, sets it to
    // the 40 given to AddExpand.
    AdvanceTime(1000);
    Click(*Grid, {cell.Right - 6, cell.Top + 6});
    EXPECT_EQ(Grid->RowHeights(3), Grid->DefaultRowHeight()) << "the right side holds no button";
    AdvanceTime(1000);
    Click(*Grid, {cell.Left + 6, cell.Top + 6});
    EXPECT_EQ(Grid->RowHeights(3), 40) << "expanded";
    std::vector<int> dropDowns;
    Grid->OnFixedDropDownClick = [&](TObject*, int c, int, TPopupMenu*&, bool&) { dropDowns.push_back(c); };
    const TRect header = Grid->CellRect(2, 0);
    AdvanceTime(1000);
    Click(*Grid, {header.Right - 8, header.Top + 5});
    AdvanceTime(1000);
    Click(*Grid, {header.Left + 8, header.Top + 5});
    // Two presses, one entry: the press at the right brought no call, and the one at the left
    // reported column 2.
    EXPECT_EQ(dropDowns, std::vector<int>{2});
    Grid->SetCells(1, 4, "x");
    Grid->ControlLook().SetFixedDropDownButton(false);
    // With moving and sizing allowed, a press on the header has other uses as well; on the filter
    // button it still has to open the list.
    SetOption(goColMoving, true);
    SetOption(goColSizing, true);
    const TRect filtered = Grid->CellRect(1, 0);
    AdvanceTime(1000);
    Click(*Grid, {filtered.Right - 8, filtered.Top + 5});
    EXPECT_EQ(Grid->FilterDropDownList(), nullptr) << "no filter button at the right";
    AdvanceTime(1000);
    Click(*Grid, {filtered.Left + 8, filtered.Top + 5});
    EXPECT_NE(Grid->FilterDropDownList(), nullptr) << "the filter button at the left opens the list";
}

TEST_F(GridRightToLeftTest, TextAndCellGraphicsTakeTheMirroredSide)
{
    // Wide columns leave the text and the check box a small part of the cell, so the side they
    // stand on shows clearly in the average.
    Grid->SetColWidths(2, 120);
    Grid->SetColWidths(3, 120);
    Grid->SetCells(2, 2, "abc");
    Grid->AddCheckBox(3, 2, true, false);
    Grid->FocusCell(1, 4, true);
    // Where a cell's dark pixels lie across it: 0 its left edge, 1 its right.
    const auto inkAcross = [&](int ACol, int ARow) {
        const std::vector<std::uint32_t> pixels = GridCellPixels(*Form, *Grid, ACol, ARow);
        const TRect r = Grid->CellRect(ACol, ARow);
        const int w = r.Width();
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = pixels[i];
            // A pixel counts as ink when the mean of its three colour parts is 100 or less.
            if (((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 > 100) continue;
            // The pixels lie row after row, so the remainder by the cell's width is the column.
            const int x = static_cast<int>(i % w);
            // The grid lines at the cell's sides are not ink.
            if (x < 2 || x >= w - 2) continue;
            sum += x;
            ++count;
        }
        // The mean column is given as a share of the width: ink spread evenly over columns 6 to 30
        // of a 120-pixel cell averages 18, which gives 0.15.
        return count ? sum / count / w : -1.0;
    };
    EXPECT_LT(inkAcross(2, 2), 0.3) << "left-aligned text at the left";
    EXPECT_LT(inkAcross(3, 2), 0.3) << "the check box at the left";
    RightToLeft(true);
    EXPECT_GT(inkAcross(2, 2), 0.7) << "left-aligned text of a right-to-left grid at the right";
    EXPECT_GT(inkAcross(3, 2), 0.7) << "and the check box";
}
