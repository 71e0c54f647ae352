// Column and row sizes with logarithmic position queries. Sizes are held by
// blocks of cells, and only by the blocks where a cell left the default: an
// axis of millions of rows with one tall row costs one block.
#include "platform/ui/grids/GridAxis.h"

#include <algorithm>
#include <bit>

#include "platform/rtl/Exceptions.h"

void TGridAxis::RangeError(int index)
{
    throw EListError("Grid index out of range (" + std::to_string(index) + ")");
}

namespace {

std::size_t LowBit(std::size_t i) noexcept { return i & (~i + 1); }

} // namespace

TGridAxis::TGridAxis(int count, int defaultSize, int lineWidth)
    : FCount(std::max(count, 0)), FDefaultSize(defaultSize), FLineWidth(std::max(lineWidth, 0))
{
}

std::size_t TGridAxis::SizedBlocks() const noexcept
{
    return static_cast<std::size_t>(std::count_if(FBlocks.begin(), FBlocks.end(), [](const TBlock& b) { return b != nullptr; }));
}

void TGridAxis::SetCount(int count)
{
    count = std::max(count, 0);
    if (count == FCount) return;
    if (FBlocks.empty()) {
        FCount = count;
        return;
    }
    if (count < FCount) {
        // Cells that leave go back to the default, so that the tree past the
        // count stays all zero and cells that come back get the default.
        const std::size_t kept = BlocksFor(count);
        for (std::size_t b = kept; b < FBlocks.size(); ++b)
            if (FBlocks[b]) Add(b, -BlockDeviation(b, BlockCells));
        FBlocks.resize(kept);
        if (CellOf(count) != 0 && FBlocks[kept - 1]) {
            TBlockSizes& cells = *FBlocks[kept - 1];
            for (int c = CellOf(count); c < BlockCells; ++c) {
                if (const int d = Deviation(cells.Sizes[c])) Add(kept - 1, -d);
                cells.Sizes[c] = FDefaultSize;
            }
            Resum(cells, CellOf(count));
        }
    }
    FCount = count;
    FBlocks.resize(BlockCount());
    if (FBlocks.size() + 1 > FTree.size()) Rebuild();
}

void TGridAxis::SetDefaultSize(int size)
{
    FDefaultSize = size;
    FBlocks.clear();
    FTree.clear();
}

void TGridAxis::SetLineWidth(int width)
{
    FLineWidth = std::max(width, 0);
    if (!FBlocks.empty()) Rebuild();
}

void TGridAxis::SetSize(int index, int size)
{
    if (index < 0 || index >= FCount) RangeError(index);
    if (FBlocks.empty()) {
        if (size == FDefaultSize) return;
        FBlocks.resize(BlockCount());
        Rebuild();
    }
    const std::size_t block = BlockOf(index);
    if (!FBlocks[block] && size == FDefaultSize) return;
    TBlockSizes& cells = SizedBlock(block);
    int& slot = cells.Sizes[CellOf(index)];
    const int d = Deviation(size) - Deviation(slot);
    slot = size;
    if (d == 0) return;
    Add(block, d);
    Resum(cells, CellOf(index));
}

TGridAxis::TBlockSizes& TGridAxis::SizedBlock(std::size_t block)
{
    TBlock& cells = FBlocks[block];
    if (!cells) {
        cells = std::make_unique<TBlockSizes>();
        std::fill_n(cells->Sizes, BlockCells, FDefaultSize);
        std::fill_n(cells->Before, BlockCells + 1, 0);
    }
    return *cells;
}

void TGridAxis::Resum(TBlockSizes& cells, int from) const
{
    for (int c = from; c < BlockCells; ++c) cells.Before[c + 1] = cells.Before[c] + Deviation(cells.Sizes[c]);
}

std::int64_t TGridAxis::BlockDeviation(std::size_t block, int end) const
{
    const TBlock& cells = FBlocks[block];
    return cells ? cells->Before[end] : 0;
}

void TGridAxis::Rebuild()
{
    // Capacity to the next power of two so that repeated growth by one stays
    // amortised O(log n).
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(FBlocks.size(), 1));
    FTree.assign(capacity + 1, 0);
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        if (FBlocks[b]) Resum(*FBlocks[b], 0);
        FTree[b + 1] = BlockDeviation(b, BlockCells);
    }
    for (std::size_t i = 1; i <= capacity; ++i)
        if (const std::size_t parent = i + LowBit(i); parent <= capacity) FTree[parent] += FTree[i];
}

void TGridAxis::Add(std::size_t block, std::int64_t delta)
{
    for (std::size_t i = block + 1; i < FTree.size(); i += LowBit(i)) FTree[i] += delta;
}

std::int64_t TGridAxis::DeviationSum(std::size_t blocks) const
{
    std::int64_t sum = 0;
    for (std::size_t i = blocks; i > 0; i -= LowBit(i)) sum += FTree[i];
    return sum;
}

std::int64_t TGridAxis::Offset(int index) const
{
    if (index < 0 || index > FCount) RangeError(index);
    const std::int64_t base = static_cast<std::int64_t>(index) * ExtentOf(FDefaultSize);
    if (FBlocks.empty()) return base;
    const std::size_t block = BlockOf(index);
    const std::int64_t inBlock = block < FBlocks.size() ? BlockDeviation(block, CellOf(index)) : 0;
    return base + DeviationSum(block) + inBlock;
}

int TGridAxis::IndexAt(std::int64_t pos) const
{
    if (pos < 0) return -1;
    const std::int64_t unit = ExtentOf(FDefaultSize);
    if (FBlocks.empty()) {
        if (unit == 0) return FCount;
        return static_cast<int>(std::min<std::int64_t>(pos / unit, FCount));
    }
    // Descend the tree: find the most blocks whose total extent stays <= pos,
    // then the most cells of the next block. The cell after them holds pos;
    // hidden cells (extent 0) are passed over, so the answer is always a cell
    // that takes room.
    std::size_t blocks = 0;
    std::int64_t left = pos;
    for (std::size_t step = FTree.size() - 1; step > 0; step >>= 1) {
        const std::size_t next = blocks + step;
        if (next >= FTree.size()) continue;
        const std::int64_t extent = static_cast<std::int64_t>(step) * BlockCells * unit + FTree[next];
        if (extent <= left) {
            blocks = next;
            left -= extent;
        }
    }
    std::size_t at = blocks * BlockCells;
    if (blocks < FBlocks.size()) {
        const TBlockSizes* cells = FBlocks[blocks].get();
        for (int c = 0; c < BlockCells; ++c, ++at) {
            const std::int64_t extent = cells ? ExtentOf(cells->Sizes[c]) : unit;
            if (extent > left) break;
            left -= extent;
        }
    }
    return static_cast<int>(std::min<std::size_t>(at, static_cast<std::size_t>(FCount)));
}

void TGridAxis::ShiftTowardsLow(int lo, int hi)
{
    for (std::size_t block = BlockOf(lo); block <= BlockOf(hi); ++block) {
        const int start = std::max(lo, FirstCell(block));
        const int end = std::min(hi, LastCell(block) + 1);
        if (start >= end) continue;
        // A block of defaults stays one unless the size coming in from the
        // block after it differs.
        if (!FBlocks[block] && Size(end) == FDefaultSize) continue;
        std::int64_t delta = 0;
        TBlockSizes& cells = SizedBlock(block);
        for (int i = start; i < end; ++i) {
            const int size = Size(i + 1);
            int& slot = cells.Sizes[CellOf(i)];
            delta += Deviation(size) - Deviation(slot);
            slot = size;
        }
        Resum(cells, CellOf(start));
        if (delta != 0) Add(block, delta);
    }
}

void TGridAxis::ShiftTowardsHigh(int lo, int hi)
{
    for (std::size_t block = BlockOf(hi) + 1; block-- > BlockOf(lo);) {
        const int start = std::max(lo + 1, FirstCell(block));
        const int end = std::min(hi, LastCell(block)) + 1;
        if (start >= end) continue;
        if (!FBlocks[block] && Size(start - 1) == FDefaultSize) continue;
        std::int64_t delta = 0;
        TBlockSizes& cells = SizedBlock(block);
        for (int i = end - 1; i >= start; --i) {
            const int size = Size(i - 1);
            int& slot = cells.Sizes[CellOf(i)];
            delta += Deviation(size) - Deviation(slot);
            slot = size;
        }
        Resum(cells, CellOf(start));
        if (delta != 0) Add(block, delta);
    }
}

void TGridAxis::Move(int from, int to)
{
    if (from < 0 || from >= FCount) RangeError(from);
    if (to < 0 || to >= FCount) RangeError(to);
    if (from == to || FBlocks.empty()) return;
    const int moved = Size(from);
    if (from < to) ShiftTowardsLow(from, to);
    else ShiftTowardsHigh(to, from);
    SetSize(to, moved);
}
