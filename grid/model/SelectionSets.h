// Sets of cells for the grid's disjunct cell selection, remembering the order
// cells were added in, beside the index flags of rows and columns.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grid/model/IndexFlags.h"
#include "platform/ui/grids/GridTypes.h"

namespace grid {

// R with its left column before its right and its top row above its bottom.
inline TGridRect OrderedRect(TGridRect R)
{
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    return R;
}

// Cells by full column and row, so that any cell of a large grid is kept apart.
class TCellSet {
public:
    bool Contains(int ACol, int ARow) const;
    // True when the cell was added or removed.
    bool Add(int ACol, int ARow);
    bool Remove(int ACol, int ARow);
    int Count() const noexcept { return static_cast<int>(FStamps.size()); }
    // The Index-th cell in the order added; (-1, -1) outside the set.
    TGridCoord Item(int Index) const;
    void Clear();

private:
    static std::uint64_t Key(int ACol, int ARow) noexcept;

    std::unordered_map<std::uint64_t, std::uint64_t> FStamps;
    std::uint64_t FNextStamp = 1;
    mutable std::vector<TGridCoord> FOrder;
    mutable bool FOrderValid = true;
};

} // namespace grid
