// What inserting and removing a node's child rows asks of the grid: the
// nodes above a row and their levels and spans, the row blocks themselves
// and the cells a node's row hands to its new first child. The grid answers
// through its own members, so that a derived grid's overrides of the row
// blocks take part.
#pragma once

#include "grid/model/GridLines.h"
#include "grid/model/GridNodeRows.h"

#include <string>

class TObject;

namespace grid {

// Rows are display rows unless a name says real.
class TChildRowOwner {
public:
    // The grid's shown lines (counts, fixed lines, sizes and the column map)
    // and its node rows.
    const TGridLines& Lines;
    TGridNodeRows& Nodes;

    TChildRowOwner(const TGridLines& ALines, TGridNodeRows& ANodes) noexcept : Lines(ALines), Nodes(ANodes) {}

    // Moves a node's span and its count of sub nodes by Delta.
    virtual void GrowNode(int ARow, int Delta) = 0;
    // Shows the rows a contracted node at real row AReal hides.
    virtual void ExpandNode(int AReal) = 0;

    virtual void InsertRows(int ARow, int ACount, bool UpdateCellControls) = 0;
    virtual void RemoveRowRange(int ARow, int ACount) = 0;
    // A cell's stored text and object (not owned).
    virtual const std::string& GridCell(int ACol, int ARow) = 0;
    virtual void SetGridCell(int ACol, int ARow, const std::string& Value) = 0;
    virtual TObject* GridObject(int ACol, int ARow) = 0;
    virtual void SetGridObject(int ACol, int ARow, TObject* Value) = 0;

protected:
    ~TChildRowOwner() = default;
};

} // namespace grid
