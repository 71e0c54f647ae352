/*
 * Keeps a list of the controls placed in grid cells, keyed by real column and real row, beside the
 * control slot each cell has itself. Set changes both together, while the row and move methods
 * rewrite only the list's keys, by collecting changed records and handing them to Replace. None of
 * those three places anything: Update does, turning real indexes into display ones to show, hide
 * and position the controls. FCount is kept apart from the list's own count, so code that adds or
 * drops a cell's control must adjust it too.
 */
#include "grid/interact/CellControls.h"

#include <algorithm>
#include <utility>

#include "grid/CellLayout.h"
#include "grid/interact/CellControlsOwner.h"
#include "grid/base/CellProperties.h"
#include "grid/util/ControlList.h"
#include "platform/ui/Controls.h"

namespace grid {

// Owner refers to the object FOwner holds, so FOwner must stay declared before it; AOwner is
// already empty by then.
TCellControls::TCellControls(std::unique_ptr<TCellControlsOwner> AOwner, const TCellLayout& ALayout)
    : FOwner(std::move(AOwner)), Owner(*FOwner), Layout(ALayout), FList(std::make_unique<TControlList>())
{
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
TCellControls::~TCellControls() = default;

void TCellControls::Set(int ACol, int ARow, TControl* Value)
{
    // ARow is a display row, but the list is keyed by real row, so that hiding rows does not
    // change the keys.
    const int real = Layout.RealRowIndex(ARow);
    const bool held = Owner.CellControl(ACol, ARow) != nullptr;
    if (!Value) {
        if (!held) return;
        if (const int i = FList->ControlIndex(ACol, real); i >= 0) FList->RemoveControl(i);
        --FCount;
        Owner.SetCellControl(ACol, ARow, nullptr);
        return;
    }
    // Removes every entry of the cell, so that the new control becomes its only one.
    for (int i = FList->ControlIndex(ACol, real); i >= 0; i = FList->ControlIndex(ACol, real))
        FList->RemoveControl(i);
    // Replacing a control leaves the count alone; only a cell that held none adds to it.
    if (!held) ++FCount;
    FList->AddControl(ACol, real, Value);
    Owner.SetCellControl(ACol, ARow, Value);
    Value->SetParent(&Owner.Control());
    const int displ = Layout.DisplColIndex(ACol);
    const TRect r = displ >= 0 ? Layout.CellRect(displ, ARow) : TRect{};
    // Starts one pixel left of and above the cell and ends on its right and bottom edges: a cell
    // at left 10, 50 wide, gives a control from 9 to 60.
    Value->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
}

void TCellControls::Clear()
{
    while (FList->Count() > 0) FList->RemoveControl(FList->Count() - 1);
}

void TCellControls::Replace(const TRecords& Records)
{
    // Clear leaves FCount untouched, so callers that drop records must have lowered it themselves.
    Clear();
    for (const auto& [x, y, control] : Records) FList->AddControl(x, y, control);
}

bool TCellControls::RowsInserted(int FromReal, int Count)
{
    if (FList->Count() == 0) return false;
    TRecords records;
    for (int i = 0; i < FList->Count(); ++i) {
        const TControlItem* item = FList->GetControl(i);
        // With FromReal 3 and Count 2, a control in row 3 goes to row 5 and one in row 2 stays.
        records.emplace_back(item->X(), item->Y() >= FromReal ? item->Y() + Count : item->Y(), item->Control());
    }
    Replace(records);
    return true;
}

void TCellControls::RowsDeleted(int ARow, int ACount)
{
    if (FList->Count() == 0) return;
    // Neighbouring display rows need not be neighbours among the real rows, so each is translated
    // singly. This needs the layout as it was before the deletion.
    std::vector<int> reals;
    for (int d = ARow; d < ARow + ACount && d < Layout.RowCount(); ++d) reals.push_back(Layout.RealRowIndex(d));
    // Controls of the deleted rows are hidden and forgotten; those below move up.
    TRecords records;
    for (int i = 0; i < FList->Count(); ++i) {
        const TControlItem* item = FList->GetControl(i);
        if (std::find(reals.begin(), reals.end(), item->Y()) != reals.end()) {
            item->Control()->SetVisible(false);
            --FCount;
            continue;
        }
        // Moves up by the number of deleted rows above it: with real rows 2, 3 and 5 deleted, row
        // 7 becomes 4.
        const auto above = std::count_if(reals.begin(), reals.end(), [&](int r) { return r < item->Y(); });
        records.emplace_back(item->X(), item->Y() - static_cast<int>(above), item->Control());
    }
    Replace(records);
}

bool TCellControls::Moved(bool Column, int FromIndex, int ToIndex)
{
    if (FList->Count() == 0 || FromIndex == ToIndex) return false;
    TRecords moved;
    for (int i = 0; i < FList->Count(); ++i) {
        const TControlItem* item = FList->GetControl(i);
        int at = Column ? item->X() : item->Y();
        if (at == FromIndex) at = ToIndex;
        else if (ToIndex < FromIndex && at >= ToIndex && at < FromIndex) ++at;
        else if (ToIndex > FromIndex && at > FromIndex && at <= ToIndex) --at;
        moved.emplace_back(Column ? at : item->X(), Column ? item->Y() : at, item->Control());
    }
    Replace(moved);
    return true;
}

void TCellControls::Update(bool RebuildList)
{
    // An empty list ends the work only without a rebuild, since the cells may hold controls the
    // list does not know yet.
    if (!RebuildList && FList->Count() == 0) return;
    if (RebuildList) {
        Clear();
        FCount = 0;
        for (int r = 0; r < Owner.TotalRowCount(); ++r)
            for (int c = 0; c < Layout.TotalColCount(); ++c)
                if (const TCellProperties* props = Owner.FindCellProps(c, r); props && props->Control()) {
                    FList->AddControl(c, r, props->Control());
                    ++FCount;
                }
    }
    for (int i = 0; i < FList->Count(); ++i) {
        const TControlItem* item = FList->GetControl(i);
        TControl* control = item->Control();
        const int col = Layout.DisplColIndex(item->X());
        const bool hidden = Owner.IsHiddenColumn(item->X()) || Owner.IsHiddenRow(item->Y()) || col < 0;
        const int row = hidden ? -1 : Owner.DisplRowIndex(item->Y());
        const bool fixed = col < Layout.FixedCols() || row < Layout.FixedRows();
        // The upper bounds are inclusive, reaching one past the visible count: LeftCol 3 with 5
        // visible columns accepts 3 to 8, which takes in a last column that is partly cut off.
        const bool inView = !hidden && col >= Layout.LeftCol() && col <= Layout.LeftCol() + Layout.VisibleColCount() &&
                            row >= Layout.TopRow() && row <= Layout.TopRow() + Layout.VisibleRowCount();
        if (hidden || (!inView && !fixed)) {
            control->SetVisible(false);
            continue;
        }
        if (!inView) continue;
        const TRect r = Layout.CellRect(col, row);
        control->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
        control->SetVisible(true);
        control->Invalidate();
    }
}

} // namespace grid
