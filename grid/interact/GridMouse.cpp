// The grid's mouse: check boxes and links worked by a click, fixed cells lit
// under the pointer, the sizing cursor over header borders, column widths that never shrink out of
// reach, header clicks that sort, the wheel and Ctrl+wheel zoom.
#include <algorithm>
#include <charconv>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/CellLinks.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerController.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/Shell.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// "CELL://R<row>C<col>": a row and display column inside the grid.
bool ReadCellAddress(std::string_view Target, int& ACol, int& ARow)
{
    constexpr std::string_view prefix = "CELL://R";
    if (Target.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(Target[i])) != prefix[i]) return false;
    Target.remove_prefix(prefix.size());
    const size_t c = Target.find_first_of("Cc");
    if (c == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
        return error == std::errc() && end == s.data() + s.size();
    };
    return number(Target.substr(0, c), ARow) && number(Target.substr(c + 1), ACol);
}

} // namespace

void TQuillStringGrid::HandleMouseLeave(TMessage& Message)
{
    TBaseGrid::HandleMouseLeave(Message);
    PointerController().PointerLeft();
}

bool TQuillStringGrid::IsOverSizingBorder(int X, int Y)
{
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    HandleCalcSizingState(X, Y, state, index, pos, ofs, CalcDrawInfo());
    return state == gsColSizing || state == gsRowSizing;
}

void TQuillStringGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // A press on the selection becomes a drag out of the grid.
    if (PointerController().DragOutMove(Shift, X, Y)) return;
    const TGridRect before = Selection();
    PointerController().TrackHover(X, Y);
    PointerController().TrackCellScrollBar(MouseCoord(X, Y));
    // A column or row dragged by its header.
    const bool moving = GridState() == gsColMoving || GridState() == gsRowMoving;
    if (moving) PointerController().MoveStep(X, Y);
    if (!DesignMode() && GridState() == gsColSizing) PointerController().ColSized = true;
    if (!DesignMode() && GridState() == gsRowSizing) PointerController().Rowsized = true;
    TBaseGrid::HandleMouseMove(Shift, X, Y);
    // KeepHorizScroll holds the left column of the press while the button is held.
    if (Shift.Contains(ssLeft) && !moving && Navigation().KeepHorizScroll()) PointerController().KeepLeftColumn();
    const bool heldFromPress = Shift.Contains(ssLeft) && MouseCoord(X, Y) == EditController().MouseMarks().PressCell;
    PointerController().TrackHotFixedCell(X, Y, heldFromPress);
    PointerController().Scroller().DragScrollOver(Shift, X, Y);
    PointerController().TrackHintCell(X, Y);
    PointerController().SizingMove(X, Y);
    PointerController().HandleSetCursor(X, Y);
    // A drag begun on a header selects whole rows or columns.
    PointerController().HeaderSelectMove(X, Y);
    if (!(Selection() == before)) ReportSelectionChange();
}

void TQuillStringGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Whole rows and columns by header presses; the release reports the selection when it changed.
    if (Button == mbLeft || (Button == mbRight && MouseActions().SelectOnRightClick())) BeginSelectionReport();
    grid::TMouseMarks& s = EditController().MouseMarks();
    s.PressCell = MouseCoord(X, Y);
    s.SizedWidths.clear();
    if (Button == mbLeft && FillHandlePress(X, Y)) return;
    if (Button == mbLeft && PointerController().FixedDropDownPress(X, Y)) return;
    if (Button == mbLeft) {
        PointerController().TrackHotFixedCell(X, Y, true);
        PointerController().PressFixedButton(X, Y);
        DisjunctCellPress(Shift, X, Y);
    }
    // A form control in a cell takes the press for itself, a quick second one
    // too: the cell editor would otherwise open on the control's markup.
    if (Button == mbLeft && PressCellControl(X, Y)) return;
    if (Button == mbLeft && !PointerController().CommitBeforeSizing(X, Y)) return;
    if (Button == mbLeft && !Shift.Contains(ssDouble) && PointerController().DragCandidatePress(Shift, X, Y)) {
        PointerController().ClickCell(s.PressCell, X);
        return;
    }
    if (Button == mbLeft && !Shift.Contains(ssDouble)) PointerController().HeaderSelectPress(Shift, X, Y);
    if (Button == mbLeft) {
        PointerController().PressLeftCol = LeftCol();
        PointerController().BeginPress();
    }
    TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    if (Button == mbLeft && Options().Contains(goRowSelect) && Navigation().KeepHorizScroll())
        PointerController().KeepLeftColumn();
    // A right press selects the cell under it first when asked to.
    if (Button == mbRight && MouseActions().SelectOnRightClick() && s.PressCell.X >= FixedCols() &&
        s.PressCell.Y >= FixedRows())
        FocusCell(s.PressCell.X, s.PressCell.Y, true);
    SyncPartnerCell();
    if (GridState() == gsColSizing)
        for (int c = 0; c < ColCount(); ++c) s.SizedWidths.push_back(ColWidths(c));
    if (Button == mbLeft && (GridState() == gsColSizing || GridState() == gsRowSizing))
        PointerController().BeginSizing(X, Y);
    const TGridState state = GridState();
    if (Button == mbLeft && (state == gsColMoving || state == gsRowMoving)) PointerController().MovePress(X, Y);
    if (Button != mbLeft || Shift.Contains(ssDouble) || state == gsColSizing || state == gsRowSizing) return;
    const TGridCoord cell = s.PressCell;
    if (cell.X < FixedCols() || cell.Y < FixedRows() || (state != gsNormal && state != gsSelecting)) {
        PointerController().ClickCell(cell, X);
        return;
    }
    // A merged area answers through its base cell.
    const TPoint base = BaseCell(cell.X, cell.Y);
    const int col = DisplToRealCol(base.X);
    if (HasCheckBox(col, base.Y)) {
        bool canEdit = Options().Contains(goEditing) || EditController().EditDisabled();
        GetCellEditable(col, base.Y, canEdit);
        if (!canEdit) return;
        (void)ToggleCheck(col, base.Y, false);
        bool state = false;
        (void)GetCheckBoxState(col, RealRowIndex(base.Y), state);
        if (OnCheckBoxClick) OnCheckBoxClick(this, col, base.Y, state);
        return;
    }
    bool editable = Options().Contains(goEditing) || EditController().EditDisabled();
    GetCellEditable(col, base.Y, editable);
    if (PressCellGraphicControl(base.X, base.Y, X, Y, editable)) return;
    PointerController().ClickCell(cell, X);
    PressCellLink(base.X, base.Y, X, Y);
}

void TQuillStringGrid::OpenCellLink(int ACol, int ARow, const std::string& Target)
{
    bool autoHandle = true;
    if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, Target, autoHandle);
    if (!autoHandle) return;
    int col = 0, row = 0;
    if (ReadCellAddress(Target, col, row)) {
        // An address outside the grid is ignored like one that cannot be read.
        if (col >= FixedCols() && col < ColCount() && row >= FixedRows() && row < RowCount()) FocusCell(col, row, true);
        return;
    }
    if (grid::IsOpenableLink(Target)) (void)ShellOpen(Target);
}

void TQuillStringGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    grid::TMouseMarks& s = EditController().MouseMarks();
    PointerController().Scroller().StopDragScroll();
    grid::TPointerController& pointer = PointerController();
    pointer.EndSizingHint();
    pointer.ColMoveFlg = false;
    pointer.ColSizeFlg = false;
    const TGridState state = GridState();
    // An enhanced column or row drag drops where its marks show.
    const bool dropped = Button == mbLeft && pointer.MoveDrop(X, Y);
    // The click of the cell the press selected, then the selection, before the release's own events.
    pointer.ReleaseClick();
    const bool reports = Button == mbLeft || (Button == mbRight && MouseActions().SelectOnRightClick());
    if (reports) ReportSelectionChange();
    // A release on the held button (or expand button) clicks it and ends the gesture there.
    if (Button == mbLeft && (ReleaseCellGraphicButton(X, Y) || pointer.ReleaseExpandButton(X, Y))) {
        SetGridState(gsNormal);
        SetMouseCapture(false);
        return;
    }
    TBaseGrid::HandleMouseUp(Button, Shift, X, Y);
    const TGridCoord released = MouseCoord(X, Y);
    if (Button == mbLeft && released.X >= 0 && released.Y >= 0 &&
        (released.X < FixedCols() || released.Y < FixedRows()) && OnFixedCellClick)
        OnFixedCellClick(this, released.X, released.Y);
    // A press on the selection that never dragged selects the released cell.
    if (Button == mbLeft) pointer.DragCandidateRelease(X, Y);
    if (Button == mbLeft) pointer.HeaderSelectRelease();
    if (reports) ReportSelectionChange();
    if (Button != mbLeft || FillHandleRelease()) return;
    pointer.ReleaseFixedButton(X, Y);
    DisjunctCellRelease(Shift, X, Y);
    pointer.TrackHotFixedCell(X, Y, false);
    if (state == gsColSizing || state == gsRowSizing) {
        for (int c = 0; c < static_cast<int>(s.SizedWidths.size()) && c < ColCount(); ++c)
            if (ColWidths(c) != s.SizedWidths[c] && ColWidths(c) < grid::MinSizedColWidth)
                SetColWidths(c, grid::MinSizedColWidth);
        pointer.EndUserSizing(state == gsColSizing);
        return;
    }
    const TGridCoord cell = MouseCoord(X, Y);
    if (pointer.ColMoveFlg || pointer.ColSizeFlg || dropped || cell.X < 0 || cell.Y < 0) return;
    if (cell.X >= FixedCols() || SortSettings().FixedCols()) pointer.ReleaseOnControlCell(cell);
    // A release on a header's filter button drops its list and never sorts.
    if (cell == s.PressCell && HeaderReleaseTaken(X, Y)) return;
    // A press and release on the same header that moved nothing is a click.
    if (state != gsNormal && state != gsColMoving) return;
    if (cell.X < 0 || !(cell == s.PressCell) || pointer.OnHeaderSideBorder(cell, X)) return;
    if (FixedRows() > 0 && cell.Y == SortSettings().Row() && cell.Y < FixedRows() && SortSettings().Show() &&
        RowCount() > 2 && (cell.X >= FixedCols() || SortSettings().FixedCols()))
        SortByHeaderClick(RealColIndex(cell.X), Shift);
}
