// The values one layout of the page engine keeps, shared by the engine and the renderer.
#pragma once

#include "grid/paint/PageCells.h"
#include "grid/print/GridPrinter.h"
#include "grid/paint/PageCanvas.h"
#include "platform/graphics/GraphicsObjects.h"

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace grid::print {

struct TGridPrinter::Layout {
    int Mode = 0;
    TPageCanvas* Page = nullptr;
    TCanvas* Canvas = nullptr;
    int TotalPages = -1;
    bool SelectedOnly = false;
    TGridRect Range;
    // The grid reads right to left: the page is laid out left to right and drawn as its mirror image.
    bool Mirrored = false;
    int PageWidth = 0;
    int PageHeight = 0; // negative: the page runs down from y = 0
    int Spacing = 20;
    double FontRatio = 1.0;
    double ResFactor = 1.0;
    double Scale = 1.0;
    int Gap = 0;
    int HalfG = 0;
    int HeaderTextHeight = 0;
    int FooterTextHeight = 0;
    int PrintFontSize = 8;
    int PageCounter = 0; // pages completed
    int BandCounter = 0;
    int PageInBand = 0;
    int StartCol = 0;
    int EndCol = 0;
    bool RepeatCols = false;
    bool SeveralBands = false;
    int Y = 0;
    int RowsOnPage = 0;
    // The rows printed on the page under way, each with the y its top printed at.
    std::vector<std::pair<int, int>> PageRows;
    int HeaderHeight = 0;
    int FooterHeight = 0;
    int LastBreakRow = -1;
    bool Cancel = false;
    int CachedRow = -1;
    int CachedHeight = 0;
    // While a row runs on over pages: the lowest y its cells are laid out to on the page, so
    // that a page lays out the part of a long text down to it, not the whole row's.
    int CellsEnd = INT_MIN;
    // The rows' heights measured with the columns' widths or by an earlier pass of the job,
    // by row (0: not measured); the rows this layout measures are kept there for the next.
    std::vector<int>* Heights = nullptr;
    // The room empty cells take at the layout's scale, and their colours
    // (from and to), by column and kind of row: sized to the range's columns.
    TEmptyCellLooks<TPoint> EmptySizes{0};
    TEmptyCellLooks<std::pair<TColor, TColor>> EmptyColors{0};
    // The print heights of those cells by kind of row and column (-1: not measured yet), and
    // the columns of the row being measured that hold something.
    std::map<int, std::vector<int>> EmptyHeights;
    std::vector<int> FilledCols;
    // The step from line to line of each font the rows cut at a page's end print in, by the
    // font's name, mapped height and styles: every such row of a font steps alike.
    std::map<std::tuple<std::string, int, std::uint32_t>, double> LinePitches;
    // Repeated fixed rows print whatever the selection.
    bool IgnoreSelection = false;
    // The engine's pen for page frames and closing lines.
    TPen FramePen;
    // How the cells are painted on the page.
    TPrintPaintState Paint;
    // A fixed column's cell whose gradient joins those of the cells above and below it on
    // the page: painted over the joined gradient when the page is flushed.
    struct TKeptCell {
        TPrintPaintState Context;
        int RealCol, DisplayCol, Row;
        TRect Cell;
        int Space;
        bool HasLeft, HasTop;
        int PenWidth;
    };
    std::vector<TKeptCell> KeptCells;
};

} // namespace grid::print
