// The memory sorts keep: a sort that starts inside another gets its own;
// rows going free it, but only once a sort holding it is done.
#include "grid/model/RowStore.h"
#include "grid/model/SortScratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using grid::TSortScratch;

TEST(SortScratch, ASortInsideAnotherGetsMemoryOfItsOwn)
{
    TSortScratch kept;
    const TSortScratch::TLease outer(kept);
    std::uint64_t* outerKeys = (*outer).Room<std::uint64_t>(TSortScratch::sbNumber, 1000);
    EXPECT_EQ(&*outer, &kept);
    {
        const TSortScratch::TLease inner(kept);
        EXPECT_NE(&*inner, &kept);
        EXPECT_NE((*inner).Room<std::uint64_t>(TSortScratch::sbNumber, 1000), outerKeys);
    }
    // The inner sort's end leaves the outer one holding the kept memory.
    const TSortScratch::TLease third(kept);
    EXPECT_NE(&*third, &kept);
}

TEST(SortScratch, ReleasedWhileHeldStaysUntilTheSortEnds)
{
    TSortScratch kept;
    {
        const TSortScratch::TLease lease(kept);
        std::uint64_t* keys = (*lease).Room<std::uint64_t>(TSortScratch::sbNumber, 1000);
        kept.Release();
        EXPECT_EQ(kept.HeldBytes(), 8000u);
        EXPECT_EQ((*lease).Room<std::uint64_t>(TSortScratch::sbNumber, 1000), keys);
    }
    EXPECT_EQ(kept.HeldBytes(), 0u);
}

TEST(SortScratch, RowsGoingFreeIt)
{
    const std::function<void(grid::TRowStore&)> cases[] = {
        [](grid::TRowStore& rows) { rows.SetShownCount(5); },
        [](grid::TRowStore& rows) { (void)rows.RemoveRows(2, 4, [](int, bool) { return true; }); },
        [](grid::TRowStore& rows) { rows.Clear(); },
    };
    for (const auto& shrink : cases) {
        grid::TRowStore rows;
        rows.SetShownCount(10);
        (void)rows.SortScratch().Room<std::uint64_t>(TSortScratch::sbNumber, 10);
        rows.SetShownCount(20);
        EXPECT_EQ(rows.SortScratch().HeldBytes(), 80u) << "growing keeps it";
        shrink(rows);
        EXPECT_EQ(rows.SortScratch().HeldBytes(), 0u);
    }
}
