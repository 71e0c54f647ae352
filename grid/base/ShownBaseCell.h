// The merged area of a shown cell. The screen, the keys and the pointer name cells by display
// column, while merged areas are kept by real column: a hidden column before a cell shifts the
// lookup, so the cell is looked up at its real column and the area's corners given back by
// their display columns.
#pragma once

#include "grid/base/BaseGrid.h"

namespace grid {

inline TPoint ShownBaseCell(TBaseGrid& Grid, int ACol, int ARow)
{
    const TPoint base = Grid.BaseCell(Grid.RealColIndex(ACol), ARow);
    return {Grid.DisplColIndex(base.X), base.Y};
}

// The whole area, from its first cell to its last; the cell alone outside merged areas. It ends
// at its last shown column, so that a hidden column at its end leaves the area where its shown
// columns end.
inline TRect ShownFullCell(TBaseGrid& Grid, int ACol, int ARow)
{
    const int real = Grid.RealColIndex(ACol);
    const TPoint base = Grid.BaseCell(real, ARow);
    const TPoint span = Grid.CellSpan(real, ARow);
    return {Grid.DisplColIndex(base.X), base.Y, Grid.DisplColIndex(base.X + span.X + 1) - 1, base.Y + span.Y};
}

} // namespace grid
