// What the grid paints around its cells, and the quick-configuration panel
// of a grid in design mode.
#include "grid/paint/GridLooks.h"
#include "grid/util/ArrowWindow.h"
#include "grid/tests/QuillGridFixture.h"
#include "grid/base/tests/GridPicture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/ui/LayeredWindows.h"
#include "platform/ui/Menus.h"
#include "testsupport/GoldenImage.h"

namespace {

// Checks what the grid shows beyond its cells' own contents: the outer border, sizing lines, the
// focus glow, the design-mode panel and floating pictures. The fixture offers two ways of looking.
// PixelAt paints the grid anew for each pixel it reads, while Grab copies the form's surface
// untouched, which is needed for marks that a repaint would wipe out. The panel tests locate items
// by hit testing and click them through the grid's own methods, with a hook answering the popup
// menu.
class GridFrameTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(4);
        Grid->SetRowCount(8);
        Grid->SetBounds(0, 0, 300, 200);
        Grid->SetShowSelection(false);
    }
    // The surface as it is now, without repainting.
    void Grab(TBitmap& Picture)
    {
        // The rows are copied as TRGBQuad, four bytes a pixel, so the bitmap must have 32 bits
        // before ScanLine is used.
        Picture.SetPixelFormat(pf32bit);
        Picture.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
        for (int y = 0; y < Grid->ClientHeight(); ++y) {
            // The grid sits at the form's origin, so its row 0 is the surface's row just below the
            // menu bar.
            const TRGBQuad* from = Form->Surface().ScanLine(y + Form->MenuBarHeight());
            std::copy(from, from + Grid->ClientWidth(), Picture.ScanLine(y));
        }
    }
    TColor PixelAt(int X, int Y)
    {
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        const TRGBQuad p = picture.ScanLine(Y)[X];
        return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
    }
};

TEST_F(GridFrameTest, ModernLooksDrawTheirBorderUnlessFlatOrUncoloured)
{
    Grid->SetBorderColor(clRed);
    struct TCase {
        TGridLook Look;
        bool Flat;
        TColor Border;
        bool Shown;
    };
    // The last three cases each take away one condition: a flat grid, no border colour, and a look
    // that draws no such border even though the colour is red.
    for (const TCase& c : {TCase{glXP, false, clRed, true}, TCase{glOffice2007, false, clRed, true},
                           TCase{glSoft, false, clRed, true}, TCase{glXP, true, clRed, false},
                           TCase{glXP, false, clNone, false}, TCase{glStandard, false, clRed, false}}) {
        Grid->SetLook(c.Look);
        Grid->SetFlat(c.Flat);
        Grid->SetBorderColor(c.Border);
        SCOPED_TRACE(grid::LookIdentifier(c.Look) + (c.Flat ? " flat" : ""));
        // Reads the outermost pixel column, halfway down the grid's 200 pixels.
        EXPECT_EQ(PixelAt(Grid->ClientWidth() - 1, 100) == clRed, c.Shown);
    }
}

TEST_F(GridFrameTest, SizingLinesDrawnTwiceLeaveTheScreenAsItWas)
{
    Grid->Repaint();
    TBitmap before, once, twice;
    Grab(before);
    Grid->DrawColSizeLine(70);
    Grid->DrawRowSizeLine(40);
    // Must be Grab: a fresh paint would not show lines that were drawn straight onto the surface.
    Grab(once);
    // Drawing a line again at the same place takes it away, so whoever moves a sizing line has to
    // draw it once more at the old position first.
    Grid->DrawRowSizeLine(40);
    Grid->DrawColSizeLine(70);
    Grab(twice);
    // An empty string means the pictures match. This check proves that the lines showed at all,
    // without which the next one would mean nothing.
    EXPECT_NE(testsupport::GoldenMismatch(before, once), "");
    EXPECT_EQ(testsupport::GoldenMismatch(before, twice), "");
}

TEST_F(GridFrameTest, FocusGlowShowsInALayeredWindowAroundTheCellUntilHidden)
{
    const TRect cell = Grid->CellRect(2, 3);
    // This point lies outside the cell but within the 4 pixels by which the glow reaches past it;
    // it is read before the glow shows, for comparison afterwards.
    const TColor plain = PixelAt(cell.Left - 2, cell.Top + 5);
    Grid->ShowFocusWindow(cell);
    EXPECT_EQ(FocusFrameGrid, Grid);
    TGridFocusWindow* window = nullptr;
    // The glow window is one of the grid's components, so it is found by its type, and the loop
    // ends at the first one.
    for (int i = 0; i < Grid->ComponentCount() && !window; ++i) window = dynamic_cast<TGridFocusWindow*>(Grid->Components(i));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    const TPoint at = Grid->ClientToScreen({cell.Left - 4, cell.Top - 4});
    // The window begins 4 pixels before the cell and is 9 larger each way, so it ends 5 past the
    // cell's right and bottom edges; a cell 70 wide gets a window 79 wide.
    EXPECT_EQ(window->BoundsRect(), (TRect{at.X, at.Y, at.X + cell.Width() + 9, at.Y + cell.Height() + 9}));
    std::uint8_t alpha = 0;
    unsigned flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 230);
    EXPECT_EQ(flags, LWA_ALPHA);
    EXPECT_EQ(PixelAt(cell.Left - 2, cell.Top + 5), plain) << "nothing is painted on the grid";
    Grid->HideFocusWindow();
    EXPECT_EQ(FocusFrameGrid, nullptr);
    // Hiding keeps the window alive, so the pointer found above can still be asked.
    EXPECT_FALSE(window->Visible());
}

TEST_F(GridFrameTest, DesignPanelShowsAndAnswersOnlyInDesignMode)
{
    const int r = Grid->ClientWidth(), b = Grid->ClientHeight();
    TBitmap runTime, hidden;
    CopyGridPicture(*Form, *Grid, runTime);
    // 255 is the answer for a point that hits no item of the panel.
    EXPECT_EQ(Grid->DesignHitTest(r - 140, b - 10), 255);
    EXPECT_FALSE(Grid->HandleDesignHitTest({r - 140, b - 10}));
    Grid->SetShowDesignHelper(false);
    CopyGridPicture(*Form, *Grid, hidden);
    // Outside design mode, switching the helper off changes no pixel, so the panel was not drawn
    // before either.
    EXPECT_EQ(testsupport::GoldenMismatch(runTime, hidden), "");

    Grid->SetShowDesignHelper(true);
    Grid->SetDesignMode(true);
    Grid->SetLook(glXP);
    TBitmap panel;
    CopyGridPicture(*Form, *Grid, panel);
    testsupport::ExpectMatchesGolden(panel, "design-panel");
}

TEST_F(GridFrameTest, DesignPanelItemsSwitchEditingColumnNumbersAndLook)
{
    Grid->SetDesignMode(true);
    // Each item's middle, found by scanning the panel's column of items.
    const int r = Grid->ClientWidth(), b = Grid->ClientHeight();
    // Walks down the lowest 80 pixels at one x and returns the point one pixel below the first
    // hit, to be clear of the item's edge. Without a hit it returns (-1, -1), which the assertions
    // on Y catch.
    auto find = [&](int Item, int X = -1) {
        X = X < 0 ? r - 140 : X;
        for (int y = b - 80; y < b; ++y)
            if (Grid->DesignHitTest(X, y) == Item) return TPoint{X, y + 1};
        return TPoint{-1, -1};
    };
    const TPoint edit = find(1), numbers = find(2), look = find(3);
    ASSERT_GE(edit.Y, 0);
    ASSERT_GT(numbers.Y, edit.Y);
    ASSERT_GT(look.Y, numbers.Y);
    EXPECT_TRUE(Grid->HandleDesignHitTest(edit));

    // The click toggles editing, so the state before it is kept and the test works whichever way
    // the grid starts.
    const bool editing = Grid->Options().Contains(goEditing);
    Grid->DesignHelperClick(edit.X, edit.Y);
    EXPECT_NE(Grid->Options().Contains(goEditing), editing);
    Grid->DesignHelperClick(numbers.X, numbers.Y);
    EXPECT_TRUE(Grid->ShowColumnNumbers());

    std::vector<std::string> captions;
    // Answers in place of a user: it notes each caption, with a star for a checked item, and
    // returns the item to choose.
    ui::SetPopupMenuHook([&](TPopupMenu& Menu) -> TMenuItem* {
        TMenuItem* chosen = nullptr;
        for (int i = 0; i < Menu.Items()->Count(); ++i) {
            TMenuItem* item = Menu.Items()->Items(i);
            captions.push_back(item->Caption() + (item->Checked() ? "*" : ""));
            if (item->Caption() == "Windows 7") chosen = item;
        }
        return chosen;
    });
    Grid->DesignHelperClick(look.X, look.Y);
    // The hook refers to local variables of this test, so it has to go before they do.
    ui::SetPopupMenuHook(nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Standard", "Soft", "Classic", "QOR", "ListView", "Office 2007",
                                                  "Windows XP*", "Windows Vista", "Windows 7"}));
    EXPECT_EQ(Grid->Look(), glWin7);

    // The close item sits near the right edge, away from the column of the others, hence the x of
    // its own.
    const TPoint close = find(4, r - 8);
    ASSERT_GE(close.Y, 0);
    Grid->DesignHelperClick(close.X, close.Y);
    EXPECT_FALSE(Grid->ShowDesignHelper());
    EXPECT_EQ(Grid->DesignHitTest(edit.X, edit.Y), 255);
}

} // namespace

// A floating picture is drawn at its own size from its place in its cell, over the cells it
// reaches, which still show their text beside it; it scrolls with them and never covers the
// fixed rows and columns.
TEST_F(GridFrameTest, FloatingPicturesCoverTheCellsTheyReachAndScrollWithThem)
{
    Grid->SetColCount(10);
    Grid->SetRowCount(30);
    TBitmap red;
    red.SetSize(4, 4);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 4, 4});
    auto picture = std::make_unique<TPicture>();
    picture->SetGraphic(&red);
    // From 5 pixels into cell (1, 1) across the next columns, down into row 3.
    Grid->FloatingPictures().push_back({1, 1, {5, 3}, {100, 50}, std::move(picture)});
    Grid->Invalidate();
    const TRect start = Grid->CellRect(1, 1);
    const TPoint corner{start.Left + 5, start.Top + 3};
    EXPECT_EQ(PixelAt(corner.X, corner.Y), clRed);
    // Offsets 99 and 49 are the last pixels of a picture 100 by 50; 100 and 50 below are the first
    // ones past it.
    EXPECT_EQ(PixelAt(corner.X + 99, corner.Y + 49), clRed) << "drawn at its own size, past its cell";
    EXPECT_NE(PixelAt(corner.X - 1, corner.Y), clRed);
    EXPECT_NE(PixelAt(corner.X + 100, corner.Y + 10), clRed);
    EXPECT_NE(PixelAt(corner.X + 10, corner.Y + 50), clRed);

    // Scrolled by a column and a row, the part still in view lies where the cells took it.
    const int shiftX = Grid->CellRect(2, 2).Left - start.Left, shiftY = Grid->CellRect(2, 2).Top - start.Top;
    Grid->SetLeftCol(2);
    Grid->SetTopRow(2);
    const TRect first = Grid->CellRect(2, 2);
    const int bottom = corner.Y + 49 - shiftY, right = corner.X + 99 - shiftX;
    // Makes sure some of the picture still reaches below the fixed row; otherwise the pixel checks
    // would look at nothing.
    ASSERT_GT(bottom, first.Top);
    EXPECT_EQ(PixelAt(first.Left + 1, first.Top + 1), clRed);
    EXPECT_EQ(PixelAt(right, bottom), clRed);
    EXPECT_NE(PixelAt(right + 1, bottom), clRed);
    EXPECT_NE(PixelAt(first.Left + 1, first.Top - 2), clRed) << "the fixed row stays clear";
    EXPECT_NE(PixelAt(first.Left - 2, first.Top + 1), clRed) << "the fixed column stays clear";

    // Scrolled past it, nothing of it shows.
    Grid->SetTopRow(6);
    EXPECT_NE(PixelAt(first.Left + 1, Grid->CellRect(2, 6).Top + 1), clRed);

    // It is cut where the last column ends: past it lies no cell to cover.
    Grid->SetLeftCol(1);
    Grid->SetTopRow(1);
    Grid->SetColCount(3);
    const TRect last = Grid->CellRect(2, 1);
    // Writing to the list directly does not go through a setter, so the test invalidates the grid
    // itself.
    Grid->FloatingPictures()[0].Col = 2;
    Grid->Invalidate();
    // The uncut picture would end inside the client area, so a clear pixel past the column shows
    // the cut at the column's end and not at the grid's edge.
    ASSERT_LT(last.Left + 5 + 100, Grid->ClientWidth());
    EXPECT_EQ(PixelAt(last.Right - 1, last.Top + 5), clRed);
    EXPECT_NE(PixelAt(last.Right + 2, last.Top + 5), clRed);

    // Clearing the grid removes it.
    Grid->Clear();
    EXPECT_TRUE(Grid->FloatingPictures().empty());
}
