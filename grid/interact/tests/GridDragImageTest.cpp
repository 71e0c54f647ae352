// The picture of dragged cells: a snapshot of a cell range in a small
// translucent window that never takes the focus, following the pointer while
// the cells are dragged out and gone when the drag ends.
#include "grid/interact/tests/GridEditingFixture.h"

#include <memory>

#include "grid/model/BehaviourSettings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/ControlPainting.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/LayeredWindows.h"

using namespace backend::input;

namespace {

// Checks the picture that accompanies dragged cells, first on its own and then during a drag. One
// test asks the grid for the form directly, compares its bitmap with the grid's own painting and
// checks that showing it leaves focus and activation alone. The other starts real drags with mouse
// messages and looks at the form from inside a drag handler, since it exists just while the drag
// runs. SetUp makes the grid a drag source with editing off and gives each cell its own text, so a
// picture of the wrong range would show different pixels.
class GridDragImageTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->DragDropSettings().SetOleDropSource(true);
        // Column 1 holds a1 to a4, column 2 b1 to b4 and column 3 c1 to c4.
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c) Grid->SetCells(c, r, std::string(1, static_cast<char>('a' + c - 1)) + std::to_string(r));
    }
    void TearDown() override
    {
        // The handler set in the drag test captures a local of that test by reference, so it must
        // not stay installed once the body has returned.
        backend::HeadlessBackend().SetDragHandler(nullptr);
        GridEditingTest::TearDown();
    }
    // Expects the form's first child control to be the image. The reference points into that form,
    // so the form must outlive its use.
    static TBitmap& PictureOf(TForm& Form)
    {
        auto* image = dynamic_cast<TImage*>(Form.Controls(0));
        EXPECT_NE(image, nullptr);
        return *image->Picture().Bitmap();
    }
    static bool SamePixels(TBitmap& A, TBitmap& B)
    {
        if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
        for (int y = 0; y < A.Height(); ++y)
            for (int x = 0; x < A.Width(); ++x)
                if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y)) return false;
        return true;
    }
};

} // namespace

TEST_F(GridDragImageTest, TheImageIsTheGridsPictureOfTheRangeInATranslucentFormThatNeverActivates)
{
    std::unique_ptr<TForm> form(Grid->SelectionToForm({1, 1, 2, 3}));
    ASSERT_TRUE(form);
    TBitmap& image = PictureOf(*form);
    const TRect first = Grid->CellRect(1, 1), last = Grid->CellRect(2, 3);
    EXPECT_EQ(image.Width(), last.Right - first.Left + 1);
    EXPECT_EQ(image.Height(), last.Bottom - first.Top + 1);
    // The pixels are the grid's own, from just inside the first cell's corner.
    TBitmap whole;
    whole.SetSize(Grid->Width(), Grid->Height());
    HDC dc = CreateBitmapDC(whole);
    ui::PaintControlTo(*Grid, dc, {0, 0});
    DeleteDC(dc);
    int differing = 0;
    // Image pixel (0, 0) is matched with the grid pixel one right of and one below the first
    // cell's corner. The image's last column would then fall on last.Right + 1, outside the range,
    // so both loops stop one short.
    for (int y = 0; y + 1 < image.Height(); ++y)
        for (int x = 0; x + 1 < image.Width(); ++x)
            if (image.Canvas()->Pixels(x, y) != whole.Canvas()->Pixels(first.Left + 1 + x, first.Top + 1 + y)) ++differing;
    EXPECT_EQ(differing, 0);

    // Either corner first gives the same picture.
    std::unique_ptr<TForm> swapped(Grid->SelectionToForm({2, 3, 1, 1}));
    EXPECT_TRUE(SamePixels(PictureOf(*swapped), image));

    // Framed by a pixel, three quarters opaque, and shown without taking the activation.
    EXPECT_EQ(form->Width(), image.Width() + 2);
    std::uint8_t alpha = 0;
    unsigned flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 192);
    EXPECT_EQ(flags, LWA_ALPHA);
    form->Show();
    EXPECT_EQ(ui::ActiveForm(), Form);
    EXPECT_TRUE(Grid->Focused());
    // This answer tells the system that a mouse press on the picture must not activate its window.
    EXPECT_EQ(form->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(GridDragImageTest, TheDraggedCellsFollowThePointerUntilTheDragEnds)
{
    // Copies of what the handler saw, needed because the form is gone again before the checks run.
    struct Seen {
        bool shown = false;
        TPoint at;
        TRect picture;
    };
    Seen seen;
    // Plays the part of the drag loop: the pointer is put at (300, 200), KeepGoing gives the grid
    // its turn to place the picture, and then the picture is read. Returning a copy ends the drag
    // with the cells left in place.
    backend::HeadlessBackend().SetDragHandler([&](ui::TDragOffer& offer, int) {
        backend::HeadlessBackend().SetCursorPos({300, 200});
        offer.KeepGoing(false, TShiftState{ssLeft});
        if (TForm* image = Grid->DragImage()) {
            seen.shown = image->Visible();
            seen.at = {image->Left(), image->Top()};
            seen.picture = {0, 0, PictureOf(*image).Width(), PictureOf(*image).Height()};
        }
        return DROPEFFECT_COPY;
    });
    Grid->SetSelection({1, 1, 2, 2});
    const TRect a1 = Grid->CellRect(1, 1), b2 = Grid->CellRect(2, 2);
    const TPoint from = Centre(1, 1);
    HandleMouseDown(*Grid, from);
    // The whole drag runs inside this move, so seen is filled when it returns.
    HandleMouseMove(*Grid, {from.X, from.Y + 4}, TShiftState{ssLeft});
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.at, TPoint(304, 204)) << "just below and right of the pointer";
    EXPECT_EQ(seen.picture.Width(), b2.Right - a1.Left + 1) << "the selected cells";
    EXPECT_EQ(Grid->DragImage(), nullptr) << "gone with the drag";

    // A header drags its column: the picture is that column in view.
    seen = {};
    Grid->DragDropSettings().SetOleColumnDragDrop(true);
    const TPoint header = Centre(2, 0);
    // Ends the earlier press where the pointer stopped, before a new one begins on the header.
    HandleMouseUp(*Grid, {from.X, from.Y + 4});
    HandleMouseDown(*Grid, header);
    HandleMouseMove(*Grid, {header.X + 6, header.Y}, TShiftState{ssLeft});
    EXPECT_TRUE(seen.shown);
    // The height runs from the top of the header, row 0, to the bottom of the last row, so the
    // fixed row belongs to the picture.
    EXPECT_EQ(seen.picture.Height(), Grid->CellRect(2, Grid->RowCount() - 1).Bottom - Grid->CellRect(2, 0).Top + 1);

    // Without ShowCells no picture travels.
    seen = {};
    Grid->DragDropSettings().SetShowCells(false);
    HandleMouseUp(*Grid, {header.X + 6, header.Y});
    Grid->SetSelection({1, 1, 2, 2});
    HandleMouseDown(*Grid, from);
    HandleMouseMove(*Grid, {from.X, from.Y + 4}, TShiftState{ssLeft});
    EXPECT_FALSE(seen.shown);
}
