// The wheel over the grid: rows moved or scrolled by notches, Ctrl+wheel
// zoom, and panning with the wheel button held down (the view or the
// current cell keeps moving towards the pointer while a mark shows where
// the press was).
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cstdlib>

#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerOwner.h"
#include "grid/paint/GridPainter.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

// The zoom goes this many steps either way at most.
constexpr int MaxZoom = 10;
constexpr std::uintptr_t PanTimerId = 999;
constexpr unsigned PanInterval = 10;
// The pointer must be this far from the press before panning moves.
constexpr int PanDeadZone = 5;

// The pan cursor for a direction, each of dx and dy -1, 0 or 1.
TCursor PanCursor(int dx, int dy)
{
    // By (dy + 1) * 3 + (dx + 1): up-left, up, up-right, left, none, right,
    // down-left, down, down-right.
    constexpr int offsets[9] = {6, 4, 5, 2, 0, 3, 8, 1, 7};
    return crPanOrigin + offsets[(dy + 1) * 3 + (dx + 1)];
}

int PanDirection(int Delta)
{
    return Delta > PanDeadZone ? 1 : Delta < -PanDeadZone ? -1 : 0;
}

} // namespace

// The parent, and its parents in turn, may take the wheel before the grid:
// a form that scrolls or zooms as a whole on the wheel keeps the grid still.
void TPointerController::WheelMessage(TMessage& Message)
{
    if (!Panning() && Owner.Window().Parent()) {
        const LRESULT taken = Owner.Window().Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        if (taken != 0) {
            Message.Result = taken;
            return;
        }
    }
    Owner.FrameworkMouseWheel(Message);
}

void TPointerController::Zoom(int Steps)
{
    if (std::abs(FZoomFactor + Steps) > MaxZoom) return;
    FZoomFactor += Steps;
    // The thumbs follow once, when every size has changed.
    TGridScroller& bars = Scroller();
    bars.SetLocked(true);
    const rtl::ScopeExit unlock([&bars] {
        bars.SetLocked(false);
        bars.UpdateProportional();
    });
    for (int c = 0; c < Owner.ColCount(); ++c)
        if (Owner.ColWidth(c) > 0 && Owner.ColWidth(c) + Steps > 0) Owner.SetColWidth(c, Owner.ColWidth(c) + Steps);
    // Uniform rows change as one; rows of their own sizes one by one.
    bool uniform = true;
    for (int r = 0; r < Owner.RowCount() && uniform; ++r) uniform = Owner.RowHeight(r) == Owner.DefaultRowHeight();
    if (uniform) {
        if (Owner.DefaultRowHeight() + Steps > 0) Owner.SetDefaultRowHeight(Owner.DefaultRowHeight() + Steps);
    } else {
        for (int r = 0; r < Owner.RowCount(); ++r)
            if (Owner.RowHeight(r) > 0 && Owner.RowHeight(r) + Steps > 0) Owner.SetRowHeight(r, Owner.RowHeight(r) + Steps);
    }
    // Cells paint their fonts grown or shrunk by the zoom factor.
    Owner.Invalidate();
}

bool TPointerController::WheelStep(TShiftState Shift, TPoint MousePos, int Direction)
{
    // Ctrl as the keyboard has it now, whatever the message carried.
    if ((Shift.Contains(ssCtrl) || GetKeyState(VK_CONTROL) < 0) && FState.IntelliZoom) {
        Zoom(Direction * FState.wheelscrl);
        Owner.AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!FState.EnableWheel) return true;
    // A grid of nothing but its fixed row takes no wheel.
    if (Owner.FixedRowAlways() && Owner.RowCount() <= Owner.FixedRows()) return true;
    // Rows a notch moves when MouseActions.WheelIncrement is not set: the system's setting.
    const TMouseActions& actions = Prefs().MouseActions;
    const int step = actions.WheelIncrement() > 0 ? actions.WheelIncrement() : FState.wheelscrl;
    const int firstRow = Owner.FixedRows();
    const int lastRow = std::max(firstRow, Owner.RowCount() - Owner.FixedFooters() - 1);
    const int before = View.Row();
    BeginSelectionReport();
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    const int leftCol = View.LeftCol();
    const rtl::ScopeExit keepLeft([&] {
        if (Owner.Options().Contains(goRowSelect) && Prefs().Navigation.KeepHorizScroll() && View.LeftCol() != leftCol)
            Owner.SetLeftCol(leftCol);
    });
    if (actions.WheelAction() == waScroll) {
        const int top = std::clamp(View.TopRow() + Direction * step, firstRow, std::max(firstRow, Owner.MaxTopLeft().Y));
        if (top != View.TopRow()) Owner.SetTopRow(top);
    } else {
        const int target = std::clamp(View.Row() + Direction * step, firstRow, lastRow);
        if (actions.DisjunctRowSelect()) Owner.ClearRowSelect();
        if (target != View.Row()) {
            const bool editing = Owner.Editing();
            Owner.FocusCell(View.Col(), target, true);
            if (editing && !Owner.Editing() && Owner.Window().CanFocus()) Owner.Window().SetFocus();
        }
    }
    // A descendant that leaves the notch unhandled gets the platform's own
    // single-row step on top.
    bool handled = true;
    Owner.MouseWheelScrolled(View.Row() - before, handled);
    ReportSelectionChange();
    if (handled) return true;
    return Owner.FrameworkWheel(Shift, MousePos, Direction);
}

bool TPointerController::PanMessage(TMessage& Message)
{
    const unsigned msg = Message.Msg;
    if (FState.wheelpan) {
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
    if (msg != WM_MBUTTONDOWN || FState.wheelmsg == 0 || FState.IntelliPan == ipNone || Owner.RowCount() <= Owner.FixedRows())
        return false;
    StartPanning({Message.LParamLoSigned(), Message.LParamHiSigned()});
    return true;
}

void TPointerController::StartPanning(TPoint At)
{
    FState.wheelpan = true;
    FState.wheelpanpos = At;
    FState.prevcurs = Owner.Cursor();
    ShowGridCursor(crPanOrigin);
    FState.PanHintsWereOn = Application && Application->ShowHint();
    if (Application) Application->SetShowHint(false);
    FState.wheeltimer = SetTimer(Owner.Window().Handle(), PanTimerId, PanInterval) ? PanTimerId : 0;
    Owner.Window().SetMouseCapture(true);
    InvalidatePanIndicator();
}

void TPointerController::EndPanning()
{
    FState.wheelpan = false;
    Owner.Window().SetMouseCapture(false);
    if (FState.wheeltimer != 0) (void)KillTimer(Owner.Window().Handle(), FState.wheeltimer);
    FState.wheeltimer = 0;
    ShowGridCursor(FState.prevcurs);
    if (Application && FState.PanHintsWereOn) Application->SetShowHint(true);
    InvalidatePanIndicator();
}

// One pan step: a row and a column towards the pointer.
void TPointerController::PanStep()
{
    TPoint pointer;
    (void)GetCursorPos(pointer);
    pointer = Owner.ScreenToClient(pointer);
    const TIntelliPan pan = FState.IntelliPan;
    // The pan cursor points where the pointer is; the view moves along the
    // columns, which run leftwards in a right-to-left grid.
    const int shownDx = pan == ipVertical ? 0 : PanDirection(pointer.X - FState.wheelpanpos.X);
    const int dx = Owner.MirroredLayout() ? -shownDx : shownDx;
    const int dy = pan == ipHorizontal ? 0 : PanDirection(pointer.Y - FState.wheelpanpos.Y);
    const int firstCol = Owner.FixedCols(), lastCol = std::max(firstCol, Owner.ColCount() - Owner.FixedRightCols() - 1);
    const int firstRow = Owner.FixedRows(), lastRow = std::max(firstRow, Owner.RowCount() - Owner.FixedFooters() - 1);
    const int col = std::clamp(View.Col(), firstCol, lastCol), row = std::clamp(View.Row(), firstRow, lastRow);
    BeginSelectionReport();
    if (dx != 0 || dy != 0) {
        InvalidatePanIndicator();
        if (Prefs().MouseActions.WheelAction() == waScroll) {
            const TGridCoord maxTopLeft = Owner.MaxTopLeft();
            const int left = std::clamp(View.LeftCol() + dx, firstCol, std::max(firstCol, maxTopLeft.X));
            const int top = std::clamp(View.TopRow() + dy, firstRow, std::max(firstRow, maxTopLeft.Y));
            if (left != View.LeftCol()) Owner.SetLeftCol(left);
            if (top != View.TopRow()) Owner.SetTopRow(top);
        } else {
            const int toCol = std::clamp(col + dx, firstCol, lastCol), toRow = std::clamp(row + dy, firstRow, lastRow);
            if (toCol != View.Col() || toRow != View.Row()) Owner.FocusCell(toCol, toRow, true);
        }
    }
    ShowGridCursor(PanCursor(shownDx, dy));
    InvalidatePanIndicator();
    ReportSelectionChange();
}

void TPointerController::InvalidatePanIndicator()
{
    const TPoint p = FState.wheelpanpos;
    TRect r{p.X, p.Y, p.X + PanMarkSize, p.Y + PanMarkSize};
    Owner.Window().InvalidateRect(&r, false);
}

void TPointerController::MarkPanning(TPaintMarks& Marks) const
{
    Marks.Panning = FState.wheelpan;
    Marks.PanVertical = FState.IntelliPan == ipVertical || FState.IntelliPan == ipBoth;
    Marks.PanHorizontal = FState.IntelliPan == ipHorizontal || FState.IntelliPan == ipBoth;
    Marks.PanOrigin = FState.wheelpanpos;
}

} // namespace grid
