// Which cells the grid's selection holds: the cells, rows or columns picked
// one by one when the grid selects that way, otherwise its rectangle.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace grid {

namespace {

// Works on a copy, so the caller's State.Rect keeps its corners as they were.
TRect Ordered(TRect R)
{
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    return R;
}

bool InRect(const TRect& R, int ACol, int ARow)
{
    return ACol >= R.Left && ACol <= R.Right && ARow >= R.Top && ARow <= R.Bottom;
}

} // namespace

// Picked rows and columns play no part here: unless cells are picked one by one, the rectangle
// decides, even where IsSelected would ask the row or column flags.
bool TGridModel::CellInSelection(const TSelectionState& State, int ACol, int ARow) const
{
    if (State.Cells) return FCellSelect.Contains(ACol, ARow);
    return InRect(Ordered(State.Rect), ACol, ARow);
}

// The first mode set in State decides, cells before rows before columns. FlagRow must already be
// an index into the row flags, while ARow is a display row.
bool TGridModel::IsSelected(const TSelectionState& State, int ACol, int ARow, int FlagRow) const
{
    if (State.Cells) return FCellSelect.Contains(ACol, ARow);
    if (State.Rows) return FRowSelect.Get(FlagRow);
    if (State.Cols) return FColSelect.Get(ACol);
    return InRect(Ordered(State.Rect), ACol, ARow);
}

bool TGridModel::IsSelectedCell(const TSelectionState& State, int ACol, int ARow, TPoint FirstCell,
                                bool ByReal) const
{
    if (ACol < FirstCell.X || ARow < FirstCell.Y) return false;
    // Only the row mode reads FlagRow, so the display row is turned into a real one just for that
    // mode.
    return IsSelected(State, ACol, ARow, State.Rows ? RowFlagIndex(ARow, ByReal) : ARow);
}

int TGridModel::PickedRowCount(const TSelectionState& State, int ShownRows) const
{
    // Flags kept by real row can lie beyond the number of shown rows, so the hidden ones widen the
    // range: 8 shown and 2 hidden rows count flags below 10.
    if (State.Rows) return FRowSelect.FlaggedBelow(ShownRows + FRows.HiddenCount());
    // The absolute difference serves corners in either order: 7 and 3 give 5 rows.
    return std::abs(State.Rect.Top - State.Rect.Bottom) + 1;
}

int TGridModel::SelectedCellCount(const TSelectionState& State) const
{
    if (State.Cells) return FCellSelect.Count();
    const TRect s = Ordered(State.Rect);
    return (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
}

TPoint TGridModel::SelectedCell(const TSelectionState& State, int Index) const
{
    if (State.Cells) return FCellSelect.Item(Index);
    // The cells of the rectangle count row by row.
    const TRect s = Ordered(State.Rect);
    const int width = s.Right - s.Left + 1;
    if (Index < 0 || Index >= SelectedCellCount(State)) return {-1, -1};
    // For columns 2 to 4 from row 5 the width is 3, so Index 4 gives column 2 + 1 = 3 and row 5 +
    // 1 = 6.
    return {s.Left + Index % width, s.Top + Index / width};
}

int TGridModel::SelectedRow(const TSelectionState& State, int Index) const
{
    if (State.Rows) {
        const std::vector<int>& rows = FRowSelect.InFlagOrder();
        // The entry is returned as the flags hold it, without being turned back into a display
        // row.
        return Index >= 0 && Index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(Index)] : -1;
    }
    const TRect s = Ordered(State.Rect);
    return Index >= 0 && s.Top + Index <= s.Bottom ? s.Top + Index : -1;
}

bool TGridModel::RowInSelection(const TSelectionState& State, int ARow) const
{
    if (State.Rows) return FRowSelect.Get(ARow);
    const TRect s = Ordered(State.Rect);
    return ARow >= s.Top && ARow <= s.Bottom;
}

std::string TGridModel::SelectionText(const TSelectionState& State, int FirstRow, int RowCount, bool ByReal,
                                      const TCellTextAppender& AppendCell) const
{
    // The columns come from the rectangle even when the rows are picked by their flags.
    const TRect s = Ordered(State.Rect);
    // The rows are gathered first so that the loop below knows whether another one follows.
    std::vector<int> rows;
    if (State.Rows) {
        for (int r = FirstRow; r < RowCount; ++r)
            if (FRowSelect.Get(RowFlagIndex(r, ByReal))) rows.push_back(r);
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r) rows.push_back(r);
    }
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = s.Left; c <= s.Right; ++c) {
            if (c > s.Left) text += '\t';
            AppendCell(c, rows[i], text);
        }
        // Line breaks stand only between rows, so the text has none at its end and a single cell
        // gives just its own text.
        if (i + 1 < rows.size()) text += "\r\n";
    }
    return text;
}

int TGridModel::SelectedRowCount(const TSelectionState& State, const TMergeSpan& Span) const
{
    if (State.Rows) return FRowSelect.FlaggedCount();
    const TRect& s = State.Rect;
    const std::optional<TPoint> top = Span(s.Left, s.Top);
    // The selection ends inside the merged cell, so the whole merge counts. With Top 2 and Y 3 the
    // merge covers rows 2 to 5, and a Bottom of 3 still gives 4 rows.
    if (top && s.Bottom < s.Top + top->Y) return top->Y + 1;
    // The bottom cell is asked only when the top one is not merged. With Top 2, Bottom 6 and a Y
    // of 1 there, the count is 4 + 1 + 1 = 6.
    if (const std::optional<TPoint> bottom = top ? std::nullopt : Span(s.Left, s.Bottom))
        return std::abs(s.Top - s.Bottom) + bottom->Y + 1;
    return std::abs(s.Top - s.Bottom) + 1;
}

int TGridModel::SelectedColCount(const TSelectionState& State, const TMergeSpan& Span) const
{
    if (State.Cols) return FColSelect.FlaggedCount();
    const TRect& s = State.Rect;
    const std::optional<TPoint> left = Span(s.Left, s.Top);
    // The column form of the same rule, with X as the further columns of the merge: Left 1, Right
    // 2 and X 2 give 3 columns.
    if (left && s.Right < s.Left + left->X) return left->X + 1;
    if (const std::optional<TPoint> right = left ? std::nullopt : Span(s.Right, s.Top))
        return std::abs(s.Left - s.Right) + right->X + 1;
    return std::abs(s.Left - s.Right) + 1;
}

} // namespace grid
