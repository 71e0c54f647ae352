// Rows in real order, hidden flags and the real/display index mapping.
#include "grid/model/RowStore.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LargeArray.h"

namespace grid {

namespace {

// Text returns a reference, so a cell without a text needs an empty string that outlives the call.
const std::string EmptyText;

// Refuses negative indexes and nothing else. A row past the end is no error here: readers answer
// it as empty, and writers lengthen FSlotOf to reach it.
void CheckIndex(int index)
{
    if (index < 0) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Moves one item and shifts those between by one place. In a, b, c, d a move from 1 to 3 gives a,
// c, d, b, and from 3 to 1 gives a, d, b, c. Both places must lie inside the items.
template <class Vector>
void Rotate(Vector& items, std::size_t from, std::size_t to)
{
    auto first = items.begin();
    if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
    else if (from > to) std::rotate(first + to, first + from, first + from + 1);
}

} // namespace

// Orders the slots freed since the stack held AFrom entries, so that NewSlot, which takes from the
// back, hands them out again from the front of that batch. Entries below AFrom keep their places.
void TRowStore::StackFreedSlots(std::size_t AFrom)
{
    const auto first = FFreeSlots.begin() + static_cast<std::ptrdiff_t>(AFrom);
    if (FFreeSlots.size() - AFrom < ManyFreeSlots) {
        // A short batch is just turned round: slots freed as 4, 7, 9 become 9, 7, 4, and 4 is
        // reused first.
        std::reverse(first, FFreeSlots.end());
        return;
    }
    // A long batch is put in falling order by marking its slots and walking all slots down from
    // the highest, which needs no sort. Each slot must stand in the batch once, or the walk would
    // write fewer entries than the batch holds.
    std::vector<unsigned char> freed(FRecords.size(), 0);
    for (auto slot = first; slot != FFreeSlots.end(); ++slot) freed[*slot] = 1;
    auto write = first;
    for (std::size_t slot = freed.size(); slot-- > 0;)
        if (freed[slot]) *write++ = static_cast<std::uint32_t>(slot);
}

// Reuses the slot freed last, or adds one at the end. A reused slot is handed out as it stands;
// nothing is reset here.
std::uint32_t TRowStore::NewSlot()
{
    if (!FFreeSlots.empty()) {
        const std::uint32_t slot = FFreeSlots.back();
        FFreeSlots.pop_back();
        return slot;
    }
    // The arrays indexed by slot grow together, so one slot number is valid in each of them.
    FRecords.emplace_back();
    FHiddenRows.emplace_back();
    FSlotKeys.push_back(0);
    // One element of FHiddenSlots serves 64 slots: the 65th record is the first to need a second
    // element.
    if (FRecords.size() > FHiddenSlots.size() * 64) FHiddenSlots.push_back(0);
    return static_cast<std::uint32_t>(FRecords.size() - 1);
}

void TRowStore::EnsureRecords(int ACount)
{
    // Slots for the rows up to ACount; their records are made as they are written.
    const auto count = static_cast<std::size_t>(ACount);
    // The list grows here and never shrinks. FTotal stays as it is, so FSlotOf may be shorter than
    // the counted rows or reach beyond them.
    if (count > FSlotOf.size()) FSlotOf.resize(count, NoRecord);
}

// Takes capacity ahead of a load; no row, slot or count changes.
void TRowStore::ReserveRecords(int ACount)
{
    if (ACount <= 0) return;
    FRecords.reserve(static_cast<std::size_t>(ACount));
    FHiddenRows.reserve(static_cast<std::size_t>(ACount));
    FHiddenSlots.reserve(static_cast<std::size_t>(ACount) / 64 + 1);
    FSlotOf.reserve(static_cast<std::size_t>(ACount));
}

// Row AReal needs AReal + 1 entries in FSlotOf. AReal may lie past FTotal, and reaching it that
// way does not add it to the counted rows.
TRowRecord& TRowStore::Row(int AReal)
{
    CheckIndex(AReal);
    EnsureRecords(AReal + 1);
    return Record(static_cast<std::size_t>(AReal));
}

// Reads without making a record. The reference may point into the store, so a caller that goes on
// to write the cell must copy the text first, as SwapCells does.
const std::string& TRowStore::Text(int ACol, int AReal) const
{
    CheckIndex(ACol);
    CheckIndex(AReal);
    const TRowRecord* row = FindRow(AReal);
    const std::string* text = row ? row->Texts.Find(static_cast<std::size_t>(ACol)) : nullptr;
    return text ? *text : EmptyText;
}

void TRowStore::SetText(int ACol, int AReal, std::string Value)
{
    CheckIndex(ACol);
    CheckIndex(AReal);
    const auto col = static_cast<std::size_t>(ACol), real = static_cast<std::size_t>(AReal);
    // A cell that has a slot is written where the look-up found it, not
    // looked up again: a load, and the clear before it, write every cell.
    TRowRecord* row = real < FSlotOf.size() && FSlotOf[real] != NoRecord ? &FRecords[FSlotOf[real]] : nullptr;
    std::string* held = row ? row->Texts.Find(col) : nullptr;
    // Clearing a cell that was never written allocates nothing.
    if (Value.empty() && (!held || held->empty())) return;
    using TFirstCell = TRowCells<std::string>::TFirstCell;
    // The choice matters when the cell is new. After two writes side by side in one row the store
    // expects the rest of the row to follow, and asks for room for the full width.
    const TFirstCell first = FFillingAcross ? TFirstCell::FillWidth : TFirstCell::OwnColumn;
    (held ? *held : Row(AReal).Texts.Slot(col, FRowWidthHint, first)) = std::move(Value);
    // Compared before the two fields below take the new place. Writing columns 0, 1 and 2 of a row
    // sets the flag at column 1, so column 2 is the first to profit. An empty text that returned
    // early is not noted, and so breaks the sequence.
    FFillingAcross = AReal == FLastTextRow && ACol - 1 == FLastTextCol;
    FLastTextCol = ACol;
    FLastTextRow = AReal;
}

TObject* TRowStore::Object(int ACol, int AReal) const
{
    CheckIndex(ACol);
    CheckIndex(AReal);
    // Most grids hold texts only: a load or a clear asks every cell for its object.
    if (!FMayHoldObjects) return nullptr;
    const TRowRecord* row = FindRow(AReal);
    TObject* const* object = row ? row->Objects.Find(static_cast<std::size_t>(ACol)) : nullptr;
    return object ? *object : nullptr;
}

void TRowStore::SetObject(int ACol, int AReal, TObject* Value)
{
    CheckIndex(ACol);
    CheckIndex(AReal);
    // Taking an object from a cell that has none makes no record.
    if (!Value && !Object(ACol, AReal)) return;
    Row(AReal).Objects.Slot(static_cast<std::size_t>(ACol)) = Value;
    // Object answers null for every cell until this is set, so it must follow the first real
    // object. Setting null later does not lower it, as other cells may still hold objects; Clear
    // does.
    if (Value) FMayHoldObjects = true;
}

void TRowStore::SwapCells(int Col1, int Real1, int Col2, int Real2)
{
    // A copy, because the first SetText below overwrites the string that Text refers to.
    std::string text = Text(Col1, Real1);
    TObject* object = Object(Col1, Real1);
    SetText(Col1, Real1, Text(Col2, Real2));
    SetObject(Col1, Real1, Object(Col2, Real2));
    SetText(Col2, Real2, std::move(text));
    SetObject(Col2, Real2, object);
}

// A negative row, a row past the slots and a row without a record all give the default value, so
// this can be asked for any index without throwing.
THiddenRow TRowStore::HiddenRow(int AReal) const noexcept
{
    const auto r = static_cast<std::size_t>(AReal);
    const std::uint32_t slot = AReal >= 0 && r < FSlotOf.size() ? FSlotOf[r] : NoRecord;
    return slot == NoRecord ? THiddenRow{} : FHiddenRows[slot];
}

// Notes the value beside the row's record and leaves the hidden flag, FHidden and the maps alone.
// SetHidden reads the level from here as it hides a row, so a level written afterwards goes
// unnoticed there.
void TRowStore::SetHiddenRow(int AReal, THiddenRow Value)
{
    CheckIndex(AReal);
    EnsureRecords(AReal + 1);
    FHiddenRows[RecordSlot(static_cast<std::size_t>(AReal))] = Value;
}

void TRowStore::SetHidden(int AReal, bool Value)
{
    CheckIndex(AReal);
    // Rows past FTotal are not hidden, and a flag that already has the value is left, so FHidden
    // counts each hidden row once.
    if (AReal >= FTotal || IsHidden(AReal) == Value) return;
    EnsureRecords(AReal + 1);
    SetSlotHidden(RecordSlot(static_cast<std::size_t>(AReal)), Value);
    // A row hidden alone under a filter level is not among the level's rows.
    if (Value && HiddenRow(AReal).Level != TRowRecord::NoFilterLevel) FLevelRowsKnown = false;
    FHidden += Value ? 1 : -1;
    // A valid tree takes the change in a few steps rather than a rebuild. The flat maps cannot,
    // since the display index of every later row shifts by one.
    if (FTreeValid) TreeAdd(AReal, Value ? -1 : 1);
    FFlatValid = false;
    FRealMapValid = false;
    FLookupsSinceChange = 0;
}

// Call this once rows were added, removed or moved. It drops what is derived from the row order,
// to be rebuilt when next asked for. FTotal and FHidden are not derived, so the caller must have
// them right.
void TRowStore::MarkStructureChanged() noexcept
{
    FLevelRowsKnown = false;
    FKeyPlacesValid = false;
    FTreeValid = false;
    FFlatValid = false;
    FRealMapValid = false;
    FLookupsSinceChange = 0;
}

// The tree counts shown rows, with row r at node r + 1. The term i & (~i + 1) is the lowest set
// bit of i, and adding it leads to the next node whose span holds the row: row 4 changes nodes 5,
// 6 and 8.
void TRowStore::TreeAdd(int AReal, int Delta) const
{
    for (std::size_t i = static_cast<std::size_t>(AReal) + 1; i < FTree.size(); i += i & (~i + 1)) FTree[i] += Delta;
}

void TRowStore::EnsureTree() const
{
    if (FTreeValid) return;
    const auto n = static_cast<std::size_t>(FTotal);
    FTree.assign(n + 1, 0);
    // Builds the tree in one pass. Nodes that feed node i have lower numbers, so its sum is
    // complete when it is passed on to its parent.
    for (std::size_t i = 1; i <= n; ++i) {
        FTree[i] += IsHidden(static_cast<int>(i - 1)) ? 0 : 1;
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) FTree[parent] += FTree[i];
    }
    FTreeValid = true;
}

// Counts the shown rows among the first ACount real rows, where ACount is at most FTotal. Taking
// off the lowest bit walks back over adjoining spans: for 6 it adds node 6 (rows 4 and 5) and node
// 4 (rows 0 to 3).
int TRowStore::ShownBefore(int ACount) const
{
    EnsureTree();
    int sum = 0;
    for (std::size_t i = static_cast<std::size_t>(ACount); i > 0; i -= i & (~i + 1)) sum += FTree[i];
    return sum;
}

int TRowStore::SelectShown(int ADispl) const
{
    // The real row holding the (ADispl + 1)-th shown row: descend the tree.
    EnsureTree();
    // pos is the number of rows already passed, and remaining the shown rows still to find after
    // them. With row 1 of four hidden and ADispl 1, node 4 holds 3, too many; node 2 holds 1 and
    // is passed, leaving 1; node 3 holds 1 and is not passed. The answer is row 2.
    std::size_t pos = 0;
    int remaining = ADispl + 1;
    std::size_t step = 1;
    while (step * 2 < FTree.size()) step *= 2;
    for (; step > 0; step /= 2)
        if (pos + step < FTree.size() && FTree[pos + step] < remaining) {
            // A span is passed while it holds fewer rows than remain. Passing it at equality would
            // step over the very row looked for.
            pos += step;
            remaining -= FTree[pos];
        }
    return static_cast<int>(pos);
}

void TRowStore::BuildFlatMaps() const
{
    FDisplToReal.clear();
    FDisplToReal.reserve(static_cast<std::size_t>(ShownCount()));
    FRealToDispl.resize(static_cast<std::size_t>(FTotal));
    int shown = 0;
    for (int r = 0; r < FTotal; ++r) {
        // A hidden row gets the display index of the next shown row. With row 1 of four hidden,
        // FRealToDispl is 0, 1, 1, 2 and FDisplToReal is 0, 2, 3.
        FRealToDispl[static_cast<std::size_t>(r)] = shown;
        if (!IsHidden(r)) {
            FDisplToReal.push_back(r);
            ++shown;
        }
    }
    FFlatValid = true;
    FRealMapValid = true;
}

int TRowStore::RealToDispl(int AReal) const
{
    if (FHidden == 0 || AReal < 0) return AReal;
    // Rows past the end go on counting after the last shown one: with 10 rows and 3 hidden, real
    // row 10 is display row 7. HiddenDisplToReal turns 7 back into 10.
    if (AReal >= FTotal) return AReal - FHidden;
    // Settled maps answer here with nothing saved on the way: this runs once
    // per lookup.
    if (FRealMapValid) return FRealToDispl[static_cast<std::size_t>(AReal)];
    return UnsettledRealToDispl(AReal);
}

int TRowStore::HiddenDisplToReal(int ADispl) const
{
    if (ADispl >= ShownCount()) return ADispl + FHidden;
    // A few lookups after a change go through the tree, and the full maps are built once enough
    // have come to repay it. With 1600 rows the limit is 164, so the 165th lookup builds them.
    // Hiding rows between lookups therefore does not cost a full pass each time.
    if (!FFlatValid && ++FLookupsSinceChange > FTotal / 16 + 64) BuildFlatMaps();
    if (FFlatValid) return FDisplToReal[static_cast<std::size_t>(ADispl)];
    return SelectShown(ADispl);
}

// Adds ACount rows at the end, all counted as shown. No row past FTotal may carry a hidden flag,
// or the tree and FHidden would disagree with it; SetShownCount clears those flags when it cuts.
void TRowStore::AppendShown(int ACount)
{
    const int oldTotal = FTotal;
    const int oldShown = ShownCount();
    // Rows kept beyond the counts come back with their names.
    FKeyPlacesValid = false;
    if (!FTreeValid) {
        FTotal += ACount;
        MarkStructureChanged();
        return;
    }
    // Appending to a Fenwick tree: each new node sums its own span.
    FTotal += ACount;
    FTree.resize(static_cast<std::size_t>(FTotal) + 1, 0);
    for (int r = oldTotal; r < FTotal; ++r) {
        const std::size_t i = static_cast<std::size_t>(r) + 1;
        const std::size_t low = i & (~i + 1);
        // Node i covers the rows from i - low to r. For row 5, node 6 covers rows 4 and 5: 1 for
        // the new row and the shown rows from 4 up to 5. ShownBefore reads lower nodes, so the
        // rows must be added in rising order.
        FTree[i] = 1 + ShownBefore(r) - ShownBefore(static_cast<int>(i - low));
    }
    // Settled maps grow by the new rows, shown and last, so that rows
    // appended one at a time never rebuild them. Unsettled maps wait for as
    // many lookups as before: an append costs them no rebuild either.
    if (FFlatValid)
        for (int r = oldTotal; r < FTotal; ++r) FDisplToReal.push_back(r);
    if (FRealMapValid)
        for (int r = oldTotal; r < FTotal; ++r) FRealToDispl.push_back(oldShown + (r - oldTotal));
}

void TRowStore::SetShownCount(int ACount)
{
    ACount = std::max(ACount, 0);
    const int shown = ShownCount();
    if (ACount == shown) return;
    if (ACount > shown) {
        // Rows past the grid come back as they were; they are never hidden.
        AppendShown(ACount - shown);
        return;
    }
    // The shown rows past ACount go, with the hidden rows among and after them; a hidden row
    // above the first of them stays, as the rows a filter hides below the last row kept.
    const int cut = ACount == 0 ? 0 : DisplToReal(ACount);
    // Rows leaving the count lose their hidden flag and their share of FHidden, so that they are
    // shown if the grid grows again.
    if (FHidden > 0)
        for (std::size_t r = static_cast<std::size_t>(cut); r < static_cast<std::size_t>(FTotal) && r < FSlotOf.size(); ++r)
            if (SlotHidden(FSlotOf[r])) {
                SetSlotHidden(FSlotOf[r], false);
                --FHidden;
            }
    // FSlotOf is not cut, which is how the rows keep their texts for a later growth. With row 2 of
    // six hidden and ACount 2, the cut falls at row 3: rows 0 to 2 stay, two of them shown.
    FTotal = cut;
    FSortScratch.Release();
    MarkStructureChanged();
}

void TRowStore::InsertRows(int AReal, int ACount)
{
    CheckIndex(AReal);
    if (ACount <= 0) return;
    AReal = std::min(AReal, FTotal);
    // Beyond FSlotOf a row has no record anyway, so nothing needs inserting there. Rows kept past
    // the end move down, and the new rows come in empty even at FTotal.
    if (static_cast<std::size_t>(AReal) < FSlotOf.size())
        FSlotOf.insert(FSlotOf.begin() + AReal, static_cast<std::size_t>(ACount), NoRecord);
    // An insertion at the end leaves every earlier index as it was, so valid maps can grow instead
    // of being dropped.
    if (AReal == FTotal) {
        AppendShown(ACount);
        return;
    }
    FTotal += ACount;
    MarkStructureChanged();
}

// Inserts an empty shown row before each display row in Displ, and gives the number inserted. The
// indexes are those from before the call and must not fall; a repeated one inserts several rows at
// that place. One equal to the shown count adds at the end, and the first one above it ends the
// list.
int TRowStore::InsertShownRowsBefore(std::span<const int> Displ)
{
    const int shown = ShownCount();
    std::vector<int> places;
    places.reserve(Displ.size());
    for (int d : Displ) {
        if (d > shown) break;
        const int at = std::max(d, 0);
        const int place = at < shown ? DisplToReal(at) : FTotal;
        // The order is checked while the places are collected, so a refused list leaves the store
        // unchanged.
        if (!places.empty() && place < places.back())
            throw EListError("Rows to insert out of order at " + std::to_string(d));
        places.push_back(place);
    }
    if (places.empty()) return 0;
    // Records are made when written; only places among the slots get a slot.
    const auto withSlots = static_cast<std::size_t>(
        std::lower_bound(places.begin(), places.end(), static_cast<int>(FSlotOf.size())) - places.begin());
    // Builds the slot list in one pass instead of shifting the tail for each row. Slots a, b, c
    // with places 1, 1, 3 become a, none, none, b, c; place 3 lies past the slots and only raises
    // FTotal.
    if (withSlots > 0) {
        std::vector<std::uint32_t> slots;
        slots.reserve(FSlotOf.size() + withSlots);
        std::size_t from = 0;
        for (std::size_t k = 0; k < withSlots; ++k) {
            const auto place = static_cast<std::size_t>(places[k]);
            slots.insert(slots.end(), FSlotOf.begin() + static_cast<std::ptrdiff_t>(from), FSlotOf.begin() + static_cast<std::ptrdiff_t>(place));
            slots.push_back(NoRecord);
            from = place;
        }
        slots.insert(slots.end(), FSlotOf.begin() + static_cast<std::ptrdiff_t>(from), FSlotOf.end());
        FSlotOf = std::move(slots);
    }
    FTotal += static_cast<int>(places.size());
    MarkStructureChanged();
    return static_cast<int>(places.size());
}

// Closes the gap once a removal has packed the rows it keeps below AKept: the entries from there
// up to AEnd go, and any after AEnd move up. FHidden is not adjusted here, so it must already
// leave out the removed rows.
void TRowStore::AfterRemoval(std::size_t AKept, std::size_t AEnd)
{
    const std::size_t removed = AEnd - AKept;
    FSlotOf.erase(FSlotOf.begin() + static_cast<std::ptrdiff_t>(AKept), FSlotOf.begin() + static_cast<std::ptrdiff_t>(AEnd));
    FTotal -= static_cast<int>(removed);
    if (removed > 0) FSortScratch.Release();
    MarkStructureChanged();
}

void TRowStore::MoveRow(int AFrom, int ATo)
{
    CheckIndex(AFrom);
    CheckIndex(ATo);
    if (AFrom == ATo) return;
    EnsureRecords(std::max(AFrom, ATo) + 1);
    // Only the slot number moves. Texts, objects, hidden flag and key are stored by slot and go
    // with the row, so FHidden stays right while the maps do not.
    Rotate(FSlotOf, static_cast<std::size_t>(AFrom), static_cast<std::size_t>(ATo));
    MarkStructureChanged();
}

void TRowStore::SwapRows(int A, int B)
{
    CheckIndex(A);
    CheckIndex(B);
    if (A == B) return;
    EnsureRecords(std::max(A, B) + 1);
    std::swap(FSlotOf[static_cast<std::size_t>(A)], FSlotOf[static_cast<std::size_t>(B)]);
    MarkStructureChanged();
}

void TRowStore::MoveColumn(int AFrom, int ATo)
{
    CheckIndex(AFrom);
    CheckIndex(ATo);
    const auto from = static_cast<std::size_t>(AFrom), to = static_cast<std::size_t>(ATo);
    // Columns change in the records, not row by row, so a row without a record costs nothing.
    FRecords.ForEach([&](TRowRecord& row) {
        row.Texts.Move(from, to);
        row.Objects.Move(from, to);
    });
}

void TRowStore::SwapColumns(int A, int B)
{
    CheckIndex(A);
    CheckIndex(B);
    const auto a = static_cast<std::size_t>(A), b = static_cast<std::size_t>(B);
    FRecords.ForEach([&](TRowRecord& row) {
        row.Texts.Swap(a, b);
        row.Objects.Swap(a, b);
    });
}

void TRowStore::InsertColumns(int ACol, int ACount)
{
    CheckIndex(ACol);
    if (ACount <= 0) return;
    FRecords.ForEach([&](TRowRecord& row) {
        row.Texts.Insert(static_cast<std::size_t>(ACol), static_cast<std::size_t>(ACount));
        row.Objects.Insert(static_cast<std::size_t>(ACol), static_cast<std::size_t>(ACount));
    });
}

void TRowStore::RemoveColumns(int ACol, int ACount)
{
    CheckIndex(ACol);
    if (ACount <= 0) return;
    FRecords.ForEach([&](TRowRecord& row) {
        row.Texts.Erase(static_cast<std::size_t>(ACol), static_cast<std::size_t>(ACount));
        row.Objects.Erase(static_cast<std::size_t>(ACol), static_cast<std::size_t>(ACount));
    });
}

// FLastKey is kept, so RowKey goes on with higher numbers and does not hand out a key from before
// the clear again.
void TRowStore::Clear()
{
    FRecords.clear();
    FSlotOf.clear();
    FFreeSlots.clear();
    FHiddenSlots.clear();
    FHiddenRows.clear();
    FSlotKeys.clear();
    FTotal = 0;
    FHidden = 0;
    FMayHoldObjects = false;
    FSortScratch.Release();
    MarkStructureChanged();
}

// Lists an object once for each cell that holds it. Rows kept past FTotal still have their
// records, so their objects are included.
std::vector<TObject*> TRowStore::AllObjects() const
{
    std::vector<TObject*> objects;
    FRecords.ForEach([&objects](const TRowRecord& row) {
        row.Objects.ForEach([&objects](TObject* o) {
            if (o) objects.push_back(o);
        });
    });
    return objects;
}

} // namespace grid

// Reordering.

namespace grid {

// The row at Places[Source[k]] goes to Places[k]; rows at other places stay. With Places 2, 5, 7
// and Source 2, 0, 1, row 7 goes to 2, row 2 to 5 and row 5 to 7. Both lists are checked in full
// before anything moves, so a bad order throws with the rows untouched.
void TRowStore::ReorderRows(std::span<const int> Places, std::span<const int> Source, std::span<std::uint32_t> Room)
{
    const std::size_t count = Places.size();
    if (Source.size() != count) throw EListError("Row order of " + std::to_string(Source.size()) + " entries for " +
                                                 std::to_string(count) + " rows");
    int highest = -1;
    rtl::TLargeVector<unsigned char> seen(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        CheckIndex(Places[k]);
        highest = std::max(highest, Places[k]);
        const int from = Source[k];
        // With as many entries as places, none out of range and none repeated, Source names every
        // place exactly once, so no record is lost or doubled.
        if (from < 0 || static_cast<std::size_t>(from) >= count || seen[static_cast<std::size_t>(from)])
            throw EListError("Row order entry " + std::to_string(k) + " (" + std::to_string(from) +
                             ") is no place of the order");
        seen[static_cast<std::size_t>(from)] = 1;
    }
    // Places in rising order are distinct; others are checked in a sorted
    // copy, so a short order far down a long store costs only its length.
    if (!std::is_sorted(Places.begin(), Places.end(), std::less_equal<int>())) {
        std::vector<int> sorted(Places.begin(), Places.end());
        std::sort(sorted.begin(), sorted.end());
        if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
            throw EListError("Row " + std::to_string(*twice) + " stands twice in a row order");
    }
    if (count < 2) return;
    EnsureRecords(highest + 1);
    rtl::TLargeVector<std::uint32_t> own;
    // Room lets a caller lend the working space; own is allocated when it is too small.
    if (Room.size() < count) {
        own.resize(count);
        Room = own;
    }
    const std::span<std::uint32_t> slots = Room.first(count);
    // All slots are gathered before any is written back, since a place may be overwritten while
    // its record is still wanted elsewhere.
    for (std::size_t k = 0; k < count; ++k)
        slots[k] = FSlotOf[static_cast<std::size_t>(Places[static_cast<std::size_t>(Source[k])])];
    // Hidden rows are counted by place: the maps change only when a hidden
    // record moves to a place whose old record was shown, or back.
    bool hiddenMoved = false;
    for (std::size_t k = 0; k < count && FHidden > 0; ++k) {
        const auto place = static_cast<std::size_t>(Places[k]);
        if (slots[k] == FSlotOf[place]) continue;
        const bool hidden = SlotHidden(slots[k]);
        hiddenMoved = hiddenMoved || hidden != SlotHidden(FSlotOf[place]);
        if (hidden) FLevelRowsKnown = false;
    }
    for (std::size_t k = 0; k < count; ++k) FSlotOf[static_cast<std::size_t>(Places[k])] = slots[k];
    FKeyPlacesValid = false;
    // The tree and the flat maps depend on which places are hidden, not on which record stands
    // there, so they survive a reorder that leaves that pattern alone. Key places follow the
    // records and are dropped above in either case.
    if (hiddenMoved) MarkStructureChanged();
}

// Gives the row a key when it is first asked for; 0 marks a row without one. The key is stored by
// slot, so it stays with the row when rows are moved or reordered.
int TRowStore::RowKey(int AReal)
{
    CheckIndex(AReal);
    EnsureRecords(AReal + 1);
    int& key = FSlotKeys[RecordSlot(static_cast<std::size_t>(AReal))];
    if (key == 0) {
        key = ++FLastKey;
        // A valid key map takes the new key at once instead of being rebuilt. Rows past FTotal are
        // left out, as they are when RealOfKey builds it.
        if (FKeyPlacesValid && AReal < FTotal) FKeyPlaces[key] = AReal;
    }
    return key;
}

void TRowStore::SetRowKey(int AReal, int Key)
{
    CheckIndex(AReal);
    EnsureRecords(AReal + 1);
    FSlotKeys[RecordSlot(static_cast<std::size_t>(AReal))] = Key;
    // Keeps the counter at or above every key set from outside, so that RowKey does not give one
    // of them to another row.
    FLastKey = std::max(FLastKey, Key);
    FKeyPlacesValid = false;
}

// Gives the real row that has Key, hidden or not, or -1 when no counted row has it. The map is
// rebuilt on the first question after rows or keys changed; if two rows share a key, the rebuild
// keeps the later row.
int TRowStore::RealOfKey(int Key) const
{
    if (Key <= 0) return -1;
    if (!FKeyPlacesValid) {
        FKeyPlaces.clear();
        const std::size_t end = std::min(FSlotOf.size(), static_cast<std::size_t>(FTotal));
        for (std::size_t r = 0; r < end; ++r)
            if (const std::uint32_t slot = FSlotOf[r]; slot != NoRecord && FSlotKeys[slot] != 0)
                FKeyPlaces[FSlotKeys[slot]] = static_cast<int>(r);
        FKeyPlacesValid = true;
    }
    const auto place = FKeyPlaces.find(Key);
    return place == FKeyPlaces.end() ? -1 : place->second;
}

} // namespace grid
