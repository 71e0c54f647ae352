// Controls embedded in cells: set and read by cell, listed with their
// column and real row, kept in step when rows come, go and move, and placed
// on their cells whenever the view changes.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "grid/util/AuxLists.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/PointerController.h"
#include "platform/ui/ScrollBars.h"

// Reads the cell's own property object rather than FControlList. A cell without properties counts
// as having no control.
TControl* TQuillStringGrid::CellControls(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->Control() : nullptr;
}

// A control is recorded twice, in the cell's properties and in FControlList under its real column
// and real row, with FNumCellControls as the count. All three have to change together. ACol is a
// real column, ARow a displayed row.
void TQuillStringGrid::SetCellControls(int ACol, int ARow, TControl* Value)
{
    const int real = RealRowIndex(ARow);
    // Read before anything changes, because it decides the count: replacing a control leaves
    // FNumCellControls as it was, and clearing an empty cell does nothing.
    const bool held = CellControls(ACol, ARow) != nullptr;
    if (!Value) {
        if (!held) return;
        // The list may lack a record for this cell; the count and the cell's property are reset
        // all the same.
        if (const int i = FControlList->ControlIndex(ACol, real); i >= 0) FControlList->RemoveControl(i);
        --FNumCellControls;
        GetCellProperties(ACol, ARow)->SetControl(nullptr);
        return;
    }
    // Repeats until no record is left for the cell, so the new control becomes its only entry.
    for (int i = FControlList->ControlIndex(ACol, real); i >= 0; i = FControlList->ControlIndex(ACol, real))
        FControlList->RemoveControl(i);
    if (!held) ++FNumCellControls;
    FControlList->AddControl(ACol, real, Value);
    GetCellProperties(ACol, ARow)->SetControl(Value);
    // Bounds are relative to the parent, so the parent is set before them.
    Value->SetParent(this);
    const int displ = DisplColIndex(ACol);
    // A column that is not displayed has no rectangle. The empty one puts the control at (-1, -1)
    // with size 1 by 1, just outside the client area.
    const TRect r = displ >= 0 ? CellRect(displ, ARow) : TRect{};
    // Starts one pixel further up and left while the right and bottom edges stay with the cell: a
    // 64 by 20 cell at (100, 40) gives a control at (99, 39) of 65 by 21.
    Value->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
}

// Empties the list before refilling it, so callers must copy out the positions they need first.
// Neither the controls' bounds nor FNumCellControls are changed here.
void TQuillStringGrid::ReplaceCellControlRecords(const std::vector<std::tuple<int, int, TControl*>>& Records)
{
    while (FControlList->Count() > 0) FControlList->RemoveControl(FControlList->Count() - 1);
    for (const auto& [x, y, control] : Records) FControlList->AddControl(x, y, control);
}

// With FromReal 3 and Count 2, a control on row 3 goes to row 5 and one on row 2 stays. The
// controls are placed at once, so the grid's row mapping should already include the new rows.
void TQuillStringGrid::InsertRowControls(int FromReal, int Count)
{
    if (FControlList->Count() == 0) return;
    std::vector<std::tuple<int, int, TControl*>> records;
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        records.emplace_back(item->X(), item->Y() >= FromReal ? item->Y() + Count : item->Y(), item->Control());
    }
    ReplaceCellControlRecords(records);
    CellControlsUpdate(false);
}

// ARow and ACount are displayed rows, translated through the present row mapping, so this has to
// run before the rows are really removed. The range is cut off at the last row.
void TQuillStringGrid::DeleteRowControls(int ARow, int ACount)
{
    if (FControlList->Count() == 0) return;
    std::vector<int> reals;
    for (int d = ARow; d < ARow + ACount && d < RowCount(); ++d) reals.push_back(RealRowIndex(d));
    // Controls of the deleted rows are hidden and forgotten; those below move up.
    std::vector<std::tuple<int, int, TControl*>> records;
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        if (std::find(reals.begin(), reals.end(), item->Y()) != reals.end()) {
            item->Control()->SetVisible(false);
            --FNumCellControls;
            continue;
        }
        // Counts only deleted rows above the control, which also works when hidden rows lie
        // between them: with real rows 2 and 5 deleted, a control on row 4 moves to 3 and one on
        // row 7 to 5.
        const auto above = std::count_if(reals.begin(), reals.end(), [&](int r) { return r < item->Y(); });
        records.emplace_back(item->X(), item->Y() - static_cast<int>(above), item->Control());
    }
    // Nothing is placed here, unlike after an insertion; the remaining controls keep their bounds
    // until CellControlsUpdate runs.
    ReplaceCellControlRecords(records);
}

// The moved index takes ToIndex and those between close the gap: from 1 to 3, a control at 1 goes
// to 3, 2 to 1 and 3 to 2, while 0 and 4 stay. Indexes are real ones, as in the records.
void TQuillStringGrid::MoveCellControls(bool Column, int FromIndex, int ToIndex)
{
    if (FControlList->Count() == 0 || FromIndex == ToIndex) return;
    std::vector<std::tuple<int, int, TControl*>> moved;
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        int at = Column ? item->X() : item->Y();
        if (at == FromIndex) at = ToIndex;
        else if (ToIndex < FromIndex && at >= ToIndex && at < FromIndex) ++at;
        else if (ToIndex > FromIndex && at > FromIndex && at <= ToIndex) --at;
        moved.emplace_back(Column ? at : item->X(), Column ? item->Y() : at, item->Control());
    }
    ReplaceCellControlRecords(moved);
    CellControlsUpdate(false);
}

void TQuillStringGrid::CellControlsUpdate(bool rebuildlist)
{
    if (!HandleAllocated()) return;
    // The scroll bar over a cell stands on the cell under the pointer; once
    // the view or the sizes change it would stand over another cell, so it
    // goes until the pointer moves again.
    if (TScrollBar* bar = PointerController().CellScrollBar()) bar->SetVisible(false);
    // An empty list ends the work only when it is not to be rebuilt, since a rebuild may fill it.
    if (!FControlList || (!rebuildlist && FControlList->Count() == 0)) return;
    if (rebuildlist) {
        while (FControlList->Count() > 0) FControlList->RemoveControl(FControlList->Count() - 1);
        // Restarts with the list, as each record added below raises the count by one.
        FNumCellControls = 0;
        for (int r = 0; r < TotalRowCount(); ++r)
            for (int c = 0; c < AllColCount(); ++c)
                if (const auto* props = dynamic_cast<const TCellProperties*>(AllObjects(c, r)); props && props->Control()) {
                    FControlList->AddControl(c, r, props->Control());
                    ++FNumCellControls;
                }
    }
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        TControl* control = item->Control();
        const int col = DisplColIndex(item->X());
        const bool hidden = IsHiddenColumn(item->X()) || IsHiddenRow(item->Y()) || col < 0;
        // A hidden cell gets -1 instead of a displayed row; the hidden test further down comes
        // first, so that value never reaches CellRect.
        const int row = hidden ? -1 : DisplRowIndex(item->Y());
        const bool fixed = col < FixedCols() || row < FixedRows();
        // The upper ends are inclusive, so one column and one row beyond the visible count still
        // qualify, which covers cells partly shown at the edge. With LeftCol() 2 and 5 visible
        // columns, columns 2 to 7 pass.
        const bool inView = !hidden && col >= LeftCol() && col <= LeftCol() + VisibleColCount() &&
                            row >= TopRow() && row <= TopRow() + VisibleRowCount();
        if (hidden || (!inView && !fixed)) {
            control->SetVisible(false);
            continue;
        }
        // Reached for cells in fixed columns or rows outside the scrolled range; their controls
        // keep the bounds and visibility they have.
        if (!inView) continue;
        const TRect r = CellRect(col, row);
        // Placed before being shown, so the control does not appear at its old position first.
        control->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
        control->SetVisible(true);
        control->Invalidate();
    }
}
