// The grid's button messages, handed on to the pointer controller; the
// editor a double click opens, and the header releases that sort nothing.
#include "grid/QuillGrid.h"
#include "grid/interact/HeaderPressState.h"

#include "grid/model/ControlLook.h"
#include "grid/interact/EditController.h"
#include "grid/interact/PointerController.h"

void TQuillStringGrid::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    if (Button == mbLeft && Down) {
        if (Double) HandleLButtonDblClk(Message);
        else HandleLButtonDown(Message);
        return;
    }
    if (Button == mbRight) {
        if (Down) HandleRButtonDown(Message);
        else HandleRButtonUp(Message);
        return;
    }
    TBaseGrid::WMMouseButton(Message, Button, Down, Double);
    if (Button != mbLeft) return;
    // Only the release right after a double click that fitted a column is
    // held back from sorting.
    EditController().SetColumnFitByDoubleClick(false);
    ReleaseCellButton();
}

void TQuillStringGrid::HandleLButtonDown(TMessage& Message) { PointerController().LeftButtonDown(Message); }
void TQuillStringGrid::HandleRButtonDown(TMessage& Message) { PointerController().RightButtonDown(Message); }
void TQuillStringGrid::HandleRButtonUp(TMessage& Message) { PointerController().RightButtonUp(Message); }

void TQuillStringGrid::HandleLButtonDblClk(TMessage& Message) { PointerController().LeftDoubleClick(Message); }

void TQuillStringGrid::OpenEditorByDoubleClick(TGridCoord Cell)
{
    if (Cell.Y < FixedRows()) return;
    const TPoint base = BaseCell(Cell.X, Cell.Y);
    TGridOptions options = Options();
    options.Include(goEditing);
    SetOptions(options);
    ShowEditorAt(base);
}

void TQuillStringGrid::ShowEditorAt(TPoint Base)
{
    if (Base.X != Col() || Base.Y != Row()) FocusCell(Base.X, Base.Y, true);
    if (Base.X != Col() || Base.Y != Row()) return;
    EditController().SetEditCell(Base.X, Base.Y);
    if (!EditMode()) ShowInplaceEdit();
}

bool TQuillStringGrid::HeaderReleaseTaken(int X, int Y)
{
    // The release that ends a double click fitting a column does nothing more.
    if (EditController().ColumnFitByDoubleClick()) return true;
    // A release on a header's drop-down button never sorts.
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X >= 0 && cell.Y >= 0 && ControlLook().FixedDropDownButton() && DoCanShowFixedDropDown(RealColIndex(cell.X)) &&
        LayoutX(X) > LayoutRect(CellRect(cell.X, cell.Y)).Right - grid::FixedDropDownWidth)
        return true;
    return FilterButtonRelease(X, Y);
}
