// One axis of a grid (its columns or its rows): cell sizes and their
// positions, answered in O(log n) through a Fenwick tree of size deviations.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// Each cell takes its size plus the grid line after it. A negative size hides
// the cell: it takes no room at all, not even its line. Positions are kept as
// 64-bit sums and handed out clamped to int.
class TGridAxis {
public:
    TGridAxis(int count, int defaultSize, int lineWidth);

    int Count() const noexcept { return FCount; }
    // Cells beyond a shrunk count lose their sizes; new cells get the default.
    void SetCount(int count);
    int DefaultSize() const noexcept { return FDefaultSize; }
    // Every cell goes back to the new default.
    void SetDefaultSize(int size);
    int LineWidth() const noexcept { return FLineWidth; }
    void SetLineWidth(int width);

    // Inline: a filter pass reads the height of each row it hides.
    int Size(int index) const
    {
        if (index < 0 || index >= FCount) RangeError(index);
        if (FBlocks.empty()) return FDefaultSize;
        const TBlock& block = FBlocks[BlockOf(index)];
        return block ? block->Sizes[CellOf(index)] : FDefaultSize;
    }
    void SetSize(int index, int size);
    // Room the cell takes: its size plus the line, 0 when hidden.
    int Extent(int index) const { return ExtentOf(Size(index)); }
    // Pixels from the start of cell 0 to the start of cell index (0..Count).
    std::int64_t Offset(int index) const;
    // The cell holding pixel pos (counted from the start of cell 0); Count when
    // pos lies past the last cell, -1 when it is negative.
    int IndexAt(std::int64_t pos) const;
    // Moves the size of cell from to position to; the cells between shift by one.
    void Move(int from, int to);
    // True while every cell has the default size.
    bool Uniform() const noexcept { return FBlocks.empty(); }
    // Blocks of cells that hold their own sizes: a block only exists once one
    // of its cells left the default.
    std::size_t SizedBlocks() const noexcept;

    // Cells per block of sizes.
    static constexpr int BlockCells = 256;

private:
    [[noreturn]] static void RangeError(int index);
    // A block's sizes and, for each of its cells, the deviations of the
    // cells before it, so that a position inside a block is one read.
    struct TBlockSizes {
        int Sizes[BlockCells];
        std::int64_t Before[BlockCells + 1];
    };
    using TBlock = std::unique_ptr<TBlockSizes>;

    int ExtentOf(int size) const noexcept { return size < 0 ? 0 : size + FLineWidth; }
    int Deviation(int size) const noexcept { return ExtentOf(size) - ExtentOf(FDefaultSize); }
    static std::size_t BlockOf(int index) noexcept { return static_cast<std::size_t>(index) / BlockCells; }
    static int CellOf(int index) noexcept { return index % BlockCells; }
    // The first and last index of a block's cells (the last within int).
    static int FirstCell(std::size_t block) noexcept { return static_cast<int>(block * BlockCells); }
    static int LastCell(std::size_t block) noexcept
    {
        return static_cast<int>(std::min<std::size_t>(block * BlockCells + BlockCells - 1, INT_MAX));
    }
    std::size_t BlockCount() const noexcept { return BlocksFor(FCount); }
    static std::size_t BlocksFor(int count) noexcept
    {
        return (static_cast<std::size_t>(count) + BlockCells - 1) / BlockCells;
    }
    // The sizes of a block, made (all default) when it has none.
    TBlockSizes& SizedBlock(std::size_t block);
    // Sums the deviations of a block's cells again from cell from on.
    void Resum(TBlockSizes& cells, int from) const;
    // The deviations of the cells of a block from its first cell up to cell end.
    std::int64_t BlockDeviation(std::size_t block, int end) const;
    void Rebuild();
    void Add(std::size_t block, std::int64_t delta);
    std::int64_t DeviationSum(std::size_t blocks) const;
    // Cells lo .. hi - 1 take the sizes of the cells after them.
    void ShiftTowardsLow(int lo, int hi);
    // Cells lo + 1 .. hi take the sizes of the cells before them.
    void ShiftTowardsHigh(int lo, int hi);

    int FCount;
    int FDefaultSize;
    int FLineWidth;
    // Empty while all sizes are the default; else a slot per block of
    // BlockCells cells, empty for a block whose cells all have the default.
    std::vector<TBlock> FBlocks;
    // Fenwick tree (1-based) over the blocks' deviations from the default
    // extent; its capacity may exceed the blocks, with zero deviations past them.
    std::vector<std::int64_t> FTree;
};
