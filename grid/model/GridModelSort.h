// One column of a sort over the model's rows: the keys of the rows it must
// decide, made once from the stored texts, and the stable order they give.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/model/PackedSort.h"
#include "grid/model/SortKey.h"

namespace grid {

using TSortRuns = std::vector<TSortRun>;

// How one column decides.
struct TSortColumn {
    int Col = 0;
    bool Descending = false;
    TSortStyle Style = ssAutomatic;
    TSortKeyOptions Options;
    // Where blank cells go whatever the direction: -1 first, 1 last, 0 among the others.
    int BlankOrder = 0;
};

// The key of a display row that the owner decides (a cell holding an
// object, or every cell when the owner shows texts of its own). The key's
// text may view CellText or KeyText, which the sort keeps.
using TOwnerSortKey = std::function<TSortKeyRef(int Row, std::string& CellText, std::string& KeyText)>;

} // namespace grid
