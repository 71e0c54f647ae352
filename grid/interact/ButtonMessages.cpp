// The pointer's button messages before the framework selects: a left press
// recorded and offered to what takes it first (the fill handle, node glyphs,
// radio groups, ratings, expand buttons), a right press reported with its
// cell, a right release held back while a column or row is dragged, and the
// double click: on a header border it fits the column to its content, on a
// cell it opens the editor, on a fixed cell the fixed cell's editor when asked.
#include "grid/interact/PointerController.h"

#include <cstdlib>

#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/GridShape.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Messages.h"

namespace grid {

namespace {

// A double click this close to a header border fits the column.
constexpr int BorderReach = 4;

} // namespace

void TPointerController::ButtonMessage(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    Owner.Framework.FrameworkMouseButton(Message, Button, Down, Double);
    if (Button != mbLeft) return;
    // Only the release right after a double click that fitted a column is
    // held back from sorting.
    Owner.Framework.Editor().SetColumnFitByDoubleClick(false);
    Owner.Framework.Editor().ReleaseCellButton();
}

void TPointerController::LeftButtonDown(TMessage& Message)
{
    const int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    BeginSelectionReport();
    // The fill handle answers before anything else.
    if (!OverFillHandle(x, y)) {
        RangeSelectPress(x, y);
        if (!CanClick(x, y)) return;
    }
    if (const TGridCoord cell = Owner.Layout.CellAt(x, y); Owner.Framework.EditCellClick(cell.X, cell.Y)) return;
    RecordPress(x, y);
    if (PressBeforeSelecting(PressShift(), x, y)) return;
    Owner.Framework.FrameworkMouseButton(Message, mbLeft, true, false);
    Owner.Framework.Editor().FixedCellPress(mbLeft, x, y);
}

void TPointerController::RightButtonDown(TMessage& Message)
{
    const int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    Owner.Framework.FrameworkMouseButton(Message, mbRight, true, Message.Msg == WM_RBUTTONDBLCLK);
    Owner.Framework.Editor().FixedCellPress(mbRight, x, y);
    const TGridCoord cell = Owner.Layout.CellAt(x, y);
    Owner.Events.RaiseRightClickCell(cell.Y, cell.X);
    EditURLCell(cell);
}

void TPointerController::RightButtonUp(TMessage& Message)
{
    // A right release while a column or row is dragged neither ends the drag nor opens a menu.
    if (MoveFeedbackShown()) {
        Message.Result = 0;
        return;
    }
    Owner.Framework.FrameworkMouseButton(Message, mbRight, false, false);
}

void TPointerController::LeftDoubleClick(TMessage& Message)
{
    const int X = Message.LParamLoSigned(), Y = Message.LParamHiSigned();
    auto framework = [&] { Owner.Framework.FrameworkMouseButton(Message, mbLeft, true, true); };
    TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0) {
        if (Prefs().FixedRows.Always()) {
            framework();
            return;
        }
        // Right of the last column: as on the last column's header.
        cell = {Owner.Layout.ColCount() - 1, 0};
    }
    if (cell.Y < 0) {
        framework();
        return;
    }
    TMouseActions& actions = Prefs().MouseActions;
    const int realCol = Owner.Layout.RealColIndex(cell.X);
    if (actions.RangeSelectAndEdit() && !Owner.Framework.Editor().HasClickableControl(realCol, cell.Y))
        Owner.Framework.Editor().SetForceSelect(true);
    const rtl::ScopeExit lowerForceSel([this] { Owner.Framework.Editor().SetForceSelect(false); });

    const TRect r = Owner.Layout.CellRect(cell.X, cell.Y);
    if (cell.Y < Owner.Layout.FixedRows() && Owner.Base.Options().Contains(goColSizing) &&
        actions.AutoSizeColOnDblClick()) {
        int sized = -1;
        if (std::abs(X - r.Left) < BorderReach) {
            Owner.Framework.Editor().SetColumnFitByDoubleClick(true);
            if (cell.X - 1 >= Owner.Layout.FixedCols()) sized = cell.X - 1;
        }
        if (sized < 0 && std::abs(X - r.Right) < BorderReach && cell.X >= Owner.Layout.FixedCols()) {
            Owner.Framework.Editor().SetColumnFitByDoubleClick(true);
            sized = cell.X;
        }
        if (sized >= 0) {
            bool allow = true;
            Owner.Gestures.RaiseColumnSize(sized, allow);
            if (allow) {
                Owner.Changes.AutoSizeCol(sized);
                Owner.Gestures.RaiseEndColumnSize(sized);
            }
            Owner.Framework.Editor().SetForceSelect(false);
            framework();
            return;
        }
    }
    // Buttons take their own clicks; other controls in a cell only the framework's.
    if (Owner.Graphics.BaseCellTypeIn(realCol, cell.Y, {ctButton, ctBitButton, ctExpand}) &&
        GraphicHitAt(cell, {X, Y}).On)
        return;
    if (Owner.Framework.Editor().HasClickableControl(realCol, cell.Y)) {
        framework();
        return;
    }
    framework();
    Owner.Events.RaiseDblClickCell(cell.Y, cell.X);

    if (actions.EditOnDblClickOnly()) {
        const bool rangeEdit = actions.RangeSelectAndEdit();
        actions.SetRangeSelectAndEdit(true);
        const rtl::ScopeExit restore([&] { actions.SetRangeSelectAndEdit(rangeEdit); });
        if (cell.X >= Owner.Layout.FixedCols() && Owner.Queries.IsEditable(realCol, cell.Y))
            OpenEditorByDoubleClick(cell);
    } else if (actions.RangeSelectAndEdit() && cell.X >= Owner.Layout.FixedCols() &&
               Owner.Queries.IsEditable(realCol, cell.Y)) {
        OpenEditorByDoubleClick(cell);
    }
    Owner.Framework.Editor().SetForceSelect(false);

    const bool fixedRow = cell.Y < Owner.Layout.FixedRows(), fixedCol = cell.X < Owner.Layout.FixedCols();
    if ((fixedRow && actions.FixedRowsEdit() == fceDblClick) || (fixedCol && actions.FixedColsEdit() == fceDblClick))
        Owner.Framework.Editor().ShowFixedCellEditor(cell.X, cell.Y);
}

void TPointerController::OpenEditorByDoubleClick(TGridCoord Cell)
{
    if (Cell.Y < Owner.Layout.FixedRows()) return;
    const TPoint base = Owner.Layout.BaseCell(Cell.X, Cell.Y);
    TGridOptions options = Owner.Base.Options();
    options.Include(goEditing);
    Owner.Base.SetOptions(options);
    ShowEditorAt(base);
}

void TPointerController::ShowEditorAt(TPoint Base)
{
    if (Base.X != View.Col() || Base.Y != View.Row()) Owner.Base.FocusCell(Base.X, Base.Y, true);
    if (Base.X != View.Col() || Base.Y != View.Row()) return;
    Owner.Framework.Editor().SetEditCell(Base.X, Base.Y);
    if (!Owner.Framework.Editor().EditMode()) Owner.Framework.Editor().ShowInplaceEdit();
}

} // namespace grid
