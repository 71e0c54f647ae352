// The grid's nodes as the model counts them: a node glyph made in column 0
// over a span of rows, removed again, and counted after a load.
#include "grid/model/GridModelNodes.h"

#include "grid/model/GridModel.h"

namespace grid {

bool TGridModel::AddNode(int AReal, int Span, TNodeOwner& Owner)
{
    const int d = FRows.RealToDispl(AReal);
    TCellGraphic& node = Owner.CreateNodeGraphic(d);
    node.SetCellType(ctNode);
    node.SetCellAngle(d);
    node.SetCellBoolean(false);
    node.SetCellIndex(Span);
    node.SetCellHAlign(haBeforeText);
    node.SetCellVAlign(vaCenter);
    node.SetCellErrFrom(0);
    node.SetCellVar(-1);
    Owner.ChangeNodeLevels(d, Span, 1);
    return FNodeCount++ == 0;
}

void TGridModel::RemoveNode(int AReal, TNodeOwner& Owner)
{
    if (FRows.IsHidden(AReal)) return;
    Owner.ExpandNode(AReal);
    const int d = FRows.RealToDispl(AReal);
    if (!Owner.Nodes.IsNode(d)) return;
    Owner.ChangeNodeLevels(d, Owner.Nodes.NodeSpan(d), -1);
    Owner.RemoveNodeGraphic(d);
    if (FNodeCount > 0) --FNodeCount;
}

void TGridModel::RemoveAllNodes(TNodeOwner& Owner)
{
    // Bottom up, so that removing a node moves no node still to come; a node a contracted one
    // hid comes back with its rows, below, for another pass.
    for (bool removed = true; removed;) {
        removed = false;
        for (int r = Owner.Lines.RowCount() + FRows.HiddenCount() - 1; r >= 0; --r)
            if (!FRows.IsHidden(r) && Owner.Nodes.IsNode(FRows.RealToDispl(r))) {
                RemoveNode(r, Owner);
                removed = removed || !Owner.Nodes.IsNode(FRows.RealToDispl(r));
            }
    }
    // The count went up for each node added and down for each removed, not for a node row
    // deleted since: what is left are the nodes of hidden rows.
    FNodeCount = Owner.HiddenNodeRows();
}

int TGridModel::CountLoadedNodes(TNodeOwner& Owner)
{
    int nodes = 0;
    for (int row = Owner.Lines.FixedRows(); row < Owner.Lines.RowCount(); ++row) nodes += Owner.CellType(0, row) == ctNode;
    FNodeCount = nodes;
    return nodes;
}

} // namespace grid
