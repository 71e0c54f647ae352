// Index flags that remember the order they were set in.
#include "grid/model/IndexFlags.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace grid {

bool TIndexFlags::Get(int Index) const noexcept
{
    return Index >= 0 && Index < Size() && FStamps[static_cast<std::size_t>(Index)] != 0;
}

void TIndexFlags::Grow(int Count)
{
    // The list never shrinks here, and new entries get stamp 0, so neither the flag count nor the
    // cached order changes.
    if (Count > Size()) FStamps.resize(static_cast<std::size_t>(Count), 0);
}

bool TIndexFlags::Set(int Index, bool Value)
{
    if (Index < 0) return false;
    // Clearing grows the list as well: Set(9, false) on an empty list returns false but leaves ten
    // entries.
    Grow(Index + 1);
    std::uint64_t& stamp = FStamps[static_cast<std::size_t>(Index)];
    // Setting a flag that is already set keeps its old stamp, and so its place in the order.
    if ((stamp != 0) == Value) return false;
    if (Value) {
        stamp = FNextStamp++;
        ++FFlagged;
        // The newest flag comes last, so a valid order only grows.
        if (FOrderValid) FOrder.push_back(Index);
    } else {
        stamp = 0;
        --FFlagged;
        Changed();
    }
    return true;
}

int TIndexFlags::FlaggedBelow(int Limit) const
{
    // The clamp makes a negative Limit count nothing and a Limit past the end count the whole
    // list.
    const auto end = FStamps.begin() + std::clamp(Limit, 0, Size());
    return static_cast<int>(std::count_if(FStamps.begin(), end, [](std::uint64_t s) { return s != 0; }));
}

// Rebuilds the cached order only when a change has made it stale, by sorting the flagged indexes
// by stamp. Flagging 5, 2 and 9 and then clearing 2 leaves stamps 1 and 3, which gives 5, 9. The
// reference is to the cache itself, so later changes to the flags show through it.
const std::vector<int>& TIndexFlags::InFlagOrder() const
{
    if (!FOrderValid) {
        std::vector<std::pair<std::uint64_t, int>> stamped;
        stamped.reserve(static_cast<std::size_t>(FFlagged));
        for (int i = 0; i < Size(); ++i)
            if (const std::uint64_t s = FStamps[static_cast<std::size_t>(i)]) stamped.emplace_back(s, i);
        std::sort(stamped.begin(), stamped.end());
        FOrder.clear();
        for (const auto& entry : stamped) FOrder.push_back(entry.second);
        FOrderValid = true;
    }
    return FOrder;
}

std::vector<int> TIndexFlags::Flagged() const
{
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(FFlagged));
    for (int i = 0; i < Size(); ++i)
        if (FStamps[static_cast<std::size_t>(i)] != 0) result.push_back(i);
    return result;
}

void TIndexFlags::Clear()
{
    // FNextStamp runs on, and an empty order is valid for an empty list, so the next Set can
    // append to it straight away.
    FStamps.clear();
    FFlagged = 0;
    FOrder.clear();
    FOrderValid = true;
}

void TIndexFlags::Remove(int Index, int Count)
{
    if (Index < 0 || Index >= Size() || Count < 1) return;
    const auto first = FStamps.begin() + Index;
    const auto last = FStamps.begin() + std::min(Size(), Index + Count);
    // Counted before the erase, which drops the stamps and invalidates both iterators.
    FFlagged -= static_cast<int>(std::count_if(first, last, [](std::uint64_t s) { return s != 0; }));
    FStamps.erase(first, last);
    Changed();
}

void TIndexFlags::RemoveEach(const std::vector<int>& Indexes)
{
    if (Indexes.empty()) return;
    std::size_t next = 0, kept = 0;
    for (std::size_t i = 0; i < FStamps.size(); ++i) {
        while (next < Indexes.size() && Indexes[next] < static_cast<int>(i)) ++next;
        if (next < Indexes.size() && Indexes[next] == static_cast<int>(i)) {
            if (FStamps[i] != 0) --FFlagged;
            continue;
        }
        // kept never passes i, so compacting in place overwrites no stamp still to be read.
        FStamps[kept++] = FStamps[i];
    }
    FStamps.resize(kept);
    Changed();
}

void TIndexFlags::Insert(int Index, int Count)
{
    if (Index < 0 || Index >= Size() || Count < 1) return;
    FStamps.insert(FStamps.begin() + Index, static_cast<std::size_t>(Count), 0);
    Changed();
}

// With Places {4, 7, 9} and Source {2, 0, 1}, row 4 takes the stamp of 9, 7 that of 4 and 9 that
// of 7. FFlagged is not recounted, so Source must be a permutation and Places free of repeats.
void TIndexFlags::Reorder(std::span<const int> Places, std::span<const int> Source)
{
    if (FFlagged == 0 || Places.size() != Source.size()) return;
    const auto stampAt = [&](int Index) {
        return Index >= 0 && Index < Size() ? FStamps[static_cast<std::size_t>(Index)] : std::uint64_t{0};
    };
    // All stamps are read before one is written, because the same rows are both source and target.
    std::vector<std::uint64_t> moved(Places.size());
    bool any = false;
    for (std::size_t k = 0; k < Places.size(); ++k) {
        // A negative Source becomes a huge unsigned value, fails the bound below and yields a
        // cleared flag.
        const auto from = static_cast<std::size_t>(Source[k]);
        moved[k] = from < Places.size() ? stampAt(Places[from]) : 0;
        any = any || moved[k] != 0;
    }
    if (!any) return;
    for (std::size_t k = 0; k < Places.size(); ++k)
        if (Places[k] >= 0 && (moved[k] != 0 || Places[k] < Size())) {
            Grow(Places[k] + 1);
            FStamps[static_cast<std::size_t>(Places[k])] = moved[k];
        }
    Changed();
}

} // namespace grid
