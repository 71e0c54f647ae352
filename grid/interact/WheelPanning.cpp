// The wheel over the grid: rows moved or scrolled by notches, Ctrl+wheel
// zoom, and panning with the wheel button held down (the view or the
// current cell keeps moving towards the pointer while a mark shows where
// the press was).
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerOwner.h"
#include "grid/paint/GridPainter.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/GridShape.h"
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
    if (!Panning() && Owner.Control.Parent()) {
        const LRESULT taken = Owner.Control.Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        if (taken != 0) {
            Message.Result = taken;
            return;
        }
    }
    Owner.Framework.FrameworkMouseWheel(Message);
}

// Each level is worked out from the sizes the grid had before it was zoomed (a size set while
// zoomed counts as that level's), so zooming back to no zoom gives every size back whole.
void TPointerController::Zoom(int Steps)
{
    if (std::abs(FZoomFactor + Steps) > MaxZoom) return;
    const int before = FZoomFactor;
    FZoomFactor += Steps;
    // The thumbs follow once, when every size has changed.
    TGridScroller& bars = Scroller();
    bars.SetLocked(true);
    const rtl::ScopeExit unlock([&bars] {
        bars.SetLocked(false);
        bars.UpdateProportional();
    });
    const auto zoom = [&](TZoomedSizes& Sizes, int Index, int Current, auto&& Set) {
        const int unzoomed = Sizes.Unzoomed(static_cast<std::size_t>(Index), Current, before);
        const int shown = TZoomedSizes::AtZoom(unzoomed, FZoomFactor);
        if (shown != Current) Set(Index, shown);
        Sizes.Keep(static_cast<std::size_t>(Index), unzoomed, shown);
        return shown;
    };
    const int cols = Owner.Layout.ColCount(), rows = Owner.Layout.RowCount();
    FZoomedCols.Limit(static_cast<std::size_t>(cols));
    FZoomedRows.Limit(static_cast<std::size_t>(rows));
    const auto setWidth = [this](int c, int v) { Owner.Base.SetColWidths(c, v); };
    const auto setHeight = [this](int r, int v) { Owner.Base.SetRowHeights(r, v); };
    for (int c = 0; c < cols; ++c) zoom(FZoomedCols, c, Owner.Layout.ColWidth(c), setWidth);
    // Uniform rows change as one; rows of their own sizes one by one.
    bool uniform = true;
    for (int r = 0; r < rows && uniform; ++r) uniform = Owner.Layout.RowHeight(r) == Owner.Layout.DefaultRowHeight();
    if (uniform) {
        const int current = Owner.Layout.DefaultRowHeight();
        const int shown =
            zoom(FZoomedDefaultRow, 0, current, [this](int, int v) { Owner.Geometry.SetDefaultRowHeight(v); });
        const int unzoomed = FZoomedDefaultRow.Unzoomed(0, shown, FZoomFactor);
        for (int r = 0; r < rows; ++r) FZoomedRows.Keep(static_cast<std::size_t>(r), unzoomed, shown);
    } else {
        for (int r = 0; r < rows; ++r) zoom(FZoomedRows, r, Owner.Layout.RowHeight(r), setHeight);
    }
    // Cells paint their fonts grown or shrunk by the zoom factor.
    Owner.Repaints.Invalidate();
}

// The zoomed cells grow to fit their zoomed texts and never shrink below the sizes they had: a
// column with nothing in it keeps its width, a hidden column or row stays hidden. Without zoom
// the sizes are the grid's own, unfitted.
void TPointerController::FitCellsToZoom()
{
    if (FZoomFactor == 0) return;
    std::vector<int> widths, heights;
    for (int c = 0; c < Owner.Layout.ColCount(); ++c) widths.push_back(Owner.Layout.ColWidth(c));
    for (int r = 0; r < Owner.Layout.RowCount(); ++r) heights.push_back(Owner.Layout.RowHeight(r));
    Owner.Geometry.AutoSizeCells(true, 4, 4);
    const auto keep = [](TZoomedSizes& Sizes, const std::vector<int>& Before, int Count, auto&& Size, auto&& Set) {
        for (int i = 0; i < Count && i < static_cast<int>(Before.size()); ++i) {
            const int before = Before[static_cast<std::size_t>(i)];
            const int now = Size(i);
            if (now < before || (before == 0 && now != 0)) Set(i, before);
            Sizes.Refit(static_cast<std::size_t>(i), before, Size(i));
        }
    };
    keep(FZoomedCols, widths, Owner.Layout.ColCount(), [this](int c) { return Owner.Layout.ColWidth(c); },
         [this](int c, int v) { Owner.Base.SetColWidths(c, v); });
    keep(FZoomedRows, heights, Owner.Layout.RowCount(), [this](int r) { return Owner.Layout.RowHeight(r); },
         [this](int r, int v) { Owner.Base.SetRowHeights(r, v); });
}

bool TPointerController::WheelStep(TShiftState Shift, TPoint MousePos, int Direction)
{
    // Ctrl as the keyboard has it now, whatever the message carried.
    if ((Shift.Contains(ssCtrl) || GetKeyState(VK_CONTROL) < 0) && FState.IntelliZoom) {
        Zoom(Direction * FState.wheelscrl);
        FitCellsToZoom();
        return true;
    }
    if (!FState.EnableWheel) return true;
    // A grid of nothing but its fixed row takes no wheel.
    if (Prefs().FixedRows.Always() && Owner.Layout.RowCount() <= Owner.Layout.FixedRows()) return true;
    // Rows a notch moves when MouseActions.WheelIncrement is not set: the system's setting.
    const TMouseActions& actions = Prefs().MouseActions;
    const int step = actions.WheelIncrement() > 0 ? actions.WheelIncrement() : FState.wheelscrl;
    const int firstRow = Owner.Layout.FixedRows();
    const int lastRow = std::max(firstRow, Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
    const int before = View.Row();
    BeginSelectionReport();
    // Whole rows selected keep the view's left column under KeepHorizScroll.
    const int leftCol = View.LeftCol();
    const rtl::ScopeExit keepLeft([&] {
        if (Owner.Base.Options().Contains(goRowSelect) && Prefs().Navigation.KeepHorizScroll() &&
            View.LeftCol() != leftCol)
            Owner.Base.SetLeftCol(leftCol);
    });
    if (actions.WheelAction() == waScroll) {
        const int top =
            std::clamp(View.TopRow() + Direction * step, firstRow, std::max(firstRow, Owner.Base.MaxTopLeft().Y));
        if (top != View.TopRow()) Owner.Steps.SetTopRow(top);
    } else {
        const int target = std::clamp(View.Row() + Direction * step, firstRow, lastRow);
        if (actions.DisjunctRowSelect()) Owner.Marks.ClearRowSelect();
        if (target != View.Row()) {
            const bool editing = Owner.Framework.Editor().EditMode();
            Owner.Base.FocusCell(View.Col(), target, true);
            if (editing && !Owner.Framework.Editor().EditMode() && Owner.Control.CanFocus())
                Owner.Control.SetFocus();
        }
    }
    // A descendant that leaves the notch unhandled gets the platform's own
    // single-row step on top.
    bool handled = true;
    Owner.Events.MouseWheelScrolled(View.Row() - before, handled);
    ReportSelectionChange();
    if (handled) return true;
    return Owner.Framework.FrameworkWheel(Shift, MousePos, Direction);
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
    if (msg != WM_MBUTTONDOWN || FState.wheelmsg == 0 || FState.IntelliPan == ipNone ||
        Owner.Layout.RowCount() <= Owner.Layout.FixedRows())
        return false;
    StartPanning({Message.LParamLoSigned(), Message.LParamHiSigned()});
    return true;
}

void TPointerController::StartPanning(TPoint At)
{
    FState.wheelpan = true;
    FState.wheelpanpos = At;
    FState.prevcurs = Owner.Control.Cursor();
    ShowGridCursor(crPanOrigin);
    FState.PanHintsWereOn = Application && Application->ShowHint();
    if (Application) Application->SetShowHint(false);
    FState.wheeltimer = SetTimer(Owner.Control.Handle(), PanTimerId, PanInterval) ? PanTimerId : 0;
    Owner.Control.SetMouseCapture(true);
    InvalidatePanIndicator();
}

void TPointerController::EndPanning()
{
    FState.wheelpan = false;
    Owner.Control.SetMouseCapture(false);
    if (FState.wheeltimer != 0) (void)KillTimer(Owner.Control.Handle(), FState.wheeltimer);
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
    pointer = Owner.Focus.ScreenToClient(pointer);
    const TIntelliPan pan = FState.IntelliPan;
    // The pan cursor points where the pointer is; the view moves along the
    // columns, which run leftwards in a right-to-left grid.
    const int shownDx = pan == ipVertical ? 0 : PanDirection(pointer.X - FState.wheelpanpos.X);
    const int dx = Owner.Layout.MirroredLayout() ? -shownDx : shownDx;
    const int dy = pan == ipHorizontal ? 0 : PanDirection(pointer.Y - FState.wheelpanpos.Y);
    const int firstCol = Owner.Layout.FixedCols(),
              lastCol = std::max(firstCol, Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1);
    const int firstRow = Owner.Layout.FixedRows(),
              lastRow = std::max(firstRow, Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
    const int col = std::clamp(View.Col(), firstCol, lastCol), row = std::clamp(View.Row(), firstRow, lastRow);
    BeginSelectionReport();
    if (dx != 0 || dy != 0) {
        InvalidatePanIndicator();
        if (Prefs().MouseActions.WheelAction() == waScroll) {
            const TGridCoord maxTopLeft = Owner.Base.MaxTopLeft();
            const int left = std::clamp(View.LeftCol() + dx, firstCol, std::max(firstCol, maxTopLeft.X));
            const int top = std::clamp(View.TopRow() + dy, firstRow, std::max(firstRow, maxTopLeft.Y));
            if (left != View.LeftCol()) Owner.Base.SetLeftCol(left);
            if (top != View.TopRow()) Owner.Steps.SetTopRow(top);
        } else {
            const int toCol = std::clamp(col + dx, firstCol, lastCol), toRow = std::clamp(row + dy, firstRow, lastRow);
            if (toCol != View.Col() || toRow != View.Row()) Owner.Base.FocusCell(toCol, toRow, true);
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
    Owner.Control.InvalidateRect(&r, false);
}

void TPointerController::MarkPanning(TPaintMarks& Marks) const
{
    Marks.Panning = FState.wheelpan;
    Marks.PanVertical = FState.IntelliPan == ipVertical || FState.IntelliPan == ipBoth;
    Marks.PanHorizontal = FState.IntelliPan == ipHorizontal || FState.IntelliPan == ipBoth;
    Marks.PanOrigin = FState.wheelpanpos;
}

} // namespace grid
