// What the grid paints beside a cell's text: border lines from the events
// and from grouping, the row indicator, the modified mark, always-visible
// editor buttons, the drawing events in their order, and the background
// where no cell covers the client area.
#include "grid/tests/QuillGridFixture.h"
#include "grid/base/tests/GridPicture.h"

#include <string>
#include <vector>

#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "testsupport/GoldenImage.h"

namespace {

// Paints a small grid and reads single pixels back to check what is drawn around and beside the
// cells' text. Tests hang lambdas on the grid's events; these run while the grid paints, so what
// they record can be checked only after a repaint. Most pixel checks go through the fixture's
// Picture(), which paints into one shared bitmap. Others compare a whole picture with a stored
// golden image, or read the form's own surface where it matters which parts were painted again.
std::uint32_t PixelAt(TBitmap& Picture, int X, int Y)
{
    // Red ends up in the high byte, so a clRed pixel reads as 0xFF0000 and a clBlue one as
    // 0x0000FF. Compare the result with such literals, not with TColor constants.
    const TRGBQuad q = Picture.ScanLine(Y)[X];
    return q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
}

class GridCellDecorationsTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        // Scroll bars would take room from the client area and upset the strips reckoned below.
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(4);
        Grid->SetRowCount(5);
        Grid->SetDefaultColWidth(70);
        Grid->SetDefaultRowHeight(24);
        // Columns take 4 * 70 = 280 of the 300 pixels and rows 5 * 24 = 120 of the 130, so a strip
        // stays free on the right and at the bottom.
        Grid->SetBounds(0, 0, 300, 130);
        // A selection would put its own colours into the pixels the tests read.
        Grid->SetShowSelection(false);
    }

    // Each call overwrites the same bitmap. A reference kept from an earlier call then shows the
    // new picture, so finish checking one picture before asking for the next.
    TBitmap& Picture()
    {
        CopyGridPicture(*Form, *Grid, FPicture);
        return FPicture;
    }

    TBitmap FPicture;
};

TEST_F(GridCellDecorationsTest, BorderEventLinesSitInsideTheGridLinesByHalfThePenWidth)
{
    Grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& Borders) {
        // This event passes the row before the column, while the drawing events and CellRect take
        // the column first.
        if (ARow != 2 || ACol != 2) return;
        APen->SetColor(clRed);
        APen->SetWidth(3);
        Borders = TCellBorders{cbLeft, cbBottom};
    };
    const TRect cell = Grid->CellRect(2, 2);
    TBitmap& picture = Picture();
    // A pen of width 3 centred on Left + 2 and on Bottom - 3.
    EXPECT_EQ(PixelAt(picture, cell.Left + 2, cell.Top + 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(picture, cell.Left + 30, cell.Bottom - 3), 0xFF0000u);
    // The right and top sides are not in the set, so they must stay free of the pen's colour.
    EXPECT_NE(PixelAt(picture, cell.Right - 3, cell.Top + 10), 0xFF0000u);
    EXPECT_NE(PixelAt(picture, cell.Left + 30, cell.Top + 1), 0xFF0000u);

    // Each side may take its own pen.
    Grid->OnGetCellBorderProp = [](TObject*, int, int, TPen*, TPen*, TPen*, TPen* Bottom) { Bottom->SetColor(clBlue); };
    TBitmap& again = Picture();
    // The first handler is still attached and goes on asking for red left and bottom lines; the
    // second one recolours the bottom pen alone, so the left line stays red.
    EXPECT_EQ(PixelAt(again, cell.Left + 2, cell.Top + 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(again, cell.Left + 30, cell.Bottom - 3), 0x0000FFu);
}

TEST_F(GridCellDecorationsTest, GroupingUnderlinesHeadersAndOverlinesSummariesBeforeTheEvent)
{
    Grid->Grouping().SetHeaderUnderline(true);
    Grid->Grouping().SetHeaderLineColor(clGreen);
    Grid->Grouping().SetSummaryLine(true);
    Grid->AddNode(1, 2);
    struct TSeen {
        int Row, Col;
        TColor Color;
        bool Bottom, Top;
    };
    // The handler changes nothing and only records what it is given, which shows the pen and
    // borders that grouping had set before the event was raised.
    std::vector<TSeen> seen;
    Grid->OnGetCellBorder = [&](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& Borders) {
        seen.push_back({ARow, ACol, APen->Color(), Borders.Contains(cbBottom), Borders.Contains(cbTop)});
    };
    Grid->Repaint();
    bool headerSeen = false, firstColumnPlain = false;
    for (const TSeen& s : seen) {
        if (s.Row == 1 && s.Col == 2) {
            headerSeen = true;
            EXPECT_EQ(s.Color, clGreen);
            EXPECT_TRUE(s.Bottom);
        }
        // Starts out false, so it turns true only if the event really came for cell (0, 1) and
        // carried no bottom line there.
        if (s.Row == 1 && s.Col == 0) firstColumnPlain = !s.Bottom;
        if (s.Row == 3) {
            EXPECT_FALSE(s.Bottom || s.Top) << "column " << s.Col;
        }
    }
    EXPECT_TRUE(headerSeen);
    EXPECT_TRUE(firstColumnPlain);
}

TEST_F(GridCellDecorationsTest, ComboAndSpinButtonsFromTheEventsOrTheAlwaysVisibleSettings)
{
    EXPECT_FALSE(Grid->DoHasComboBox(1, 1));
    Grid->ControlLook().SetDropDownAlwaysVisible(true);
    Grid->SetDefaultEditor(edComboList);
    EXPECT_TRUE(Grid->DoHasComboBox(1, 1));
    EXPECT_FALSE(Grid->DoHasSpinEdit(1, 1));
    // The handler overrules the setting in both directions: column 1 had a button through the
    // drop-down setting a moment ago and now loses it.
    Grid->OnHasComboBox = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 2; };
    EXPECT_FALSE(Grid->DoHasComboBox(1, 1));
    EXPECT_TRUE(Grid->DoHasComboBox(2, 1));

    Grid->ControlLook().SetSpinButtonsAlwaysVisible(true);
    Grid->SetDefaultEditor(edFloatSpinEdit);
    EXPECT_TRUE(Grid->DoHasSpinEdit(1, 1));
    // Fixed cells never show spin buttons, whatever the event says.
    Grid->OnHasSpinEdit = [](TObject*, int, int, bool& Has) { Has = true; };
    EXPECT_FALSE(Grid->DoHasSpinEdit(0, 1));
    EXPECT_FALSE(Grid->DoHasSpinEdit(1, 0));
    EXPECT_TRUE(Grid->DoHasSpinEdit(3, 4));
}

TEST_F(GridCellDecorationsTest, DrawingEventsComeInOrderAndNoDefaultDrawLeavesTheTextOut)
{
    Grid->SetCells(2, 2, "WWWW");
    std::vector<std::string> order;
    // Every cell raises the events, so each handler notes just cell (2, 2); otherwise the calls
    // for other cells would mix into the order.
    Grid->OnCustomCellBkgDraw = [&](TObject*, TCanvas*, int ACol, int ARow, TGridDrawState, const TRect&, bool Printing) {
        EXPECT_FALSE(Printing);
        if (ACol == 2 && ARow == 2) order.push_back("background");
    };
    Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect& R, TGridDrawState) {
        if (ACol != 2 || ARow != 2) return;
        order.push_back("draw");
        const TRect cell = Grid->CellRect(2, 2);
        // The rectangle handed to OnDrawCell is narrower than the cell: 2 pixels are taken off at
        // the left, and one pixel plus the grid line's width at the right.
        EXPECT_EQ(R.Left, cell.Left + 2);
        EXPECT_EQ(R.Right, cell.Right - 1 - Grid->GridLineWidth());
    };
    Grid->OnCustomCellDraw = [&](TObject*, TCanvas*, int ACol, int ARow, TGridDrawState, const TRect&, bool) {
        if (ACol == 2 && ARow == 2) order.push_back("custom");
    };
    // Counts pixels whose lowest byte is below 0x60, which stands for the ink of the text.
    // Fetching the pixels also paints the grid, and that is what fills the order list.
    auto darkPixels = [&] {
        int dark = 0;
        for (std::uint32_t p : GridCellPixels(*Form, *Grid, 2, 2))
            if ((p & 0xFF) < 0x60) ++dark;
        return dark;
    };
    EXPECT_GT(darkPixels(), 10);
    // Guards the iterator range below. Just the first three entries are compared, so further
    // paints of the cell may add more.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"background", "draw", "custom"}));
    Grid->SetNoDefaultDraw(true);
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(GridCellDecorationsTest, OnPaintedFollowsEveryPaint)
{
    int painted = 0;
    Grid->OnPainted = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Grid);
        ++painted;
    };
    Grid->Repaint();
    EXPECT_EQ(painted, 1);
    Grid->Repaint();
    EXPECT_EQ(painted, 2);
}

TEST_F(GridCellDecorationsTest, HoverAndPressedColoursAreStoredForTheNextHover)
{
    // Nothing is painted here; the colours are set and read back.
    Grid->SetQORGradientHoverFrom(clYellow);
    Grid->SetQORGradientHoverBorder(clRed);
    Grid->SetQORGradientDownMirrorTo(clGreen);
    EXPECT_EQ(Grid->QORGradientHoverFrom(), clYellow);
    EXPECT_EQ(Grid->QORGradientHoverBorder(), clRed);
    EXPECT_EQ(Grid->QORGradientDownMirrorTo(), clGreen);
}

TEST_F(GridCellDecorationsTest, BackgroundOnlyWhereNoCellReaches)
{
    // Four columns of 70 leave a strip right of them; five rows of 24 leave
    // a strip below them.
    TBackGround& background = Grid->BackGround();
    // Cells of the fixed kind only: the normal cells keep their colour.
    background.SetCells(bcFixed);
    background.SetDisplay(bdGradientVert);
    // With the same colour at both ends the gradient is plain red, so one pixel is enough to tell
    // whether it was painted.
    background.SetColor(clRed);
    background.SetColorTo(clRed);
    TBitmap& picture = Picture();
    const int right = Grid->CellRect(3, 0).Right;
    const int bottom = Grid->CellRect(0, 4).Bottom;
    EXPECT_EQ(PixelAt(picture, right + 5, 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(picture, 10, bottom + 3), 0xFF0000u);
    // At y = 40 the point lies in row 1, which spans roughly 24 to 48, and 20 pixels inside the
    // last column: a normal cell, which bcFixed leaves out.
    EXPECT_NE(PixelAt(picture, right - 20, 40), 0xFF0000u);

    // A gradient to no colour paints nothing; columns that fill the width leave no strip.
    background.SetColorTo(clNone);
    EXPECT_NE(PixelAt(Picture(), right + 5, 10), 0xFF0000u);
    background.SetColorTo(clRed);
    // Stretches the last column from its left edge to the end of the client area. The strip at the
    // right vanishes while the one below the rows stays.
    Grid->SetColWidths(3, Grid->ClientWidth() - Grid->CellRect(3, 0).Left);
    TBitmap& filled = Picture();
    EXPECT_NE(PixelAt(filled, Grid->ClientWidth() - 2, 40), 0xFF0000u);
    EXPECT_EQ(PixelAt(filled, 10, bottom + 3), 0xFF0000u);
}

// The row indicator, modified rows, always-visible combo and spin buttons,
// grouping lines, border events, a tiled background picture and a custom
// drawn cell, in a gradient look and in the classic one.
TEST_F(GridCellDecorationsTest, DecorationsInTwoLooks)
{
    // Twenty pixels higher than the fixture's grid, leaving more room below the rows for the tiled
    // background.
    Grid->SetBounds(0, 0, 300, 150);
    // Each text names its place, row first: row 2, column 3 shows 23.
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 4; ++c) Grid->SetCells(c, r, std::to_string(r * 10 + c));
    TBitmap indicator(8, 8);
    indicator.Canvas()->Brush()->SetColor(clWhite);
    indicator.Canvas()->FillRect({0, 0, 8, 8});
    indicator.Canvas()->Brush()->SetColor(clNavy);
    indicator.Canvas()->FillRect({2, 1, 6, 7});
    Grid->SetRowIndicator(&indicator);
    Grid->SetRow(2);
    Grid->ShowModified().SetEnabled(true);
    Grid->ShowModified().SetColor(clRed);
    Grid->SetRowModified(3, true);
    Grid->ControlLook().SetDropDownAlwaysVisible(true);
    Grid->OnHasComboBox = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 2; };
    Grid->OnHasSpinEdit = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 3; };
    Grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& Borders) {
        if (ARow != 4 || ACol != 1) return;
        APen->SetColor(clPurple);
        APen->SetWidth(2);
        Borders = TCellBorders{cbLeft, cbTop, cbRight, cbBottom};
    };
    Grid->OnCustomCellDraw = [](TObject*, TCanvas* Canvas, int ACol, int ARow, TGridDrawState, const TRect& R, bool) {
        if (ACol != 1 || ARow != 1) return;
        Canvas->Brush()->SetColor(clOlive);
        // A bar 6 pixels wide near the right edge of cell (1, 1), drawn by the custom event so
        // that the golden image shows its work.
        Canvas->FillRect({R.Right - 10, R.Top + 4, R.Right - 4, R.Bottom - 4});
    };
    TBitmap tile(6, 6);
    tile.Canvas()->Brush()->SetColor(0xE0E0FF);
    tile.Canvas()->FillRect({0, 0, 6, 6});
    tile.Canvas()->Brush()->SetColor(0x80C0FF);
    // Only a quarter of the tile gets the second colour, so the repeat every 6 pixels can be seen
    // in the picture.
    tile.Canvas()->FillRect({0, 0, 3, 3});
    Grid->BackGround().SetBitmap(&tile);
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    testsupport::ExpectMatchesGolden(picture, "cell-decorations-xp");
    // Only the look changes between the two pictures; handlers, texts and marks stay as set above.
    Grid->SetLook(glClassic);
    CopyGridPicture(*Form, *Grid, picture);
    testsupport::ExpectMatchesGolden(picture, "cell-decorations-classic");
}

} // namespace

// Borders of the program's own that follow the current row: when the
// selection moves, the row it left is painted again across the view, the
// partly shown column included, and its border goes.
TEST_F(GridCellDecorationsTest, BordersFollowingTheSelectionLeaveTheRowItLeft)
{
    // The handler asks for the current row each time it runs, so the border moves with the
    // selection without being attached again.
    Grid->OnGetCellBorder = [this](TObject*, int ARow, int, TPen* APen, TCellBorders& Borders) {
        if (ARow != Grid->Row()) return;
        APen->SetColor(clRed);
        APen->SetWidth(3);
        Borders = TCellBorders{cbBottom};
    };
    Grid->FocusCell(1, 1, true);
    const TRect farCell = Grid->CellRect(3, 1);
    EXPECT_EQ(PixelAt(Picture(), farCell.Left + 30, farCell.Bottom - 3), 0xFF0000u);

    // Settles all pending painting first. The next PaintNow then has to deal with just what SetRow
    // marked as needing paint.
    Form->PaintNow();
    Grid->SetRow(2);
    Form->PaintNow();
    TBitmap painted;
    painted.SetPixelFormat(pf32bit);
    // Takes the form's surface as it stands, because the test is about what the move of the
    // selection itself caused to be painted.
    painted.Assign(&Form->Surface());
    // The form's surface starts with the menu bar, so a y in the grid lies lower there by the
    // bar's height.
    EXPECT_NE(PixelAt(painted, farCell.Left + 30, farCell.Bottom - 3 + Form->MenuBarHeight()), 0xFF0000u)
        << "the row left keeps no border of the current row";
}
