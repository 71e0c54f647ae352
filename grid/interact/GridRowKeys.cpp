// Keys that change rows or jump to the grid's ends: Insert and Delete add
// and remove rows, Home and End go to the first and last column, row or
// cell as Navigation's HomeEndKey says.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"
#include "grid/NodeRows.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

// A refusal by the CanInsertRow question also answers true, so the key counts as handled though
// nothing changed. Otherwise the row goes in first, then the current row moves to it, and undo,
// the event and the footer follow with the same index in inserted.
bool TEditController::InsertRowKey()
{
    bool canInsert = true;
    Owner.RowChanges.DoCanInsertRow(View.Row(), canInsert);
    if (!canInsert) return true;
    int inserted = View.Row();
    if (Prefs().Navigation.InsertPosition() == pInsertAfter) {
        if (Prefs().FixedRows.Always() && Owner.Layout.FixedRows() == Owner.Layout.RowCount()) {
            Owner.RowChanges.InsertGridRow(View.Row());
            inserted = 1;
        } else {
            // With row 4 current the new row is 5, and the index is kept for the undo record and
            // the event below.
            inserted = View.Row() + 1;
            Owner.RowChanges.InsertGridRow(inserted);
        }
        // The step is taken only to a row the grid has now; RowCount is read after the insert.
        if (inserted < Owner.Layout.RowCount()) Owner.Steps.StepToRow(inserted);
    } else {
        // The current row index holds the new row.
        Owner.RowChanges.InsertGridRow(inserted);
        // Inserting may have moved the current row; it is brought back only then.
        if (View.Row() != inserted) Owner.Steps.StepToRow(inserted);
    }
    // Recorded before the event is raised, so whatever a handler adds to the undo list comes after
    // the insert.
    if (TQuillGridUndoRedo* undo = Owner.Base.UndoRedo()) undo->RegisterRowsInserted(inserted, 1);
    Owner.RowChanges.RaiseAutoInsertRow(inserted);
    FState->GridModified = true;
    Owner.RowChanges.CalcFooter(-1);
    return true;
}

// Answers false only when there is no normal row to delete; a refused deletion answers true and
// leaves the grid as it was. The steps after the removal bring the current row, the stored cell
// value and the footer in line with the rows that remain.
bool TEditController::DeleteRowKey()
{
    // With 5 rows, 4 of them fixed and 1 a fixed footer, this gives 0 and the key is not handled.
    if (Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - Owner.Layout.FixedRows() < 1) return false;
    bool canDelete = true;
    Owner.RowChanges.RaiseCanDeleteRow(View.Row(), canDelete);
    if (!canDelete) return true;
    Owner.RowChanges.DoAutoDeleteRow(View.Row());
    // The floating footer fills the last row. Deleting row 4 of 6 leaves 5 rows with the footer at
    // 4, under the current row, so the current row steps up to 3.
    if (Prefs().FloatingFooter.Visible() && View.Row() == Owner.Layout.RowCount() - 1 && Owner.Layout.RowCount() > 1)
        Owner.Steps.StepToRow(Owner.Layout.RowCount() - 2);
    // Another row's cell may now lie at the current position, so its value replaces the one kept
    // for the deleted row.
    Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
    FState->GridModified = true;
    Owner.RowChanges.CalcFooter(-1);
    return true;
}

// Takes one of three ways: a grid with nodes also records the spans above the row, a lone normal
// row is emptied, and any other row is removed. Undo is told before the cells change in each of
// them, and the event comes last with the index the row had.
void TEditController::AutoDeleteRow(int ARow)
{
    if (Owner.Base.HasNodes()) {
        // One step: the row with its cells, and the nodes above it that lose it as a child.
        TQuillGridUndoRedo* undo = Owner.Base.UndoRedo();
        const TUndoSequence step(undo);
        std::vector<std::pair<int, int>> nodes;
        // Spans are read before the removal changes them. Only rows above ARow are looked at, and
        // they are kept by real index because that can be turned back into a shown row afterwards.
        if (undo)
            for (int row = 0; row < ARow; ++row)
                if (const int span = Owner.Base.NodeSpanOf(row); span > 0) nodes.emplace_back(Owner.Base.RealRowIndex(row), span);
        if (undo) undo->RegisterRowsRemoved(ARow, 1);
        // A row without a parent goes directly; a child goes by its real index through
        // RemoveChildRow.
        if (Owner.Model.NodeCount() == 0 || ParentRow(Owner.Base, ARow, Owner.Layout.FixedRows()) < 0)
            Owner.Base.RemoveRows(ARow, 1);
        else Owner.RowChanges.RemoveChildRow(Owner.Base.RealRowIndex(ARow));
        // The list is filled only when there is an undo, so undo is not null inside this loop. A
        // node that is not shown is passed over.
        for (const auto& [real, span] : nodes)
            if (Owner.Base.IsRealRowShown(real)) {
                const int row = Owner.Base.ShownRowsBefore(real);
                // Undo gets the old span beside the one the node has after the removal.
                undo->RegisterNodeSpan(row, span, Owner.Base.NodeSpanOf(row));
            }
    } else if (Owner.Layout.RowCount() - Owner.Layout.FixedRows() - Owner.Layout.FixedFooters() == 1 &&
               !Prefs().FixedRows.Always()) {
        // The last normal row is emptied rather than taken away.
        if (TQuillGridUndoRedo* undo = Owner.Base.UndoRedo()) undo->RegisterRowsEmptied(ARow, 1);
        Owner.RowChanges.ClearRows(ARow, 1);
    } else {
        if (TQuillGridUndoRedo* undo = Owner.Base.UndoRedo()) undo->RegisterRowsRemoved(ARow, 1);
        Owner.Steps.RemoveRowRange(ARow, 1);
    }
    Owner.RowChanges.RaiseAutoDeleteRow(ARow);
}

// True when Home or End was handled here; false leaves it to the platform.
bool TEditController::HomeEndKey(unsigned short Key, TShiftState Shift)
{
    // Any key other than VK_HOME is taken as End.
    const bool home = Key == VK_HOME;
    const THomeEndAction action = Prefs().Navigation.HomeEndKey();
    const bool rowSelect = Owner.Base.Options().Contains(goRowSelect);
    if (action == heFirstLastColumn && rowSelect) return false;
    // Only a single row is left and fixed rows are kept always, so there is no normal row to move
    // in.
    if (action != heFirstLastCell && Prefs().FixedRows.Always() && Owner.Layout.RowCount() == 1) return false;
    // The row above the fixed footers: 10 rows with 2 footers give 7.
    const int lastDataRow = Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1;
    if (action == heFirstLastCell) {
        // End goes to the very last row and column here, footers included, and Shift makes no
        // difference.
        Owner.Base.FocusCell(home ? Owner.Layout.FixedCols() : Owner.Layout.ColCount() - 1,
                              home ? Owner.Layout.FixedRows() : Owner.Layout.RowCount() - 1, true);
        Owner.Base.SnapToBaseCell();
        return true;
    }
    if (action == heFirstLastRow) {
        // Read before the move, which changes View.Row(); the Shift selection needs both ends.
        const int oldRow = View.Row();
        const bool floating = Prefs().FloatingFooter.Visible();
        // With a floating footer and 10 rows, End goes to row 8, just above it. With 2 rows or
        // fewer lastDataRow is used instead.
        const int target = home ? Owner.Layout.FixedRows()
                                : (floating && Owner.Layout.RowCount() > 2 ? Owner.Layout.RowCount() - 2 : lastDataRow);
        if (Shift.Contains(ssShift)) {
            const int top = std::min(oldRow, target), bottom = std::max(oldRow, target);
            (void)Owner.Base.MoveCurrent(View.Col(), target, false, true);
            // Set after the move, so the selection spans every row from the old one to the target
            // across the normal columns.
            Owner.Base.SetSelection({Owner.Layout.FixedCols(), top, Owner.Layout.ColCount() - 1, bottom});
            if (Prefs().MouseActions.DisjunctRowSelect()) Owner.Marks.UpdateRowSelectFromSelection(false);
        } else {
            Owner.Base.FocusCell(View.Col(), target, true);
            if (Prefs().MouseActions.DisjunctRowSelect()) {
                // Without Shift the earlier row marks are dropped first; the Shift branch does not
                // clear them.
                Owner.Marks.ClearRowSelect();
                Owner.Marks.UpdateRowSelectFromSelection(false);
            }
        }
        // With a footer the view is scrolled to its end: 100 rows with 20 visible give top row 80,
        // and the lower bound keeps it out of the fixed rows.
        if (!home && (floating || Owner.Layout.FixedFooters() > 0))
            Owner.Steps.SetTopRow(
                std::max(Owner.Layout.FixedRows(), Owner.Layout.RowCount() - Owner.Layout.VisibleRowCount()));
        Owner.Base.SnapToBaseCell();
        return true;
    }
    if (Shift.Contains(ssShift)) {
        // End stops before the right fixed columns: with 8 columns, 1 of them fixed at the right,
        // Shift+End from column 3 selects 3 to 6.
        const int edge = home ? Owner.Layout.FixedCols() : Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1;
        Owner.Base.SetSelection({std::min(View.Col(), edge), View.Row(), std::max(View.Col(), edge), View.Row()});
        Owner.Window.RepaintRow(View.Row());
        return true;
    }
    if (home) {
        Owner.Base.FocusCell(EffectiveFixedCols(), View.Row(), true);
        Owner.Base.SetLeftCol(EffectiveFixedCols());
    } else {
        // Unlike the Shift case, plain End goes to the last column even if it is fixed at the
        // right. With 20 columns and 6 visible the view then starts at column 14.
        Owner.Base.FocusCell(Owner.Layout.ColCount() - 1, View.Row(), true);
        Owner.Base.SetLeftCol(
            std::max(Owner.Layout.FixedCols(), Owner.Layout.ColCount() - Owner.Layout.VisibleColCount()));
    }
    Owner.Base.SnapToBaseCell();
    return true;
}

// A grid with nodes but no fixed column counts column 0 as fixed, so Home lands on column 1.
int TEditController::EffectiveFixedCols() const
{
    const int fixed = Owner.Layout.FixedCols();
    return fixed == 0 && Owner.Base.HasNodes() ? 1 : fixed;
}

// With 10 rows and 2 fixed footers this is row 7; with a floating footer row 8 counts as well.
bool TEditController::IsLastDataRow() const
{
    const int rows = Owner.Layout.RowCount();
    return View.Row() == rows - Owner.Layout.FixedFooters() - 1 ||
           (View.Row() == rows - 2 && Prefs().FloatingFooter.Visible());
}

// Adds the row unless CanAddRow refuses. The current row is moved here only when the grid has a
// footer of either kind.
void TEditController::AppendRowOnArrowDown()
{
    bool canAdd = true;
    Owner.RowChanges.DoCanAddRow(canAdd);
    if (!canAdd) return;
    const bool floating = Prefs().FloatingFooter.Visible();
    if (floating) {
        // The floating footer's row stays last: its texts move to the new last row.
        const int last = Owner.Layout.RowCount() - 1;
        // Copied before the append: with 10 rows the footer is row 9, which is then emptied as the
        // new normal row, and the texts go to row 10.
        std::vector<std::string> footer(static_cast<std::size_t>(Owner.Layout.TotalColCount()));
        for (int c = 0; c < Owner.Layout.TotalColCount(); ++c)
            footer[static_cast<std::size_t>(c)] = Owner.Model.Rows().DisplText(c, last);
        Owner.GridSteps.AppendRow();
        Owner.RowChanges.ClearRows(last, 1);
        for (int c = 0; c < Owner.Layout.TotalColCount(); ++c)
            Owner.Base.SetGridCell(c, last + 1, footer[static_cast<std::size_t>(c)]);
    } else {
        Owner.GridSteps.AppendRow();
        // RowCount is read after the append, so this is the new row.
        Owner.RowChanges.ClearRows(Owner.Layout.RowCount() - 1, 1);
    }
    if (floating || Owner.Layout.FixedFooters() > 0) Owner.Steps.StepToRow(View.Row() + 1);
    if (floating) Owner.RowChanges.CalcFooter(-1);
    Owner.RowChanges.RaiseAutoAddRow(Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
}

} // namespace grid
