// The string grid's printing: the page engine that lays a range of cells out on pages
// (bands of columns that fit the page width, rows cut into pages, repeated fixed rows
// and columns, headers and footers, page frames), the row and cell renderer, and the
// entry points that print on the printer, preview on any canvas or draw one page.
#pragma once

#include "grid/util/EmptyCellLooks.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/grids/GridTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBitmap;
class TCellGraphic;

namespace grid {
class TCellLayout;
class TPageCanvas;
struct TPrintPaintState;
class TTextExtentCache;
} // namespace grid

namespace grid::print {

class TPrintOwner;

// Columns whose print width and offset a layout keeps at least; a wider range keeps one
// more of each for every further column.
constexpr int PrintColumnSlots = 513;
// Pages a print runs one row over at most: a cell's text past them is neither laid out nor
// printed, so that a huge cell costs what those pages show of it.
constexpr int kMostRowPages = 10;

class TGridPrinter {
public:
    // The printer reads where cells lie from CellLayout and asks Owner the rest
    // it knows of the grid it prints.
    TGridPrinter(std::unique_ptr<TPrintOwner> Owner, const TCellLayout& CellLayout);
    ~TGridPrinter();

    // Modes of PrintPages.
    static constexpr int ModePreview = 0, ModeDraw = 1, ModeCountPrint = 2, ModeCountPreview = 3;
    int PrintPages(TCanvas& Canvas, int Mode, int TotalPages, bool SelectedOnly);
    void PrintGridRect(const TGridRect& GridRect, bool SelectedOnly);
    void PreviewGridRect(TCanvas& Canvas, const TRect& DisplayRect, bool SelectedOnly, const TGridRect& GridRect);
    void PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& GridRect);
    // While a preview window is open (Keep) its previews of one range keep what the first
    // measured and the pages it counted, so that turning its pages measures and counts
    // nothing again; the caller keeps the grid unchanged meanwhile. Ending it drops what was kept.
    void KeepPreviewMeasures(bool Keep);
    // How many cells the printer has measured, for those who check what a layout costs.
    long long CellsMeasured() const noexcept { return FCellsMeasured; }
    // How many times it has laid out lines to find a font's step from line to line.
    long long LineStepsMeasured() const noexcept { return FLineStepsMeasured; }

    int PrintColWidth(int ACol) const;
    int PrintColOffset(int ACol) const;
    int MapFontHeight(int PointSize) const;
    static int MapFontSize(int Height);
    // The printer's landscape turn, in degrees.
    static int PrinterLandscapeAngle();

    int PreviewPage() const noexcept { return FPreviewPage; }
    void SetPreviewPage(int Value) noexcept { FPreviewPage = FPrintPageTo = Value; }
    int PrintPageTo() const noexcept { return FPrintPageTo; }
    int PrintNrOfPages() const noexcept { return FPrintNrOfPages; }
    bool FastPrint() const noexcept { return FFastPrint; }
    void SetFastPrint(bool Value) noexcept { FFastPrint = Value; }
    bool PrinterDriverFix() const noexcept { return FPrinterDriverFix; }
    void SetPrinterDriverFix(bool Value) noexcept { FPrinterDriverFix = Value; }
    bool IsPrintPreview() const noexcept { return FIsPrintPreview; }
    // A layout is under way: cells are drawn onto a page or a preview.
    bool Printing() const noexcept { return FLayout != nullptr; }
    TRect PrintPageRect() const noexcept { return FPrintPageRect; }
    int PrintPageWidth() const noexcept { return FPrintPageWidth; }
    int PrintColStart() const noexcept { return FPrintColStart; }
    int PrintColEnd() const noexcept { return FPrintColEnd; }
    double Fontscalefactor() const noexcept { return FFontscalefactor; }
    const TGridRect& PrintRect() const noexcept { return FPrintRect; }
    const TRect& PrevRect() const noexcept { return FPrevRect; }

private:
    struct Layout;
    // The page engine's steps.
    void MeasureColumns(Layout& L);
    void FitColumns(Layout& L);
    void LayOutBand(Layout& L);
    void PlaceColumns(Layout& L, int Width, int FixedColsWidth);
    void HeaderAndFooterHeights(Layout& L) const;
    // Refuses settings that leave the page less room than a line (LineHeight) of the print
    // font down and a character (CharWidth) across, before any page is laid out.
    void CheckPageRoom(const Layout& L, int LineHeight, int CharWidth) const;
    int PrintHeaderFooter(Layout& L);
    void DrawPageFrame(Layout& L);
    // The pictures floating over the cells a page printed, each from where its cell printed,
    // over the cells it covers on the screen; cut at the page's cells.
    void PrintFloatingPictures(Layout& L);
    void StartNextPage(Layout& L);
    bool PageDrawn(const Layout& L) const;
    int RowHeight(Layout& L, int ARow);
    // The step from one line to the next of the tallest font a row's cells in the band print
    // in, in tenths of a millimetre (0: no cell holds anything).
    double RowLinePitch(Layout& L, int ARow);
    // The same step for one font, on the layout's canvas; kept by the layout.
    double FontLinePitch(Layout& L, const TFont& Font);
    // The most a row's cell is laid out high: the room for rows on kMostRowPages pages.
    int MostRowHeight(const Layout& L) const;
    bool RowIncluded(int ARow, bool SelectedOnly) const;
    bool ColIncluded(int ACol, bool SelectedOnly) const;
    // The row and cell renderer.
    int PrintRow(Layout& L, int Y, int FromCol, int ToCol, int ARow);
    // A cell of a row on the page: its rectangle, the lines it is printed with and their pen.
    struct TPlacedCell {
        int RealCol = 0;
        TPoint Ext{};
        TRect Cell{};
        TCellBorders Lines;
        TColor LineColor = clBlack;
        int PenWidth = 1;
    };
    TPlacedCell PlaceCell(Layout& L, int Col, int ARow, int Y, int Space);
    // Where a place of the left-to-right layout is drawn: a right-to-left grid's page is
    // its mirror image, the first column at the right.
    static int OnPage(const Layout& L, int X);
    static TRect OnPage(const Layout& L, const TRect& R);
    // Draws the gradients of a row's cells, those that meet side by side as one, and
    // returns the display columns whose gradient it drew.
    std::vector<int> DrawRowGradients(Layout& L, int Y, int FromCol, int ToCol, int ARow, int Space,
                                      std::optional<int> Kind);
    // Cell is where the cell stands on the page (mirrored for a right-to-left grid); HasLeft
    // and HasTop tell its lines in the left-to-right layout.
    void PrintCellContent(Layout& L, int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space,
                          bool HasLeft, bool HasTop, int PenWidth, bool GradientDrawn);
    // Keeps a fixed column's cell (not merged) that a document's page prints on a gradient:
    // its gradient joins those of the column's cells that meet it, and the cell is painted
    // over them when the page is flushed. False for any other cell, painted at once.
    bool KeepOnColumnGradient(Layout& L, int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space,
                              bool HasLeft, bool HasTop, int PenWidth);
    // Draws what the page keeps: its gradients, the cells kept over them, then its lines.
    void FlushPage(Layout& L);
    // A cell that holds nothing, in a row of Kind: its background alone, its
    // colours asked once per column and kind.
    void PrintEmptyCell(Layout& L, int DisplayCol, int ARow, int Kind, const TRect& Cell, bool HasLeft, bool HasTop,
                        int PenWidth, bool GradientDrawn);
    TPoint PrintCellSize(Layout& L, int ACol, int ARow);
    // The tallest print size among a row's cells when its cells that show nothing look alike
    // by column (rows of Kind): the others are measured, these take their column's height.
    int PlainRowHeight(Layout& L, int ARow, int Kind);
    // Whether the cell (real column) holds nothing and no event shows a text in it.
    bool ShowsNothing(int RealCol, int ARow);
    // The print size of a cell (display column) in a row of Kind (the owner's
    // PlainCellLookKind): an empty cell's measured once per column and kind.
    TPoint KeptPrintCellSize(Layout& L, int DisplayCol, int ARow, std::optional<int> Kind,
                             TEmptyCellLooks<TPoint>& EmptySizes);
    // How the painter paints the layout's cells, on its page as the layout stands.
    const TPrintPaintState& CellContext(Layout& L);

    std::unique_ptr<TPrintOwner> FOwner;
    const TCellLayout& FCellLayout;
    // Texts measured by the layouts of the job under way.
    std::unique_ptr<TTextExtentCache> FExtents;
    // What a job's counting pass measured, for its drawing pass: the cells' widths by
    // column before fitting and their heights by row (0: not measured).
    struct TMeasures {
        bool Kept = false; // a job keeps its measures between its passes
        bool Valid = false;
        TGridRect Range;
        bool SelectedOnly = false;
        int Dpi = 0;
        int FirstCol = 0;
        std::vector<int> Widths;
        std::vector<int> Heights;
        // The pages a kept preview counted, of its range and selection.
        int Pages = 0;
        TGridRect PagesRange;
        bool PagesSelectedOnly = false;
    };
    TMeasures FMeasures;
    // A job measures once for its passes; the measures end with it.
    void KeepMeasures(bool Keep);
    bool FPreviewKeeps = false;
    long long FCellsMeasured = 0;
    long long FLineStepsMeasured = 0;
    Layout* FLayout = nullptr; // the layout under way
    TGridRect FPrintRect;
    TRect FPrevRect;
    int FPreviewPage = 1;
    int FPrintPageTo = 1;
    int FPrintNrOfPages = 0;
    bool FFastPrint = false;
    bool FPrinterDriverFix = false;
    bool FIsPrintPreview = false;
    // The preview's page is drawn at the printer's resolution and shown smaller: its lines are
    // drawn this many dots wide at least.
    int FPreviewLeastPen = 1;
    TRect FPrintPageRect;
    int FPrintPageWidth = 0;
    int FPrintColStart = 0;
    int FPrintColEnd = 0;
    // Print width and left edge of every display column up to the layout's last (Indents one
    // further: the last column's right edge).
    std::vector<int> MaxWidths = std::vector<int>(PrintColumnSlots);
    std::vector<int> Indents = std::vector<int>(PrintColumnSlots);
    // Makes room in both for the columns up to LastCol.
    void KeepColumnsUpTo(int LastCol);
    double FFontscalefactor = 1.0;
};

} // namespace grid::print
