// The drawing flags a cell's plain text is laid out with, on screen and on a page.
#pragma once

#include "grid/util/GridEnums.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ControlEnums.h"

namespace grid {

// Aligned by HA and VA; wrapped at words in the rectangle (WW), or kept to one
// line unless the cell shows several; tabs expanded, "&" shown as it is.
inline TTextFormat CellTextFormat(TAlignment HA, TVAlignment VA, bool WW, bool MultiLine)
{
    TTextFormat format{tfNoPrefix, tfExpandTabs};
    if (WW) {
        format.Include(tfWordBreak);
        format.Include(tfEditControl);
    } else if (!MultiLine) {
        format.Include(tfSingleLine);
    }
    format.Include(HA == taRightJustify ? tfRight : HA == taCenter ? tfCenter : tfLeft);
    format.Include(VA == vtaBottom ? tfBottom : VA == vtaCenter ? tfVerticalCenter : tfTop);
    return format;
}

} // namespace grid
