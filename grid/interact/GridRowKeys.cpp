// Keys that change rows or jump to the grid's ends: Insert and Delete add
// and remove rows, Home and End go to the first and last column, row or
// cell as Navigation's HomeEndKey says.
#include <algorithm>

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/model/FloatingFooter.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

bool TEditController::InsertRowKey()
{
    bool canInsert = true;
    Owner.DoCanInsertRow(View.Row(), canInsert);
    if (!canInsert) return true;
    int inserted = View.Row();
    if (Prefs().Navigation.InsertPosition() == pInsertAfter) {
        if (Owner.FixedRowAlways() && Owner.FixedRows() == Owner.RowCount()) {
            Owner.InsertGridRow(View.Row());
            inserted = 1;
        } else {
            inserted = View.Row() + 1;
            Owner.InsertGridRow(inserted);
        }
        if (inserted < Owner.RowCount()) Owner.StepToRow(inserted);
    } else {
        // The current row index holds the new row.
        Owner.InsertGridRow(inserted);
        if (View.Row() != inserted) Owner.StepToRow(inserted);
    }
    if (TQuillGridUndoRedo* undo = Owner.UndoRedo()) undo->RegisterRowsInserted(inserted, 1);
    Owner.RaiseAutoInsertRow(inserted);
    FState->GridModified = true;
    Owner.CalcFooter(-1);
    return true;
}

bool TEditController::DeleteRowKey()
{
    if (Owner.RowCount() - Owner.FixedFooters() - Owner.FixedRows() < 1) return false;
    bool canDelete = true;
    Owner.RaiseCanDeleteRow(View.Row(), canDelete);
    if (!canDelete) return true;
    Owner.DoAutoDeleteRow(View.Row());
    if (Prefs().FloatingFooter.Visible() && View.Row() == Owner.RowCount() - 1 && Owner.RowCount() > 1) Owner.StepToRow(Owner.RowCount() - 2);
    Owner.StoreOldCellValue(View.Col(), View.Row());
    FState->GridModified = true;
    Owner.CalcFooter(-1);
    return true;
}

void TEditController::AutoDeleteRow(int ARow)
{
    if (Owner.HasNodes()) {
        if (Owner.GetParentRow(ARow) < 0) Owner.RemoveNormalRow(ARow);
        else Owner.RemoveChildRow(ARow);
    } else if (Owner.RowCount() - Owner.FixedRows() - Owner.FixedFooters() == 1 && !Owner.FixedRowAlways()) {
        // The last normal row is emptied rather than taken away.
        if (TQuillGridUndoRedo* undo = Owner.UndoRedo()) undo->RegisterRowsEmptied(ARow, 1);
        Owner.ClearRows(ARow, 1);
    } else {
        if (TQuillGridUndoRedo* undo = Owner.UndoRedo()) undo->RegisterRowsRemoved(ARow, 1);
        Owner.RemoveRowRange(ARow, 1);
    }
    Owner.RaiseAutoDeleteRow(ARow);
}

// True when Home or End was handled here; false leaves it to the platform.
bool TEditController::HomeEndKey(unsigned short Key, TShiftState Shift)
{
    const bool home = Key == VK_HOME;
    const THomeEndAction action = Prefs().Navigation.HomeEndKey();
    const bool rowSelect = Owner.Options().Contains(goRowSelect);
    if (action == heFirstLastColumn && rowSelect) return false;
    if (action != heFirstLastCell && Owner.FixedRowAlways() && Owner.RowCount() == 1) return false;
    const int lastDataRow = Owner.RowCount() - Owner.FixedFooters() - 1;
    if (action == heFirstLastCell) {
        Owner.FocusCell(home ? Owner.FixedCols() : Owner.ColCount() - 1, home ? Owner.FixedRows() : Owner.RowCount() - 1, true);
        Owner.SnapToBaseCell();
        return true;
    }
    if (action == heFirstLastRow) {
        const int oldRow = View.Row();
        const bool floating = Prefs().FloatingFooter.Visible();
        const int target = home ? Owner.FixedRows() : (floating && Owner.RowCount() > 2 ? Owner.RowCount() - 2 : lastDataRow);
        if (Shift.Contains(ssShift)) {
            const int top = std::min(oldRow, target), bottom = std::max(oldRow, target);
            (void)Owner.MoveCurrent(View.Col(), target, false, true);
            Owner.SetSelection({Owner.FixedCols(), top, Owner.ColCount() - 1, bottom});
            if (Prefs().MouseActions.DisjunctRowSelect()) Owner.UpdateRowSelectFromSelection(false);
        } else {
            Owner.FocusCell(View.Col(), target, true);
            if (Prefs().MouseActions.DisjunctRowSelect()) {
                Owner.ClearRowSelect();
                Owner.UpdateRowSelectFromSelection(false);
            }
        }
        if (!home && (floating || Owner.FixedFooters() > 0)) Owner.SetTopRow(std::max(Owner.FixedRows(), Owner.RowCount() - Owner.VisibleRowCount()));
        Owner.SnapToBaseCell();
        return true;
    }
    if (Shift.Contains(ssShift)) {
        const int edge = home ? Owner.FixedCols() : Owner.ColCount() - Owner.FixedRightCols() - 1;
        Owner.SetSelection({std::min(View.Col(), edge), View.Row(), std::max(View.Col(), edge), View.Row()});
        Owner.RepaintRow(View.Row());
        return true;
    }
    if (home) {
        Owner.FocusCell(Owner.EffectiveFixedCols(), View.Row(), true);
        Owner.SetLeftCol(Owner.EffectiveFixedCols());
    } else {
        Owner.FocusCell(Owner.ColCount() - 1, View.Row(), true);
        Owner.SetLeftCol(std::max(Owner.FixedCols(), Owner.ColCount() - Owner.VisibleColCount()));
    }
    Owner.SnapToBaseCell();
    return true;
}

void TEditController::AppendRowOnArrowDown()
{
    bool canAdd = true;
    Owner.DoCanAddRow(canAdd);
    if (!canAdd) return;
    const bool floating = Prefs().FloatingFooter.Visible();
    if (floating) {
        // The floating footer's row stays last: its texts move to the new last row.
        const int last = Owner.RowCount() - 1;
        std::vector<std::string> footer(static_cast<std::size_t>(Owner.TotalColCount()));
        for (int c = 0; c < Owner.TotalColCount(); ++c) footer[static_cast<std::size_t>(c)] = Owner.GetGridCell(c, last);
        Owner.AppendRow();
        Owner.ClearRows(last, 1);
        for (int c = 0; c < Owner.TotalColCount(); ++c) Owner.SetGridCell(c, last + 1, footer[static_cast<std::size_t>(c)]);
    } else {
        Owner.AppendRow();
        Owner.ClearRows(Owner.RowCount() - 1, 1);
    }
    if (floating || Owner.FixedFooters() > 0) Owner.StepToRow(View.Row() + 1);
    if (floating) Owner.CalcFooter(-1);
    Owner.RaiseAutoAddRow(Owner.RowCount() - Owner.FixedFooters() - 1);
}

} // namespace grid
