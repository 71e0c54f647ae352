// A cell scrolled into view: the current cell follows it out of view and
// the view centres on it, within the columns and rows it may scroll over.
// The search footer's panel covers the bottom of the cells, so a row it
// would hide is scrolled up above it.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/interact/PointerOwner.h"

namespace grid {

void TPointerController::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= Owner.ColCount() || RowIndex >= Owner.RowCount()) return;
    int left = View.LeftCol();
    int top = View.TopRow();
    if (ColIndex < View.LeftCol() || ColIndex >= View.LeftCol() + Owner.VisibleColCount()) {
        Owner.SetCol(ColIndex);
        left = std::max(ColIndex - Owner.VisibleColCount() / 2, Owner.FixedCols());
    }
    if (RowIndex < View.TopRow() || RowIndex >= View.TopRow() + Owner.VisibleRowCount()) {
        Owner.StepToRow(RowIndex);
        top = std::max(RowIndex - Owner.VisibleRowCount() / 2, Owner.FixedRows());
    }
    left = std::min(left, Owner.ColCount() - Owner.VisibleColCount() + 1);
    if (Owner.FixedCols() + Owner.VisibleColCount() < Owner.ColCount()) Owner.SetLeftCol(left);
    top = std::min(top, Owner.RowCount() - Owner.VisibleRowCount() + 1);
    if (Owner.FixedRows() + Owner.VisibleRowCount() < Owner.RowCount()) {
        Owner.SetTopRow(top);
        ScrollRowAboveSearchFooter(RowIndex);
    }
}

void TPointerController::ScrollRowAboveSearchFooter(int RowIndex)
{
    const int usable = Owner.HeightAboveSearchFooter();
    if (usable < 0) return;
    // One row at a time until the row ends above the panel or the view is at its end.
    for (int guard = Owner.RowCount(); guard > 0 && Owner.CellRect(0, RowIndex).Bottom > usable; --guard) {
        const int top = View.TopRow();
        Owner.SetTopRow(top + 1);
        if (View.TopRow() == top) break;
    }
}

} // namespace grid
