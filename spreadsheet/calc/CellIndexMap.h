#pragma once
// A map from a cell of a grid to a number. Recalculation looks cells up hundreds
// of thousands of times, mostly down a column, so the numbers of 16 cells one
// below the other are kept side by side in one block: a table of blocks is asked
// only when a look-up leaves the block of the one before.
#include <cstdint>
#include <vector>

#include "platform/ui/grids/GridTypes.h"

class TCellIndexMap {
public:
    static constexpr int None = -1;

    explicit TCellIndexMap(std::size_t Expected = 0) { Reserve(Expected); }

    // The number held for the cell, or None.
    int Find(const void* Grid, TGridCoord Cell) const noexcept
    {
        const int block = FindBlock(Grid, BlockKey(Cell));
        return block == None ? None : FValues[Slot(block, Cell)];
    }

    // The number held for the cell; when the cell is new it is given Value first
    // and Inserted is set. Numbers are never negative.
    int& Emplace(const void* Grid, TGridCoord Cell, int Value, bool* Inserted = nullptr)
    {
        const std::uint64_t key = BlockKey(Cell);
        int block = FindBlock(Grid, key);
        if (block == None) block = AddBlock(Grid, key);
        int& held = FValues[Slot(block, Cell)];
        const bool isNew = held == None;
        if (isNew) {
            held = Value;
            ++FCount;
        }
        if (Inserted) *Inserted = isNew;
        return held;
    }

    // Holds Value for the cell unless it holds one already; true when it was new.
    bool Insert(const void* Grid, TGridCoord Cell, int Value)
    {
        bool inserted = false;
        Emplace(Grid, Cell, Value, &inserted);
        return inserted;
    }

    // Forgets the number held for the cell, if any.
    void Erase(const void* Grid, TGridCoord Cell) noexcept
    {
        const int block = FindBlock(Grid, BlockKey(Cell));
        if (block == None) return;
        int& held = FValues[Slot(block, Cell)];
        if (held == None) return;
        held = None;
        --FCount;
    }

    void Clear()
    {
        FSlots.assign(FSlots.size(), TSlot{});
        FValues.clear();
        FCount = 0;
        FLastBlock = None;
    }

    // Empties the map for about Expected cells: a table far larger than that
    // is given up, so that emptying costs what the cells do.
    void Reset(std::size_t Expected)
    {
        if (FSlots.size() > 8 * SizeFor(Expected)) {
            FSlots.clear();
            FValues.clear();
            FValues.shrink_to_fit();
            FCount = 0;
            FLastBlock = None;
        } else {
            Clear();
        }
        Reserve(Expected);
    }

    void Reserve(std::size_t Expected)
    {
        if (const std::size_t size = SizeFor(Expected); size > FSlots.size()) Rehash(size);
    }

    std::size_t Count() const noexcept { return FCount; }

private:
    static constexpr int BlockRows = 16;

    struct TSlot {
        std::uint64_t Key = 0;
        const void* Grid = nullptr;
        int Block = None;
    };

    // Table room for the blocks of about Expected cells, most of them in runs down a column.
    static std::size_t SizeFor(std::size_t Expected) noexcept
    {
        std::size_t size = 16;
        while (size < Expected / 4) size *= 2;
        return size;
    }
    // The column and the block of rows; the arithmetic shift keeps negative rows apart.
    static std::uint64_t BlockKey(TGridCoord c) noexcept
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.X)) << 32) |
               static_cast<std::uint32_t>(c.Y >> 4);
    }
    static std::size_t Slot(int Block, TGridCoord c) noexcept
    {
        return static_cast<std::size_t>(Block) * BlockRows + static_cast<std::size_t>(c.Y & (BlockRows - 1));
    }
    static std::size_t Hash(const void* Grid, std::uint64_t Key) noexcept
    {
        std::uint64_t h = Key ^ (reinterpret_cast<std::uintptr_t>(Grid) * 0x9E3779B97F4A7C15ull);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

    int FindBlock(const void* Grid, std::uint64_t Key) const noexcept
    {
        if (FLastBlock != None && FLastKey == Key && FLastGrid == Grid) return FLastBlock;
        if (FSlots.empty()) return None;
        for (std::size_t k = Hash(Grid, Key) & FMask;; k = (k + 1) & FMask) {
            const TSlot& slot = FSlots[k];
            if (slot.Block == None) return None;
            if (slot.Key == Key && slot.Grid == Grid) {
                FLastKey = Key;
                FLastGrid = Grid;
                FLastBlock = slot.Block;
                return slot.Block;
            }
        }
    }

    int AddBlock(const void* Grid, std::uint64_t Key)
    {
        const int block = static_cast<int>(FValues.size() / BlockRows);
        if ((static_cast<std::size_t>(block) + 1) * 2 > FSlots.size()) Rehash(FSlots.empty() ? 16 : FSlots.size() * 2);
        FValues.resize(FValues.size() + BlockRows, None);
        Place({Key, Grid, block});
        FLastKey = Key;
        FLastGrid = Grid;
        FLastBlock = block;
        return block;
    }

    void Place(const TSlot& Entry)
    {
        for (std::size_t k = Hash(Entry.Grid, Entry.Key) & FMask;; k = (k + 1) & FMask)
            if (FSlots[k].Block == None) {
                FSlots[k] = Entry;
                return;
            }
    }

    void Rehash(std::size_t Size)
    {
        std::vector<TSlot> old(Size);
        old.swap(FSlots);
        FMask = Size - 1;
        for (const TSlot& slot : old)
            if (slot.Block != None) Place(slot);
    }

    std::vector<TSlot> FSlots;
    std::size_t FMask = 0;
    // BlockRows numbers per block, None where a cell holds none.
    std::vector<int> FValues;
    std::size_t FCount = 0;
    // The block the last look-up found.
    mutable std::uint64_t FLastKey = 0;
    mutable const void* FLastGrid = nullptr;
    mutable int FLastBlock = None;
};
