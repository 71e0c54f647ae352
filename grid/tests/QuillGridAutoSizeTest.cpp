// Sizing columns and rows to their contents, fitting columns into the
// control, and the room cell graphics take.
#include "grid/tests/QuillGridFixture.h"

#include "platform/classes/StringList.h"

#include <random>
#include <string>
#include <vector>

namespace {

using QuillGridAutoSizeTest = QuillGridTest;

// Counts the cells a sizing measures: each is asked for its graphic's size.
class TMeasuredGrid final : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    int Measured = 0;
    TPoint GetCellGraphicSize(int ACol, int ARow) override
    {
        ++Measured;
        return TQuillStringGrid::GetCellGraphicSize(ACol, ARow);
    }

private:
    // Counting changes no cell's look.
    bool LooksDifferCellByCell() const override { return false; }
};

TEST_F(QuillGridAutoSizeTest, ColumnTakesTheWidthOfItsLongestTextWithinLimits)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, "a rather long text for one cell");
    Grid->SetCells(1, 2, "short");
    const int needed = Grid->HorzTextMargin() + Grid->GetCellTextSize(1, 1, false, false).cx +
                       2 * Grid->GridLineWidth() + 2;
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), needed);

    Grid->AutoSizeCol(1, 10);
    EXPECT_EQ(Grid->ColWidths(1), needed + 10) << "padding is added";

    Grid->SetMaxColWidth(100);
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), 100);

    Grid->SetMaxColWidth(0);
    Grid->SetColWidths(1, 400);
    Grid->SetSizeGrowOnly(true);
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), 400) << "grow-only never narrows";
    Grid->SetSizeGrowOnly(false);
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), needed);
}

TEST_F(QuillGridAutoSizeTest, ShownColumnBehindAHiddenOneIsMeasuredWithItsOwnTextsAndFont)
{
    Grid->SetColCount(4);
    Grid->SetRowCount(2);
    Grid->SetCells(1, 1, "a much longer text that is hidden away");
    Grid->SetCells(2, 1, "abc");
    Grid->HideColumn(1);
    Grid->AutoSizeCol(1, 0);
    const int plain = Grid->ColWidths(1);
    EXPECT_LT(plain, 60) << "display column 1 shows real column 2";

    Grid->SetFontSizes(2, 1, 30);
    Grid->AutoSizeCol(1, 0);
    EXPECT_GT(Grid->ColWidths(1), plain) << "the real column's larger font is measured";

    bool asked = false;
    Grid->OnUpdateColumnSize = [&](TObject*, int ACol, int& AWidth) {
        asked = ACol == 1;
        AWidth = 77;
    };
    Grid->AutoSizeCol(1, 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Grid->ColWidths(1), 77);
}

TEST_F(QuillGridAutoSizeTest, RowsFollowTheirLineCountAndGrowForCheckBoxes)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    Grid->SetMultiLineCells(true);
    Grid->SetCells(1, 4, "one");
    Grid->SetCells(1, 2, "one\r\ntwo\r\nthree");
    Grid->SetWordWrap(false);
    Grid->AutoSizeRows(false, 0);
    EXPECT_EQ(Grid->RowLineCount(2), 3);
    EXPECT_EQ(Grid->RowHeights(2), 3 * Grid->RowHeights(4));
    Grid->AutoSizeRows(false, 4);
    EXPECT_EQ(Grid->RowHeights(2) - 4, 3 * (Grid->RowHeights(4) - 4)) << "padding is added once";

    // Word-wrapped rows are measured cell by cell: the margins come once.
    Grid->SetWordWrap(true);
    Grid->AutoSizeRows(false, 0);
    const int chrome = Grid->VertTextMargin() + 2 * Grid->GridLineWidth();
    EXPECT_EQ(Grid->RowHeights(2) - chrome, 3 * (Grid->RowHeights(4) - chrome));

    Grid->SetMaxRowHeight(20);
    Grid->AutoSizeRows(false, 0);
    EXPECT_EQ(Grid->RowHeights(2), 20);

    Grid->SetMaxRowHeight(0);
    Grid->SetRowHeights(3, 5);
    Grid->AddCheckBox(1, 3, true, false);
    Grid->AutoSizeRow(3, 0);
    EXPECT_GE(Grid->RowHeights(3), Grid->DefaultRowHeight()) << "a check box row is at least a default row";
}

TEST_F(QuillGridAutoSizeTest, AutoSizeCellsGrowsColumnsAndRowsToFitEachCell)
{
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetRowHeights(1, 4);
    Grid->SetCells(1, 1, "text of some width");
    const TSize text = Grid->GetCellTextSize(1, 1, false, false);
    Grid->AutoSizeCells(false, 3, 1);
    EXPECT_EQ(Grid->ColWidths(1), text.cx + 3 + Grid->XYOffset().X);
    EXPECT_EQ(Grid->RowHeights(1), text.cy + 1 + Grid->XYOffset().Y);
}

TEST_F(QuillGridAutoSizeTest, CellsSizedInOneRunEachTakeTheLineHeightOfTheirOwnFont)
{
    // One run measures cell after cell: a font that changes from one cell to
    // the next, and back, gives each row the height of its own.
    Grid->SetColCount(2);
    Grid->SetRowCount(6);
    const int sizes[] = {0, 0, 30, 0, 18, 30};
    for (int row = 1; row < 6; ++row) {
        Grid->SetCells(1, row, "Text");
        if (sizes[row]) Grid->SetFontSizes(1, row, sizes[row]);
        Grid->SetRowHeights(row, 4);
    }
    Grid->SetFontNames(1, 3, "Serif");
    Grid->AutoSizeCells(false, 0, 0);
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(Grid->RowHeights(row), Grid->GetCellTextSize(1, row, false, false).cy + Grid->XYOffset().Y)
            << "row " << row;
    EXPECT_GT(Grid->RowHeights(2), Grid->RowHeights(1));
    EXPECT_GT(Grid->RowHeights(2), Grid->RowHeights(4));
}

TEST_F(QuillGridAutoSizeTest, FittingScalesColumnsToFillTheControl)
{
    Grid->SetBounds(0, 0, 400, 200);
    Grid->SetScrollBars(ssNone);
    Grid->SetFixedCols(0);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(0, 50);
    Grid->SetColWidths(1, 100);
    Grid->SetColWidths(2, 50);
    Grid->AutoFitColumns(true);
    EXPECT_NEAR(Grid->ColWidths(0), 100, 2);
    EXPECT_NEAR(Grid->ColWidths(1), 200, 2);
    EXPECT_NEAR(Grid->ColWidths(2), 100, 2);
    EXPECT_EQ(Grid->ColWidths(0) + Grid->ColWidths(1) + Grid->ColWidths(2), 400);

    // Columns without any width are left alone rather than divided by.
    for (int c = 0; c < 3; ++c) Grid->SetColWidths(c, 0);
    Grid->AutoFitColumns(true);
    EXPECT_EQ(Grid->ColWidths(0) + Grid->ColWidths(1) + Grid->ColWidths(2), 0);
}

TEST_F(QuillGridAutoSizeTest, SizeToCellsMakesTheClientAreaHoldEveryCell)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SizeToCells();
    EXPECT_EQ(Grid->ClientWidth(), 3 * Grid->DefaultColWidth());
    EXPECT_EQ(Grid->ClientHeight(), 4 * Grid->DefaultRowHeight());
    EXPECT_EQ(Grid->ScrollBars(), ssBoth) << "scroll bars come back";
}

TEST_F(QuillGridAutoSizeTest, GraphicSizesByKind)
{
    Grid->SetColCount(8);
    Grid->SetRowCount(3);
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddRating(2, 1, 3, clYellow, clGray);
    Grid->AddProgressPie(3, 1, clGreen, 40);
    TStringList* none = new TStringList;
    Grid->AddRadio(4, 1, 0, -1, none);
    Grid->AddButton(5, 1, 40, 18, "Go", haLeft, vaTop);
    Grid->AddButton(6, 1, 40, 18, "Go", haLeft, vaTop);
    Grid->SetCells(6, 1, "caption");
    struct Case { int Col; TPoint Size; } cases[] = {
        {0, {0, 0}}, {1, {15, 15}}, {2, {54, 16}}, {3, {20, 20}}, {4, {12, 0}}, {5, {40, 18}}, {6, {40, 0}},
    };
    for (const Case& c : cases) {
        const TPoint size = Grid->GetCellGraphicSize(c.Col, 1);
        EXPECT_EQ(size.X, c.Size.X) << "column " << c.Col;
        EXPECT_EQ(size.Y, c.Size.Y) << "column " << c.Col;
    }
    const TPoint button = Grid->GetCellGraphicExtent(6, 1, 100, 30, 1.0);
    EXPECT_EQ(button.X, 40);
    EXPECT_EQ(button.Y, 18) << "printing takes the whole button";
    const TPoint none0 = Grid->GetCellGraphicExtent(0, 1, 100, 30, 0.0);
    EXPECT_EQ(none0.X, 0);
}

} // namespace

namespace {

// A grid declared far larger than what it holds (a small file can declare 10,000 x 10,000)
// fits its columns by the cells stored: the empty ones take no measuring.
TEST_F(QuillGridAutoSizeTest, ColumnsFitByTheCellsStored)
{
    // The form owns the grid.
    TMeasuredGrid& grid = *new TMeasuredGrid(Form);
    grid.SetParent(Form);
    grid.SetColCount(400);
    grid.SetRowCount(400);
    grid.SetCells(1, 2, "a text of some width");
    grid.SetCells(399, 399, "x");
    grid.AutoSizeColumns(true, 0);
    EXPECT_LT(grid.Measured, 10);
    const int empty = grid.HorzTextMargin() + 2 * grid.GridLineWidth() + 2;
    EXPECT_EQ(grid.ColWidths(0), empty);
    EXPECT_EQ(grid.ColWidths(1), empty + grid.GetCellTextSize(1, 2, false, false).cx);
    EXPECT_GT(grid.ColWidths(399), empty);

    // A display-text event may show anything in any cell: every cell is measured then.
    grid.OnGetDisplText = [](TObject*, int, int, std::string& Value) { if (Value.empty()) Value = "shown"; };
    grid.Measured = 0;
    grid.AutoSizeColumns(true, 0);
    EXPECT_EQ(grid.Measured, 400 * 400);
    EXPECT_GT(grid.ColWidths(0), empty);
}

// A fitted width has a ceiling, and a long text is measured no further than it.
TEST_F(QuillGridAutoSizeTest, ALongTextIsMeasuredUpToTheWidestFittedWidth)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, std::string(200'000, 'w'));
    // The width the column's content asks for, before the limit: what OnUpdateColumnSize gets.
    int asked = 0;
    Grid->OnUpdateColumnSize = [&](TObject*, int, int& AWidth) { asked = AWidth; };
    Grid->SetMaxColWidth(300);
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), 300);
    EXPECT_GE(asked, 300);
    EXPECT_LT(asked, 30'000) << "measured past the ceiling";
    Grid->SetMaxColWidth(0);
    Grid->AutoSizeCol(1, 0);
    EXPECT_LT(asked, 1 << 16) << "no column is fitted wider than a screen shows";
}

// The row check boxes show in every row's first column, whether its cells hold anything or not.
TEST_F(QuillGridAutoSizeTest, AnEmptyFirstColumnKeepsRoomForTheRowCheckBoxes)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetCells(1, 1, "text");
    Grid->MouseActions().SetHotmailRowSelect(true);
    Grid->AutoSizeColumns(true, 0);
    const int empty = Grid->HorzTextMargin() + 2 * Grid->GridLineWidth() + 2;
    const int box = Grid->GetCellGraphicSize(0, 1).X;
    ASSERT_GT(box, 0);
    EXPECT_EQ(Grid->ColWidths(0), empty + box);
}

// Fitting shapes only the cells that may be a column's widest; the widths come out as when
// every cell is measured whole, which a display-text event that shows each stored text asks for.
TEST_F(QuillGridAutoSizeTest, FittingByTheWidestCandidatesGivesTheWidthsOfMeasuringEveryCell)
{
    // Files the window tests open, and columns of random texts whose letters kern.
    const std::vector<std::vector<std::vector<std::string>>> tables = {
        {{"Name", "City"}, {"pear", "Lisbon"}, {"apple", "Oslo by the fjord"}},
        {{"name", "price", "note"}, {"Tea", "2,50", "hot; sweet"}, {"Cake", "3,10", "plain"}},
        {{"When", "Day"}, {"3/5/2024 2:30 PM", "3/5/2024"}, {"2024-03-01 10:30", "2024-03-01"}},
        {{"Fruit", "Colour", "Shape", "City"}, {"Apple", "#FF0000", "0", "Lisbon"}, {"Cherry", "#FFFF00", "Square", "Porto"}},
        {{"Amount", "Note"}, {"12.5", "=see above"}, {"3", "= 7 more"}, {"<b>bold</b>", "caf\xc3\xa9 cr\xc3\xa8me"}},
    };
    std::vector<std::vector<std::vector<std::string>>> all = tables;
    const unsigned seed = 20261218;
    std::mt19937 random(seed);
    const std::string letters = "AVWYTLPFfijlrtvwy.,-' 0123456789oeaTo";
    std::vector<std::vector<std::string>> kerned;
    for (int r = 0; r < 3000; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 4; ++c) {
            std::string text;
            const int length = static_cast<int>(random() % 14);
            for (int k = 0; k < length; ++k) text += letters[random() % letters.size()];
            row.push_back(c == 3 ? std::to_string(random() % 100000) + "." + std::to_string(random() % 100) : text);
        }
        kerned.push_back(row);
    }
    all.push_back(kerned);
    for (std::size_t t = 0; t < all.size(); ++t) {
        const auto& table = all[t];
        Grid->OnGetDisplText = nullptr;
        Grid->SetColCount(static_cast<int>(table.front().size()) + 1);
        Grid->SetRowCount(static_cast<int>(table.size()));
        for (std::size_t r = 0; r < table.size(); ++r)
            for (std::size_t c = 0; c < table[r].size(); ++c)
                Grid->SetCells(static_cast<int>(c) + 1, static_cast<int>(r), table[r][c]);
        Grid->AutoSizeColumns(true, 8);
        std::vector<int> fitted;
        for (int c = 0; c < Grid->ColCount(); ++c) fitted.push_back(Grid->ColWidths(c));
        Grid->OnGetDisplText = [](TObject*, int, int, std::string&) {};
        Grid->AutoSizeColumns(true, 8);
        for (int c = 0; c < Grid->ColCount(); ++c)
            EXPECT_EQ(fitted[static_cast<std::size_t>(c)], Grid->ColWidths(c)) << "table " << t << ", column " << c << ", seed " << seed;
    }
}

// A column of a great many numbers of a few lengths is fitted by shaping a handful of them.
TEST_F(QuillGridAutoSizeTest, FittingManyCellsShapesAFewOfThem)
{
    TMeasuredGrid& grid = *new TMeasuredGrid(Form);
    grid.SetParent(Form);
    grid.SetColCount(2);
    grid.SetRowCount(20'000);
    for (int r = 0; r < grid.RowCount(); ++r) grid.SetCells(1, r, std::to_string(r * 7919 % 100000));
    grid.AutoSizeColumns(true, 0);
    EXPECT_LT(grid.Measured, 200);
    EXPECT_EQ(grid.ColWidths(1), grid.HorzTextMargin() + 2 * grid.GridLineWidth() + 2 + grid.GetCellTextSize(1, 2, false, false).cx)
        << "row 2 holds 15838, as wide as any";
}

} // namespace
