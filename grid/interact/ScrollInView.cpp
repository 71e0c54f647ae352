// A cell scrolled into view: the current cell follows it out of view and
// the view centres on it, within the columns and rows it may scroll over.
// The search footer's panel covers the bottom of the cells, so a row it
// would hide is scrolled up above it.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/PointerOwner.h"

namespace grid {

void TPointerController::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= G.ColCount() || RowIndex >= G.RowCount()) return;
    int left = G.LeftCol();
    int top = G.TopRow();
    if (ColIndex < G.LeftCol() || ColIndex >= G.LeftCol() + G.VisibleColCount()) {
        G.SetCol(ColIndex);
        left = std::max(ColIndex - G.VisibleColCount() / 2, G.FixedCols());
    }
    if (RowIndex < G.TopRow() || RowIndex >= G.TopRow() + G.VisibleRowCount()) {
        Owner.StepToRow(RowIndex);
        top = std::max(RowIndex - G.VisibleRowCount() / 2, G.FixedRows());
    }
    left = std::min(left, G.ColCount() - G.VisibleColCount() + 1);
    if (G.FixedCols() + G.VisibleColCount() < G.ColCount()) G.SetLeftCol(left);
    top = std::min(top, G.RowCount() - G.VisibleRowCount() + 1);
    if (G.FixedRows() + G.VisibleRowCount() < G.RowCount()) {
        G.SetTopRow(top);
        ScrollRowAboveSearchFooter(RowIndex);
    }
}

void TPointerController::ScrollRowAboveSearchFooter(int RowIndex)
{
    const int usable = Owner.HeightAboveSearchFooter();
    if (usable < 0) return;
    // One row at a time until the row ends above the panel or the view is at its end.
    for (int guard = G.RowCount(); guard > 0 && G.CellRect(0, RowIndex).Bottom > usable; --guard) {
        const int top = G.TopRow();
        G.SetTopRow(top + 1);
        if (G.TopRow() == top) break;
    }
}

} // namespace grid
