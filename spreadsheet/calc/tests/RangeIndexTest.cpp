// The index of rectangles: every rectangle holding a cell is found, whether the
// rectangles came all at once or one by one between questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "spreadsheet/calc/RangeIndex.h"

namespace {

std::vector<int> Holding(TRangeIndex& Index, int Col, int Row)
{
    std::vector<int> found;
    Index.ForEachHolding(Col, Row, [&](int id) { found.push_back(id); });
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<int> HoldingByHand(const std::vector<TGridRect>& Ranges, int Col, int Row)
{
    std::vector<int> found;
    for (size_t k = 0; k < Ranges.size(); ++k)
        if (Ranges[k].Contains(Col, Row)) found.push_back(static_cast<int>(k));
    return found;
}

TEST(RangeIndexTest, FindsWhatASearchOfEveryRangeFinds)
{
    // Narrow and wide rectangles, asked about after each one, after every few and after all.
    for (const int askEvery : {1, 7, 1000}) {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> coord(0, 40);
        TRangeIndex index;
        std::vector<TGridRect> ranges;
        for (int k = 0; k < 300; ++k) {
            const int left = coord(random), top = coord(random);
            const int right = left + (k % 5 == 0 ? 20 : coord(random) % 4), bottom = top + coord(random);
            ranges.push_back({left, top, right, bottom});
            index.Add(ranges.back(), k);
            if (k % askEvery != 0) continue;
            for (int probe = 0; probe < 20; ++probe) {
                const int c = coord(random) + 10, r = coord(random) + 10;
                ASSERT_EQ(Holding(index, c, r), HoldingByHand(ranges, c, r)) << "ask every " << askEvery << ", after " << k;
            }
        }
        for (int c = 0; c < 70; c += 3)
            for (int r = 0; r < 90; r += 3) ASSERT_EQ(Holding(index, c, r), HoldingByHand(ranges, c, r));
        EXPECT_EQ(index.Count(), ranges.size());
        index.Clear();
        EXPECT_TRUE(Holding(index, 10, 10).empty());
    }
}

TEST(RangeIndexTest, RunningTotalRangesEachHoldTheirRows)
{
    // A$1:A1, A$1:A2, ... added one by one, each asked about at once.
    TRangeIndex index;
    for (int r = 0; r < 200; ++r) {
        index.Add({1, 0, 1, r}, r);
        ASSERT_EQ(Holding(index, 1, r), std::vector<int>{r});
    }
    std::vector<int> all(200);
    for (int k = 0; k < 200; ++k) all[static_cast<size_t>(k)] = k;
    EXPECT_EQ(Holding(index, 1, 0), all);
    EXPECT_EQ(Holding(index, 1, 150).size(), 50u);
    EXPECT_TRUE(Holding(index, 0, 5).empty());
}

TEST(RangeIndexTest, APassHandsOutEachRangeOnceAtTheFirstCellItHolds)
{
    // Narrow and wide rectangles; each pass asks cells in its own order, some twice, with the
    // plain question asked in between, and a pass begun anew hands everything out again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 40);
    TRangeIndex index;
    std::vector<TGridRect> ranges;
    for (int k = 0; k < 300; ++k) {
        const int left = coord(random), top = coord(random);
        ranges.push_back({left, top, left + (k % 5 == 0 ? 20 : coord(random) % 4), top + coord(random)});
        index.Add(ranges.back(), k);
    }
    for (int pass = 0; pass < 4; ++pass) {
        index.BeginPass();
        std::vector<bool> handed(ranges.size(), false);
        for (int ask = 0; ask < 120; ++ask) {
            const int c = coord(random) + 5, r = coord(random) + 5;
            std::vector<int> found;
            index.ForEachHoldingOnce(c, r, [&](int id) { found.push_back(id); });
            std::sort(found.begin(), found.end());
            std::vector<int> expected;
            for (const int id : HoldingByHand(ranges, c, r))
                if (!handed[static_cast<size_t>(id)]) expected.push_back(id);
            ASSERT_EQ(found, expected) << "pass " << pass << ", ask " << ask;
            for (const int id : found) handed[static_cast<size_t>(id)] = true;
            ASSERT_EQ(Holding(index, c, r), HoldingByHand(ranges, c, r));
        }
    }
}

} // namespace
