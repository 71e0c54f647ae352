// Working memory that a sort of many rows keeps for the next sort. A million
// rows need tens of megabytes of keys and radix arrays; made afresh on every
// sort, a third of the sort's time went in the kernel handing out zeroed
// pages. The blocks are sized by the rows sorted, and whoever holds them
// frees them when its rows go. A sort's order and the rows it moves lie here
// too, and the real rows and moving them, which start once the keys are done
// with, take the keys' blocks: even the first sort touches their pages only
// once, and takes no more of them than it must.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/rtl/LargeArray.h"

namespace grid {

class TSortScratch {
public:
    // One block for each array a column's packed keys use and the order of
    // the rows sorted. The real rows of the order and the arrays of moving
    // the rows share the keys' blocks, done with by then: the places and
    // the heights of the rows lie side by side in the spare keys' block, and
    // the store gathers the rows' new order in the numbers' block once the
    // record of their places has moved. A column that decides only some rows keeps which row each key is for and
    // the order of its keys in blocks of their own.
    enum TBlock {
        sbClass, sbNumber, sbPrefix, sbText, sbKeys, sbSpareKeys, sbSpareRows, sbOrder, sbRowOfSlot, sbSlotOrder,
        BlockCount,
        sbReals = sbSpareRows, sbMoveEntries = sbNumber, sbMovePlacesAndHeights = sbSpareKeys,
        sbMoveShownIndex = sbPrefix, sbMoveShownSource = sbText, sbMoveSlots = sbNumber
    };

    TSortScratch() = default;
    // A copy of the rows starts with no scratch of its own.
    TSortScratch(const TSortScratch&) noexcept {}
    TSortScratch& operator=(const TSortScratch&) noexcept { return *this; }

    // Room for Count values of T in block Which; what it holds is undefined.
    template <typename T> T* Room(TBlock Which, std::size_t Count)
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
        TKept& kept = FBlocks[Which];
        const std::size_t bytes = Count * sizeof(T);
        if (kept.Bytes < bytes) {
            kept.Block = {};
            kept.Block = rtl::TLargeArray<std::byte>(bytes, rtl::TLargePages::Filled);
            kept.Bytes = bytes;
        }
        return reinterpret_cast<T*>(kept.Block.get());
    }
    std::size_t HeldBytes() const noexcept
    {
        std::size_t bytes = 0;
        for (const TKept& kept : FBlocks) bytes += kept.Bytes;
        return bytes;
    }
    // Frees the blocks; while a sort holds them, when it lets them go (an
    // owner's answer may remove rows in the middle of a sort).
    void Release() noexcept
    {
        if (FLeased) FReleaseWhenFree = true;
        else FBlocks = {};
    }

    // The scratch of one sort: the kept one, or a fresh one while another
    // sort holds it (an owner's answer that sorts again).
    class TLease {
    public:
        explicit TLease(TSortScratch& Kept) : FKept(Kept.FLeased ? nullptr : &Kept)
        {
            if (FKept) FKept->FLeased = true;
            else FOwn = std::make_unique<TSortScratch>();
        }
        ~TLease()
        {
            if (!FKept) return;
            FKept->FLeased = false;
            if (std::exchange(FKept->FReleaseWhenFree, false)) FKept->Release();
        }
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        TSortScratch& operator*() const noexcept { return FKept ? *FKept : *FOwn; }

    private:
        TSortScratch* FKept;
        std::unique_ptr<TSortScratch> FOwn;
    };

private:
    struct TKept {
        rtl::TLargeArray<std::byte> Block;
        std::size_t Bytes = 0;
    };
    std::array<TKept, BlockCount> FBlocks;
    bool FLeased = false;
    bool FReleaseWhenFree = false;
};

} // namespace grid
