// Memory for the cell arrays and records of grid rows: pieces of a few sizes carved from large blocks.
#pragma once

#include <cstddef>

namespace grid {

// A grid loading a file makes an array of cells for every row, a million of
// them for a large file, and keeps them with the rows' records. From the
// general heap each fresh page of them costs a page fault when first
// touched, which took most of a load's time; here they are carved one after
// another from blocks that grow to huge pages, so a load touches a few large
// pages instead. A piece given back is kept for the next array of its size,
// and a block none of whose pieces is held goes back to the system once such
// blocks make half the memory held; arrays larger than the largest piece come
// from the general heap. A piece is aligned to 16 bytes, to a cache line when
// its size is a whole number of them. Safe to use from any thread.
void* AllocateSlots(std::size_t Bytes);
// Gives back a piece AllocateSlots made for Bytes (nullptr is passed over).
void FreeSlots(void* Piece, std::size_t Bytes) noexcept;
// The bytes of the blocks the pieces are carved from, held from the system.
std::size_t SlotBytesHeld() noexcept;

// The largest piece carved from the blocks.
inline constexpr std::size_t MaxSlotPiece = std::size_t{16} << 10;

} // namespace grid
