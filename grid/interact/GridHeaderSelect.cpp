// Whole rows, whole columns or the whole grid selected by a press on the
// fixed cells, drags along the headers that select every row or column they
// pass, selection changes reported to the application once each, and the
// cursor that shows what a press would select.
#include "grid/NodeRows.h"
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <utility>

#include "grid/interact/PointerOwner.h"
#include "grid/model/GridModel.h"
#include "grid/util/GridRects.h"
#include "grid/settings/MouseActions.h"
#include "grid/paint/PaintSettings.h"
#include "platform/ui/Screen.h"

namespace grid {

namespace {

// A row drag this close to the grid's bottom edge scrolls one row down.
constexpr int RowDragScrollZone = 4;

// The shapes behind the grid's cursor numbers, registered once.
void RegisterGridCursors()
{
    static bool registered = false;
    if (registered || !Screen) return;
    registered = true;
    constexpr std::pair<TCursor, TCursor> shapes[] = {
        {crPanOrigin, crAllScroll},    {crPanOrigin + 1, crArrowS},  {crPanOrigin + 2, crArrowW},
        {crPanOrigin + 3, crArrowE},   {crPanOrigin + 4, crArrowN},  {crPanOrigin + 5, crArrowNE},
        {crPanOrigin + 6, crArrowNW},  {crPanOrigin + 7, crArrowSE}, {crPanOrigin + 8, crArrowSW},
        {crRowSelect, crArrowE},       {crColSelect, crArrowS},      {crSelectAll, crArrowSE},
        {crCellSelector, crCell}};
    for (const auto& [number, shape] : shapes) Screen->SetCursors(number, shape);
}

} // namespace

void TPointerController::BeginSelectionReport() { FHeaderPress.Reported = View.Selection(); }

void TPointerController::ReportSelectionChange()
{
    const TGridRect s = View.Selection();
    if (s == FHeaderPress.Reported) return;
    FHeaderPress.Reported = s;
    Owner.Events.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

void TPointerController::SelectionChanged(TGridRect Selection)
{
    FHeaderPress.Reported = Selection;
    // These looks frame the selection as a whole, so it is drawn again.
    const TGridLook look = Prefs().Paint.Look;
    if (look == glVista || look == glWin7 || look == glOffice2007) Owner.Repaints.Invalidate();
    Owner.Gestures.RaiseSelectionChanged(Selection);
}

// With Shift the rows (columns) run from the old selection's first one to
// the pressed one. A drag from a row or column header goes on from there.
// The current cell is the first cell of the row (column) pressed or dragged
// to, where a person goes on typing, not its far end: each selection below
// is written anchor first, its far end, and current cell second.
void TPointerController::HeaderSelectPress(TShiftState Shift, int X, int Y)
{
    FHeaderPress.Drag = THeaderDrag::None;
    FMouseSelectStart = -1;
    if (!Owner.Base.Options().Contains(goRangeSelect)) return;
    // A press may come without a move onto its cell first.
    const TMouseSelectMode mode = SelectModeAt(X, Y);
    FMouseSelectMode = mode;
    if (mode != msAll && mode != msRow && mode != msColumn) return;
    // The edit under way is committed first; a refused value keeps its cell.
    Owner.Framework.Editor().CloseEditor();
    if (Owner.Framework.Editor().EditMode()) return;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const TGridRect old = View.Selection();
    const bool shift = Shift.Contains(ssShift);
    TGridRect next{};
    switch (mode) {
    case msAll:
        next = {Owner.Layout.FixedCols(), Owner.Layout.FixedRows(), Owner.Layout.ColCount() - 1,
                Owner.Layout.RowCount() - 1};
        break;
    case msRow: {
        // Shift keeps the old first row as the drag's start too, so the
        // extended block survives the pointer moving on.
        const int start = shift ? old.Top : cell.Y;
        next = {Owner.Layout.ColCount() - 1, start, Owner.Layout.FixedCols(), cell.Y};
        FHeaderPress.Drag = THeaderDrag::Rows;
        FMouseSelectStart = start;
        break;
    }
    case msColumn: {
        const int start = shift ? old.Left : cell.X;
        next = {start, Owner.Layout.RowCount() - 1, cell.X, Owner.Layout.FixedRows()};
        FHeaderPress.Drag = THeaderDrag::Columns;
        FMouseSelectStart = start;
        break;
    }
    default: return;
    }
    if (mode != msAll && Prefs().MouseActions.DisjunctCellSelect()) Owner.Model.CellSelect().Clear();
    Owner.Events.AdjustMouseSelection(next);
    Owner.Base.SetSelection(next);
}

// Extends a header drag to the row (column) under the pointer; a row drag
// at the grid's top or bottom edge scrolls a row at a time.
void TPointerController::HeaderSelectMove(int X, int Y)
{
    const THeaderDrag drag = FHeaderPress.Drag;
    // A header the framework is moving is dragged, not selected along.
    if (drag == THeaderDrag::None || FMouseSelectStart < 0 || Owner.Base.GridState() != gsNormal) return;
    const int start = FMouseSelectStart;
    const int x = std::clamp(X, 0, std::max(Owner.Layout.ClientWidth() - 1, 0));
    const int y = std::clamp(Y, 0, std::max(Owner.Layout.ClientHeight() - 1, 0));
    TGridRect next{};
    if (drag == THeaderDrag::Rows) {
        FMouseSelectMode = msRow;
        ShowGridCursor(crRowSelect);
        bool aboveData = false;
        if (Y >= Owner.Layout.ClientHeight() - RowDragScrollZone) {
            if (View.TopRow() < Owner.Base.MaxTopLeft().Y) Owner.Steps.SetTopRow(View.TopRow() + 1);
        } else if (Owner.Layout.FixedRows() > 0 && Y < Owner.Layout.CellRect(0, 0).Bottom) {
            if (View.TopRow() > Owner.Layout.FixedRows()) Owner.Steps.SetTopRow(View.TopRow() - 1);
            aboveData = true;
        }
        int row = Owner.Layout.CellAt(0, y).Y;
        if (row < 0 || (row < Owner.Layout.FixedRows() && !aboveData) ||
            row >= Owner.Layout.RowCount() - Owner.Layout.FixedFooters())
            return;
        row = std::max(row, Owner.Layout.FixedRows());
        next = {Owner.Layout.ColCount() - 1, start, Owner.Layout.FixedCols(), row};
    } else {
        FMouseSelectMode = msColumn;
        ShowGridCursor(crColSelect);
        const int col = Owner.Layout.CellAt(x, 0).X;
        if (col < Owner.Layout.FixedCols()) return;
        next = {start, Owner.Layout.RowCount() - 1, col, Owner.Layout.FixedRows()};
    }
    if (!(OrderedRect(next) == View.Selection())) Owner.Base.SetSelection(next);
}

void TPointerController::HeaderSelectRelease()
{
    FHeaderPress.Drag = THeaderDrag::None;
    FMouseSelectStart = -1;
    FMouseSelectMode = msNormal;
}

// Whole columns from a header, whole rows from a row header, the whole grid
// from the corner; the fill handle resizes.
TMouseSelectMode TPointerController::SelectModeAt(int X, int Y)
{
    if (OverFillHandle(X, Y)) return msResize;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return msNormal;
    const TMouseActions& actions = Prefs().MouseActions;
    const bool fixedCol = cell.X < Owner.Layout.FixedCols(), fixedRow = cell.Y < Owner.Layout.FixedRows();
    if (fixedCol && fixedRow) return actions.AllSelect() ? msAll : msNormal;
    if (fixedRow && actions.ColSelect() && !OverSizingBorder(X, Y)) return msColumn;
    if (fixedCol && actions.RowSelect() && cell.Y < Owner.Layout.RowCount() - Owner.Layout.FixedFooters() &&
        !OverSizingBorder(X, Y) && !(grid::IsNode(Owner.Base, cell.Y) && IsNodeButtonHit(cell.Y, X)))
        return msRow;
    return msNormal;
}

void TPointerController::ShowGridCursor(TCursor Value)
{
    RegisterGridCursors();
    FShownCursor = Value;
    if (Owner.Control.Cursor() != Value) Owner.Control.SetCursor(Value);
}

void TPointerController::HandleSetCursor(int X, int Y)
{
    // A cursor found that the grid did not set was the application's choice.
    if (Owner.Control.Cursor() != FShownCursor) FOldCursor = Owner.Control.Cursor();
    const TGridState state = Owner.Base.GridState();
    if (state == gsColSizing || state == gsRowSizing) return;
    FMouseSelectMode = SelectModeAt(X, Y);
    switch (FMouseSelectMode) {
    case msColumn: ShowGridCursor(crColSelect); return;
    case msRow: ShowGridCursor(crRowSelect); return;
    case msAll:
    case msResize: ShowGridCursor(crSelectAll); return;
    default: break;
    }
    TCursor cursor = FOldCursor;
    if (state == gsNormal) {
        TGridState sizing = gsNormal;
        int index = -1, pos = 0, ofs = 0;
        Owner.Hits.SizingStateAt(X, Y, sizing, index, pos, ofs);
        if (sizing == gsColSizing) cursor = crHSplit;
        else if (sizing == gsRowSizing) cursor = crVSplit;
    }
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cursor == FOldCursor && OverLink()) cursor = crHandPoint;
    if (cursor == FOldCursor && cell.X >= 0 && cell.Y >= 0) Owner.Events.DoGetCellCursor(cell.X, cell.Y, X, Y, cursor);
    ShowGridCursor(cursor);
}

void TPointerController::CursorChanged()
{
    if (Owner.Control.Cursor() != FShownCursor) FMouseSelectMode = msNormal;
}

void TPointerController::PointerLeft()
{
    FMouseSelectMode = msNormal;
    if (!FNoMouseLeave) SetHotFixedCell({-1, -1}, false);
    ClearHover();
}

} // namespace grid
