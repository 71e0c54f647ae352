// Rows inserted and removed many at once, each row moved at most once, and
// a real column's width wherever it is kept.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace grid {

void TGridModel::InsertRowsBefore(const std::vector<int>& Before, TStructureOwner& Owner)
{
    if (Before.empty()) return;
    const int shown = Owner.Lines.RowCount();
    const int first = std::clamp(Before.front(), 0, shown);
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(shown) + Before.size());
    const int height = Owner.Settings.DefaultRowHeight;
    std::size_t next = 0;
    for (int d = 0; d <= shown; ++d) {
        for (; next < Before.size() && Before[next] <= d; ++next) heights.push_back(height);
        if (d < shown) heights.push_back(Owner.Lines.RowHeight(d));
    }
    // Marks and row flags move down with their rows: each new row's place, by shown and by real
    // row, before any row goes in, then from the last up.
    std::vector<int> reals;
    reals.reserve(Before.size());
    for (const int d : Before) reals.push_back(d < shown ? FRows.DisplToReal(std::max(d, 0)) : FRows.Total());
    FRows.InsertShownRowsBefore(Before);
    for (std::size_t k = Before.size(); k-- > 0;)
        if (Before[k] >= 0 && Before[k] <= shown) InsertRowFlags(Before[k], reals[k], 1, Owner.Settings.RowSelectPersistent);
    Owner.SetShownRowSizes(heights);
    Owner.NoteRowCount(Owner.Lines.RowCount());
    Owner.CellsChanged({0, first, Owner.Lines.ColCount() - 1, Owner.Lines.RowCount() - 1});
}

void TGridModel::RemoveFlaggedRows(const std::vector<bool>& Drop, TStructureOwner& Owner)
{
    std::vector<int> kept, displ, reals;
    std::vector<bool> dropReal(static_cast<std::size_t>(FRows.Total()), false);
    const int shown = Owner.Lines.RowCount();
    for (int r = 0; r < shown; ++r) {
        if (r >= static_cast<int>(Drop.size()) || !Drop[static_cast<std::size_t>(r)]) {
            kept.push_back(Owner.Lines.RowHeight(r));
            continue;
        }
        const int real = FRows.DisplToReal(r);
        dropReal[static_cast<std::size_t>(real)] = true;
        Owner.FreeRowObjects(real);
        displ.push_back(r);
        reals.push_back(real);
    }
    DropRowFlags(displ, reals, Owner.Settings.RowSelectPersistent);
    (void)FRows.RemoveRows(0, FRows.Total(), [&](int real, bool) {
        return static_cast<bool>(dropReal[static_cast<std::size_t>(real)]);
    });
    Owner.SetShownRowSizes(kept);
    Owner.CellsChanged({0, Owner.Lines.FixedRows(), Owner.Lines.ColCount() - 1, Owner.Lines.RowCount()});
}

void TGridModel::SetRealColWidth(int ACol, int Value, TStructureOwner& Owner)
{
    if (ACol < 0) return;
    FColumns.SetWidth(ACol, Value);
    if (FColumns.IsHidden(ACol)) return;
    if (const int displ = FColumns.RealToDispl(ACol); displ < Owner.Lines.ColCount()) Owner.SetColWidth(displ, Value);
}

} // namespace grid
