// What number-list functions gave over a range, kept with the grid whose cells the range
// covers: a formula typed over a range already summed takes the sum kept instead of reading
// every cell again. Every change of a cell, of a formula's result in a cell, of the grid's
// shape or of the order of its rows forgets the results of the ranges it touches.
#pragma once

#include <vector>

#include "platform/ui/grids/GridTypes.h"
#include "spreadsheet/QuillPars.h"

class TQuillSpreadGrid;

namespace spreadsheet {

class TKeptRangeResults {
public:
    explicit TKeptRangeResults(const TQuillSpreadGrid& Grid) : FGrid(Grid) {}

    // For the evaluator, the results kept for Range, made when Create is set (none while cells
    // are hidden or texts come from events).
    TRangeResults* Find(TGridRect Range, bool Create);
    // Forgets the results of the ranges holding the cell, or of every range.
    void Forget(int ACol, int ARow);
    void ForgetAll() noexcept { FKept.clear(); }

private:
    struct TKeptRange {
        TGridRect Rect;
        TRangeResults Results;
    };
    const TQuillSpreadGrid& FGrid;
    // The ranges whose results are kept, a few at most, and the grid's shape they were kept under.
    std::vector<TKeptRange> FKept;
    TGridRect FShape{};
};

} // namespace spreadsheet
