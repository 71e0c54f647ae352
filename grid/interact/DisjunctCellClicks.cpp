// Clicks that build a selection of separate cells, rows or columns: a plain
// click starts it over, Ctrl+click adds or takes away a cell (row, column),
// Shift+click adds the cells (rows) of the block it extends to.
#include "grid/NodeRows.h"
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <utility>

#include "grid/interact/PointerOwner.h"
#include "grid/model/GridModel.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

bool KeyHeld(TShiftState Shift, TShiftStateValue Flag, unsigned short Key)
{
    // GetKeyState returns a negative value while the key is down. Either source is enough, so a
    // key missing from the event's shift state still counts.
    return Shift.Contains(Flag) || GetKeyState(Key) < 0;
}

// Where a display row's disjunct flag is kept: by real row with RowSelectPersistent.
int RowFlag(const TPointerRoles& Owner, const TMouseActions& Actions, int ARow)
{
    return Actions.RowSelectPersistent() ? Owner.Layout.RealRowIndex(ARow) : ARow;
}

} // namespace

bool TPointerController::PicksCell(TShiftState Shift)
{
    return Prefs().MouseActions.DisjunctCellSelect() && KeyHeld(Shift, ssCtrl, VK_CONTROL);
}

// A press without Ctrl on a data cell forgets the cells selected so far.
void TPointerController::DisjunctCellPress(TShiftState Shift, int X, int Y)
{
    // With Ctrl held the list must survive until the release, which adds or removes the one cell.
    // Shift alone does not protect it: the list is cleared here and the release then adds the
    // extended block.
    if (!Prefs().MouseActions.DisjunctCellSelect() || KeyHeld(Shift, ssCtrl, VK_CONTROL)) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows()) return;
    Owner.Model.CellSelect().Clear();
    Owner.Repaints.Invalidate();
}

// Applies the click to the cell under the pointer first and then adds the grid's selected block if
// it spans more than one cell.
void TPointerController::DisjunctCellRelease(TShiftState Shift, int X, int Y)
{
    if (!Prefs().MouseActions.DisjunctCellSelect()) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    // Shift is tested before Ctrl further down, so Ctrl+Shift+click adds and never takes away.
    const bool ctrl = KeyHeld(Shift, ssCtrl, VK_CONTROL), shift = KeyHeld(Shift, ssShift, VK_SHIFT);
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    if (base.X < Owner.Layout.FixedCols() || base.Y < Owner.Layout.FixedRows()) {
        // A fixed cell never joins the list; a plain click on one empties it.
        if (!ctrl && cell.X >= Owner.Layout.FixedCols() && cell.Y >= Owner.Layout.FixedRows()) {
            // Reached for a cell in the data area whose merged area has its base in a fixed row or
            // column.
            Owner.Model.CellSelect().Clear();
            Owner.Repaints.Invalidate();
        }
        return;
    }
    bool canSelect = true;
    // A handler that refuses the cell ends the release here, so the block is not added either.
    Owner.CellEvents.RaiseSelectCell(base.X, base.Y, canSelect);
    if (!canSelect) return;
    // A merged area is picked as one cell, by its base cell, whichever of its cells is clicked.
    if (shift) {
        Owner.Marks.SetSelectedCells(base.X, base.Y, true);
    } else if (ctrl) {
        Owner.Marks.SetSelectedCells(base.X, base.Y, !Owner.Model.CellInSelection(SelectionState(), base.X, base.Y));
    } else {
        Owner.Model.CellSelect().Clear();
        Owner.Repaints.Invalidate();
        Owner.Marks.SetSelectedCells(base.X, base.Y, true);
    }
    // A dragged or extended block joins the list whole.
    const TGridRect s = View.Selection();
    const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    // A single cell was settled above. Going on would set it to true again and undo a Ctrl+click
    // that had just taken it away.
    if (left == right && top == bottom) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // Several cells of the block can share one base cell, so the flag is set to true
            // rather than toggled; toggling would depend on how many of them lie in the block.
            const TPoint b = Owner.Layout.BaseCell(c, r);
            if (b.X >= Owner.Layout.FixedCols() && b.Y >= Owner.Layout.FixedRows())
                Owner.Marks.SetSelectedCells(b.X, b.Y, true);
        }
}

// Clears old picks for a plain press and notes in FDeselectState whether the pressed row or column
// was already picked. The decision must be made now, because by the release the grid's selection
// has changed; DisjunctLineRelease acts on it.
void TPointerController::DisjunctLinePress(TShiftState Shift, int X, int Y)
{
    FDeselectState = false;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const TMouseActions& actions = Prefs().MouseActions;
    const bool ctrl = KeyHeld(Shift, ssCtrl, VK_CONTROL);
    // Column 0 is left out with HotmailRowSelect, and Shift is left out because DisjunctShiftRows
    // extends the block instead.
    if (actions.DisjunctRowSelect() && cell.Y >= Owner.Layout.FixedRows() &&
        !(cell.X == 0 && actions.HotmailRowSelect()) && !KeyHeld(Shift, ssShift, VK_SHIFT)) {
        if (ctrl || actions.DisjunctRowSelectNoCtrl()) {
            // Only a row already picked is taken away, at the release.
            FDeselectState = Owner.Model.RowInSelection(SelectionState(), RowFlag(Owner, Prefs().MouseActions, cell.Y));
        } else if (!KeyHeld(Shift, ssAlt, VK_MENU)) {
            // A plain press starts the picks over; holding Alt keeps them.
            Owner.Marks.ClearRowSelect();
        }
    }
    if (actions.DisjunctColSelect() && cell.X >= Owner.Layout.FixedCols()) {
        // Rows and columns share the one flag, so what the row test found is kept.
        if (ctrl) FDeselectState = FDeselectState || Owner.Model.ColSelect().Get(cell.X);
        else Owner.Marks.ClearColSelect();
    }
}

// Stretches the selection from the top left corner of Before to the pressed cell, in either
// direction. With Before starting at column 1, row 5 and a press on column 3, row 2, columns 1 to
// 3 and rows 2 to 5 are selected.
void TPointerController::DisjunctShiftRows(TShiftState Shift, TGridRect Before)
{
    const TGridCoord cell = FPressCell;
    if (!Prefs().MouseActions.DisjunctRowSelect() || !KeyHeld(Shift, ssShift, VK_SHIFT) || cell.X < 0 ||
        cell.Y < Owner.Layout.FixedRows() || (cell.X == 0 && Prefs().MouseActions.HotmailRowSelect()))
        return;
    Owner.Base.SetSelection({std::min(cell.X, Before.Left), std::min(cell.Y, Before.Top),
                              std::max(cell.X, Before.Left), std::max(cell.Y, Before.Top)});
}

void TPointerController::DisjunctLineRelease(int X, int Y)
{
    // Taken and cleared in one step before the early return, so a release outside the cells cannot
    // leave the flag for a later click.
    const bool deselect = std::exchange(FDeselectState, false);
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    const TMouseActions& actions = Prefs().MouseActions;
    if (actions.DisjunctRowSelect() && !(cell.X == 0 && grid::IsNode(Owner.Base, cell.Y))) {
        if (!(cell.X == 0 && actions.HotmailRowSelect())) Owner.Marks.UpdateRowSelectFromSelection(false);
        if (deselect && cell.Y >= Owner.Layout.FixedRows() &&
            cell.Y < Owner.Layout.RowCount() - Owner.Layout.FixedFooters()) {
            // Comes after the update from the selection, which could otherwise pick the pressed
            // row again. The column part below keeps the same order.
            Owner.Marks.SetRowSelect(RowFlag(Owner, Prefs().MouseActions, cell.Y), false);
            if (actions.HotmailRowSelect()) Owner.Repaints.InvalidateCell(0, 0);
            Owner.Repaints.InvalidateGridRect({Owner.Layout.FixedCols(), cell.Y, Owner.Layout.ColCount() - 1, cell.Y});
        }
    }
    SelectGroupAt(X, Y);
    if (actions.DisjunctColSelect()) {
        Owner.Marks.UpdateColSelectFromSelection(false);
        if (deselect && cell.X >= Owner.Layout.FixedCols() &&
            cell.X < Owner.Layout.ColCount() - Owner.Layout.FixedRightCols()) {
            Owner.Marks.SetColSelect(cell.X, false);
            Owner.Repaints.InvalidateGridRect({cell.X, Owner.Layout.FixedRows(), cell.X, Owner.Layout.RowCount() - 1});
        }
    }
}

// With Ctrl, or when no Ctrl is needed, the row is toggled. Otherwise it becomes the only picked
// row, except when it is one of several picked rows and there is a popup menu: then the picks
// stay, so the menu can act on all of them.
void TPointerController::DisjunctRightPress(TShiftState Shift, int ARow)
{
    const TMouseActions& actions = Prefs().MouseActions;
    if (!actions.DisjunctRowSelect()) return;
    const int row = RowFlag(Owner, Prefs().MouseActions, ARow);
    const bool picked = Owner.Model.RowInSelection(SelectionState(), row);
    if (KeyHeld(Shift, ssCtrl, VK_CONTROL) || actions.DisjunctRowSelectNoCtrl()) {
        Owner.Marks.SetRowSelect(row, !picked);
    } else if (!(picked && Owner.Model.PickedRowCount(SelectionState(), Owner.Layout.RowCount()) > 1 && Owner.Control.PopupMenu())) {
        Owner.Marks.ClearRowSelect();
        Owner.Marks.SetRowSelect(row, true);
    }
    Owner.Repaints.Invalidate();
}

// Returns true when the release was dealt with here, including the call to the framework. False
// leaves that to the caller, though the row picks may already have been cleared.
bool TPointerController::DisjunctClickRelease(TShiftState Shift, int X, int Y)
{
    const TMouseActions& actions = Prefs().MouseActions;
    if (!actions.DisjunctRowSelect()) return false;
    const bool ctrl = KeyHeld(Shift, ssCtrl, VK_CONTROL);
    // Clearing comes before the toggle, so without Ctrl the click starts from an empty list
    // instead of adding to the old one.
    if (!ctrl) Owner.Marks.ClearRowSelect();
    if (!ctrl && !actions.DisjunctRowSelectNoCtrl()) return false;
    const int row = Owner.Layout.CellAt(X, Y).Y;
    const int flag = RowFlag(Owner, Prefs().MouseActions, row);
    Owner.Marks.SetRowSelect(flag, !Owner.Model.RowInSelection(SelectionState(), flag));
    Owner.Repaints.InvalidateGridRect({Owner.Layout.FixedCols(), row, Owner.Layout.ColCount() - 1, row});
    // The framework is told that Ctrl is down whatever the real key state, also when the row was
    // toggled without it.
    Owner.Framework.FrameworkMouseUp(mbLeft, TShiftState{ssCtrl}, X, Y);
    return true;
}

void TPointerController::SelectGroupAt(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (!Prefs().Grouping.AutoSelectGroup() || cell.X <= 0 || cell.Y < Owner.Layout.FixedRows() ||
        !grid::IsNode(Owner.Base, cell.Y) || grid::NodeState(Owner.Base, cell.Y))
        return;
    // NodeSpan counts the node's own row as well: a span of 4 at row 5 means 3 children, rows 6 to
    // 8. The last row is limited to the end of the grid.
    const int children = grid::NodeSpan(Owner.Base, cell.Y) - 1;
    const int last = std::min(cell.Y + children, Owner.Layout.RowCount() - 1);
    if (Prefs().MouseActions.DisjunctRowSelect()) {
        // Only the children are picked here; the node's own row is left as it is, whereas the
        // block selected in the other branch includes it.
        for (int r = cell.Y + 1; r <= last; ++r)
            Owner.Marks.SetRowSelect(RowFlag(Owner, Prefs().MouseActions, r), true);
        Owner.Repaints.Invalidate();
    } else {
        Owner.Base.SetSelection({Owner.Layout.FixedCols(), cell.Y, Owner.Layout.ColCount() - 1, last});
    }
}

} // namespace grid
