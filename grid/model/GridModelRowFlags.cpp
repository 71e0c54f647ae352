// The flags of the grid's rows and columns: the disjunct selection of rows
// (by display or by real row) and of columns, and the disabled rows.
#include "grid/model/GridModelRowFlags.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "grid/model/GridModel.h"

namespace grid {

int TGridModel::RowFlagIndex(int ARow, bool ByReal) const { return ByReal ? FRows.DisplToReal(ARow) : ARow; }

int TGridModel::FlagRow(int AFlagIndex, bool ByReal) const { return ByReal ? FRows.RealToDispl(AFlagIndex) : AFlagIndex; }

bool TGridModel::RowFlagInRange(int AFlagIndex, const TRowFlagOwner& Owner) const
{
    // A grid without normal rows takes any flag index that is not negative.
    const int rows = Owner.Lines.RowCount();
    return AFlagIndex >= 0 && (AFlagIndex < rows + FRows.HiddenCount() || rows <= Owner.Lines.FixedRows());
}

TFlagWritten TGridModel::SetRowSelect(int AFlagIndex, bool Value, TRowFlagOwner& Owner)
{
    if (FRowSelect.Get(AFlagIndex) == Value) {
        // An unchanged flag past the flags kept so far still grows them.
        if (AFlagIndex < FRowSelect.Size()) return TFlagWritten::No;
    } else if (!Owner.AllowRowSelect(AFlagIndex, Value)) {
        return TFlagWritten::No;
    }
    FRowSelect.Grow(AFlagIndex + 1);
    return FRowSelect.Set(AFlagIndex, Value) ? TFlagWritten::Changed : TFlagWritten::Unchanged;
}

void TGridModel::RowFlagMoved(int From, int To)
{
    if (From == To || From < 0 || To < 0) return;
    const int count = std::abs(From - To) + 1;
    std::vector<int> places(static_cast<std::size_t>(count)), source(static_cast<std::size_t>(count));
    std::iota(places.begin(), places.end(), std::min(From, To));
    for (int k = 0; k < count; ++k)
        source[static_cast<std::size_t>(k)] = From < To ? (k + 1) % count : (k + count - 1) % count;
    FRowSelect.Reorder(places, source);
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

int TGridModel::OtherEnabledRow(int ARow, int FixedRows, int RowCount) const
{
    for (int r = FixedRows; r < RowCount; ++r)
        if (r != ARow && !FDisabledRows.Get(r)) return r;
    return -1;
}

void TGridModel::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0) return;
    FUsesEnabledRows = true;
    FDisabledRows.Set(ARow, !Value);
}

std::vector<int> TGridModel::RealRowsFlagged(bool Flagged, int FixedRows, int RowCount, bool ByReal) const
{
    std::vector<int> reals;
    for (int r = FixedRows; r < RowCount; ++r)
        if (FRowSelect.Get(RowFlagIndex(r, ByReal)) == Flagged) reals.push_back(FRows.DisplToReal(r));
    return reals;
}

} // namespace grid
