// Sizing columns and rows to their contents, and fitting the columns into
// the control's width. Texts are measured as painting draws them, each cell
// with the font of its real column, so hidden columns keep their own fonts.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/BehaviourSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/interact/PointerController.h"
#include "grid/util/QuillUtilText.h"
#include "grid/model/SortSettings.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ScrollBars.h"

namespace {

// SizeRowToContent gives the kinds listed here the default row height in place of their measured
// one.
bool IsToggleKind(TCellType Kind)
{
    switch (Kind) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRadioButton:
        return true;
    default:
        return false;
    }
}

// Uses the current floating-point rounding mode, which by default takes halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. Both scaling steps of AutoFitColumns use it, so they
// round alike.
int RoundHalfEven(double Value) { return static_cast<int>(std::nearbyint(Value)); }

} // namespace

// The handler receives AWidth by reference and may replace the measured width. SizeColumnToContent
// clamps whatever comes back.
void TQuillStringGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

// One pass over the cells sizes columns and rows together. Columns may shrink unless
// SizeGrowOnly() is set, while rows are compared with their present height and so can only grow
// here.
void TQuillStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    const int firstCol = DoFixedCells ? 0 : FixedCols();
    const int firstRow = DoFixedCells ? 0 : FixedRows();
    for (int c = firstCol; c < ColCount(); ++c) {
        const int real = RealColIndex(c);
        // Starting from 0 lets the first measured cell set a smaller width than the column has
        // now; later cells then only raise it. Starting from the present width rules out any
        // shrinking.
        int widthToBeat = SizeGrowOnly() ? ColWidths(c) : 0;
        for (int r = firstRow; r < RowCount(); ++r) {
            const TSize text = MeasureCellText(real, c, r, false, false);
            const TPoint graphic = GetCellGraphicSize(real, r);
            const int needX = text.cx + graphic.X + PaddingX + XYOffset().X;
            const int needY = text.cy + graphic.Y + PaddingY + XYOffset().Y;
            // The text of a cell merged across columns spreads over several of them, so it must
            // not widen this one alone. Its height still counts below, unless it is also merged
            // across rows.
            if (!IsXMergedCell(real, r) && needX > widthToBeat) {
                const int width = ClampToMinMax(needX, MinColWidth(), MaxColWidth());
                // Tested again because clamping can bring the need back down. With a need of 150
                // held to 100 and widthToBeat already at 100, no further width change is
                // triggered.
                if (width > widthToBeat) {
                    widthToBeat = width;
                    SetColWidths(c, width);
                }
            }
            if (!IsYMergedCell(real, r) && needY > RowHeights(r)) {
                const int height = ClampToMinMax(needY, MinRowHeight(), MaxRowHeight());
                if (height > RowHeights(r)) SetRowHeights(r, height);
            }
        }
    }
}

// Returns the widest need among the chosen rows without margins or grid lines, which
// SizeColumnToContent adds. ACol is a displayed index; graphics, merging and sorting are looked up
// by the real one. With no rows to measure the result is 0.
int TQuillStringGrid::ContentWidth(int ACol)
{
    const int real = RealColIndex(ACol);
    int first = 0, last = RowCount() - 1;
    // With 10 rows, 1 fixed row and 2 footers, arAll measures rows 0 to 9, arNormal rows 1 to 7
    // and arFixed row 0 only.
    switch (ColumnSize().Rows()) {
    case arAll: break;
    case arNormal: first = FixedRows(); last = RowCount() - FixedFooters() - 1; break;
    case arFixed: last = FixedRows() - 1; break;
    }
    const bool sortHeaderColumn = SortSettings().Show() && SortSettings().Column() == real;
    int largest = 0;
    for (int r = first; r <= last; ++r) {
        if (IsXMergedCell(real, r)) continue;
        const TCellGraphic* graphic = GetCellGraphic(real, r);
        const TPoint graphicSize = GetCellGraphicSize(real, r);
        int width = graphicSize.X + MeasureCellText(real, ACol, r, false, false).cx;
        // This extra and the sort extra belong to single cells, so they widen the column only when
        // that cell turns out to be the widest. A cell that meets both conditions gets 22 more.
        if (r == FilterDropDownRow() && FilterDropDownAuto() && DoGetColumnFilter(real)) width += 12;
        if (sortHeaderColumn && r == SortSettings().Row()) width += 10;
        // Replaces the sum built above, so text and extras do not count for a graphic that fills
        // the cell's width. The grid lines and the 2 taken off here are added back by
        // SizeColumnToContent.
        if (graphic && graphic->CellType() != ctEmpty && graphic->CellHAlign() == haFull)
            width = graphicSize.X - 2 * GridLineWidth() - XYOffset().X - 2;
        largest = std::max(largest, width);
    }
    return largest;
}

// The order matters: measure, compare for GrowOnly, let the handler change the width, then clamp.
// The handler sees the unclamped width, and its answer cannot get round the column limits.
void TQuillStringGrid::SizeColumnToContent(int ACol, bool GrowOnly)
{
    if (ACol < 0 || ACol >= ColCount()) return;
    int width = HorzTextMargin() + ContentWidth(ACol) + 2 * GridLineWidth() + 2;
    // Leaves before the handler is called, so OnUpdateColumnSize does not fire for a column that
    // is already wide enough.
    if (GrowOnly && ColWidths(ACol) >= width) return;
    DoUpdateAutoColumnSize(ACol, width);
    SetColWidths(ACol, ClampToMinMax(width, MinColWidth(), MaxColWidth()));
}

void TQuillStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount()) return;
    SizeColumnToContent(ACol, SizeGrowOnly());
    // Padding goes on top of the width the column has after sizing, so the sum has to be clamped a
    // second time.
    if (Padding != 0) SetColWidths(ACol, ClampToMinMax(ColWidths(ACol) + Padding, MinColWidth(), MaxColWidth()));
}

// Passes false for GrowOnly, so columns can shrink here even when SizeGrowOnly() is set, unlike in
// AutoSizeCol.
void TQuillStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int first = DoFixedCols ? 0 : FixedCols();
    // With 6 columns, 1 fixed on the left and 1 on the right, leaving out the fixed ones sizes
    // columns 1 to 4.
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    for (int c = first; c <= last; ++c) {
        SizeColumnToContent(c, false);
        if (Padding != 0) SetColWidths(c, ClampToMinMax(ColWidths(c) + Padding, MinColWidth(), MaxColWidth()));
    }
}

// Takes the tallest cell of the row and adds margins and grid lines once. All displayed columns
// take part, fixed ones included, except those skipped in the loop.
void TQuillStringGrid::SizeRowToContent(int ARow, bool GrowOnly)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    int largest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const int real = RealColIndex(c);
        if (IsYMergedCell(real, ARow) || IsIgnoredColumn(real)) continue;
        const TCellGraphic* graphic = GetCellGraphic(real, ARow);
        const TCellType kind = graphic ? graphic->CellType() : ctEmpty;
        int textHeight = MeasureCellText(real, c, ARow, WordWrap(), false).cy;
        int graphicHeight = GetCellGraphicSize(real, ARow).Y;
        // A graphic stretched to the cell's height has no height of its own to ask for. With text
        // in the cell the text alone decides; without text the default row height keeps the row
        // from collapsing.
        if (kind != ctEmpty && graphic->CellVAlign() == vaFull)
            graphicHeight = GetCellEx(real, ARow).empty() ? DefaultRowHeight() : 0;
        if ((kind == ctDataCheckBox || kind == ctVirtCheckBox) && graphicHeight > 0) textHeight = 0;
        int height = textHeight + graphicHeight;
        if (IsMergedNonBaseCell(real, ARow)) height = 0;
        // Stands last so that it overrides every height worked out above for these kinds.
        if (IsToggleKind(kind)) height = DefaultRowHeight();
        largest = std::max(largest, height);
    }
    // With a margin of 4, a largest cell of 16 and grid lines of 1, the row gets 4 + 16 + 2 = 22,
    // or 24 when XYOffsetTopLeftOnly() holds.
    const int height = VertTextMargin() + largest + 2 * GridLineWidth() + (XYOffsetTopLeftOnly() ? 2 : 0);
    if (GrowOnly && RowHeights(ARow) >= height) return;
    SetRowHeights(ARow, ClampToMinMax(height, MinRowHeight(), MaxRowHeight()));
}

void TQuillStringGrid::AutoSizeRow(int ARow, int Padding)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    SizeRowToContent(ARow, SizeGrowOnly());
    if (Padding != 0) SetRowHeights(ARow, ClampToMinMax(RowHeights(ARow) + Padding, MinRowHeight(), MaxRowHeight()));
}

// The tallest cell decides, and the result is at least 1, so SizeRowToLines always has a line to
// make room for.
int TQuillStringGrid::RowLineCount(int ARow)
{
    if (!MultiLineCells()) return 1;
    int lines = 1;
    for (int c = 0; c < ColCount(); ++c) lines = std::max(lines, LinesInCell(RealColIndex(c), ARow));
    return lines;
}

// Measures the longest single line, not the whole text, and counts UTF-8 characters rather than
// bytes. The inner loop ends because TakeFirstLine takes each line out of text. A grid without
// rows gives 0.
int TQuillStringGrid::MaxCellTextLength(int ACol)
{
    size_t longest = 0;
    for (int r = 0; r < RowCount(); ++r) {
        std::string text;
        GetSaveCellText(ACol, r, text);
        while (!text.empty()) longest = std::max(longest, rtl::Utf8Length(TakeFirstLine(text, MultiLineCells())));
    }
    return static_cast<int>(longest);
}

void TQuillStringGrid::SizeRowToLines(int ARow, int Lines, int Padding)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    TCanvas& canvas = *Canvas();
    TGridDrawState state;
    // The first column after the fixed ones supplies the font for the whole row; when all columns
    // are fixed, the last one does.
    const int col = std::min(FixedCols(), ColCount() - 1);
    // Has to come before TextHeight, which measures with whatever font the canvas holds. The
    // canvas keeps this font afterwards.
    GetFontProperties(col, RealColIndex(col), ARow, state, *canvas.Font(), *canvas.Brush());
    const int h = canvas.TextHeight("gh");
    // Each line gets an eighth of the font height as spacing, in whole numbers: for a height of 16
    // that is 18 a line, so 3 lines with a padding of 4 make 58.
    SetRowHeights(ARow, ClampToMinMax(Padding + Lines * (h + h / 8), MinRowHeight(), MaxRowHeight()));
}

void TQuillStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0) return;
    for (int r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
        // Only the wrapped path measures each cell and respects SizeGrowOnly(). The other path
        // works from the line count and sets the height outright, so rows can shrink there.
        if (WordWrap()) AutoSizeRow(r, Padding);
        else SizeRowToLines(r, RowLineCount(r), Padding);
    }
}

// Works in steps: find the width to fill, scale the columns in proportion, then hand out the
// pixels that rounding leaves over. Column limits are not applied here.
void TQuillStringGrid::AutoFitColumns(bool DoFixedCells)
{
    if (ColCount() == 0) return;
    const bool verticalBar = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    // The bar's width is reserved only if the grid may show a vertical bar and its rows reach
    // below the client area.
    const int s = verticalBar && RowOffset(RowCount()) > ClientHeight() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // This grid draws no border of its own.
    const int b = 0;
    const int first = DoFixedCells ? 0 : FixedCols();
    const int last = DoFixedCells ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    int available = Width();
    // Fixed columns that are left out keep their widths, so the others share only what remains.
    if (!DoFixedCells) {
        for (int c = 0; c < first; ++c) available -= ColWidths(c);
        for (int c = last + 1; c < ColCount(); ++c) available -= ColWidths(c);
    }
    const int n = std::max(0, last - first + 1);
    // The grid lines lower only the scaling factor. They stay part of target, so their pixels come
    // back through rem further down.
    int lines = 0;
    if (Options().Contains(goVertLine)) lines = GridLineWidth() * (ColCount() - FixedCols() - FixedRightCols());
    if (Options().Contains(goFixedVertLine) && DoFixedCells) lines += FixedCols() + FixedRightCols();
    const int target = available - s - b;

    if (ColCount() < 2) {
        SetColWidths(0, Width() - s - 5);
    } else {
        long long sum = 0;
        for (int c = first; c <= last; ++c) sum += ColWidths(c);
        // Columns that already fill the width exactly are left alone, so a repeated call does not
        // shift pixels between them.
        if (target == sum) return;
        // Columns of no width at all cannot be scaled.
        if (sum <= 0) return;
        // Widths of 50, 50 and 100 with a target of 300 and no lines give a factor of 1.5, and so
        // 75, 75 and 150.
        const double f = static_cast<double>(target - lines) / static_cast<double>(sum);
        long long total = 0;
        // The rounded total must be complete before any width is set, because the next loop
        // overwrites the widths it is built from. sum likewise keeps the old total as the divisor.
        for (int c = first; c <= last; ++c) total += RoundHalfEven(ColWidths(c) * f);
        for (int c = first; c <= last; ++c)
            SetColWidths(c, RoundHalfEven(static_cast<double>(ColWidths(c)) * static_cast<double>(total) /
                                          static_cast<double>(sum)));
    }

    long long newTotal = 0;
    for (int c = first; c <= last; ++c) newTotal += ColWidths(c);
    // Can be negative when rounding went up; the even share below is then passed over.
    int rem = static_cast<int>(target - newTotal);
    // A remainder larger than the number of columns is shared first: 7 pixels over 3 columns give
    // 2 each and leave 1.
    if (n >= 2 && rem > n) {
        for (int c = first; c <= last; ++c) SetColWidths(c, ColWidths(c) + rem / n);
        rem %= n;
    }
    int widest = 0;
    for (int c = first + 1; c <= last; ++c)
        if (ColWidths(c) > ColWidths(widest)) widest = c;
    SetColWidths(widest, ColWidths(widest) + rem);
}

void TQuillStringGrid::SizeToCols()
{
    int width = 0;
    for (int c = 0; c < ColCount(); ++c) width += ColWidths(c);
    SetClientWidth(width);
}

void TQuillStringGrid::SizeToRows()
{
    int height = 0;
    for (int r = 0; r < RowCount(); ++r) height += RowHeights(r);
    SetClientHeight(height);
}

void TQuillStringGrid::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    // Scroll bars take room from the client area, so they are switched off before it is set to the
    // sums of widths and heights, and the former setting is put back at the end.
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

// After a stretch every width change stretches the column again.
void TQuillStringGrid::HandleColWidthsChanged()
{
    // Comes first so that the steps after it work with the stretched widths.
    StretchAgain();
    TBaseGrid::HandleColWidthsChanged();
    PointerController().ColSizeFlg = true;
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
}
