// The pointer on a cell's radio buttons, radio groups and buttons: a press
// switches a radio button on or picks a group's item; a button goes down
// under the press and clicks when the pointer is released on it.
#include "grid/interact/PointerController.h"

#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/kinds/CellKind.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"

namespace grid {

bool TPointerController::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    const int col = Owner.Layout.RealColIndex(ACol);
    switch (Owner.Kinds.CellType(col, ARow)) {
    case ctRadioButton:
        if (!Editable && !Prefs().ControlLook.CheckAlwaysActive()) return false;
        if (Owner.Changes.ToggleRadio(col, ARow)) Owner.CellEvents.RaiseRadioButtonClick(col, ARow);
        return true;
    case ctButton:
    case ctBitButton:
        if (!GraphicHitAt({ACol, ARow}, {X, Y}).On) return false;
        FPressedCellButton = {ACol, ARow};
        Owner.Changes.PushButton(ACol, ARow, true);
        Owner.Events.RaiseClickCell(ARow, ACol);
        return true;
    default:
        return false;
    }
}

bool TPointerController::ReleaseCellGraphicButton(int X, int Y)
{
    const TGridCoord pressed = FPressedCellButton;
    if (pressed.X < 0) return false;
    FPressedCellButton = {-1, -1};
    if (pressed.X >= Owner.Layout.ColCount() || pressed.Y >= Owner.Layout.RowCount()) return false;
    Owner.Changes.PushButton(pressed.X, pressed.Y, false);
    // Released off the button, the press is taken back.
    if (!GraphicHitAt(pressed, {X, Y}).On) return false;
    Owner.Steps.DoButtonClick(Owner.Layout.RealColIndex(pressed.X), pressed.Y);
    return true;
}

void TPointerController::SelectRadioAt(int ACol, int ARow, int DY, int DX)
{
    TCellGraphic* graphic = Owner.Graphics.CellGraphic(ACol, ARow);
    const TStrings* items = graphic ? dynamic_cast<const TStrings*>(graphic->CellBitmap()) : nullptr;
    if (!items || items->Count() == 0) return;
    TCanvas& canvas = *Owner.Control.Canvas();
    canvas.SetFont(&Owner.Control.Font());
    Owner.Events.DoGetCellColor(ACol, ARow, canvas.Brush(), canvas.Font());
    const int display = Owner.Layout.DisplColIndex(ACol);
    if (ARow >= Owner.Layout.FixedRows() && display >= Owner.Layout.FixedCols() &&
        (display != View.Col() || ARow != View.Row()))
        Owner.Base.FocusCell(display, ARow, true);
    // The item under the point, as the group is laid out in the cell's font.
    const int chosen = GraphicHit(ACol, ARow, {}, {DX, DY}).Item;
    if (chosen < 0) return;
    // A group whose index is -1 follows its text: the text takes the item.
    if (graphic->CellIndex() == -1) Owner.Steps.SetCells(ACol, ARow, items->Strings(chosen));
    else Owner.Changes.SetRadioIdx(ACol, ARow, chosen);
    Owner.CellEvents.RaiseRadioClick(ACol, ARow, chosen);
}

} // namespace grid
