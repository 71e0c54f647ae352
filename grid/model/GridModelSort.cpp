// Sorting the model's rows: a column's keys made once per row, ordered by
// the packed keys, and the rows' data and flags moved to the new order.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <numeric>
#include <utility>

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

} // namespace

TSortRuns TGridModel::SortRunsByKeys(int First, const TSortColumn& Column, bool Direct,
                                     std::vector<std::uint32_t>& Order, const TSortRuns& Runs,
                                     const TOwnerSortKey& OwnerKey, std::size_t& Compares) const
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
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keyed;
    std::vector<std::uint32_t> rowOfSlot;
    if (!everyRow) {
        keyed.reserve(decided);
        if (!slotIsRow) rowOfSlot.reserve(decided);
        for (const TSortRun& run : Runs)
            for (std::size_t k = run.Begin; k < run.End; ++k) {
                keyed.emplace_back(Order[k], slotIsRow ? Order[k] : static_cast<std::uint32_t>(rowOfSlot.size()));
                if (!slotIsRow) rowOfSlot.push_back(Order[k]);
            }
        // A few rows are sorted; many are put in row order through a table
        // of every row's slot.
        if (decided * 16 < Order.size()) {
            std::sort(keyed.begin(), keyed.end());
        } else {
            constexpr std::uint32_t noSlot = UINT32_MAX;
            std::vector<std::uint32_t> slotOf(Order.size(), noSlot);
            for (const auto& [row, slot] : keyed) slotOf[row] = slot;
            keyed.clear();
            for (std::uint32_t row = 0; row < slotOf.size(); ++row)
                if (slotOf[row] != noSlot) keyed.emplace_back(row, slotOf[row]);
        }
    }
    // Check boxes and images are never read from the texts.
    Direct = Direct && Column.Style != ssCheckBox && Column.Style != ssImages;
    const auto col = static_cast<std::size_t>(Column.Col);
    const auto rowAt = [&](std::size_t j) { return everyRow ? static_cast<std::uint32_t>(j) : keyed[j].first; };
    const auto recordOf = [&](std::size_t j) {
        return FRows.FindRow(FRows.DisplToReal(First + static_cast<int>(rowAt(j))));
    };
    // Rows far apart wait on memory twice, for the record and then for its
    // texts: both are asked for a few rows ahead.
    constexpr std::size_t lookAhead = 8;
    const auto prefetch = [&](std::size_t j) {
        if (j + 2 * lookAhead < decided) __builtin_prefetch(recordOf(j + 2 * lookAhead));
        if (j + lookAhead < decided)
            if (const TRowRecord* ahead = recordOf(j + lookAhead))
                if (const std::string* text = ahead->Texts.Find(col)) __builtin_prefetch(text);
    };
    TPackedSortKeys keys(slotIsRow ? Order.size() : decided, Column.Descending);
    // Key texts that are no stored cell text, kept while the column sorts.
    std::deque<std::string> kept;
    std::string cellText, keyText;
    for (std::size_t j = 0; j < decided; ++j) {
        const int row = First + static_cast<int>(rowAt(j));
        TSortKeyRef key;
        const TRowRecord* record = nullptr;
        if (Direct) {
            prefetch(j);
            record = recordOf(j);
        }
        TObject* const* object = record ? record->Objects.Find(col) : nullptr;
        if (Direct && (!object || !*object)) {
            const std::string* stored = record ? record->Texts.Find(col) : nullptr;
            const std::string_view text = stored ? std::string_view(*stored) : "";
            key = MakeSortKeyRef(Column.Style, text, Column.Options, keyText);
        } else {
            key = OwnerKey(row, cellText, keyText);
        }
        key.Text = KeepKeyText(key.Text, cellText, keyText, kept);
        keys.Set(everyRow ? static_cast<std::uint32_t>(j) : keyed[j].second, key, key.Blank ? Column.BlankOrder : 0);
    }
    keyed = {};

    TSortRuns tied;
    if (slotIsRow) {
        for (const TSortRun& run : Runs) Compares += keys.Sort(Order, run, tied);
        return tied;
    }
    // Each run sorts its slots; the rows then stand in the order of theirs.
    std::vector<std::uint32_t> slotOrder(decided);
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

void TGridModel::MoveRowsToOrder(std::span<const int> Reals, std::span<const int> Source, int SingleColumn)
{
    if (SingleColumn < 0) {
        FRows.ReorderRows(Reals, Source);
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

} // namespace grid
