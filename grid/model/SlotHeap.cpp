// Pieces for rows' cell arrays and records: carved in order from growing blocks, kept by size once given
// back, blocks that hold none given back to the system.
#include "grid/model/SlotHeap.h"

#include "platform/rtl/LargeArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace grid {

namespace {

// Pieces are whole granules, so that every piece is aligned as any cell value needs.
constexpr std::size_t Granule = 16;
constexpr std::size_t CacheLine = 64;
// Blocks double from a small one, so that a program of a few small grids
// holds little, up to several huge pages each.
constexpr std::size_t FirstBlock = std::size_t{64} << 10;
constexpr std::size_t LargestBlock = std::size_t{8} << 20;
static_assert(FirstBlock >= MaxSlotPiece + CacheLine);

// A block the pieces are carved from, and how many of its pieces are held.
struct TBlock {
    explicit TBlock(std::size_t ASize) : Memory(ASize), Size(ASize) {}
    rtl::TLargeArray<std::byte> Memory;
    std::size_t Size;
    std::size_t Held = 0;
};

class TSlotHeap {
public:
    void* Allocate(std::size_t Bytes)
    {
        const std::size_t size = Rounded(Bytes);
        const std::lock_guard<std::mutex> lock(FLock);
        void*& freed = FFreed[size / Granule];
        if (freed) {
            void* piece = freed;
            freed = *static_cast<void**>(piece);
            Take(BlockOf(piece));
            return piece;
        }
        // Pieces of one size share their alignment, so a piece given back
        // serves any later request of its size.
        const std::size_t align = size % CacheLine == 0 ? CacheLine : Granule;
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(FNext) % align) % align;
        if (FLeft < pad + size) {
            NewBlock();
            pad = (align - reinterpret_cast<std::uintptr_t>(FNext) % align) % align;
        }
        void* piece = FNext + pad;
        FNext += pad + size;
        FLeft -= pad + size;
        Take(*FCurrent);
        return piece;
    }

    void Free(void* Piece, std::size_t Bytes) noexcept
    {
        const std::lock_guard<std::mutex> lock(FLock);
        void*& freed = FFreed[Rounded(Bytes) / Granule];
        *static_cast<void**>(Piece) = freed;
        freed = Piece;
        TBlock& block = BlockOf(Piece);
        if (--block.Held == 0 && &block != FCurrent) CountEmpty(block);
    }

    std::size_t HeldBytes() noexcept
    {
        const std::lock_guard<std::mutex> lock(FLock);
        return FHeldBytes;
    }

private:
    static std::size_t Rounded(std::size_t Bytes) noexcept { return (std::max(Bytes, Granule) + Granule - 1) / Granule * Granule; }

    // The block a held or given-back piece lies in.
    TBlock& BlockOf(const void* Piece) noexcept
    {
        const auto at = static_cast<const std::byte*>(Piece);
        const auto after = std::upper_bound(FBlocks.begin(), FBlocks.end(), at,
                                            [](const std::byte* A, const std::unique_ptr<TBlock>& B) { return A < B->Memory.get(); });
        return **std::prev(after);
    }

    // An empty block taken from again is no longer counted as empty.
    void Take(TBlock& Block) noexcept
    {
        if (Block.Held++ == 0 && &Block != FCurrent) FEmptyBytes -= Block.Size;
    }

    // Once empty blocks make half the memory held, they go back to the system: the pieces
    // given back in them leave their lists first. Each pass frees at least half of what is held,
    // so the passes cost no more than the pieces given back, however memory is used.
    void CountEmpty(const TBlock& Block) noexcept
    {
        FEmptyBytes += Block.Size;
        if (2 * FEmptyBytes < FHeldBytes) return;
        const auto empty = [this](const TBlock& B) { return B.Held == 0 && &B != FCurrent; };
        for (void*& list : FFreed)
            for (void** link = &list; *link;) {
                if (empty(BlockOf(*link))) *link = *static_cast<void**>(*link);
                else link = static_cast<void**>(*link);
            }
        std::erase_if(FBlocks, [&](const std::unique_ptr<TBlock>& B) {
            if (!empty(*B)) return false;
            FHeldBytes -= B->Size;
            return true;
        });
        FEmptyBytes = 0;
    }

    void NewBlock()
    {
        // What is left of the block before is smaller than the piece asked
        // for and stays unused: at most one piece's size a block. A block is
        // at least a cache line longer than the largest piece, so a piece
        // fits a new block whatever its alignment.
        const std::size_t size = FBlocks.empty() ? FirstBlock : std::min(2 * FBlockSize, LargestBlock);
        auto block = std::make_unique<TBlock>(size);
        TBlock* before = FCurrent;
        FCurrent = block.get();
        FNext = block->Memory.get();
        FLeft = size;
        FBlockSize = size;
        FHeldBytes += size;
        // The blocks in the order of their addresses, for the block of a piece.
        FBlocks.insert(std::upper_bound(FBlocks.begin(), FBlocks.end(), FNext,
                                        [](const std::byte* A, const std::unique_ptr<TBlock>& B) { return A < B->Memory.get(); }),
                       std::move(block));
        if (before && before->Held == 0) CountEmpty(*before);
    }

    std::mutex FLock;
    std::vector<std::unique_ptr<TBlock>> FBlocks;
    TBlock* FCurrent = nullptr;
    std::size_t FBlockSize = 0;
    std::byte* FNext = nullptr;
    std::size_t FLeft = 0;
    // The bytes of all blocks, and of the blocks that hold no piece (the one carved from aside).
    std::size_t FHeldBytes = 0;
    std::size_t FEmptyBytes = 0;
    // The pieces given back, a list per size, linked through their first bytes.
    std::array<void*, MaxSlotPiece / Granule + 1> FFreed{};
};

// Never destroyed: rows held by static objects give their pieces back after
// every other static object may have gone.
TSlotHeap& Heap()
{
    static union TKept {
        TKept() : Heap() {}
        ~TKept() {}
        TSlotHeap Heap;
    } kept;
    return kept.Heap;
}

} // namespace

void* AllocateSlots(std::size_t Bytes)
{
    if (Bytes > MaxSlotPiece) return ::operator new(Bytes, std::align_val_t{CacheLine});
    return Heap().Allocate(Bytes);
}

std::size_t SlotBytesHeld() noexcept { return Heap().HeldBytes(); }

void FreeSlots(void* Piece, std::size_t Bytes) noexcept
{
    if (!Piece) return;
    if (Bytes > MaxSlotPiece) {
        ::operator delete(Piece, std::align_val_t{CacheLine});
        return;
    }
    Heap().Free(Piece, Bytes);
}

} // namespace grid
