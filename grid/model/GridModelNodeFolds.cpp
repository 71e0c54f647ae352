// Expanding and contracting the grid's nodes: a contracted node hides the
// rows it holds, down to the end of its span or to the next node, and
// expanding shows the rows hidden between it and the next shown row.
#include "grid/model/GridModelNodeFolds.h"

#include <algorithm>

#include "grid/model/GridModel.h"

namespace grid {

int TGridModel::NodeEndReal(int ARow, TNodeFoldOwner& Owner) const
{
    const TCellGraphic* node = Owner.Nodes.NodeGraphic(ARow);
    if (const int span = node ? node->CellIndex() : -1; span > 0) return FRows.DisplToReal(ARow) + span;
    // A span of 0 reaches to the next node row.
    for (int r = ARow + 1; r < Owner.Lines.RowCount(); ++r)
        if (Owner.Nodes.NodeGraphic(r)) return FRows.DisplToReal(r);
    return Owner.Lines.RowCount() + FRows.HiddenCount();
}

void TGridModel::ExpandNode(int AReal, TNodeFoldOwner& Owner)
{
    if (FRows.IsHidden(AReal)) return;
    const int d = FRows.RealToDispl(AReal);
    TCellGraphic* node = Owner.Nodes.NodeGraphic(d);
    if (!node || !node->CellBoolean()) return;
    node->SetCellBoolean(false);
    // The rows hidden under the node lie between it and the next shown row.
    const int first = FRows.DisplToReal(d) + 1;
    const int last = (d + 1 < Owner.Lines.RowCount() ? FRows.DisplToReal(d + 1) : Owner.Lines.RowCount() + FRows.HiddenCount()) - 1;
    if (first <= last) Owner.UnHideRows(first, last);
}

void TGridModel::ContractNode(int AReal, TNodeFoldOwner& Owner)
{
    if (FRows.IsHidden(AReal)) return;
    const int d = FRows.RealToDispl(AReal);
    TCellGraphic* node = Owner.Nodes.NodeGraphic(d);
    if (!node || node->CellBoolean()) return;
    const int from = FRows.DisplToReal(d) + 1;
    int end = std::min(NodeEndReal(d, Owner), Owner.Lines.RowCount() + FRows.HiddenCount());
    if (Owner.LastRowIsFooter()) end = std::min(end, FRows.DisplToReal(Owner.Lines.RowCount() - 1));
    const int to = end - 1;
    // Contracted nodes inside come back expanded with this one's rows.
    for (int r = from; r <= to; ++r)
        if (!FRows.IsHidden(r))
            if (TCellGraphic* inner = Owner.Nodes.NodeGraphic(FRows.RealToDispl(r))) inner->SetCellBoolean(false);
    node->SetCellBoolean(true);
    if (from <= to) Owner.HideRows(from, to);
}

void TGridModel::ExpandAll(TNodeFoldOwner& Owner)
{
    for (int r = Owner.Lines.FixedRows(); r < Owner.Lines.RowCount(); ++r)
        if (Owner.Nodes.NodeGraphic(r)) ExpandNode(FRows.DisplToReal(r), Owner);
}

} // namespace grid
