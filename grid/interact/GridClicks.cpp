// The double click and the right button: a double click on a header border
// fits the column to its content, one on a cell opens its editor; a right
// press reports the cell; both open a fixed cell's editor when asked to.
#include "grid/QuillGrid.h"
#include "grid/interact/HeaderPressState.h"

#include <cstdlib>

#include "grid/settings/MouseActions.h"
#include "grid/model/ControlLook.h"
#include "grid/interact/EditController.h"
#include "grid/interact/PointerController.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// A double click this close to a header border fits the column.
constexpr int BorderReach = 4;

} // namespace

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

void TQuillStringGrid::HandleLButtonDown(TMessage& Message)
{
    const int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    grid::TPointerController& pointer = PointerController();
    BeginSelectionReport();
    // The fill handle answers before anything else.
    if (!OverFillHandle(x, y) && !pointer.CanClick(x, y)) return;
    pointer.RecordPress(x, y);
    if (pointer.PressBeforeSelecting(grid::TPointerController::PressShift(), x, y)) return;
    TBaseGrid::WMMouseButton(Message, mbLeft, true, false);
    FixedCellPress(mbLeft, x, y);
}

void TQuillStringGrid::HandleRButtonDown(TMessage& Message)
{
    const int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    TBaseGrid::WMMouseButton(Message, mbRight, true, Message.Msg == WM_RBUTTONDBLCLK);
    FixedCellPress(mbRight, x, y);
    const TGridCoord cell = MouseCoord(x, y);
    if (OnRightClickCell) OnRightClickCell(this, cell.Y, cell.X);
    PointerController().EditURLCell(cell);
}

void TQuillStringGrid::HandleRButtonUp(TMessage& Message)
{
    // A right release while a column or row is dragged neither ends the drag nor opens a menu.
    if (PointerController().MoveFeedbackShown()) {
        Message.Result = 0;
        return;
    }
    TBaseGrid::WMMouseButton(Message, mbRight, false, false);
}

void TQuillStringGrid::HandleLButtonDblClk(TMessage& Message)
{
    const int X = Message.LParamLoSigned(), Y = Message.LParamHiSigned();
    auto framework = [&] { TBaseGrid::WMMouseButton(Message, mbLeft, true, true); };
    TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0) {
        if (FixedRowAlways()) {
            framework();
            return;
        }
        // Right of the last column: as on the last column's header.
        cell = {ColCount() - 1, 0};
    }
    if (cell.Y < 0) {
        framework();
        return;
    }
    grid::TEditController& edit = EditController();
    TMouseActions& actions = MouseActions();
    const int realCol = RealColIndex(cell.X);
    if (actions.RangeSelectAndEdit() && !HasClickableControl(realCol, cell.Y)) edit.SetForceSelect(true);
    const rtl::ScopeExit lowerForceSel([&] { edit.SetForceSelect(false); });

    const TRect r = CellRect(cell.X, cell.Y);
    if (cell.Y < FixedRows() && Options().Contains(goColSizing) && actions.AutoSizeColOnDblClick()) {
        int sized = -1;
        if (std::abs(X - r.Left) < BorderReach) {
            EditController().SetColumnFitByDoubleClick(true);
            if (cell.X - 1 >= FixedCols()) sized = cell.X - 1;
        }
        if (sized < 0 && std::abs(X - r.Right) < BorderReach && cell.X >= FixedCols()) {
            EditController().SetColumnFitByDoubleClick(true);
            sized = cell.X;
        }
        if (sized >= 0) {
            bool allow = true;
            if (OnColumnSize) OnColumnSize(this, sized, allow);
            if (allow) {
                AutoSizeCol(sized, 0);
                if (OnEndColumnSize) OnEndColumnSize(this, sized);
            }
            edit.SetForceSelect(false);
            framework();
            return;
        }
    }
    // Buttons take their own clicks; other controls in a cell only the framework's.
    if ((HasButton(realCol, cell.Y) && GetCellButtonRect(cell.X, cell.Y).Contains({X, Y})) ||
        (HasExpand(realCol, cell.Y) && GetExpandButtonRect(cell.X, cell.Y).Contains({X, Y})))
        return;
    if (HasClickableControl(realCol, cell.Y)) {
        framework();
        return;
    }
    framework();
    if (OnDblClickCell) OnDblClickCell(this, cell.Y, cell.X);

    if (actions.EditOnDblClickOnly()) {
        const bool rangeEdit = actions.RangeSelectAndEdit();
        actions.SetRangeSelectAndEdit(true);
        const rtl::ScopeExit restore([&] { actions.SetRangeSelectAndEdit(rangeEdit); });
        if (cell.X >= FixedCols() && IsEditable(realCol, cell.Y)) OpenEditorByDoubleClick(cell);
    } else if (actions.RangeSelectAndEdit() && cell.X >= FixedCols() && IsEditable(realCol, cell.Y)) {
        OpenEditorByDoubleClick(cell);
    }
    edit.SetForceSelect(false);

    const bool fixedRow = cell.Y < FixedRows(), fixedCol = cell.X < FixedCols();
    if ((fixedRow && actions.FixedRowsEdit() == fceDblClick) || (fixedCol && actions.FixedColsEdit() == fceDblClick))
        ShowFixedCellEditor(cell.X, cell.Y);
}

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
    if (cell.X >= 0 && cell.Y >= 0 && FControlLook->FixedDropDownButton() && DoCanShowFixedDropDown(RealColIndex(cell.X)) &&
        LayoutX(X) > LayoutRect(CellRect(cell.X, cell.Y)).Right - grid::FixedDropDownWidth)
        return true;
    return FilterButtonRelease(X, Y);
}
