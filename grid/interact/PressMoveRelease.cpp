// The pointer's press, move and release on the grid, in the order each step
// answers: the fill handle, the header drop-down and fixed buttons, form
// controls, sizing, drags out, header selection, the framework's own
// selecting, then check boxes, cell controls, clicks and links; at the
// release the drops, clicks, selection reports and header sorts.
#include "grid/interact/PointerController.h"

#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Messages.h"

namespace grid {

void TPointerController::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Whole rows and columns by header presses; the release reports the selection when it changed.
    if (Button == mbLeft || (Button == mbRight && Prefs().MouseActions.SelectOnRightClick())) BeginSelectionReport();
    FPressCell = Owner.Layout.CellAt(X, Y);
    FSizedWidths.clear();
    if (Button == mbLeft && !CommitBeforeSizingOrFixedPress(X, Y)) return;
    if (Button == mbLeft && FillHandlePress(X, Y)) return;
    if (Button == mbLeft && FixedDropDownPress(X, Y)) return;
    if (Button == mbLeft) {
        TrackHotFixedCell(X, Y, true);
        PressFixedButton(X, Y);
        DisjunctCellPress(Shift, X, Y);
    }
    // A form control in a cell takes the press for itself, a quick second one
    // too: the cell editor would otherwise open on the control's markup.
    if (Button == mbLeft && Owner.Framework.Editor().PressCellControl(X, Y)) return;
    if (Button == mbLeft && !Shift.Contains(ssDouble) && DragCandidatePress(Shift, X, Y)) {
        ClickCell(FPressCell, X);
        return;
    }
    if (Button == mbLeft && !Shift.Contains(ssDouble)) HeaderSelectPress(Shift, X, Y);
    const TGridRect before = View.Selection();
    if (Button == mbLeft && !Shift.Contains(ssDouble)) DisjunctLinePress(Shift, X, Y);
    if (Button == mbLeft && !Shift.Contains(ssDouble) && RangeEditPress(Shift, X, Y)) {
        ClickCell(FPressCell, X);
        return;
    }
    // A Ctrl press picking separate cells picks or drops its cell: it opens no editor, not even
    // on the current cell, where the framework's press would.
    const bool picking = Button == mbLeft && PicksCell(Shift);
    const TPressEdit pressEdit =
        Button == mbLeft && !Shift.Contains(ssDouble) && !picking ? PressEditBefore(FPressCell, X, Y) : TPressEdit{};
    if (Button == mbLeft) {
        PressLeftCol = View.LeftCol();
        BeginPress();
    }
    const int topRow = View.TopRow();
    const bool edgePress = Button == mbLeft && IsEdgePress(FPressCell);
    if (picking && Owner.Base.Options().Contains(goEditing)) {
        TGridOptions options = Owner.Base.Options();
        options.Exclude(goEditing);
        Owner.Base.SetOptions(options);
        const auto editing = rtl::ScopeExit([&] {
            TGridOptions again = Owner.Base.Options();
            again.Include(goEditing);
            Owner.Base.SetOptions(again);
        });
        Owner.Framework.FrameworkMouseDown(Button, Shift, X, Y);
    } else {
        Owner.Framework.FrameworkMouseDown(Button, Shift, X, Y);
    }
    if (Button == mbLeft && !Shift.Contains(ssDouble)) DisjunctShiftRows(Shift, before);
    // NoAutoRangeScroll: a press on a partly shown row or column selects
    // without scrolling on; NoScrollOnPartialRow: it does not scroll at all.
    if (edgePress && Owner.Base.GridState() == gsSelecting && Prefs().MouseActions.NoAutoRangeScroll())
        Owner.Base.SetGridState(gsNormal);
    if (Button == mbLeft && View.TopRow() != topRow && Prefs().MouseActions.NoScrollOnPartialRow()) {
        Owner.Steps.SetTopRow(topRow);
        Owner.Control.Perform(WM_LBUTTONUP, 0, MakeLParam(X, Y));
    }
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    if (Button == mbLeft && Owner.Base.Options().Contains(goRowSelect) && Prefs().Navigation.KeepHorizScroll())
        KeepLeftColumn();
    // A right press selects the cell under it first when asked to.
    if (Button == mbRight && Prefs().MouseActions.SelectOnRightClick() && FPressCell.X >= Owner.Layout.FixedCols() &&
        FPressCell.Y >= Owner.Layout.FixedRows()) {
        Owner.Base.FocusCell(FPressCell.X, FPressCell.Y, true);
        DisjunctRightPress(Shift, FPressCell.Y);
    }
    SyncPartnerCell();
    if (Owner.Base.GridState() == gsColSizing)
        for (int c = 0; c < Owner.Layout.ColCount(); ++c) FSizedWidths.push_back(Owner.Layout.ColWidth(c));
    if (Button == mbLeft && (Owner.Base.GridState() == gsColSizing || Owner.Base.GridState() == gsRowSizing))
        BeginSizing(X, Y);
    const TGridState state = Owner.Base.GridState();
    if (Button == mbLeft && (state == gsColMoving || state == gsRowMoving)) MovePress(X, Y);
    if (Button != mbLeft || Shift.Contains(ssDouble) || state == gsColSizing || state == gsRowSizing) return;
    const TGridCoord cell = FPressCell;
    if (cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows() ||
        (state != gsNormal && state != gsSelecting)) {
        ClickCell(cell, X);
        return;
    }
    // A merged area answers through its base cell.
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    const int col = Owner.Layout.RealColIndex(base.X);
    if (Owner.Graphics.HasCheckBox(col, base.Y)) {
        bool canEdit = Owner.Base.Options().Contains(goEditing) || Owner.Framework.Editor().EditDisabled();
        Owner.Queries.GetCellEditable(col, base.Y, canEdit);
        if (!canEdit) return;
        (void)Owner.Changes.ToggleCheck(col, base.Y);
        bool checked = false;
        (void)Owner.Kinds.CheckBoxState(col, Owner.Layout.RealRowIndex(base.Y), checked);
        Owner.Events.RaiseCheckBoxClick(col, base.Y, checked);
        return;
    }
    bool editable = Owner.Base.Options().Contains(goEditing) || Owner.Framework.Editor().EditDisabled();
    Owner.Queries.GetCellEditable(col, base.Y, editable);
    if (PressCellGraphicControl(base.X, base.Y, X, Y, editable)) return;
    ClickCell(cell, X);
    PressEditAfter(cell, X, pressEdit);
    Owner.Framework.Editor().PressCellLink(base.X, base.Y, X, Y);
}

void TPointerController::MouseMove(TShiftState Shift, int X, int Y)
{
    // A press on the selection becomes a drag out of the grid.
    if (DragOutMove(Shift, X, Y)) return;
    const TGridRect before = View.Selection();
    TrackHover(X, Y);
    TrackCellScrollBar(Owner.Layout.CellAt(X, Y));
    // A column or row dragged by its header.
    const bool moving = Owner.Base.GridState() == gsColMoving || Owner.Base.GridState() == gsRowMoving;
    if (moving) MoveStep(X, Y);
    if (!Owner.Control.ComponentState().Contains(csDesigning) && Owner.Base.GridState() == gsColSizing) ColSized = true;
    if (!Owner.Control.ComponentState().Contains(csDesigning) && Owner.Base.GridState() == gsRowSizing) Rowsized = true;
    Owner.Framework.FrameworkMouseMove(Shift, X, Y);
    // KeepHorizScroll holds the left column of the press while the button is held.
    if (Shift.Contains(ssLeft) && !moving && Prefs().Navigation.KeepHorizScroll()) KeepLeftColumn();
    TrackHotFixedCell(X, Y, Shift.Contains(ssLeft) && Owner.Layout.CellAt(X, Y) == FPressCell);
    FScroller->DragScrollOver(Shift, X, Y);
    TrackHintCell(X, Y);
    SizingMove(X, Y);
    HandleSetCursor(X, Y);
    // A drag begun on a header selects whole rows or columns.
    HeaderSelectMove(X, Y);
    if (!(View.Selection() == before)) ReportSelectionChange();
}

void TPointerController::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FScroller->StopDragScroll();
    EndSizingHint();
    ColMoveFlg = false;
    ColSizeFlg = false;
    const TGridState state = Owner.Base.GridState();
    // An enhanced column or row drag drops where its marks show.
    const bool dropped = Button == mbLeft && MoveDrop(X, Y);
    // The click of the cell the press selected, then the selection, before the release's own events.
    ReleaseClick();
    const bool reports = Button == mbLeft || (Button == mbRight && Prefs().MouseActions.SelectOnRightClick());
    if (reports) ReportSelectionChange();
    // A release on the held button (or expand button) clicks it and ends the gesture there.
    if (Button == mbLeft && (ReleaseCellGraphicButton(X, Y) || ReleaseExpandButton(X, Y))) {
        Owner.Base.SetGridState(gsNormal);
        Owner.Control.SetMouseCapture(false);
        return;
    }
    // A press on the selection that never dragged is a click.
    if (Button == mbLeft && DragCandidateRelease(Shift, X, Y)) return;
    if (Button == mbLeft) DisjunctLineRelease(X, Y);
    Owner.Framework.FrameworkMouseUp(Button, Shift, X, Y);
    const TGridCoord released = Owner.Layout.CellAt(X, Y);
    if (Button == mbLeft && released.X >= 0 && released.Y >= 0 &&
        (released.X < Owner.Layout.FixedCols() || released.Y < Owner.Layout.FixedRows()))
        Owner.Events.RaiseFixedCellClick(released.X, released.Y);
    if (Button == mbLeft) HeaderSelectRelease();
    if (reports) ReportSelectionChange();
    if (Button != mbLeft || FillHandleRelease()) return;
    ReleaseFixedButton(X, Y);
    DisjunctCellRelease(Shift, X, Y);
    TrackHotFixedCell(X, Y, false);
    if (state == gsColSizing || state == gsRowSizing) {
        for (int c = 0; c < static_cast<int>(FSizedWidths.size()) && c < Owner.Layout.ColCount(); ++c)
            if (Owner.Layout.ColWidth(c) != FSizedWidths[c] && Owner.Layout.ColWidth(c) < MinSizedColWidth)
                Owner.Base.SetColWidths(c, MinSizedColWidth);
        EndUserSizing(state == gsColSizing);
        return;
    }
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (ColMoveFlg || ColSizeFlg || dropped || cell.X < 0 || cell.Y < 0) return;
    TSortSettings& sort = Prefs().SortSettings;
    if (cell.X >= Owner.Layout.FixedCols() || sort.FixedCols()) ReleaseOnControlCell(cell);
    // A release on a header's filter button drops its list and never sorts.
    if (cell == FPressCell && HeaderReleaseTaken(X, Y)) return;
    // A press and release on the same header that moved nothing is a click.
    if (state != gsNormal && state != gsColMoving) return;
    if (cell.X < 0 || !(cell == FPressCell) || OnHeaderSideBorder(cell, X)) return;
    if (Owner.Layout.FixedRows() > 0 && cell.Y == sort.Row() && cell.Y < Owner.Layout.FixedRows() && sort.Show() &&
        Owner.Layout.RowCount() > 2 && (cell.X >= Owner.Layout.FixedCols() || sort.FixedCols()))
        SortByHeaderClick(Owner.Layout.RealColIndex(cell.X), Shift);
}

bool TPointerController::IsEdgePress(TGridCoord Cell)
{
    // The row below the fully shown ones, the column right of them, or the
    // left column of a view scrolled sideways.
    if (Cell.X < 0 || Cell.Y < 0) return false;
    return Cell.Y == View.TopRow() + Owner.Layout.VisibleRowCount() ||
           Cell.X == View.LeftCol() + Owner.Layout.VisibleColCount() ||
           (Cell.X == View.LeftCol() && View.LeftCol() > Owner.Layout.FixedCols());
}

} // namespace grid
