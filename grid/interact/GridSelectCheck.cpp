// The check every move of the current cell passes: covered cells of merged
// areas, the node column, the edit permission of the new cell, the pending
// edit's validation and the application's changing events.
#include "grid/interact/EditController.h"

#include "grid/QuillGrid.h"
#include "platform/graphics/Bitmap.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"

namespace grid {

void TEditController::CellChanging(int NewCol, int NewRow, bool& Allow)
{
    const TEditState& s = *FState;
    if (NewRow != G.Row() && G.OnRowChanging) G.OnRowChanging(&G, G.Row(), NewRow, Allow);
    if (NewCol != G.Col() && G.OnColChanging) G.OnColChanging(&G, G.Col(), NewCol, Allow);
    if ((NewCol != G.Col() || NewRow != G.Row()) && !s.DisableChange && G.OnCellChanging)
        G.OnCellChanging(&G, G.Row(), G.Col(), NewRow, NewCol, Allow);
}

bool TEditController::SelectCell(int ACol, int ARow)
{
    TEditState& s = *FState;
    if (s.ForceSel || ACol < 0 || ARow < 0) return FOwner->BaseSelectCell(ACol, ARow);
    const TGridOptions options = G.Options();
    if (G.IsMergedNonBaseCell(ACol, ARow) && !options.Contains(goRangeSelect)) {
        // Covered cells never become current: their area's base cell does.
        const TPoint base = G.BaseCell(ACol, ARow);
        if (base.X != G.Col() || base.Y != G.Row()) (void)G.MoveCurrent(base.X, base.Y, true, true);
        return false;
    }
    if (ACol == 0 && FOwner->HasNodes() && !options.Contains(goRowSelect)) return false;
    // A disabled row never becomes current while SkipDisabledRows holds.
    if (G.UseEnabledRows() && G.Navigation().SkipDisabledRows() && !G.RowEnabled(ARow)) return false;
    const bool moving = ACol != G.Col() || ARow != G.Row();
    // The edit under way is validated before the cell is left; a refused
    // value keeps the current cell and its editor.
    if (moving && s.EditMode && !Commit()) return false;

    // goEditing follows the new cell: taken away on a cell that may not be
    // edited, given back on the next one that may.
    const int col = G.RealColIndex(ACol);
    if (!G.HasClickableControl(col, ARow)) {
        bool canEdit = options.Contains(goEditing) || s.EditDisable;
        G.GetCellEditable(col, ARow, canEdit);
        if (G.MouseActions().EditOnDblClickOnly()) canEdit = false;
        TGridOptions next = options;
        if (canEdit) {
            s.EditDisable = false;
            next.Include(goEditing);
        } else if (options.Contains(goEditing)) {
            s.EditDisable = true;
            next.Exclude(goEditing);
        }
        if (!(next == options)) G.SetEditOptions(next);
    }

    bool allow = true;
    FOwner->DoCellChanging(ACol, ARow, allow);
    // A refusal holds for row-select grids too.
    if (!allow) return false;
    bool fixed = false;
    if (ARow < G.RowCount() - G.FixedFooters() && ACol < G.ColCount() - G.FixedRightCols()) FOwner->DoIsFixedCell(col, ARow, fixed);
    else fixed = true;
    if (fixed && !options.Contains(goRowSelect)) return false;
    const TGridRect oldSelection = G.Selection();
    const TGridCoord old{G.Col(), G.Row()};
    if (!FOwner->BaseSelectCell(ACol, ARow)) return false;
    s.CellCache = G.GetGridCell(col, ARow);
    if (ARow != old.Y && !G.RowIndicator().Empty() && G.FixedCols() > 0) {
        G.InvalidateCell(0, old.Y);
        G.InvalidateCell(0, ARow);
    }
    // What shows the current cell elsewhere follows it.
    if (G.ActiveCellShow()) {
        G.RepaintActiveHeaders(old.X, old.Y, ARow, ACol);
        if (oldSelection.Left != old.X && oldSelection.Top != old.Y)
            G.RepaintActiveHeaders(oldSelection.Left, oldSelection.Top, ARow, ACol);
    }
    if (G.SelectionRectangle()) G.InvalidateGridRect(G.Selection());
    // Borders of the program's own may follow the selection: the rows it
    // left are drawn again across the visible columns.
    if (FOwner->HasCustomBorders())
        G.InvalidateGridRect({G.LeftCol(), oldSelection.Top, G.LeftCol() + G.VisibleColCount(), oldSelection.Bottom});
    // Only a move that happens is reported, with the cell it reaches.
    FOwner->NotifySelectionChanged(ACol, ARow);
    return true;
}

} // namespace grid
