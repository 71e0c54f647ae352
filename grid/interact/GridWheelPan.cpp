// The wheel over the grid: rows moved or scrolled by notches, Ctrl+wheel
// zoom, and panning with the wheel button held down (the view or the
// current cell keeps moving towards the pointer while a mark shows where
// the press was).
#include <algorithm>
#include <cstdlib>

#include "grid/QuillGrid.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/PointerState.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/paint/GridPainter.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace {

constexpr int MaxZoom = 10;
constexpr std::uintptr_t PanTimerId = 999;
constexpr unsigned PanInterval = 10;
// The pointer must be this far from the press before panning moves.
constexpr int PanDeadZone = 5;
using grid::PanMarkSize;

// The pan cursor for a direction, each of dx and dy -1, 0 or 1.
TCursor PanCursor(int dx, int dy)
{
    // By (dy + 1) * 3 + (dx + 1): up-left, up, up-right, left, none, right,
    // down-left, down, down-right.
    constexpr int offsets[9] = {6, 4, 5, 2, 0, 3, 8, 1, 7};
    return grid::crPanOrigin + offsets[(dy + 1) * 3 + (dx + 1)];
}

int PanDirection(int Delta)
{
    return Delta > PanDeadZone ? 1 : Delta < -PanDeadZone ? -1 : 0;
}

} // namespace

int TQuillStringGrid::ZoomFactor() const noexcept { return FEditCtl ? FEditCtl->State().ZoomFactor : 0; }

void TQuillStringGrid::Zoom(int X)
{
    grid::TEditState& s = Edit();
    if (std::abs(s.ZoomFactor + X) > MaxZoom) return;
    s.ZoomFactor += X;
    // The thumbs follow once, when every size has changed.
    FScrollLock = true;
    const rtl::ScopeExit unlock([this] {
        FScrollLock = false;
        UpdateProportionalScroll();
    });
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) > 0 && ColWidths(c) + X > 0) SetColWidths(c, ColWidths(c) + X);
    // Uniform rows change as one; rows of their own sizes one by one.
    bool uniform = true;
    for (int r = 0; r < RowCount() && uniform; ++r) uniform = RowHeights(r) == DefaultRowHeight();
    if (uniform) {
        if (DefaultRowHeight() + X > 0) SetDefaultRowHeight(DefaultRowHeight() + X);
    } else {
        for (int r = 0; r < RowCount(); ++r)
            if (RowHeights(r) > 0 && RowHeights(r) + X > 0) SetRowHeights(r, RowHeights(r) + X);
    }
    // Cells paint their fonts grown or shrunk by the zoom factor.
    Invalidate();
}

// The parent, and its parents in turn, may take the wheel before the grid:
// a form that scrolls or zooms as a whole on the wheel keeps the grid still.
void TQuillStringGrid::WMMouseWheel(TMessage& Message)
{
    if (!FPointer->wheelpan && Parent()) {
        const LRESULT taken = Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        if (taken != 0) {
            Message.Result = taken;
            return;
        }
    }
    TBaseGrid::WMMouseWheel(Message);
}

void TQuillStringGrid::MouseWheelScrolled(int Delta, bool& Handled)
{
    (void)Delta;
    (void)Handled;
}

// Towards the user (Down) a notch moves on; Ctrl zooms instead.
bool TQuillStringGrid::HandleWheelDown(TShiftState Shift, TPoint MousePos) { return WheelStep(Shift, MousePos, 1); }
bool TQuillStringGrid::HandleWheelUp(TShiftState Shift, TPoint MousePos) { return WheelStep(Shift, MousePos, -1); }

bool TQuillStringGrid::WheelStep(TShiftState Shift, TPoint MousePos, int Direction)
{
    // Ctrl as the keyboard has it now, whatever the message carried.
    if ((Shift.Contains(ssCtrl) || GetKeyState(VK_CONTROL) < 0) && FPointer->IntelliZoom) {
        Zoom(Direction * FPointer->wheelscrl);
        AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!FPointer->EnableWheel) return true;
    // A grid of nothing but its fixed row takes no wheel.
    if (FixedRowAlways() && RowCount() <= FixedRows()) return true;
    // Rows a notch moves when MouseActions.WheelIncrement is not set: the system's setting.
    const int step = MouseActions().WheelIncrement() > 0 ? MouseActions().WheelIncrement() : FPointer->wheelscrl;
    const int firstRow = FixedRows();
    const int lastRow = std::max(firstRow, RowCount() - FixedFooters() - 1);
    const int before = Row();
    BeginSelectionReport();
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    const int leftCol = LeftCol();
    const rtl::ScopeExit keepLeft([&] {
        if (Options().Contains(goRowSelect) && Navigation().KeepHorizScroll() && LeftCol() != leftCol)
            SetLeftCol(leftCol);
    });
    if (MouseActions().WheelAction() == waScroll) {
        const int top = std::clamp(TopRow() + Direction * step, firstRow, std::max(firstRow, MaxTopLeft().Y));
        if (top != TopRow()) SetTopRow(top);
    } else {
        const int target = std::clamp(Row() + Direction * step, firstRow, lastRow);
        if (MouseActions().DisjunctRowSelect()) ClearRowSelect();
        if (target != Row()) {
            const bool editing = Edit().EditMode;
            FocusCell(Col(), target, true);
            if (editing && !Edit().EditMode && CanFocus()) SetFocus();
        }
    }
    // A descendant that leaves the notch unhandled gets the platform's own
    // single-row step on top.
    bool handled = true;
    MouseWheelScrolled(Row() - before, handled);
    ReportSelectionChange();
    if (handled) return true;
    return Direction > 0 ? TBaseGrid::HandleWheelDown(Shift, MousePos) : TBaseGrid::HandleWheelUp(Shift, MousePos);
}

// Messages of wheel panning, ahead of every other handling: the wheel button
// starts it, its timer steps it, and any button or key press ends it (the
// press then goes on as usual). True when the message was used up.
bool TQuillStringGrid::PanMessage(TMessage& Message)
{
    const unsigned msg = Message.Msg;
    if (FPointer->wheelpan) {
        if (msg == WM_TIMER) {
            PanStep();
            return true;
        }
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_KEYDOWN ||
            msg == WM_SYSKEYDOWN || msg == WM_CANCELMODE) {
            EndPanning();
            return msg == WM_MBUTTONDOWN;
        }
        return false;
    }
    if (msg != WM_MBUTTONDOWN || FPointer->wheelmsg == 0 || FPointer->IntelliPan == ipNone || RowCount() <= FixedRows())
        return false;
    StartPanning({Message.LParamLoSigned(), Message.LParamHiSigned()});
    return true;
}

void TQuillStringGrid::StartPanning(TPoint At)
{
    FPointer->wheelpan = true;
    FPointer->wheelpanpos = At;
    FPointer->prevcurs = Cursor();
    ShowGridCursor(grid::crPanOrigin);
    FPointer->PanHintsWereOn = Application && Application->ShowHint();
    if (Application) Application->SetShowHint(false);
    FPointer->wheeltimer = SetTimer(Handle(), PanTimerId, PanInterval) ? PanTimerId : 0;
    SetMouseCapture(true);
    InvalidatePanIndicator();
}

void TQuillStringGrid::EndPanning()
{
    FPointer->wheelpan = false;
    SetMouseCapture(false);
    if (FPointer->wheeltimer != 0) (void)KillTimer(Handle(), FPointer->wheeltimer);
    FPointer->wheeltimer = 0;
    ShowGridCursor(FPointer->prevcurs);
    if (Application && FPointer->PanHintsWereOn) Application->SetShowHint(true);
    InvalidatePanIndicator();
}

bool TQuillStringGrid::Panning() const noexcept { return FPointer->wheelpan; }

// One pan step: a row and a column towards the pointer.
void TQuillStringGrid::PanStep()
{
    TPoint pointer;
    (void)GetCursorPos(pointer);
    pointer = ScreenToClient(pointer);
    const TIntelliPan pan = FPointer->IntelliPan;
    // The pan cursor points where the pointer is; the view moves along the
    // columns, which run leftwards in a right-to-left grid.
    const int shownDx = pan == ipVertical ? 0 : PanDirection(pointer.X - FPointer->wheelpanpos.X);
    const int dx = MirroredLayout() ? -shownDx : shownDx;
    const int dy = pan == ipHorizontal ? 0 : PanDirection(pointer.Y - FPointer->wheelpanpos.Y);
    const int firstCol = FixedCols(), lastCol = std::max(firstCol, ColCount() - FixedRightCols() - 1);
    const int firstRow = FixedRows(), lastRow = std::max(firstRow, RowCount() - FixedFooters() - 1);
    const int col = std::clamp(Col(), firstCol, lastCol), row = std::clamp(Row(), firstRow, lastRow);
    BeginSelectionReport();
    if (dx != 0 || dy != 0) {
        InvalidatePanIndicator();
        if (MouseActions().WheelAction() == waScroll) {
            const TGridCoord maxTopLeft = MaxTopLeft();
            const int left = std::clamp(LeftCol() + dx, firstCol, std::max(firstCol, maxTopLeft.X));
            const int top = std::clamp(TopRow() + dy, firstRow, std::max(firstRow, maxTopLeft.Y));
            if (left != LeftCol()) SetLeftCol(left);
            if (top != TopRow()) SetTopRow(top);
        } else {
            const int toCol = std::clamp(col + dx, firstCol, lastCol), toRow = std::clamp(row + dy, firstRow, lastRow);
            if (toCol != Col() || toRow != Row()) FocusCell(toCol, toRow, true);
        }
    }
    ShowGridCursor(PanCursor(shownDx, dy));
    InvalidatePanIndicator();
    ReportSelectionChange();
}

void TQuillStringGrid::InvalidatePanIndicator()
{
    const TPoint p = FPointer->wheelpanpos;
    TRect r{p.X, p.Y, p.X + PanMarkSize, p.Y + PanMarkSize};
    InvalidateRect(&r, false);
}

void TQuillStringGrid::MarkPanning(grid::TPaintMarks& Marks) const
{
    Marks.Panning = FPointer->wheelpan;
    Marks.PanVertical = FPointer->IntelliPan == ipVertical || FPointer->IntelliPan == ipBoth;
    Marks.PanHorizontal = FPointer->IntelliPan == ipHorizontal || FPointer->IntelliPan == ipBoth;
    Marks.PanOrigin = FPointer->wheelpanpos;
}
