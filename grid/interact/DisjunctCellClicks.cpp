// Clicks that build a selection of separate cells: a plain click starts it
// over, Ctrl+click adds or takes away a cell, Shift+click adds the cells of
// the block it extends to.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/PointerOwner.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

bool KeyHeld(TShiftState Shift, TShiftStateValue Flag, unsigned short Key)
{
    return Shift.Contains(Flag) || GetKeyState(Key) < 0;
}

} // namespace

// A press without Ctrl on a data cell forgets the cells selected so far.
void TPointerController::DisjunctCellPress(TShiftState Shift, int X, int Y)
{
    if (!G.MouseActions().DisjunctCellSelect() || KeyHeld(Shift, ssCtrl, VK_CONTROL)) return;
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < G.FixedCols() || cell.Y < G.FixedRows()) return;
    Owner.ClearDisjunctCells();
    G.Invalidate();
}

void TPointerController::DisjunctCellRelease(TShiftState Shift, int X, int Y)
{
    if (!G.MouseActions().DisjunctCellSelect()) return;
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const bool ctrl = KeyHeld(Shift, ssCtrl, VK_CONTROL), shift = KeyHeld(Shift, ssShift, VK_SHIFT);
    const TPoint base = G.BaseCell(cell.X, cell.Y);
    if (base.X < G.FixedCols() || base.Y < G.FixedRows()) {
        // A fixed cell never joins the list; a plain click on one empties it.
        if (!ctrl && cell.X >= G.FixedCols() && cell.Y >= G.FixedRows()) {
            Owner.ClearDisjunctCells();
            G.Invalidate();
        }
        return;
    }
    bool canSelect = true;
    if (G.OnSelectCell) G.OnSelectCell(&G, base.X, base.Y, canSelect);
    if (!canSelect) return;
    if (shift) {
        G.SetSelectedCells(cell.X, cell.Y, true);
    } else if (ctrl) {
        G.SetSelectedCells(base.X, base.Y, !G.SelectedCells(base.X, base.Y));
    } else {
        Owner.ClearDisjunctCells();
        G.Invalidate();
        G.SetSelectedCells(base.X, base.Y, true);
    }
    // A dragged or extended block joins the list whole.
    const TGridRect s = G.Selection();
    const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    if (left == right && top == bottom) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (c >= G.FixedCols() && r >= G.FixedRows()) G.SetSelectedCells(c, r, true);
}

} // namespace grid
