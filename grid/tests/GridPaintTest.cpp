// How the string grid paints: the resolved looks of cells, the fixed cells'
// hovered, pressed and sorted states, text kinds, merged areas across the
// fixed and scrolled parts, and text measures; golden images where the
// picture is the point.
#include "grid/paint/GridLooks.h"
#include "grid/paint/GridPainter.h"
#include "grid/tests/QuillGridFixture.h"
#include "grid/base/tests/GridPicture.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "grid/settings/GridSettings.h"
#include "grid/model/SortSettings.h"
#include "grid/paint/ColorMix.h"
#include "grid/paint/RichText.h"
#include "grid/paint/RotatedText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/GoldenImage.h"

namespace {

// Makes the look resolver, the fixed-cell question and the creation of a cell graphic public, so
// the tests can ask for one cell's look without painting and reading pixels.
struct TPaintGrid : TQuillStringGrid {
    using TQuillStringGrid::CreateCellGraphic;
    using TQuillStringGrid::GetVisualProperties;
    using TQuillStringGrid::IsFixed;
    using TQuillStringGrid::TQuillStringGrid;
};

// What GetVisualProperties answers for one cell.
struct TResolved {
    TColor Brush, ColorTo, Mirror, FontColor;
    // The draw state after resolving, which can hold flags such as gdFixed or gdSelected that the
    // caller did not pass in.
    TGridDrawState State;
};

class GridPaintTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since it makes Form and the grid that is replaced
        // here. Paint and Grid then point to the same object, and a test that swaps the grid must
        // set both.
        QuillGridTest::SetUp();
        delete Grid;
        Paint = new TPaintGrid(Form);
        Grid = Paint;
        Grid->SetParent(Form);
        // Without scroll bars the pictures hold cells alone and the widths chosen in the tests are
        // fully usable.
        Grid->SetScrollBars(ssNone);
    }

    // Runs the resolver from a plain brush, font and empty gradient, so what comes back was chosen
    // by the grid. State is a copy that the resolver changes and that is returned. Mind the order:
    // this helper takes Select before Print, the resolver takes Print first. Alignment, wrapping,
    // the second mirror colour and the gradient direction are dropped.
    TResolved Resolve(int ACol, int ARow, TGridDrawState State = {}, bool Select = true, bool Print = false)
    {
        TBrush brush;
        TFont font;
        TColor to = clNone, mirror = clNone, mirrorTo = clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        Paint->GetVisualProperties(ACol, ARow, State, Print, Select, true, brush, to, mirror, mirrorTo, font, ha, va,
                                   ww, gd);
        return {brush.Color(), to, mirror, font.Color(), State};
    }

    void ExpectGolden(const std::string& Name)
    {
        // Copies the grid as it stands now, so one test can change settings between calls and
        // compare several pictures under different names.
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        testsupport::ExpectMatchesGolden(picture, Name);
    }

    // A small header grid: one fixed row and column, four columns.
    void MakeHeaderGrid()
    {
        Grid->SetColCount(4);
        Grid->SetRowCount(4);
        Grid->SetDefaultColWidth(80);
        Grid->SetDefaultRowHeight(24);
        // Four columns of 80 make 320 and four rows of 24 make 96; 4 pixels are left over each
        // way, so the whole grid shows without scrolling.
        Grid->SetBounds(0, 0, 324, 100);
        for (int c = 1; c < 4; ++c) Grid->SetCells(c, 0, "Head " + std::to_string(c));
        // The selection is hidden so that the current cell looks like its neighbours. Tests about
        // the selection switch it back on themselves.
        Grid->SetShowSelection(false);
    }

    // The same object as Grid, typed so that the methods TPaintGrid opens can be called.
    TPaintGrid* Paint = nullptr;
};

// Percent is the share of the first colour. In the last case, 25 percent of 10 and 75 percent of
// 20 give 17.5, which goes up to 18, while 7.5 + 45 = 52.5 goes down to 52, both to the even
// neighbour. When one colour is clNone the other comes back unmixed.
TEST(GridColorMixTest, MixesByPercentWithHalvesToEven)
{
    struct TCase {
        TColor A, B;
        int Percent;
        TColor Expected;
    };
    for (const TCase& c : {TCase{clRed, clBlue, 50, RGB(128, 0, 128)}, TCase{clRed, clBlue, 0, clBlue},
                           TCase{clRed, clBlue, 100, clRed}, TCase{clNone, clBlue, 50, clBlue},
                           TCase{clRed, clNone, 50, clRed}, TCase{RGB(10, 20, 30), RGB(20, 40, 60), 25,
                                                                   RGB(18, 35, 52)}}) {
        EXPECT_EQ(grid::MixColors(c.A, c.B, c.Percent), c.Expected) << c.Percent;
    }
}

TEST_F(GridPaintTest, OwnColourInAFixedRowWinsOverTheLookButAControlCellTurnsFixed)
{
    MakeHeaderGrid();
    Grid->SetColors(1, 0, clRed);
    const TResolved own = Resolve(1, 0);
    EXPECT_EQ(own.Brush, clRed);
    EXPECT_EQ(own.ColorTo, clNone) << "no look gradient over a cell's own colour";
    // Resolve passes in an empty state, so gdFixed appears when the resolver adds it. A header
    // cell with its own colour doesn't get it, and so escapes the look's gradient.
    EXPECT_FALSE(own.State.Contains(gdFixed));
    // A graphic of no kind keeps the cell's own colour the same way.
    Paint->CreateCellGraphic(3, 0);
    Grid->SetColors(3, 0, clLime);
    // Makes sure the graphic really has no kind; otherwise the check below would test a control
    // cell, which follows the other rule.
    ASSERT_EQ(Grid->GetCellType(3, 0), ctNone);
    EXPECT_EQ(Resolve(3, 0).Brush, clLime);

    // This cell has a check box and no colour of its own. It takes the look's gradient and is
    // marked as fixed.
    Grid->AddCheckBox(2, 0, true, false);
    const TResolved check = Resolve(2, 0);
    EXPECT_EQ(check.Brush, Grid->QORGradientFrom());
    EXPECT_EQ(check.ColorTo, Grid->QORGradientTo());
    EXPECT_TRUE(check.State.Contains(gdFixed));
}

TEST_F(GridPaintTest, SelectedCellsTakeTheSelectionColourMixedOnlyWhenAsked)
{
    MakeHeaderGrid();
    Grid->SetShowSelection(true);
    // The rectangle is left, top, right, bottom: cells (1,1) and (2,1) are selected and (3,1) is
    // not.
    Grid->SetSelection({1, 1, 2, 1});
    Grid->SetColors(2, 1, clBlue);
    Grid->SetSelectionColor(clRed);
    Grid->SetSelectionTextColor(clNone);
    Grid->SetFontColors(1, 1, clGreen);
    EXPECT_EQ(Resolve(1, 1).Brush, clRed);
    EXPECT_EQ(Resolve(1, 1).FontColor, clGreen) << "no selection text colour keeps the cell's";
    EXPECT_EQ(Resolve(2, 1).Brush, clRed);
    // Before this the selection colour simply replaces the blue of (2,1). With mixing on and a
    // factor of 50, red and blue meet at 127.5 a channel, rounded to 128.
    Grid->SetSelectionColorMixer(true);
    Grid->SetSelectionColorMixerFactor(50);
    EXPECT_EQ(Resolve(2, 1).Brush, RGB(128, 0, 128));
    EXPECT_EQ(Resolve(3, 1).Brush, Grid->Color()) << "outside the selection";
    // A cell without its own colour shows the grid's, and there the plain selection colour is used
    // even though mixing is still on.
    Grid->SetColors(1, 1, clNone);
    EXPECT_EQ(Resolve(1, 1).Brush, clRed) << "the grid's own colour is never mixed";
}

// Painting should read a cell's properties without making them. If it did create them, just
// showing a grid would fill it with property objects, so after a full paint with a gradient look
// and an HTML text, Objects must still be null throughout.
TEST_F(GridPaintTest, PaintingCreatesNoCellProperties)
{
    MakeHeaderGrid();
    Grid->SetCells(2, 2, "<b>html</b>");
    Grid->SetLook(glVista);
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    for (int r = 0; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c) EXPECT_EQ(Grid->Objects(c, r), nullptr) << c << "," << r;
}

TEST_F(GridPaintTest, FixedCellsHoveredPressedAndSorted)
{
    MakeHeaderGrid();
    Grid->SetComponentStyle(gsWindowsVista);
    Grid->SetHoverFixedCells(hfAll);
    Grid->SortSettings().SetShow(true);
    Grid->SortSettings().SetColumn(3);
    // The hot cell is given as column and row, with a flag that says whether it is held down. The
    // sorted column 3 is a different one, so the picture shows both states side by side.
    Grid->SetHotFixedCell({1, 0}, false);
    ExpectGolden("fixed-hovered-sorted");
    Grid->SetHotFixedCell({2, 0}, true);
    Grid->SortSettings().SetDirection(sdDescending);
    ExpectGolden("fixed-pressed-sorted-descending");
    // The headers of the current cell light up in the active-cell colours.
    Grid->SetHotFixedCell({-1, -1}, false);
    Grid->SetActiveCellShow(true);
    Grid->SetCol(2);
    Grid->SetRow(2);
    ExpectGolden("fixed-active-cell");
    Grid->SetActiveCellShow(false);
    Grid->SetHotFixedCell({2, 0}, true);
    // Hover lighting only covers the fixed cells it is asked to.
    Grid->SetHoverFixedCells(hfFixedColumns);
    TBitmap plain, hovered;
    CopyGridPicture(*Form, *Grid, hovered);
    Grid->SetHotFixedCell({-1, -1}, false);
    CopyGridPicture(*Form, *Grid, plain);
    EXPECT_EQ(testsupport::GoldenMismatch(plain, hovered), "");
}

TEST_F(GridPaintTest, SortIndexesShowTheirOrder)
{
    MakeHeaderGrid();
    Grid->SortSettings().SetShow(true);
    Grid->SortSettings().SetIndexShow(true);
    // Two columns join the sort with different flags, so the picture covers both the numbering and
    // the two variants of the mark.
    Grid->SortIndexes().AddIndex(2, true);
    Grid->SortIndexes().AddIndex(3, false);
    ExpectGolden("fixed-sort-indexes");
}

// A sorted heading's mark stays inside its cell and its text ends where the mark begins, however
// narrow the column; a wide column keeps the mark beside the text.
TEST(SortHeadingPlacesTest, MarkInsideTheCellAndTextBesideIt)
{
    const TRect cell{100, 0, 180, 24};
    const TRect room{102, 2, 178, 22};
    // A reach tells how far the mark extends left and right of MarkX: the arrow covers MarkX - 4
    // to MarkX + 4, the numbered mark 7 each way.
    const grid::TSortMarkReach arrow{4, 4}, index{7, 7};
    struct TCase {
        const char* Name;
        int CellRight, TextWidth;
        TAlignment HA;
        grid::TSortMarkReach Mark;
        int MarkX, TextLeft, TextRight;
    };
    // Wide, left: the text ends at 102 + 40 = 142, the mark sits at 152, and the text's room stops
    // at 146, two pixels before the mark's left edge. Narrow, left: the room ends at 128, so the
    // mark is held at 128 - 4 = 124 and the text is cut at 124 - 4 - 2 = 118. On the right side it
    // is mirrored: 102 + 4 = 106 for the mark, and 106 + 4 + 2 = 112 for the text.
    const TCase cases[] = {
        {"wide, left", 180, 40, taLeftJustify, arrow, 152, 102, 146},
        {"narrow, left", 130, 40, taLeftJustify, arrow, 124, 102, 118},
        {"narrow, left, numbered", 130, 40, taLeftJustify, index, 121, 102, 112},
        {"wide, right", 180, 40, taRightJustify, arrow, 130, 136, 178},
        {"narrow, right", 130, 40, taRightJustify, arrow, 106, 112, 128},
        {"narrow, right, numbered", 130, 40, taRightJustify, index, 109, 118, 128},
        {"centred", 130, 40, taCenter, arrow, 108, 114, 128},
        {"centred, numbered", 130, 40, taCenter, index, 109, 118, 128},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect narrowed{cell.Left, cell.Top, c.CellRight, cell.Bottom};
        // The text room keeps its 2 pixel margin when the cell gets narrower: a cell ending at 130
        // gives a room ending at 128.
        const TRect textRoom{room.Left, room.Top, std::min(room.Right, c.CellRight - 2), room.Bottom};
        const grid::TSortHeadingPlaces places = grid::PlaceSortHeading(narrowed, textRoom, c.TextWidth, c.HA, c.Mark);
        EXPECT_EQ(places.MarkX, c.MarkX);
        EXPECT_EQ(places.Text.Left, c.TextLeft);
        EXPECT_EQ(places.Text.Right, c.TextRight);
        EXPECT_EQ(places.Text.Top, room.Top);
        EXPECT_EQ(places.Text.Bottom, room.Bottom);
        // The mark inside the cell, the text's room clear of it.
        EXPECT_GE(places.MarkX - c.Mark.Left, narrowed.Left);
        EXPECT_LE(places.MarkX + c.Mark.Right, narrowed.Right);
        EXPECT_TRUE(places.Text.Right <= places.MarkX - c.Mark.Left || places.Text.Left >= places.MarkX + c.Mark.Right);
    }
}

TEST_F(GridPaintTest, TextKinds)
{
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    // No fixed column here, so column 0 is a normal one; row 0 stays fixed and empty, and the
    // texts stand in rows 1 and 2.
    Grid->SetFixedCols(0);
    Grid->SetDefaultColWidth(110);
    Grid->SetDefaultRowHeight(60);
    Grid->SetBounds(0, 0, 444, 184);
    Grid->SetShowSelection(false);
    Grid->SetCells(0, 1, "a wrapped text that needs three lines here");
    Grid->SetWordWraps(0, 1, true);
    Grid->SetCells(1, 1, "cut off without wrapping at all");
    Grid->SetWordWraps(1, 1, false);
    Grid->SetCells(2, 1, "<b>HTML</b> with <font color=\"clRed\">colour</font> and <u>underline</u>");
    Grid->AddRotated(3, 1, 90, "up 90");
    Grid->AddRotated(3, 2, 45, "turned 45");
    Grid->SetCells(0, 2, "right bottom");
    Grid->SetAlignments(0, 2, taRightJustify);
    // The event changes the vertical alignment alone; the horizontal one of the same cells comes
    // from SetAlignments. The picture shows that the two sources combine. The row comes before the
    // column in the handler.
    Grid->OnGetAlignment = [](TObject*, int ARow, int ACol, TAlignment&, TVAlignment& VA) {
        if (ARow == 2 && ACol == 0) VA = vtaBottom;
        if (ARow == 2 && ACol == 1) VA = vtaCenter;
    };
    Grid->SetCells(1, 2, "centred");
    Grid->SetAlignments(1, 2, taCenter);
    Grid->SetCells(2, 2, "secret");
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) { IsPassword = ARow == 2 && ACol == 2; };
    ExpectGolden("text-kinds");
}

TEST_F(GridPaintTest, MergedAreasAcrossFixedAndScrolledParts)
{
    Grid->SetColCount(8);
    Grid->SetRowCount(20);
    Grid->SetDefaultColWidth(60);
    Grid->SetDefaultRowHeight(22);
    Grid->SetBounds(0, 0, 304, 160);
    Grid->SetShowSelection(false);
    for (int r = 1; r < 20; ++r)
        for (int c = 1; c < 8; ++c) Grid->SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
    // Column, row, then the number of columns and rows. This area covers columns 0 to 2 and rows 2
    // to 4, starting in the fixed column.
    Grid->MergeCells(0, 2, 3, 3);
    Grid->SetCells(0, 2, "from the fixed column");
    Grid->MergeCells(2, 0, 3, 2);
    Grid->SetCells(2, 0, "header over rows");
    Grid->MergeCells(3, 5, 3, 4);
    Grid->SetCells(3, 5, "scrolled area");
    Grid->SetColors(3, 5, 0xCCFFCC);
    // With row 4 on top and column 2 leftmost, the first area has lost rows 2 and 3 and column 1,
    // and the header area has lost row 1. Their texts belong to first cells that are wholly or
    // partly out of view, yet the remaining parts must still paint as one piece.
    Grid->SetTopRow(4);
    Grid->SetLeftCol(2);
    ExpectGolden("merged-fixed-scrolled");
}

// A hidden column before a merged area shifts the area's shown columns: the area, its focus
// frame and its fixed look go with its own cells, not with those one real column further.
TEST_F(GridPaintTest, AMergedAreaPastAHiddenColumnPaintsOnItsShownCells)
{
    Grid->SetColCount(6);
    Grid->SetRowCount(4);
    Grid->SetDefaultColWidth(60);
    Grid->SetDefaultRowHeight(22);
    Grid->SetBounds(0, 0, 304, 92);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 6; ++c) Grid->SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
    // Given in real columns, before anything is hidden: columns 3 and 4, rows 1 and 2. After
    // column 1 is hidden they show as columns 2 and 3, and from then on real and shown numbers
    // differ by one.
    Grid->MergeCells(3, 1, 2, 2);
    Grid->SetCells(3, 1, "area");
    Grid->SetColors(3, 1, 0xCCFFCC);
    Grid->HideColumn(1);
    // Shown columns 2 and 3 are the area's real columns 3 and 4.
    const TRect first = Grid->CellRect(2, 3), last = Grid->CellRect(3, 3);
    const TRect area{first.Left, Grid->CellRect(1, 1).Top, last.Right, Grid->CellRect(1, 2).Bottom};
    EXPECT_EQ(Grid->CellRect(2, 1), area);
    EXPECT_EQ(Grid->CellRect(3, 2), area) << "a covered cell gives its area's rectangle";

    // The current cell on a covered cell (as a click off the area's first cell puts it) frames
    // the whole area.
    Grid->SetFocus();
    Grid->FocusCell(3, 2, true);
    ExpectGolden("merged-past-hidden-column");

    // A cell the application makes fixed makes its whole area fixed, asked by its real column.
    Grid->OnIsFixedCell = [](TObject*, int ARow, int ACol, bool& IsFixed) { IsFixed = ACol == 3 && ARow == 1; };
    EXPECT_TRUE(Paint->IsFixed(3, 2)) << "a covered cell of the area";
    EXPECT_FALSE(Paint->IsFixed(4, 1)) << "the cell after the area";
}

TEST_F(GridPaintTest, MeasuresWithTheCellsOwnFontWhenColumnsAreHidden)
{
    Grid->SetColCount(5);
    Grid->SetCells(3, 1, "measured text");
    Grid->SetFontSizes(3, 1, 20);
    // Column 2 gets a much smaller font so that a slip by one column would show: after hiding
    // column 1, real column 3 is shown as column 2, and using that number for the font would
    // measure with size 6 instead of 20.
    Grid->SetFontSizes(2, 1, 6);
    Grid->SetCells(2, 1, "x");
    const TSize shown = Grid->GetCellTextSize(3, 1, false, false);
    Grid->HideColumn(1);
    // The measuring call takes the real column, so the same number 3 must give the same size
    // before and after hiding.
    EXPECT_EQ(Grid->GetCellTextSize(3, 1, false, false), shown);
    EXPECT_GT(shown.cy, 20);
}

TEST_F(GridPaintTest, TurnedTextMeasuresTheBoxAroundBothSides)
{
    Grid->SetColCount(3);
    Grid->SetCells(1, 1, "a rotated text");
    // The flat size is taken before the cell is turned, as both later checks are computed from it.
    const TSize flat = Grid->GetCellTextSize(1, 1, false, false);
    Grid->SetRotated(1, 1, 45);
    const TSize turned = Grid->GetCellTextSize(1, 1, false, false);
    const double s = std::sin(M_PI / 4);
    // A box w wide and h high, turned by 45 degrees, needs (w + h) * sin 45 in both directions.
    // For 100 by 14 that is about 80 each way.
    EXPECT_GE(turned.cx, static_cast<int>((flat.cx + flat.cy) * s));
    EXPECT_GE(turned.cy, static_cast<int>((flat.cx + flat.cy) * s));
    Grid->SetRotated(1, 1, 90);
    // At 90 degrees the sides change places, and 12 pixels are added to each.
    EXPECT_EQ(Grid->GetCellTextSize(1, 1, false, false), (TSize{flat.cy + 12, flat.cx + 12}));
}

TEST(GridRotatedTextTest, PlacesTheOriginByQuadrantAndAlignment)
{
    struct TCase {
        int Angle;
        TAlignment HA;
        TVAlignment VA;
        TPoint Origin;
    };
    // A 100 x 50 box at (10, 20); text 40 wide and 10 high.
    const TRect box{10, 20, 110, 70};
    // The origin is where the text starts, not the corner of its box. At 90 degrees the text runs
    // upwards, so with top alignment it starts 40 below the top: 20 + 40 = 60. At 180 it starts at
    // its right bottom: 10 + 40 and 20 + 10. At 270, right and bottom aligned, it starts at the
    // right edge 110 and at 70 - 40 = 30.
    for (const TCase& c : {TCase{90, taLeftJustify, vtaTop, {10, 60}}, TCase{0, taLeftJustify, vtaBottom, {10, 60}},
                           TCase{0, taRightJustify, vtaTop, {70, 20}}, TCase{180, taLeftJustify, vtaTop, {50, 30}},
                           TCase{270, taRightJustify, vtaBottom, {110, 30}}}) {
        const double a = c.Angle * M_PI / 180;
        // Sines and cosines go negative in some quadrants, but the placing code wants lengths, so
        // the parts are rounded and made positive; the angle is passed separately.
        auto part = [](double v) { return std::abs(static_cast<int>(std::round(v))); };
        // PlaceRotatedText changes the rectangle it is given, so each case works on its own copy
        // of the box. Its left top becomes the origin.
        TRect r = box;
        grid::PlaceRotatedText(r, c.HA, c.VA, c.Angle, part(std::cos(a) * 40), part(std::sin(a) * 10),
                               part(std::sin(a) * 40), part(std::cos(a) * 10));
        EXPECT_EQ((TPoint{r.Left, r.Top}), c.Origin) << c.Angle << " " << c.HA << " " << c.VA;
    }
}

TEST_F(GridPaintTest, LooksAndStylesWriteTheirPresets)
{
    Grid->SetQORGradientFrom(clRed);
    // The grid starts with this look, so the call is a repeat and must leave the red written just
    // before. A preset is written when the look changes, not whenever it is set.
    Grid->SetLook(glXP);
    EXPECT_EQ(Grid->QORGradientFrom(), clRed) << "setting the current look changes nothing";

    Grid->SetLook(glOffice2007);
    EXPECT_EQ(Grid->Style(), gsOffice2007Luna);
    EXPECT_EQ(Grid->SelectionStyle(), ssOffice2007);

    // Back to another look first, so that the office look found below was brought by
    // SetComponentStyle and is not left over from the lines above.
    Grid->SetLook(glXP);
    Grid->SetComponentStyle(gsOffice2010Black);
    EXPECT_EQ(Grid->Look(), glOffice2007);
    EXPECT_EQ(Grid->QORGradientFrom(), TColor(0x6A6A6A));
    EXPECT_EQ(Grid->SortSettings().HeaderColor(), TColor(0xBABABA));

    const TColor fixedFrom = Grid->QORGradientFrom();
    Grid->SetSelectionColor(clRed);
    // The custom style puts the selection colours back to the system's, dropping the red, but
    // leaves the header gradient of the style before it.
    Grid->SetStyle(gsCustom);
    EXPECT_EQ(Grid->SelectionColor(), clHighlight);
    EXPECT_EQ(Grid->SelectionTextColor(), clHighlightText);
    EXPECT_EQ(Grid->QORGradientFrom(), fixedFrom);
}

TEST_F(GridPaintTest, OlderColourSchemesWriteTheirRowOfTheTable)
{
    Grid->SetTheme(xpGreen);
    EXPECT_EQ(Grid->QORGradientFrom(), TColor(0xCFF0EA));
    EXPECT_EQ(Grid->QORGradientTo(), TColor(0x8CC0B1));
    EXPECT_EQ(Grid->ActiveCellColor(), TColor(0x94E6FB));
    EXPECT_EQ(Grid->LookColors().SearchFooterColorTo, TColor(0x8CC0B1));

    Grid->SetTheme(vistaAero);
    EXPECT_EQ(Grid->LookColors().Fixed.MirrorTo, TColor(0xF4F2F1));
    EXPECT_EQ(Grid->LookColors().SearchFooterColor, TColor(0xECE2E1));
    // One past vistaAero is outside the known schemes. The gradient must stay as vistaAero left
    // it, and no other row may be read for it.
    Grid->SetTheme(static_cast<TXPColorScheme>(vistaAero + 1));
    EXPECT_EQ(Grid->QORGradientFrom(), TColor(0xFFFFFF)) << "a scheme of no known kind changes nothing";
}

TEST(GridLookNamesTest, IdentifiersAndCaptions)
{
    EXPECT_EQ(grid::LookIdentifier(glXP), "glXP");
    EXPECT_EQ(grid::LookCaption(glXP), "Windows XP");
    EXPECT_EQ(grid::LookCaption(glOffice2007), "Office2007");
    EXPECT_EQ(grid::LookIdentifier(glCustom), "");
    // A name is found with or without its prefix and in lower case. glCustom has an empty
    // identifier and can't be looked up by name, so the result has to be tested before it is used.
    EXPECT_EQ(grid::LookFromName("vista"), glVista);
    EXPECT_EQ(grid::LookFromName("glWin7"), glWin7);
    EXPECT_FALSE(grid::LookFromName("glCustom"));
    EXPECT_EQ(grid::StyleFromName("office2010black"), gsOffice2010Black);
}

} // namespace

namespace {

// Writes each run as its marks in brackets and then its text, so a whole parse compares as one
// string. A colour or highlight shows as c or h without its value, and an unset size or font adds
// nothing: size 28 in Courier New gives "[28:Courier New]mono".
std::string RunsText(const std::vector<grid::TRichRun>& Runs)
{
    std::string s;
    for (const auto& r : Runs)
        s += "[" + std::string(r.Bold ? "b" : "") + (r.Italic ? "i" : "") + (r.Underline ? "u" : "") +
             (r.StrikeOut ? "s" : "") + (r.Color != clNone ? "c" : "") + (r.Highlight != clNone ? "h" : "") +
             (r.HalfPoints ? std::to_string(r.HalfPoints) : "") + (r.FontName.empty() ? "" : ":" + r.FontName) + "]" +
             r.Text;
    return s;
}

TEST(GridRichTextTest, ReadsCharacterFormattingParagraphsAndEscapes)
{
    struct TCase {
        const char* Rtf;
        const char* Runs;
    };
    for (const TCase& c : {
             // The space right after a control word ends the word and is not text. Of the two
             // spaces after \b0, the first is swallowed and the second becomes the "[] " run. The
             // closing \i0 adds no run, since no text follows it.
             TCase{"{\\rtf1 plain \\b bold\\b0  \\i it\\i0}", "[]plain [b]bold[] [i]it"},
             TCase{"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red\\par next}", "[c]red\nnext"},
             TCase{"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\fs28 mono}", "[28:Courier New]mono"},
             TCase{"{\\rtf1 caf\\'e9 \\u8364? \\{x\\}}", "[]caf\xC3\xA9 \xE2\x82\xAC {x}"},
             TCase{"{\\rtf1{\\*\\generator skipped;}{\\info{\\title no}}shown\\tab x}", "[]shown\tx"},
             TCase{"{\\rtf1 {\\ul inner} outer}", "[u]inner[] outer"},
         }) {
        EXPECT_EQ(RunsText(grid::ReadRichText(c.Rtf)), c.Runs) << c.Rtf;
    }
}

TEST(GridRichTextTest, RefusesBrokenTextNamingWhere)
{
    // The inputs fail in different ways: no RTF header, a group left open, groups nested a hundred
    // deep, hex digits that are none, and a number too long for an int. The nesting case keeps the
    // reader from going deeper without limit.
    const std::string deep = "{\\rtf1 " + std::string(100, '{') + "x" + std::string(100, '}') + "}";
    for (const std::string& rtf : {std::string("plain text"), std::string("{\\rtf1 open"), deep,
                                   std::string("{\\rtf1 \\'zz}"), std::string("{\\rtf1 \\fs12345678901234}")}) {
        try {
            grid::ReadRichText(rtf);
            // Reached when the reader took the text without throwing. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted " << rtf.substr(0, 30);
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("RTF: cell text at offset"), std::string::npos) << e.what();
        }
    }
}

TEST_F(GridPaintTest, RichTextCellsDrawTheirStylesAndWrap)
{
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetDefaultColWidth(200);
    Grid->SetDefaultRowHeight(80);
    Grid->SetBounds(0, 0, 404, 164);
    Grid->SetShowSelection(false);
    const std::string rtf = "{\\rtf1{\\colortbl ;\\red200\\green0\\blue0;\\red255\\green255\\blue0;}Plain \\b bold\\b0 "
                            " \\i italic\\i0  \\ul under\\ulnone\\par \\cf1 red \\highlight2 marked\\highlight0\\cf0 "
                            "\\fs28 large\\fs0  and a long tail that wraps}";
    Grid->SetCells(0, 0, rtf);
    Grid->SetCells(1, 0, rtf);
    Grid->SetWordWraps(1, 0, false);
    // The open group makes ReadRichText throw, but a cell's content must not stop the paint. The
    // picture records what the cell shows in that case.
    Grid->SetCells(0, 1, "{\\rtf1 broken");
    ExpectGolden("rich-text");
    // The third argument asks for the wrapped measure: the same text is narrower when it may break
    // into lines.
    EXPECT_GT(Grid->GetCellTextSize(0, 0, false, false).cx, Grid->GetCellTextSize(0, 0, true, false).cx);
}

} // namespace

namespace {

TEST_F(GridPaintTest, ComponentStylesTonesAndOfficeThemesReachTheGrid)
{
    // Goes through TObject so that the interface is found at run time, the way code that knows
    // nothing of the grid's type would find it.
    IQORStyle* styled = dynamic_cast<IQORStyle*>(static_cast<TObject*>(Grid));
    ASSERT_NE(styled, nullptr);
    styled->SetComponentStyle(tsOffice2010Black);
    EXPECT_EQ(Grid->Look(), glOffice2007);
    EXPECT_EQ(Grid->Style(), gsOffice2010Black);

    Grid->AdaptToOfficeTheme(ot2003Olive);
    EXPECT_EQ(Grid->QORGradientFrom(), TColor(0xCFF0EA));
    // The red marks the gradient by hand. If the second call with the same theme wrote its colours
    // again, the red would be lost.
    Grid->SetQORGradientFrom(clRed);
    Grid->AdaptToOfficeTheme(ot2003Olive);
    EXPECT_EQ(Grid->QORGradientFrom(), clRed) << "the same theme is applied once";

    TColorTones tones;
    tones.Background = {clWhite, clSilver, clBlack};
    tones.Foreground = {RGB(100, 150, 200), clGray, clWhite};
    tones.Selected = {clNavy, clNavy, clYellow};
    dynamic_cast<IQORTones*>(static_cast<TObject*>(Grid))->SetColorTones(tones);
    EXPECT_TRUE(Grid->Flat());
    EXPECT_EQ(Grid->Look(), glClassic);
    EXPECT_EQ(Grid->FixedColor(), RGB(100, 150, 200));
    // The fixed lines are the fixed colour at 80 percent: 100, 150, 200 become 80, 120, 160. The
    // fixed colour comes from the foreground tone, and the selection's text colour from the third
    // value of the selected tone.
    EXPECT_EQ(Grid->GridFixedLineColor(), RGB(80, 120, 160));
    EXPECT_EQ(Grid->SelectionColor(), clNavy);
    EXPECT_EQ(Grid->SelectionTextColor(), clYellow);
}

} // namespace

namespace {

TEST_F(GridPaintTest, IndicatorsWithTextsThatAreNoWholeNumbersStillPaint)
{
    Grid->SetColCount(4);
    Grid->SetRowCount(2);
    // Row 0 has to be a normal row here, as the progress bars and the rating are put into it.
    Grid->SetFixedRows(0);
    Grid->SetCells(1, 0, "abc");
    Grid->AddProgress(1, 0, clGreen, clWhite);
    Grid->SetCells(2, 0, "42.5");
    Grid->AddProgress(2, 0, clGreen, clWhite);
    Grid->SetCells(3, 0, "x");
    Grid->AddRating(3, 0, 5, clYellow, clWhite);
    Grid->SetCells(1, 1, "");
    Grid->AddProgressPie(1, 1, clBlue, 0);
    TBitmap picture;
    // The indicators draw a number read from the cell's text. A word, a fraction and an empty text
    // can't be read as whole numbers, and that must not end in an exception while painting.
    EXPECT_NO_THROW(CopyGridPicture(*Form, *Grid, picture));
}

} // namespace

TEST_F(GridPaintTest, ColourEventsComeAfterTheCellsOwnColoursAndBeforeTheSelection)
{
    MakeHeaderGrid();
    Grid->SetCells(1, 1, "-5");
    Grid->SetCells(2, 1, "7");
    Grid->SetColors(2, 2, clLime);
    std::vector<std::string> calls;
    // The events write into the brush and font the resolver is filling, so they can change what is
    // there or leave it. Cell (2,2) shows the order: its own lime is already in the brush when the
    // event runs.
    Grid->OnGetCellColor = [&](TObject*, int ARow, int ACol, TGridDrawState, TBrush* ABrush, TFont* AFont) {
        calls.push_back("colour " + std::to_string(ACol) + "," + std::to_string(ARow));
        if (Grid->Cells(ACol, ARow).starts_with('-')) AFont->SetColor(clRed);
        if (ACol == 2 && ARow == 2) {
            EXPECT_EQ(ABrush->Color(), clLime) << "the event sees the cell's own colour";
        }
    };
    Grid->OnGetCellGradient = [&](TObject*, int ARow, int ACol, TColor& From, TColor& To, TColor&, TColor&,
                                  TCellGradientDirection&) {
        calls.push_back("gradient " + std::to_string(ACol) + "," + std::to_string(ARow));
        if (ACol == 3 && ARow == 1) {
            From = clYellow;
            To = clWhite;
        }
    };
    Grid->OnGetCellPrintColor = [&](TObject*, int, int, TGridDrawState, TBrush* ABrush, TFont*) {
        calls.push_back("print");
        ABrush->SetColor(clAqua);
    };
    EXPECT_EQ(Resolve(1, 1).FontColor, clRed);
    EXPECT_NE(Resolve(2, 1).FontColor, clRed);
    const TResolved gradient = Resolve(3, 1);
    EXPECT_EQ(gradient.Brush, clYellow);
    EXPECT_EQ(gradient.ColorTo, clWhite);
    // The log is emptied after earlier resolves have added to it, so the comparison below sees one
    // cell's calls.
    calls.clear();
    Resolve(2, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"colour 2,2", "gradient 2,2"}));

    calls.clear();
    // The last two arguments are Select off and Print on. The print event takes the place of the
    // colour event, so the brush is aqua, while the gradient event is still asked.
    EXPECT_EQ(Resolve(1, 1, {}, false, true).Brush, clAqua) << "printing asks the print colour only";
    EXPECT_EQ(calls, (std::vector<std::string>{"print", "gradient 1,1"}));

    // The selection paints over whatever the events chose.
    Grid->SetShowSelection(true);
    Grid->SetSelection({1, 1, 1, 1});
    Grid->SetSelectionColor(clNavy);
    Grid->SetSelectionMirrorColor(clBlue);
    Grid->SetSelectionMirrorColorTo(clTeal);
    const TResolved selected = Resolve(1, 1);
    EXPECT_EQ(selected.Brush, clNavy);
    EXPECT_EQ(selected.Mirror, clBlue);
    EXPECT_TRUE(selected.State.Contains(gdSelected));
}

// A grid an application derives, whose hooks answer for its cells.
struct TDerivedPaintGrid : TPaintGrid {
    using TPaintGrid::TPaintGrid;
    // The base method raises OnGetCellColor, and it is called before the yellow is set. In column
    // 2 the derived class therefore has the last word over the event; in the other columns the
    // event's colour stands.
    void DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override
    {
        Calls.push_back("hook " + std::to_string(ACol) + "," + std::to_string(ARow));
        TPaintGrid::DoGetCellColor(ACol, ARow, AState, ABrush, AFont);
        if (ACol == 2) ABrush->SetColor(clYellow);
    }
    // Notes the question and leaves the answer to the base, so wrapping works as usual.
    void DoGetWordWrap(int ACol, int ARow, bool& WordWrap) override
    {
        Calls.push_back("wrap " + std::to_string(ACol) + "," + std::to_string(ARow));
        TPaintGrid::DoGetWordWrap(ACol, ARow, WordWrap);
    }
    // One shared log for the hooks and the test's event handler, so their order relative to each
    // other can be checked.
    std::vector<std::string> Calls;
};

TEST_F(GridPaintTest, ADerivedGridsHooksDecideItsCellsLookOnScreen)
{
    // The fixture's grid is replaced before it is shaped. Both pointers are set, because Resolve
    // goes through Paint and the other helpers through Grid.
    delete Grid;
    auto* derived = new TDerivedPaintGrid(Form);
    Paint = derived;
    Grid = derived;
    Grid->SetParent(Form);
    Grid->SetScrollBars(ssNone);
    MakeHeaderGrid();
    Grid->OnGetCellColor = [&](TObject*, int ARow, int ACol, TGridDrawState, TBrush*, TFont*) {
        derived->Calls.push_back("event " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    EXPECT_EQ(Resolve(2, 1).Brush, clYellow);
    EXPECT_NE(Resolve(1, 1).Brush, clYellow);
    derived->Calls.clear();
    Resolve(2, 2);
    // The event is recorded between the two hooks because it is raised from inside the base call
    // of the first.
    EXPECT_EQ(derived->Calls, (std::vector<std::string>{"hook 2,2", "event 2,2", "wrap 2,2"}));

    // Painting the grid asks the same hooks for every cell it shows.
    derived->Calls.clear();
    const std::vector<std::uint32_t> cell = GridCellPixels(*Form, *Grid, 2, 3);
    EXPECT_NE(std::find(derived->Calls.begin(), derived->Calls.end(), "hook 2,3"), derived->Calls.end());
    // The pixels are plain red, green, blue numbers, where yellow is 0xFFFF00, unlike a TColor,
    // which keeps red in the low byte. More than half is enough, since text and lines take some of
    // the cell.
    const auto yellow = std::count(cell.begin(), cell.end(), 0xFFFF00u);
    EXPECT_GT(yellow, static_cast<std::ptrdiff_t>(cell.size() / 2)) << "the hook's colour fills the cell";
}

TEST_F(GridPaintTest, BandsColourTheNormalRowsInTheirCycle)
{
    MakeHeaderGrid();
    Grid->SetRowCount(7);
    // One fixed row at the top and one footer leave rows 1 to 5 as normal rows, and the cycle is
    // counted from row 1.
    Grid->SetFixedFooters(1);
    TBands& bands = Grid->Bands();
    bands.SetActive(true);
    bands.SetPrimaryColor(clYellow);
    bands.SetSecondaryColor(clAqua);
    bands.SetPrimaryLength(2);
    bands.SetSecondaryLength(1);
    // Two primary rows and one secondary repeat: yellow, yellow, aqua, yellow, yellow. The first
    // and last entries just keep the index equal to the row number; the loop doesn't read them.
    const TColor expected[] = {clNone, clYellow, clYellow, clAqua, clYellow, clYellow, clNone};
    for (int r = 1; r < 6; ++r) EXPECT_EQ(Resolve(2, r).Brush, expected[r]) << "row " << r;
    EXPECT_NE(Resolve(2, 0).Brush, clYellow) << "a fixed row";
    EXPECT_NE(Resolve(2, 6).Brush, clYellow) << "a footer row";
    EXPECT_NE(Resolve(0, 1).Brush, clYellow) << "a fixed column";
    // Printing has its own switch, so a band seen on screen falls back to the grid's colour until
    // SetPrint is on.
    EXPECT_EQ(Resolve(2, 1, {}, false, true).Brush, Grid->Color()) << "no bands printed unless asked";
    bands.SetPrint(true);
    EXPECT_EQ(Resolve(2, 1, {}, false, true).Brush, clYellow);
}

TEST_F(GridPaintTest, FixedCellsFromTheEventTheFooterAndTheLookMirror)
{
    MakeHeaderGrid();
    Grid->SetQORGradientMirrorFrom(clSilver);
    Grid->SetQORGradientMirrorTo(clGray);
    int asked = 0;
    Grid->OnIsFixedCell = [&](TObject*, int ARow, int ACol, bool& IsFixed) {
        ++asked;
        // The handler writes its answer outright, false included. Asked about cell (0,2) it would
        // say no, so the fixed column has to be settled before the event is raised.
        IsFixed = ARow == 2 && ACol == 2;
    };
    const TResolved declared = Resolve(2, 2);
    EXPECT_TRUE(declared.State.Contains(gdFixed));
    EXPECT_EQ(declared.Brush, Grid->QORGradientFrom());
    EXPECT_EQ(declared.Mirror, clSilver);
    EXPECT_FALSE(Resolve(3, 2).State.Contains(gdFixed));

    // The resolves above have asked the event too, so the count starts again for the direct calls.
    asked = 0;
    bool fixed = false;
    Grid->DoIsFixedCell(0, 2, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 0) << "a fixed column needs no event";
    fixed = false;
    Grid->DoIsFixedCell(2, 2, fixed);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(asked, 1);
}

TEST_F(GridPaintTest, DisabledRowsAndTheActiveCellsHeaders)
{
    MakeHeaderGrid();
    Grid->SetRowEnabled(3, false);
    EXPECT_EQ(Resolve(2, 3).FontColor, Grid->DisabledFontColor());
    Grid->SetUseDisabledFont(false);
    EXPECT_NE(Resolve(2, 3).FontColor, Grid->DisabledFontColor());

    Grid->SetLook(glClassic);
    Grid->SetActiveCellShow(true);
    Grid->ActiveCellFont().SetColor(clMaroon);
    // The current cell is (2,1), so its headings are (0,1) for the row and (2,0) for the column.
    // Cell (1,0) heads another column and keeps its usual font.
    Grid->SetCol(2);
    Grid->SetRow(1);
    EXPECT_EQ(Resolve(0, 1).FontColor, clMaroon) << "the fixed cell heading the current row";
    EXPECT_EQ(Resolve(0, 1).Brush, Grid->LookColors().ActiveCellColor);
    EXPECT_EQ(Resolve(2, 0).FontColor, clMaroon) << "the fixed cell heading the current column";
    EXPECT_NE(Resolve(1, 0).FontColor, clMaroon);
}

TEST_F(GridPaintTest, FormattedTextsAndNumbersAlignedByThemselves)
{
    MakeHeaderGrid();
    Grid->SetCells(1, 1, "3.14159");
    Grid->SetCells(2, 1, "42");
    Grid->SetCells(3, 1, "12a");
    EXPECT_EQ(Grid->GetFormattedCell(1, 1), "3.14159") << "no event, no formatting";
    // The format arrives already filled in, and the handler changes it just for column 2. Column 1
    // keeps the grid's format and shows 3.14; column 3 is declared no number and keeps its text.
    Grid->OnGetFloatFormat = [](TObject*, int ACol, int, bool& IsFloat, std::string& Format) {
        if (ACol == 2) Format = "%d pcs";
        if (ACol == 3) IsFloat = false;
    };
    EXPECT_EQ(Grid->GetFormattedCell(1, 1), "3.14");
    // The %d needs a whole number while the other formats take a float, so the value has to be
    // converted to suit the format.
    EXPECT_EQ(Grid->GetFormattedCell(2, 1), "42 pcs");
    EXPECT_EQ(Grid->GetFormattedCell(3, 1), "12a");
    Grid->SetFloatFormat("%.2q");
    EXPECT_EQ(Grid->GetFormattedCell(1, 1), "3.14159") << "a broken format shows the raw text";

    Grid->SetAutoNumAlign(true);
    struct Case {
        const char* Text;
        TAlignment Expected;
    } const cases[] = {{"12.5", taRightJustify}, {"1E3", taRightJustify}, {"-7", taRightJustify},
                       {"12a", taLeftJustify}, {"", taLeftJustify}};
    for (const Case& c : cases) {
        Grid->SetCells(1, 2, c.Text);
        EXPECT_EQ(Grid->ResolveCellAlignment(1, 2).first, c.Expected) << c.Text;
    }
    Grid->SetCells(1, 2, "=1+2");
    Grid->SetAlignments(1, 2, taCenter);
    EXPECT_EQ(Grid->ResolveCellAlignment(1, 2).first, taLeftJustify) << "a formula ignores its own alignment";
}

TEST_F(GridPaintTest, SavedTextsAreFormattedCheckedAndStripped)
{
    MakeHeaderGrid();
    Grid->SetCells(1, 1, "2.5");
    Grid->OnGetFloatFormat = [](TObject*, int, int, bool&, std::string& Format) { Format = "%.1f"; };
    Grid->SetCells(2, 1, "<b>bold</b> text");
    Grid->AddCheckBox(3, 1, true, false);
    Grid->AddCheckBox(3, 2, false, false);
    std::string value;
    Grid->GetSaveCellText(1, 1, value);
    EXPECT_EQ(value, "2.5");
    Grid->SetFloatFormat("%.3f");
    // The handler does nothing, yet it must be there: without an event a cell isn't formatted at
    // all. With it the grid's own format applies and 2.5 is saved as 2.500.
    Grid->OnGetFloatFormat = [](TObject*, int, int, bool&, std::string&) {};
    Grid->GetSaveCellText(1, 1, value);
    EXPECT_EQ(value, "2.500") << "virtual cells save as they show";
    Grid->SetSaveVirtCells(false);
    Grid->GetSaveCellText(1, 1, value);
    EXPECT_EQ(value, "2.5");
    // A check box cell is saved as the grid's word for its state, so the two boxes test both
    // words.
    Grid->GetSaveCellText(3, 1, value);
    EXPECT_EQ(value, Grid->CheckTrue());
    Grid->GetSaveCellText(3, 2, value);
    EXPECT_EQ(value, Grid->CheckFalse());
    Grid->GetSaveCellText(2, 1, value);
    EXPECT_EQ(value, "<b>bold</b> text");
    // Until this switch the tags are saved with the text; from here on they are taken out and the
    // words stay.
    Grid->SetSaveWithHTML(false);
    Grid->GetSaveCellText(2, 1, value);
    EXPECT_EQ(value, "bold text");
}

// Colour events, bands, number formats, a cell declared fixed and a
// disabled row, in a gradient look and in the classic one.
TEST_F(GridPaintTest, CellEventsAndBandsInTwoLooks)
{
    MakeHeaderGrid();
    Grid->SetRowCount(6);
    // Six rows of 24 and the 4 spare pixels make 148, so the two added rows show as well.
    Grid->SetBounds(0, 0, 324, 148);
    const char* texts[] = {"12.5", "-3", "7", "-0.25", "1000", "x"};
    // The index wraps round the six texts, and the pattern repeats every second row: row 1 gets
    // 1000, x, 12.5 and row 2 gets -3, 7, -0.25. Negative, whole, broken and non-numeric texts
    // thus all appear.
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 4; ++c) Grid->SetCells(c, r, texts[(r * 3 + c) % 6]);
    Grid->Bands().SetActive(true);
    Grid->Bands().SetPrimaryColor(0xE0FFFF);
    Grid->Bands().SetSecondaryColor(clWhite);
    Grid->SetAutoNumAlign(true);
    Grid->OnGetCellColor = [this](TObject*, int ARow, int ACol, TGridDrawState, TBrush*, TFont* AFont) {
        // Looks at the stored text, not the formatted one, so the minus sign is found whatever
        // format the cell has.
        if (ARow > 0 && Grid->Cells(ACol, ARow).starts_with('-')) AFont->SetColor(clRed);
    };
    Grid->OnGetFloatFormat = [](TObject*, int ACol, int, bool& IsFloat, std::string& Format) {
        // Columns 1 and 2 show two decimals, so -3 becomes -3.00, while column 3 keeps its texts
        // as stored.
        IsFloat = ACol != 3;
        Format = "%.2f";
    };
    Grid->OnIsFixedCell = [](TObject*, int ARow, int ACol, bool& IsFixed) { IsFixed = ARow == 5 && ACol == 3; };
    Grid->SetRowEnabled(4, false);
    ExpectGolden("cell-events-xp");
    // Nothing but the look changes between the two pictures, so bands, events and the disabled row
    // must carry over to the classic look.
    Grid->SetLook(glClassic);
    ExpectGolden("cell-events-classic");
}
