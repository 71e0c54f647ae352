// Data entry moves: Enter goes on to the next cell that may be edited
// (right then down, or down then right), adding a row or a column at the
// end when asked to; Tab steps to the next or previous cell that takes
// input, wrapping rows and handing the focus on at the end of the grid.
// Both walk iteratively and stop once they come back round, so a grid with
// nothing to edit neither recurses deeply nor loops.
#include <algorithm>
#include <utility>

#include "grid/interact/EditController.h"

#include "grid/QuillGrid.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditState.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/MessageQueue.h"

namespace {

// Enough steps to visit every cell once, and one more.
long long StepLimit(int Cols, int Rows) { return static_cast<long long>(Cols) * Rows + 1; }

} // namespace

namespace grid {

bool TEditController::IsTabStopCell(int ACol, int ARow)
{
    if (G.Options().Contains(goEditing) || FState->EditDisable) return G.IsEditable(G.RealColIndex(ACol), ARow);
    bool fixed = false;
    FOwner->DoIsFixedCell(G.RealColIndex(ACol), ARow, fixed);
    return !fixed;
}

int TEditController::FirstTabStopColumn(int ARow)
{
    for (int c = 0; c < G.ColCount(); ++c)
        if (IsTabStopCell(c, ARow) && G.IsBaseCell(c, ARow)) return c;
    return -1;
}

int TEditController::LastTabStopColumn(int ARow)
{
    for (int c = G.ColCount() - 1; c >= 0; --c)
        if (IsTabStopCell(c, ARow) && G.IsBaseCell(c, ARow)) return c;
    return -1;
}

// One step of the Enter move from (ACol, ARow). Ended is set when the move
// stops without a target (no room and no loop, or a new row with nothing
// to edit). False when the step went nowhere.
bool TEditController::StepEnterTarget(int& ACol, int& ARow, bool Forward, bool& Ended)
{
    const TNavigation& nav = G.Navigation();
    const int first = G.EffectiveFixedCols();
    const int lastCol = G.ColCount() - G.FixedRightCols() - 1;
    const int lastRow = G.RowCount() - G.FixedFooters() - 1;
    const TPoint span = G.CellSpan(ACol, ARow);
    const bool leftRight = nav.AdvanceDirection() == adLeftRight;
    if (!Forward) {
        if (leftRight) {
            if (ACol > first) return --ACol, true;
            ARow = ARow > G.FixedRows() ? ARow - 1 : lastRow;
            ACol = lastCol;
        } else {
            if (ARow > G.FixedRows()) return --ARow, true;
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
            if (G.OnCanAddRow) G.OnCanAddRow(&G, canAdd);
            ACol = first;
            if (canAdd) {
                G.AddRow();
                ++ARow;
                if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
                bool any = false;
                for (int c = G.FixedCols(); c < G.ColCount() && !any; ++c) any = G.IsEditable(G.RealColIndex(c), ARow);
                if (!any) Ended = true;
            }
        } else if (nav.AdvanceOnEnterLoop()) {
            ARow = G.FixedRows();
            ACol = first;
        } else {
            Ended = true;
        }
        return true;
    }
    if (ARow != lastRow) {
        ++ARow;
    } else if (ACol != lastCol) {
        ARow = G.FixedRows();
        ACol = ACol + 1 < G.ColCount() ? ACol + 1 : first;
    } else if (nav.AdvanceInsert()) {
        G.SetColCount(G.ColCount() + 1);
        ACol += span.X + 1;
        ARow = G.FixedRows();
        if (G.OnAutoInsertCol) G.OnAutoInsertCol(&G, G.ColCount() - G.FixedRightCols() - 1);
    } else {
        ARow = G.FixedRows();
        ACol = first;
    }
    return true;
}

void TEditController::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit)
{
    TEditState& s = *FState;
    if (!G.Navigation().AdvanceOnEnter() && !Force) return;
    if (G.MouseActions().RangeSelectAndEdit() && !G.Options().Contains(goEditing)) {
        TGridOptions options = G.Options();
        options.Include(goEditing);
        G.SetOptions(options);
    }
    s.StartEditChar = 0;
    const int startCol = ACol, startRow = ARow;
    const long long limit = StepLimit(G.ColCount(), G.RowCount());
    for (long long step = 0;; ++step) {
        bool ended = false;
        (void)StepEnterTarget(ACol, ARow, Forward, ended);
        if (ended || step >= limit) return;
        bool canEdit = true;
        G.GetCellEditable(G.RealColIndex(ACol), ARow, canEdit);
        if (canEdit) break;
        // Came round to the start: nothing in the grid may be edited.
        if (ACol == startCol && ARow == startRow) return;
    }
    bool allow = true;
    if (G.OnAutoAdvance) G.OnAutoAdvance(&G, startRow, startCol, ARow, ACol, allow);
    if (allow && G.OnCellChanging) G.OnCellChanging(&G, startRow, startCol, ARow, ACol, allow);
    // A redirect outside the grid is no target.
    if (ACol < G.FixedCols() || ACol >= G.ColCount() || ARow < G.FixedRows() || ARow >= G.RowCount()) allow = false;
    {
        s.DisableChange = true;
        const rtl::ScopeExit changed([&s] { s.DisableChange = false; });
        if (allow) (void)G.MoveCurrent(ACol, ARow, true, true);
    }
    if (!Edit) return;
    const bool clickable = G.HasClickableControl(G.RealCol(), G.Row());
    if (!(AutoEdit && G.Navigation().AdvanceAutoEdit()) && !clickable) return;
    if (!G.IsEditable(G.RealCol(), G.Row())) return;
    G.ShowEditor();
    if (clickable) PressReachedControl(startCol, startRow);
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
        if (!G.HasClickableControl(G.RealColIndex(FromCol), FromRow)) {
            const TRect r = G.CellRect(G.Col(), G.Row());
            const LPARAM at = MakeLParam(r.Left + 2, r.Top + 2);
            G.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            G.Perform(WM_LBUTTONUP, 0, at);
            if (G.Navigation().AdvanceDirection() == adTopBottom) G.HideEditor();
        }
    }
    bool allow = true;
    if (G.OnCellChanging) G.OnCellChanging(&G, FromRow, FromCol, G.Row(), G.Col(), allow);
    TEditorType fromKind = s.DefaultEditor;
    G.GetEditorTypeForShow(G.RealColIndex(FromCol), FromRow, fromKind);
    if (!IsNormalEditorKind(fromKind)) G.HideEditor();
}

int TEditController::VisibleFixedRightCols()
{
    if (G.NumHiddenColumns() == 0) return G.FixedRightCols();
    int shown = 0;
    const int total = G.TotalColCount();
    for (int c = total - 1; c >= std::max(0, total - G.FixedRightCols()); --c)
        if (!G.IsHiddenColumn(c)) ++shown;
    return shown;
}

// One step of the Tab move from the current cell; false when it found no
// cell to go to.
bool TEditController::StepTabTarget(bool Backward)
{
    const TNavigation& nav = G.Navigation();
    const int first = G.EffectiveFixedCols();
    const int edge = G.ColCount() - VisibleFixedRightCols();
    const int lastRow = G.RowCount() - G.FixedFooters() - 1;
    const int col = G.Col(), row = G.Row();
    const TPoint span = G.CellSpan(col, row);
    auto go = [this](int ACol, int ARow) { return ACol >= 0 && G.MoveCurrent(ACol, ARow, true, true); };
    auto handOff = [this, &nav] {
        if (nav.TabToNextAtEnd() && G.Parent()) PostMessage(G.Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
    };

    if (nav.TabAdvanceDirection() == adTopBottom) {
        if (Backward) {
            if (row > G.FixedRows()) return go(col, row - 1);
            return go(col > first ? col - 1 : edge - 1, lastRow);
        }
        if (row + span.Y + 1 <= lastRow) return go(col, row + span.Y + 1);
        G.MoveToFirstRow();
        if (col < edge - 1) return go(col + 1, G.Row());
        handOff();
        return go(first, G.Row());
    }
    if (Backward) {
        for (int c = col - 1; c >= first; --c)
            if (IsTabStopCell(c, row) && G.IsBaseCell(c, row)) return go(c, row);
        const int prevRow = row > G.FixedRows() ? row - 1 : lastRow;
        const int target = LastTabStopColumn(prevRow);
        return go(target >= first ? target : edge - 1, prevRow);
    }
    for (int c = col + span.X + 1; c < edge; ++c)
        if (IsTabStopCell(c, row) && G.IsBaseCell(c, row)) return go(c, row);
    if (row < lastRow) {
        for (int r = row + 1; r <= lastRow; ++r)
            if (const int c = FirstTabStopColumn(r); c >= first) return go(c, r);
    } else if (!nav.TabToNextAtEnd() && nav.AdvanceInsert()) {
        bool canAdd = true;
        if (G.OnCanAddRow) G.OnCanAddRow(&G, canAdd);
        if (canAdd) {
            G.AddRow();
            if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
            return go(first, G.RowCount() - G.FixedFooters() - 1);
        }
    }
    // Past the end: round to the first row, and on out of the grid.
    G.MoveToFirstRow();
    handOff();
    const int c = FirstTabStopColumn(G.Row());
    return go(c >= first ? c : first, G.Row());
}

void TEditController::MoveToNextTabCell(bool Backward)
{
    TEditState& s = *FState;
    if (G.OnKeyDown) {
        unsigned short key = VK_TAB;
        G.OnKeyDown(&G, key, Backward ? TShiftState{ssShift} : TShiftState{});
        if (key != VK_TAB) return;
    }
    const int startCol = G.Col(), startRow = G.Row();
    const long long limit = StepLimit(G.ColCount(), G.RowCount());
    for (long long step = 0;; ++step) {
        const TGridCoord before{G.Col(), G.Row()};
        if (!StepTabTarget(Backward)) return;
        // Cells that may not be edited are passed over while editing is on.
        const bool editing = G.Options().Contains(goEditing) || s.EditDisable;
        if (!editing || G.IsEditable(G.RealCol(), G.Row())) break;
        // Stuck, round at the start or out of steps: nothing takes input,
        // and the current cell stays where the key was pressed.
        const bool stuck = G.Col() == before.X && G.Row() == before.Y;
        if (stuck || (G.Col() == startCol && G.Row() == startRow) || step >= limit) {
            (void)G.MoveCurrent(startCol, startRow, true, true);
            return;
        }
    }
    // The cell is clicked into editing, as the user would.
    if (G.Navigation().AdvanceAutoEdit() && !G.HasClickableControl(G.RealCol(), G.Row()) && G.Options().Contains(goEditing) &&
        G.IsEditable(G.RealCol(), G.Row()))
        SimulateCellClick(G.Col(), G.Row());
    if (G.Navigation().AlwaysEdit() && G.CanFocus()) G.SetFocus();
}

void TEditController::SimulateCellClick(int ACol, int ARow)
{
    const TRect r = G.CellRect(ACol, ARow);
    if (r.IsEmpty()) return;
    TEditState& s = *FState;
    s.ForceSel = true;
    // The application hears of no press it did not make.
    TMouseEvent down = std::move(G.OnMouseDown), up = std::move(G.OnMouseUp);
    G.OnMouseDown = nullptr;
    G.OnMouseUp = nullptr;
    const rtl::ScopeExit restore([&] {
        G.OnMouseDown = std::move(down);
        G.OnMouseUp = std::move(up);
        s.ForceSel = false;
    });
    FOwner->BaseMouseDown(mbLeft, {}, r.Left + 2, r.Top + 2);
    FOwner->BaseMouseUp(mbLeft, {}, r.Left + 2, r.Top + 2);
}

} // namespace grid
