// The flags of the grid's rows and columns: the disjunct selection of rows
// (by display or by real row) and of columns, and the disabled rows.
#include "grid/model/GridModelRowFlags.h"

#include <algorithm>

#include "grid/model/GridModel.h"

namespace grid {

int TGridModel::RowFlagIndex(int ARow, bool ByReal) const { return ByReal ? FRows.DisplToReal(ARow) : ARow; }

void TGridModel::RepaintFlaggedRow(int AFlagIndex, TRowFlagOwner& Owner) const
{
    const int displ = Owner.RowSelectPersistent() ? FRows.RealToDispl(AFlagIndex) : AFlagIndex;
    if (displ >= 0 && displ < Owner.RowCount()) Owner.RepaintRow(displ);
}

bool TGridModel::RowFlagInRange(int AFlagIndex, const TRowFlagOwner& Owner) const
{
    // A grid without normal rows takes any flag index that is not negative.
    const int rows = Owner.RowCount();
    return AFlagIndex >= 0 && (AFlagIndex < rows + FRows.HiddenCount() || rows <= Owner.FixedRows());
}

void TGridModel::SetRowSelect(int AFlagIndex, bool Value, TRowFlagOwner& Owner)
{
    if (FRowSelect.Get(AFlagIndex) == Value) {
        // An unchanged flag past the flags kept so far still grows them.
        if (AFlagIndex < FRowSelect.Size()) return;
    } else if (!Owner.AllowRowSelect(AFlagIndex, Value)) {
        return;
    }
    FRowSelect.Grow(AFlagIndex + 1);
    if (FRowSelect.Set(AFlagIndex, Value)) RepaintFlaggedRow(AFlagIndex, Owner);
    Owner.RowSelectSet(AFlagIndex);
}

void TGridModel::ClearRowSelect(TRowFlagOwner& Owner)
{
    for (int index : FRowSelect.Flagged()) RepaintFlaggedRow(index, Owner);
    FRowSelect.Clear();
}

void TGridModel::ClearColSelect(TRowFlagOwner& Owner)
{
    for (int index : FColSelect.Flagged())
        if (index < Owner.ColCount()) Owner.RepaintCol(index);
    FColSelect.Clear();
}

std::vector<bool> TGridModel::RowsFlagged(bool Flagged, int First, int Count, bool ByReal) const
{
    std::vector<bool> rows(static_cast<std::size_t>(std::max(Count, 0)), false);
    bool any = false;
    for (int r = std::max(First, 0); r < Count; ++r)
        if (FRowSelect.Get(RowFlagIndex(r, ByReal)) == Flagged) rows[static_cast<std::size_t>(r)] = any = true;
    if (!any) rows.clear();
    return rows;
}

void TGridModel::SetRowEnabled(int ARow, bool Value, TRowFlagOwner& Owner)
{
    if (ARow < 0) return;
    // The current row steps to the first other enabled normal row.
    if (ARow == Owner.Row()) {
        for (int r = Owner.FixedRows(); r < Owner.RowCount(); ++r)
            if (r != ARow && !FDisabledRows.Get(r)) {
                Owner.StepToRow(r);
                break;
            }
    }
    FUsesEnabledRows = true;
    FDisabledRows.Set(ARow, !Value);
    if (ARow < Owner.RowCount()) Owner.RepaintRow(ARow);
}

void TGridModel::HideRowsByFlag(bool Flagged, TStructureOwner& Owner)
{
    const bool byReal = Owner.RowSelectPersistent();
    std::vector<int> reals;
    for (int r = Owner.FixedRows(); r < Owner.RowCount(); ++r)
        if (FRowSelect.Get(RowFlagIndex(r, byReal)) == Flagged) reals.push_back(FRows.DisplToReal(r));
    HideRealRows(reals, TRowRecord::NoFilterLevel, Owner);
}

} // namespace grid
