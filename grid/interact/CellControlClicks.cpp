// The pointer on a cell's radio buttons and buttons: a press switches a
// radio button on; a button goes down under the press and clicks when the
// pointer is released on it.
#include "grid/interact/PointerController.h"

#include "grid/QuillGrid.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/ControlLook.h"

namespace grid {

bool TPointerController::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    const int col = G.RealColIndex(ACol);
    switch (G.GetCellType(col, ARow)) {
    case ctRadioButton:
        if (!Editable && !G.ControlLook().CheckAlwaysActive()) return false;
        if (G.ToggleRadio(col, ARow, false) && G.OnRadioButtonClick) G.OnRadioButtonClick(&G, col, ARow);
        return true;
    case ctButton:
    case ctBitButton:
        if (!Owner.CellButtonRect(ACol, ARow).Contains({X, Y})) return false;
        FPressedCellButton = {ACol, ARow};
        G.PushButton(ACol, ARow, true);
        if (G.OnClickCell) G.OnClickCell(&G, ARow, ACol);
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
    if (pressed.X >= G.ColCount() || pressed.Y >= G.RowCount()) return false;
    G.PushButton(pressed.X, pressed.Y, false);
    // Released off the button, the press is taken back.
    if (!Owner.CellButtonRect(pressed.X, pressed.Y).Contains({X, Y})) return false;
    G.DoButtonClick(G.RealColIndex(pressed.X), pressed.Y);
    return true;
}

} // namespace grid
