// The readers of a sheet's cells, indexed by the cell read and by the formula reading.
#include "spreadsheet/calc/CellRefList.h"

#include <algorithm>
#include <cassert>

#include "spreadsheet/calc/CalcEngine.h"

// Appends one entry to the parallel arrays, which must all grow by one before Link indexes them. A
// range skips the duplicate test, so the same range added twice gives two entries.
void TCellRefList::Add(const TCellRef& Value, int DstForm)
{
    // The list holds the readers of its own sheet's cells.
    assert(Value.SrcGrd == FSheet);
    const int index = Span();
    if (!Value.IsRange()) {
        // A formula naming its own cell singly gets no entry; a range that covers its own cell
        // does.
        if (Value.Src == Value.Dst && Value.SrcGrd == Value.DstGrd) return;
        // The entries of one formula are added together, so a cell it names twice
        // finds its first entry as the latest of that source.
        if (const int latest = FLatest.Find(nullptr, Value.Src); latest != TCellIndexMap::None) {
            const TEntry& held = FItems[static_cast<size_t>(latest)];
            if (held.Dst == Value.Dst && held.DstGrd == Value.DstGrd) return;
        }
    }
    ++FVersion;
    FItems.push_back({Value.Src, Value.SrcTo, Value.Dst, Value.DstGrd});
    Counted(FItems.back(), 1);
    FDstForm.push_back(DstForm);
    FMarks.push_back(0);
    FEarlier.push_back(TCellIndexMap::None);
    FLater.push_back(TCellIndexMap::None);
    FDstEarlier.push_back(TCellIndexMap::None);
    Link(index);
}

// Puts the entry at the head of its formula's chain and, for a single cell, of the chain of that
// cell's readers. If entries 3 and then 7 read one cell, FLatest gives 7, FEarlier[7] is 3 and
// FLater[3] is 7. Entries must be linked in rising order for the head to be the latest.
void TCellRefList::Link(int Index)
{
    const auto at = static_cast<size_t>(Index);
    const TEntry& ref = FItems[at];
    int& byDst = FByDst.Emplace(ref.DstGrd, ref.Dst, Index);
    if (byDst != Index) {
        FDstEarlier[at] = byDst;
        byDst = Index;
    }
    if (ref.IsRange()) {
        FRanges.Add({ref.Src.X, ref.Src.Y, ref.SrcTo.X, ref.SrcTo.Y}, Index);
        return;
    }
    int& latest = FLatest.Emplace(nullptr, ref.Src, Index);
    if (latest == Index) return;
    FEarlier[at] = latest;
    FLater[static_cast<size_t>(latest)] = Index;
    latest = Index;
}

// Turns the entry into a hole, so the indexes of the others stay valid. A single cell's entry
// leaves its readers' chain; a range stays in FRanges and is only counted as a hole. FByDst and
// FDstEarlier are left to the caller.
void TCellRefList::Unlink(int Index)
{
    const auto at = static_cast<size_t>(Index);
    TEntry& ref = FItems[at];
    ++FVersion;
    ++FHoles;
    if (ref.IsRange()) {
        ++FRangeHoles;
    } else {
        const int earlier = FEarlier[at];
        const int later = FLater[at];
        // With 3 and 7 chained, removing 7 makes 3 the latest again, and removing the last one
        // erases the cell from FLatest.
        if (later != TCellIndexMap::None)
            FEarlier[static_cast<size_t>(later)] = earlier;
        else if (earlier != TCellIndexMap::None)
            FLatest.Emplace(nullptr, ref.Src, earlier) = earlier;
        else
            FLatest.Erase(nullptr, ref.Src);
        if (earlier != TCellIndexMap::None) FLater[static_cast<size_t>(earlier)] = later;
    }
    // Counted goes through DstGrd, so it must run before the pointer is nulled to mark the hole.
    if (ref.DstGrd) Counted(ref, -1);
    ref.DstGrd = nullptr;
}

// The engine of the reading formula's sheet drops this list from those it knows once its count
// falls to 0, so that sheet must still exist here.
void TCellRefList::Counted(const TEntry& Held, int Delta) const
{
    Held.DstGrd->Engine().CountEntries(FSheet, Delta);
}

// Rebuilds every chain from FItems, which must hold no holes by now: Link would file a hole under
// a null sheet. FDstForm and FMarks are not touched and must already match FItems. The sheets'
// counts stay as they are.
void TCellRefList::Reindex()
{
    FLatest.Reset(FItems.size());
    FByDst.Reset(FItems.size());
    FRanges.Clear();
    FHoles = 0;
    FRangeHoles = 0;
    FEarlier.assign(FItems.size(), TCellIndexMap::None);
    FLater.assign(FItems.size(), TCellIndexMap::None);
    FDstEarlier.assign(FItems.size(), TCellIndexMap::None);
    for (int k = 0; k < Span(); ++k) Link(k);
}

// Removes everything the entry's formula reads, not just this entry; a hole is ignored.
void TCellRefList::Delete(int Index)
{
    if (!FItems.at(static_cast<size_t>(Index)).DstGrd) return;
    const TEntry& ref = FItems[static_cast<size_t>(Index)];
    DeleteRef(ref.DstGrd, ref.Dst);
}

void TCellRefList::DeleteRef(const spreadsheet::calc::TCalcSheet* AGrid, TGridCoord gc)
{
    int k = FByDst.Find(AGrid, gc);
    if (k == TCellIndexMap::None) return;
    FByDst.Erase(AGrid, gc);
    // Unlink leaves FDstEarlier alone, so the chain can still be followed from an entry just made
    // a hole.
    for (; k != TCellIndexMap::None; k = FDstEarlier[static_cast<size_t>(k)]) Unlink(k);
    // Holes are given up once they outnumber the entries.
    if (FHoles > 1024 && FHoles > Count()) RemoveIf([](const TEntry&) { return false; });
}

void TCellRefList::DeleteGrid(const spreadsheet::calc::TCalcSheet* AGrid)
{
    RemoveIf([&](const TEntry& r) { return r.DstGrd == AGrid; });
}

void TCellRefList::DeleteOtherGrids(const spreadsheet::calc::TCalcSheet* AGrid)
{
    RemoveIf([&](const TEntry& r) { return r.DstGrd != AGrid; });
}

void TCellRefList::DeleteAll()
{
    // Holes were already discounted when they were unlinked.
    for (const TEntry& ref : FItems)
        if (ref.DstGrd) Counted(ref, -1);
    ++FVersion;
    FItems.clear();
    FDstForm.clear();
    FMarks.clear();
    FEarlier.clear();
    FLater.clear();
    FDstEarlier.clear();
    FLatest.Reset(0);
    FByDst.Reset(0);
    FRanges.Clear();
    FHoles = 0;
    FRangeHoles = 0;
}

void TCellRefList::Reserve(std::size_t Expected)
{
    FItems.reserve(Expected);
    FDstForm.reserve(Expected);
    FMarks.reserve(Expected);
    FEarlier.reserve(Expected);
    FLater.reserve(Expected);
    FDstEarlier.reserve(Expected);
    FLatest.Reserve(Expected);
}

void TCellRefList::ClearAll() noexcept
{
    // A new generation unmarks every entry; only when the count wraps are the marks reset.
    if (++FGeneration == 0) {
        std::fill(FMarks.begin(), FMarks.end(), 0u);
        // 0 is the mark of an unmarked entry, so it cannot serve as a generation.
        FGeneration = 1;
    }
}

void TCellRefList::ClearGrid(const spreadsheet::calc::TCalcSheet* AGrid)
{
    for (size_t k = 0; k < FItems.size(); ++k)
        if (FItems[k].DstGrd == AGrid) FMarks[k] = 0;
}

void TCellRefList::ClearCell(int ACol, int ARow)
{
    for (size_t k = 0; k < FItems.size(); ++k)
        if (!FItems[k].Reads({ACol, ARow})) FMarks[k] = 0;
}
