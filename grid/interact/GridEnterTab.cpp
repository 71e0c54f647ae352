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
    if (Owner.Options().Contains(goEditing) || FState->EditDisable) return Owner.IsEditable(Owner.RealColIndex(ACol), ARow);
    bool fixed = false;
    Owner.DoIsFixedCell(Owner.RealColIndex(ACol), ARow, fixed);
    return !fixed;
}

int TEditController::FirstTabStopColumn(int ARow)
{
    for (int c = 0; c < Owner.ColCount(); ++c)
        if (IsTabStopCell(c, ARow) && Owner.IsBaseCell(c, ARow)) return c;
    return -1;
}

int TEditController::LastTabStopColumn(int ARow)
{
    for (int c = Owner.ColCount() - 1; c >= 0; --c)
        if (IsTabStopCell(c, ARow) && Owner.IsBaseCell(c, ARow)) return c;
    return -1;
}

// One step of the Enter move from (ACol, ARow). Ended is set when the move
// stops without a target (no room and no loop, or a new row with nothing
// to edit). False when the step went nowhere.
bool TEditController::StepEnterTarget(int& ACol, int& ARow, bool Forward, bool& Ended)
{
    const TNavigation& nav = Prefs().Navigation;
    const int first = Owner.EffectiveFixedCols();
    const int lastCol = Owner.ColCount() - Owner.FixedRightCols() - 1;
    const int lastRow = Owner.RowCount() - Owner.FixedFooters() - 1;
    const TPoint span = Owner.CellSpan(ACol, ARow);
    const bool leftRight = nav.AdvanceDirection() == adLeftRight;
    if (!Forward) {
        if (leftRight) {
            if (ACol > first) return --ACol, true;
            ARow = ARow > Owner.FixedRows() ? ARow - 1 : lastRow;
            ACol = lastCol;
        } else {
            if (ARow > Owner.FixedRows()) return --ARow, true;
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
            Owner.RaiseCanAddRow(canAdd);
            ACol = first;
            if (canAdd) {
                Owner.AddRow();
                ++ARow;
                Owner.RaiseAutoAddRow(Owner.RowCount() - Owner.FixedFooters() - 1);
                bool any = false;
                for (int c = Owner.FixedCols(); c < Owner.ColCount() && !any; ++c) any = Owner.IsEditable(Owner.RealColIndex(c), ARow);
                if (!any) Ended = true;
            }
        } else if (nav.AdvanceOnEnterLoop()) {
            ARow = Owner.FixedRows();
            ACol = first;
        } else {
            Ended = true;
        }
        return true;
    }
    if (ARow != lastRow) {
        ++ARow;
    } else if (ACol != lastCol) {
        ARow = Owner.FixedRows();
        ACol = ACol + 1 < Owner.ColCount() ? ACol + 1 : first;
    } else if (nav.AdvanceInsert()) {
        Owner.SetColCount(Owner.ColCount() + 1);
        ACol += span.X + 1;
        ARow = Owner.FixedRows();
        Owner.RaiseAutoInsertCol(Owner.ColCount() - Owner.FixedRightCols() - 1);
    } else {
        ARow = Owner.FixedRows();
        ACol = first;
    }
    return true;
}

void TEditController::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit)
{
    TEditState& s = *FState;
    if (!Prefs().Navigation.AdvanceOnEnter() && !Force) return;
    if (Prefs().MouseActions.RangeSelectAndEdit() && !Owner.Options().Contains(goEditing)) {
        TGridOptions options = Owner.Options();
        options.Include(goEditing);
        Owner.SetOptions(options);
    }
    s.StartEditChar = 0;
    const int startCol = ACol, startRow = ARow;
    const long long limit = StepLimit(Owner.ColCount(), Owner.RowCount());
    for (long long step = 0;; ++step) {
        bool ended = false;
        (void)StepEnterTarget(ACol, ARow, Forward, ended);
        if (ended || step >= limit) return;
        bool canEdit = true;
        Owner.GetCellEditable(Owner.RealColIndex(ACol), ARow, canEdit);
        if (canEdit) break;
        // Came round to the start: nothing in the grid may be edited.
        if (ACol == startCol && ARow == startRow) return;
    }
    bool allow = true;
    Owner.RaiseAutoAdvance(startRow, startCol, ARow, ACol, allow);
    if (allow) Owner.RaiseCellChanging(startRow, startCol, ARow, ACol, allow);
    // A redirect outside the grid is no target.
    if (ACol < Owner.FixedCols() || ACol >= Owner.ColCount() || ARow < Owner.FixedRows() || ARow >= Owner.RowCount()) allow = false;
    {
        s.DisableChange = true;
        const rtl::ScopeExit changed([&s] { s.DisableChange = false; });
        if (allow) (void)Owner.MoveCurrent(ACol, ARow, true, true);
    }
    if (!Edit) return;
    const bool clickable = Owner.HasClickableControl(Owner.RealColIndex(View.Col()), View.Row());
    if ((AutoEdit && Prefs().Navigation.AdvanceAutoEdit()) || clickable) {
        if (!Owner.IsEditable(Owner.RealColIndex(View.Col()), View.Row())) return;
        Owner.ShowEditor();
        if (clickable) PressReachedControl(startCol, startRow);
    }
    // Picked rows give way to the row the move reached.
    if (Prefs().MouseActions.DisjunctRowSelect()) {
        Owner.ClearRowSelect();
        Owner.UpdateRowSelectFromSelection(false);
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
        if (!Owner.HasClickableControl(Owner.RealColIndex(FromCol), FromRow)) {
            const TRect r = Owner.CellRect(View.Col(), View.Row());
            const LPARAM at = MakeLParam(r.Left + 2, r.Top + 2);
            Owner.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            Owner.Perform(WM_LBUTTONUP, 0, at);
            if (Prefs().Navigation.AdvanceDirection() == adTopBottom) Owner.HideEditor();
        }
    }
    bool allow = true;
    Owner.RaiseCellChanging(FromRow, FromCol, View.Row(), View.Col(), allow);
    TEditorType fromKind = s.DefaultEditor;
    Owner.GetEditorTypeForShow(Owner.RealColIndex(FromCol), FromRow, fromKind);
    if (!IsNormalEditorKind(fromKind)) Owner.HideEditor();
}

int TEditController::VisibleFixedRightCols()
{
    if (Owner.NumHiddenColumns() == 0) return Owner.FixedRightCols();
    int shown = 0;
    const int total = Owner.TotalColCount();
    for (int c = total - 1; c >= std::max(0, total - Owner.FixedRightCols()); --c)
        if (!Owner.IsHiddenColumn(c)) ++shown;
    return shown;
}

// One step of the Tab move from the current cell; false when it found no
// cell to go to.
bool TEditController::StepTabTarget(bool Backward)
{
    const TNavigation& nav = Prefs().Navigation;
    const int first = Owner.EffectiveFixedCols();
    const int edge = Owner.ColCount() - VisibleFixedRightCols();
    const int lastRow = Owner.RowCount() - Owner.FixedFooters() - 1;
    const int col = View.Col(), row = View.Row();
    const TPoint span = Owner.CellSpan(col, row);
    auto go = [this](int ACol, int ARow) { return ACol >= 0 && Owner.MoveCurrent(ACol, ARow, true, true); };
    // A Tab key posted to the parent would reach no focus handling; the
    // next-control message moves the focus on, once this move is over.
    auto handOff = [this, &nav] {
        if (nav.TabToNextAtEnd() && Owner.Parent()) PostMessage(Owner.Parent()->Handle(), WM_NEXTDLGCTL, 0, 0);
    };

    if (nav.TabAdvanceDirection() == adTopBottom) {
        if (Backward) {
            if (row > Owner.FixedRows()) return go(col, row - 1);
            return go(col > first ? col - 1 : edge - 1, lastRow);
        }
        if (row + span.Y + 1 <= lastRow) return go(col, row + span.Y + 1);
        Owner.MoveToFirstRow();
        if (col < edge - 1) return go(col + 1, View.Row());
        handOff();
        return go(first, View.Row());
    }
    if (Backward) {
        for (int c = col - 1; c >= first; --c)
            if (IsTabStopCell(c, row) && Owner.IsBaseCell(c, row)) return go(c, row);
        const int prevRow = row > Owner.FixedRows() ? row - 1 : lastRow;
        const int target = LastTabStopColumn(prevRow);
        return go(target >= first ? target : edge - 1, prevRow);
    }
    for (int c = col + span.X + 1; c < edge; ++c)
        if (IsTabStopCell(c, row) && Owner.IsBaseCell(c, row)) return go(c, row);
    if (row < lastRow) {
        for (int r = row + 1; r <= lastRow; ++r)
            if (const int c = FirstTabStopColumn(r); c >= first) return go(c, r);
    } else if (!nav.TabToNextAtEnd() && nav.AdvanceInsert()) {
        bool canAdd = true;
        Owner.RaiseCanAddRow(canAdd);
        if (canAdd) {
            Owner.AddRow();
            Owner.RaiseAutoAddRow(Owner.RowCount() - Owner.FixedFooters() - 1);
            return go(first, Owner.RowCount() - Owner.FixedFooters() - 1);
        }
    }
    // Past the end: round to the first row, and on out of the grid.
    Owner.MoveToFirstRow();
    handOff();
    const int c = FirstTabStopColumn(View.Row());
    return go(c >= first ? c : first, View.Row());
}

void TEditController::MoveToNextTabCell(bool Backward)
{
    TEditState& s = *FState;
    if (Owner.HandlesKeyDown()) {
        unsigned short key = VK_TAB;
        Owner.RaiseKeyDown(key, Backward ? TShiftState{ssShift} : TShiftState{});
        if (key != VK_TAB) return;
    }
    const int startCol = View.Col(), startRow = View.Row();
    const long long limit = StepLimit(Owner.ColCount(), Owner.RowCount());
    for (long long step = 0;; ++step) {
        const TGridCoord before{View.Col(), View.Row()};
        if (!StepTabTarget(Backward)) return;
        // Cells that may not be edited are passed over while editing is on.
        const bool editing = Owner.Options().Contains(goEditing) || s.EditDisable;
        if (!editing || Owner.IsEditable(Owner.RealColIndex(View.Col()), View.Row())) break;
        // Stuck, round at the start or out of steps: nothing takes input,
        // and the current cell stays where the key was pressed.
        const bool stuck = View.Col() == before.X && View.Row() == before.Y;
        if (stuck || (View.Col() == startCol && View.Row() == startRow) || step >= limit) {
            (void)Owner.MoveCurrent(startCol, startRow, true, true);
            return;
        }
    }
    // The cell is clicked into editing, as the user would.
    if (Prefs().Navigation.AdvanceAutoEdit() && !Owner.HasClickableControl(Owner.RealColIndex(View.Col()), View.Row()) && Owner.Options().Contains(goEditing) &&
        Owner.IsEditable(Owner.RealColIndex(View.Col()), View.Row()))
        SimulateCellClick(View.Col(), View.Row());
    if (Prefs().Navigation.AlwaysEdit() && Owner.CanFocus()) Owner.SetFocus();
}

void TEditController::SimulateCellClick(int ACol, int ARow)
{
    const TRect r = Owner.CellRect(ACol, ARow);
    if (r.IsEmpty()) return;
    TEditState& s = *FState;
    s.ForceSel = true;
    // The application hears of no press it did not make.
    TMouseEvent down, up;
    Owner.SwapMouseEvents(down, up);
    const rtl::ScopeExit restore([&] {
        Owner.SwapMouseEvents(down, up);
        s.ForceSel = false;
    });
    Owner.BaseMouseDown(mbLeft, {}, r.Left + 2, r.Top + 2);
    Owner.BaseMouseUp(mbLeft, {}, r.Left + 2, r.Top + 2);
}

} // namespace grid
