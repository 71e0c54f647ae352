// Data entry moves: Enter goes on to the next cell that may be edited
// (right then down, or down then right), adding a row or a column at the
// end when asked to; Tab steps to the next or previous cell that takes
// input, wrapping rows and handing the focus on at the end of the grid.
// Both walk iteratively and stop once they come back round, so a grid with
// nothing to edit neither recurses deeply nor loops.
#include <algorithm>
#include <utility>

#include "grid/interact/EditController.h"

#include "grid/settings/MouseActions.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditState.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// Enough steps to visit every cell once, and one more.
long long StepLimit(int Cols, int Rows) { return static_cast<long long>(Cols) * Rows + 1; }

} // namespace

namespace grid {

bool TEditController::IsTabStopCell(int ACol, int ARow)
{
    if (Owner.Base.Options().Contains(goEditing) || FState->EditDisable)
        return Owner.Queries.IsEditable(Owner.Layout.RealColIndex(ACol), ARow);
    bool fixed = false;
    Owner.Queries.DoIsFixedCell(Owner.Layout.RealColIndex(ACol), ARow, fixed);
    return !fixed;
}

int TEditController::FirstTabStopColumn(int ARow)
{
    for (int c = 0; c < Owner.Layout.ColCount(); ++c)
        if (IsTabStopCell(c, ARow) && Owner.Place.IsBaseCell(c, ARow)) return c;
    return -1;
}

int TEditController::LastTabStopColumn(int ARow)
{
    for (int c = Owner.Layout.ColCount() - 1; c >= 0; --c)
        if (IsTabStopCell(c, ARow) && Owner.Place.IsBaseCell(c, ARow)) return c;
    return -1;
}

// One step of the Enter move from (ACol, ARow). Ended is set when the move
// stops without a target (no room and no loop, or a new row with nothing
// to edit). False when the step went nowhere.
bool TEditController::StepEnterTarget(int& ACol, int& ARow, bool Forward, bool& Ended)
{
    const TNavigation& nav = Prefs().Navigation;
    const int first = EffectiveFixedCols();
    const int lastCol = Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1;
    const int lastRow = Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1;
    const TPoint span = Owner.Place.CellSpan(ACol, ARow);
    const bool leftRight = nav.AdvanceDirection() == adLeftRight;
    if (!Forward) {
        if (leftRight) {
            if (ACol > first) return --ACol, true;
            ARow = ARow > Owner.Layout.FixedRows() ? ARow - 1 : lastRow;
            ACol = lastCol;
        } else {
            if (ARow > Owner.Layout.FixedRows()) return --ARow, true;
            ACol = ACol > first ? ACol - 1 : lastCol;
            ARow = lastRow;
        }
        return true;
    }
    if (leftRight) {
        if (ACol + span.X < lastCol) {
            ACol += span.X + 1;
        } else if (ARow != lastRow) {
            ++ARow;
            ACol = first;
        } else if (nav.AdvanceInsert()) {
            bool canAdd = true;
            Owner.RowChanges.RaiseCanAddRow(canAdd);
            ACol = first;
            if (canAdd) {
                Owner.RowChanges.AddRow();
                ++ARow;
                Owner.RowChanges.RaiseAutoAddRow(Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
                bool any = false;
                for (int c = Owner.Layout.FixedCols(); c < Owner.Layout.ColCount() && !any; ++c)
                    any = Owner.Queries.IsEditable(Owner.Layout.RealColIndex(c), ARow);
                if (!any) Ended = true;
            }
        } else if (nav.AdvanceOnEnterLoop()) {
            ARow = Owner.Layout.FixedRows();
            ACol = first;
        } else {
            Ended = true;
        }
        return true;
    }
    if (ARow != lastRow) {
        ++ARow;
    } else if (ACol != lastCol) {
        ARow = Owner.Layout.FixedRows();
        ACol = ACol + 1 < Owner.Layout.ColCount() ? ACol + 1 : first;
    } else if (nav.AdvanceInsert()) {
        Owner.Steps.SetColCount(Owner.Layout.ColCount() + 1);
        ACol += span.X + 1;
        ARow = Owner.Layout.FixedRows();
        Owner.RowChanges.RaiseAutoInsertCol(Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() - 1);
    } else {
        ARow = Owner.Layout.FixedRows();
        ACol = first;
    }
    return true;
}

void TEditController::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit)
{
    TEditState& s = *FState;
    if (!Prefs().Navigation.AdvanceOnEnter() && !Force) return;
    if (Prefs().MouseActions.RangeSelectAndEdit() && !Owner.Base.Options().Contains(goEditing)) {
        TGridOptions options = Owner.Base.Options();
        options.Include(goEditing);
        Owner.Base.SetOptions(options);
    }
    s.StartEditChar = 0;
    const int startCol = ACol, startRow = ARow;
    const long long limit = StepLimit(Owner.Layout.ColCount(), Owner.Layout.RowCount());
    for (long long step = 0;; ++step) {
        bool ended = false;
        (void)StepEnterTarget(ACol, ARow, Forward, ended);
        if (ended || step >= limit) return;
        bool canEdit = true;
        Owner.Queries.GetCellEditable(Owner.Layout.RealColIndex(ACol), ARow, canEdit);
        if (canEdit) break;
        // Came round to the start: nothing in the grid may be edited.
        if (ACol == startCol && ARow == startRow) return;
    }
    bool allow = true;
    Owner.Events.RaiseAutoAdvance(startRow, startCol, ARow, ACol, allow);
    if (allow) Owner.Events.RaiseCellChanging(startRow, startCol, ARow, ACol, allow);
    // A redirect outside the grid is no target.
    if (ACol < Owner.Layout.FixedCols() || ACol >= Owner.Layout.ColCount() || ARow < Owner.Layout.FixedRows() ||
        ARow >= Owner.Layout.RowCount())
        allow = false;
    {
        s.DisableChange = true;
        const rtl::ScopeExit changed([&s] { s.DisableChange = false; });
        if (allow) (void)Owner.Base.MoveCurrent(ACol, ARow, true, true);
    }
    if (!Edit) return;
    const bool clickable = HasClickableControl(Owner.Layout.RealColIndex(View.Col()), View.Row());
    if ((AutoEdit && Prefs().Navigation.AdvanceAutoEdit()) || clickable) {
        if (!Owner.Queries.IsEditable(Owner.Layout.RealColIndex(View.Col()), View.Row())) return;
        Owner.Base.ShowEditor();
        if (clickable) PressReachedControl(startCol, startRow);
    }
    // Picked rows give way to the row the move reached.
    if (Prefs().MouseActions.DisjunctRowSelect()) {
        Owner.Marks.ClearRowSelect();
        Owner.Marks.UpdateRowSelectFromSelection(false);
    }
}

void TEditController::PressReachedControl(int FromCol, int FromRow)
{
    TEditState& s = *FState;
    {
        s.DisableChange = true;
        const rtl::ScopeExit changed([&s] { s.DisableChange = false; });
        // The cell's check box, radio button or button is pressed where a
        // click 2 pixels inside the cell lands, unless the move came from
        // such a cell.
        if (!HasClickableControl(Owner.Layout.RealColIndex(FromCol), FromRow)) {
            const TRect r = Owner.Layout.CellRect(View.Col(), View.Row());
            const LPARAM at = MakeLParam(r.Left + 2, r.Top + 2);
            Owner.Focus.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            Owner.Focus.Perform(WM_LBUTTONUP, 0, at);
            if (Prefs().Navigation.AdvanceDirection() == adTopBottom) Owner.Base.HideEditor();
        }
    }
    bool allow = true;
    Owner.Events.RaiseCellChanging(FromRow, FromCol, View.Row(), View.Col(), allow);
    TEditorType fromKind = s.DefaultEditor;
    Owner.Kinds.GetEditorTypeForShow(Owner.Layout.RealColIndex(FromCol), FromRow, fromKind);
    if (!IsNormalEditorKind(fromKind)) Owner.Base.HideEditor();
}

int TEditController::VisibleFixedRightCols()
{
    if (Owner.Layout.NumHiddenColumns() == 0) return Owner.Layout.FixedRightCols();
    int shown = 0;
    const int total = Owner.Layout.TotalColCount();
    for (int c = total - 1; c >= std::max(0, total - Owner.Layout.FixedRightCols()); --c)
        if (!Owner.Model.Columns().IsHidden(c)) ++shown;
    return shown;
}

// One step of the Tab move from the current cell; false when it found no
// cell to go to.
bool TEditController::StepTabTarget(bool Backward)
{
    const TNavigation& nav = Prefs().Navigation;
    const int first = EffectiveFixedCols();
    const int edge = Owner.Layout.ColCount() - VisibleFixedRightCols();
    const int lastRow = Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1;
    const int col = View.Col(), row = View.Row();
    const TPoint span = Owner.Place.CellSpan(col, row);
    auto go = [this](int ACol, int ARow) { return ACol >= 0 && Owner.Base.MoveCurrent(ACol, ARow, true, true); };
    // A Tab key posted to the parent would reach no focus handling; the
    // next-control message moves the focus on, once this move is over.
    auto handOff = [this, &nav] {
        if (nav.TabToNextAtEnd() && Owner.Focus.Parent())
            PostMessage(Owner.Focus.Parent()->Handle(), WM_NEXTDLGCTL, 0, 0);
    };

    if (nav.TabAdvanceDirection() == adTopBottom) {
        if (Backward) {
            if (row > Owner.Layout.FixedRows()) return go(col, row - 1);
            return go(col > first ? col - 1 : edge - 1, lastRow);
        }
        if (row + span.Y + 1 <= lastRow) return go(col, row + span.Y + 1);
        Owner.Steering.MoveToFirstRow();
        if (col < edge - 1) return go(col + 1, View.Row());
        handOff();
        return go(first, View.Row());
    }
    if (Backward) {
        for (int c = col - 1; c >= first; --c)
            if (IsTabStopCell(c, row) && Owner.Place.IsBaseCell(c, row)) return go(c, row);
        const int prevRow = row > Owner.Layout.FixedRows() ? row - 1 : lastRow;
        const int target = LastTabStopColumn(prevRow);
        return go(target >= first ? target : edge - 1, prevRow);
    }
    for (int c = col + span.X + 1; c < edge; ++c)
        if (IsTabStopCell(c, row) && Owner.Place.IsBaseCell(c, row)) return go(c, row);
    if (row < lastRow) {
        for (int r = row + 1; r <= lastRow; ++r)
            if (const int c = FirstTabStopColumn(r); c >= first) return go(c, r);
    } else if (!nav.TabToNextAtEnd() && nav.AdvanceInsert()) {
        bool canAdd = true;
        Owner.RowChanges.RaiseCanAddRow(canAdd);
        if (canAdd) {
            Owner.RowChanges.AddRow();
            Owner.RowChanges.RaiseAutoAddRow(Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
            return go(first, Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1);
        }
    }
    // Past the end: round to the first row, and on out of the grid.
    Owner.Steering.MoveToFirstRow();
    handOff();
    const int c = FirstTabStopColumn(View.Row());
    return go(c >= first ? c : first, View.Row());
}

void TEditController::MoveToNextTabCell(bool Backward)
{
    TEditState& s = *FState;
    unsigned short key = VK_TAB;
    if (Owner.Events.RaiseKeyDown(key, Backward ? TShiftState{ssShift} : TShiftState{}) && key != VK_TAB) return;
    const int startCol = View.Col(), startRow = View.Row();
    const long long limit = StepLimit(Owner.Layout.ColCount(), Owner.Layout.RowCount());
    for (long long step = 0;; ++step) {
        const TGridCoord before{View.Col(), View.Row()};
        if (!StepTabTarget(Backward)) return;
        // Cells that may not be edited are passed over while editing is on.
        const bool editing = Owner.Base.Options().Contains(goEditing) || s.EditDisable;
        if (!editing || Owner.Queries.IsEditable(Owner.Layout.RealColIndex(View.Col()), View.Row())) break;
        // Stuck, round at the start or out of steps: nothing takes input,
        // and the current cell stays where the key was pressed.
        const bool stuck = View.Col() == before.X && View.Row() == before.Y;
        if (stuck || (View.Col() == startCol && View.Row() == startRow) || step >= limit) {
            (void)Owner.Base.MoveCurrent(startCol, startRow, true, true);
            return;
        }
    }
    // The cell is clicked into editing, as the user would.
    if (Prefs().Navigation.AdvanceAutoEdit() &&
        !HasClickableControl(Owner.Layout.RealColIndex(View.Col()), View.Row()) &&
        Owner.Base.Options().Contains(goEditing) &&
        Owner.Queries.IsEditable(Owner.Layout.RealColIndex(View.Col()), View.Row()))
        SimulateCellClick(View.Col(), View.Row());
    if (Prefs().Navigation.AlwaysEdit() && Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
}

void TEditController::SimulateCellClick(int ACol, int ARow)
{
    const TRect r = Owner.Layout.CellRect(ACol, ARow);
    if (r.IsEmpty()) return;
    TEditState& s = *FState;
    s.ForceSel = true;
    // The application hears of no press it did not make.
    TMouseEvent down, up;
    Owner.Events.SwapMouseEvents(down, up);
    const rtl::ScopeExit restore([&] {
        Owner.Events.SwapMouseEvents(down, up);
        s.ForceSel = false;
    });
    Owner.BaseSteps.BaseMouseDown(mbLeft, {}, r.Left + 2, r.Top + 2);
    Owner.BaseSteps.BaseMouseUp(mbLeft, {}, r.Left + 2, r.Top + 2);
}

} // namespace grid
