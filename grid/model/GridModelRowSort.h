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
#include "platform/rtl/ScopeExit.h"

namespace grid {

template <class Owner>
void TGridModel::SortNormalRows(bool Indexed, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TRowSortOwner, Owner>);
    BeginRowSort(AOwner);
    // With NormalCellsOnly the fixed column keeps its order: its cells are
    // put back after the rows moved, also when the sort fails.
    std::vector<std::string> fixedTexts;
    std::vector<TObject*> fixedObjects;
    const bool keepFixedColumn = FSortSettings->NormalCellsOnly() && AOwner.FixedCols() > 0;
    if (keepFixedColumn)
        for (int r = 0, rows = AOwner.RowCount(); r < rows; ++r) {
            fixedTexts.push_back(AOwner.GridCell(0, r));
            fixedObjects.push_back(AOwner.GridObject(0, r));
        }
    const int oldTop = AOwner.TopRow();
    const int oldRow = AOwner.Row();
    const bool moveRow = AOwner.MoveRowOnSort();
    rtl::ScopeExit restore([&] {
        if (keepFixedColumn)
            for (int r = 0, rows = std::min(AOwner.RowCount(), static_cast<int>(fixedTexts.size())); r < rows; ++r) {
                AOwner.SetGridCell(0, r, fixedTexts[static_cast<std::size_t>(r)]);
                AOwner.SetGridObject(0, r, fixedObjects[static_cast<std::size_t>(r)]);
            }
        if (AOwner.KeepScrollOnSort()) AOwner.SetTopRow(oldTop);
        AOwner.Invalidate();
    });
    const int last = AOwner.RowCount() - AOwner.FixedFooters() - 1;
    // The current row's data may move: the row it goes to becomes current.
    const int followed = SortRange(Indexed, FSortSettings->Column(), AOwner.FixedRows(), last, oldRow, AOwner);
    if (Indexed || !AOwner.DisjunctRowSelect()) {
        if (moveRow && followed >= AOwner.FixedRows() && followed < AOwner.RowCount() && followed != AOwner.Row())
            AOwner.StepToRow(followed);
    }
    if (!Indexed && !moveRow) AOwner.RowUpdated(oldRow);
}

template <class Owner>
void TGridModel::SortGroups(bool Indexed, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TRowSortOwner, Owner>);
    BeginRowSort(AOwner);
    const int first = AOwner.FixedRows();
    const int last = AOwner.RowCount() - AOwner.FixedFooters() - 1;
    int deepest = -1;
    for (int r = first; r <= last; ++r)
        if (AOwner.IsNode(r)) deepest = std::max(deepest, AOwner.NodeLevel(r));
    // Only expanded groups of the deepest level with two rows or more sort;
    // their rows are the ones after the header inside its span.
    for (int r = first; r <= last && deepest >= 0; ++r) {
        if (!AOwner.IsNode(r) || AOwner.NodeLevel(r) != deepest || AOwner.NodeContracted(r)) continue;
        const int span = AOwner.NodeSpan(r);
        if (span <= 2) continue;
        SortRange(Indexed, FSortSettings->Column(), r + 1, std::min(r + span - 1, last), -1, AOwner);
    }
    AOwner.Invalidate();
}

} // namespace grid
