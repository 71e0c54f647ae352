// How cell texts show and measure: ellipsis, lines, links, markup switched
// off, masked passwords, the error marker, the cells' background picture and
// gradient, the selection frame, and selections of separate rows, columns
// and cells under a pressed or released mouse.
#include "grid/tests/QuillGridFixture.h"
#include "grid/base/tests/GridPicture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "grid/settings/MouseActions.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/PlainCellText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "testsupport/GoldenImage.h"

namespace {

struct TTextGrid : TQuillStringGrid {
    using TQuillStringGrid::GetVisualProperties;
    using TQuillStringGrid::MeasureCellText;
    using TQuillStringGrid::TQuillStringGrid;
};

class GridCellTextTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        delete Grid;
        Text = new TTextGrid(Form);
        Grid = Text;
        Grid->SetParent(Form);
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Grid->SetDefaultColWidth(90);
        Grid->SetDefaultRowHeight(24);
        Grid->SetBounds(0, 0, 364, 148);
    }

    // Whether the cell resolves as selected, and its brush.
    std::pair<bool, TColor> Selected(int ACol, int ARow, TGridDrawState State = {}, bool Print = false)
    {
        TBrush brush;
        TFont font;
        TColor to = clNone, mirror = clNone, mirrorTo = clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        Text->GetVisualProperties(ACol, ARow, State, Print, true, true, brush, to, mirror, mirrorTo, font, ha, va, ww,
                                  gd);
        return {State.Contains(gdSelected), brush.Color()};
    }

    TTextGrid* Text = nullptr;
};

TEST_F(GridCellTextTest, MeasuresLinesOnlyInMultiLineCellsAndMarkupOnlyWithHTML)
{
    Grid->SetCells(1, 1, "first line\r\nsecond");
    const TSize one = Text->MeasureCellText(1, 1, 1, false, false);
    Grid->SetMultiLineCells(true);
    const TSize two = Text->MeasureCellText(1, 1, 1, false, false);
    EXPECT_EQ(two.cy, 2 * one.cy);
    EXPECT_LT(two.cx, one.cx);

    Grid->SetCells(2, 1, "<b>bold</b>");
    const TSize markup = Text->MeasureCellText(2, 2, 1, false, false);
    Grid->SetEnableHTML(false);
    const TSize plain = Text->MeasureCellText(2, 2, 1, false, false);
    EXPECT_GT(plain.cx, markup.cx + 20);

    // A link is measured as it shows: without its scheme unless asked.
    Grid->SetCells(3, 1, "https://example.org");
    Grid->SetURLShow(false);
    const TSize full = Text->MeasureCellText(3, 3, 1, false, false);
    Grid->SetURLShow(true);
    Grid->SetURLFull(false);
    EXPECT_LT(Text->MeasureCellText(3, 3, 1, false, false).cx, full.cx);
    Grid->SetURLFull(true);
    EXPECT_EQ(Text->MeasureCellText(3, 3, 1, false, false).cx, full.cx);
}

TEST_F(GridCellTextTest, SeparateRowsShowSelectedButTheClickedRowWaitsForTheMouse)
{
    Grid->MouseActions().SetDisjunctRowSelect(true);
    Grid->SetRowSelect(2, true);
    Grid->SetRow(2);
    EXPECT_TRUE(Selected(1, 2).first);
    EXPECT_FALSE(Selected(1, 3).first);
    EXPECT_FALSE(Selected(0, 2).first) << "fixed cells never show selected";
    // While the mouse is down the current row shows what the press marks.
    Grid->SetGridState(gsSelecting);
    EXPECT_FALSE(Selected(1, 2).first);
    EXPECT_TRUE(Selected(1, 3, TGridDrawState{gdSelected}).first);
    EXPECT_FALSE(Selected(1, 3).first);
    Grid->SetGridState(gsNormal);
    EXPECT_FALSE(Selected(1, 3, TGridDrawState{gdSelected}).first);
}

TEST_F(GridCellTextTest, SeparateCellsTakeThePlainSelectionColourAndTheCurrentCellItsOwn)
{
    Grid->MouseActions().SetDisjunctCellSelect(true);
    Grid->SetSelectionColorMixer(true);
    Grid->SetColors(2, 2, clYellow);
    Grid->SetSelectedCells(2, 2, true);
    EXPECT_EQ(Selected(2, 2), std::make_pair(true, Grid->SelectionColor()));
    // A printed page shows no selection.
    EXPECT_EQ(Selected(2, 2, {}, true), std::make_pair(false, TColor(clYellow)));
    Grid->SetCol(1);
    Grid->SetRow(1);
    EXPECT_EQ(Selected(1, 1, TGridDrawState{gdSelected}), std::make_pair(false, Grid->Color()));
}

TEST_F(GridCellTextTest, PasswordsShowOneMaskCharacterForEachCharacter)
{
    Grid->OnIsPasswordCell = [](TObject*, int, int ACol, bool& IsPassword) { IsPassword = ACol >= 2; };
    Grid->SetCells(2, 1, "\xC3\xA4\xC3\xB6\xC3\xBC");
    Grid->SetCells(3, 1, "xyz");
    Grid->SetCells(1, 2, "***");
    EXPECT_EQ(GridCellPixels(*Form, *Grid, 2, 1), GridCellPixels(*Form, *Grid, 3, 1));
    EXPECT_EQ(GridCellPixels(*Form, *Grid, 2, 1), GridCellPixels(*Form, *Grid, 1, 2));
    EXPECT_EQ(Grid->Cells(2, 1), "\xC3\xA4\xC3\xB6\xC3\xBC");
}

// Ellipsis, lines, a link, a masked password, an error marker, a cell
// background picture, a gradient and the selection frame, in a gradient look
// and in the classic one.
TEST_F(GridCellTextTest, TextsInTwoLooks)
{
    Grid->SetEnhTextSize(true);
    Grid->SetCells(1, 1, "a text much too long for its cell");
    Grid->SetWordWraps(1, 1, false);
    Grid->SetMultiLineCells(true);
    Grid->SetRowHeights(2, 40);
    Grid->SetCells(1, 2, "two\rlines");
    Grid->SetURLShow(true);
    Grid->SetURLFull(false);
    Grid->SetCells(2, 1, "https://example.org");
    Grid->SetCells(2, 2, "secret");
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) {
        IsPassword = ACol == 2 && ARow == 2;
    };
    Grid->SetCells(3, 1, "speling error");
    Grid->AddMarker(3, 1, 0, 7);
    TBitmap tile(6, 6);
    tile.Canvas()->Brush()->SetColor(0xE0F0FF);
    tile.Canvas()->FillRect({0, 0, 6, 6});
    tile.Canvas()->Brush()->SetColor(0xA0D0FF);
    tile.Canvas()->FillRect({0, 0, 3, 3});
    Grid->BackGround().SetBitmap(&tile);
    Grid->SetColors(3, 3, clWhite);
    Grid->SetCells(3, 3, "own colour");
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionRectangleColor(clGreen);
    Grid->SetSelection({1, 4, 2, 5});
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    testsupport::ExpectMatchesGolden(picture, "cell-texts-xp");

    Grid->SetLook(glClassic);
    Grid->BackGround().SetDisplay(bdGradientHorz);
    Grid->BackGround().SetColor(clWhite);
    Grid->BackGround().SetColorTo(0xFFC080);
    Grid->BackGround().SetCells(bcAll);
    CopyGridPicture(*Form, *Grid, picture);
    testsupport::ExpectMatchesGolden(picture, "cell-texts-classic");
}

// A text cut short shows that it is, by its lines as by its width: the first line of a text of
// two ends in an ellipsis in a row of one line, whether the grid shows lines or not; a line feed
// alone (as workbooks and CSV files hold a line break) breaks a line as CR LF does.
TEST_F(GridCellTextTest, TextsCutShortByTheirLinesEndInAnEllipsis)
{
    Grid->SetEnhTextSize(true);
    const auto shown = [&](const std::string& Text) {
        Grid->SetCells(2, 3, Text);
        return GridCellPixels(*Form, *Grid, 2, 3);
    };
    struct Case {
        bool MultiLine;
        int RowHeight;
        const char* Text;
        const char* LooksLike;
        const char* Unlike;
    };
    for (const Case& c : {Case{false, 24, "two\nlines here", "two\u2026", "two"},
                          {false, 24, "two\r\nlines here", "two\u2026", "two"},
                          {false, 24, "two\r\n", "two", "two\u2026"},
                          {true, 24, "two\nlines here", "two\u2026", "two"},
                          {true, 48, "two\nlines", "two\r\nlines", "two"}}) {
        Grid->SetMultiLineCells(c.MultiLine);
        Grid->SetRowHeights(3, c.RowHeight);
        const auto text = shown(c.Text);
        EXPECT_EQ(text, shown(c.LooksLike)) << c.Text << " in " << c.RowHeight;
        EXPECT_NE(text, shown(c.Unlike)) << c.Text << " in " << c.RowHeight;
    }
}

// A selected rich-text cell shows its text in the selection's text colour,
// unless rich texts keep their own colours.
TEST_F(GridCellTextTest, SelectedRichTextTakesTheSelectionTextColourUnlessKept)
{
    Grid->SetCells(1, 1, "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Alert}");
    Grid->SetSelectionColor(clWhite);
    Grid->SetSelectionTextColor(clLime);
    Grid->SetSelection({0, 1, 2, 2});
    auto count = [&](std::uint32_t Rgb) {
        const auto pixels = GridCellPixels(*Form, *Grid, 1, 1);
        return std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t p) {
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            const int wr = Rgb >> 16 & 0xFF, wg = Rgb >> 8 & 0xFF, wb = Rgb & 0xFF;
            return std::abs(r - wr) < 60 && std::abs(g - wg) < 60 && std::abs(b - wb) < 60;
        });
    };
    EXPECT_GT(count(0x00FF00), 5);
    EXPECT_EQ(count(0xFF0000), 0);
    Grid->SetSelectionRTFKeep(true);
    Grid->Invalidate();
    EXPECT_GT(count(0xFF0000), 5);
    EXPECT_EQ(count(0x00FF00), 0);
}

// A cell scrolled inside by 10 pixels shows its text 10 pixels higher, and
// nothing of it above the cell.
TEST_F(GridCellTextTest, ScrolledCellsMoveTheirTextUpInsideTheCell)
{
    Grid->SetMultiLineCells(true);
    Grid->SetRowHeights(1, 40);
    Grid->SetCells(1, 1, "one\rtwo\rthree\rfour");
    Grid->AddScrollBar(1, 1, true);
    // The topmost row of dark pixels of the cell's text, or -1.
    auto firstInk = [&] {
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        const TRect r = Grid->CellRect(1, 1);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left + 2; x < r.Right - 14; ++x)
                if ((picture.Canvas()->Pixels(x, y) & 0xFF) < 0x60) return y;
        return -1;
    };
    TBitmap before;
    CopyGridPicture(*Form, *Grid, before);
    const int top = firstInk();
    Grid->SetScrollPosition(1, 1, 10);
    const int scrolled = firstInk();
    ASSERT_GT(top, 0);
    EXPECT_LT(scrolled, top);
    EXPECT_GE(scrolled, Grid->CellRect(1, 1).Top);
    // The row above keeps its pixels.
    TBitmap after;
    CopyGridPicture(*Form, *Grid, after);
    const TRect above = Grid->CellRect(1, 0);
    for (int y = above.Top; y < above.Bottom - 1; y += 3)
        for (int x = above.Left; x < above.Right; x += 3)
            ASSERT_EQ(after.Canvas()->Pixels(x, y), before.Canvas()->Pixels(x, y)) << x << "," << y;
}

// A cell's long text is cut, before it is laid out, to what its room shows: the part its
// alignment shows of each line (start, end or middle; the start when a line ends in an
// ellipsis), the lines that show and one more, the start of a wrapped text. A text the room
// may show whole stays whole.
TEST_F(GridCellTextTest, ALongTextIsCutToWhatItsRoomShows)
{
    TBitmap bitmap;
    bitmap.SetSize(200, 100);
    const grid::TPageCanvas pixels = grid::TPageCanvas::Pixels(*bitmap.Canvas());
    const grid::TPageCanvas::TShowable room = pixels.Showable(90, 24);
    const auto most = static_cast<std::size_t>(room.LineBytes);
    const std::string line = "<" + std::string(20000, 'm') + "|" + std::string(20000, 'w') + ">";
    std::string lines;
    for (int k = 0; k < 1000; ++k) lines += line + "\n";
    struct Case {
        const char* Name;
        std::string Text;
        grid::TPlainTextLayout Layout;
        std::string Start, End;
        std::size_t Lines;
    } cases[] = {
        {"short", "a short text", {}, "a short text", "a short text", 1},
        {"left", line, {taLeftJustify}, "<mmm", "mmm", 1},
        {"right", line, {taRightJustify}, "www", "www>", 1},
        {"centred", line, {taCenter}, "mmm", "www", 1},
        {"right, ellipsis", line, {taRightJustify, vtaTop, false, false, true}, "<mmm", "mmm", 1},
        {"one line of many", lines, {taLeftJustify}, "<mmm", "mmm", 2},
        {"many lines", lines, {taLeftJustify, vtaBottom, false, true}, "<mmm", "mmm",
         static_cast<std::size_t>(room.Lines) + 1},
        {"wrapped", line, {taLeftJustify, vtaCenter, true}, "<mmm", "mmm", 1},
    };
    for (Case& c : cases) {
        std::string text = c.Text;
        grid::KeepShowablePart(pixels, text, c.Layout, 90, 24);
        EXPECT_TRUE(text.starts_with(c.Start)) << c.Name << ": " << text.substr(0, 20);
        EXPECT_TRUE(text.ends_with(c.End)) << c.Name << ": " << text.substr(text.size() - std::min<std::size_t>(20, text.size()));
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, c.Lines) << c.Name;
        if (c.Text.size() > 100) {
            EXPECT_LE(text.size(), (most + 1) * (static_cast<std::size_t>(room.Lines) + 2)) << c.Name;
            // Each kept line is as long as the room may show of it.
            EXPECT_GE(text.substr(0, text.find('\n')).size(), std::min(most, c.Text.find('\n'))) << c.Name;
        }
    }
}

} // namespace
