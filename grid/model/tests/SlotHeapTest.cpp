// The slot heap: pieces that never overlap while held, aligned for any cell
// value, and a piece given back serving the next array of its size only.
#include "grid/model/SlotHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

namespace {

struct TPiece {
    unsigned char* At;
    std::size_t Bytes;
    unsigned char Mark;
};

// Takes Count pieces of sizes cycling through rows' arrays and record chunks
// (the last from the general heap), each filled with its own mark.
std::vector<TPiece> TakePieces(int Count, unsigned char FirstMark)
{
    constexpr std::size_t sizes[] = {8, 32, 40, 64, 320, 512, 1000, 4096, grid::MaxSlotPiece, grid::MaxSlotPiece + 64};
    std::vector<TPiece> pieces;
    for (int i = 0; i < Count; ++i) {
        const std::size_t bytes = sizes[static_cast<std::size_t>(i) % std::size(sizes)];
        const auto mark = static_cast<unsigned char>(FirstMark + i);
        auto* at = static_cast<unsigned char*>(grid::AllocateSlots(bytes));
        std::memset(at, mark, bytes);
        pieces.push_back({at, bytes, mark});
    }
    return pieces;
}

// Every piece still holds its own mark in every byte: no other piece was
// carved over it.
void ExpectIntact(const std::vector<TPiece>& Pieces)
{
    for (const TPiece& piece : Pieces) {
        const unsigned char* end = piece.At + piece.Bytes;
        const unsigned char* other = std::find_if(static_cast<const unsigned char*>(piece.At), end, [&piece](unsigned char c) { return c != piece.Mark; });
        ASSERT_EQ(other, end) << "a piece of " << piece.Bytes << " bytes, byte " << (other - piece.At);
    }
}

void GiveBack(const std::vector<TPiece>& Pieces)
{
    for (const TPiece& piece : Pieces) grid::FreeSlots(piece.At, piece.Bytes);
}

} // namespace

// Enough pieces to fill several blocks, some given back and taken again in
// between: none overlaps another, each aligned to 16 bytes, and a piece of
// whole cache lines (a chunk of row records) to a cache line.
TEST(SlotHeap, PiecesHeldAtOnceNeverOverlapAcrossBlocks)
{
    std::vector<TPiece> kept = TakePieces(6'000, 0);
    std::vector<TPiece> passing = TakePieces(2'000, 100);
    GiveBack(passing);
    const std::vector<TPiece> again = TakePieces(2'000, 200);
    for (const TPiece& piece : again) kept.push_back(piece);
    for (const TPiece& piece : kept) {
        const std::size_t align = piece.Bytes % 64 == 0 ? 64 : 16;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.At) % align, 0u) << piece.Bytes << " bytes";
    }
    ExpectIntact(kept);
    GiveBack(kept);
}

TEST(SlotHeap, APieceGivenBackServesTheNextArrayOfItsSizeOnly)
{
    void* small = grid::AllocateSlots(10 * 32);
    grid::FreeSlots(small, 10 * 32);
    void* other = grid::AllocateSlots(16 * 32);
    EXPECT_NE(other, small) << "a wider array does not take a narrower piece";
    void* same = grid::AllocateSlots(10 * 32);
    EXPECT_EQ(same, small);
    grid::FreeSlots(same, 10 * 32);
    grid::FreeSlots(other, 16 * 32);
    grid::FreeSlots(nullptr, 32);
}

// Grids on several threads take and give back pieces at once.
TEST(SlotHeap, ThreadsTakingPiecesAtOnceGetPiecesOfTheirOwn)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int round = 0; round < 20; ++round) {
                const std::vector<TPiece> pieces = TakePieces(500, static_cast<unsigned char>(t * 50));
                ExpectIntact(pieces);
                GiveBack(pieces);
            }
        });
    for (std::thread& thread : threads) thread.join();
}

// Blocks none of whose pieces is held go back to the system, and a block with a piece still
// held stays with it: pieces kept across many blocks keep their marks while the others go, and
// once every piece is given back the heap holds no more than the block it carves from.
TEST(SlotHeap, BlocksWithoutAHeldPieceGoBackToTheSystem)
{
    const std::size_t before = grid::SlotBytesHeld();
    const std::vector<TPiece> pieces = TakePieces(20'000, 0);
    const std::size_t grown = grid::SlotBytesHeld();
    ASSERT_GT(grown, before + (std::size_t{16} << 20));
    std::vector<TPiece> kept, rest;
    for (std::size_t k = 0; k < pieces.size(); ++k) (k % 997 == 0 ? kept : rest).push_back(pieces[k]);
    GiveBack(rest);
    ExpectIntact(kept);
    const std::vector<TPiece> again = TakePieces(3'000, 50);
    ExpectIntact(kept);
    ExpectIntact(again);
    GiveBack(kept);
    GiveBack(again);
    constexpr std::size_t LargestBlock = std::size_t{8} << 20;
    EXPECT_LE(grid::SlotBytesHeld(), before + LargestBlock) << "of " << grown << " bytes held at most";
}
