// The parts of a string grid a change repaints.
#include "grid/paint/CellRepaints.h"

#include <algorithm>

#include "grid/QuillGrid.h"

namespace grid {

void TCellRepaints::Row(int ARow)
{
    const TRect first = G.CellRect(0, ARow);
    // Held to the last column: LeftCol 5 with 8 visible gives 13, but 9 in a grid of 10 columns.
    const TRect last = G.CellRect(std::min(G.LeftCol() + G.VisibleColCount(), G.ColCount() - 1), ARow);
    const TRect r{first.Left, first.Top, last.Right, last.Bottom};
    G.InvalidateRect(&r, true);
}

void TCellRepaints::Col(int ACol)
{
    // Starts at TopRow, so unlike Row, which starts at column 0, this does not take in the fixed
    // cells.
    const TRect first = G.CellRect(ACol, G.TopRow());
    const TRect last = G.CellRect(ACol, std::min(G.TopRow() + G.VisibleRowCount(), G.RowCount() - 1));
    const TRect r{first.Left, first.Top, last.Right, last.Bottom};
    G.InvalidateRect(&r, true);
}

void TCellRepaints::Rect(const TRect& R)
{
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0) return;
    const TRect first = G.CellRect(R.Left, R.Top);
    const TRect last = G.CellRect(std::min(R.Right, G.VisibleColCount() + G.FixedCols()), R.Bottom);
    // An empty corner would shrink the union to the other corner's cell and leave the rest stale.
    if (first.IsEmpty() || last.IsEmpty()) {
        G.Invalidate();
        return;
    }
    const TRect r = UnionRect(first, last);
    G.InvalidateRect(&r, true);
}

void TCellRepaints::ActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol)
{
    HeadersOf(OldCol, OldRow);
    // The new cell arrives row first, the old one column first; HeadersOf takes the column first.
    HeadersOf(NewCol, NewRow);
}

void TCellRepaints::HeadersOf(int ACol, int ARow)
{
    // A negative index stands for no cell and is skipped.
    if (G.FixedRows() > 0 && ACol >= 0) G.RepaintCell(ACol, G.FixedRows() - 1);
    if (G.FixedCols() > 0 && ARow >= 0) G.RepaintCell(G.FixedCols() - 1, ARow);
}

} // namespace grid
