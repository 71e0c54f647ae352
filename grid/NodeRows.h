// Node rows as the grid stores them: a row is a node while column 0 holds a
// node graphic of its own (so a node stays one while column 0 shows the
// shared row check boxes), which keeps whether the node is expanded and how
// many rows it spans, and column 0's cell properties keep its level. Read
// from the grid as its base grid, by the grid's own members and by its
// controllers alike.
#pragma once

#include "grid/model/GridNodeRows.h"

class TBaseGrid;
class TCellGraphic;

namespace grid {

class TGridLines;
class TGridModel;

// The node graphic of a shown row; null when the row is no node.
TCellGraphic* NodeGraphic(const TBaseGrid& Grid, int ARow);
bool IsNode(const TBaseGrid& Grid, int ARow);
// Whether the node is contracted, hiding the rows of its span (false for no node).
bool NodeState(const TBaseGrid& Grid, int ARow);
// The rows the node spans, itself included; -1 for no node.
int NodeSpan(const TBaseGrid& Grid, int ARow);
// The node's level, 0 at the outermost; -1 for no node.
int NodeLevel(const TBaseGrid& Grid, int ARow);
// The node row a shown row lies under, looked for from the row up to FirstRow
// (a node's own row when no outer node holds it); -1 outside every node.
int ParentRow(const TBaseGrid& Grid, int ARow, int FirstRow);
// How a tree's line runs through a row: 0 for a node row, 2 when the next row
// is at the same or a deeper level, else 1 (the last row of its level, and
// LastRow, the last row before the footers, and any row below it).
int NodeSpanType(const TBaseGrid& Grid, int ARow, int LastRow);

// The node rows read off the base grid as above, for the model's steps,
// which cannot see it; a row's parent is looked for below the fixed rows
// the grid's lines show, and only while the model counts nodes.
class TBaseGridNodes final : public TGridNodeRows {
public:
    TBaseGridNodes(TBaseGrid& AGrid, const TGridLines& ALines, const TGridModel& AModel) noexcept
        : Grid(AGrid), Lines(ALines), Model(AModel)
    {
    }

    TCellGraphic* NodeGraphic(int ARow) const override;
    bool IsNode(int ARow) const override;
    int NodeSpan(int ARow) const override;
    int NodeLevel(int ARow) const override;
    bool NodeContracted(int ARow) const override;
    int ParentRow(int ARow) const override;
    bool IsNodeOfColumn(int ARow, int ACol) const override;
    void SetNodeLevel(int ARow, int Level) override;
    void SetNodeColumn(int ARow, int ACol) override;

private:
    TBaseGrid& Grid;
    const TGridLines& Lines;
    const TGridModel& Model;
};

} // namespace grid
