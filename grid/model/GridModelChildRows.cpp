// Child rows of nodes: a row inserted under a node or taken from it, the
// spans of every node above it kept in step.
#include "grid/model/GridModelChildRows.h"

#include "grid/model/GridModel.h"

namespace grid {

void TGridModel::ChangeNodeRows(int ARow, int Delta, TChildRowOwner& Owner)
{
    Owner.GrowNode(ARow, Delta);
    Owner.ExpandNode(FRows.DisplToReal(ARow));
}

void TGridModel::ShrinkNode(int ARow, TChildRowOwner& Owner)
{
    if (Owner.Nodes.NodeSpan(ARow) > 1) ChangeNodeRows(ARow, -1, Owner);
    else Owner.ExpandNode(FRows.DisplToReal(ARow));
}

bool TGridModel::InsertChildRow(int ARow, int InsertAt, TChildRowOwner& Owner)
{
    if (ARow < 0 || ARow >= Owner.Lines.RowCount() + FRows.HiddenCount() || FRows.IsHidden(ARow) || InsertAt < 0) return false;
    const int parent = Owner.Nodes.ParentRow(FRows.RealToDispl(ARow));
    int level = 1;
    if (parent != -1) {
        ChangeNodeRows(parent, 1, Owner);
        level = Owner.Nodes.NodeLevel(parent);
    }
    // Each ancestor lies strictly above in level; an ancestor that answers
    // itself ends the walk.
    for (int q = parent, L = level; L > 1 && q != -1 && q >= Owner.Lines.FixedRows();) {
        const int outer = Owner.Nodes.ParentRow(q);
        if (outer == -1 || outer == q || Owner.Nodes.NodeLevel(outer) >= L) break;
        ChangeNodeRows(outer, 1, Owner);
        L = Owner.Nodes.NodeLevel(outer);
        q = outer;
    }
    // Expanding may have shown rows above: the row's display index is read again.
    const int d = FRows.RealToDispl(ARow);
    const bool moveContents = Owner.Nodes.IsNode(d) && InsertAt == 0;
    if (moveContents) InsertAt = 1;
    Owner.InsertRows(d + InsertAt, 1, true);
    if (moveContents) {
        // The node's texts go on right below its row, before any row hidden there, and keep their
        // row's lasting name: a history finds them where they went.
        const int node = FRows.DisplToReal(d);
        if (const int added = FRows.DisplToReal(d + 1); added != node + 1) FRows.MoveRow(added, node + 1);
        const int key = FRows.RowKey(node);
        FRows.SetRowKey(node, FRows.RowKey(node + 1));
        FRows.SetRowKey(node + 1, key);
        for (int c = 0; c < Owner.Lines.TotalColCount(); ++c) {
            Owner.SetGridCell(c, d + 1, Owner.GridCell(c, d));
            Owner.SetGridCell(c, d, "");
            // The node row keeps its glyph in column 0.
            if (c >= 1) {
                Owner.SetGridObject(c, d + 1, Owner.GridObject(c, d));
                Owner.SetGridObject(c, d, nullptr);
            }
        }
    }
    if (parent != -1) Owner.Nodes.SetNodeLevel(d + InsertAt, level);
    return true;
}

void TGridModel::RemoveChildRow(int ARow, TChildRowOwner& Owner)
{
    if (ARow < 0 || ARow >= Owner.Lines.RowCount() + FRows.HiddenCount() || FRows.IsHidden(ARow)) return;
    int p = Owner.Nodes.ParentRow(FRows.RealToDispl(ARow));
    if (p != -1) {
        const int L = Owner.Nodes.NodeLevel(p);
        ShrinkNode(p, Owner);
        while (Owner.Nodes.NodeLevel(p) > 1) {
            const int outer = Owner.Nodes.ParentRow(p);
            if (outer == -1 || outer == p || Owner.Nodes.NodeLevel(outer) >= L) break;
            p = outer;
            ShrinkNode(p, Owner);
        }
    }
    Owner.RemoveRowRange(FRows.RealToDispl(ARow), 1);
}

} // namespace grid
