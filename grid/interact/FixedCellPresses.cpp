// Fixed cells under the pointer: lit while it is over them (pressed while
// the left button is held on one), pressed in and out like buttons with
// FixedAsButtons, and a lit header's drop-down button opening its menu.
#include "grid/NodeRows.h"
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PaintSettings.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"

namespace grid {

void TPointerController::SetHotFixedCell(TPoint Cell, bool Pressed)
{
    // A press in the 16 pixels at the far side of a cell with a drop-down
    // button (its right, or its left right to left) holds that button down.
    bool buttonDown = false;
    if (Pressed && Cell.X >= 0 && Mouse) {
        const TPoint at = Owner.Focus.ScreenToClient(Mouse->CursorPos());
        buttonDown = Owner.Layout.LayoutX(at.X) >=
                     Owner.Layout.LayoutRect(Owner.Layout.CellRect(Cell.X, Cell.Y)).Right - FixedDropDownWidth;
    }
    if (Cell == FHotFixedCell && Pressed == FHotFixedCellPressed && buttonDown == FDropDownDown) return;
    const TPoint old = FHotFixedCell;
    FHotFixedCell = Cell;
    FHotFixedCellPressed = Pressed;
    FDropDownDown = buttonDown;
    if (old.X >= 0) Owner.Repaints.RepaintCell(old.X, old.Y);
    if (Cell.X >= 0) Owner.Repaints.RepaintCell(Cell.X, Cell.Y);
}

// The list-view look lights its headers whatever HoverFixedCells says.
// Nothing changes while a fixed cell's drop-down menu is open.
void TPointerController::TrackHotFixedCell(int X, int Y, bool Pressed)
{
    if (FNoMouseLeave || (Prefs().Paint.HoverFixedCells == hfNone && Prefs().Paint.Look != glListView)) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const int fixedCols = Owner.Layout.FixedCols(), fixedRows = Owner.Layout.FixedRows();
    const bool fixed = cell.X >= 0 && cell.Y >= 0 && (cell.X < fixedCols || cell.Y < fixedRows) &&
                       (Prefs().Paint.HoversFixedCell(cell.X, cell.Y, fixedCols, fixedRows) ||
                        Prefs().Paint.Look == glListView);
    SetHotFixedCell(fixed ? TPoint{cell.X, cell.Y} : TPoint{-1, -1}, fixed && Pressed);
}

void TPointerController::SuspendFixedHover(bool Value)
{
    FNoMouseLeave = Value;
    if (!Value) SetHotFixedCell({-1, -1}, false);
}

void TPointerController::ResetFixedCellHighlight()
{
    FSizing = false;
    FNoMouseLeave = false;
    if (Prefs().Paint.HoverFixedCells != hfNone && FHotFixedCell.X >= 0) SetHotFixedCell({-1, -1}, false);
}

// A press on a fixed cell of a grid with FixedAsButtons draws it pressed in.
void TPointerController::PressFixedButton(int X, int Y)
{
    const TGridOptions options = Owner.Base.Options();
    if (!FFixedAsButtons || !options.Contains(goFixedVertLine) || !options.Contains(goFixedHorzLine)) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return;
    bool fixed = cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows();
    if (!fixed) Owner.Queries.DoIsFixedCell(Owner.Layout.RealColIndex(cell.X), cell.Y, fixed);
    if (!fixed || (cell.X == 0 && grid::IsNode(Owner.Base, cell.Y) && IsNodeButtonHit(cell.Y, X))) return;
    FPushedFixedCell = cell;
    Owner.Repaints.RepaintCell(cell.X, cell.Y);
}

void TPointerController::ReleaseFixedButton(int X, int Y)
{
    const TGridCoord pushed = FPushedFixedCell;
    if (pushed.X < 0) return;
    FPushedFixedCell = {-1, -1};
    if (pushed.X < Owner.Layout.ColCount() && pushed.Y < Owner.Layout.RowCount())
        Owner.Repaints.RepaintCell(pushed.X, pushed.Y);
    const TGridCoord over = Owner.Layout.CellAt(X, Y);
    if (over.X >= 0 && over.Y >= 0 && pushed.X < Owner.Layout.ColCount() && pushed.Y < Owner.Layout.RowCount())
        Owner.Steps.DoButtonClick(pushed.X, pushed.Y);
}

bool TPointerController::FixedDropDownPress(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0 || !Prefs().ControlLook.FixedDropDownButton() ||
        !Prefs().Paint.HoversFixedCell(cell.X, cell.Y, Owner.Layout.FixedCols(), Owner.Layout.FixedRows()))
        return false;
    // Measured in the left-to-right picture, which a right-to-left grid mirrors.
    const TRect r = Owner.Layout.LayoutRect(Owner.Layout.CellRect(cell.X, cell.Y));
    const int x = Owner.Layout.LayoutX(X);
    // Clear of the column border that sizes.
    const int right = Owner.Base.Options().Contains(goColSizing) ? r.Right - 2 : r.Right;
    if (x <= r.Right - FixedDropDownWidth || x >= right) return false;
    SetHotFixedCell({cell.X, cell.Y}, true);
    FDropDownDown = true;
    Owner.Repaints.RepaintCell(cell.X, cell.Y);
    if (!FFixedDropDownMenu && !Owner.Events.HandlesFixedDropDownClick()) return false;
    FNoMouseLeave = true;
    TPopupMenu* menu = FFixedDropDownMenu;
    if (menu) menu->SetTag(cell.X);
    bool keep = false;
    Owner.Events.RaiseFixedDropDownClick(cell.X, cell.Y, menu, keep);
    if (menu) {
        // Lit while its menu is open, under the header's button.
        FDropDownDown = false;
        FHotFixedCellPressed = false;
        Owner.Repaints.RepaintCell(cell.X, cell.Y);
        const TRect button = Owner.Layout.LayoutRect({r.Right - FixedDropDownWidth, r.Top, r.Right, r.Bottom});
        const TPoint at = Owner.Focus.ClientToScreen({button.Left, r.Bottom});
        menu->Popup(at.X, at.Y);
    }
    // KeepFixedCellHighlighted leaves the header lit until SuspendFixedHover(false).
    if (keep) return true;
    FNoMouseLeave = false;
    SetHotFixedCell({-1, -1}, false);
    return true;
}

void TPointerController::MarkFixedCells(TPaintMarks& Marks) const
{
    Marks.PushedFixedCell = FPushedFixedCell;
    Marks.HotFixedCell = FHotFixedCell;
    Marks.HotFixedCellPressed = FHotFixedCellPressed;
    Marks.HotFixedDropDownDown = FDropDownDown;
}

void TPointerController::SetFixedDropDownMenu(TPopupMenu* Value)
{
    if (FFixedDropDownMenu == Value) return;
    if (FFixedDropDownMenu) FFixedDropDownMenu->RemoveFreeNotification(&Owner.Control);
    FFixedDropDownMenu = Value;
    if (Value) Value->FreeNotification(&Owner.Control);
}

} // namespace grid
