// Bringing a search hit into view: a hit in rows that contracted nodes hide
// opens them, and a hit by real row or column is taken to the one shown.
#include "grid/model/GridModel.h"

#include "grid/model/CellGraphic.h"

namespace grid {

std::optional<TCellPos> TGridModel::ShowSearchHit(TCellPos Hit, TFindParams FindParams, TSearchHitOwner& Owner)
{
    int row = Hit.Row;
    if (FindParams.Contains(fnIncludeHiddenRows)) {
        // Each contracted node (its state set) whose rows hold the hit opens,
        // the outer ones first, until the hit shows.
        for (int d = Owner.Lines.FixedRows(); d < Owner.Lines.RowCount() && FRows.IsHidden(row); ++d) {
            const TCellGraphic* node = Owner.Nodes.NodeGraphic(d);
            if (!node || !node->CellBoolean()) continue;
            const int first = FRows.DisplToReal(d);
            if (row > first && row < first + node->CellIndex()) Owner.ExpandNode(first);
        }
        if (FRows.IsHidden(row)) return std::nullopt;
        row = FRows.RealToDispl(row);
    }
    int col = Hit.Col;
    if (FindParams.Contains(fnIncludeHiddenColumns)) {
        if (FColumns.IsHidden(col)) return std::nullopt;
        col = Owner.Lines.DisplColIndex(col);
    }
    if (row < 0 || row >= Owner.Lines.RowCount() || col < 0 || col >= Owner.Lines.ColCount()) return std::nullopt;
    return TCellPos{col, row};
}

} // namespace grid
