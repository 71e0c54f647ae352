// What expanding and contracting the grid's nodes asks of the grid: the
// node glyph graphics it keeps in column 0 and its own hiding
// and showing of rows, so that a derived grid's overrides and the events
// those fire take part as they always did.
#pragma once

#include "grid/model/GridLines.h"

#include "grid/model/CellGraphic.h"
#include "grid/model/GridNodeRows.h"

namespace grid {

// Rows are display rows unless a name says real.
class TNodeFoldOwner {
public:
    // The grid's shown lines (counts, fixed lines, sizes and the column map)
    // and its node rows, whose graphics a fold opens and closes.
    const TGridLines& Lines;
    const TGridNodeRows& Nodes;

    TNodeFoldOwner(const TGridLines& ALines, const TGridNodeRows& ANodes) noexcept : Lines(ALines), Nodes(ANodes) {}
    // By real row.
    virtual void HideRows(int FromRow, int ToRow) = 0;
    virtual void UnHideRows(int FromRow, int ToRow) = 0;
    // Whether the last shown row is the floating footer's, which no fold hides.
    virtual bool LastRowIsFooter() const = 0;

protected:
    ~TNodeFoldOwner() = default;
};

} // namespace grid
