// Columns and rows sized with the mouse: fixed columns and rows grabbed
// anywhere along their far border when the mouse actions allow it, the
// application asked before a border can be grabbed, told the size while the
// border is dragged (with the size shown in a hint under HintShowSizing) and
// given the last word on a column's width at the drop.
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/PointerOwner.h"
#include "grid/paint/GridPainter.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/GridScroller.h"

namespace grid {

namespace {

// A pointer less than this far from a fixed column's (row's) far border grabs it.
constexpr int FixedBorderReach = 3;
// A release in row 0 this close to a header's side is on the column border.
constexpr int HeaderBorderReach = 3;
// The sizing hint is measured within this width.
constexpr int SizingHintWidth = 200;

} // namespace

void TPointerController::AdjustSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                           int& SizingOfs)
{
    if (State == gsNormal) FixedBorderAt(X, Y, State, Index, SizingPos, SizingOfs);
    // The application is asked about the very column (row) whose border is
    // under the pointer, and only then.
    bool allow = true;
    if (State == gsColSizing) Owner.Gestures.RaiseColumnSize(Index, allow);
    else if (State == gsRowSizing) Owner.Gestures.RaiseRowSize(Index, allow);
    if (!allow) {
        State = gsNormal;
        Index = -1;
    }
}

// The far border of a fixed column (row) under a pointer over the cells,
// with SizeFixedCol (SizeFixedRow): it sizes like a header border does.
void TPointerController::FixedBorderAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0 || Owner.Control.ComponentState().Contains(csDesigning)) return;
    const TMouseActions& actions = Prefs().MouseActions;
    auto grab = [&](TGridState Sizing, int Count, auto Start, auto Size, int Pos) {
        for (int i = 0; i < Count; ++i) {
            const int border = static_cast<int>(Start(i)) + std::max(Size(i), 0);
            // Measured from where the next column (row) starts, grid line included.
            if (std::abs(Pos - static_cast<int>(Start(i + 1))) >= FixedBorderReach) continue;
            State = Sizing;
            Index = i;
            SizingPos = border;
            SizingOfs = Pos - border;
            return true;
        }
        return false;
    };
    if (actions.SizeFixedCol() &&
        grab(
            gsColSizing, Owner.Layout.FixedCols(), [this](int i) { return Owner.Layout.ColOffset(i); },
            [this](int i) { return Owner.Layout.ColWidth(i); }, Owner.Layout.LayoutX(X)))
        return;
    if (actions.SizeFixedRow())
        grab(
            gsRowSizing, Owner.Layout.FixedRows(), [this](int i) { return Owner.Layout.RowOffset(i); },
            [this](int i) { return Owner.Layout.RowHeight(i); }, Y);
}

bool TPointerController::CommitBeforeSizingOrFixedPress(int X, int Y)
{
    if (!Owner.Framework.Editor().EditMode()) return true;
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    Owner.Hits.SizingStateAt(X, Y, state, index, pos, ofs);
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    // What a fixed cell's press does next (a sort, a filter) reloads or hides the editor: the
    // text typed would be lost.
    const bool fixedCell =
        cell.X >= 0 && cell.Y >= 0 && (cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows());
    if (state != gsColSizing && state != gsRowSizing && !fixedCell) return true;
    Owner.Framework.Editor().CloseEditor();
    return !Owner.Framework.Editor().EditMode();
}

TRect TPointerController::SizingReferenceRect()
{
    const TGridCoord pressed = FPressCell;
    const int index = FSizingIndex;
    return FSizingColumn ? Owner.Layout.CellRect(index, std::max(pressed.Y, 0))
                         : Owner.Layout.CellRect(std::max(pressed.X, 0), index);
}

int TPointerController::SizingSizeAt(int X, int Y)
{
    // Sizes are measured in the left-to-right layout, where a border is grabbed.
    const TRect ref = Owner.Layout.LayoutRect(SizingReferenceRect());
    return std::max(FSizingColumn ? Owner.Layout.LayoutX(X) - FSizingOfs - ref.Left : Y - FSizingOfs - ref.Top, 0);
}

void TPointerController::BeginSizing(int X, int Y)
{
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    Owner.Hits.SizingStateAt(X, Y, state, index, pos, ofs);
    FSizing = index >= 0 && (state == gsColSizing || state == gsRowSizing);
    FSizingColumn = state == gsColSizing;
    FSizingIndex = index;
    FSizingOfs = ofs;
    FHeaderPress.SizeAtPress = !FSizing        ? -1
                               : FSizingColumn ? Owner.Layout.ColWidth(index)
                                               : Owner.Layout.RowHeight(index);
}

void TPointerController::SizingMove(int X, int Y)
{
    ShowSizingHint(X, Y);
    ReportSizing(X, Y);
}

void TPointerController::ShowSizingHint(int X, int Y)
{
    if (!FSizing || !(FHintShowSizing || Owner.Control.ComponentState().Contains(csDesigning))) return;
    const TRect ref = SizingReferenceRect();
    const std::string text = (FSizingColumn ? "cw=<b>" : "rh=<b>") + std::to_string(SizingSizeAt(X, Y)) + "</b>";
    if (!FSizingHint) FSizingHint = new THTMLHintWindow(&Owner.Control);
    FSizingHint->SetColor(Scroller().HintColor());
    TRect r = FSizingHint->CalcHintRect(SizingHintWidth, text);
    const TPoint at = Owner.Focus.ClientToScreen({ref.Left, ref.Top});
    OffsetRect(r, at.X, at.Y);
    FSizingHint->ActivateHint(r, text);
}

void TPointerController::EndSizingHint()
{
    FSizing = false;
    if (FSizingHint) FSizingHint->ReleaseHandle();
}

THintWindow* TPointerController::SizingHintWindow() const noexcept { return FSizingHint; }

void TPointerController::ReportSizing(int X, int Y)
{
    if (!FSizing) return;
    const int size = SizingSizeAt(X, Y);
    const TRect ref = Owner.Layout.LayoutRect(SizingReferenceRect());
    MoveSizeLine(FSizingColumn ? Owner.Layout.LayoutX(ref.Left + size) : ref.Top + size);
    if (FSizingColumn) {
        Owner.Gestures.RaiseColumnSizing(FSizingIndex, size);
    } else {
        Owner.Gestures.RaiseRowSizing(FSizingIndex, size);
    }
}

void TPointerController::MoveSizeLine(int Pos)
{
    if (Pos == FHeaderPress.SizeLinePos) return;
    FHeaderPress.SizeLinePos = Pos;
    Owner.Repaints.Invalidate();
}

void TPointerController::MarkSizing(TPaintMarks& Marks) const
{
    if (!FSizing) return;
    Marks.SizeLinePos = FHeaderPress.SizeLinePos;
    Marks.SizeLineColumn = FSizingColumn;
}

// The drop: the column's (row's) size is final unless the application
// changes a column's width. A press and release that sized nothing report nothing.
void TPointerController::EndUserSizing(bool Column)
{
    const int index = FSizingIndex;
    MoveSizeLine(-1);
    if (index < 0 || FHeaderPress.SizeAtPress < 0) return;
    const int sizeAtPress = std::exchange(FHeaderPress.SizeAtPress, -1);
    if (index >= (Column ? Owner.Layout.ColCount() : Owner.Layout.RowCount()) ||
        (Column ? Owner.Layout.ColWidth(index) : Owner.Layout.RowHeight(index)) == sizeAtPress)
        return;
    ScaleOtherSizes(Column, index, sizeAtPress);
    if (!Column) {
        Owner.Gestures.RaiseEndRowSize(index);
        return;
    }
    Owner.Gestures.RaiseEndColumnSize(index);
    int width = Owner.Layout.ColWidth(index);
    Owner.Events.DoUpdateColumnSize(index, width);
    if (width != Owner.Layout.ColWidth(index)) Owner.Base.SetColWidths(index, width);
    // The sizing is over.
    Colclicked = Rowclicked = -1;
}

void TPointerController::ScaleOtherSizes(bool Column, int Index, int SizeAtPress)
{
    const TMouseActions& actions = Prefs().MouseActions;
    // A column (row) that had no size gives no proportion.
    if (SizeAtPress <= 0 || !(Column ? actions.AllColumnSize() : actions.AllRowSize())) return;
    const double ratio =
        static_cast<double>(Column ? Owner.Layout.ColWidth(Index) : Owner.Layout.RowHeight(Index)) / SizeAtPress;
    const int count = Column ? Owner.Layout.ColCount() : Owner.Layout.RowCount();
    for (int i = Column ? Owner.Layout.FixedCols() : Owner.Layout.FixedRows(); i < count; ++i) {
        const int size = Column ? Owner.Layout.ColWidth(i) : Owner.Layout.RowHeight(i);
        // Hidden ones stay hidden; none shrinks out of reach of the mouse.
        if (i == Index || size <= 0) continue;
        const int scaled = std::max(static_cast<int>(std::lround(size * ratio)), std::min(size, MinSizedColWidth));
        if (Column) Owner.Base.SetColWidths(i, scaled);
        else Owner.Base.SetRowHeights(i, scaled);
    }
}

bool TPointerController::OnHeaderSideBorder(TGridCoord Cell, int X)
{
    if (Cell.Y != 0 || !Owner.Base.Options().Contains(goColSizing)) return false;
    const TRect r = Owner.Layout.CellRect(Cell.X, Cell.Y);
    return X - r.Left <= HeaderBorderReach || (r.Right - 1) - X <= HeaderBorderReach;
}

} // namespace grid
