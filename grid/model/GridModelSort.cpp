// Sorting the model's rows: a column's keys made once per row, ordered by
// the packed keys, columns an event decides compared pair by pair, and the
// rows' data and flags moved to the new order.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <compare>
#include <deque>
#include <functional>
#include <numeric>
#include <utility>

#include "grid/model/GridShape.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

namespace grid {

namespace {

// Keeps the text a key views alive in Kept when it lies in one of the
// scratch strings, which the next cell reuses.
std::string_view KeepKeyText(std::string_view Text, std::string& CellText, std::string& KeyText,
                             std::deque<std::string>& Kept)
{
    if (Text.empty()) return Text;
    const std::less<const char*> before;
    for (std::string* scratch : {&CellText, &KeyText}) {
        const char* begin = scratch->data();
        if (before(Text.data(), begin) || before(begin + scratch->size(), Text.data() + Text.size())) continue;
        const auto offset = static_cast<std::size_t>(Text.data() - begin);
        Kept.push_back(std::move(*scratch));
        return std::string_view(Kept.back()).substr(offset, Text.size());
    }
    return Text;
}

int Sign(int Value) { return Value > 0 ? 1 : (Value < 0 ? -1 : 0); }

// A row a column keys and the slot its key takes.
struct TKeyedRow {
    std::uint32_t Row, Slot;
    auto operator<=>(const TKeyedRow&) const = default;
};

} // namespace

TSortColumn TSortPass::Column(std::size_t Index) const
{
    const TColumn& column = Columns[Index];
    return {column.Col, column.Descending, column.Style, {IgnoreCase, column.Prefix, column.Suffix, column.Writing, &column.Locale},
            BlankOrder};
}

void TGridModel::AddColumnSortColumns(TSortPass& Pass, int ACol, int LastCol) const
{
    const bool descending = FSortSettings->Direction() == sdDescending;
    const int last = Pass.Full ? LastCol : ACol;
    for (int c = ACol; c <= last; ++c) Pass.Columns.push_back({c, descending, ssAutomatic, {}, {}});
}

void TGridModel::AddIndexSortColumns(TSortPass& Pass) const
{
    const TSortIndexList& indexes = *FSortIndexes;
    for (int i = 0; i < indexes.Count(); ++i)
        Pass.Columns.push_back({indexes.GetSortColumns(i), !indexes.GetSortDirections(i), ssAutomatic, {}, {}});
}

TSortStyle TGridModel::ColumnSortStyle(int Col, std::string& Prefix, std::string& Suffix, TSortOwner& Owner) const
{
    const TSortSettings& settings = *FSortSettings;
    TSortStyle style = settings.AutoFormat() ? ssAutomatic : (settings.IgnoreCase() ? ssAlphaNoCase : ssAlphabetic);
    Prefix.clear();
    Suffix.clear();
    Owner.SortFormat(Col, style, Prefix, Suffix);
    return style;
}

std::span<const int> TGridModel::SortOrder(TSortPass& Pass, TSortOwner& Owner, TSortScratch& Scratch) const
{
    const int count = Pass.Last - Pass.First + 1;
    if (count < 2 || Pass.Columns.empty()) return {};
    for (TSortPass::TColumn& column : Pass.Columns)
        column.Style = ColumnSortStyle(column.Col, column.Prefix, column.Suffix, Owner);

    // The order holds each row as its offset from First.
    const std::span<std::uint32_t> order(Scratch.Room<std::uint32_t>(TSortScratch::sbOrder, count),
                                         static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0u);
    // The first column orders all rows; each following column orders only the
    // runs of rows that every column before it left tied, so a column's keys
    // are made only for rows that need them.
    TSortRuns runs{{0, order.size()}};
    const std::size_t deciding = Pass.Full ? Pass.Columns.size() : 1;
    for (std::size_t c = 0; c < deciding && !runs.empty(); ++c) {
        const TSortPass::TColumn& column = Pass.Columns[c];
        if (Owner.Shape.IsIgnoredColumn(column.Col)) continue;
        if (IsEventSortStyle(column.Style)) {
            runs = SortRunsByEvents(Pass, c, order, runs, Owner);
            continue;
        }
        runs = SortRunsOfColumn(Pass, c, order, runs, Owner, Scratch);
    }
    // Offsets below 2^31 read the same as int, which may view the unsigned
    // values in place.
    return {reinterpret_cast<const int*>(order.data()), order.size()};
}

TSortRuns TGridModel::SortRunsOfColumn(TSortPass& Pass, std::size_t Index, std::span<std::uint32_t> Order,
                                       const TSortRuns& Runs, TSortOwner& Owner, TSortScratch& Scratch) const
{
    TSortPass::TColumn& column = Pass.Columns[Index];
    const TOwnerSortKey ownerKey = [&](int Row, std::string& CellText, std::string& KeyText) {
        return Owner.CellSortKey(column, Row, CellText, KeyText);
    };
    if (column.Style != ssAutomatic)
        return SortRunsByKeys(Pass.First, Pass.Column(Index), Pass.Direct, Order, Runs, ownerKey, Pass.Compares,
                              Scratch);
    TColumnWritingScan scan;
    column.Scan = &scan;
    const TSortRuns tied = SortRunsByKeys(Pass.First, Pass.Column(Index), Pass.Direct, Order, Runs, ownerKey,
                                          Pass.Compares, Scratch, &scan);
    column.Scan = nullptr;
    // The other columns are read as the grid stores them: the texts the file brought.
    const TGridTexts stored{Pass.Cols, Pass.First, Pass.Last,
                            [this](int Col, int Row, std::string&) { return std::string_view(FRows.DisplText(Col, Row)); }};
    const TColumnWriting writing = scan.Writing([&stored] { return GridToldDateOrder(stored); });
    if (!writing.DateOrder && !writing.DecimalComma) return tied;
    // Keyed the locale's way, ties would keep the first keying's order: the runs stand as they
    // stood, in row order, as every column before left its ties by sorting stably from row order.
    column.Writing = writing;
    for (const TSortRun& run : Runs) {
        const std::span<std::uint32_t> rows = Order.subspan(run.Begin, run.End - run.Begin);
        std::sort(rows.begin(), rows.end());
    }
    return SortRunsByKeys(Pass.First, Pass.Column(Index), Pass.Direct, Order, Runs, ownerKey, Pass.Compares, Scratch);
}

TSortKeyRef TGridModel::RowSortKey(const TSortPass& Pass, std::size_t Index, int Row, TSortOwner& Owner,
                                   std::string& CellText, std::string& KeyText) const
{
    const TSortPass::TColumn& column = Pass.Columns[Index];
    // Check boxes and images are never read from the texts.
    std::string_view text;
    if (!Pass.Direct || column.Style == ssCheckBox || column.Style == ssImages ||
        !PlainText(column.Col, FRows.DisplToReal(Row), text))
        return Owner.CellSortKey(column, Row, CellText, KeyText);
    TSortKeyRef key;
    if (!IsEventSortStyle(column.Style)) key = MakeSortKeyRef(column.Style, text, Pass.Column(Index).Options, KeyText);
    key.Blank = text.empty();
    return key;
}

int TGridModel::CompareSortCells(TSortPass& Pass, std::size_t Index, const TSortKeyRef& A, const TSortKeyRef& B,
                                 int Row1, int Row2, TSortOwner& Owner) const
{
    ++Pass.Compares;
    const TSortPass::TColumn& column = Pass.Columns[Index];
    if (Pass.BlankOrder != 0 && A.Blank != B.Blank) {
        // Blanks go first or last whatever the direction; the caller turns
        // the result for a descending sort, so it is turned here beforehand.
        const int result = A.Blank ? Pass.BlankOrder : -Pass.BlankOrder;
        return column.Descending ? -result : result;
    }
    return Sign(IsEventSortStyle(column.Style) ? Owner.EventCompare(column, Row1, Row2) : CompareSortKeys(A, B));
}

int TGridModel::CompareRowCells(TSortPass& Pass, std::size_t Index, int Row1, int Row2, TSortOwner& Owner) const
{
    TSortPass::TColumn& column = Pass.Columns[Index];
    column.Style = ColumnSortStyle(column.Col, column.Prefix, column.Suffix, Owner);
    std::string cell1, cell2, text1, text2;
    const TSortKeyRef key1 = RowSortKey(Pass, Index, Row1, Owner, cell1, text1);
    const TSortKeyRef key2 = RowSortKey(Pass, Index, Row2, Owner, cell2, text2);
    return CompareSortCells(Pass, Index, key1, key2, Row1, Row2, Owner);
}

TSortRuns TGridModel::SortRunsByEvents(TSortPass& Pass, std::size_t Index, std::span<std::uint32_t> Order,
                                       const TSortRuns& Runs, TSortOwner& Owner) const
{
    const bool descending = Pass.Columns[Index].Descending;
    const auto compare = [&](std::uint32_t a, std::uint32_t b) {
        const int rowA = Pass.First + static_cast<int>(a);
        const int rowB = Pass.First + static_cast<int>(b);
        const int result = CompareSortCells(Pass, Index, {}, {}, rowA, rowB, Owner);
        return descending ? -result : result;
    };
    TSortRuns tied;
    for (const TSortRun& run : Runs) {
        const auto begin = Order.begin() + static_cast<std::ptrdiff_t>(run.Begin);
        const auto end = Order.begin() + static_cast<std::ptrdiff_t>(run.End);
        std::stable_sort(begin, end, [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
        for (std::size_t k = run.Begin; k < run.End;) {
            std::size_t next = k + 1;
            while (next < run.End && compare(Order[k], Order[next]) == 0) ++next;
            if (next - k > 1) tied.push_back({k, next});
            k = next;
        }
    }
    return tied;
}

TSortRuns TGridModel::SortRunsByKeys(int First, const TSortColumn& Column, bool Direct,
                                     std::span<std::uint32_t> Order, const TSortRuns& Runs,
                                     const TOwnerSortKey& OwnerKey, std::size_t& Compares,
                                     TSortScratch& Scratch, TColumnWritingScan* Scan) const
{
    // Only the rows that this column must decide get a key, in a slot of
    // their own. When they are most rows, the slot is the row, and the keys
    // are written in order; when they are few, the rows of one run take
    // slots side by side, so its keys lie together while it sorts.
    std::size_t decided = 0;
    for (const TSortRun& run : Runs) decided += run.End - run.Begin;
    const bool slotIsRow = decided * 2 > Order.size();
    // The rows to key with their slots, in row order, which reads the cells
    // far quicker than the scattered order the rows stand in after an
    // earlier column. When every row is keyed, the j-th is row j.
    const bool everyRow = decided == Order.size();
    // The arrays of finding the rows lie in the scratch too, in blocks the
    // keys leave alone while they are made (the radix sort's spares, free
    // until the keys are sorted), or in blocks of their own.
    std::span<TKeyedRow> keyed;
    std::span<std::uint32_t> rowOfSlot;
    if (!everyRow) {
        keyed = {Scratch.Room<TKeyedRow>(TSortScratch::sbSpareKeys, decided), decided};
        if (!slotIsRow) rowOfSlot = {Scratch.Room<std::uint32_t>(TSortScratch::sbRowOfSlot, decided), decided};
        std::size_t next = 0;
        for (const TSortRun& run : Runs)
            for (std::size_t k = run.Begin; k < run.End; ++k, ++next) {
                keyed[next] = {Order[k], slotIsRow ? Order[k] : static_cast<std::uint32_t>(next)};
                if (!slotIsRow) rowOfSlot[next] = Order[k];
            }
        // A few rows are sorted; many are put in row order through a table
        // of every row's slot.
        if (decided * 16 < Order.size()) {
            std::sort(keyed.begin(), keyed.end());
        } else {
            constexpr std::uint32_t noSlot = UINT32_MAX;
            const std::span<std::uint32_t> slotOf(Scratch.Room<std::uint32_t>(TSortScratch::sbSpareRows, Order.size()),
                                                  Order.size());
            std::fill(slotOf.begin(), slotOf.end(), noSlot);
            for (const TKeyedRow& row : keyed) slotOf[row.Row] = row.Slot;
            next = 0;
            for (std::uint32_t row = 0; row < slotOf.size(); ++row)
                if (slotOf[row] != noSlot) keyed[next++] = {row, slotOf[row]};
        }
    }
    // Check boxes and images are never read from the texts.
    Direct = Direct && Column.Style != ssCheckBox && Column.Style != ssImages;
    const auto col = static_cast<std::size_t>(Column.Col);
    const auto rowAt = [&](std::size_t j) { return everyRow ? static_cast<std::uint32_t>(j) : keyed[j].Row; };
    const auto recordOf = [&](std::size_t j) {
        return FRows.FindRow(FRows.DisplToReal(First + static_cast<int>(rowAt(j))));
    };
    // Rows far apart wait on memory twice, for the record and then for its
    // texts: both are asked for a few rows ahead. Each record is looked up
    // once, when it is asked for, and kept until its row is keyed.
    constexpr std::size_t lookAhead = 8;
    constexpr std::size_t ahead = 2 * lookAhead;
    const TRowRecord* records[ahead] = {};
    if (Direct)
        for (std::size_t j = 0; j < std::min(ahead, decided); ++j) __builtin_prefetch(records[j] = recordOf(j));
    const auto nextRecord = [&](std::size_t j) {
        const TRowRecord* record = std::exchange(records[j % ahead], nullptr);
        if (j + ahead < decided) __builtin_prefetch(records[j % ahead] = recordOf(j + ahead));
        if (j + lookAhead < decided)
            if (const TRowRecord* soon = records[(j + lookAhead) % ahead])
                if (const std::string* text = soon->Texts.Find(col)) __builtin_prefetch(text);
        return record;
    };
    // The owner may change the store while it answers: the records kept are
    // looked up again.
    const auto lookUpAgain = [&](std::size_t j) {
        for (std::size_t k = j + 1; k < std::min(j + 1 + ahead, decided); ++k) records[k % ahead] = recordOf(k);
    };
    TPackedSortKeys keys(slotIsRow ? Order.size() : decided, Column.Descending, Scratch);
    // Key texts that are no stored cell text, kept while the column sorts.
    std::deque<std::string> kept;
    std::string cellText, keyText;
    for (std::size_t j = 0; j < decided; ++j) {
        const int row = First + static_cast<int>(rowAt(j));
        TSortKeyRef key;
        const TRowRecord* record = nullptr;
        if (Direct) record = nextRecord(j);
        TObject* const* object = record ? record->Objects.Find(col) : nullptr;
        if (Direct && (!object || !*object)) {
            const std::string* stored = record ? record->Texts.Find(col) : nullptr;
            const std::string_view text = stored ? std::string_view(*stored) : "";
            key = MakeSortKeyRef(Column.Style, text, Column.Options, keyText);
            if (Scan) Scan->Add(text);
        } else {
            key = OwnerKey(row, cellText, keyText);
            if (Direct) lookUpAgain(j);
        }
        key.Text = KeepKeyText(key.Text, cellText, keyText, kept);
        keys.Set(everyRow ? static_cast<std::uint32_t>(j) : keyed[j].Slot, key, key.Blank ? Column.BlankOrder : 0);
    }
    TSortRuns tied;
    if (slotIsRow) {
        for (const TSortRun& run : Runs) Compares += keys.Sort(Order, run, tied);
        return tied;
    }
    // Each run sorts its slots; the rows then stand in the order of theirs.
    const std::span<std::uint32_t> slotOrder(Scratch.Room<std::uint32_t>(TSortScratch::sbSlotOrder, decided), decided);
    std::iota(slotOrder.begin(), slotOrder.end(), 0u);
    TSortRuns tiedSlots;
    std::size_t first = 0;
    for (const TSortRun& run : Runs) {
        const std::size_t length = run.End - run.Begin;
        tiedSlots.clear();
        Compares += keys.Sort(slotOrder, {first, first + length}, tiedSlots);
        for (std::size_t k = 0; k < length; ++k) Order[run.Begin + k] = rowOfSlot[slotOrder[first + k]];
        for (const TSortRun& t : tiedSlots) tied.push_back({run.Begin + t.Begin - first, run.Begin + t.End - first});
        first += length;
    }
    return tied;
}

void TGridModel::MoveRowsToOrder(std::span<const int> Reals, std::span<const int> Source, int SingleColumn,
                                 std::span<std::uint32_t> Room)
{
    if (SingleColumn < 0) {
        FRows.ReorderRows(Reals, Source, Room);
        return;
    }
    const std::size_t count = Reals.size();
    const auto from = [&](std::size_t k) { return Reals[static_cast<std::size_t>(Source[k])]; };
    std::vector<std::string> texts(count);
    std::vector<TObject*> objects(count);
    for (std::size_t k = 0; k < count; ++k) {
        texts[k] = FRows.Text(SingleColumn, from(k));
        objects[k] = FRows.Object(SingleColumn, from(k));
    }
    for (std::size_t k = 0; k < count; ++k) {
        FRows.SetText(SingleColumn, Reals[k], std::move(texts[k]));
        FRows.SetObject(SingleColumn, Reals[k], objects[k]);
    }
}

void TGridModel::ReorderRowFlags(std::span<const int> Places, std::span<const int> PlaceSource,
                                 std::span<const int> Reals, std::span<const int> RealSource, bool RowSelectByReal)
{
    FModifiedRows.Reorder(Places, PlaceSource);
    FDisabledRows.Reorder(Places, PlaceSource);
    if (RowSelectByReal) FRowSelect.Reorder(Reals, RealSource);
    else FRowSelect.Reorder(Places, PlaceSource);
}

int TGridModel::QuickSearch(std::string_view Text, int FixedCols, int FirstRow, int RowCount,
                            const TFoldedText& Folded) const
{
    if (RowCount < 2) return -1;
    int col = FixedCols;
    if (const TSortSettings& sort = *FSortSettings; sort.Show())
        col = sort.IndexShow() ? (FSortIndexes->Count() > 0 ? FSortIndexes->GetSortColumns(0) : FixedCols) : sort.Column();
    if (col < 0) return -1;
    for (int r = FirstRow; r < RowCount; ++r)
        if (Folded(col, r).starts_with(Text)) return r;
    return -1;
}

} // namespace grid
