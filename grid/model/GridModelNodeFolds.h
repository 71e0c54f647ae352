// What expanding and contracting the grid's nodes asks of the grid: the
// node glyph graphics it keeps in column 0 and its own hiding
// and showing of rows, so that a derived grid's overrides and the events
// those fire take part as they always did.
#pragma once

#include "grid/model/GridLines.h"

#include "grid/model/CellGraphic.h"

namespace grid {

// Rows are display rows unless a name says real.
class TNodeFoldOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TNodeFoldOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // The node glyph's graphic; null for a row that holds no node.
    virtual TCellGraphic* NodeGraphic(int ARow) = 0;
    // By real row.
    virtual void HideRows(int FromRow, int ToRow) = 0;
    virtual void UnHideRows(int FromRow, int ToRow) = 0;

protected:
    ~TNodeFoldOwner() = default;
};

} // namespace grid
