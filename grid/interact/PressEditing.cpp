// Editing begun by a left press: RangeSelectAndEdit, where a first press
// selects and a press on the current cell edits it; MouseActions.DirectEdit,
// where a press on any editable cell opens its editor at once; and a combo
// whose button always shows, opened by a press on it.
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"

namespace grid {

namespace {

// A press this close to a cell's left or right edge may be meant for the
// border and opens no editor.
constexpr int EdgeReach = 3;

void SetEditing(const TPointerRoles& Owner, bool On)
{
    TGridOptions options = Owner.Base.Options();
    if (options.Contains(goEditing) == On) return;
    if (On) options.Include(goEditing);
    else options.Exclude(goEditing);
    Owner.Base.SetOptions(options);
}

bool IsDataCell(const TPointerRoles& Owner, TGridCoord Cell)
{
    return Cell.X >= Owner.Layout.FixedCols() && Cell.Y >= Owner.Layout.FixedRows() &&
           !Owner.Base.IsFixed(Cell.X, Cell.Y);
}

} // namespace

void TPointerController::RangeSelectPress(int X, int Y)
{
    if (!Prefs().MouseActions.RangeSelectAndEdit() || !Owner.Base.Options().Contains(goEditing)) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const TGridRect s = View.Selection();
    if (cell.X >= s.Left && cell.X <= s.Right && cell.Y >= s.Top && cell.Y <= s.Bottom) return;
    SetEditing(Owner, false);
}

bool TPointerController::RangeEditPress(TShiftState Shift, int X, int Y)
{
    const TMouseActions& actions = Prefs().MouseActions;
    if (!actions.RangeSelectAndEdit() || actions.EditOnDblClickOnly()) return false;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (!IsDataCell(Owner, cell)) return false;
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    const bool current = base.X == View.Col() && base.Y == View.Row();
    const bool editing = Owner.Base.Options().Contains(goEditing);
    if (current && !editing && Owner.Queries.IsEditable(Owner.Layout.RealColIndex(base.X), base.Y)) {
        SetEditing(Owner, true);
        Owner.Framework.FrameworkMouseDown(mbLeft, Shift, X, Y);
        Owner.Framework.Editor().SetEditCell(base.X, base.Y);
        if (!Owner.Framework.Editor().EditMode()) Owner.Framework.Editor().ShowInplaceEdit();
        return true;
    }
    if (!current && editing && Shift.Contains(ssShift)) {
        SetEditing(Owner, false);
        Owner.Framework.FrameworkMouseDown(mbLeft, Shift, X, Y);
        return true;
    }
    return false;
}

TPointerController::TPressEdit TPointerController::PressEditBefore(TGridCoord Cell, int X, int Y)
{
    TPressEdit edit;
    if (!IsDataCell(Owner, Cell)) return edit;
    const TMouseActions& actions = Prefs().MouseActions;
    const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
    const int col = Owner.Layout.RealColIndex(base.X);
    const bool combo =
        Prefs().ControlLook.DropDownAlwaysVisible() && Owner.Kinds.HasComboBox(col, base.Y);
    edit.Editable = Owner.Queries.IsEditable(col, base.Y);
    edit.DblClickCombo = actions.EditOnDblClickOnly() && combo;
    edit.Direct = (edit.Editable || edit.DblClickCombo) && (actions.DirectEdit() || combo);
    // The editor of the cell left closes before the press moves on. A list
    // opened by a press alone closes untold: told, editing would end after
    // the press (EditOnDblClickOnly) and close the list it opens next.
    if (edit.Direct) {
        if (edit.DblClickCombo) Owner.Framework.Editor().ClearEditActive();
        Owner.Framework.Editor().CloseEditor();
        if (Owner.Focus.CanFocus() && !Owner.Control.Focused()) Owner.Focus.SetFocus();
    }
    // The press fell on the one cell selected (a merged area counting as one).
    const TGridRect s = View.Selection();
    edit.SameCell = Owner.Layout.CellRect(Cell.X, Cell.Y).Contains({X, Y}) && s.Left == base.X && s.Top == base.Y &&
                    Owner.Layout.BaseCell(s.Right, s.Bottom) == base;
    // RangeSelectAndEdit on a cell that may not be edited: the press selects.
    if (!edit.SameCell && actions.RangeSelectAndEdit() && !edit.Editable) {
        SetEditing(Owner, false);
        edit.Selecting = true;
    }
    return edit;
}

void TPointerController::PressEditAfter(TGridCoord Cell, int X, const TPressEdit& Edit)
{
    if (IsDataCell(Owner, Cell)) {
        const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
        const int col = Owner.Layout.RealColIndex(base.X);
        const TRect r = Owner.Layout.CellRect(Cell.X, Cell.Y);
        const bool inside = X > r.Left + EdgeReach && X < r.Right - EdgeReach;
        // A covered cell of a merged area never becomes current itself, so
        // the framework does not open the area's editor: a second press on
        // it does, or any press with DirectEdit.
        const bool covered = base.X != Cell.X || base.Y != Cell.Y;
        if (covered && Edit.Editable && (Edit.SameCell || Prefs().MouseActions.DirectEdit())) {
            ShowEditorAt(base);
        } else if (Edit.Direct && inside && !Owner.Framework.Editor().HasClickableControl(col, base.Y)) {
            if (Edit.DblClickCombo && !Owner.Base.Options().Contains(goEditing)) {
                SetEditing(Owner, true);
                if (Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
            }
            ShowEditorAt(base);
        }
    }
    if (Edit.Selecting) Owner.Base.SetGridState(gsSelecting);
}

} // namespace grid
