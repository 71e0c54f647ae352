// Printing the grid: pages on the printer read back by independent PDF readers, and the
// page engine's layout counted on a preview canvas.
#include "QuillGridFixture.h"
#include "grid/model/PrintSettings.h"
#include "grid/paint/PageCanvas.h"
#include "grid/print/GridPrinter.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Printers.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

using testsupport::RunCommand;

namespace {

// A grid line in a preview is at least this dark (the mean of its red, green and blue).
constexpr int LineDarkness = 160;

class QuillGridPrintTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        QuillGridTest::SetUp();
        Printer()->SetFileName(Folder / "grid.pdf");
        Printer()->SetPrinterIndex(0);
    }
    // Rows of "Rr-Cc" under a fixed header row of "Head c".
    void FillGrid(int Rows, int Cols)
    {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (int c = 0; c < Cols; ++c) {
            Grid->SetCells(c, 0, "Head " + std::to_string(c));
            for (int r = 1; r <= Rows; ++r) Grid->SetCells(c, r, "R" + std::to_string(r) + "-C" + std::to_string(c));
        }
    }
    int PdfPages(const std::string& File)
    {
        std::string info;
        EXPECT_EQ(RunCommand("pdfinfo '" + File + "'", &info), 0) << info;
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    std::string PdfText(const std::string& File)
    {
        std::string text;
        EXPECT_EQ(RunCommand("pdftotext -layout '" + File + "' -", &text), 0);
        return text;
    }
    // Page 1 previewed on an A4 bitmap at the screen's resolution.
    std::unique_ptr<TBitmap> Preview(int Page)
    {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(794, 1123);
        bitmap->Canvas()->Brush()->SetColor(clWhite);
        bitmap->Canvas()->FillRect({0, 0, 794, 1123});
        Grid->SetPreviewPage(Page);
        Grid->PrintPreview(*bitmap->Canvas(), {0, 0, 794, 1123});
        return bitmap;
    }
    // How many rows of pixels two pages of the same size differ in.
    static int DifferingPixelRows(TBitmap& A, TBitmap& B)
    {
        EXPECT_EQ(A.Height(), B.Height());
        int differing = 0;
        for (int y = 0; y < std::min(A.Height(), B.Height()); ++y)
            if (!std::equal(A.ScanLine(y), A.ScanLine(y) + A.Width(), B.ScanLine(y),
                            [](const TRGBQuad& a, const TRGBQuad& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
                ++differing;
        return differing;
    }
    // Red, lime and blue squares of 12 pixels as the grid's images 0, 1 and 2.
    void UseColourSquares()
    {
        for (TColor color : {clRed, clLime, clBlue}) {
            TBitmap image;
            image.SetSize(12, 12);
            image.Canvas()->Brush()->SetColor(color);
            image.Canvas()->FillRect({0, 0, 12, 12});
            Squares.AddMasked(&image, clFuchsia);
        }
        Grid->SetGridImages(&Squares);
    }
    // A picture of an olive block, 30 by 20 pixels.
    TPicture* OliveBlock()
    {
        Olive.SetSize(30, 20);
        Olive.Canvas()->Brush()->SetColor(clOlive);
        Olive.Canvas()->FillRect({0, 0, 30, 20});
        OlivePicture.SetGraphic(&Olive);
        return &OlivePicture;
    }
    // Which of red and blue the grid drawn on a white page of 600 by 400 pixels
    // shows: with PrintDrawRect of Range when given, else with PrintDraw.
    std::set<TColor> DrawnRedAndBlue(std::optional<TGridRect> Range = std::nullopt)
    {
        TBitmap page;
        page.SetSize(600, 400);
        page.Canvas()->Brush()->SetColor(clWhite);
        page.Canvas()->FillRect({0, 0, 600, 400});
        if (Range) Grid->PrintDrawRect(*page.Canvas(), {0, 0, 600, 400}, *Range);
        else Grid->PrintDraw(*page.Canvas(), {0, 0, 600, 400});
        std::set<TColor> seen;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) {
                const TColor pixel = page.Canvas()->Pixels(x, y) & 0xFFFFFF;
                if (pixel == clRed || pixel == clBlue) seen.insert(pixel);
            }
        return seen;
    }
    testsupport::TempFolder Folder{"gridprint"};
    TImageList Squares{12, 12};
    TBitmap Olive;
    TPicture OlivePicture;
};

TEST_F(QuillGridPrintTest, ManyPagesHoldEveryCellInOrderWithRepeatedHeadersAndPageNumbers)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(2000, 4);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetRepeatFixedRows(true);
    S.SetPageNr(ppBottomCenter);
    S.SetPagePrefix("Page");
    S.SetJobName("grid job");
    Grid->Print();
    const std::string pdf = Folder / "grid.pdf";
    const int pages = Grid->PrintNrOfPages();
    ASSERT_GT(pages, 10);
    EXPECT_EQ(PdfPages(pdf), pages);
    const std::string text = PdfText(pdf);
    // Every row in order, its cells left to right on one line.
    size_t at = 0;
    for (int r = 1; r <= 2000; ++r) {
        const std::string row = "R" + std::to_string(r) + "-C0";
        at = text.find(row, at);
        ASSERT_NE(at, std::string::npos) << "row " << r << " missing or out of order";
        const size_t eol = text.find('\n', at);
        const std::string line = text.substr(at, eol - at);
        for (int c = 1; c < 4; ++c)
            EXPECT_NE(line.find("R" + std::to_string(r) + "-C" + std::to_string(c)), std::string::npos) << line;
    }
    // Each page (form feed apart) starts with the header row and ends with its number of the total.
    size_t start = 0;
    for (int p = 1; p <= pages; ++p) {
        size_t end = text.find('\f', start);
        const std::string page = text.substr(start, end - start);
        EXPECT_NE(page.find("Head 0"), std::string::npos) << "page " << p;
        EXPECT_LT(page.find("Head 0"), page.find("R")) << "page " << p;
        EXPECT_NE(page.find("Page " + std::to_string(p) + "/" + std::to_string(pages)), std::string::npos) << "page " << p;
        start = end + 1;
    }
}

TEST_F(QuillGridPrintTest, PrintStartChoosesThePagesOrCancelsTheJob)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(300, 3);
    int offered = 0;
    Grid->OnPrintStart = [&](TObject*, int NrOfPages, int& FromPage, int& ToPage) {
        offered = NrOfPages;
        FromPage = 2;
        ToPage = 3;
    };
    Grid->Print();
    ASSERT_GT(offered, 3);
    EXPECT_EQ(PdfPages(Folder / "grid.pdf"), 2);
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_EQ(text.find("R1-C0"), std::string::npos);
    std::filesystem::remove(Folder / "grid.pdf");
    Grid->OnPrintStart = [](TObject*, int, int& FromPage, int&) { FromPage = 0; };
    Grid->Print();
    EXPECT_FALSE(std::filesystem::exists(Folder / "grid.pdf"));
    EXPECT_FALSE(Printer()->Printing());
}

TEST_F(QuillGridPrintTest, APrintedPageLooksLikeItsPreview)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(60, 4);
    Grid->PrintSettings().SetPageNr(ppTopRight);
    Grid->PrintSettings().SetBorders(pbSingle);
    Grid->SetColor(clWhite);
    auto preview = Preview(1);
    testsupport::ExpectMatchesGolden(*preview, "print_preview_page1");
    Grid->SetPreviewPage(1);
    Grid->Print();
    ASSERT_EQ(RunCommand("pdftoppm -r 96 -png -singlefile -f 1 -l 1 '" + Folder / "grid.pdf" + "' '" + Folder / "page" + "'"), 0);
    TPngImage png;
    png.LoadFromFile(Folder / "page.png");
    TBitmap printed;
    printed.Assign(&png);
    ASSERT_EQ(printed.Width(), preview->Width());
    ASSERT_EQ(printed.Height(), preview->Height());
    // Fonts round differently at 96 and 300 dots per inch, so text may shift a pixel or two:
    // tiles of 32 pixels compare by their ink, and the page's layout has to agree.
    int tiles = 0, differing = 0;
    for (int top = 0; top + 32 <= printed.Height(); top += 32)
        for (int left = 0; left + 32 <= printed.Width(); left += 32) {
            auto ink = [&](TBitmap& b) {
                long sum = 0;
                for (int y = top; y < top + 32; ++y)
                    for (int x = left; x < left + 32; ++x) {
                        const TColor c = b.Canvas()->Pixels(x, y);
                        sum += 255 - ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
                    }
                return sum / (32 * 32);
            };
            ++tiles;
            if (std::abs(ink(printed) - ink(*preview)) > 24) ++differing;
        }
    EXPECT_LT(differing * 20, tiles) << differing << " of " << tiles << " tiles differ";
}

// The cells that hold nothing are measured and their colours asked once per column and
// kind of row, yet print as asking each cell: printed bands, a disabled row, cells with
// colours of their own, fixed rows, columns and footers, the heading of the current row,
// a merged area. A colour event makes the printer ask every cell and serves as the measure.
// A password cell prints masked as the screen shows it: a printed page is no way around the mask.
TEST_F(QuillGridPrintTest, APasswordCellPrintsMasked)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(3, 3);
    Grid->SetCells(1, 2, "s\xC3\xA9" "cret");
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) { IsPassword = ACol == 1 && ARow > 0; };
    Grid->Print();
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_EQ(text.find("R1-C1"), std::string::npos) << text;
    EXPECT_EQ(text.find("s\xC3\xA9" "cret"), std::string::npos) << text;
    EXPECT_NE(text.find("R1-C0"), std::string::npos) << text;
    EXPECT_NE(text.find("Head 1"), std::string::npos) << text;
    // One mask character for each character of "sécret", not for each of its bytes.
    EXPECT_NE(text.find("******"), std::string::npos) << text;
    EXPECT_EQ(text.find("*******"), std::string::npos) << text;
}

TEST_F(QuillGridPrintTest, EmptyCellsPrintAsAskingEachCell)
{
    Grid->SetColCount(6);
    Grid->SetRowCount(40);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetFixedFooters(1);
    Grid->SetFixedRightCols(1);
    for (int c = 0; c < 6; ++c) Grid->SetCells(c, 0, "Head " + std::to_string(c));
    Grid->SetCells(2, 2, "a longer text");
    Grid->SetCells(4, 9, "text");
    Grid->SetColors(3, 4, clRed);
    Grid->MergeCells(2, 7, 2, 2);
    Grid->SetRowEnabled(6, false);
    Grid->Bands().SetActive(true);
    Grid->Bands().SetPrint(true);
    Grid->Bands().SetPrimaryLength(2);
    Grid->Bands().SetPrimaryColor(clYellow);
    Grid->SetActiveCellShow(true);
    Grid->SetRow(3);
    Grid->PrintSettings().SetBorders(pbSingle);
    const auto kept = Preview(1);
    Grid->OnGetCellPrintColor = [](TObject*, int, int, TGridDrawState, TBrush*, TFont*) {};
    const auto asked = Preview(1);
    ASSERT_EQ(kept->Height(), asked->Height());
    int differing = 0;
    for (int y = 0; y < kept->Height(); ++y)
        if (!std::equal(kept->ScanLine(y), kept->ScanLine(y) + kept->Width(), asked->ScanLine(y),
                        [](const TRGBQuad& a, const TRGBQuad& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
            ++differing;
    EXPECT_EQ(differing, 0) << "rows of pixels differ";
}

// A hidden column changes nothing of the cells printed: each takes the colour and
// alignment of its own cell, as in a grid that never had the hidden column.
TEST_F(QuillGridPrintTest, HiddenColumnsLeaveEachCellItsOwnLook)
{
    const auto fill = [&](int First) {
        Grid->SetColCount(First + 3);
        Grid->SetRowCount(4);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SetCells(First, 1, "red");
        Grid->SetColors(First, 1, clRed);
        Grid->SetCells(First + 1, 2, "right");
        Grid->SetAlignments(First + 1, 2, taRightJustify);
        Grid->SetCells(First + 2, 3, "plain");
    };
    fill(1);
    const auto expected = Preview(1);
    Grid->ClearAll();
    fill(2);
    Grid->SetCells(1, 1, "hidden");
    Grid->HideColumn(1);
    EXPECT_EQ(DifferingPixelRows(*expected, *Preview(1)), 0);
}

// A merged area past a hidden column, or over one, prints as the same grid without that
// column: its text once, over the shown columns it spans, with the lines of a merged area.
TEST_F(QuillGridPrintTest, AMergedAreaBesideAHiddenColumnPrintsAsWithoutIt)
{
    struct TCase {
        const char* Name;
        int Hidden; // the real column hidden: left of the area's first shown column 2, or inside it
        int SpanX, SpanY;
    };
    const TCase cases[] = {{"left, across", 1, 2, 1}, {"left, down", 1, 1, 2}, {"left, both", 1, 2, 2},
                           {"inside", 3, 2, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Display columns 1 to 5 under a fixed column, with a merged area at display column 2.
        const auto fill = [&](int Hidden) {
            const auto real = [&](int Col) { return Hidden >= 0 && Col >= Hidden ? Col + 1 : Col; };
            Grid->ClearAll();
            Grid->SetColCount(Hidden >= 0 ? 7 : 6);
            Grid->SetRowCount(5);
            Grid->SetFixedRows(1);
            Grid->SetFixedCols(1);
            for (int col = 1; col < 6; ++col)
                for (int row = 1; row < 5; ++row) Grid->SetCells(real(col), row, "c" + std::to_string(col) + std::to_string(row));
            Grid->SetCells(real(2), 1, "a merged area's long text");
            Grid->MergeCells(real(2), 1, real(2 + c.SpanX - 1) - real(2) + 1, c.SpanY);
            if (Hidden < 0) return;
            Grid->SetCells(Hidden, 1, "hidden");
            Grid->HideColumn(Hidden);
        };
        fill(-1);
        const auto expected = Preview(1);
        fill(c.Hidden);
        EXPECT_EQ(DifferingPixelRows(*expected, *Preview(1)), 0);
        Grid->UnHideColumnsAll();
    }
}

// The preview breaks its pages where the printed document does, whatever the size of
// the rectangle it is shown in.
TEST_F(QuillGridPrintTest, PreviewAndPrintCountTheSamePages)
{
    REQUIRE_PEER("poppler-utils");
    struct Case {
        int Rows, Cols;
        std::string Wide; // the text of row 1's cells, to make bands
    };
    for (const Case& c : {Case{3, 2, ""}, Case{40, 14, std::string(30, 'm')}, Case{10000, 4, ""}}) {
        FillGrid(c.Rows, c.Cols);
        for (int col = 0; col < c.Cols && !c.Wide.empty(); ++col) Grid->SetCells(col, 1, c.Wide);
        Grid->PrintSettings().SetRepeatFixedRows(true);
        Grid->Print();
        const int printed = PdfPages(Folder / "grid.pdf");
        for (const TRect shown : {TRect{0, 0, 794, 1123}, TRect{0, 0, 300, 424}}) {
            TBitmap canvas;
            canvas.SetSize(shown.Right, shown.Bottom);
            Grid->SetPreviewPage(1);
            Grid->PrintPreview(*canvas.Canvas(), shown);
            EXPECT_EQ(Grid->PrintNrOfPages(), printed) << c.Rows << " rows, " << c.Cols << " columns, shown "
                                                       << shown.Right << " wide";
        }
    }
}

// The page is drawn in the rectangle it is given, not at the canvas's corner.
TEST_F(QuillGridPrintTest, PreviewDrawsInsideItsRectangle)
{
    FillGrid(80, 3);
    Grid->PrintSettings().SetBorders(pbSingle);
    Grid->PrintSettings().SetCentered(false);
    TBitmap canvas;
    canvas.SetSize(600, 800);
    canvas.Canvas()->Brush()->SetColor(clWhite);
    canvas.Canvas()->FillRect({0, 0, 600, 800});
    const TRect paper{100, 60, 100 + 420, 60 + 594};
    Grid->SetPreviewPage(1);
    Grid->PrintPreview(*canvas.Canvas(), paper);
    int inside = 0, outside = 0, firstInkY = 800, firstInkX = 600;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 600; ++x) {
            const TColor c = canvas.Canvas()->Pixels(x, y);
            if (((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3 > 128) continue;
            const bool in = x >= paper.Left && x < paper.Right && y >= paper.Top && y < paper.Bottom;
            (in ? inside : outside) += 1;
            firstInkY = std::min(firstInkY, y);
            firstInkX = std::min(firstInkX, x);
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
    // The first row stands at the top of the printer's page, which lies a quarter inch
    // inside the paper as on a printed sheet, and the first column at its left.
    const int border = static_cast<int>(TPrinter::PageOffset * double(paper.Width()) / Printer()->PaperSize(poPortrait).cx);
    EXPECT_LE(firstInkY, paper.Top + border + 3);
    EXPECT_GE(firstInkY, paper.Top + border);
    EXPECT_GE(firstInkX, paper.Left + border);
}

// Shown smaller than the printer draws it, the preview keeps the grid lines the printed page has:
// every row's line still crosses the table as a dark row of pixels, at any size shown.
TEST_F(QuillGridPrintTest, APreviewShownSmallKeepsTheGridLines)
{
    FillGrid(20, 3);
    Grid->PrintSettings().SetBorders(pbSingle);
    Grid->PrintSettings().SetCentered(false);
    for (const TRect shown : {TRect{0, 0, 588, 832}, TRect{0, 0, 300, 424}}) {
        TBitmap canvas;
        canvas.SetSize(shown.Right, shown.Bottom);
        canvas.Canvas()->Brush()->SetColor(clWhite);
        canvas.Canvas()->FillRect(shown);
        Grid->SetPreviewPage(1);
        Grid->PrintPreview(*canvas.Canvas(), shown);
        auto dark = [&](int x, int y) {
            const TColor c = canvas.Canvas()->Pixels(x, y);
            return ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3 < LineDarkness;
        };
        // The table's width: from the first to the last column holding ink.
        int left = shown.Right, right = -1;
        for (int y = 0; y < shown.Bottom; ++y)
            for (int x = 0; x < shown.Right; ++x)
                if (dark(x, y)) left = std::min(left, x), right = std::max(right, x);
        ASSERT_LT(left, right) << "nothing dark shown " << shown.Right << " wide";
        // Lines: runs of pixel rows dark over most of that width (a text never is).
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < shown.Bottom; ++y) {
            int covered = 0;
            for (int x = left; x <= right; ++x) covered += dark(x, y);
            const bool line = covered * 10 >= (right - left + 1) * 9;
            if (line && !inLine) ++lines;
            inLine = line;
        }
        // The header's top and bottom and each of the 20 rows' bottoms.
        EXPECT_GE(lines, 22) << "shown " << shown.Right << " wide";
    }
}

// A grid that declares a huge size with few cells filled (a small file can) is refused
// before any page is laid out, naming its size; a preview alike.
TEST_F(QuillGridPrintTest, AHugeDeclaredSizeIsRefusedNamingIt)
{
    Grid->SetColCount(100);
    Grid->SetRowCount(999999);
    Grid->SetCells(3, 5, "few");
    Grid->SetCells(99, 999998, "cells");
    // Rows measured tell a layout begun; one begun in spite of the size ends with its first page.
    int measured = 0;
    Grid->OnPrintSetRowHeight = [&measured](TObject*, int, int&) { ++measured; };
    Grid->OnPrintCancel = [](TObject*, int, bool& Cancel) { Cancel = true; };
    for (auto run : {std::function<void()>([&] { Grid->Print(); }), std::function<void()>([&] {
             TBitmap canvas;
             canvas.SetSize(100, 140);
             Grid->PrintPreview(*canvas.Canvas(), {0, 0, 100, 140});
         })}) {
        try {
            run();
            ADD_FAILURE() << "a grid of 100 x 999999 cells was laid out";
        } catch (const EQuillGridError& e) {
            EXPECT_NE(e.Message().find("100 columns and 999999 rows"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(measured, 0) << "rows were laid out before the size was refused";
    EXPECT_FALSE(std::filesystem::exists(Folder / "grid.pdf"));
    EXPECT_FALSE(Printer()->Printing());
    // The same cells in a range that printing can take print.
    Grid->OnPrintCancel = nullptr;
    Grid->PrintRect({0, 0, 9, 20});
    EXPECT_GT(measured, 0);
    EXPECT_TRUE(std::filesystem::exists(Folder / "grid.pdf"));
    EXPECT_EQ(Grid->PrintNrOfPages(), 1);
}

TEST_F(QuillGridPrintTest, TheLayoutCutsBandsFitsColumnsAndRaisesItsEvents)
{
    FillGrid(40, 12);
    TBitmap canvas;
    canvas.SetSize(794, 1123);
    const TRect page{0, 0, 794, 1123};
    for (int c = 0; c < 12; ++c) Grid->SetCells(c, 1, std::string(40, 'W'));
    Grid->PrintPreview(*canvas.Canvas(), page);
    const int unfitted = Grid->PrintNrOfPages();
    EXPECT_GT(unfitted, 1) << "twelve wide columns need several bands";

    // Shrinking to the page width puts every column on one band.
    Grid->PrintSettings().SetFitToPage(fpShrink);
    Grid->PrintPreview(*canvas.Canvas(), page);
    EXPECT_EQ(Grid->PrintNrOfPages(), 1);
    EXPECT_LE(Grid->PrintColOffset(11) + Grid->PrintColWidth(11), Grid->PrintPageRect().Right);

    // A custom fit asked and refused prints unscaled.
    Grid->PrintSettings().SetFitToPage(fpCustom);
    double offeredScale = 0;
    Grid->OnFitToPage = [&](TObject*, double& Scale, bool& Allow) {
        offeredScale = Scale;
        Allow = false;
    };
    Grid->PrintPreview(*canvas.Canvas(), page);
    EXPECT_LT(offeredScale, 1.0);
    EXPECT_EQ(Grid->PrintNrOfPages(), unfitted);

    // Events: widths per column, one page begun and done per page, cancel after the first.
    Grid->PrintSettings().SetFitToPage(fpNever);
    int widths = 0, begun = 0, done = 0;
    Grid->OnPrintSetColumnWidth = [&](TObject*, int, int& Width) {
        ++widths;
        Width = 300;
    };
    Grid->OnPrintPage = [&](TObject*, TCanvas*, int, int, int) { ++begun; };
    Grid->OnPrintPageDone = [&](TObject*, TCanvas*, int, int, int, int, int) { ++done; };
    Grid->PrintPreview(*canvas.Canvas(), page);
    EXPECT_EQ(widths, 2 * 12) << "once when counting, once when drawing";
    EXPECT_EQ(Grid->PrintColWidth(5), 300);
    EXPECT_GE(begun, 1);
    EXPECT_GE(done, 1);
    Grid->OnPrintCancel = [](TObject*, int, bool& Cancel) { Cancel = true; };
    done = 0;
    Grid->PrintPreview(*canvas.Canvas(), page);
    EXPECT_EQ(done, 1) << "the layout ends with the page that cancelled";

    EXPECT_THROW(Grid->PrintColWidth(512), EQuillGridError);
    EXPECT_THROW(Grid->PrintColOffset(-1), EQuillGridError);
    EXPECT_EQ(Grid->MapFontHeight(10), -35);
    EXPECT_EQ(Grid->MapFontSize(35), 9);
    // An empty range lays nothing out.
    Grid->PrintPreviewRect(*canvas.Canvas(), page, TGridRect{5, 1, 2, 3});
    EXPECT_EQ(Grid->PrintNrOfPages(), 0);
}

// Columns placed from a left margin go no further than the right margin: a band holds the columns
// that fit between the two, none running off the page's right edge.
TEST_F(QuillGridPrintTest, ABandStandsBetweenTheSideMargins)
{
    FillGrid(5, 12);
    for (int c = 0; c < 12; ++c) Grid->SetCells(c, 1, std::string(30, 'W'));
    TBitmap canvas;
    canvas.SetSize(794, 1123);
    const TRect page{0, 0, 794, 1123};
    TPrintSettings& S = Grid->PrintSettings();
    S.SetCentered(false);
    Grid->PrintPreview(*canvas.Canvas(), page);
    const int unmargined = Grid->PrintNrOfPages();
    for (const auto& [left, right] : {std::pair{600, 0}, std::pair{600, 300}, std::pair{0, 900}}) {
        S.SetLeftSize(left);
        S.SetRightSize(right);
        Grid->PrintPreview(*canvas.Canvas(), page);
        EXPECT_GT(Grid->PrintNrOfPages(), unmargined) << left << " " << right;
        // The layout leaves the last band's columns, a full band here.
        const int last = Grid->PrintColEnd();
        EXPECT_GE(Grid->PrintColOffset(Grid->PrintColStart()), left);
        EXPECT_LE(Grid->PrintColOffset(last) + Grid->PrintColWidth(last), Grid->PrintPageRect().Right - right)
            << "margins " << left << " and " << right << ", columns " << Grid->PrintColStart() << " to " << last;
    }
}

TEST_F(QuillGridPrintTest, BandsRepeatFixedColumnsAndNumberTheirPages)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(5, 14);
    Grid->SetFixedCols(1);
    for (int c = 0; c < 14; ++c) Grid->SetCells(c, 1, "wide" + std::to_string(c) + std::string(30, 'm'));
    TPrintSettings& S = Grid->PrintSettings();
    S.SetRepeatFixedCols(true);
    S.SetPageNr(ppBottomRight);
    Grid->Print();
    const std::string text = PdfText(Folder / "grid.pdf");
    const int pages = Grid->PrintNrOfPages();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(PdfPages(Folder / "grid.pdf"), pages);
    size_t start = 0;
    for (int band = 1; band <= pages; ++band) {
        const std::string page = text.substr(start, text.find('\f', start) - start);
        EXPECT_NE(page.find(" 1-" + std::to_string(band)), std::string::npos) << page;
        EXPECT_NE(page.find("Head 0"), std::string::npos) << "the fixed column on band " << band;
        start = text.find('\f', start) + 1;
    }
    // Every column is on some band.
    for (int c = 1; c < 14; ++c) EXPECT_NE(text.find("Head " + std::to_string(c)), std::string::npos) << c;
}

// A grid of hundreds of columns prints them all, band after band, with their pages counted:
// the columns past the first five hundred, and a range of them alone.
TEST_F(QuillGridPrintTest, EveryColumnOfAVeryWideGridPrints)
{
    REQUIRE_PEER("poppler-utils");
    constexpr int cols = 600;
    FillGrid(1, cols);
    Grid->SetFixedCols(1);
    Grid->PrintSettings().SetRepeatFixedCols(true);
    Grid->Print();
    // The printed words, each cell's text one of them.
    const auto words = [this] {
        std::istringstream text(PdfText(Folder / "grid.pdf"));
        return std::set<std::string>(std::istream_iterator<std::string>(text), std::istream_iterator<std::string>());
    };
    const std::set<std::string> printed = words();
    EXPECT_EQ(PdfPages(Folder / "grid.pdf"), Grid->PrintNrOfPages());
    for (int c = 0; c < cols; ++c) ASSERT_TRUE(printed.contains("R1-C" + std::to_string(c))) << "column " << c << " is not printed";
    std::filesystem::remove(Folder / "grid.pdf");
    Grid->PrintRect({550, 0, cols - 1, 1});
    const std::set<std::string> range = words();
    for (const char* cell : {"R1-C0", "R1-C550", "R1-C599"})
        EXPECT_TRUE(range.contains(cell)) << cell << " is not printed with the range past column 550";
    EXPECT_FALSE(range.contains("R1-C549")) << "a column left of the range is printed";
}

TEST_F(QuillGridPrintTest, ARangeStartingBesideTheRepeatedFixedColumnKeepsEveryColumnWhole)
{
    // The selection begins at the first column after the fixed one, as a selection of data does.
    FillGrid(4, 4);
    Grid->SetFixedCols(1);
    Grid->PrintSettings().SetRepeatFixedCols(true);
    TBitmap canvas;
    canvas.SetSize(794, 1123);
    for (bool centered : {false, true}) {
        SCOPED_TRACE(centered ? "centred" : "at the left margin");
        Grid->PrintSettings().SetCentered(centered);
        Grid->PrintPreviewRect(*canvas.Canvas(), {0, 0, 794, 1123}, TGridRect{1, 1, 2, 2});
        for (int c = 0; c <= 2; ++c) {
            SCOPED_TRACE("column " + std::to_string(c));
            EXPECT_GT(Grid->PrintColWidth(c), 0);
            EXPECT_GE(Grid->PrintColOffset(c + 1) - Grid->PrintColOffset(c), Grid->PrintColWidth(c))
                << "each column as wide as it was measured, beside the one before";
        }
    }
}

TEST_F(QuillGridPrintTest, AnHtmlTitleHeadsEveryPageAboveTheRows)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(150, 2);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetTitle(ppTopCenter);
    S.TitleLines()->Add("<b>Quarterly</b> report");
    Grid->Print();
    const std::string text = PdfText(Folder / "grid.pdf");
    ASSERT_GE(Grid->PrintNrOfPages(), 2);
    size_t start = 0;
    for (int p = 1; p <= Grid->PrintNrOfPages(); ++p) {
        const std::string page = text.substr(start, text.find('\f', start) - start);
        ASSERT_NE(page.find("Quarterly report"), std::string::npos) << "page " << p;
        EXPECT_LT(page.find("Quarterly report"), page.find("R")) << "page " << p;
        start = text.find('\f', start) + 1;
    }
}

// Columns grown threefold to the page's width: the header and footer keep the size their room was
// measured at, above and below the rows, instead of growing over them.
TEST_F(QuillGridPrintTest, TheHeaderAndFooterStayClearOfRowsGrownToThePageWidth)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(40, 2);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetNoAutoSize(true);
    S.SetFitToPage(fpAlways);
    S.SetTitle(ppTopCenter);
    S.SetTitleText("Quarterly");
    S.SetPageNr(ppBottomCenter);
    S.SetPagePrefix("Sheet");
    Grid->Print();
    std::string box;
    ASSERT_EQ(RunCommand("pdftotext -f 1 -l 1 -bbox '" + Folder / "grid.pdf" + "' -", &box), 0);
    // The top and bottom of the first box of each word on page 1.
    const auto span = [&box](const std::string& Word) {
        std::smatch m;
        const std::regex word("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + Word + "<");
        EXPECT_TRUE(std::regex_search(box, m, word)) << Word << " is not on page 1:\n" << box;
        return m.empty() ? std::pair{0.0, 0.0} : std::pair{std::stod(m[1]), std::stod(m[2])};
    };
    const auto title = span("Quarterly"), head = span("Head"), footer = span("Sheet");
    double lastRow = 0;
    const std::regex rowCell("yMax=\"([0-9.]+)\">R[0-9]+-C");
    for (std::sregex_iterator i(box.begin(), box.end(), rowCell), end; i != end; ++i)
        lastRow = std::max(lastRow, std::stod((*i)[1]));
    EXPECT_LE(title.second, head.first) << box;
    EXPECT_LE(lastRow, footer.first) << box;
}

TEST_F(QuillGridPrintTest, ForcedBreaksAndFastPrintNumberThePages)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(30, 2);
    Grid->PrintSettings().SetPageNr(ppBottomCenter);
    // A break after every tenth row; the one after the last row adds an empty page.
    Grid->OnPrintNewPage = [](TObject*, int ARow, bool& NewPage) { NewPage = ARow % 10 == 1 && ARow > 1; };
    Grid->Print();
    EXPECT_EQ(Grid->PrintNrOfPages(), 4);
    EXPECT_EQ(PdfPages(Folder / "grid.pdf"), 4);
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_NE(text.find("3/4"), std::string::npos);
    // Without the counting pass the total is not known.
    Grid->OnPrintNewPage = nullptr;
    Grid->SetFastPrint(true);
    Grid->Print();
    EXPECT_NE(PdfText(Folder / "grid.pdf").find("1/2147483647"), std::string::npos);
}

} // namespace

// A rich-text cell prints its runs in their own colours, even while the cell
// shows selected on screen; peers read its text from the PDF.
TEST_F(QuillGridPrintTest, RichTextPrintsInItsOwnColours)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(3, 2);
    Grid->SetCells(1, 2, "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Alert\\cf0  quiet}");
    Grid->SetSelectionTextColor(clLime);
    Grid->SelectRange(0, 1, 1, 3);
    Grid->SetColor(clWhite);
    auto preview = Preview(1);
    int red = 0, lime = 0;
    for (int y = 0; y < preview->Height(); ++y)
        for (int x = 0; x < preview->Width(); ++x) {
            const TColor c = preview->Canvas()->Pixels(x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            red += r > 180 && g < 90 && b < 90;
            lime += g > 180 && r < 90 && b < 90;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(lime, 0);
    Grid->Print();
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_NE(text.find("Alert quiet"), std::string::npos) << text;
    EXPECT_EQ(text.find("rtf1"), std::string::npos) << text;
}

namespace {

// The fills a printed document's pages hold, counted in their page descriptions.
int PdfFills(const std::filesystem::path& File, const std::filesystem::path& Folder)
{
    const std::filesystem::path script = Folder / "fills.py";
    {
        std::ofstream out(script);
        out << "import re, sys, zlib\n"
               "data = open(sys.argv[1], 'rb').read()\n"
               "fills = 0\n"
               "for m in re.finditer(rb'stream\\r?\\n(.*?)endstream', data, re.S):\n"
               "    try:\n"
               "        page = zlib.decompress(m.group(1))\n"
               "    except zlib.error:\n"
               "        continue\n"
               "    if b'BT' in page:\n"
               "        fills += len(re.findall(rb' re f', page))\n"
               "print(fills)\n";
    }
    std::string count;
    EXPECT_EQ(RunCommand("python3 '" + script.string() + "' '" + File.string() + "'", &count), 0) << count;
    return std::atoi(count.c_str());
}

// The shadings a printed document holds.
int PdfShadings(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int shadings = 0;
    for (std::size_t at = data.find("/ShadingType"); at != std::string::npos; at = data.find("/ShadingType", at + 1))
        ++shadings;
    return shadings;
}

// The XObjects each page of a printed document places ("Do"), page by page.
std::vector<int> PdfPlacementsByPage(const std::filesystem::path& File, const std::filesystem::path& Folder)
{
    const std::filesystem::path script = Folder / "placements.py";
    {
        std::ofstream out(script);
        out << "import re, sys, zlib\n"
               "data = open(sys.argv[1], 'rb').read()\n"
               "for m in re.finditer(rb'stream\\r?\\n(.*?)endstream', data, re.S):\n"
               "    try:\n"
               "        page = zlib.decompress(m.group(1))\n"
               "    except zlib.error:\n"
               "        continue\n"
               "    if page.startswith(b'1 0 0 -1 0 '):\n"
               "        print(len(re.findall(rb' Do\\b', page)))\n";
    }
    std::string listed;
    EXPECT_EQ(RunCommand("python3 '" + script.string() + "' '" + File.string() + "'", &listed), 0) << listed;
    std::vector<int> placements;
    std::istringstream in(listed);
    for (int n = 0; in >> n;) placements.push_back(n);
    return placements;
}

} // namespace

// A fixed column's gradients print as one run a page, as the row headers of a file's grid:
// the page places the run once, not once a row, whether the column's cells hold nothing or
// their rows' numbers; the numbers print over it, and the page reads back as the preview
// shows it, each cell from the first colour to the second.
TEST_F(QuillGridPrintTest, AFixedColumnsGradientsPrintAsOneRunAPage)
{
    REQUIRE_PEER("poppler-utils");
    REQUIRE_PEER("python3");
    // Dark pixels in the column of the preview and of the printed page: the lines between
    // the rows, and the numbers when there are.
    int linesInPreview = 0, linesPrinted = 0;
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "numbered rows" : "empty cells");
        FillGrid(150, 4);
        Grid->SetFixedCols(1);
        for (int r = 0; r <= 150; ++r) Grid->SetCells(0, r, numbered && r > 0 ? std::to_string(r) : "");
        Grid->SetLook(glXP);
        Grid->PrintSettings().SetNoAutoSize(true);
        Grid->PrintSettings().SetRepeatFixedRows(true);
        Grid->PrintSettings().SetRepeatFixedCols(true);
        Grid->Print();
        const std::vector<int> placements = PdfPlacementsByPage(Folder / "grid.pdf", Folder.Path());
        ASSERT_EQ(static_cast<int>(placements.size()), PdfPages(Folder / "grid.pdf"));
        ASSERT_GE(placements.size(), 2u);
        for (size_t page = 0; page < placements.size(); ++page)
            EXPECT_LE(placements[page], 3) << "page " << page + 1 << ": the header row's gradient and the column's run";
        const std::string text = PdfText(Folder / "grid.pdf");
        EXPECT_NE(text.find("R150-C3"), std::string::npos) << text;
        if (numbered) {
            EXPECT_TRUE(std::regex_search(text, std::regex("\\b150 +R150-C1"))) << text;
        }

        // Down the middle of the column, the printed page and its preview agree; a number
        // printed under the gradient would be missing from the page.
        auto preview = Preview(1);
        ASSERT_EQ(RunCommand("pdftoppm -r 96 -png -singlefile -f 1 -l 1 '" + Folder / "grid.pdf" + "' '" + Folder / "page" + "'"), 0);
        TPngImage png;
        png.LoadFromFile(Folder / "page.png");
        TBitmap printed;
        printed.Assign(&png);
        ASSERT_EQ(printed.Height(), preview->Height());
        int x = -1;
        for (int probe = 0; probe < preview->Width() && x < 0; ++probe) {
            const TColor c = preview->Canvas()->Pixels(probe, preview->Height() / 2) & 0xFFFFFF;
            if (c != clWhite && (c & 0xFF) > 160) x = probe;
        }
        ASSERT_GE(x, 0) << "the column shows its gradient";
        int compared = 0, differing = 0, previewDark = 0, printedDark = 0;
        auto dark = [](TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 96; };
        for (int y = preview->Height() / 4; y < 3 * preview->Height() / 4; ++y) {
            const TColor a = preview->Canvas()->Pixels(x + 6, y), b = printed.Canvas()->Pixels(x + 6, y);
            ++compared;
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
                    ++differing;
                    break;
                }
            for (int k = 2; k < 24; ++k) {
                previewDark += dark(preview->Canvas()->Pixels(x + k, y));
                printedDark += dark(printed.Canvas()->Pixels(x + k, y));
            }
        }
        if (!numbered) {
            EXPECT_LT(differing * 10, compared) << differing << " of " << compared << " pixels differ";
        }
        if (!numbered) {
            linesInPreview = previewDark;
            linesPrinted = printedDark;
            continue;
        }
        ASSERT_GT(previewDark, linesInPreview) << "the preview shows the numbers";
        EXPECT_GT((printedDark - linesPrinted) * 2, previewDark - linesInPreview) << "the numbers show on the printed page";
    }
}

// A document keeps the fixed row's gradient, repeated on every page, as one drawing for
// the row: four header cells of one look take the fills of one, and the gradient is one
// shading the file holds once.
TEST_F(QuillGridPrintTest, AFixedRowsGradientsThatMeetAreOneDrawingInADocument)
{
    REQUIRE_PEER("poppler-utils");
    REQUIRE_PEER("python3");
    FillGrid(3, 1);
    Grid->Print();
    const int oneColumn = PdfFills(Folder / "grid.pdf", Folder.Path());
    FillGrid(3, 4);
    Grid->Print();
    const int fourColumns = PdfFills(Folder / "grid.pdf", Folder.Path());
    EXPECT_EQ(PdfShadings(Folder / "grid.pdf"), 1) << "the header prints a gradient";
    EXPECT_EQ(fourColumns, oneColumn);
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_NE(text.find("Head 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Head 3"), std::string::npos) << text;
    EXPECT_NE(text.find("R3-C3"), std::string::npos) << text;
}

// With PrintGraphics every kind of cell graphic prints at the page's scale:
// images from the image list, several images, a picture, check boxes, a radio
// group, nodes, a progress bar whose value has decimals, a pie, a gradient and
// a rating of two and a half stars of five, which prints its stars alone.
TEST_F(QuillGridPrintTest, CellGraphicsPrintByKind)
{
    FillGrid(8, 2);
    UseColourSquares();
    Grid->SetColor(clWhite);
    Grid->SetColWidths(1, 120);
    Grid->AddImageIdx(0, 1, 2, haLeft, vaTop);
    Grid->AddMultiImage(1, 1, 1, haLeft, vaTop);
    Grid->CellImages(1, 1)->Add(0);
    Grid->CellImages(1, 1)->Add(1);
    Grid->AddPicture(0, 2, OliveBlock(), false, noStretch, 0, haLeft, vaTop);
    Grid->AddCheckBox(1, 2, true, false);
    TStringList options;
    options.Add("one");
    options.Add("two");
    Grid->AddRadio(0, 3, 1, 1, &options);
    Grid->SetCells(1, 3, "42.5");
    Grid->AddProgress(1, 3, clNavy, clWhite);
    Grid->AddProgressPie(0, 4, clGreen, 60);
    Grid->AddCheckBox(1, 4, TCheckBoxState(cbGrayed));
    Grid->SetCells(0, 5, "Node");
    Grid->AddNode(5, 2);
    Grid->SetCells(1, 6, "plain");
    Grid->SetColors(1, 6, clYellow);
    Grid->SetColorsTo(1, 6, clRed);
    Grid->SetCells(1, 7, "2.5");
    Grid->AddRating(1, 7, 5, clYellow, clWhite);
    Grid->PrintSettings().SetPrintGraphics(true);
    auto preview = Preview(1);
    testsupport::ExpectMatchesGolden(*preview, "print_graphics_page1");
}

// Merged cells print their images and pictures in the merged area: an image left of a
// text across two columns, one centred in a block of two by two, a picture at the
// bottom right of two rows, and images beside a text taken over from the cell under it.
TEST_F(QuillGridPrintTest, MergedCellsPrintTheirImagesInTheMergedArea)
{
    FillGrid(8, 3);
    UseColourSquares();
    Grid->SetColor(clWhite);
    Grid->SetCells(0, 1, "spans two columns");
    Grid->MergeCells(0, 1, 2, 1);
    Grid->AddImageIdx(0, 1, 0, haLeft, vaTop);
    Grid->SetCells(0, 2, "");
    Grid->MergeCells(0, 2, 2, 2);
    Grid->AddImageIdx(0, 2, 1, haCenter, vaCenter);
    Grid->SetCells(2, 4, "tall");
    Grid->MergeCells(2, 4, 1, 3);
    Grid->AddPicture(2, 4, OliveBlock(), false, noStretch, 0, haRight, vaBottom);
    Grid->SetCells(0, 6, "two rows and images");
    Grid->MergeCells(0, 6, 2, 2);
    Grid->AddMultiImage(0, 6, 0, haRight, vaTop);
    Grid->CellImages(0, 6)->Add(2);
    Grid->CellImages(0, 6)->Add(0);
    Grid->PrintSettings().SetPrintGraphics(true);
    Grid->PrintSettings().SetBorders(pbSingle);
    testsupport::ExpectMatchesGolden(*Preview(1), "print_merged_images_page1");
}

// With EnhTextSize and the grid's own column widths, a text longer than its
// column is drawn on one line cut short with an ellipsis.
TEST_F(QuillGridPrintTest, LongTextsPreviewCutShortWithEnhTextSize)
{
    FillGrid(2, 2);
    Grid->SetColWidths(1, 70);
    Grid->SetCells(1, 1, "a text far too long for its column");
    Grid->SetWordWrap(false);
    Grid->PrintSettings().SetNoAutoSize(true);
    Grid->SetEnhTextSize(true);
    Grid->SetColor(clWhite);
    testsupport::ExpectMatchesGolden(*Preview(1), "print_ellipsis_page1");
}

// Texts print by their kind: HTML with a link and an image of the grid's list, text turned
// by 90 and by 45 degrees, several lines at the top, centred and at the bottom of a tall
// row, a link without its scheme, a one-line text aligned right and centred; and, with the
// grid's word wrap in its own column widths, the long text wrapped in its column.
TEST_F(QuillGridPrintTest, TextsPrintByTheirKind)
{
    struct TCase {
        const char* Golden;
        bool WrapInColumns;
    };
    for (const TCase& c : {TCase{"print_texts_page1", false}, TCase{"print_texts_wrapped_page1", true}}) {
        SCOPED_TRACE(c.Golden);
        FillGrid(6, 3);
        UseColourSquares();
        Grid->SetColor(clWhite);
        Grid->SetColWidths(1, 90);
        Grid->SetEnableHTML(true);
        Grid->SetMultiLineCells(true);
        Grid->SetURLShow(true);
        Grid->SetWordWrap(c.WrapInColumns);
        Grid->PrintSettings().SetNoAutoSize(c.WrapInColumns);
        Grid->PrintSettings().SetBorders(pbSingle);
        // Rows print as tall as on screen, so the tall row shows where its lines go.
        Grid->PrintSettings().SetNoAutoSizeRow(true);
        Grid->SetCells(0, 1, "<b>bold</b> <a href=\"x\">link</a> <img src=\"idx:1\"> end");
        Grid->AddRotated(1, 1, 90, "up");
        Grid->AddRotated(2, 1, 45, "slanted");
        Grid->SetRowHeights(1, 60);
        Grid->SetRowHeights(2, 90);
        for (int col = 0; col < 3; ++col) Grid->SetCells(col, 2, "first\r\nsecond");
        Grid->SetCells(0, 3, "a long text that wraps in its column");
        Grid->SetCells(1, 3, "http://example.com/page");
        Grid->SetCells(2, 3, "right");
        Grid->SetCells(1, 4, "centred");
        Grid->SetAlignments(2, 3, taRightJustify);
        Grid->SetAlignments(1, 4, taCenter);
        Grid->OnGetAlignment = [](TObject*, int ARow, int ACol, TAlignment&, TVAlignment& VA) {
            if (ARow == 2) VA = ACol == 0 ? vtaTop : ACol == 1 ? vtaCenter : vtaBottom;
        };
        testsupport::ExpectMatchesGolden(*Preview(1), c.Golden);
        Grid->OnGetAlignment = nullptr;
    }
}

// A text on paper sits where its vertical alignment puts it in its cell, as on screen: a
// line cut short with an ellipsis, and several lines in a cell merged over two rows.
TEST_F(QuillGridPrintTest, PrintedTextsFollowTheirVerticalAlignment)
{
    struct TCase {
        const char* Name;
        std::function<void()> Setup;
    };
    const TCase cases[] = {
        {"one line cut short with an ellipsis",
         [&] {
             Grid->SetEnhTextSize(true);
             Grid->PrintSettings().SetNoAutoSize(true);
             Grid->SetCells(1, 1, "a text far too long for its column");
         }},
        {"several lines in a merged cell",
         [&] {
             Grid->SetMultiLineCells(true);
             Grid->SetCells(1, 1, "first\r\nsecond");
             Grid->MergeCells(1, 1, 1, 2);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillGrid(3, 2);
        Grid->SetColor(clWhite);
        Grid->SetColWidths(1, 70);
        Grid->SetWordWrap(false);
        Grid->SetRowHeights(1, 80);
        Grid->PrintSettings().SetNoAutoSizeRow(true);
        c.Setup();
        auto previewAligned = [&](TVAlignment VA) {
            Grid->OnGetAlignment = [VA](TObject*, int ARow, int ACol, TAlignment&, TVAlignment& A) {
                if (ARow == 1 && ACol == 1) A = VA;
            };
            return Preview(1);
        };
        const auto atTop = previewAligned(vtaTop), atBottom = previewAligned(vtaBottom);
        // The first row of each page's ink where the two pages differ: the text's top.
        int inkAtTop = -1, inkAtBottom = -1;
        auto dark = [](TColor C) { return ((C & 0xFF) + ((C >> 8) & 0xFF) + ((C >> 16) & 0xFF)) / 3 < LineDarkness; };
        for (int y = 0; y < atTop->Height(); ++y)
            for (int x = 0; x < atTop->Width(); ++x) {
                const TColor top = atTop->Canvas()->Pixels(x, y), bottom = atBottom->Canvas()->Pixels(x, y);
                if (top == bottom) continue;
                if (dark(top) && inkAtTop < 0) inkAtTop = y;
                if (dark(bottom) && inkAtBottom < 0) inkAtBottom = y;
            }
        ASSERT_GE(inkAtTop, 0) << "the text prints in the same place";
        EXPECT_GT(inkAtBottom, inkAtTop + 20) << "the text does not move down its cell";
        Grid->OnGetAlignment = nullptr;
        Grid->SetEnhTextSize(false);
        Grid->SetMultiLineCells(false);
        Grid->PrintSettings().SetNoAutoSize(false);
        Grid->SplitAllCells();
    }
}

namespace {

// A grid that writes down the start and end of each export.
struct TExportRecordingGrid : TQuillStringGrid {
    using TQuillStringGrid::TQuillStringGrid;
    void ExportNotification(TExportState AState, int) override
    {
        if (AState == esExportStart || AState == esExportDone) States.push_back(AState);
    }
    std::vector<TExportState> States;
};

} // namespace

TEST_F(QuillGridPrintTest, ACancelledOrFailingPrintStillEndsItsExport)
{
    auto* grid = new TExportRecordingGrid(Form);
    grid->SetParent(Form);
    grid->SetCells(1, 1, "x");
    const std::vector<TExportState> startAndEnd{esExportStart, esExportDone};
    grid->OnPrintStart = [](TObject*, int, int& FromPage, int&) { FromPage = 0; };
    grid->Print();
    EXPECT_EQ(grid->States, startAndEnd) << "cancelled";
    grid->States.clear();
    grid->OnPrintStart = [](TObject*, int, int&, int&) { throw Exception("out of paper"); };
    EXPECT_THROW(grid->Print(), Exception);
    EXPECT_EQ(grid->States, startAndEnd) << "failed";
    EXPECT_FALSE(Printer()->Printing());
}

// Column widths are measured with the print job's extent cache, which finds a
// single line's width without a full layout: every text measures as a
// layout measures it, and a height asked after a width is the real one.
TEST(PrintTextWidths, TheCacheMeasuresEveryTextAsALayoutDoes)
{
    const char* texts[] = {"Column 0", "R1234 C2", "  spaced  ", "漢字かな交じり文", "שלום עולם", "مرحبا 123",
                           "a\tb\tc", "two\nlines", "one\u2028two", ""};
    TBitmap bitmap(50, 50);
    TCanvas& canvas = *bitmap.Canvas();
    for (const int size : {8, 30}) {
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetSize(size);
        grid::TTextExtentCache cache;
        const grid::TPageCanvas cached(canvas, &cache), plain(canvas);
        for (const char* text : texts) {
            EXPECT_EQ(cached.TextWidth(text), plain.TextWidth(text)) << size << ": " << text;
            EXPECT_EQ(cached.TextWidth(text), plain.TextWidth(text)) << "again from the cache: " << text;
            EXPECT_EQ(cached.TextExtent(text), plain.TextExtent(text)) << "the height after the width: " << text;
        }
    }
}

// Wrapped heights come from the cache as a layout gives them, for each font and width.
TEST(PrintTextWidths, TheCacheWrapsEveryTextAsALayoutDoes)
{
    const char* texts[] = {"R1234 C2", "a few words that wrap in a narrow column", "Unbreakablewordwiderthanitscolumn",
                           "漢字かな交じり文 と 言葉", "two\nlines", "tab\tbed", ""};
    TBitmap bitmap(50, 50);
    TCanvas& canvas = *bitmap.Canvas();
    grid::TTextExtentCache cache;
    for (const int size : {8, 30}) {
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetSize(size);
        const grid::TPageCanvas cached(canvas, &cache), plain(canvas);
        for (const int width : {120, 2000})
            for (const char* text : texts) {
                SCOPED_TRACE(std::to_string(size) + " at " + std::to_string(width) + ": " + text);
                EXPECT_EQ(cached.MeasureWrapped(width, text), plain.MeasureWrapped(width, text));
                EXPECT_EQ(cached.MeasureWrapped(width, text), plain.MeasureWrapped(width, text)) << "again";
            }
    }
}

// Printing the selected rows or columns follows the selection mode: the
// flagged rows (every column) with disjunct row selection, the flagged columns
// of the selection's rows with disjunct column selection, otherwise the
// selection rectangle.
TEST_F(QuillGridPrintTest, SelectedRowsAndColumnsPrintWhatTheSelectionModeSelects)
{
    REQUIRE_PEER("poppler-utils");
    struct TCase {
        const char* Mode;
        std::vector<std::string> Printed, Left;
    };
    const TCase cases[] = {
        {"rows", {"R2-C0", "R5-C2"}, {"R1-C0", "R3-C1", "R4-C0", "R6-C2"}},
        {"cols", {"R3-C1", "R4-C1"}, {"R1-C1", "R6-C1", "R3-C0", "R3-C2"}},
        {"rect", {"R3-C1", "R4-C2"}, {"R2-C1", "R5-C1", "R3-C0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        FillGrid(6, 3);
        TMouseActions& mouse = Grid->MouseActions();
        mouse.SetDisjunctRowSelect(std::string_view(c.Mode) == "rows");
        mouse.SetDisjunctColSelect(std::string_view(c.Mode) == "cols");
        if (mouse.DisjunctRowSelect()) {
            Grid->SetRowSelect(2, true);
            Grid->SetRowSelect(5, true);
        }
        if (mouse.DisjunctColSelect()) Grid->SetColSelect(1, true);
        Grid->SetSelection({1, 3, 2, 4});
        if (mouse.DisjunctColSelect()) Grid->PrintSelectedCols();
        else Grid->PrintSelectedRows();
        const std::string text = PdfText(Folder / "grid.pdf");
        for (const std::string& cell : c.Printed) EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
        for (const std::string& cell : c.Left) EXPECT_EQ(text.find(cell), std::string::npos) << cell << "\n" << text;
        mouse.SetDisjunctRowSelect(false);
        mouse.SetDisjunctColSelect(false);
    }
}

// PrintDraw draws the whole grid on any canvas as one page and PrintDrawRect
// only its range, neither asking the printer for anything.
TEST_F(QuillGridPrintTest, PrintDrawDrawsTheGridOrItsRangeOnACanvas)
{
    FillGrid(4, 3);
    Grid->SetColors(1, 2, clRed);
    Grid->SetColors(2, 4, clBlue);
    struct TCase {
        std::optional<TGridRect> Range;
        std::set<TColor> Seen;
    };
    const TCase cases[] = {
        {std::nullopt, {clRed, clBlue}},
        {TGridRect{0, 1, 2, 2}, {clRed}},
        {TGridRect{2, 3, 2, 4}, {clBlue}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DrawnRedAndBlue(c.Range), c.Seen) << (c.Range ? "a range" : "the whole grid");
        EXPECT_EQ(Grid->PrintNrOfPages(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "grid.pdf")) << "the printer was never asked";
}

// OnPrintSetRowHeight hears each measured row height and may change it: taller
// rows take more pages. Rows of a set height (NoAutoSizeRow) are not measured
// and raise no event.
TEST_F(QuillGridPrintTest, PrintSetRowHeightChangesTheMeasuredRowsOnly)
{
    FillGrid(10, 2);
    const auto pages = [this] {
        Preview(1);
        return Grid->PrintNrOfPages();
    };
    ASSERT_EQ(pages(), 1);
    std::set<int> heard;
    int measured = 0;
    Grid->OnPrintSetRowHeight = [&](TObject*, int ARow, int& Height) {
        heard.insert(ARow);
        measured = Height;
        Height = 600;
    };
    EXPECT_GT(pages(), 1) << "rows of 6 cm do not fit one page";
    EXPECT_GT(measured, 0);
    EXPECT_TRUE(heard.count(1) && heard.count(10)) << "every body row is measured";

    heard.clear();
    Grid->PrintSettings().SetNoAutoSizeRow(true);
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(heard.empty());
}

// With custom print borders only the lines OnGetCellPrintBorder sets are
// drawn, in its pen; the other border kinds draw their lines in BorderColor.
TEST_F(QuillGridPrintTest, CustomPrintBordersDrawOnlyTheEventsLines)
{
    FillGrid(4, 3);
    Grid->PrintSettings().SetBorderColor(clBlue);
    struct TCase {
        TPrintBorders Borders;
        bool RedLine;
        std::set<TColor> Seen;
    };
    const TCase cases[] = {
        {pbCustom, true, {clRed}},
        {pbCustom, false, {}},
        {pbSingle, false, {clBlue}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "borders " << c.Borders << " red line " << c.RedLine);
        Grid->PrintSettings().SetBorders(c.Borders);
        Grid->OnGetCellPrintBorder = [&c](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& Borders) {
            if (!c.RedLine || ARow != 2 || ACol != 1) return;
            APen->SetColor(clRed);
            Borders = TCellBorders{cbBottom};
        };
        EXPECT_EQ(DrawnRedAndBlue(), c.Seen);
    }
}

// OnCustomCellSize may change a printed cell's measured size, and with it its
// row's height; it is asked while printing, and never for an HTML cell.
TEST_F(QuillGridPrintTest, CustomCellSizeChangesThePrintedRowHeight)
{
    FillGrid(3, 2);
    Grid->SetCells(1, 3, "<b>html</b>");
    std::map<int, int> heights;
    Grid->OnPrintSetRowHeight = [&](TObject*, int ARow, int& Height) { heights[ARow] = Height; };
    Preview(1);
    const std::map<int, int> plain = heights;
    ASSERT_GT(plain.at(2), 0);

    std::set<std::pair<int, int>> asked;
    bool printing = true;
    Grid->OnCustomCellSize = [&](TObject*, TCanvas*, int ACol, int ARow, TPoint& ASize, bool Printing) {
        asked.insert({ACol, ARow});
        printing = printing && Printing;
        if (ACol == 1 && ARow == 2) ASize.Y *= 3;
    };
    heights.clear();
    Preview(1);
    EXPECT_GT(heights.at(2), 2 * plain.at(2)) << "the cell three times as tall makes its row taller";
    EXPECT_EQ(heights.at(1), plain.at(1));
    EXPECT_TRUE(printing);
    EXPECT_TRUE(asked.count({0, 2}) && asked.count({1, 2}));
    EXPECT_FALSE(asked.count({1, 3})) << "an HTML cell is not asked";
    Grid->OnCustomCellSize = nullptr;
}

// A print job measures each cell once for its counting and drawing passes, whether the
// columns are fitted to the cells or keep the grid's widths.
TEST_F(QuillGridPrintTest, AJobMeasuresEachCellOnce)
{
    for (const bool gridWidths : {false, true}) {
        SCOPED_TRACE(gridWidths ? "the grid's widths" : "fitted columns");
        FillGrid(120, 3);
        Grid->PrintSettings().SetNoAutoSize(gridWidths);
        std::map<std::pair<int, int>, int> asked;
        Grid->OnCustomCellSize = [&](TObject*, TCanvas*, int ACol, int ARow, TPoint&, bool) { ++asked[{ACol, ARow}]; };
        Grid->Print();
        Grid->OnCustomCellSize = nullptr;
        ASSERT_GT(Grid->PrintNrOfPages(), 1);
        EXPECT_TRUE(asked.count({2, 120}));
        for (const auto& [cell, times] : asked) EXPECT_EQ(times, 1) << "column " << cell.first << ", row " << cell.second;
    }
}

namespace {

// Settings whose header, margins or font leave a page no room for a row and a column are
// refused with a message before a page is laid out, printed or previewed; nothing is
// printed and the job is not left open.
TEST_F(QuillGridPrintTest, SettingsThatLeaveNoRoomAreRefused)
{
    FillGrid(3, 2);
    TPrintSettings& S = Grid->PrintSettings();
    const std::function<void()> roomless[] = {
        [&] { S.SetHeaderSize(3000); },
        [&] { S.Font()->SetSize(1000); },
        [&] { S.SetLeftSize(1500), S.SetRightSize(1500); },
        [&] { S.SetFooterSize(kMostPageLength); },
    };
    for (const auto& set : roomless) {
        TPrintSettings kept;
        kept.Assign(&S);
        set();
        for (const auto& run : {std::function<void()>([&] { Grid->Print(); }), std::function<void()>([&] {
                 TBitmap canvas;
                 canvas.SetSize(100, 140);
                 Grid->PrintPreview(*canvas.Canvas(), {0, 0, 100, 140});
             })}) {
            try {
                run();
                ADD_FAILURE() << "printed with no room";
            } catch (const EQuillGridError& e) {
                EXPECT_EQ(e.Message(), "Cannot print: the margins, header, footer and font of the print settings "
                                       "leave no room for a row and a column on the page");
            }
        }
        EXPECT_FALSE(std::filesystem::exists(Folder / "grid.pdf"));
        EXPECT_FALSE(Printer()->Printing());
        S.Assign(&kept);
    }
    Grid->Print();
    EXPECT_EQ(PdfPages(Folder / "grid.pdf"), 1);
}

// A column is laid out no wider than the page, and a cell's long line is measured no
// further; a title longer than the page shows what the page holds.
// A row longer than a page is cut where the page's rows end and goes on at the top of the next
// page under the repeated header: every line prints, in order, and none lies over a page's
// footer or past the page.
TEST_F(QuillGridPrintTest, ARowLongerThanAPageGoesOnOverTheNextPages)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(3, 2);
    Grid->SetMultiLineCells(true);
    std::string lines;
    for (int k = 1; k <= 200; ++k) lines += (k > 1 ? "\n" : "") + ("line " + std::to_string(k));
    Grid->SetCells(1, 2, lines);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetRepeatFixedRows(true);
    S.SetPageNr(ppBottomCenter);
    S.SetPagePrefix("Page");
    Grid->Print();
    const int pages = Grid->PrintNrOfPages();
    ASSERT_GT(pages, 2);
    const std::string text = PdfText(Folder / "grid.pdf");
    size_t at = text.find("R1-C1");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    for (int k = 1; k <= 200; ++k) {
        const std::string line = "line " + std::to_string(k) + "\n";
        const size_t next = text.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << "is missing or out of order";
        at = next;
    }
    EXPECT_NE(text.find("R3-C1", at), std::string::npos);
    // Each page holds its header first and its footer last: nothing prints below the footer.
    size_t start = 0;
    for (int p = 1; p <= pages; ++p) {
        const size_t end = text.find('\f', start);
        std::string page = text.substr(start, end - start);
        page.erase(page.find_last_not_of(" \n") + 1);
        EXPECT_LT(page.find("Head 1"), page.find("line")) << "page " << p;
        EXPECT_TRUE(page.ends_with("Page " + std::to_string(p) + "/" + std::to_string(pages))) << "page " << p << ":\n"
                                                                                              << page.substr(page.size() - 200);
        start = end + 1;
    }
}

// A row cut at a page's foot leaves the rows above it whole: what the page keeps to draw of
// them (the numbered column's shading and numbers, the lines) is not cut to the row's room.
TEST_F(QuillGridPrintTest, ARowCutAtAPagesFootLeavesTheRowsAboveItWhole)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(3, 2);
    Grid->SetFixedCols(1);
    for (int r = 1; r <= 3; ++r) Grid->SetCells(0, r, std::to_string(r));
    Grid->SetLook(glXP);
    Grid->SetMultiLineCells(true);
    std::string lines;
    for (int k = 1; k <= 200; ++k) lines += (k > 1 ? "\n" : "") + ("line " + std::to_string(k));
    Grid->SetCells(1, 2, lines);
    Grid->Print();
    ASSERT_GT(Grid->PrintNrOfPages(), 1);
    std::string page;
    ASSERT_EQ(RunCommand("pdftotext -layout -f 1 -l 1 '" + Folder / "grid.pdf" + "' -", &page), 0);
    EXPECT_TRUE(std::regex_search(page, std::regex("\\b1 +R1-C1"))) << page.substr(0, 400);
    EXPECT_TRUE(std::regex_search(page, std::regex("\\b2 +line 1\\b"))) << page.substr(0, 400);
}

// A wrapped cell longer than a page goes on over the pages it needs: every word prints, in
// order, inside its page and above the page's footer.
TEST_F(QuillGridPrintTest, AWrappedCellLongerThanAPagePrintsEveryWord)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(2, 2);
    Grid->SetColWidths(1, 400);
    Grid->SetWordWrap(true);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetNoAutoSize(true);
    S.SetRepeatFixedRows(true);
    S.SetPageNr(ppBottomCenter);
    S.SetPagePrefix("Page");
    constexpr int words = 1200;
    std::string text;
    for (int k = 1; k <= words; ++k) text += "lorem" + std::to_string(k) + " ipsum dolor sit amet ";
    Grid->SetCells(1, 1, text);
    Grid->Print();
    EXPECT_GE(Grid->PrintNrOfPages(), 5);
    EXPECT_LE(Grid->PrintNrOfPages(), grid::print::kMostRowPages) << "the test's cell runs over fewer pages than a row may";
    std::string boxes;
    ASSERT_EQ(RunCommand("pdftotext -bbox '" + (Folder / "grid.pdf") + "' -", &boxes), 0);
    // Each page's words with their boxes, in the order they print.
    struct TWord {
        std::string Text;
        double Top, Right, Bottom;
    };
    std::vector<std::vector<TWord>> pages;
    std::vector<double> pageWidths;
    const std::regex item(
        R"re(<page width="([\d.]+)"|<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            pages.emplace_back();
            pageWidths.push_back(std::stod(m[1]));
        } else if (!pages.empty()) {
            pages.back().push_back({m[5], std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
    }
    // The words a page shows lie below its header row: a line cut at a page's end would show
    // on both pages, a line left off on none.
    std::vector<std::string> printed;
    for (size_t p = 0; p < pages.size(); ++p) {
        double header = 0, footer = 1e9;
        for (const TWord& w : pages[p]) {
            if (w.Text == "Head" && header == 0) header = w.Bottom;
            if (w.Text == "Page") footer = w.Top;
        }
        for (const TWord& w : pages[p]) {
            if (!w.Text.starts_with("lorem") || (w.Top + w.Bottom) / 2 < header) continue;
            EXPECT_LE(w.Right, pageWidths[p]) << w.Text << " runs past page " << p + 1;
            EXPECT_LT(w.Bottom, footer) << w.Text << " prints over the footer of page " << p + 1;
            printed.push_back(w.Text + " (page " + std::to_string(p + 1) + ")");
        }
    }
    for (int k = 1; k <= words; ++k) {
        const std::string word = "lorem" + std::to_string(k) + " ";
        ASSERT_LT(static_cast<size_t>(k - 1), printed.size()) << word << "is missing";
        ASSERT_TRUE(printed[static_cast<size_t>(k - 1)].starts_with(word)) << word << "is not next: "
                                                                           << printed[static_cast<size_t>(k - 1)];
    }
    EXPECT_EQ(printed.size(), static_cast<size_t>(words));
    EXPECT_NE(PdfText(Folder / "grid.pdf").find("R2-C1"), std::string::npos);
}

// A huge wrapped cell runs over no more pages than a row may take: what those pages show of
// it prints, the rest is never laid out, and the rows after it follow.
TEST_F(QuillGridPrintTest, AHugeWrappedCellRunsOverNoMorePagesThanARowMay)
{
    REQUIRE_PEER("poppler-utils");
    FillGrid(2, 2);
    Grid->SetColWidths(1, 400);
    Grid->SetWordWrap(true);
    Grid->PrintSettings().SetNoAutoSize(true);
    std::string text = "start ";
    while (text.size() < 4'000'000) text += "lorem ipsum dolor sit amet ";
    Grid->SetCells(1, 1, text);
    Grid->Print();
    EXPECT_GE(Grid->PrintNrOfPages(), grid::print::kMostRowPages);
    EXPECT_LE(Grid->PrintNrOfPages(), grid::print::kMostRowPages + 2);
    const std::string printed = PdfText(Folder / "grid.pdf");
    EXPECT_NE(printed.find("start lorem"), std::string::npos) << printed.substr(0, 400);
    EXPECT_NE(printed.find("R2-C1"), std::string::npos);
}

// Count lines "Word 1" to "Word Count".
std::string NumberedLines(const std::string& Word, int Count)
{
    std::string lines;
    for (int k = 1; k <= Count; ++k) lines += (k > 1 ? "\n" : "") + Word + " " + std::to_string(k);
    return lines;
}

// Fixed rows that would take more than half a page do not head every page: they print where
// they stand, going on over the pages they need like any long row, and the rows under them
// take the pages they take without repeated rows. A shorter fixed row heads every page.
TEST_F(QuillGridPrintTest, AFixedRowTallerThanAPageIsNotRepeatedAndThePagesEnd)
{
    struct Case {
        const char* Name;
        int FixedLines, LongRowLines;
        bool Repeated;
    };
    const Case cases[] = {
        {"a 150-line fixed row over 199 short rows", 150, 0, false},
        {"a 100-line fixed row over a 200-line row", 100, 200, false},
        {"a 5-line fixed row over a 200-line row", 5, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FillGrid(199, 2);
        Grid->SetMultiLineCells(true);
        Grid->SetCells(0, 0, NumberedLines("head", c.FixedLines));
        if (c.LongRowLines > 0) Grid->SetCells(1, 5, NumberedLines("line", c.LongRowLines));
        // A layout that makes no progress asks the heights of the same rows page after page.
        long long heightsAsked = 0;
        Grid->OnPrintSetRowHeight = [&heightsAsked](TObject*, int, int&) {
            if (++heightsAsked > 100'000) throw Exception("the pages do not end");
        };
        std::map<bool, int> pages;
        for (const bool repeat : {false, true}) {
            Grid->PrintSettings().SetRepeatFixedRows(repeat);
            EXPECT_NO_THROW(Preview(1)) << (repeat ? "repeated" : "not repeated");
            pages[repeat] = Grid->PrintNrOfPages();
        }
        Grid->OnPrintSetRowHeight = nullptr;
        EXPECT_GT(pages[false], 2);
        if (c.Repeated) {
            EXPECT_GE(pages[true], pages[false]);
            EXPECT_LE(pages[true], 2 * pages[false]);
        } else {
            EXPECT_EQ(pages[true], pages[false]);
        }
    }
}

// A row cut at a page's end (as every page's last row is under a title) finds the step of its
// font's lines once a pass, not by laying out lines in each of its cells on every page.
TEST_F(QuillGridPrintTest, RowsCutUnderATitleMeasureTheirFontsLineStepOnceAPass)
{
    FillGrid(600, 8);
    TPrintSettings& S = Grid->PrintSettings();
    S.SetHeaderSize(100);
    S.SetTitle(ppTopLeft);
    S.SetTitleText("Quarterly figures");
    const long long before = Grid->Printing().LineStepsMeasured();
    Grid->Print();
    ASSERT_GT(Grid->PrintNrOfPages(), 5);
    const long long measured = Grid->Printing().LineStepsMeasured() - before;
    EXPECT_GT(measured, 0) << "no row was cut at a page's end: the test shows nothing";
    EXPECT_LE(measured, 4) << "a counting and a drawing pass, in the cells' font and the fixed row's";
}

// A long line the screen shows by its end (aligned right) or its middle (centred) prints the
// same part; aligned left it prints its start.
TEST_F(QuillGridPrintTest, ALongLinePrintsThePartItsAlignmentShows)
{
    REQUIRE_PEER("poppler-utils");
    const std::string filler(60'000, 'm');
    struct Case {
        TAlignment Align;
        const char* Shown;
    };
    for (const Case& c : {Case{taLeftJustify, "BEGIN"}, Case{taRightJustify, "END"}, Case{taCenter, "MIDDLE"}}) {
        SCOPED_TRACE(c.Shown);
        FillGrid(2, 1);
        Grid->SetCells(0, 1, "BEGIN" + filler + "MIDDLE" + filler + "END");
        Grid->SetAlignments(0, 1, c.Align);
        Grid->Print();
        const std::string text = PdfText(Folder / "grid.pdf");
        for (const char* part : {"BEGIN", "MIDDLE", "END"})
            EXPECT_EQ(text.find(part) != std::string::npos, std::string(part) == c.Shown) << part << "\n"
                                                                                          << text.substr(0, 300);
    }
}

TEST_F(QuillGridPrintTest, ALongCellAndTitleAreLaidOutAsFarAsThePageShows)
{
    FillGrid(2, 2);
    Grid->SetCells(1, 1, "start " + std::string(200'000, 'w'));
    Grid->PrintSettings().SetTitle(ppTopLeft);
    Grid->PrintSettings().SetTitleText("Title " + std::string(100'000, 't'));
    TBitmap canvas;
    canvas.SetSize(794, 1123);
    Grid->PrintPreview(*canvas.Canvas(), {0, 0, 794, 1123});
    EXPECT_LE(Grid->PrintColWidth(1), Grid->PrintPageRect().Right);
    Grid->Print();
    const std::string text = PdfText(Folder / "grid.pdf");
    EXPECT_NE(text.find("Title ttt"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("start www"), std::string::npos) << text.substr(0, 400);
}

} // namespace

// A grid of few cells among many columns and rows, numbered by an event in its fixed column as
// gridview numbers its rows: the layout measures the cells that hold or show something and each
// column's empty cell once, and prints as it does asking every cell.
TEST_F(QuillGridPrintTest, ASparseGridIsMeasuredByTheCellsItShows)
{
    Grid->SetColCount(60);
    Grid->SetRowCount(2000);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetCells(2, 1, "near");
    Grid->SetCells(3, 2, "two\nlines");
    Grid->SetCells(59, 1999, "far");
    Grid->SetColWidths(5, 4);
    Grid->SetWordWrap(true);
    Grid->PrintSettings().SetNoAutoSize(true);
    Grid->PrintSettings().SetRepeatFixedRows(true);
    Grid->OnGetDisplText = [this](TObject*, int ACol, int ARow, std::string& Value) {
        if (ACol == 0 && ARow > 0) Value = std::to_string(ARow);
        // A text shown in an empty cell makes its row taller.
        if (ACol == 7 && ARow == 900) Value = "a\nb\nc";
    };
    Grid->SetMultiLineCells(true);
    const long long before = Grid->Printing().CellsMeasured();
    const auto plain = Preview(3);
    const int pages = Grid->PrintNrOfPages();
    const long long measured = Grid->Printing().CellsMeasured() - before;
    EXPECT_LT(measured, 60 * 2000 / 10) << "cells measured";
    // The same grid asking each cell its look.
    Grid->OnGetCellPrintColor = [](TObject*, int, int, TGridDrawState, TBrush*, TFont*) {};
    const auto asked = Preview(3);
    EXPECT_EQ(Grid->PrintNrOfPages(), pages);
    EXPECT_EQ(DifferingPixelRows(*plain, *asked), 0);
    // Every page breaks where it does asking each cell: the tall row of the shown text included.
    for (int page : {pages / 2, pages}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto slow = Preview(page);
        Grid->OnGetCellPrintColor = nullptr;
        const auto quick = Preview(page);
        Grid->OnGetCellPrintColor = [](TObject*, int, int, TGridDrawState, TBrush*, TFont*) {};
        EXPECT_EQ(DifferingPixelRows(*slow, *quick), 0);
    }
}

// While a preview window keeps its measures, turning its pages measures no cell again, lays the
// rows out once (to draw, not to count again) and draws each page as a preview of its own does;
// once it no longer keeps them the grid is measured anew.
TEST_F(QuillGridPrintTest, TurningPreviewPagesMeasuresNothingAgain)
{
    FillGrid(150, 3);
    const auto alone = Preview(2);
    const int pages = Grid->PrintNrOfPages();
    grid::print::TGridPrinter& printer = Grid->Printing();
    printer.KeepPreviewMeasures(true);
    Preview(1);
    const long long opened = printer.CellsMeasured();
    ASSERT_GT(pages, 2);
    int rowsLaidOut = 0;
    Grid->OnPrintNewPage = [&rowsLaidOut](TObject*, int, bool&) { ++rowsLaidOut; };
    const auto turned = Preview(2);
    EXPECT_EQ(rowsLaidOut, 151) << "rows laid out by a turn";
    EXPECT_EQ(Grid->PrintNrOfPages(), pages);
    Grid->OnPrintNewPage = nullptr;
    Preview(3);
    EXPECT_EQ(printer.CellsMeasured(), opened) << "cells measured again";
    EXPECT_EQ(DifferingPixelRows(*alone, *turned), 0);
    printer.KeepPreviewMeasures(false);
    Grid->SetCells(1, 1, "a text that widens its column after the preview closed");
    const auto after = Preview(2);
    EXPECT_GT(printer.CellsMeasured(), opened);
    EXPECT_GT(DifferingPixelRows(*alone, *after), 0);
}
