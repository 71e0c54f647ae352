// Grids of the application's windows: a column's right-hand line can be dragged
// in any row to widen or narrow it, not only in a heading row (a list of many
// rows scrolls its headings out of reach; the geocoder's grid has none).
#pragma once

#include "platform/graphics/GridTypes.h"

namespace app {

// A grid sizes its columns only from its fixed rows; here every shown row stands in for one.
template <class TGrid>
class TColumnLinesInEveryRow : public TGrid {
public:
    using TGrid::TGrid;

protected:
    void HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                               const TGridDrawInfo& FixedInfo) override
    {
        TGridDrawInfo info = FixedInfo;
        info.Vert.FixedBoundary = info.Vert.GridBoundary;
        TGrid::HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, info);
    }
};

}  // namespace app
