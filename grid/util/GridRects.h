// Rectangles of cells as the grid's selection gives them.
#pragma once

#include <utility>

#include "platform/ui/grids/GridTypes.h"

namespace grid {

// R with its left column before its right and its top row above its bottom.
inline TGridRect OrderedRect(TGridRect R)
{
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    return R;
}

} // namespace grid
