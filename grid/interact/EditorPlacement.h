// Where the normal cell editor stands over its cell and where its text is
// laid out inside it.
#pragma once

#include "platform/graphics/Types.h"

namespace grid {

struct TEditorPlacement {
    TRect Bounds;     // in the grid's client coordinates
    TRect FormatRect; // in the editor's client coordinates
};

// Area is the cell (a merged one's whole area) as the grid paints it. The
// editor leaves the grid lines at the cell's far side and bottom uncovered,
// and in a right-to-left grid the one at its left too; the text keeps three
// pixels from the top and left and two from the right.
TEditorPlacement InplaceEditorPlacement(TRect Area, bool RightToLeft);

} // namespace grid
