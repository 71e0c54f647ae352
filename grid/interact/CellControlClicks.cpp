// The pointer on a cell's radio buttons and buttons: a press switches a
// radio button on; a button goes down under the press and clicks when the
// pointer is released on it.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerState.h"
#include "grid/model/ControlLook.h"

bool TQuillStringGrid::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    const int col = RealColIndex(ACol);
    switch (GetCellType(col, ARow)) {
    case ctRadioButton:
        if (!Editable && !ControlLook().CheckAlwaysActive()) return false;
        if (ToggleRadio(col, ARow, false) && OnRadioButtonClick) OnRadioButtonClick(this, col, ARow);
        return true;
    case ctButton:
    case ctBitButton:
        if (!GetCellButtonRect(ACol, ARow).Contains({X, Y})) return false;
        FPointer->PressedCellButton = {ACol, ARow};
        PushButton(ACol, ARow, true);
        if (OnClickCell) OnClickCell(this, ARow, ACol);
        return true;
    default:
        return false;
    }
}

bool TQuillStringGrid::ReleaseCellGraphicButton(int X, int Y)
{
    const TGridCoord pressed = FPointer->PressedCellButton;
    if (pressed.X < 0) return false;
    FPointer->PressedCellButton = {-1, -1};
    if (pressed.X >= ColCount() || pressed.Y >= RowCount()) return false;
    PushButton(pressed.X, pressed.Y, false);
    // Released off the button, the press is taken back.
    if (!GetCellButtonRect(pressed.X, pressed.Y).Contains({X, Y})) return false;
    DoButtonClick(RealColIndex(pressed.X), pressed.Y);
    return true;
}
