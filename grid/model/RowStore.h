// The string grid's cell data: every row in its real place, hidden or shown,
// with the mapping between real and display row indexes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/model/ChunkedVector.h"
#include "grid/model/RowCells.h"
#include "grid/model/RowRuns.h"
#include "grid/model/SortScratch.h"

class TObject;

namespace grid {

// One row of the grid. Its texts live here once, whether the row is shown or
// hidden; rows change places as indexes, so a record stays where it was
// made. One cache line. Whether the row is hidden the store keeps beside
// the records, so that a filter pass hiding most of a million rows writes a
// bit and a THiddenRow for each, not a line of every record.
struct alignas(64) TRowRecord {
    TRowCells<std::string> Texts;
    // Empty until the row gets an object; the grid owns what it puts here.
    TRowCells<TObject*> Objects;
    // The filter level of a row hidden outside any filter pass.
    static constexpr int NoFilterLevel = -1;
};

// What the store keeps of a hidden row: its height when it was hidden and
// the filter pass that hid it (TRowRecord::NoFilterLevel for rows hidden
// otherwise). Showing the row again leaves both as they were.
struct THiddenRow {
    int Height = 0;
    int Level = 0;
};

// Rows are kept in real order as an index over their records, so a sort or
// a move puts 4-byte indexes in order, not records. The first Total() rows
// are the grid's rows (hidden ones included); rows past them hold data
// beyond the counts, which reappears when the grid grows. Display indexes
// count the shown rows; past the shown rows, display and real indexes run
// on side by side.
class TRowStore {
public:
    int Total() const noexcept { return FTotal; }
    int HiddenCount() const noexcept { return FHidden; }
    int ShownCount() const noexcept { return FTotal - FHidden; }

    // Texts and objects by column and real row; anything may be read, a
    // negative index raises EListError.
    const std::string& Text(int ACol, int AReal) const;
    void SetText(int ACol, int AReal, std::string Value);
    TObject* Object(int ACol, int AReal) const;
    void SetObject(int ACol, int AReal, TObject* Value);
    // The same read by display row.
    const std::string& DisplText(int ACol, int ADispl) const { return Text(ACol, DisplToReal(ADispl)); }
    TObject* DisplObject(int ACol, int ADispl) const { return Object(ACol, DisplToReal(ADispl)); }
    // False while no cell has held an object since the rows were made or
    // cleared: a question about every cell's object then needs no lookup.
    bool MayHoldObjects() const noexcept { return FMayHoldObjects; }
    // Two cells trade their texts and objects.
    void SwapCells(int Col1, int Real1, int Col2, int Real2);
    // The record of a real row, made on demand.
    TRowRecord& Row(int AReal);
    // Inline: scans over every row read their records through it.
    const TRowRecord* FindRow(int AReal) const noexcept
    {
        const auto r = static_cast<std::size_t>(AReal);
        return AReal >= 0 && r < FSlotOf.size() && FSlotOf[r] != NoRecord ? &FRecords[FSlotOf[r]] : nullptr;
    }
    // Calls Visit(real row, record) for the real rows AFrom .. ATo - 1 that
    // have a record, ascending: a row never written has none, so the work
    // follows the rows stored, not the rows a grid declares. Visit may change
    // a record but not add or remove rows.
    template <class TVisit>
    void ForEachRecord(int AFrom, int ATo, TVisit&& Visit)
    {
        const std::size_t end = std::min(FSlotOf.size(), static_cast<std::size_t>(std::max(ATo, 0)));
        for (std::size_t r = static_cast<std::size_t>(std::max(AFrom, 0)); r < end; ++r)
            if (const std::uint32_t slot = FSlotOf[r]; slot != NoRecord) Visit(static_cast<int>(r), FRecords[slot]);
    }
    // Makes room for the records of ACount rows at once, before a load
    // writes them in order.
    void ReserveRecords(int ACount);
    // How many columns a row's texts make room for once it holds more than
    // one cell (the grid's width); a row of one cell keeps room for it alone.
    void SetRowWidthHint(int Columns) noexcept { FRowWidthHint = Columns < 1 ? 1 : static_cast<std::size_t>(Columns); }

    // Inline: scans over every row ask it.
    bool IsHidden(int AReal) const noexcept
    {
        const auto r = static_cast<std::size_t>(AReal);
        return AReal >= 0 && AReal < FTotal && r < FSlotOf.size() && SlotHidden(FSlotOf[r]);
    }
    // Hides or shows a real row; a row hidden keeps the THiddenRow it had.
    void SetHidden(int AReal, bool Value);
    // What was kept of a real row to hide (zeros for a row never given any).
    THiddenRow HiddenRow(int AReal) const noexcept;
    void SetHiddenRow(int AReal, THiddenRow Value);

    // Index mapping: O(1) once the map has settled, O(log n) between changes.
    int RealToDispl(int AReal) const;
    // Inline while no row is hidden: a filter pass asks it for every row.
    int DisplToReal(int ADispl) const { return FHidden == 0 || ADispl < 0 ? ADispl : HiddenDisplToReal(ADispl); }

    // Grows or shrinks the grid to ACount shown rows. Shrinking keeps the
    // cut rows as data beyond the counts; hidden rows among them are shown.
    // Hidden rows above the first cut row stay in the grid.
    void SetShownCount(int ACount);
    // Inserts ACount empty shown rows before real row AReal (at most Total()).
    void InsertRows(int AReal, int ACount);
    // Inserts one empty shown row before each listed display row (ascending;
    // ShownCount() for after the last row, a row listed twice gets two) in
    // one pass over the row indexes. A new row goes right above its shown
    // row, below any hidden rows standing there. Rows listed past the end
    // are passed over; returns how many rows were inserted.
    int InsertShownRowsBefore(std::span<const int> Displ);
    // Removes the records of the real rows [AFrom, ATo) for which Drop(real
    // row, hidden) is true, keeping the others in order; returns the removed
    // records.
    template <class Pred>
    std::vector<TRowRecord> RemoveRows(int AFrom, int ATo, Pred Drop);
    // Moves real row AFrom to real place ATo; the rows between shift by one.
    void MoveRow(int AFrom, int ATo);
    void SwapRows(int A, int B);
    // Moves column AFrom to ATo in every row; columns between shift by one.
    void MoveColumn(int AFrom, int ATo);
    void SwapColumns(int A, int B);
    // Inserts ACount empty columns before ACol, or removes ACount columns
    // from ACol, in every row (objects removed are not freed).
    void InsertColumns(int ACol, int ACount);
    void RemoveColumns(int ACol, int ACount);
    // Forgets every row: counts and data.
    void Clear();
    // The memory sorts of these rows keep between sorts; freed when rows go.
    TSortScratch& SortScratch() const noexcept { return FSortScratch; }
    // Every object of every record, for the grid to free.
    std::vector<TObject*> AllObjects() const;

    // Puts rows in a new order in one pass: afterwards real row Places[k]
    // holds the record that stood at Places[Source[k]]. Source must be a
    // permutation of 0 .. Places.size()-1 and Places distinct real rows;
    // anything else raises EListError before a row moves. Only the rows'
    // indexes move. The new order is gathered in Room when it has a place
    // for each row (a sort lends its scratch), else in a block of its own.
    void ReorderRows(std::span<const int> Places, std::span<const int> Source, std::span<std::uint32_t> Room = {});

    // Hiding and showing many rows in one pass: the flags change, then the
    // index maps are rebuilt once from the shown rows, without visiting the
    // rows that keep their state.
    // Hides the display rows of Drop (rows past the shown rows are passed
    // over) at filter level Level (or NoFilterLevel), keeping Height(display
    // row) as each one's height; returns how many were hidden.
    template <class HeightOf>
    int HideDisplayRows(const TRowRuns& Drop, int Level, HeightOf Height);
    // Shows the listed real rows: ascending, below Total() (else EListError,
    // with nothing changed); rows already shown are passed over.
    void ShowMany(const std::vector<int>& Reals);
    // Shows every row hidden at filter level Level and returns them,
    // ascending. The rows each level hid are remembered while no hidden row
    // moves, so only they are visited; otherwise every hidden row is.
    std::vector<int> ShowLevel(int Level);
    // The hidden real rows, ascending, found between the shown ones.
    std::vector<int> HiddenReals() const;

    // A lasting name for the row at real row AReal, given on first asking: it goes with the row
    // wherever sorts, moves and inserts take it, hidden or shown, and leaves with it when the row
    // is removed. An undo history names the rows it changed by it.
    int RowKey(int AReal);
    // Gives a row a name it had before (a removed row put back).
    void SetRowKey(int AReal, int Key);
    // The real row named Key among the grid's rows; -1 when none is.
    int RealOfKey(int Key) const;
private:
    // DisplToReal of a display row, not negative, while rows are hidden.
    int HiddenDisplToReal(int ADispl) const;
    void MarkStructureChanged() noexcept;
    void AppendShown(int ACount);
    void EnsureTree() const;
    // Shown rows among the first ACount real rows.
    int ShownBefore(int ACount) const;
    int SelectShown(int ADispl) const;
    void BuildFlatMaps() const;
    void TreeAdd(int AReal, int Delta) const;
    void EnsureRecords(int ACount);
    // The record of a real row among the slots, made when the row has none.
    TRowRecord& Record(std::size_t AReal) { return FRecords[RecordSlot(AReal)]; }
    std::uint32_t RecordSlot(std::size_t AReal)
    {
        std::uint32_t& slot = FSlotOf[AReal];
        if (slot == NoRecord) slot = NewSlot();
        return slot;
    }
    // A row that holds nothing and is not hidden needs no record: its slot
    // says so, and a grid declaring millions of rows past its last filled
    // one costs them nothing but their slots.
    static constexpr std::uint32_t NoRecord = UINT32_MAX;
    bool SlotHidden(std::uint32_t Slot) const noexcept
    {
        return Slot != NoRecord && (FHiddenSlots[Slot / 64] >> (Slot % 64) & 1) != 0;
    }
    void SetSlotHidden(std::uint32_t Slot, bool Value) noexcept
    {
        const std::uint64_t bit = std::uint64_t{1} << (Slot % 64);
        FHiddenSlots[Slot / 64] = Value ? FHiddenSlots[Slot / 64] | bit : FHiddenSlots[Slot / 64] & ~bit;
    }
    // A record for one row: a free one first, else a new one.
    std::uint32_t NewSlot();
    static constexpr std::size_t ManyFreeSlots = 1024;
    // Puts the slots freed from free slot AFrom on in the order new rows
    // take them: a few in the order their rows had; many from the lowest
    // up, so that rows made again lie in memory in row order, whatever
    // order a sort left their records in.
    void StackFreedSlots(std::size_t AFrom);
    // Closes the gap between AKept and AEnd left by RemoveRows.
    void AfterRemoval(std::size_t AKept, std::size_t AEnd);
    // The real rows shown, ascending: the flat map when it is valid, else
    // Scratch filled.
    const std::vector<int>& ShownReals(std::vector<int>& Scratch) const;
    // Makes the flat maps from the shown rows, ascending, and settles them.
    void SettleFlatMaps(std::vector<int> Shown) const;
    // Writes the real-to-display map from the display-to-real one.
    void BuildRealMap() const;
    // RealToDispl for an in-range row while either flat map is not settled:
    // counts the lookup, settles the maps when they pay, else asks the tree.
    int UnsettledRealToDispl(int AReal) const;
    // Starts the levels' rows afresh when no row is hidden.
    void ForgetLevelRowsWhenNoneHidden();

    // The records, each in the slot it was made in, and the slot of each
    // real row that has one. Removed rows leave their slots free for new
    // rows, as a vector keeps its room; free slots hold empty records.
    // Chunks, so that a new record never moves the others.
    TChunkedVector<TRowRecord> FRecords;
    std::vector<std::uint32_t> FSlotOf;
    std::vector<std::uint32_t> FFreeSlots;
    // Beside the records, by slot, so that they move with them: a bit for
    // each hidden record, and what each kept when hidden. Made with each
    // record, so that a filter pass writes into memory the rows already
    // hold; a freed slot is shown and keeps nothing.
    std::vector<std::uint64_t> FHiddenSlots;
    TChunkedVector<THiddenRow, 10> FHiddenRows;
    // The name of each slot's row (0 for none), by slot so that it moves with the record, and
    // the last name given. The places of the named rows are found again after each change.
    std::vector<int> FSlotKeys;
    int FLastKey = 0;
    mutable std::unordered_map<int, int> FKeyPlaces;
    mutable bool FKeyPlacesValid = false;
    int FTotal = 0;
    int FHidden = 0;
    std::size_t FRowWidthHint = 1;
    // The cell SetText wrote last, and whether it was the column after the
    // one written before it in the same row: while rows are filled across,
    // a row's first cell makes room for the grid's width at once.
    int FLastTextCol = -1;
    int FLastTextRow = -1;
    bool FFillingAcross = false;
    bool FMayHoldObjects = false;

    // Fenwick tree over "row is shown" for the first FTotal rows; rebuilt
    // lazily after structural changes.
    mutable std::vector<int> FTree;
    mutable bool FTreeValid = false;
    // Flat maps, built once enough lookups follow a change to pay for them.
    mutable std::vector<int> FDisplToReal;
    mutable std::vector<int> FRealToDispl;
    mutable bool FFlatValid = false;
    // Whether FRealToDispl follows FDisplToReal (never while FFlatValid is
    // false, so one test answers a lookup). Settling the maps after a
    // filter pass leaves it to the first lookup that needs it, so a pass
    // does not write an entry for each of a million rows nobody may ask for.
    mutable bool FRealMapValid = false;
    mutable std::int64_t FLookupsSinceChange = 0;

    // The real rows each filter level hid. To be trusted only while
    // FLevelRowsKnown, which a hidden row moving or a row hidden alone at a
    // level clears.
    std::map<int, TRowRuns> FLevelRows;
    bool FLevelRowsKnown = true;

    mutable TSortScratch FSortScratch;
};

template <class Pred>
std::vector<TRowRecord> TRowStore::RemoveRows(int AFrom, int ATo, Pred Drop)
{
    std::vector<TRowRecord> removed;
    if (AFrom < 0) AFrom = 0;
    if (ATo > FTotal) ATo = FTotal;
    if (AFrom >= ATo) return removed;
    EnsureRecords(ATo);
    const std::size_t freedBefore = FFreeSlots.size();
    std::size_t write = static_cast<std::size_t>(AFrom);
    for (std::size_t read = write; read < static_cast<std::size_t>(ATo); ++read) {
        const std::uint32_t slot = FSlotOf[read];
        const bool hidden = SlotHidden(slot);
        if (Drop(static_cast<int>(read), hidden)) {
            // A row without a record goes as the empty row it is.
            if (slot == NoRecord) {
                removed.emplace_back();
                continue;
            }
            if (hidden) --FHidden;
            TRowRecord& row = FRecords[slot];
            removed.push_back(std::move(row));
            row = TRowRecord{};
            SetSlotHidden(slot, false);
            FHiddenRows[slot] = THiddenRow{};
            FSlotKeys[slot] = 0;
            FFreeSlots.push_back(slot);
            continue;
        }
        FSlotOf[write++] = slot;
    }
    StackFreedSlots(freedBefore);
    AfterRemoval(write, static_cast<std::size_t>(ATo));
    return removed;
}

template <class HeightOf>
int TRowStore::HideDisplayRows(const TRowRuns& Drop, int Level, HeightOf Height)
{
    ForgetLevelRowsWhenNoneHidden();
    // With no row hidden yet, display and real rows are the same.
    const bool allShown = FHidden == 0;
    std::vector<int> scratch;
    const std::vector<int>& before = allShown ? scratch : ShownReals(scratch);
    const int shownCount = ShownCount();
    const auto realOf = [&](int Displ) { return allShown ? Displ : before[static_cast<std::size_t>(Displ)]; };
    int dropped = 0;
    for (const TRowRun& run : Drop) dropped += std::max(0, std::min(run.End, shownCount) - std::max(run.First, 0));
    if (dropped == 0) return 0;
    // Only the rows kept and the runs hidden are written: a pass that hides
    // most of a million rows takes no fresh memory for each.
    std::vector<int> shown;
    shown.reserve(static_cast<std::size_t>(shownCount - dropped));
    TRowRuns hidden;
    hidden.Reserve(Drop.Runs().size());
    EnsureRecords(FTotal);
    int displ = 0;
    for (const TRowRun& run : Drop) {
        const int end = std::min(run.End, shownCount);
        for (; displ < run.First && displ < shownCount; ++displ) shown.push_back(realOf(displ));
        for (; displ < end; ++displ) {
            const int real = realOf(displ);
            // A hidden row needs a record, which carries its state when it moves.
            const std::uint32_t slot = RecordSlot(static_cast<std::size_t>(real));
            FHiddenRows[slot] = {Height(displ), Level};
            SetSlotHidden(slot, true);
            hidden.Add(real);
        }
    }
    for (; displ < shownCount; ++displ) shown.push_back(realOf(displ));
    FHidden += dropped;
    SettleFlatMaps(std::move(shown));
    if (Level != TRowRecord::NoFilterLevel) {
        // A level hiding rows twice is not one list any more.
        if (FLevelRows.contains(Level)) FLevelRowsKnown = false;
        FLevelRows[Level] = std::move(hidden);
    }
    return dropped;
}

} // namespace grid
