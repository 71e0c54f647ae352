/*
 * Keeps each cell under a 64-bit key with a rising stamp, beside a list of the cells in stamp
 * order. Adding extends the list while it is current; removing only marks it stale, and the next
 * indexed read rebuilds it.
 */
#include "grid/model/SelectionSets.h"

#include <algorithm>
#include <utility>

namespace grid {

std::uint64_t TCellSet::Key(int ACol, int ARow) noexcept
{
    // Going through 32 unsigned bits keeps a negative column's sign out of the row half; column 2,
    // row 1 gives 0x100000002.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ARow)) << 32) | static_cast<std::uint32_t>(ACol);
}

bool TCellSet::Contains(int ACol, int ARow) const { return FStamps.contains(Key(ACol, ARow)); }

bool TCellSet::Add(int ACol, int ARow)
{
    // A cell already present keeps its first stamp, and so its place.
    if (!FStamps.try_emplace(Key(ACol, ARow), FNextStamp).second) return false;
    ++FNextStamp;
    if (FOrderValid) FOrder.push_back({ACol, ARow});
    return true;
}

bool TCellSet::Remove(int ACol, int ARow)
{
    if (FStamps.erase(Key(ACol, ARow)) == 0) return false;
    FOrderValid = false;
    return true;
}

TPoint TCellSet::Item(int Index) const
{
    if (Index < 0 || Index >= Count()) return {-1, -1};
    if (!FOrderValid) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> stamped;
        stamped.reserve(FStamps.size());
        for (const auto& [key, stamp] : FStamps) stamped.emplace_back(stamp, key);
        // Stamps are unique and alone decide the order: with stamps 1, 2, 3 and the second cell
        // removed, index 1 is the cell stamped 3.
        std::sort(stamped.begin(), stamped.end());
        FOrder.clear();
        for (const auto& entry : stamped)
            FOrder.push_back({static_cast<int>(static_cast<std::uint32_t>(entry.second)),
                              static_cast<int>(static_cast<std::uint32_t>(entry.second >> 32))});
        FOrderValid = true;
    }
    return FOrder[static_cast<std::size_t>(Index)];
}

void TCellSet::Clear()
{
    FStamps.clear();
    FOrder.clear();
    FOrderValid = true;
}

} // namespace grid
