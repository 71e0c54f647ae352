// What making and removing the grid's nodes asks of the grid: the glyph
// graphics in column 0 it keeps in its cells, the levels of the rows a node
// holds. The grid answers through its own members,
// so that a derived grid's overrides and the node events take part.
#pragma once

#include "grid/model/GridLines.h"
#include "grid/model/GridNodeRows.h"

#include "grid/model/CellGraphic.h"

namespace grid {

// Rows are display rows unless a name says real.
class TNodeOwner {
public:
    // The grid's shown lines (counts, fixed lines, sizes and the column map)
    // and its node rows.
    const TGridLines& Lines;
    const TGridNodeRows& Nodes;

    TNodeOwner(const TGridLines& ALines, const TGridNodeRows& ANodes) noexcept : Lines(ALines), Nodes(ANodes) {}

    // The node glyph's graphic in column 0, made afresh or removed.
    virtual TCellGraphic& CreateNodeGraphic(int ARow) = 0;
    virtual void RemoveNodeGraphic(int ARow) = 0;
    virtual TCellType CellType(int ACol, int ARow) = 0;
    // Shows the rows a contracted node at real row AReal hides.
    virtual void ExpandNode(int AReal) = 0;
    // Moves the node levels of Count rows from FromRow by Delta.
    virtual void ChangeNodeLevels(int FromRow, int Count, int Delta) = 0;
    // How many hidden rows hold a node glyph.
    virtual int HiddenNodeRows() = 0;

protected:
    ~TNodeOwner() = default;
};

} // namespace grid
