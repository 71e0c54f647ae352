// A growable array kept in chunks, whose elements never move.
#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <vector>

#include "grid/model/SlotHeap.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

// Growing by one element costs at most one new chunk: the elements already
// there stay where they are, where a vector past its capacity moves every
// one of them (a million row records at once, in the middle of appending a
// row). Elements are default-constructed a chunk at a time; it only grows,
// or is emptied altogether. The first chunks double from a few elements up
// to the chunk size (8, 8, 16 ... 128 for chunks of 256), so that a grid of
// a few rows, of which a workbook may hold thousands, makes room for a few;
// past them every chunk holds ChunkSize, which keeps a million rows' chunk
// list within the cache.
template <class T, std::size_t ChunkBits = 8>
class TChunkedVector {
public:
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;

    std::size_t size() const noexcept { return FSize; }
    bool empty() const noexcept { return FSize == 0; }
    // How many elements the chunks made so far hold.
    std::size_t capacity() const noexcept { return CapacityOf(FChunks.size()); }

    T& operator[](std::size_t Index) noexcept
    {
        const TPlace at = PlaceOf(Index);
        return FChunks[at.Chunk][at.Offset];
    }
    const T& operator[](std::size_t Index) const noexcept
    {
        const TPlace at = PlaceOf(Index);
        return FChunks[at.Chunk][at.Offset];
    }

    T& emplace_back()
    {
        resize(FSize + 1);
        return (*this)[FSize - 1];
    }

    // Grows to Count elements, the new ones as default-constructed; a
    // smaller Count changes nothing.
    void resize(std::size_t Count)
    {
        while (capacity() < Count) FChunks.push_back(NewChunk(SizeOfChunk(FChunks.size())));
        if (Count > FSize) FSize = Count;
    }

    void reserve(std::size_t Count)
    {
        std::size_t chunks = 0;
        while (CapacityOf(chunks) < Count) ++chunks;
        FChunks.reserve(chunks);
    }

    void clear() noexcept
    {
        FChunks.clear();
        FSize = 0;
    }

    template <class Action>
    void ForEach(Action Do)
    {
        for (std::size_t i = 0; i < FSize; ++i) Do((*this)[i]);
    }
    template <class Action>
    void ForEach(Action Do) const
    {
        for (std::size_t i = 0; i < FSize; ++i) Do((*this)[i]);
    }

private:
    // The first chunk holds 2^FirstBits elements; each small chunk after it
    // as many as all before it, up to ChunkSize.
    static constexpr std::size_t FirstBits = ChunkBits < 3 ? ChunkBits : 3;
    static constexpr std::size_t SmallChunks = ChunkBits - FirstBits + 1;

    struct TPlace {
        std::size_t Chunk;
        std::size_t Offset;
    };
    static TPlace PlaceOf(std::size_t Index) noexcept
    {
        if (Index >= ChunkSize) [[likely]]
            return {SmallChunks - 1 + (Index >> ChunkBits), Index & (ChunkSize - 1)};
        const auto chunk = static_cast<std::size_t>(std::bit_width(Index >> FirstBits));
        return {chunk, chunk == 0 ? Index : Index - (std::size_t{1} << (FirstBits + chunk - 1))};
    }
    static constexpr std::size_t SizeOfChunk(std::size_t Chunk) noexcept
    {
        if (Chunk == 0) return std::size_t{1} << FirstBits;
        return Chunk < SmallChunks ? std::size_t{1} << (FirstBits + Chunk - 1) : ChunkSize;
    }
    static constexpr std::size_t CapacityOf(std::size_t Chunks) noexcept
    {
        if (Chunks == 0) return 0;
        if (Chunks <= SmallChunks) return std::size_t{1} << (FirstBits + Chunks - 1);
        return ChunkSize * (Chunks - SmallChunks + 1);
    }

    // Chunks come from the slot heap, as rows' cells do: a million rows'
    // records then lie on a few huge pages.
    static_assert(alignof(T) <= 64, "the slot heap aligns to a cache line at most");
    struct TChunkRelease {
        std::size_t Count = 0;
        void operator()(T* Chunk) const noexcept
        {
            std::destroy_n(Chunk, Count);
            FreeSlots(Chunk, Count * sizeof(T));
        }
    };
    using TChunk = std::unique_ptr<T[], TChunkRelease>;

    static TChunk NewChunk(std::size_t Count)
    {
        T* chunk = static_cast<T*>(AllocateSlots(Count * sizeof(T)));
        rtl::ScopeExit giveBack([&] { FreeSlots(chunk, Count * sizeof(T)); });
        std::uninitialized_value_construct_n(chunk, Count);
        giveBack.Release();
        return TChunk(chunk, TChunkRelease{Count});
    }

    std::vector<TChunk> FChunks;
    std::size_t FSize = 0;
};

} // namespace grid
