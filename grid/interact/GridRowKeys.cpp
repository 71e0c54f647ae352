// Keys that change rows or jump to the grid's ends: Insert and Delete add
// and remove rows, Home and End go to the first and last column, row or
// cell as Navigation's HomeEndKey says.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/model/FloatingFooter.h"

namespace grid {

bool TEditController::InsertRowKey()
{
    bool canInsert = true;
    G.DoCanInsertRow(G.Row(), canInsert);
    if (!canInsert) return true;
    int inserted = G.Row();
    if (G.Navigation().InsertPosition() == pInsertAfter) {
        if (G.FixedRowAlways() && G.FixedRows() == G.RowCount()) {
            G.InsertGridRow(G.Row());
            inserted = 1;
        } else {
            inserted = G.Row() + 1;
            G.InsertGridRow(inserted);
        }
        if (inserted < G.RowCount()) FOwner->StepToRow(inserted);
    } else {
        // The current row index holds the new row.
        G.InsertGridRow(inserted);
        if (G.Row() != inserted) FOwner->StepToRow(inserted);
    }
    if (TQuillGridUndoRedo* undo = G.UndoRedo()) undo->RegisterRowsInserted(inserted, 1);
    if (G.OnAutoInsertRow) G.OnAutoInsertRow(&G, inserted);
    FState->GridModified = true;
    G.CalcFooter(-1);
    return true;
}

bool TEditController::DeleteRowKey()
{
    if (G.RowCount() - G.FixedFooters() - G.FixedRows() < 1) return false;
    bool canDelete = true;
    if (G.OnCanDeleteRow) G.OnCanDeleteRow(&G, G.Row(), canDelete);
    if (!canDelete) return true;
    G.DoAutoDeleteRow(G.Row());
    if (G.FloatingFooter().Visible() && G.Row() == G.RowCount() - 1 && G.RowCount() > 1) FOwner->StepToRow(G.RowCount() - 2);
    FOwner->StoreOldCellValue(G.Col(), G.Row());
    FState->GridModified = true;
    G.CalcFooter(-1);
    return true;
}

void TEditController::AutoDeleteRow(int ARow)
{
    if (FOwner->HasNodes()) {
        if (G.GetParentRow(ARow) < 0) G.RemoveNormalRow(ARow);
        else G.RemoveChildRow(ARow);
    } else if (G.RowCount() - G.FixedRows() - G.FixedFooters() == 1 && !G.FixedRowAlways()) {
        // The last normal row is emptied rather than taken away.
        if (TQuillGridUndoRedo* undo = G.UndoRedo()) undo->RegisterRowsEmptied(ARow, 1);
        G.ClearRows(ARow, 1);
    } else {
        if (TQuillGridUndoRedo* undo = G.UndoRedo()) undo->RegisterRowsRemoved(ARow, 1);
        G.RemoveRowRange(ARow, 1);
    }
    if (G.OnAutoDeleteRow) G.OnAutoDeleteRow(&G, ARow);
}

// True when Home or End was handled here; false leaves it to the platform.
bool TEditController::HomeEndKey(unsigned short Key, TShiftState Shift)
{
    const bool home = Key == VK_HOME;
    const THomeEndAction action = G.Navigation().HomeEndKey();
    const bool rowSelect = G.Options().Contains(goRowSelect);
    if (action == heFirstLastColumn && rowSelect) return false;
    if (action != heFirstLastCell && G.FixedRowAlways() && G.RowCount() == 1) return false;
    const int lastDataRow = G.RowCount() - G.FixedFooters() - 1;
    if (action == heFirstLastCell) {
        G.FocusCell(home ? G.FixedCols() : G.ColCount() - 1, home ? G.FixedRows() : G.RowCount() - 1, true);
        FOwner->SnapToBaseCell();
        return true;
    }
    if (action == heFirstLastRow) {
        const int oldRow = G.Row();
        const bool floating = G.FloatingFooter().Visible();
        const int target = home ? G.FixedRows() : (floating && G.RowCount() > 2 ? G.RowCount() - 2 : lastDataRow);
        if (Shift.Contains(ssShift)) {
            const int top = std::min(oldRow, target), bottom = std::max(oldRow, target);
            (void)G.MoveCurrent(G.Col(), target, false, true);
            G.SetSelection({G.FixedCols(), top, G.ColCount() - 1, bottom});
            if (G.MouseActions().DisjunctRowSelect()) FOwner->UpdateRowSelectFromSelection(false);
        } else {
            G.FocusCell(G.Col(), target, true);
            if (G.MouseActions().DisjunctRowSelect()) {
                G.ClearRowSelect();
                FOwner->UpdateRowSelectFromSelection(false);
            }
        }
        if (!home && (floating || G.FixedFooters() > 0)) G.SetTopRow(std::max(G.FixedRows(), G.RowCount() - G.VisibleRowCount()));
        FOwner->SnapToBaseCell();
        return true;
    }
    if (Shift.Contains(ssShift)) {
        const int edge = home ? G.FixedCols() : G.ColCount() - G.FixedRightCols() - 1;
        G.SetSelection({std::min(G.Col(), edge), G.Row(), std::max(G.Col(), edge), G.Row()});
        G.RepaintRow(G.Row());
        return true;
    }
    if (home) {
        G.FocusCell(G.EffectiveFixedCols(), G.Row(), true);
        G.SetLeftCol(G.EffectiveFixedCols());
    } else {
        G.FocusCell(G.ColCount() - 1, G.Row(), true);
        G.SetLeftCol(std::max(G.FixedCols(), G.ColCount() - G.VisibleColCount()));
    }
    FOwner->SnapToBaseCell();
    return true;
}

void TEditController::AppendRowOnArrowDown()
{
    bool canAdd = true;
    G.DoCanAddRow(canAdd);
    if (!canAdd) return;
    const bool floating = G.FloatingFooter().Visible();
    if (floating) {
        // The floating footer's row stays last: its texts move to the new last row.
        const int last = G.RowCount() - 1;
        std::vector<std::string> footer(static_cast<std::size_t>(G.TotalColCount()));
        for (int c = 0; c < G.TotalColCount(); ++c) footer[static_cast<std::size_t>(c)] = G.GetGridCell(c, last);
        FOwner->AppendRow();
        G.ClearRows(last, 1);
        for (int c = 0; c < G.TotalColCount(); ++c) G.SetGridCell(c, last + 1, footer[static_cast<std::size_t>(c)]);
    } else {
        FOwner->AppendRow();
        G.ClearRows(G.RowCount() - 1, 1);
    }
    if (floating || G.FixedFooters() > 0) FOwner->StepToRow(G.Row() + 1);
    if (floating) G.CalcFooter(-1);
    if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
}

} // namespace grid
