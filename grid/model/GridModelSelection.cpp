// Which cells the grid's selection holds: the cells, rows or columns picked
// one by one when the grid selects that way, otherwise its rectangle.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <utility>

namespace grid {

namespace {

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

bool TGridModel::CellInSelection(const TSelectionState& State, int ACol, int ARow) const
{
    if (State.Cells) return FCellSelect.Contains(ACol, ARow);
    return InRect(Ordered(State.Rect), ACol, ARow);
}

bool TGridModel::IsSelected(const TSelectionState& State, int ACol, int ARow, int FlagRow) const
{
    if (State.Cells) return FCellSelect.Contains(ACol, ARow);
    if (State.Rows) return FRowSelect.Get(FlagRow);
    if (State.Cols) return FColSelect.Get(ACol);
    return InRect(Ordered(State.Rect), ACol, ARow);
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
    return {s.Left + Index % width, s.Top + Index / width};
}

int TGridModel::SelectedRow(const TSelectionState& State, int Index) const
{
    if (State.Rows) {
        const std::vector<int>& rows = FRowSelect.InFlagOrder();
        return Index >= 0 && Index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(Index)] : -1;
    }
    const TRect s = Ordered(State.Rect);
    return Index >= 0 && s.Top + Index <= s.Bottom ? s.Top + Index : -1;
}

} // namespace grid
