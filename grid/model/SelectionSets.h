// Sets of cells for the grid's disjunct cell selection, remembering the order
// cells were added in, and how the grid selects.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Types.h"

namespace grid {

// How the grid selects cells: one by one as cells, rows or columns where a
// switch is on (in that order), otherwise as its selection rectangle, whose
// corners may come in any order. Points and rectangles count cells.
struct TSelectionState {
    bool Cells = false;
    bool Rows = false;
    bool Cols = false;
    TRect Rect;
};

// Cells by full column (X) and row (Y), so that any cell of a large grid is
// kept apart.
class TCellSet {
public:
    bool Contains(int ACol, int ARow) const;
    // True when the cell was added or removed.
    bool Add(int ACol, int ARow);
    bool Remove(int ACol, int ARow);
    int Count() const noexcept { return static_cast<int>(FStamps.size()); }
    // The Index-th cell in the order added; (-1, -1) outside the set.
    TPoint Item(int Index) const;
    void Clear();

private:
    static std::uint64_t Key(int ACol, int ARow) noexcept;

    std::unordered_map<std::uint64_t, std::uint64_t> FStamps;
    std::uint64_t FNextStamp = 1;
    mutable std::vector<TPoint> FOrder;
    mutable bool FOrderValid = true;
};

} // namespace grid
