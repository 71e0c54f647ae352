// The grid's sorts of its rows: passes made from the settings and the
// grid's reading of its cells, the normal rows sorted with the current row,
// scroll position and fixed column kept, the rows inside groups, unsorting,
// and the comparisons the grid offers, each counting its work to the grid.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

TSortPass TGridModel::NewSortPass(int First, int Last, TRowSortOwner& Owner) const
{
    const TSortSettings& settings = *FSortSettings;
    const TSortReading reading = Owner.SortReading();
    TSortPass pass;
    pass.Full = settings.Full();
    pass.First = First;
    pass.Last = Last;
    pass.IgnoreCase = settings.IgnoreCase();
    pass.BlankOrder = settings.IgnoreBlanks() ? (settings.BlankPos() == blFirst ? -1 : 1) : 0;
    // A cell without an object in a grid that shows its stored texts is
    // read straight from the store.
    pass.Direct = (!settings.SortOnVirtualCells() || reading.StoredShown) && reading.OwnStore;
    return pass;
}

int TGridModel::SortPassRows(TSortPass& Pass, int FollowRow, TRowSortOwner& Owner)
{
    const std::size_t moved = SortRows(Pass, Owner, FollowRow, Owner.RowSelectPersistent(), Owner.ShownRowHeights());
    Owner.CountSortWork(Pass.Compares, moved);
    return FSortRow;
}

int TGridModel::CountedCompare(const TSortPass& Pass, int Result, TRowSortOwner& Owner)
{
    Owner.CountSortWork(Pass.Compares, 0);
    return Result;
}

void TGridModel::BeginRowSort(TRowSortOwner& Owner)
{
    EnsureSortXRef();
    Owner.CloseEditor();
}

int TGridModel::SortRange(bool Indexed, int ACol, int Left, int Right, int FollowRow, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Left, Right, Owner);
    if (Indexed) AddIndexSortColumns(pass);
    else AddColumnSortColumns(pass, ACol, Owner.LastSortCol());
    return SortPassRows(pass, FollowRow, Owner);
}

void TGridModel::SortNormalRows(bool Indexed, TRowSortOwner& Owner)
{
    BeginRowSort(Owner);
    // With NormalCellsOnly the fixed column keeps its order: its cells are
    // put back after the rows moved, also when the sort fails.
    std::vector<std::string> fixedTexts;
    std::vector<TObject*> fixedObjects;
    const bool keepFixedColumn = FSortSettings->NormalCellsOnly() && Owner.FixedCols() > 0;
    if (keepFixedColumn)
        for (int r = 0; r < Owner.RowCount(); ++r) {
            fixedTexts.push_back(Owner.GridCell(0, r));
            fixedObjects.push_back(Owner.GridObject(0, r));
        }
    const int oldTop = Owner.TopRow();
    const int oldRow = Owner.Row();
    const bool moveRow = Owner.MoveRowOnSort();
    rtl::ScopeExit restore([&] {
        if (keepFixedColumn)
            for (int r = 0; r < Owner.RowCount() && r < static_cast<int>(fixedTexts.size()); ++r) {
                Owner.SetGridCell(0, r, fixedTexts[static_cast<std::size_t>(r)]);
                Owner.SetGridObject(0, r, fixedObjects[static_cast<std::size_t>(r)]);
            }
        if (Owner.KeepScrollOnSort()) Owner.SetTopRow(oldTop);
        Owner.Invalidate();
    });
    const int last = Owner.RowCount() - Owner.FixedFooters() - 1;
    // The current row's data may move: the row it goes to becomes current.
    const int followed = SortRange(Indexed, FSortSettings->Column(), Owner.FixedRows(), last, oldRow, Owner);
    if (Indexed || !Owner.DisjunctRowSelect()) {
        if (moveRow && followed >= Owner.FixedRows() && followed < Owner.RowCount() && followed != Owner.Row())
            Owner.StepToRow(followed);
    }
    if (!Indexed && !moveRow) Owner.RowUpdated(oldRow);
}

void TGridModel::SortGroups(bool Indexed, TRowSortOwner& Owner)
{
    BeginRowSort(Owner);
    const int first = Owner.FixedRows();
    const int last = Owner.RowCount() - Owner.FixedFooters() - 1;
    int deepest = -1;
    for (int r = first; r <= last; ++r)
        if (Owner.IsNode(r)) deepest = std::max(deepest, Owner.NodeLevel(r));
    // Only expanded groups of the deepest level with two rows or more sort;
    // their rows are the ones after the header inside its span.
    for (int r = first; r <= last && deepest >= 0; ++r) {
        if (!Owner.IsNode(r) || Owner.NodeLevel(r) != deepest || Owner.NodeContracted(r)) continue;
        const int span = Owner.NodeSpan(r);
        if (span <= 2) continue;
        SortRange(Indexed, FSortSettings->Column(), r + 1, std::min(r + span - 1, last), -1, Owner);
    }
    Owner.Invalidate();
}

void TGridModel::UnSort(TRowSortOwner& Owner)
{
    if (!HasSortXRef()) return;
    Owner.CloseEditor();
    const std::size_t moved = UnSortRows(Owner.RowSelectPersistent(), Owner.ShownRowHeights());
    if (moved == 0) return;
    Owner.CountSortWork(0, moved);
    Owner.Invalidate();
}

bool TGridModel::SortLine(int Col, int Row1, int Row2, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    if (!CountedCompare(pass, LineOutOfOrder(pass, Col, Owner.LastSortCol(), Row1, Row2, Owner), Owner)) return false;
    Owner.SwapSortRows(Row1, Row2);
    return true;
}

int TGridModel::CompareShownCells(int ACol, int Row1, int Row2, bool Descending, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    return CountedCompare(pass, CompareCellsAsShown(pass, ACol, Descending, Row1, Row2, Owner), Owner);
}

int TGridModel::CompareShownRows(int ACol, int Row1, int Row2, TRowSortOwner& Owner)
{
    // Columns left of the sort column never decide.
    if (ACol > Owner.LastSortCol()) return 0;
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    AddColumnSortColumns(pass, ACol, Owner.LastSortCol());
    return CountedCompare(pass, CompareRowsAsShown(pass, Row1, Row2, Owner, false), Owner);
}

int TGridModel::CompareShownRowsIndexed(int Index, int Row1, int Row2, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    AddIndexSortColumns(pass);
    pass.Columns.erase(pass.Columns.begin(),
                       pass.Columns.begin() + std::clamp(Index, 0, static_cast<int>(pass.Columns.size())));
    return CountedCompare(pass, CompareRowsAsShown(pass, Row1, Row2, Owner, true), Owner);
}

} // namespace grid
