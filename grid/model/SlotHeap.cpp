// Pieces for rows' cell arrays and records: carved in order from growing blocks, kept by size once given back.
#include "grid/model/SlotHeap.h"

#include "platform/rtl/LargeArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
        return piece;
    }

    void Free(void* Piece, std::size_t Bytes) noexcept
    {
        const std::lock_guard<std::mutex> lock(FLock);
        void*& freed = FFreed[Rounded(Bytes) / Granule];
        *static_cast<void**>(Piece) = freed;
        freed = Piece;
    }

private:
    static std::size_t Rounded(std::size_t Bytes) noexcept { return (std::max(Bytes, Granule) + Granule - 1) / Granule * Granule; }

    void NewBlock()
    {
        // What is left of the block before is smaller than the piece asked
        // for and stays unused: at most one piece's size a block. A block is
        // at least a cache line longer than the largest piece, so a piece
        // fits a new block whatever its alignment.
        const std::size_t size = FBlocks.empty() ? FirstBlock : std::min(2 * FBlockSize, LargestBlock);
        FBlocks.emplace_back(size);
        FBlockSize = size;
        FNext = FBlocks.back().get();
        FLeft = size;
    }

    std::mutex FLock;
    std::vector<rtl::TLargeArray<std::byte>> FBlocks;
    std::size_t FBlockSize = 0;
    std::byte* FNext = nullptr;
    std::size_t FLeft = 0;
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
