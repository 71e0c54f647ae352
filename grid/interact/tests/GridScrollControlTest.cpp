// The thin scroll controls of ssMetro: made in place of the window's bars,
// paging and dragging the view, following a right-to-left grid, and inert
// outside a grid.
#include "grid/interact/tests/GridEditingFixture.h"

#include "grid/GridScrollTypes.h"
#include "grid/base/tests/GridPicture.h"
#include "grid/interact/ScrollControl.h"
#include "platform/ui/ScrollBars.h"

using namespace backend::input;

namespace {

// Drives the two scroll controls of a grid large enough, at 200 rows by 30 columns, to need both.
// SetUp switches the grid to ssMetro before each test, and Bar then finds a control among the
// grid's children by its direction. The tests send mouse events to that control and read the
// outcome from the grid's top row or left column, or compare pixels in a picture of the painted
// form.
class GridScrollControlTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->SetRowCount(200);
        Grid->SetColCount(30);
        Grid->SetScrollType(ssMetro);
    }
    TScrollControl* Bar(TScrollDirection Direction)
    {
        for (int i = 0; i < Grid->ControlCount(); ++i)
            if (auto* bar = dynamic_cast<TScrollControl*>(Grid->Controls(i)); bar && bar->Direction() == Direction)
                return bar;
        return nullptr;
    }
};

} // namespace

TEST_F(GridScrollControlTest, MetroStyleShowsTwoThinControlsInPlaceOfTheWindowsBars)
{
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cx, 0);
    EXPECT_EQ(ui::WindowScrollBarSpace(*Grid).cy, 0);
    TScrollControl* rows = Bar(sdVertical);
    TScrollControl* cols = Bar(sdHorizontal);
    ASSERT_TRUE(rows && cols);
    EXPECT_EQ(rows->Align(), alRight);
    EXPECT_EQ(rows->Width(), grid::ThinBarExtent);
    EXPECT_EQ(rows->Left(), Grid->ClientWidth() - grid::ThinBarExtent);
    EXPECT_EQ(cols->Align(), alBottom);
    EXPECT_EQ(cols->Height(), grid::ThinBarExtent);
    EXPECT_EQ(cols->Width(), Grid->ClientWidth());
    EXPECT_EQ(rows->Color(), clSilver);
    EXPECT_EQ(rows->ScrollWidth(), 4);

    // The thumbs show over the cells: 4 pixels of silver inside the 6.
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    const auto at = [&](int X, int Y) {
        const TRGBQuad p = picture.ScanLine(Y)[X];
        return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
    };
    // Five pixels below the fixed row, where the thumb lies while the first data row is at the
    // top.
    const int top = Grid->RowHeights(0) + 5;
    EXPECT_EQ(at(rows->Left() + 1, top), clSilver) << "the row thumb at the top";
    EXPECT_NE(at(rows->Left() + 5, top), clSilver) << "the cells show beside the thumb";
    EXPECT_NE(at(rows->Left() + 1, rows->Height() - 30), clSilver);
    EXPECT_EQ(at(Grid->ColWidths(0) + 5, cols->Top() + 1), clSilver) << "the column thumb";

    // The controls are hidden, not freed, so both pointers still serve after the switch.
    Grid->SetScrollType(ssNormal);
    EXPECT_FALSE(rows->Visible());
    EXPECT_FALSE(cols->Visible());
}

TEST_F(GridScrollControlTest, ThumbsPageAndDragTheView)
{
    TScrollControl& rows = *Bar(sdVertical);
    const int page = Grid->VisibleRowCount();
    const TScrollControl::TThumb thumb = rows.Thumb();
    ASSERT_TRUE(thumb.Shown);
    EXPECT_EQ(thumb.Length, grid::MinThinThumb) << "200 rows: the shortest thumb";
    HandleMouseDown(rows, {1, rows.Height() - 30});
    HandleMouseUp(rows, {1, rows.Height() - 30});
    EXPECT_EQ(Grid->TopRow(), 1 + page) << "below the thumb pages down";
    EXPECT_EQ(Grid->Row(), 1) << "the current cell stays";
    HandleMouseDown(rows, {1, Grid->RowHeights(0) + 1});
    HandleMouseUp(rows, {1, Grid->RowHeights(0) + 1});
    EXPECT_EQ(Grid->TopRow(), 1) << "above it pages up";
    // With a page of 10 rows this is row 183: a page back gives 173, while a page on would give
    // 193 and is held at 190, the top row that still fills the view with rows 190 to 199.
    Grid->SetTopRow(200 - 2 * page + 3);
    // The thumb has moved with the top row, so its place is asked for again instead of taken from
    // the copy made earlier.
    HandleMouseDown(rows, {1, rows.Thumb().Start - 2});
    HandleMouseUp(rows, {1, rows.Thumb().Start - 2});
    EXPECT_EQ(Grid->TopRow(), 200 - 3 * page + 3) << "above the thumb a page back";
    Grid->SetTopRow(200 - 2 * page + 3);
    HandleMouseDown(rows, {1, rows.Thumb().Start + rows.Thumb().Length + 1});
    HandleMouseUp(rows, {1, rows.Thumb().Start + rows.Thumb().Length + 1});
    EXPECT_EQ(Grid->TopRow(), 200 - page) << "never beyond the last page";

    // Dragging the thumb a quarter of the way down moves a quarter of the rows.
    Grid->SetTopRow(1);
    const int start = Grid->RowHeights(0) + 5;
    // The track begins below the fixed row, so that row's height is left out. A quarter of 200
    // rows is 50, which puts the top row near 51; the tolerance of 1 absorbs rounding between
    // pixels and rows.
    const int quarter = (rows.Height() - Grid->RowHeights(0)) / 4;
    HandleMouseDown(rows, {1, start});
    HandleMouseMove(rows, {1, start + quarter}, {ssLeft});
    EXPECT_NEAR(Grid->TopRow(), 1 + 50, 1);
    HandleMouseUp(rows, {1, start + quarter});
    HandleMouseMove(rows, {1, start + 2 * quarter});
    EXPECT_NEAR(Grid->TopRow(), 1 + 50, 1) << "released, the thumb stays";
}

TEST_F(GridScrollControlTest, ARightToLeftGridHasItsRowBarAtTheLeftAndItsColumnThumbMirrored)
{
    Grid->SetBiDiMode(bdRightToLeft);
    TScrollControl& rows = *Bar(sdVertical);
    TScrollControl& cols = *Bar(sdHorizontal);
    EXPECT_EQ(rows.Align(), alLeft);
    EXPECT_EQ(rows.Left(), 0);
    // The first columns stand at the right: so does the thumb, and a press
    // left of it pages on.
    const TScrollControl::TThumb thumb = cols.Thumb();
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    const auto at = [&](int X, int Y) {
        const TRGBQuad p = picture.ScanLine(Y)[X];
        return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
    };
    const int y = cols.Top() + 1;
    // Start counts from the right edge here. With a client width of 300 and a start of 20, the
    // pixel at 277 is in the thumb and its mirror image at 22 is not.
    EXPECT_EQ(at(Grid->ClientWidth() - 1 - thumb.Start - 2, y), clSilver);
    EXPECT_NE(at(thumb.Start + 2, y), clSilver);
    const int page = Grid->VisibleColCount();
    // Five pixels from the left is the far end of the mirrored track, beyond the thumb.
    HandleMouseDown(cols, {5, 2});
    HandleMouseUp(cols, {5, 2});
    EXPECT_EQ(Grid->LeftCol(), 1 + page);
    Grid->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(rows.Align(), alRight);
}

TEST_F(GridScrollControlTest, OutsideAGridItDoesNothing)
{
    auto* bar = new TScrollControl(Form);
    // The parent is the form, not the grid, so the control has no grid to scroll.
    bar->SetParent(Form);
    bar->SetBounds(0, 0, 6, 200);
    EXPECT_FALSE(bar->Thumb().Shown);
    HandleMouseDown(*bar, {1, 150});
    HandleMouseUp(*bar, {1, 150});
    EXPECT_EQ(Grid->TopRow(), 1);
}
