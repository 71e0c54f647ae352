// The merged area of a shown cell. The screen, the keys and the pointer name cells by display
// column, while merged areas are kept by real column: a hidden column before a cell shifts the
// lookup, so the cell is looked up at its real column and the area's first cell given back by
// its display column.
#pragma once

#include "grid/QuillGrid.h"

namespace grid {

inline TPoint ShownBaseCell(TQuillStringGrid& Grid, int ACol, int ARow)
{
    const TPoint base = Grid.BaseCell(Grid.RealColIndex(ACol), ARow);
    return {Grid.DisplColIndex(base.X), base.Y};
}

} // namespace grid
