// Grids of the application's windows that have no header row: a column's
// right-hand line can be dragged in any row to widen or narrow it.
#pragma once

#include "platform/graphics/GridTypes.h"

namespace app {

// A grid sizes its columns only from a header row; these have none, so every
// shown row stands in for one.
template <class TGrid>
class TColumnLinesInEveryRow : public TGrid {
public:
    using TGrid::TGrid;

protected:
    void HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                               const TGridDrawInfo& FixedInfo) override
    {
        TGridDrawInfo info = FixedInfo;
        if (this->FixedRows() == 0) info.Vert.FixedBoundary = info.Vert.GridBoundary;
        TGrid::HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, info);
    }
};

}  // namespace app
