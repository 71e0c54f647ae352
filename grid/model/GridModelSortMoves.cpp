// The rows of a sort put in their new order with everything that belongs to
// them: the record of their places before sorting, heights, flags and the
// row that follows its data; unsorting by that record; and whole rows
// compared column by column.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/GridNodeRows.h"
#include "grid/model/GridShape.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

namespace grid {

// Entry p of the record names the real row where the data now in real row p stood before sorting.
// A fresh record is 0, 1, 2, ..., so the present order counts as the unsorted one.
void TGridModel::InitSortXRef()
{
    FSortRowXRef.resize(static_cast<std::size_t>(FRows.Total()));
    std::iota(FSortRowXRef.begin(), FSortRowXRef.end(), 0);
}

// Only the length is checked. When it differs, the old record is dropped and the rows as they
// stand now become the order that unsorting returns to.
void TGridModel::EnsureSortXRef()
{
    if (FRows.Total() != static_cast<int>(FSortRowXRef.size())) InitSortXRef();
}

// A record of 0, 1, 2, ... counts too, so true does not mean that the rows are out of their first
// order.
bool TGridModel::HasSortXRef() const noexcept { return !FSortRowXRef.empty() && FRows.Total() > 0; }

// Searches the record for the place where the data of the unsorted row AReal is now. With the
// record 2, 0, 1, row 0 gives 1, since entry 1 holds 0. The search is linear, and a row the record
// does not name gives the record's size, not -1.
int TGridModel::UnSortedRowIndex(int AReal) const
{
    if (FSortRowXRef.empty()) return AReal;
    return static_cast<int>(std::find(FSortRowXRef.begin(), FSortRowXRef.end(), AReal) - FSortRowXRef.begin());
}

// The inverse of UnSortedRowIndex, by direct lookup: with the record 2, 0, 1, row 0 gives 2. Rows
// outside the record stand for themselves.
int TGridModel::SortedRowIndex(int AReal) const
{
    const bool recorded = AReal >= 0 && AReal < static_cast<int>(FSortRowXRef.size());
    return recorded ? FSortRowXRef[static_cast<std::size_t>(AReal)] : AReal;
}

int TGridModel::UnSortedCellRow(int ARow) const
{
    // ARow equal to n passes the test but is found nowhere in the record, so the search returns n,
    // which is ARow again.
    const int n = static_cast<int>(FSortRowXRef.size());
    return n >= ARow && n != 0 ? UnSortedRowIndex(ARow) : ARow;
}

// A result below 0 means that whole rows move; from 0 on, only that column's cells do and the rows
// stay.
int TGridModel::SortSingleColumn() const
{
    return FSortSettings->SingleColumn() ? FSortSettings->Column() : -1;
}

std::size_t TGridModel::SortRows(TSortPass& Pass, TSortOwner& Owner, bool RowSelectByReal, TRowHeightOwner& Heights,
                                 const TGridNodeRows* Nodes)
{
    // One lease for the whole sort: the order found is read while the rows move.
    const TSortScratch::TLease scratch(FRows.SortScratch());
    // The order views a block of the scratch, so nothing may ask for sbOrder again until the rows
    // have moved. It is empty for fewer than two rows or no columns.
    const std::span<const int> source = SortOrder(Pass, Owner, *scratch);
    if (source.empty()) return 0;
    if (Nodes) {
        std::vector<int> reals, blockSource;
        if (FoldedNodeBlocks(Pass.First, source, *Nodes, reals, blockSource))
            return MoveSortedRows(reals, blockSource, RowSelectByReal, Heights, *scratch);
    }
    // Entry k is the real row behind display row First + k, and source counts in the same offsets.
    const std::span<int> reals((*scratch).Room<int>(TSortScratch::sbReals, source.size()), source.size());
    for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = FRows.DisplToReal(Pass.First + static_cast<int>(k));
    return MoveSortedRows(reals, source, RowSelectByReal, Heights, *scratch);
}

// Turns an order of shown rows into one of a gapless range of real rows. Say real row 0 is
// contracted over hidden rows 1 and 2, rows 3 and 4 are shown, and Source is 1, 2, 0: Reals
// becomes 0 to 4 and RealSource 3, 4, 0, 1, 2. False leaves both vectors untouched, and the caller
// moves the shown rows alone.
bool TGridModel::FoldedNodeBlocks(int First, std::span<const int> Source, const TGridNodeRows& Nodes,
                                  std::vector<int>& Reals, std::vector<int>& RealSource) const
{
    // Rows hidden under a contracted node travel with it, so that expanding
    // it shows them again; other hidden rows keep their places.
    if (FRows.HiddenCount() == 0 || SortSingleColumn() >= 0) return false;
    const int count = static_cast<int>(Source.size());
    const auto shownReal = [&](int k) { return FRows.DisplToReal(First + k); };
    // A contracted node's block runs up to the next shown row, or to the end of the store when
    // none follows. Any other row is a block of its own, even when hidden rows come after it.
    const auto blockEnd = [&](int k) {
        const int next = First + k + 1 < FRows.ShownCount() ? FRows.DisplToReal(First + k + 1) : FRows.Total();
        return Nodes.NodeContracted(First + k) ? next : shownReal(k) + 1;
    };
    bool folded = false;
    for (int k = 0; k < count && !folded; ++k) folded = blockEnd(k) > shownReal(k) + 1;
    if (!folded) return false;
    const int start = shownReal(0), end = blockEnd(count - 1);
    std::vector<bool> travels(static_cast<std::size_t>(end - start), false);
    std::vector<int> moving;
    for (int k = 0; k < count; ++k)
        for (int r = shownReal(k); r < blockEnd(k); ++r) travels[static_cast<std::size_t>(r - start)] = true;
    // The blocks are laid out in their new order, the rows inside each keeping theirs.
    for (int k = 0; k < count; ++k) {
        const int from = Source[static_cast<std::size_t>(k)];
        for (int r = shownReal(from); r < blockEnd(from); ++r) moving.push_back(r);
    }
    Reals.resize(travels.size());
    RealSource.resize(travels.size());
    std::iota(Reals.begin(), Reals.end(), start);
    std::size_t next = 0;
    // Places of travelling rows are filled from moving in turn, and a hidden row outside the
    // blocks maps to itself. The counts agree because Source names each offset once.
    for (std::size_t j = 0; j < travels.size(); ++j)
        RealSource[j] = travels[j] ? moving[next++] - start : static_cast<int>(j);
    return true;
}

std::size_t TGridModel::UnSortRows(bool RowSelectByReal, TRowHeightOwner& Heights)
{
    const int count = std::min(static_cast<int>(FSortRowXRef.size()), FRows.Total());
    if (count <= 0) return 0;
    // The record names, for each real row, the real row its data held before
    // sorting; hidden rows go back too, so every row returns to its place.
    const TSortScratch::TLease scratch(FRows.SortScratch());
    const auto size = static_cast<std::size_t>(count);
    // The record is turned round: source[t] is the row where the data of unsorted row t is now.
    // The record 2, 0, 1 gives 1, 2, 0.
    const std::span<int> source((*scratch).Room<int>(TSortScratch::sbOrder, size), size);
    std::fill(source.begin(), source.end(), -1);
    for (int p = 0; p < count; ++p) {
        const int t = FSortRowXRef[static_cast<std::size_t>(p)];
        // Entries out of range or repeated are passed over. Each one leaves some place at -1,
        // which the check below finds before anything has moved.
        if (t >= 0 && t < count && source[static_cast<std::size_t>(t)] < 0) source[static_cast<std::size_t>(t)] = p;
    }
    // A record that is no permutation of the rows cannot be undone.
    if (std::find(source.begin(), source.end(), -1) != source.end()) return 0;
    const std::span<int> reals((*scratch).Room<int>(TSortScratch::sbReals, size), size);
    std::iota(reals.begin(), reals.end(), 0);
    // The record moves with the rows, so it ends as 0, 1, 2, ...
    return MoveSortedRows(reals, source, RowSelectByReal, Heights, *scratch);
}

// For callers without a lease. Those that already hold one pass their scratch to the overload
// below, as their spans lie in it.
std::size_t TGridModel::MoveSortedRows(std::span<const int> Reals, std::span<const int> Source, bool RowSelectByReal,
                                       TRowHeightOwner& Heights)
{
    const TSortScratch::TLease scratch(FRows.SortScratch());
    return MoveSortedRows(Reals, Source, RowSelectByReal, Heights, *scratch);
}

// Real row Reals[k] receives what stood in Reals[Source[k]]. Reals must ascend, since its last
// entry is taken as the highest and its shown rows as consecutive display rows, and Source must
// name each offset once. The result counts all rows given, also those that stay in place.
std::size_t TGridModel::MoveSortedRows(std::span<const int> Reals, std::span<const int> Source, bool RowSelectByReal,
                                       TRowHeightOwner& Heights, TSortScratch& Scratch)
{
    const std::size_t count = Reals.size();
    if (count == 0) return 0;
    const auto room = [&](TSortScratch::TBlock Block, std::size_t Count) {
        return std::span<int>(Scratch.Room<int>(Block, Count), Count);
    };
    const auto from = [&](std::size_t k) { return Reals[static_cast<std::size_t>(Source[k])]; };
    // Rows past the record are not recorded.
    if (Reals.back() < static_cast<int>(FSortRowXRef.size())) {
        // All entries are read before one is written; moving them in place would overwrite entries
        // still to be read.
        const std::span<int> entries = room(TSortScratch::sbMoveEntries, count);
        for (std::size_t k = 0; k < count; ++k) entries[k] = FSortRowXRef[static_cast<std::size_t>(from(k))];
        for (std::size_t k = 0; k < count; ++k) FSortRowXRef[static_cast<std::size_t>(Reals[k])] = entries[k];
    }
    // With a single column the rows themselves stay, so heights, flags and FSortRow must not move.
    if (const int single = SortSingleColumn(); single >= 0) {
        MoveRowsToOrder(Reals, Source, single);
        return count;
    }
    // The shown rows among Reals keep their display rows, one after the
    // other; a hidden row moving among them changes which data each shows.
    std::span<const int> placeSource = Source;
    int firstShown = 0;
    std::size_t shownCount = count;
    if (FRows.HiddenCount() > 0) {
        // Numbers the shown rows among Reals, -1 marking hidden ones. With rows 1 and 2 of 0 to 4
        // hidden, this gives 0, -1, -1, 1, 2, and Source 3, 4, 0, 1, 2 shrinks to the place order
        // 1, 2, 0.
        const std::span<int> shownIndex = room(TSortScratch::sbMoveShownIndex, count);
        std::fill(shownIndex.begin(), shownIndex.end(), -1);
        shownCount = 0;
        for (std::size_t j = 0; j < count; ++j)
            if (!FRows.IsHidden(Reals[j])) {
                if (shownCount == 0) firstShown = static_cast<int>(j);
                shownIndex[j] = static_cast<int>(shownCount++);
            }
        if (shownCount < count) {
            const std::span<int> shownSource = room(TSortScratch::sbMoveShownSource, shownCount);
            std::size_t next = 0;
            for (std::size_t k = 0; k < count; ++k)
                if (const int index = shownIndex[static_cast<std::size_t>(Source[k])]; index >= 0)
                    shownSource[next++] = index;
            placeSource = shownSource;
        }
    }
    // One block serves both lists: places in its first half, heights in its second.
    const std::span<int> placesAndHeights = room(TSortScratch::sbMovePlacesAndHeights, 2 * shownCount);
    const std::span<int> places = placesAndHeights.first(shownCount);
    if (shownCount > 0)
        std::iota(places.begin(), places.end(), FRows.RealToDispl(Reals[static_cast<std::size_t>(firstShown)]));
    const std::span<int> heights = placesAndHeights.last(shownCount);
    bool uniform = true;
    for (std::size_t k = 0; k < shownCount; ++k) {
        heights[k] = Heights.ShownRowHeight(places[k]);
        uniform = uniform && heights[k] == heights[0];
    }
    // Heights were all read above, so these writes cannot disturb them. When all are equal, no row
    // is set.
    if (!uniform)
        for (std::size_t k = 0; k < shownCount; ++k)
            Heights.SetShownRowHeight(places[k], heights[static_cast<std::size_t>(placeSource[k])]);
    MoveRowsToOrder(Reals, Source, -1,
                    {Scratch.Room<std::uint32_t>(TSortScratch::sbMoveSlots, count), count});
    ReorderRowFlags(places, placeSource, Reals, Source, RowSelectByReal);
    // The count is tested first because front and back need a span that is not empty.
    if (shownCount > 0 && FSortRow >= places.front() && FSortRow <= places.back())
        for (std::size_t k = 0; k < shownCount; ++k)
            if (places[static_cast<std::size_t>(placeSource[k])] == FSortRow) {
                // FSortRow follows its data: at place 5 of 5, 6, 7 with the place order 1, 2, 0 it
                // goes to 7. Without the break, the changed value could match again at a later k.
                FSortRow = places[k];
                break;
            }
    return count;
}

// Swaps two display rows with their record entries, flags and heights, and lets FSortRow follow
// its data. False means both were the same row and nothing was done.
bool TGridModel::SwapSortedRows(int Row1, int Row2, bool RowSelectByReal, TRowHeightOwner& Heights)
{
    if (Row1 == Row2) return false;
    const int real1 = FRows.DisplToReal(Row1);
    const int real2 = FRows.DisplToReal(Row2);
    const int recorded = static_cast<int>(FSortRowXRef.size());
    // Both rows must lie within the record; swapping one entry alone is impossible, so otherwise
    // the record stays as it is.
    if (real1 >= 0 && real2 >= 0 && real1 < recorded && real2 < recorded)
        std::swap(FSortRowXRef[static_cast<std::size_t>(real1)], FSortRowXRef[static_cast<std::size_t>(real2)]);
    if (const int col = SortSingleColumn(); col >= 0) {
        FRows.SwapCells(col, real1, col, real2);
        return true;
    }
    std::swap(FRows.Row(real1), FRows.Row(real2));
    const int places[] = {Row1, Row2};
    const int reals[] = {real1, real2};
    // Each of the two places takes from the other.
    const int swapped[] = {1, 0};
    ReorderRowFlags(places, swapped, reals, swapped, RowSelectByReal);
    if (const int height = Heights.ShownRowHeight(Row1); height != Heights.ShownRowHeight(Row2)) {
        Heights.SetShownRowHeight(Row1, Heights.ShownRowHeight(Row2));
        Heights.SetShownRowHeight(Row2, height);
    }
    // The else matters: a second independent test would turn FSortRow straight back to Row1.
    if (FSortRow == Row1) FSortRow = Row2;
    else if (FSortRow == Row2) FSortRow = Row1;
    return true;
}

// Returns the first difference that is not 0. CompareSortCells turns blanks beforehand for
// descending columns, so only with TurnDescending does the result follow the sort's order: with
// BlankOrder 1, a blank Row1 gives -1 there and 1 here, hence last.
int TGridModel::CompareRows(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner, bool TurnDescending) const
{
    for (std::size_t i = 0; i < Pass.Columns.size(); ++i) {
        int result = Owner.Shape.IsIgnoredColumn(Pass.Columns[i].Col) ? 0 : CompareRowCells(Pass, i, Row1, Row2, Owner);
        if (TurnDescending && Pass.Columns[i].Descending) result = -result;
        // Without Full, only the first column decides.
        if (result != 0 || !Pass.Full) return result;
    }
    return 0;
}

// True when Row1 belongs after Row2; rows tied in every column are in order. Unlike CompareRows,
// it consults neither Full nor the ignored columns.
bool TGridModel::RowsOutOfOrder(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner) const
{
    for (std::size_t i = 0; i < Pass.Columns.size(); ++i)
        if (const int result = CompareRowCells(Pass, i, Row1, Row2, Owner); result != 0)
            return result == (Pass.Columns[i].Descending ? -1 : 1);
    return false;
}

// With Direct off, the owner gives both keys instead of the stored texts. The pass is changed for
// good: Direct stays off and the column stays appended. The result is not turned for Descending.
int TGridModel::CompareCellsAsShown(TSortPass& Pass, int ACol, bool Descending, int Row1, int Row2,
                                    TSortOwner& Owner) const
{
    Pass.Direct = false;
    Pass.Columns.push_back({ACol, Descending, ssAutomatic, {}, {}});
    return CompareRowCells(Pass, Pass.Columns.size() - 1, Row1, Row2, Owner);
}

int TGridModel::CompareRowsAsShown(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner, bool TurnDescending) const
{
    Pass.Direct = false;
    return CompareRows(Pass, Row1, Row2, Owner, TurnDescending);
}

// The columns FromCol to LastCol are appended, so columns already in the pass decide before them.
bool TGridModel::LineOutOfOrder(TSortPass& Pass, int FromCol, int LastCol, int Row1, int Row2, TSortOwner& Owner) const
{
    Pass.Direct = false;
    const bool descending = FSortSettings->Direction() == sdDescending;
    for (int c = FromCol; c <= LastCol; ++c) Pass.Columns.push_back({c, descending, ssAutomatic, {}, {}});
    return RowsOutOfOrder(Pass, Row1, Row2, Owner);
}

namespace {

// Where a column index lands when the column at From moves to To.
int MovedIndex(int Index, int From, int To)
{
    // Moving column 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2, while 0 and 4 stay. Moving 3 to 1
    // sends 3 to 1, 1 to 2 and 2 to 3.
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (To < From && Index >= To && Index < From) return Index + 1;
    return Index;
}

} // namespace

// Renumbers the stored column indexes after a column move, so that sort and filter keep naming the
// same columns. It sorts nothing itself, and negative sort and filter columns are left alone.
void TGridModel::SortColumnMoved(int FromIndex, int ToIndex)
{
    TSortSettings& sort = *FSortSettings;
    if (sort.Column() >= 0) sort.SetColumn(MovedIndex(sort.Column(), FromIndex, ToIndex));
    TSortIndexList& indexes = *FSortIndexes;
    for (int i = 0; i < indexes.Count(); ++i)
        indexes.SetSortColumns(i, MovedIndex(indexes.GetSortColumns(i), FromIndex, ToIndex));
    // The filter's conditions, and so its marks, stay with the columns they test.
    TFilter& filter = FFiltering.Conditions();
    for (int i = 0; i < filter.Count(); ++i)
        if (TFilterData* data = filter.GetItem(i); data->Column() >= 0)
            data->SetColumn(MovedIndex(data->Column(), FromIndex, ToIndex));
    if (FFiltering.Column() >= 0) FFiltering.SetColumn(MovedIndex(FFiltering.Column(), FromIndex, ToIndex));
}

} // namespace grid
