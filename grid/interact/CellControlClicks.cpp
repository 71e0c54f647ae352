// The pointer on a cell's radio buttons, radio groups and buttons: a press
// switches a radio button on or picks a group's item; a button goes down
// under the press and clicks when the pointer is released on it.
#include "grid/interact/PointerController.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"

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

void TPointerController::SelectRadioAt(int ACol, int ARow, int DY, int DX)
{
    TCellGraphic* graphic = G.GetCellGraphic(ACol, ARow);
    const TStrings* items = graphic ? dynamic_cast<const TStrings*>(graphic->CellBitmap()) : nullptr;
    if (!items || items->Count() == 0) return;
    TCanvas& canvas = *G.Canvas();
    canvas.SetFont(&G.Font());
    G.DoGetCellColor(ACol, ARow, TGridDrawState{}, canvas.Brush(), canvas.Font());
    const int display = G.DisplColIndex(ACol);
    if (ARow >= G.FixedRows() && display >= G.FixedCols() && (display != G.Col() || ARow != G.Row()))
        G.FocusCell(display, ARow, true);
    const TControlLook& look = G.ControlLook();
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
    if (graphic->CellIndex() == -1) G.SetCells(ACol, ARow, items->Strings(chosen));
    else G.SetRadioIdx(ACol, ARow, chosen);
    if (G.OnRadioClick) G.OnRadioClick(&G, ACol, ARow, chosen);
}

} // namespace grid
