// The wheel over the grid: rows moved or scrolled by notches, Ctrl+wheel
// zoom, and panning with the wheel button held down (the view or the
// current cell keeps moving towards the pointer while a mark shows where
// the press was).
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cstdlib>

#include "grid/QuillGrid.h"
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
    if (!Panning() && G.Parent()) {
        const LRESULT taken = G.Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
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
    for (int c = 0; c < G.ColCount(); ++c)
        if (G.ColWidths(c) > 0 && G.ColWidths(c) + Steps > 0) G.SetColWidths(c, G.ColWidths(c) + Steps);
    // Uniform rows change as one; rows of their own sizes one by one.
    bool uniform = true;
    for (int r = 0; r < G.RowCount() && uniform; ++r) uniform = G.RowHeights(r) == G.DefaultRowHeight();
    if (uniform) {
        if (G.DefaultRowHeight() + Steps > 0) G.SetDefaultRowHeight(G.DefaultRowHeight() + Steps);
    } else {
        for (int r = 0; r < G.RowCount(); ++r)
            if (G.RowHeights(r) > 0 && G.RowHeights(r) + Steps > 0) G.SetRowHeights(r, G.RowHeights(r) + Steps);
    }
    // Cells paint their fonts grown or shrunk by the zoom factor.
    G.Invalidate();
}

bool TPointerController::WheelStep(TShiftState Shift, TPoint MousePos, int Direction)
{
    // Ctrl as the keyboard has it now, whatever the message carried.
    if ((Shift.Contains(ssCtrl) || GetKeyState(VK_CONTROL) < 0) && FState.IntelliZoom) {
        Zoom(Direction * FState.wheelscrl);
        G.AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!FState.EnableWheel) return true;
    // A grid of nothing but its fixed row takes no wheel.
    if (G.FixedRowAlways() && G.RowCount() <= G.FixedRows()) return true;
    // Rows a notch moves when MouseActions.WheelIncrement is not set: the system's setting.
    const TMouseActions& actions = G.MouseActions();
    const int step = actions.WheelIncrement() > 0 ? actions.WheelIncrement() : FState.wheelscrl;
    const int firstRow = G.FixedRows();
    const int lastRow = std::max(firstRow, G.RowCount() - G.FixedFooters() - 1);
    const int before = G.Row();
    BeginSelectionReport();
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    const int leftCol = G.LeftCol();
    const rtl::ScopeExit keepLeft([&] {
        if (G.Options().Contains(goRowSelect) && G.Navigation().KeepHorizScroll() && G.LeftCol() != leftCol)
            G.SetLeftCol(leftCol);
    });
    if (actions.WheelAction() == waScroll) {
        const int top = std::clamp(G.TopRow() + Direction * step, firstRow, std::max(firstRow, Owner.MaxTopLeft().Y));
        if (top != G.TopRow()) G.SetTopRow(top);
    } else {
        const int target = std::clamp(G.Row() + Direction * step, firstRow, lastRow);
        if (actions.DisjunctRowSelect()) G.ClearRowSelect();
        if (target != G.Row()) {
            const bool editing = G.EditMode();
            G.FocusCell(G.Col(), target, true);
            if (editing && !G.EditMode() && G.CanFocus()) G.SetFocus();
        }
    }
    // A descendant that leaves the notch unhandled gets the platform's own
    // single-row step on top.
    bool handled = true;
    Owner.MouseWheelScrolled(G.Row() - before, handled);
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
    if (msg != WM_MBUTTONDOWN || FState.wheelmsg == 0 || FState.IntelliPan == ipNone || G.RowCount() <= G.FixedRows())
        return false;
    StartPanning({Message.LParamLoSigned(), Message.LParamHiSigned()});
    return true;
}

void TPointerController::StartPanning(TPoint At)
{
    FState.wheelpan = true;
    FState.wheelpanpos = At;
    FState.prevcurs = G.Cursor();
    ShowGridCursor(crPanOrigin);
    FState.PanHintsWereOn = Application && Application->ShowHint();
    if (Application) Application->SetShowHint(false);
    FState.wheeltimer = SetTimer(G.Handle(), PanTimerId, PanInterval) ? PanTimerId : 0;
    G.SetMouseCapture(true);
    InvalidatePanIndicator();
}

void TPointerController::EndPanning()
{
    FState.wheelpan = false;
    G.SetMouseCapture(false);
    if (FState.wheeltimer != 0) (void)KillTimer(G.Handle(), FState.wheeltimer);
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
    pointer = G.ScreenToClient(pointer);
    const TIntelliPan pan = FState.IntelliPan;
    // The pan cursor points where the pointer is; the view moves along the
    // columns, which run leftwards in a right-to-left grid.
    const int shownDx = pan == ipVertical ? 0 : PanDirection(pointer.X - FState.wheelpanpos.X);
    const int dx = G.MirroredLayout() ? -shownDx : shownDx;
    const int dy = pan == ipHorizontal ? 0 : PanDirection(pointer.Y - FState.wheelpanpos.Y);
    const int firstCol = G.FixedCols(), lastCol = std::max(firstCol, G.ColCount() - G.FixedRightCols() - 1);
    const int firstRow = G.FixedRows(), lastRow = std::max(firstRow, G.RowCount() - G.FixedFooters() - 1);
    const int col = std::clamp(G.Col(), firstCol, lastCol), row = std::clamp(G.Row(), firstRow, lastRow);
    BeginSelectionReport();
    if (dx != 0 || dy != 0) {
        InvalidatePanIndicator();
        if (G.MouseActions().WheelAction() == waScroll) {
            const TGridCoord maxTopLeft = Owner.MaxTopLeft();
            const int left = std::clamp(G.LeftCol() + dx, firstCol, std::max(firstCol, maxTopLeft.X));
            const int top = std::clamp(G.TopRow() + dy, firstRow, std::max(firstRow, maxTopLeft.Y));
            if (left != G.LeftCol()) G.SetLeftCol(left);
            if (top != G.TopRow()) G.SetTopRow(top);
        } else {
            const int toCol = std::clamp(col + dx, firstCol, lastCol), toRow = std::clamp(row + dy, firstRow, lastRow);
            if (toCol != G.Col() || toRow != G.Row()) G.FocusCell(toCol, toRow, true);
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
    G.InvalidateRect(&r, false);
}

void TPointerController::MarkPanning(TPaintMarks& Marks) const
{
    Marks.Panning = FState.wheelpan;
    Marks.PanVertical = FState.IntelliPan == ipVertical || FState.IntelliPan == ipBoth;
    Marks.PanHorizontal = FState.IntelliPan == ipHorizontal || FState.IntelliPan == ipBoth;
    Marks.PanOrigin = FState.wheelpanpos;
}

} // namespace grid
