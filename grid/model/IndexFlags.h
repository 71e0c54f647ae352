// One flag per row or column index that remembers the order the flags were
// set in: the grid's modified, disabled and selected rows and columns. Every
// operation is linear or better in the grid's size.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace grid {

// One flag per index, grown on demand with cleared flags.
class TIndexFlags {
public:
    // False beyond the end.
    bool Get(int Index) const noexcept;
    // Grows the list to Index + 1 entries; true when the flag changed.
    bool Set(int Index, bool Value);
    int Size() const noexcept { return static_cast<int>(FStamps.size()); }
    // Grows the list to at least Count entries.
    void Grow(int Count);
    int FlaggedCount() const noexcept { return FFlagged; }
    // The flagged indexes below Limit.
    int FlaggedBelow(int Limit) const;
    // The flagged indexes, in the order they were flagged.
    const std::vector<int>& InFlagOrder() const;
    // The flagged indexes, ascending.
    std::vector<int> Flagged() const;
    void Clear();
    // Removes Count entries from Index on; the later flags move down.
    void Remove(int Index, int Count);
    // Removes the entries at the given ascending indexes in one pass.
    void RemoveEach(const std::vector<int>& Indexes);
    // Inserts Count cleared entries before Index (only inside the list).
    void Insert(int Index, int Count);
    // Moves the flags with rows put in a new order: afterwards Places[k]
    // holds the flag (and its place in the flag order) of Places[Source[k]].
    void Reorder(std::span<const int> Places, std::span<const int> Source);

private:
    void Changed() noexcept { FOrderValid = false; }

    // The time a flag was set, 0 when cleared.
    std::vector<std::uint64_t> FStamps;
    std::uint64_t FNextStamp = 1;
    int FFlagged = 0;
    mutable std::vector<int> FOrder;
    mutable bool FOrderValid = true;
};

} // namespace grid
