// The grid's sorts of its normal rows and of the rows inside its groups,
// templates over the grid's side of a sort: called with the grid's own
// (final) sort access, the per-row questions they ask are direct calls.
// Every file that runs one of these sorts includes this header.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"

namespace grid {

template <class Owner>
TSortedRows TGridModel::SortNormalRows(bool Indexed, int CurrentRow, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TRowSortOwner, Owner>);
    EnsureSortXRef();
    // With NormalCellsOnly the fixed column keeps its order.
    const bool holdFixed = FSortSettings->NormalCellsOnly() && AOwner.Lines.FixedCols() > 0;
    TSortedRows sorted{-1, holdFixed ? TFixedColumnHold(AOwner, FRows) : TFixedColumnHold()};
    const int last = AOwner.Lines.RowCount() - AOwner.Lines.FixedFooters() - 1;
    sorted.FollowedRow = SortRange(Indexed, FSortSettings->Column(), AOwner.Lines.FixedRows(), last, CurrentRow, AOwner);
    return sorted;
}

template <class Owner>
void TGridModel::SortGroups(bool Indexed, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TRowSortOwner, Owner>);
    EnsureSortXRef();
    const int first = AOwner.Lines.FixedRows();
    const int last = AOwner.Lines.RowCount() - AOwner.Lines.FixedFooters() - 1;
    int deepest = -1;
    for (int r = first; r <= last; ++r)
        if (AOwner.Nodes.IsNode(r)) deepest = std::max(deepest, AOwner.Nodes.NodeLevel(r));
    // Only expanded groups of the deepest level with two rows or more sort;
    // their rows are the ones after the header inside its span.
    for (int r = first; r <= last && deepest >= 0; ++r) {
        if (!AOwner.Nodes.IsNode(r) || AOwner.Nodes.NodeLevel(r) != deepest || AOwner.Nodes.NodeContracted(r)) continue;
        const int span = AOwner.Nodes.NodeSpan(r);
        if (span <= 2) continue;
        SortRange(Indexed, FSortSettings->Column(), r + 1, std::min(r + span - 1, last), -1, AOwner);
    }
}

} // namespace grid
