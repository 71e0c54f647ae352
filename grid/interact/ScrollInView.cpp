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
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= Owner.Layout.ColCount() || RowIndex >= Owner.Layout.RowCount())
        return;
    int left = View.LeftCol();
    int top = View.TopRow();
    if (ColIndex < View.LeftCol() || ColIndex >= View.LeftCol() + Owner.Layout.VisibleColCount()) {
        Owner.Steps.SetCol(ColIndex);
        left = std::max(ColIndex - Owner.Layout.VisibleColCount() / 2, Owner.Layout.FixedCols());
    }
    if (RowIndex < View.TopRow() || RowIndex >= View.TopRow() + Owner.Layout.VisibleRowCount()) {
        Owner.Steps.StepToRow(RowIndex);
        top = std::max(RowIndex - Owner.Layout.VisibleRowCount() / 2, Owner.Layout.FixedRows());
    }
    left = std::min(left, Owner.Layout.ColCount() - Owner.Layout.VisibleColCount() + 1);
    if (Owner.Layout.FixedCols() + Owner.Layout.VisibleColCount() < Owner.Layout.ColCount())
        Owner.Base.SetLeftCol(left);
    top = std::min(top, Owner.Layout.RowCount() - Owner.Layout.VisibleRowCount() + 1);
    if (Owner.Layout.FixedRows() + Owner.Layout.VisibleRowCount() < Owner.Layout.RowCount()) {
        Owner.Steps.SetTopRow(top);
        ScrollRowAboveSearchFooter(RowIndex);
    }
}

void TPointerController::ScrollRowAboveSearchFooter(int RowIndex)
{
    const int usable = Owner.Geometry.HeightAboveSearchFooter();
    if (usable < 0) return;
    // One row at a time until the row ends above the panel or the view is at its end.
    for (int guard = Owner.Layout.RowCount(); guard > 0 && Owner.Layout.CellRect(0, RowIndex).Bottom > usable;
         --guard) {
        const int top = View.TopRow();
        Owner.Steps.SetTopRow(top + 1);
        if (View.TopRow() == top) break;
    }
}

} // namespace grid
