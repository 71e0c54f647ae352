// The check every move of the current cell passes: covered cells of merged
// areas, the node column, the edit permission of the new cell, the pending
// edit's validation and the application's changing events.
#include "grid/interact/EditController.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/EditState.h"
#include "grid/paint/PaintSettings.h"
#include "grid/model/GridModel.h"

namespace grid {

void TEditController::CellChanging(int NewCol, int NewRow, bool& Allow)
{
    const TEditState& s = *FState;
    if (NewRow != View.Row()) Owner.Events.RaiseRowChanging(View.Row(), NewRow, Allow);
    if (NewCol != View.Col()) Owner.Events.RaiseColChanging(View.Col(), NewCol, Allow);
    if ((NewCol != View.Col() || NewRow != View.Row()) && !s.DisableChange)
        Owner.Events.RaiseCellChanging(View.Row(), View.Col(), NewRow, NewCol, Allow);
}

bool TEditController::SelectCell(int ACol, int ARow)
{
    TEditState& s = *FState;
    if (s.ForceSel || ACol < 0 || ARow < 0) return Owner.BaseSteps.BaseSelectCell(ACol, ARow);
    const TGridOptions options = Owner.Base.Options();
    if (Owner.Place.IsMergedNonBaseCell(ACol, ARow) && !options.Contains(goRangeSelect)) {
        // Covered cells never become current: their area's base cell does,
        // and opens its editor where a press would. A step from the base cell
        // itself (the keys' jump over the area) arrives nowhere and opens nothing.
        const TPoint base = Owner.Layout.BaseCell(ACol, ARow);
        if ((base.X != View.Col() || base.Y != View.Row()) && Owner.Base.MoveCurrent(base.X, base.Y, true, true) &&
            (Prefs().MouseActions.DirectEdit() ||
             (Prefs().ControlLook.DropDownAlwaysVisible() &&
              Owner.Kinds.DoHasComboBox(Owner.Layout.RealColIndex(base.X), base.Y))))
            Owner.Base.ShowEditor();
        return false;
    }
    if (ACol == 0 && Owner.Base.HasNodes() && !options.Contains(goRowSelect)) return false;
    // A disabled row never becomes current while SkipDisabledRows holds.
    if (Owner.Model.UsesEnabledRows() && Prefs().Navigation.SkipDisabledRows() && Owner.Model.DisabledRows().Get(ARow))
        return false;
    const bool moving = ACol != View.Col() || ARow != View.Row();
    // The edit under way is validated before the cell is left; a refused
    // value keeps the current cell and its editor.
    if (moving && s.EditMode && !Commit()) return false;

    // goEditing follows the new cell: taken away on a cell that may not be
    // edited, given back on the next one that may.
    const int col = Owner.Layout.RealColIndex(ACol);
    if (!HasClickableControl(col, ARow)) {
        bool canEdit = options.Contains(goEditing) || s.EditDisable;
        Owner.Queries.GetCellEditable(col, ARow, canEdit);
        // A cell without an editor is not edited where a press would open it.
        if (canEdit && Prefs().MouseActions.DirectEdit()) {
            TEditorType kind = s.DefaultEditor;
            Owner.Kinds.GetEditorTypeForShow(col, ARow, kind);
            canEdit = kind != edNone;
        }
        if (Prefs().MouseActions.EditOnDblClickOnly()) canEdit = false;
        TGridOptions next = options;
        if (canEdit) {
            s.EditDisable = false;
            next.Include(goEditing);
        } else if (options.Contains(goEditing)) {
            s.EditDisable = true;
            next.Exclude(goEditing);
        }
        if (!(next == options)) Owner.EditSettings.SetEditOptions(next);
    }

    bool allow = true;
    Owner.GridSteps.DoCellChanging(ACol, ARow, allow);
    // A refusal holds for row-select grids too.
    if (!allow) return false;
    bool fixed = false;
    if (ARow < Owner.Layout.RowCount() - Owner.Layout.FixedFooters() &&
        ACol < Owner.Layout.ColCount() - Owner.Layout.FixedRightCols())
        Owner.Queries.DoIsFixedCell(col, ARow, fixed);
    else fixed = true;
    if (fixed && !options.Contains(goRowSelect)) return false;
    const TGridRect oldSelection = View.Selection();
    const TGridCoord old{View.Col(), View.Row()};
    if (!Owner.BaseSteps.BaseSelectCell(ACol, ARow)) return false;
    s.CellCache = Owner.Model.Rows().DisplText(col, ARow);
    if (ARow != old.Y && Owner.EditSettings.HasRowIndicator() && Owner.Layout.FixedCols() > 0) {
        Owner.Repaints.InvalidateCell(0, old.Y);
        Owner.Repaints.InvalidateCell(0, ARow);
    }
    // What shows the current cell elsewhere follows it.
    if (Prefs().Paint.ActiveCellShow) {
        Owner.Window.RepaintActiveHeaders(old.X, old.Y, ARow, ACol);
        if (oldSelection.Left != old.X && oldSelection.Top != old.Y)
            Owner.Window.RepaintActiveHeaders(oldSelection.Left, oldSelection.Top, ARow, ACol);
    }
    if (Pointer().SelectionRectangle()) Owner.Repaints.InvalidateGridRect(View.Selection());
    // Borders of the program's own may follow the selection: the rows it
    // left are drawn again across the visible columns, the partly shown one
    // included when there is one.
    if (Owner.Base.HasCustomBorders()) {
        const int right = std::min(View.LeftCol() + Owner.Layout.VisibleColCount(), Owner.Layout.ColCount() - 1);
        Owner.Repaints.InvalidateGridRect({View.LeftCol(), oldSelection.Top, right, oldSelection.Bottom});
    }
    // Only a move that happens is reported, with the cell it reaches.
    Owner.GridSteps.NotifySelectionChanged(ACol, ARow);
    Owner.GridSteps.ReportRowUpdate(ARow);
    return true;
}

} // namespace grid
