// The slot heap: pieces that never overlap while held, aligned for any cell
// value, and a piece given back serving the next array of its size only.
#include "grid/model/SlotHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct TPiece {
    unsigned char* At;
    std::size_t Bytes;
    unsigned char Mark;
};

// Takes Count pieces of sizes cycling through 8 .. MaxSlotPiece + 64 (the
// last ones from the general heap), each filled with its own mark.
std::vector<TPiece> TakePieces(int Count, unsigned char FirstMark)
{
    std::vector<TPiece> pieces;
    for (int i = 0; i < Count; ++i) {
        const std::size_t bytes = 8 + static_cast<std::size_t>(i * 40) % (grid::MaxSlotPiece + 64);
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

// Enough pieces to fill several blocks, half given back and taken again in
// between: none overlaps another, each aligned to 16 bytes.
TEST(SlotHeap, PiecesHeldAtOnceNeverOverlapAcrossBlocks)
{
    std::vector<TPiece> kept = TakePieces(20'000, 0);
    std::vector<TPiece> passing = TakePieces(5'000, 100);
    GiveBack(passing);
    const std::vector<TPiece> again = TakePieces(5'000, 200);
    for (const TPiece& piece : again) kept.push_back(piece);
    for (const TPiece& piece : kept)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.At) % 16, 0u) << piece.Bytes << " bytes";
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
