/*
 * Works out the cell editor's two rectangles by arithmetic alone, touching no control.
 */
#include "grid/interact/EditorPlacement.h"

namespace grid {

TEditorPlacement InplaceEditorPlacement(TRect Area, bool RightToLeft)
{
    if (RightToLeft) ++Area.Left;
    const int width = Area.Right - Area.Left - 1;
    const int height = Area.Bottom - Area.Top - 1;
    // Left to right, a 100 by 20 cell gives bounds 99 by 19 and text {3, 3, 97, 19}.
    return {{Area.Left, Area.Top, Area.Left + width, Area.Top + height}, {3, 3, width - 2, height}};
}

} // namespace grid
