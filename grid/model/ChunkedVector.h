// A growable array kept in fixed-size chunks, whose elements never move.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace grid {

// Growing by one element costs at most one new chunk: the elements already
// there stay where they are, where a vector past its capacity moves every
// one of them (a million row records at once, in the middle of appending a
// row). Elements are default-constructed a chunk at a time; it only grows,
// or is emptied altogether. A chunk of 256 keeps a small grid's rows small
// and a million rows' chunk list within the cache.
template <class T, std::size_t ChunkBits = 8>
class TChunkedVector {
public:
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;

    std::size_t size() const noexcept { return FSize; }
    bool empty() const noexcept { return FSize == 0; }

    T& operator[](std::size_t Index) noexcept { return FChunks[Index >> ChunkBits][Index & (ChunkSize - 1)]; }
    const T& operator[](std::size_t Index) const noexcept
    {
        return FChunks[Index >> ChunkBits][Index & (ChunkSize - 1)];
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
        while (FChunks.size() * ChunkSize < Count) FChunks.push_back(std::make_unique<T[]>(ChunkSize));
        if (Count > FSize) FSize = Count;
    }

    void reserve(std::size_t Count) { FChunks.reserve((Count + ChunkSize - 1) >> ChunkBits); }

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
    std::vector<std::unique_ptr<T[]>> FChunks;
    std::size_t FSize = 0;
};

} // namespace grid
