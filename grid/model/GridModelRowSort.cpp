// The grid's sorts of its rows: passes made from the settings and the
// grid's reading of its cells, the normal rows sorted with the fixed column
// held and the current row's data followed, the rows inside groups, unsorting,
// and the comparisons the grid offers, each counting its work to the grid.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

namespace grid {

namespace {

// The last column a sort reads, the hidden ones counted.
int LastSortCol(const TRowSortOwner& Owner) { return Owner.Lines.TotalColCount() - 1; }

} // namespace

TSortPass TGridModel::NewSortPass(int First, int Last, TRowSortOwner& Owner) const
{
    const TSortSettings& settings = *FSortSettings;
    const TSortReading reading = Owner.SortReading();
    TSortPass pass;
    pass.Full = settings.Full();
    pass.First = First;
    pass.Last = Last;
    pass.Cols = Owner.Lines.TotalColCount();
    pass.IgnoreCase = settings.IgnoreCase();
    pass.BlankOrder = settings.IgnoreBlanks() ? (settings.BlankPos() == blFirst ? -1 : 1) : 0;
    // A cell without an object in a grid that shows its stored texts is
    // read straight from the store.
    pass.Direct = (!settings.SortOnVirtualCells() || reading.StoredShown) && reading.OwnStore;
    return pass;
}

int TGridModel::SortPassRows(TSortPass& Pass, int FollowRow, TRowSortOwner& Owner)
{
    const std::size_t moved = SortRows(Pass, Owner, FollowRow, Owner.RowSelectPersistent(), Owner.ShownRowHeights(), &Owner.Nodes);
    Owner.CountSortWork(Pass.Compares, moved);
    return FSortRow;
}

int TGridModel::CountedCompare(const TSortPass& Pass, int Result, TRowSortOwner& Owner)
{
    Owner.CountSortWork(Pass.Compares, 0);
    return Result;
}

TFixedColumnHold::TFixedColumnHold(TRowSortOwner& AOwner, const TRowStore& Rows) : Owner(&AOwner)
{
    for (int r = 0, rows = AOwner.Lines.RowCount(); r < rows; ++r) {
        Texts.push_back(Rows.DisplText(0, r));
        Objects.push_back(Rows.DisplObject(0, r));
    }
}

TFixedColumnHold::TFixedColumnHold(TFixedColumnHold&& Other) noexcept
    : Owner(std::exchange(Other.Owner, nullptr)), Texts(std::move(Other.Texts)), Objects(std::move(Other.Objects))
{
}

TFixedColumnHold::~TFixedColumnHold()
{
    if (!Owner) return;
    for (int r = 0, rows = std::min(Owner->Lines.RowCount(), static_cast<int>(Texts.size())); r < rows; ++r) {
        Owner->SetGridCell(0, r, Texts[static_cast<std::size_t>(r)]);
        Owner->SetGridObject(0, r, Objects[static_cast<std::size_t>(r)]);
    }
}

int TGridModel::SortRange(bool Indexed, int ACol, int Left, int Right, int FollowRow, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Left, Right, Owner);
    if (Indexed) AddIndexSortColumns(pass);
    else AddColumnSortColumns(pass, ACol, LastSortCol(Owner));
    return SortPassRows(pass, FollowRow, Owner);
}

bool TGridModel::UnSort(TRowSortOwner& Owner)
{
    if (!HasSortXRef()) return false;
    const std::size_t moved = UnSortRows(Owner.RowSelectPersistent(), Owner.ShownRowHeights());
    if (moved == 0) return false;
    Owner.CountSortWork(0, moved);
    return true;
}

bool TGridModel::SortLine(int Col, int Row1, int Row2, TRowSortOwner& Owner)
{
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    if (!CountedCompare(pass, LineOutOfOrder(pass, Col, LastSortCol(Owner), Row1, Row2, Owner), Owner)) return false;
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
    if (ACol > LastSortCol(Owner)) return 0;
    TSortPass pass = NewSortPass(Row1, Row2, Owner);
    AddColumnSortColumns(pass, ACol, LastSortCol(Owner));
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
