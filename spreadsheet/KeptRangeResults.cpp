// What number-list functions gave over the ranges of a spreadsheet grid.
#include "spreadsheet/KeptRangeResults.h"

#include <algorithm>

#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

namespace {

// More ranges than this and the oldest kept results are given up: forgetting looks at each of them.
constexpr std::size_t MostKeptRanges = 64;

} // namespace

TRangeResults* TKeptRangeResults::Find(TGridRect Range, bool Create)
{
    // Hidden cells map written rows and columns elsewhere; events compose texts anew on every reading.
    if (FGrid.NumHiddenRows() != 0 || FGrid.NumHiddenColumns() != 0 || FGrid.OnGetDisplText ||
        FGrid.OnGetDisplWideText) {
        ForgetAll();
        return nullptr;
    }
    const TGridRect shape{FGrid.FixedCols(), FGrid.FixedRows(), FGrid.ColCount(), FGrid.RowCount()};
    if (shape != FShape) {
        ForgetAll();
        FShape = shape;
    }
    for (TKeptRange& kept : FKept)
        if (kept.Rect == Range) return &kept.Results;
    if (!Create) return nullptr;
    // The oldest gives way: a running total finds the range typed just before its own.
    if (FKept.size() >= MostKeptRanges) FKept.erase(FKept.begin());
    return &FKept.emplace_back(TKeptRange{Range, {}}).Results;
}

void TKeptRangeResults::Forget(int ACol, int ARow)
{
    if (FKept.empty()) return;
    // A written row is a shown row only while no row is hidden.
    if (FGrid.NumHiddenRows() != 0 || FGrid.NumHiddenColumns() != 0) {
        ForgetAll();
        return;
    }
    std::erase_if(FKept, [&](const TKeptRange& kept) { return kept.Rect.Contains(ACol, ARow); });
}

} // namespace spreadsheet
