// The pointer on a cell's radio buttons, radio groups and buttons: a press
// switches a radio button on or picks a group's item; a button goes down
// under the press and clicks when the pointer is released on it.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"

namespace grid {

bool TPointerController::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    const int col = Owner.RealColIndex(ACol);
    switch (Owner.CellType(col, ARow)) {
    case ctRadioButton:
        if (!Editable && !Owner.ControlLook().CheckAlwaysActive()) return false;
        if (Owner.ToggleRadio(col, ARow)) Owner.RaiseRadioButtonClick(col, ARow);
        return true;
    case ctButton:
    case ctBitButton:
        if (!Owner.CellButtonRect(ACol, ARow).Contains({X, Y})) return false;
        FPressedCellButton = {ACol, ARow};
        Owner.PushButton(ACol, ARow, true);
        Owner.RaiseClickCell(ARow, ACol);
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
    if (pressed.X >= Owner.ColCount() || pressed.Y >= Owner.RowCount()) return false;
    Owner.PushButton(pressed.X, pressed.Y, false);
    // Released off the button, the press is taken back.
    if (!Owner.CellButtonRect(pressed.X, pressed.Y).Contains({X, Y})) return false;
    Owner.DoButtonClick(Owner.RealColIndex(pressed.X), pressed.Y);
    return true;
}

void TPointerController::SelectRadioAt(int ACol, int ARow, int DY, int DX)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    const TStrings* items = graphic ? dynamic_cast<const TStrings*>(graphic->CellBitmap()) : nullptr;
    if (!items || items->Count() == 0) return;
    TCanvas& canvas = *Owner.Canvas();
    canvas.SetFont(&Owner.Font());
    Owner.DoGetCellColor(ACol, ARow, canvas.Brush(), canvas.Font());
    const int display = Owner.DisplColIndex(ACol);
    if (ARow >= Owner.FixedRows() && display >= Owner.FixedCols() && (display != View.Col() || ARow != View.Row()))
        Owner.FocusCell(display, ARow, true);
    const TControlLook& look = Owner.ControlLook();
    const int itemSize = look.ControlStyle() > csFlat ? 16 : look.RadioSize();
    int chosen = -1;
    if (graphic->CellBoolean()) {
        int start = 0;
        for (int i = 0; i < items->Count() && chosen < 0; ++i) {
            const int end = start + canvas.TextWidth(items->Strings(i)) + itemSize;
            if (DX > start && DX < end) chosen = i;
            start = end;
        }
    } else {
        const int step = std::max(itemSize, canvas.TextHeight("gh"));
        for (int i = 0; i < items->Count() && chosen < 0; ++i)
            if (DY > i * step && DY < (i + 1) * step) chosen = i;
    }
    if (chosen < 0) return;
    // A group whose index is -1 follows its text: the text takes the item.
    if (graphic->CellIndex() == -1) Owner.SetCells(ACol, ARow, items->Strings(chosen));
    else Owner.SetRadioIdx(ACol, ARow, chosen);
    Owner.RaiseRadioClick(ACol, ARow, chosen);
}

} // namespace grid
