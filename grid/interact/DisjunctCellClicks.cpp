// Clicks that build a selection of separate cells, rows or columns: a plain
// click starts it over, Ctrl+click adds or takes away a cell (row, column),
// Shift+click adds the cells (rows) of the block it extends to.
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <utility>

#include "grid/QuillGrid.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

bool KeyHeld(TShiftState Shift, TShiftStateValue Flag, unsigned short Key)
{
    return Shift.Contains(Flag) || GetKeyState(Key) < 0;
}

// Where a display row's disjunct flag is kept: by real row with RowSelectPersistent.
int RowFlag(TQuillStringGrid& G, int ARow)
{
    return G.MouseActions().RowSelectPersistent() ? G.RealRowIndex(ARow) : ARow;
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

void TPointerController::DisjunctLinePress(TShiftState Shift, int X, int Y)
{
    FDeselectState = false;
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const TMouseActions& actions = G.MouseActions();
    const bool ctrl = KeyHeld(Shift, ssCtrl, VK_CONTROL);
    if (actions.DisjunctRowSelect() && cell.Y >= G.FixedRows() && !(cell.X == 0 && actions.HotmailRowSelect()) &&
        !KeyHeld(Shift, ssShift, VK_SHIFT)) {
        if (ctrl || actions.DisjunctRowSelectNoCtrl()) {
            // Only a row already picked is taken away, at the release.
            FDeselectState = G.RowSelect(RowFlag(G, cell.Y));
        } else if (!KeyHeld(Shift, ssAlt, VK_MENU)) {
            G.ClearRowSelect();
        }
    }
    if (actions.DisjunctColSelect() && cell.X >= G.FixedCols()) {
        if (ctrl) FDeselectState = FDeselectState || G.ColSelect(cell.X);
        else G.ClearColSelect();
    }
}

void TPointerController::DisjunctShiftRows(TShiftState Shift, TGridRect Before)
{
    const TGridCoord cell = FPressCell;
    if (!G.MouseActions().DisjunctRowSelect() || !KeyHeld(Shift, ssShift, VK_SHIFT) || cell.X < 0 ||
        cell.Y < G.FixedRows() || (cell.X == 0 && G.MouseActions().HotmailRowSelect()))
        return;
    G.SetSelection({std::min(cell.X, Before.Left), std::min(cell.Y, Before.Top), std::max(cell.X, Before.Left),
                    std::max(cell.Y, Before.Top)});
}

void TPointerController::DisjunctLineRelease(int X, int Y)
{
    const bool deselect = std::exchange(FDeselectState, false);
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const TMouseActions& actions = G.MouseActions();
    if (actions.DisjunctRowSelect() && !(cell.X == 0 && G.IsNode(cell.Y))) {
        if (!(cell.X == 0 && actions.HotmailRowSelect())) Owner.UpdateRowSelectFromSelection(false);
        if (deselect && cell.Y >= G.FixedRows() && cell.Y < G.RowCount() - G.FixedFooters()) {
            G.SetRowSelect(RowFlag(G, cell.Y), false);
            if (actions.HotmailRowSelect()) G.InvalidateCell(0, 0);
            G.InvalidateGridRect({G.FixedCols(), cell.Y, G.ColCount() - 1, cell.Y});
        }
    }
    SelectGroupAt(X, Y);
    if (actions.DisjunctColSelect()) {
        Owner.UpdateColSelectFromSelection(false);
        if (deselect && cell.X >= G.FixedCols() && cell.X < G.ColCount() - G.FixedRightCols()) {
            G.SetColSelect(cell.X, false);
            G.InvalidateGridRect({cell.X, G.FixedRows(), cell.X, G.RowCount() - 1});
        }
    }
}

void TPointerController::SelectGroupAt(int X, int Y)
{
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (!G.Grouping().AutoSelectGroup() || cell.X <= 0 || cell.Y < G.FixedRows() || !G.IsNode(cell.Y) ||
        G.GetNodeState(cell.Y))
        return;
    const int children = G.GetNodeSpan(cell.Y) - 1;
    const int last = std::min(cell.Y + children, G.RowCount() - 1);
    if (G.MouseActions().DisjunctRowSelect()) {
        for (int r = cell.Y + 1; r <= last; ++r) G.SetRowSelect(RowFlag(G, r), true);
        G.Invalidate();
    } else {
        G.SetSelection({G.FixedCols(), cell.Y, G.ColCount() - 1, last});
    }
}

} // namespace grid
