// Sizing columns and rows to their contents, and fitting the columns into
// the control's width. Texts are measured as painting draws them, each cell
// with the font of its real column, so hidden columns keep their own fonts;
// the grid's state is taken once for each run over the cells.
#include "grid/paint/ContentSizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/SortSettings.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilText.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ScrollBars.h"

namespace {

int RoundHalfEven(double Value) { return static_cast<int>(std::nearbyint(Value)); }

} // namespace

namespace grid {

void TContentSizer::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    const TGridPainter::TStateHold held(FPainter);
    TCanvas& canvas = *G.Canvas();
    const int firstCol = DoFixedCells ? 0 : G.FixedCols();
    const int firstRow = DoFixedCells ? 0 : G.FixedRows();
    for (int c = firstCol; c < G.ColCount(); ++c) {
        const int real = G.RealColIndex(c);
        int widthToBeat = G.SizeGrowOnly() ? G.ColWidths(c) : 0;
        for (int r = firstRow; r < G.RowCount(); ++r) {
            const TSize text = FPainter.MeasureCellText(canvas, real, c, r, false, false);
            const TPoint graphic = G.GetCellGraphicSize(real, r);
            const int needX = text.cx + graphic.X + PaddingX + G.XYOffset().X;
            const int needY = text.cy + graphic.Y + PaddingY + G.XYOffset().Y;
            if (!G.IsXMergedCell(real, r) && needX > widthToBeat) {
                const int width = ClampToMinMax(needX, G.MinColWidth(), G.MaxColWidth());
                if (width > widthToBeat) {
                    widthToBeat = width;
                    G.SetColWidths(c, width);
                }
            }
            if (!G.IsYMergedCell(real, r) && needY > G.RowHeights(r)) {
                const int height = ClampToMinMax(needY, G.MinRowHeight(), G.MaxRowHeight());
                if (height > G.RowHeights(r)) G.SetRowHeights(r, height);
            }
        }
    }
}

// A cell's width bounded from above by the widths of its letters one by one: shaping them
// together only brings letters closer (kerning, ligatures). A cell whose bound is no wider than
// the widest cell measured so far cannot widen its column and is not shaped at all, so a column
// of a million texts shapes the few that may be its widest. Only cells whose width is their
// stored text's alone in the column's own font are bounded so: printable ASCII, no graphic, no
// look, format or event of their own.
class TContentSizer::TLetterBound {
public:
    // The bound of Text in a normal cell of the column (ACol, ARow); none when the cell must be
    // measured whole.
    std::optional<int> Of(int ACol, int ARow, std::string_view Text)
    {
        if (!Uniform(ACol, ARow)) return std::nullopt;
        int sum = 0;
        for (const char c : Text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < FirstPrintable || byte > LastPrintable) return std::nullopt;
            sum += (*FWidths)[byte - FirstPrintable];
        }
        if (ClassifyCellText(Text, G.EnableHTML()) != ctkPlain) return std::nullopt;
        return sum;
    }

    TLetterBound(TQuillStringGrid& Grid, TGridPainter& Painter, int First, int Last)
        : G(Grid), FPainter(Painter), FFirst(First),
          FEnabled(!G.OnGetDisplText && !G.OnGetDisplWideText && !G.OnGetFloatFormat),
          FTables(static_cast<std::size_t>(std::max(0, Last - First + 1)))
    {
    }

private:
    static constexpr unsigned char FirstPrintable = 0x20, LastPrintable = 0x7e;
    using TLetterWidths = std::array<int, LastPrintable - FirstPrintable + 1>;

    // Whether the cell shows its text in its column's font alone: a normal cell of a row whose
    // cells look alike, with no look of its own, its column's or its sheet's.
    bool Uniform(int ACol, int ARow)
    {
        if (!FEnabled || ACol < G.FixedCols() || ACol >= G.ColCount() - G.FixedRightCols()) return false;
        const int real = G.RealColIndex(ACol);
        if (G.FindLook(real, ARow) || G.GetCellGraphic(real, ARow)) return false;
        const std::optional<int> kind = G.PlainCellLookKind(ARow, true, true);
        if (!kind || *kind != 0) return false;
        std::optional<TLetterWidths>& table = FTables[static_cast<std::size_t>(ACol - FFirst)];
        if (!table) table = LetterWidths(ACol, real, ARow);
        FWidths = &*table;
        return true;
    }

    // Each printable letter's width in the font the column's normal cells show.
    TLetterWidths LetterWidths(int ACol, int Real, int ARow)
    {
        TCanvas& canvas = *G.Canvas();
        TGridDrawState state;
        FPainter.CellTextFont(ACol, Real, ARow, state, *canvas.Font(), *canvas.Brush());
        TLetterWidths widths{};
        for (unsigned c = FirstPrintable; c <= LastPrintable; ++c) {
            const std::string letter(1, static_cast<char>(c));
            int width = 0;
            if (!GetLineTextWidth(canvas.Handle(), letter, width)) width = canvas.TextWidth(letter);
            widths[c - FirstPrintable] = width;
        }
        return widths;
    }

    TQuillStringGrid& G;
    TGridPainter& FPainter;
    const int FFirst;
    const bool FEnabled;
    std::vector<std::optional<TLetterWidths>> FTables;
    const TLetterWidths* FWidths = nullptr;
};

std::vector<int> TContentSizer::ContentWidths(int First, int Last)
{
    std::vector<int> widths(static_cast<std::size_t>(std::max(0, Last - First + 1)), 0);
    if (widths.empty()) return widths;
    const TGridPainter::TStateHold held(FPainter);
    TCanvas& canvas = *G.Canvas();
    int first = 0, last = G.RowCount() - 1;
    switch (G.ColumnSize().Rows()) {
    case arAll: break;
    case arNormal: first = G.FixedRows(); last = G.RowCount() - G.FixedFooters() - 1; break;
    case arFixed: last = G.FixedRows() - 1; break;
    }
    TSortSettings& sort = G.SortSettings();
    // A fitted column is no wider than its limit: a cell's text is measured no further.
    const bool limited = G.MaxColWidth() > 0 && G.MaxColWidth() != G.MinColWidth();
    const int most = limited ? G.MaxColWidth() : kWidestFittedColumn;
    const auto measure = [&](int ACol, int ARow) {
        const int real = G.RealColIndex(ACol);
        if (G.IsXMergedCell(real, ARow)) return;
        const TCellGraphic* graphic = G.GetCellGraphic(real, ARow);
        const TPoint graphicSize = G.GetCellGraphicSize(real, ARow);
        int width = graphicSize.X + FPainter.MeasureCellText(canvas, real, ACol, ARow, false, false, most).cx;
        if (ARow == G.FilterDropDownRow() && G.FilterDropDownAuto() && G.DoGetColumnFilter(real)) width += 12;
        if (sort.Show() && sort.Column() == real && ARow == sort.Row()) width += 10;
        if (graphic && graphic->CellType() != ctEmpty && graphic->CellHAlign() == haFull)
            width = graphicSize.X - 2 * G.GridLineWidth() - G.XYOffset().X - 2;
        int& largest = widths[static_cast<std::size_t>(ACol - First)];
        largest = std::max(largest, width);
    };
    // Without display-text events a cell that holds nothing shows nothing: only the cells
    // stored are measured, so a grid declared far larger than what it holds fits at once.
    // The header rows' marks take room in empty cells too, and so do the row check boxes in
    // every row's first real column.
    const bool storedOnly = !G.OnGetDisplText && !G.OnGetDisplWideText;
    const int checkBoxCol = G.MouseActions().HotmailRowSelect() ? G.DisplColIndex(0) : -1;
    const bool checkBoxShown = checkBoxCol >= First && checkBoxCol <= Last;
    TLetterBound bound(G, FPainter, First, Last);
    std::vector<int> filled;
    for (int r = first; r <= last; ++r) {
        const bool marked = (G.FilterDropDownAuto() && r == G.FilterDropDownRow()) || (sort.Show() && r == sort.Row());
        if (!storedOnly || marked) {
            for (int c = First; c <= Last; ++c) measure(c, r);
            continue;
        }
        G.FilledColumns(r, First, Last, filled, true);
        if (checkBoxShown && !std::ranges::binary_search(filled, checkBoxCol)) measure(checkBoxCol, r);
        for (const int c : filled) {
            const std::optional<int> atMost = bound.Of(c, r, G.Cells(G.RealColIndex(c), r));
            if (!atMost || *atMost > widths[static_cast<std::size_t>(c - First)]) measure(c, r);
        }
    }
    return widths;
}

int TContentSizer::ContentWidth(int ACol) { return ContentWidths(ACol, ACol).front(); }

void TContentSizer::SizeColumnTo(int ACol, int ContentWidth, bool GrowOnly)
{
    int width = G.HorzTextMargin() + ContentWidth + 2 * G.GridLineWidth() + 2;
    if (GrowOnly && G.ColWidths(ACol) >= width) return;
    G.DoUpdateAutoColumnSize(ACol, width);
    G.SetColWidths(ACol, ClampToMinMax(width, G.MinColWidth(), G.MaxColWidth()));
}

void TContentSizer::SizeColumnToContent(int ACol, bool GrowOnly)
{
    if (ACol < 0 || ACol >= G.ColCount()) return;
    SizeColumnTo(ACol, ContentWidth(ACol), GrowOnly);
}

void TContentSizer::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int first = DoFixedCols ? 0 : G.FixedCols();
    const int last = DoFixedCols ? G.ColCount() - 1 : G.ColCount() - G.FixedRightCols() - 1;
    // Every column's content in one pass over the rows.
    const std::vector<int> widths = ContentWidths(std::max(first, 0), last);
    for (int c = std::max(first, 0); c <= last; ++c) {
        SizeColumnTo(c, widths[static_cast<std::size_t>(c - std::max(first, 0))], false);
        if (Padding != 0)
            G.SetColWidths(c, ClampToMinMax(G.ColWidths(c) + Padding, G.MinColWidth(), G.MaxColWidth()));
    }
}

void TContentSizer::SizeRowToContent(int ARow, bool GrowOnly)
{
    if (ARow < 0 || ARow >= G.RowCount()) return;
    const TGridPainter::TStateHold held(FPainter);
    TCanvas& canvas = *G.Canvas();
    int largest = 0;
    for (int c = 0; c < G.ColCount(); ++c) {
        const int real = G.RealColIndex(c);
        if (G.IsYMergedCell(real, ARow) || G.IsIgnoredColumn(real)) continue;
        const TCellGraphic* graphic = G.GetCellGraphic(real, ARow);
        const TCellType kind = graphic ? graphic->CellType() : ctEmpty;
        int textHeight = FPainter.MeasureCellText(canvas, real, c, ARow, G.WordWrap(), false).cy;
        int graphicHeight = G.GetCellGraphicSize(real, ARow).Y;
        if (kind != ctEmpty && graphic->CellVAlign() == vaFull)
            graphicHeight = G.GetCellEx(real, ARow).empty() ? G.DefaultRowHeight() : 0;
        const TKindTraits& traits = KindTraits(kind);
        if (traits.StateInText && graphicHeight > 0) textHeight = 0;
        int height = textHeight + graphicHeight;
        if (G.IsMergedNonBaseCell(real, ARow)) height = 0;
        if (traits.DefaultRowHeight) height = G.DefaultRowHeight();
        largest = std::max(largest, height);
    }
    const int height = G.VertTextMargin() + largest + 2 * G.GridLineWidth() + (G.XYOffsetTopLeftOnly() ? 2 : 0);
    if (GrowOnly && G.RowHeights(ARow) >= height) return;
    G.SetRowHeights(ARow, ClampToMinMax(height, G.MinRowHeight(), G.MaxRowHeight()));
}

int TContentSizer::RowLineCount(int ARow)
{
    if (!G.MultiLineCells()) return 1;
    int lines = 1;
    for (int c = 0; c < G.ColCount(); ++c) lines = std::max(lines, G.LinesInCell(G.RealColIndex(c), ARow));
    return lines;
}

int TContentSizer::MaxCellTextLength(int ACol)
{
    size_t longest = 0;
    for (int r = 0; r < G.RowCount(); ++r) {
        std::string text;
        G.GetSaveCellText(ACol, r, text);
        while (!text.empty()) longest = std::max(longest, rtl::Utf8Length(TakeFirstLine(text, G.MultiLineCells())));
    }
    return static_cast<int>(longest);
}

void TContentSizer::SizeRowToLines(int ARow, int Lines, int Padding)
{
    if (ARow < 0 || ARow >= G.RowCount()) return;
    TCanvas& canvas = *G.Canvas();
    TGridDrawState state;
    const int col = std::min(G.FixedCols(), G.ColCount() - 1);
    FPainter.CellTextFont(col, G.RealColIndex(col), ARow, state, *canvas.Font(), *canvas.Brush());
    const int h = canvas.TextHeight("gh");
    G.SetRowHeights(ARow, ClampToMinMax(Padding + Lines * (h + h / 8), G.MinRowHeight(), G.MaxRowHeight()));
}

void TContentSizer::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (G.RowCount() == 0) return;
    const TGridPainter::TStateHold held(FPainter);
    for (int r = DoFixedRows ? 0 : G.FixedRows(); r < G.RowCount(); ++r) {
        if (G.WordWrap()) G.AutoSizeRow(r, Padding);
        else SizeRowToLines(r, RowLineCount(r), Padding);
    }
}

void TContentSizer::AutoFitColumns(bool DoFixedCells)
{
    if (G.ColCount() == 0) return;
    const bool verticalBar = G.ScrollBars() == ssVertical || G.ScrollBars() == ssBoth;
    const int s = verticalBar && G.RowOffset(G.RowCount()) > G.ClientHeight() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // This grid draws no border of its own.
    const int b = 0;
    const int first = DoFixedCells ? 0 : G.FixedCols();
    const int last = DoFixedCells ? G.ColCount() - 1 : G.ColCount() - G.FixedRightCols() - 1;
    int available = G.Width();
    if (!DoFixedCells) {
        for (int c = 0; c < first; ++c) available -= G.ColWidths(c);
        for (int c = last + 1; c < G.ColCount(); ++c) available -= G.ColWidths(c);
    }
    const int n = std::max(0, last - first + 1);
    int lines = 0;
    if (G.Options().Contains(goVertLine))
        lines = G.GridLineWidth() * (G.ColCount() - G.FixedCols() - G.FixedRightCols());
    if (G.Options().Contains(goFixedVertLine) && DoFixedCells) lines += G.FixedCols() + G.FixedRightCols();
    const int target = available - s - b;

    if (G.ColCount() < 2) {
        G.SetColWidths(0, G.Width() - s - 5);
    } else {
        long long sum = 0;
        for (int c = first; c <= last; ++c) sum += G.ColWidths(c);
        if (target == sum) return;
        // Columns of no width at all cannot be scaled.
        if (sum <= 0) return;
        const double f = static_cast<double>(target - lines) / static_cast<double>(sum);
        long long total = 0;
        for (int c = first; c <= last; ++c) total += RoundHalfEven(G.ColWidths(c) * f);
        for (int c = first; c <= last; ++c)
            G.SetColWidths(c, RoundHalfEven(static_cast<double>(G.ColWidths(c)) * static_cast<double>(total) /
                                            static_cast<double>(sum)));
    }

    long long newTotal = 0;
    for (int c = first; c <= last; ++c) newTotal += G.ColWidths(c);
    int rem = static_cast<int>(target - newTotal);
    if (n >= 2 && rem > n) {
        for (int c = first; c <= last; ++c) G.SetColWidths(c, G.ColWidths(c) + rem / n);
        rem %= n;
    }
    int widest = 0;
    for (int c = first + 1; c <= last; ++c)
        if (G.ColWidths(c) > G.ColWidths(widest)) widest = c;
    G.SetColWidths(widest, G.ColWidths(widest) + rem);
}

void TContentSizer::SizeToCells()
{
    const TScrollStyle bars = G.ScrollBars();
    G.SetScrollBars(ssNone);
    G.SizeToCols();
    G.SizeToRows();
    G.SetScrollBars(bars);
}

} // namespace grid
