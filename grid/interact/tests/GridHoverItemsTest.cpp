// What lights up as the pointer moves over cells, driven by mouse messages
// through the platform and checked on the painted surface: the hovered
// row, a hot cell button, links underlined under the pointer, anchors
// entered and left, a held BUTTON control drawn pressed, and an address
// edited by a right press.
#include "grid/interact/tests/GridEditingFixture.h"

#include <cstdint>
#include <set>
#include <vector>

#include "grid/base/tests/GridPicture.h"
#include "platform/graphics/Bitmap.h"

using namespace backend::input;

namespace {

// Pointer moves are sent to the grid, and the effect is read back from its state, its events and
// the painted pixels. SetUp enlarges the data cells so that a button or two links fit beside free
// space, then pumps messages so that pending painting is done before a test begins. Most checks
// take a picture of a cell in one state and compare it with the next, which makes the order of
// moves part of the test. Moving the pointer over Other stands for leaving the grid.
class GridHoverItemsTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        for (int c = 1; c < 4; ++c) Grid->SetColWidths(c, 130);
        for (int r = 1; r < 5; ++r) Grid->SetRowHeights(r, 30);
        Pump();
    }
    // A pixel of the form's surface as it stands, without painting anything again.
    TColor ShownPixel(TPoint p)
    {
        // The surface includes the menu bar, so its height is added to the row. No offset of the
        // grid is added, so the point has to be valid in the form's client area as it is. TColor
        // keeps red in the low byte: clAqua, full green and blue, is 0xFFFF00.
        const TRGBQuad q = Form->Surface().ScanLine(p.Y + Form->MenuBarHeight())[p.X];
        return static_cast<TColor>(q.rgbBlue << 16 | q.rgbGreen << 8 | q.rgbRed);
    }
    std::vector<std::uint32_t> CellPixels(int c, int r)
    {
        return GridCellPixels(*Form, *Grid, c, r);
    }
    // The rows the move had repainted: those whose cells the paint that
    // follows may change (the painting's clip box reaches them).
    std::set<int> RowsRepaintedBy(TPoint Move)
    {
        // Finishes painting that is already pending, so that it is not counted as an effect of the
        // move.
        Pump();
        std::set<int> rows;
        // The grid asks for alignments while it paints, so this handler sees the cells being
        // drawn. A cell counts when its rectangle overlaps the clip box; touching at an edge is
        // not enough, and row 0 is left out. The set joins the cells of a row into one entry.
        Grid->OnGetAlignment = [&](TObject*, int ARow, int ACol, TAlignment&, TVAlignment&) {
            const TRect clip = Grid->Canvas()->ClipRect(), cell = Grid->CellRect(ACol, ARow);
            if (ARow > 0 && clip.Left < cell.Right && cell.Left < clip.Right && clip.Top < cell.Bottom &&
                cell.Top < clip.Bottom)
                rows.insert(ARow);
        };
        HandleMouseMove(*Grid, Move);
        Pump();
        // The handler refers to the local set, so it must be removed before the method returns.
        Grid->OnGetAlignment = nullptr;
        return rows;
    }
    // A point on the first line of a cell's text, Offset pixels from the cell's left.
    TPoint OnText(int c, int r, int Offset = 6) { return {Grid->CellRect(c, r).Left + Offset, Grid->CellRect(c, r).Top + 8}; }
};

} // namespace

TEST_F(GridHoverItemsTest, TheRowUnderThePointerTakesTheHoverColourAndOnlyChangedRowsRepaint)
{
    Grid->SetHoverRow(true);
    Grid->SetHoverRowColor(clAqua);
    // The grid's colour may be a system colour, so it is resolved to RGB before being compared
    // with a pixel.
    const TColor plain = ColorToRGB(Grid->Color());
    EXPECT_EQ(RowsRepaintedBy(Centre(2, 2)), (std::set<int>{2}));
    EXPECT_EQ(Grid->HoverRowIndex(), 2);
    // The pointer is in column 2 and the pixel is read in column 3, which shows that the colour
    // covers the row and not just the cell.
    EXPECT_EQ(ShownPixel(Centre(3, 2)), clAqua);

    EXPECT_EQ(RowsRepaintedBy(Centre(2, 3)), (std::set<int>{2, 3})) << "the old row and the new one";
    EXPECT_EQ(ShownPixel(Centre(3, 2)), plain);
    EXPECT_EQ(ShownPixel(Centre(3, 3)), clAqua);
    EXPECT_EQ(RowsRepaintedBy(Centre(3, 3)), (std::set<int>{})) << "a move within the row repaints nothing";

    HandleMouseMove(*Other, {5, 5});
    Pump();
    EXPECT_EQ(Grid->HoverRowIndex(), -1) << "leaving the grid clears the hover row";
    EXPECT_EQ(ShownPixel(Centre(3, 3)), plain);

    Grid->SetHoverRow(false);
    EXPECT_EQ(RowsRepaintedBy(Centre(2, 4)), (std::set<int>{}));
    EXPECT_EQ(Grid->HoverRowIndex(), -1) << "off, nothing is tracked";
}

TEST_F(GridHoverItemsTest, ACellButtonIsDrawnHotOnlyWhileThePointerIsOnIt)
{
    // Buttons of the tones look show a hover tone; the frame-control look has none.
    TColorTones tones;
    tones.Background = {clBtnFace, clGray, clBlack};
    tones.Hover = {clAqua, clBlue, clBlack};
    Grid->SetColorTones(tones);
    Grid->SetFlat(true);
    Grid->AddButton(2, 2, 60, 20, "Go", haLeft, vaCenter);
    const TRect cell = Grid->CellRect(2, 2);
    // The button takes 60 pixels at the left of a cell set to 130. A point 20 pixels in is on the
    // button, and one 10 pixels from the right edge is well past it.
    const TPoint onButton{cell.Left + 20, Centre(2, 2).Y};
    const TPoint beside{cell.Right - 10, Centre(2, 2).Y};
    const std::vector<std::uint32_t> plain = CellPixels(2, 2);
    HandleMouseMove(*Grid, beside);
    EXPECT_EQ(Grid->HoverButton(), (TGridCoord{-1, -1})) << "the cell, but not its button";
    HandleMouseMove(*Grid, onButton);
    EXPECT_EQ(Grid->HoverButton(), (TGridCoord{2, 2}));
    EXPECT_NE(CellPixels(2, 2), plain) << "drawn hot";
    HandleMouseMove(*Grid, beside);
    EXPECT_EQ(Grid->HoverButton(), (TGridCoord{-1, -1}));
    EXPECT_EQ(CellPixels(2, 2), plain);
    // The pointer leaves straight from the button this time, so the grid has to clear the hot
    // button without a move inside the cell.
    HandleMouseMove(*Grid, onButton);
    HandleMouseMove(*Other, {5, 5});
    EXPECT_EQ(Grid->HoverButton(), (TGridCoord{-1, -1})) << "leaving the grid";
}

TEST_F(GridHoverItemsTest, AnchorsAreEnteredAndLeftAndShowTheHandCursor)
{
    Grid->SetCells(2, 2, "<a href=\"https://a.example\">aaaa</a> <a href=\"mailto:b@example.org\">bbbb</a> end");
    Grid->SetCells(3, 2, "https://plain.example");
    Grid->SetCells(3, 3, "plain words");
    std::vector<std::string> events;
    // Builds a handler that logs column before row, although the event passes the row first. The
    // word is captured by value because it is a parameter of the outer lambda, gone by the time an
    // event fires.
    auto record = [&](const char* what) {
        return [&events, what](TObject*, int ARow, int ACol, const std::string& anchor) {
            events.push_back(std::string(what) + " " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + anchor);
        };
    };
    Grid->OnAnchorEnter = record("enter");
    Grid->OnAnchorExit = record("exit");
    const TCursor plainCursor = Grid->Cursor();

    HandleMouseMove(*Grid, OnText(2, 2, 4));
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    HandleMouseMove(*Grid, OnText(2, 2, 8));
    // Passes from the first link to the second, which logs an enter for the second and no exit for
    // the first.
    HandleMouseMove(*Grid, OnText(2, 2, 50));
    HandleMouseMove(*Grid, OnText(2, 2, 120));
    EXPECT_EQ(Grid->Cursor(), plainCursor) << "beside the links";
    HandleMouseMove(*Grid, OnText(3, 2));
    EXPECT_EQ(Grid->Cursor(), crHandPoint) << "a plain address is a link as a whole";
    Grid->SetURLShow(false);
    // The cursor is chosen during a move, so the pointer must move again for the changed option to
    // show.
    HandleMouseMove(*Grid, OnText(3, 2, 8));
    EXPECT_EQ(Grid->Cursor(), plainCursor) << "unless addresses are not shown as links";
    HandleMouseMove(*Grid, OnText(2, 2, 4));
    HandleMouseMove(*Other, {5, 5});
    // The move from offset 4 to 8 stays in one link and adds nothing, and the plain address in
    // cell (3, 2) logs no event though it shows the hand. An exit carries an empty anchor, with
    // the cell under the pointer or -1,-1 outside the grid.
    EXPECT_EQ(events, (std::vector<std::string>{"enter 2,2 https://a.example", "enter 2,2 mailto:b@example.org",
                                                "exit 2,2 ", "enter 2,2 https://a.example", "exit -1,-1 "}))
        << "one enter per anchor, an exit when the pointer leaves it, also out of the grid";
}

TEST_F(GridHoverItemsTest, WithUnderlineOnHoverOnlyTheLinkUnderThePointerIsUnderlined)
{
    Grid->SetCells(2, 2, "<a href=\"https://a.example\">aaaa</a> <a href=\"https://b.example\">bbbb</a>");
    HandleMouseMove(*Grid, Centre(3, 4));
    const std::vector<std::uint32_t> always = CellPixels(2, 2);
    HandleMouseMove(*Grid, OnText(2, 2, 4));
    EXPECT_EQ(CellPixels(2, 2), always) << "without the option every link is underlined all the time";

    Grid->SetURLUnderlineOnHover(true);
    // Away from the cell no link is under the pointer, so this picture has no underline. The next
    // one must differ from it and from the picture with both underlined, which leaves one link
    // underlined.
    HandleMouseMove(*Grid, Centre(3, 4));
    const std::vector<std::uint32_t> none = CellPixels(2, 2);
    EXPECT_NE(none, always);
    HandleMouseMove(*Grid, OnText(2, 2, 4));
    const std::vector<std::uint32_t> first = CellPixels(2, 2);
    EXPECT_NE(first, none);
    EXPECT_NE(first, always) << "only the first link";
    HandleMouseMove(*Grid, OnText(2, 2, 50));
    EXPECT_NE(CellPixels(2, 2), first);
    HandleMouseMove(*Other, {5, 5});
    EXPECT_EQ(CellPixels(2, 2), none) << "leaving the grid takes the underline away";
}

TEST_F(GridHoverItemsTest, AHeldButtonControlIsDrawnPressedUntilReleased)
{
    Grid->SetCells(2, 2, "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Push\" WIDTH=\"80\">");
    const TPoint on = OnText(2, 2, 20);
    // Focused beforehand, so that the press does not also change how the cell is drawn as the
    // current one; the two pictures then differ by the button alone.
    Grid->FocusCell(2, 2, true);
    const std::vector<std::uint32_t> up = CellPixels(2, 2);
    HandleMouseDown(*Grid, on);
    const std::vector<std::uint32_t> down = CellPixels(2, 2);
    EXPECT_NE(down, up) << "drawn pressed while held";
    HandleMouseUp(*Grid, on);
    EXPECT_EQ(CellPixels(2, 2), up) << "and raised again";
}

TEST_F(GridHoverItemsTest, ARightPressOnAnAddressEditsItWithURLEdit)
{
    Grid->SetCells(2, 3, "https://example.org/page");
    Grid->SetCells(3, 3, "no address");
    // The last argument picks the button: 1 is the right one, where a left press passes 0.
    HandleMouseDown(*Grid, Centre(2, 3), 1);
    HandleMouseUp(*Grid, Centre(2, 3), 1);
    EXPECT_FALSE(EditorShown()) << "only with URLEdit";
    Grid->SetURLEdit(true);
    HandleMouseDown(*Grid, Centre(3, 3), 1);
    HandleMouseUp(*Grid, Centre(3, 3), 1);
    EXPECT_FALSE(EditorShown()) << "a cell without an address";
    HandleMouseDown(*Grid, Centre(2, 3), 1);
    HandleMouseUp(*Grid, Centre(2, 3), 1);
    ASSERT_TRUE(EditorShown());
    // The press also makes the address cell the current one, so the editor opens there and not on
    // the cell focused before.
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{2, 3}));
    EXPECT_EQ(EditorText(), "https://example.org/page");
}
