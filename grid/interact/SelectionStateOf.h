// The selection as the model's questions about picked cells take it: the
// selection's rectangle, and whether the mouse actions pick cells, rows or
// columns one by one. The grid and its pointer controller take it alike.
#pragma once

#include "grid/model/SelectionSets.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/GridTypes.h"

namespace grid {

inline TSelectionState SelectionStateOf(const TMouseActions& Mouse, const TGridRect& Selection)
{
    return {Mouse.DisjunctCellSelect(), Mouse.DisjunctRowSelect(), Mouse.DisjunctColSelect(),
            {Selection.Left, Selection.Top, Selection.Right, Selection.Bottom}};
}

} // namespace grid
