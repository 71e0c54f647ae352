// The readers of a sheet's cells: one entry per formula reading a cell or a range of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/grids/GridTypes.h"
#include "spreadsheet/calc/CellIndexMap.h"
#include "spreadsheet/calc/RangeIndex.h"

namespace spreadsheet::calc {
class TCalcSheet;
}

// One dependency: the formula cell Dst of DstGrd reads the cell Src of SrcGrd, or,
// when SrcTo is set, every cell of the range from Src to SrcTo.
struct TCellRef {
    TGridCoord Src{};
    TGridCoord Dst{};
    spreadsheet::calc::TCalcSheet* SrcGrd = nullptr;
    spreadsheet::calc::TCalcSheet* DstGrd = nullptr;
    bool Dirty = false;
    TGridCoord SrcTo{-1, -1};

    bool IsRange() const noexcept { return SrcTo.X >= 0; }
    bool Reads(TGridCoord Cell) const noexcept
    {
        if (!IsRange()) return Src == Cell;
        return Cell.X >= Src.X && Cell.X <= SrcTo.X && Cell.Y >= Src.Y && Cell.Y <= SrcTo.Y;
    }
};

// The dependencies whose source cells lie in one grid, indexed by source cell so
// that the readers of a cell are found without a search: each source cell holds
// its latest entry, and each entry the ones before and after it with the same source. A
// range is one entry, found through an index of rectangles, whatever the cells it covers.
// The entries of one formula are chained too, so that a formula typed anew lets go of its
// own entries without a search; a removed entry leaves a hole until holes outnumber the
// entries, so that removing costs what the formula reads, not what the list holds.
class TCellRefList {
public:
    // The list of the readers of Sheet's cells: every entry's SrcGrd.
    explicit TCellRefList(spreadsheet::calc::TCalcSheet* Sheet = nullptr) : FSheet(Sheet) {}
    // The entries held.
    int Count() const noexcept { return static_cast<int>(FItems.size()) - FHoles; }
    // One past the highest index an entry may have.
    int Span() const noexcept { return static_cast<int>(FItems.size()); }
    // Adds a copy, except a cell reading itself in its own grid and a repeat of the
    // latest entry of the same source (a formula naming a cell twice). DstForm is
    // where the reading grid keeps the form of the formula (-1 when unknown).
    void Add(const TCellRef& Value, int DstForm = -1);
    // Where the reading grid kept the form of entry Index's formula when it was added.
    int DstForm(int Index) const noexcept { return FDstForm[static_cast<size_t>(Index)]; }
    void Delete(int Index);
    // Removes every entry whose formula cell is gc of AGrid.
    void DeleteRef(const spreadsheet::calc::TCalcSheet* AGrid, TGridCoord gc);
    // Removes every entry whose formula lies in AGrid.
    void DeleteGrid(const spreadsheet::calc::TCalcSheet* AGrid);
    // Removes every entry whose formula lies in another grid than AGrid.
    void DeleteOtherGrids(const spreadsheet::calc::TCalcSheet* AGrid);
    void DeleteAll();
    // Room for about Expected references, so that adding them rehashes nothing.
    void Reserve(std::size_t Expected);
    // Unmarks every entry at once.
    void ClearAll() noexcept;
    // Unmarks every entry whose formula lies in AGrid.
    void ClearGrid(const spreadsheet::calc::TCalcSheet* AGrid);
    void ClearCell(int ACol, int ARow);
    // Changes whenever an entry is added or removed.
    std::uint64_t Version() const noexcept { return FVersion; }
    TCellRef CellRefs(int Index) const { return GetCellRef(Index); }
    TCellRef GetCellRef(int Index) const
    {
        if (Index < 0 || Index >= Span()) throw std::out_of_range("TCellRefList: no entry " + std::to_string(Index));
        TCellRef ref = Entry(Index);
        ref.Dirty = FMarks[static_cast<size_t>(Index)] == FGeneration;
        return ref;
    }
    // Entry Index, for the evaluation order's walks (no check; its Dirty is not kept there).
    TCellRef Entry(int Index) const noexcept
    {
        const TEntry& entry = FItems[static_cast<size_t>(Index)];
        return {entry.Src, entry.Dst, FSheet, entry.DstGrd, false, entry.SrcTo};
    }
    void SetDirty(int Index) { FMarks.at(static_cast<size_t>(Index)) = FGeneration; }
    // Calls Visit with the index of every entry whose source is (ACol, ARow).
    template <class TVisit>
    void ForEachReader(int ACol, int ARow, TVisit&& Visit) const
    {
        for (int k = FLatest.Find(nullptr, {ACol, ARow}); k != TCellIndexMap::None; k = FEarlier[static_cast<size_t>(k)])
            Visit(k);
        if (FRangeHoles == 0) {
            FRanges.ForEachHolding(ACol, ARow, Visit);
            return;
        }
        FRanges.ForEachHolding(ACol, ARow, [&](int k) {
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
        });
    }
    // Starts a pass of ForEachNewReader.
    void BeginPass() { FRanges.BeginPass(); }
    // ForEachReader, save that a range entry met earlier in the pass is left out: following
    // many cells of one range costs what the range is, once.
    template <class TVisit>
    void ForEachNewReader(int ACol, int ARow, TVisit&& Visit) const
    {
        for (int k = FLatest.Find(nullptr, {ACol, ARow}); k != TCellIndexMap::None; k = FEarlier[static_cast<size_t>(k)])
            Visit(k);
        FRanges.ForEachHoldingOnce(ACol, ARow, [&](int k) {
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
        });
    }
    // Calls Visit with the index of every entry whose formula cell is Dst of AGrid.
    template <class TVisit>
    void ForEachOfDst(const spreadsheet::calc::TCalcSheet* AGrid, TGridCoord Dst, TVisit&& Visit) const
    {
        for (int k = FByDst.Find(AGrid, Dst); k != TCellIndexMap::None; k = FDstEarlier[static_cast<size_t>(k)])
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
    }
    // Entries that are ranges.
    int RangeCount() const noexcept { return static_cast<int>(FRanges.Count()) - FRangeHoles; }

private:
    void Link(int Index);
    void Unlink(int Index);
    // Tells the reading grid of Ref that this list holds Delta more of its entries.
    // An entry as held: its source sheet is the list's, and its mark is kept apart.
    struct TEntry {
        TGridCoord Src{};
        TGridCoord SrcTo{-1, -1};
        TGridCoord Dst{};
        spreadsheet::calc::TCalcSheet* DstGrd = nullptr;

        bool IsRange() const noexcept { return SrcTo.X >= 0; }
        bool Reads(TGridCoord Cell) const noexcept
        {
            if (!IsRange()) return Src == Cell;
            return Cell.X >= Src.X && Cell.X <= SrcTo.X && Cell.Y >= Src.Y && Cell.Y <= SrcTo.Y;
        }
    };
    // Tells the reading sheet of Held that this list holds Delta more of its entries.
    void Counted(const TEntry& Held, int Delta) const;
    void Reindex();
    template <class TPred>
    void RemoveIf(TPred&& Pred)
    {
        size_t kept = 0;
        for (size_t k = 0; k < FItems.size(); ++k) {
            // Holes go with the entries removed.
            if (!FItems[k].DstGrd) continue;
            if (Pred(FItems[k])) {
                Counted(FItems[k], -1);
                continue;
            }
            FItems[kept] = FItems[k];
            FDstForm[kept] = FDstForm[k];
            FMarks[kept] = FMarks[k];
            ++kept;
        }
        if (kept == FItems.size()) return;
        ++FVersion;
        FItems.resize(kept);
        FDstForm.resize(kept);
        FMarks.resize(kept);
        Reindex();
    }

    // A removed entry keeps its place with no reading grid.
    spreadsheet::calc::TCalcSheet* FSheet;
    std::vector<TEntry> FItems;
    // Per entry, the previous and the next entry with the same source, or None.
    std::vector<int> FEarlier;
    std::vector<int> FLater;
    // Per entry, the previous entry of the same formula, or None.
    std::vector<int> FDstEarlier;
    std::vector<int> FDstForm;
    // Per entry, the generation it was marked in: it is Dirty while that is the current one.
    std::vector<std::uint32_t> FMarks;
    std::uint32_t FGeneration = 1;
    TCellIndexMap FLatest;
    // Per formula cell of a reading grid, its latest entry.
    TCellIndexMap FByDst;
    int FHoles = 0;
    int FRangeHoles = 0;
    // The range entries by the rectangles they read; those added join it when it is next asked.
    mutable TRangeIndex FRanges;
    std::uint64_t FVersion = 0;
};
