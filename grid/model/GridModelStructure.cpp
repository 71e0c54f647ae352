// Row and column blocks of the grid: inserting, removing and swapping them,
// hiding and showing them again, clearing areas, and the selection a grid
// parks while it has no row to select. Hidden rows stay in the store at
// their real place; only the platform's row axis loses them.
#include "grid/model/GridModelStructure.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

#include "grid/model/FilledColumns.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

namespace grid {

namespace {

// Calls Visit(display row, record) for the display rows Top .. Bottom that
// have a record, ascending: a clear of a grid declaring millions of rows
// visits the rows it stores. Display rows past the shown ones run on beside
// the real rows, as the store counts them. The display rows are counted
// along the records, so an area from the first row asks no index mapping.
template <class TVisit>
void ForEachStoredRow(TRowStore& Rows, int Top, int Bottom, TVisit&& Visit)
{
    Top = std::max(Top, 0);
    if (Top > Bottom) return;
    const int hidden = Rows.HiddenCount();
    // Past the shown rows every hidden row lies above.
    const auto realOf = [&Rows, hidden](int Displ) -> std::int64_t {
        return hidden == 0 || Displ >= Rows.ShownCount() ? std::int64_t{Displ} + hidden : Rows.DisplToReal(Displ);
    };
    const auto first = static_cast<int>(Top == 0 ? 0 : std::min<std::int64_t>(realOf(Top), INT_MAX));
    // An area down to the last shown row ends where the hidden rows after
    // it end, which are passed over.
    const std::int64_t last = Bottom >= Rows.ShownCount() - 1 ? std::int64_t{Bottom} + hidden : realOf(Bottom);
    const auto end = static_cast<int>(std::min<std::int64_t>(last + 1, INT_MAX));
    // Hidden rows between the shown ones are no display row.
    int hiddenAbove = first - Top;
    Rows.ForEachRecord(first, end, [&](int Real, TRowRecord& Row) {
        if (Rows.IsHidden(Real)) {
            ++hiddenAbove;
            return;
        }
        Visit(Real - hiddenAbove, Row);
    });
}

} // namespace

// Rows.

void TGridModel::InsertRowBlock(int ARow, int ACount, bool AUpdate, TStructureOwner& Owner, std::optional<int> AtReal)
{
    if (ACount < 1 || ARow < 0) return;
    if (FSelectionParked) ShowParkedSelection(Owner);
    ARow = std::min(ARow, Owner.Lines.RowCount());
    // New rows go before the shown row ARow; a hidden row just above it
    // keeps its place between its old neighbours, unless AtReal puts them
    // among the hidden rows there.
    int real = ARow < Owner.Lines.RowCount() ? FRows.DisplToReal(ARow) : FRows.Total();
    const int shownAbove = ARow > 0 ? FRows.DisplToReal(ARow - 1) : -1;
    if (AtReal && *AtReal > shownAbove && *AtReal < real) real = *AtReal;
    FRows.InsertRows(real, ACount);
    InsertRowFlags(ARow, real, ACount, Owner.Settings.RowSelectPersistent);
    Owner.InsertShownRowSizes(ARow, std::vector<int>(static_cast<std::size_t>(ACount), Owner.Settings.DefaultRowHeight));
    Owner.FooterRowsChanging(ARow, ACount, TRowChange::Inserted);
    if (AUpdate) Owner.InsertRowControls(real, ACount);
    Owner.NoteRowCount(Owner.Lines.RowCount());
    if (!Owner.Settings.Destroying) Owner.CellsChanged({0, ARow, Owner.Lines.ColCount() - 1, ARow + ACount});
}

std::optional<TRowBlockRemoved> TGridModel::DeleteRowBlock(int ARow, int ACount, bool AUpdate, TStructureOwner& Owner)
{
    if (!DeletesRows(ARow, ACount, Owner.Lines.RowCount())) return std::nullopt;
    ACount = std::min(ACount, Owner.Lines.RowCount() - ARow);
    if (AUpdate) Owner.DeleteRowControls(ARow, ACount);
    const int savedRow = Owner.View.Row();
    const int savedTop = Owner.Lines.TopRow();
    const int savedFixed = Owner.Lines.FixedRows();
    // The platform keeps at least one row: deleting them all empties the first.
    const bool keepOne = ACount == Owner.Lines.RowCount();
    Owner.FooterRowsChanging(ARow, ACount, TRowChange::Removing);
    const int from = ARow + (keepOne ? 1 : 0);
    const int firstReal = FRows.DisplToReal(from);
    const int lastReal = FRows.DisplToReal(ARow + ACount - 1);
    if (keepOne) {
        Owner.FreeRowObjects(FRows.DisplToReal(ARow));
        FRows.Row(FRows.DisplToReal(ARow)).Texts.Clear();
        --ACount;
    }
    if (ACount > 0) {
        std::vector<int> displ, reals;
        for (int d = from; d < from + ACount; ++d) {
            displ.push_back(d);
            reals.push_back(FRows.DisplToReal(d));
        }
        DropRowFlags(displ, reals, Owner.Settings.RowSelectPersistent);
        // Hidden rows inside the block stay; they move up with the rows after it.
        (void)FRows.RemoveRows(firstReal, lastReal + 1, [](int, bool Hidden) { return !Hidden; });
        Owner.RemoveShownRowSizes(from, ACount);
    }
    TRowBlockRemoved removed;
    if (savedRow < Owner.Lines.RowCount() && Owner.Lines.RowCount() > savedFixed) {
        removed.TopRow = savedTop;
        if (savedRow >= Owner.Lines.FixedRows()) removed.Row = savedRow;
    } else if (Owner.Lines.RowCount() > savedFixed) {
        removed.Row = Owner.Lines.RowCount() - 1;
    } else {
        removed.ParkSelection = true;
    }
    removed.Changed = {0, ARow, Owner.Lines.ColCount() - 1, ARow + ACount};
    return removed;
}

void TGridModel::CarryFooterRow(int OldReal, int OldRow, int NewReal, int NewRow,
                                const std::vector<std::string>& Texts, TStructureOwner& Owner)
{
    // The footer cells' objects (their calculations) go to the new last
    // row; what that row held takes the former footer row's place.
    for (int c = 0; c < static_cast<int>(Texts.size()) && c < Owner.Lines.TotalColCount(); ++c) {
        TObject* footer = FRows.Object(c, OldReal);
        TObject* displaced = FRows.Object(c, NewReal);
        FRows.SetObject(c, NewReal, footer);
        FRows.SetObject(c, OldReal, displaced);
        Owner.ObjectMovedToRow(footer, NewRow);
        Owner.ObjectMovedToRow(displaced, OldRow);
        if (OldReal < NewReal) Owner.SetRealText(c, OldReal, "");
        Owner.SetRealText(c, NewReal, Texts[static_cast<std::size_t>(c)]);
    }
}

std::optional<TFooterRowCarry> TGridModel::TakeFooterRow(int NewCount, bool FooterShown, TStructureOwner& Owner) const
{
    const int oldCount = Owner.Lines.RowCount();
    if (!FooterShown || oldCount <= 0 || NewCount <= 0 || NewCount == oldCount) return std::nullopt;
    TFooterRowCarry footer{FRows.DisplToReal(oldCount - 1), oldCount - 1, NewCount, {}};
    const int cols = Owner.Lines.TotalColCount();
    for (int c = 0; c < cols; ++c) footer.Texts.push_back(Owner.RealText(c, footer.OldReal));
    return footer;
}

bool TGridModel::CarryFooterRow(const TFooterRowCarry& Footer, TStructureOwner& Owner)
{
    if (Owner.Lines.RowCount() != Footer.NewCount) return false;
    // The former footer row is a normal row now or lies beyond the counts.
    const int last = Owner.Lines.RowCount() - 1;
    CarryFooterRow(Footer.OldReal, Footer.OldRow, FRows.DisplToReal(last), last, Footer.Texts, Owner);
    return true;
}

bool TGridModel::SwapRows(int Index, int Index2, TStructureOwner& Owner)
{
    const int count = Owner.Lines.RowCount();
    if (Index < 0 || Index2 < 0 || Index >= count || Index2 >= count || Index == Index2) return false;
    FRows.SwapRows(FRows.DisplToReal(Index), FRows.DisplToReal(Index2));
    const int height = Owner.Lines.RowHeight(Index);
    Owner.SetRowHeight(Index, Owner.Lines.RowHeight(Index2));
    Owner.SetRowHeight(Index2, height);
    return true;
}

// Columns; column arguments are real indexes.

namespace {

// The sort column, the sort indexes and the filter's conditions keep naming their data when
// columns come or go: Moved gives a column's new index, -1 for a column taken away, whose sort
// and conditions go with it.
template <class Moved>
void FollowColumns(TSortSettings& Sort, TSortIndexList& Indexes, TRowFiltering& Filtering, Moved Map)
{
    if (Sort.Column() >= 0) Sort.SetColumn(Map(Sort.Column()));
    for (int i = Indexes.Count() - 1; i >= 0; --i)
        if (const int col = Map(Indexes.GetSortColumns(i)); col >= 0) Indexes.SetSortColumns(i, col);
        else Indexes.Delete(i);
    TFilter& filter = Filtering.Conditions();
    for (int i = filter.Count() - 1; i >= 0; --i) {
        TFilterData& data = *filter.GetItem(i);
        if (data.Column() < 0) continue;
        if (const int col = Map(data.Column()); col >= 0) data.SetColumn(col);
        else filter.Delete(i);
    }
    if (Filtering.Column() >= 0) Filtering.SetColumn(Map(Filtering.Column()));
}

} // namespace

void TGridModel::InsertCols(int ColIndex, int CCount, TStructureOwner& Owner)
{
    if (CCount < 1 || ColIndex < 0) return;
    ColIndex = std::min(ColIndex, Owner.Lines.TotalColCount());
    FRows.InsertColumns(ColIndex, CCount);
    FColumns.Insert(ColIndex, CCount);
    FColumnLooks.Insert(ColIndex, CCount);
    FollowColumns(*FSortSettings, *FSortIndexes, FFiltering, [&](int Col) { return Col >= ColIndex ? Col + CCount : Col; });
    const int displ = FColumns.RealToDispl(ColIndex);
    const int n = Owner.Lines.ColCount();
    FColSelect.Insert(displ, CCount);
    Owner.SetAxisColCount(n + CCount);
    for (int i = 0; i < CCount; ++i) {
        if (displ + i != n + i) Owner.MoveAxisColumn(n + i, displ + i);
        Owner.SetColWidth(displ + i, Owner.Settings.DefaultColWidth);
    }
    Owner.NoteColCount(Owner.Lines.ColCount());
    Owner.CellsChanged({ColIndex, 0, ColIndex + CCount, Owner.Lines.RowCount() - 1});
}

void TGridModel::RemoveCols(int ColIndex, int CCount, TStructureOwner& Owner)
{
    if (CCount < 1 || ColIndex < 0 || ColIndex >= Owner.Lines.TotalColCount()) return;
    CCount = std::min(CCount, Owner.Lines.TotalColCount() - ColIndex);
    Owner.ClearRect(ColIndex, 0, ColIndex + CCount - 1, Owner.Lines.RowCount() - 1);
    if (FRows.HiddenCount() > 0)
        FRows.ForEachRecord(0, FRows.Total(), [&](int Real, TRowRecord& Row) {
            if (!FRows.IsHidden(Real)) return;
            for (int c = ColIndex; c < ColIndex + CCount; ++c)
                if (TObject** object = Row.Objects.Find(static_cast<std::size_t>(c)); object && *object) {
                    Owner.FreeCellObject(*object);
                    *object = nullptr;
                }
        });
    // Shown columns of the block leave the platform's axis right to left, so
    // the display indexes still to come stay valid; the grid keeps one.
    for (int c = ColIndex + CCount - 1; c >= ColIndex; --c) {
        if (FColumns.IsHidden(c) || Owner.Lines.ColCount() <= 1) continue;
        const int displ = FColumns.RealToDispl(c);
        FColSelect.Remove(displ, 1);
        Owner.MoveAxisColumn(displ, Owner.Lines.ColCount() - 1);
        Owner.SetAxisColCount(Owner.Lines.ColCount() - 1);
    }
    FRows.RemoveColumns(ColIndex, CCount);
    FColumns.Remove(ColIndex, CCount);
    FColumnLooks.Remove(ColIndex, CCount);
    FollowColumns(*FSortSettings, *FSortIndexes, FFiltering, [&](int Col) {
        return Col < ColIndex ? Col : Col >= ColIndex + CCount ? Col - CCount : -1;
    });
    Owner.CellsChanged({ColIndex, 0, ColIndex + CCount, Owner.Lines.RowCount() - 1});
}

bool TGridModel::SwapColumns(int Index, int Index2, TStructureOwner& Owner)
{
    const int total = Owner.Lines.TotalColCount();
    if (Index < 0 || Index2 < 0 || Index >= total || Index2 >= total || Index == Index2) return false;
    FRows.SwapColumns(Index, Index2);
    FColumnLooks.Swap(Index, Index2);
    if (!FColumns.IsHidden(Index) && !FColumns.IsHidden(Index2)) {
        const int d1 = FColumns.RealToDispl(Index);
        const int d2 = FColumns.RealToDispl(Index2);
        const int width = Owner.Lines.ColWidth(d1);
        Owner.SetColWidth(d1, Owner.Lines.ColWidth(d2));
        Owner.SetColWidth(d2, width);
    }
    return true;
}

// Clearing.

void TGridModel::ClearArea(int ACol1, int ARow1, int ACol2, int ARow2, bool RealColumns, TStructureOwner& Owner)
{
    // A grid being destroyed only lets go of its objects.
    const bool texts = !Owner.Settings.Destroying;
    if (texts && Owner.ClearsInStore()) {
        const auto [first, last] = ClearStoredArea({ACol1, ARow1, ACol2, ARow2}, RealColumns, Owner.Settings.ClearTextOnly, Owner);
        if (first <= last) Owner.StoredCellsCleared(first, last);
    } else {
        // A cell with no text and no object has nothing to clear: only the
        // filled ones are visited, however large the area. The rows are
        // listed first, as clearing a cell tells the grid's listeners.
        std::vector<int> stored;
        ForEachStoredRow(FRows, ARow1, ARow2, [&stored](int Row, const TRowRecord&) { stored.push_back(Row); });
        std::vector<int> filled;
        for (const int r : stored) {
            FilledColumns(FRows, FColumns, r, std::max(ACol1, 0), ACol2, RealColumns, filled);
            for (const int c : filled) Owner.ClearCell(RealColumns ? FColumns.DisplToReal(c) : c, r, texts);
        }
    }
    if (texts) Owner.CellsChanged({ACol1, ARow1, ACol2, ARow2});
}

std::pair<int, int> TGridModel::ClearStoredArea(const TCellBlock& Area, bool RealColumns, bool TextOnly,
                                                TStructureOwner& Owner)
{
    // Display columns skip the hidden ones, which keep their cells: a row's
    // slots are emptied in one pass only where no column is skipped and the
    // area reaches past the row's last slot.
    const bool fromFirstColumn = Area.Left <= 0 && Area.Right >= 0 && (!RealColumns || FColumns.HiddenCount() == 0);
    // Whether the row being cleared held something, which its repaint shows.
    bool rowHeld = false;
    const auto clearText = [&rowHeld](std::string& Text) {
        if (Text.empty()) return;
        rowHeld = true;
        Text.clear();
    };
    const auto releaseObject = [&](TObject*& Object) {
        if (!Object) return;
        rowHeld = true;
        Owner.FreeCellObject(Object);
        Object = nullptr;
    };
    std::pair<int, int> held{-1, -2};
    std::vector<int> filled;
    ForEachStoredRow(FRows, Area.Top, Area.Bottom, [&](int r, TRowRecord& row) {
        rowHeld = false;
        const std::size_t slots = std::max(row.Texts.Extent(), TextOnly ? 0 : row.Objects.Extent());
        if (fromFirstColumn && slots <= static_cast<std::size_t>(Area.Right) + 1) {
            // The slots stay, as a cell's clear leaves them, for the cells
            // written next (a load after the clear).
            row.Texts.ForEach(clearText);
            if (!TextOnly) row.Objects.ForEach(releaseObject);
        } else {
            FilledColumns(row, FColumns, std::max(Area.Left, 0), Area.Right, RealColumns, filled);
            for (const int c : filled) {
                const auto col = static_cast<std::size_t>(RealColumns ? FColumns.DisplToReal(c) : c);
                if (TObject** object = TextOnly ? nullptr : row.Objects.Find(col)) releaseObject(*object);
                if (std::string* text = row.Texts.Find(col)) clearText(*text);
            }
        }
        if (!rowHeld) return;
        if (held.first < 0) held.first = r;
        held.second = r;
    });
    return held;
}

bool TGridModel::Clear(TStructureOwner& Owner)
{
    if (!Owner.Settings.Destroying) Owner.RemoveAllNodes();
    Owner.ClearRect(0, 0, Owner.Lines.TotalColCount() - 1, Owner.Lines.RowCount() - 1);
    return FColumns.HiddenCount() > 0;
}

void TGridModel::ClearHiddenTexts()
{
    if (FRows.HiddenCount() == 0) return;
    FRows.ForEachRecord(0, FRows.Total(), [this](int Real, TRowRecord& Row) {
        if (FRows.IsHidden(Real)) Row.Texts.Clear();
    });
}

// Hiding columns.

void TGridModel::HideColumns(int FromCol, int ToCol, TStructureOwner& Owner)
{
    for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
        // The last shown column is never hidden.
        if (FColumns.IsHidden(c) || c >= Owner.Lines.TotalColCount() || Owner.Lines.ColCount() <= 1) continue;
        const int displ = FColumns.RealToDispl(c);
        FColumns.SetWidth(c, Owner.Lines.ColWidth(displ));
        Owner.MoveAxisColumn(displ, Owner.Lines.ColCount() - 1);
        FColumns.SetHidden(c, true);
        const int col = Owner.View.Col();
        if (col == Owner.Lines.ColCount() - 1 && col > 0) Owner.SetCol(col - 1);
        Owner.SetAxisColCount(Owner.Lines.ColCount() - 1);
    }
    Owner.CellControlsMoved();
}

void TGridModel::UnHideColumns(int FromCol, int ToCol, TStructureOwner& Owner)
{
    for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
        if (!FColumns.IsHidden(c)) continue;
        FColumns.SetHidden(c, false);
        const int displ = FColumns.RealToDispl(c);
        Owner.SetAxisColCount(Owner.Lines.ColCount() + 1);
        if (displ != Owner.Lines.ColCount() - 1) Owner.MoveAxisColumn(Owner.Lines.ColCount() - 1, displ);
        Owner.SetColWidth(displ, FColumns.Width(c));
    }
    Owner.CellControlsMoved();
}

// Hiding rows. The grid keeps one row shown: of the rows asked for, at most
// RowCount() - 1 are hidden.

int TGridModel::RestoredHeight(int AReal, const TStructureOwner& Owner)
{
    const int height = FRows.HiddenRow(AReal).Height;
    return height > 0 ? height : Owner.Settings.DefaultRowHeight;
}

TRowsToHide TGridModel::PrepareToHideRows(int FromRow, int ToRow, const TStructureOwner& Owner)
{
    FromRow = std::max(FromRow, 0);
    ToRow = std::min(ToRow, FRows.Total() - 1);
    // The rows newly hidden are consecutive among the shown ones.
    const int hideable = Owner.Lines.RowCount() - 1;
    TRowsToHide rows{FromRow, -1, 0};
    for (int r = FromRow; r <= ToRow && rows.Count < hideable; ++r) {
        if (FRows.IsHidden(r)) continue;
        if (rows.First < 0) rows.First = FRows.RealToDispl(r);
        FRows.SetHiddenRow(r, {Owner.Lines.RowHeight(rows.First + rows.Count), TRowRecord::NoFilterLevel});
        ++rows.Count;
    }
    return rows;
}

void TGridModel::HideRows(const TRowsToHide& Rows, TStructureOwner& Owner)
{
    if (Rows.Count == 0) return;
    for (int r = Rows.FromRow, marked = 0; marked < Rows.Count; ++r)
        if (!FRows.IsHidden(r)) {
            FRows.SetHidden(r, true);
            ++marked;
        }
    std::vector<int> leaving(static_cast<std::size_t>(Rows.Count));
    std::iota(leaving.begin(), leaving.end(), Rows.First);
    MarksLeaving(leaving, Owner);
    Owner.RemoveShownRowSizes(Rows.First, Rows.Count);
}

void TGridModel::UnHideRows(int FromRow, int ToRow, TStructureOwner& Owner)
{
    if (!FRows.IsHidden(FromRow)) return;
    ToRow = std::min(ToRow, FRows.Total() - 1);
    int r = FromRow;
    std::vector<int> returning;
    while (r <= ToRow) {
        if (!FRows.IsHidden(r)) {
            ++r;
            continue;
        }
        // A run of hidden rows returns as one block at its own place.
        const int displ = FRows.RealToDispl(r);
        std::vector<int> heights;
        for (; r <= ToRow && FRows.IsHidden(r); ++r) {
            heights.push_back(RestoredHeight(r, Owner));
            FRows.SetHidden(r, false);
        }
        for (int k = 0; k < static_cast<int>(heights.size()); ++k) returning.push_back(displ + k);
        Owner.InsertShownRowSizes(displ, heights);
    }
    MarksReturning(returning, Owner);
}

std::vector<int> TGridModel::UnHideRowsAll(const TStructureOwner& Owner)
{
    if (FRows.HiddenCount() == 0) return {};
    const std::vector<int> back = FRows.HiddenReals();
    FRows.ShowMany(back);
    MarksReturningReals(back, Owner);
    return ShownRowSizes(back, Owner);
}

TRowRuns TGridModel::DisplayRows(const TIntList& RowList, int RowCount)
{
    // Display indexes name the rows as they stand before any is hidden.
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(RowList.Count()));
    for (int i = 0; i < RowList.Count(); ++i)
        if (const int displ = RowList.GetInteger(i); displ >= 0 && displ < RowCount) rows.push_back(displ);
    return TRowRuns::Of(std::move(rows));
}

TRowRuns TGridModel::DisplayRows(const std::vector<int>& Reals, int RowCount) const
{
    std::vector<int> rows;
    rows.reserve(Reals.size());
    for (int real : Reals)
        if (real >= 0 && real < FRows.Total() && !FRows.IsHidden(real))
            if (const int displ = FRows.RealToDispl(real); displ < RowCount) rows.push_back(displ);
    return TRowRuns::Of(std::move(rows));
}

bool TGridModel::KeepOneRowShown(TRowRuns& Drop, int RowCount)
{
    Drop.KeepFirst(RowCount - 1, RowCount);
    return !Drop.Empty();
}

void TGridModel::HideDisplayRows(const TRowRuns& Drop, int Level, TStructureOwner& Owner)
{
    const int rowCount = Owner.Lines.RowCount();
    std::vector<int> leaving;
    for (const TRowRun& run : Drop)
        for (int d = run.First; d < run.End && d < rowCount; ++d) leaving.push_back(d);
    MarksLeaving(leaving, Owner);
    FRows.HideDisplayRows(Drop, Level, [&](int Displ) { return Owner.Lines.RowHeight(Displ); });
    std::vector<int> kept;
    kept.reserve(static_cast<std::size_t>(std::max(rowCount - Drop.Count(), 0)));
    int displ = 0;
    for (const TRowRun& run : Drop) {
        for (; displ < run.First && displ < rowCount; ++displ) kept.push_back(Owner.Lines.RowHeight(displ));
        displ = std::max(displ, run.End);
    }
    for (; displ < rowCount; ++displ) kept.push_back(Owner.Lines.RowHeight(displ));
    Owner.SetShownRowSizes(kept);
}

std::vector<int> TGridModel::ShownRowSizes(const std::vector<int>& Reals, const TStructureOwner& Owner)
{
    if (Reals.empty()) return {};
    // The rows shown before keep their heights in order; the others get back
    // the heights they had.
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(FRows.ShownCount()));
    std::size_t back = 0;
    int before = 0;
    for (int d = 0; d < FRows.ShownCount(); ++d) {
        const int real = FRows.DisplToReal(d);
        if (back < Reals.size() && Reals[back] == real) {
            heights.push_back(RestoredHeight(real, Owner));
            ++back;
        } else {
            heights.push_back(Owner.Lines.RowHeight(before++));
        }
    }
    return heights;
}

void TGridModel::MarksLeaving(const std::vector<int>& Displ, const TStructureOwner& Owner)
{
    if (Owner.Settings.RowSelectPersistent || FRowSelect.FlaggedCount() == 0 || Displ.empty()) return;
    FRowSelect.RemoveEach(Displ);
}

void TGridModel::MarksReturningReals(const std::vector<int>& Reals, const TStructureOwner& Owner)
{
    if (Owner.Settings.RowSelectPersistent || FRowSelect.FlaggedCount() == 0 || Reals.empty()) return;
    std::vector<int> displ;
    displ.reserve(Reals.size());
    for (const int real : Reals) displ.push_back(FRows.RealToDispl(real));
    MarksReturning(displ, Owner);
}

void TGridModel::MarksReturning(const std::vector<int>& Displ, const TStructureOwner& Owner)
{
    if (Owner.Settings.RowSelectPersistent || FRowSelect.FlaggedCount() == 0 || Displ.empty()) return;
    // Cleared entries past the end move to the returning rows' places in
    // one pass; the other flags move down past them in order.
    const int size = FRowSelect.Size() + static_cast<int>(Displ.size());
    const auto inside = static_cast<int>(std::lower_bound(Displ.begin(), Displ.end(), size) - Displ.begin());
    std::vector<int> places(static_cast<std::size_t>(size)), source(static_cast<std::size_t>(size));
    std::iota(places.begin(), places.end(), 0);
    int returned = 0;
    for (int p = 0; p < size; ++p)
        source[static_cast<std::size_t>(p)] = returned < inside && Displ[static_cast<std::size_t>(returned)] == p
                                                  ? size - inside + returned++
                                                  : p - returned;
    FRowSelect.Reorder(places, source);
}

bool TGridModel::RowListHidden() const noexcept { return FFiltering.Level() > 0 && FRows.HiddenCount() > 0; }

std::vector<int> TGridModel::UnHideRowList(const TStructureOwner& Owner)
{
    if (!RowListHidden()) return {};
    // Only the rows of the last pass come back; rows hidden otherwise stay
    // hidden with their contents.
    const std::vector<int> back = FRows.ShowLevel(FFiltering.Level() - 1);
    MarksReturningReals(back, Owner);
    return ShownRowSizes(back, Owner);
}

// Row flags follow the rows.

void TGridModel::InsertRowFlags(int ARow, int AReal, int ACount, bool SelectByReal)
{
    FModifiedRows.Insert(ARow, ACount);
    FDisabledRows.Insert(ARow, ACount);
    FRowSelect.Insert(SelectByReal ? AReal : ARow, ACount);
}

void TGridModel::DropRowFlags(const std::vector<int>& Displ, const std::vector<int>& Real, bool SelectByReal)
{
    FModifiedRows.RemoveEach(Displ);
    FDisabledRows.RemoveEach(Displ);
    FRowSelect.RemoveEach(SelectByReal ? Real : Displ);
}

// The parked selection.

void TGridModel::ParkSelection(TStructureOwner& Owner)
{
    FParkedSelection = Owner.Selection();
    const int cols = Owner.Lines.ColCount();
    const int rows = Owner.Lines.RowCount();
    Owner.SetSelection({cols, rows, cols, rows});
    FSelectionParked = true;
}

void TGridModel::ShowParkedSelection(TStructureOwner& Owner)
{
    FSelectionParked = false;
    if (FParkedSelection.Top < Owner.Lines.RowCount() && FParkedSelection.Left < Owner.Lines.ColCount()) {
        Owner.SetSelection(FParkedSelection);
        return;
    }
    const int top = Owner.Settings.FixedRowAlways && Owner.Lines.FixedRows() == Owner.Lines.RowCount() ? 0 : Owner.Lines.FixedRows();
    const int left = Owner.Settings.FixedColAlways && Owner.Lines.FixedCols() == Owner.Lines.ColCount() ? 0 : Owner.Lines.FixedCols();
    Owner.SetSelection({left, top, left, top});
}

} // namespace grid
