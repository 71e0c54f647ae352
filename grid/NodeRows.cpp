/*
 * Answers questions about the outline by reading column 0 afresh each time, keeping no copy of its
 * own. The free functions share one test, NodeGraphic, for whether a row is a node, and take state
 * and span from that graphic but the level from the cell properties. TBaseGridNodes passes the
 * model's questions on to them and writes levels and columns back to the same objects.
 */
#include "grid/NodeRows.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/GridLines.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelOutline.h"

namespace grid {

TCellGraphic* NodeGraphic(const TBaseGrid& Grid, int ARow)
{
    // Lets callers pass on the -1 that ParentRow returns outside every node.
    if (ARow < 0) return nullptr;
    auto* graphic = dynamic_cast<TCellGraphic*>(Grid.GetGraphicObjectEx(0, ARow));
    return graphic && graphic->CellType() == ctNode ? graphic : nullptr;
}

bool IsNode(const TBaseGrid& Grid, int ARow) { return NodeGraphic(Grid, ARow) != nullptr; }

bool NodeState(const TBaseGrid& Grid, int ARow)
{
    const TCellGraphic* node = NodeGraphic(Grid, ARow);
    return node && node->CellBoolean();
}

int NodeSpan(const TBaseGrid& Grid, int ARow)
{
    const TCellGraphic* node = NodeGraphic(Grid, ARow);
    return node ? node->CellIndex() : -1;
}

int NodeLevel(const TBaseGrid& Grid, int ARow)
{
    if (!IsNode(Grid, ARow)) return -1;
    const auto* props = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow));
    // A node without cell properties counts as outermost, level 0, which stays distinct from the
    // -1 of a row that is no node.
    return props ? props->NodeLevel() : 0;
}

int ParentRow(const TBaseGrid& Grid, int ARow, int FirstRow)
{
    // The outline's own search asks for rows one at a time through this function; a row that is no
    // node is described by the defaults.
    return OutlineParentRow(ARow, FirstRow, [&Grid](int Row) -> TOutlineRow {
        const TCellGraphic* node = NodeGraphic(Grid, Row);
        if (!node) return {};
        return {true, false, node->CellBoolean(), node->CellIndex(), NodeLevel(Grid, Row)};
    });
}

int NodeSpanType(const TBaseGrid& Grid, int ARow, int LastRow)
{
    if (IsNode(Grid, ARow)) return 0;
    // Tested before the next row is read, so nothing beyond LastRow is looked at.
    if (ARow >= LastRow) return 1;
    const auto* own = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow));
    const auto* next = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(0, ARow + 1));
    // With the row at level 1, a next row at level 2 gives 2 and one at level 0 gives 1. Missing
    // properties count as level 0 for the row itself, but on the next row they end the line.
    return next && next->NodeLevel() >= (own ? own->NodeLevel() : 0) ? 2 : 1;
}

TCellGraphic* TBaseGridNodes::NodeGraphic(int ARow) const { return grid::NodeGraphic(Grid, ARow); }
bool TBaseGridNodes::IsNode(int ARow) const { return grid::IsNode(Grid, ARow); }
int TBaseGridNodes::NodeSpan(int ARow) const { return grid::NodeSpan(Grid, ARow); }
int TBaseGridNodes::NodeLevel(int ARow) const { return grid::NodeLevel(Grid, ARow); }
bool TBaseGridNodes::NodeContracted(int ARow) const { return NodeState(Grid, ARow); }

int TBaseGridNodes::ParentRow(int ARow) const
{
    // A grid without nodes is spared the search up through its rows.
    if (Model.NodeCount() == 0) return -1;
    return grid::ParentRow(Grid, ARow, Lines.FixedRows());
}

bool TBaseGridNodes::IsNodeOfColumn(int ARow, int ACol) const
{
    // The row must be a node, as the column is kept in its graphic.
    return NodeGraphic(ARow)->CellVar() == Variant(ACol);
}

// Rows that are no nodes can carry a level too, which NodeSpanType compares.
void TBaseGridNodes::SetNodeLevel(int ARow, int Level) { Grid.GetCellProperties(0, ARow)->SetNodeLevel(Level); }
void TBaseGridNodes::SetNodeColumn(int ARow, int ACol) { NodeGraphic(ARow)->SetCellVar(ACol); }

} // namespace grid
