// Packed keys sort as a stable sort with the key comparison does, both
// below and above the size where radix passes take over, and report the
// runs of equal keys.
#include "grid/model/PackedSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct TKeyCase {
    grid::TSortKey Key;
    int BlankOrder = 0;
};

// Keys that meet at every field: ranks, equal numbers, 0 and -0, negative
// numbers, texts sharing eight-byte prefixes, trailing zero bytes, blanks.
// The texts drawn from: those that fit a prefix, then longer ones, then one
// ending in a zero byte.
enum TTexts { tsShort = 6, tsLong = 8, tsZeroByte = 9 };

std::vector<TKeyCase> RandomKeyCases(std::size_t Count, TTexts Texts, unsigned Seed)
{
    static const char* const texts[] = {"", "a", "ab", "B", "b", "abcdefgh", "abcdefghi", "abcdefghj"};
    static const double numbers[] = {0.0, -0.0, 1.5, -1.5, 1e300, -1e-300, 42, 42.000000000000007};
    std::mt19937 random(Seed);
    std::vector<TKeyCase> keys(Count);
    for (TKeyCase& k : keys) {
        k.Key.Rank = static_cast<int>(random() % 3);
        k.Key.Number = numbers[random() % std::size(numbers)];
        const std::size_t t = random() % Texts;
        k.Key.Text = t < std::size(texts) ? std::string(texts[t]) : std::string("abcdefgh\0", 9);
        k.Key.Blank = k.Key.Text.empty() && random() % 2;
        k.BlankOrder = k.Key.Blank ? (Seed % 2 ? 1 : -1) : 0;
    }
    return keys;
}

TEST(PackedSort, OrdersAndTiesAsAStableSortWithTheKeyComparison)
{
    // With the first half of the keys all alike, each field holds one value
    // for a while before the rows differ. Every case sorts in the memory the
    // one before it left its keys in, as the sorts of one grid do.
    grid::TSortScratch scratch;
    for (bool alikeFirstHalf : {false, true})
    for (std::size_t count : {std::size_t{40}, std::size_t{3000}})
        for (TTexts texts : {tsShort, tsLong, tsZeroByte})
            for (bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message() << count << " texts " << texts << (descending ? " descending" : "")
                                                << (alikeFirstHalf ? " first half alike" : ""));
                std::vector<TKeyCase> keys = RandomKeyCases(count, texts, static_cast<unsigned>(count) + descending);
                if (alikeFirstHalf) std::fill(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count / 2), keys[count / 2]);
                grid::TPackedSortKeys packed(count, descending, scratch);
                for (std::uint32_t i = 0; i < count; ++i)
                    packed.Set(i, grid::RefOf(keys[i].Key), keys[i].BlankOrder);
                const auto compare = [&](std::uint32_t a, std::uint32_t b) {
                    if (keys[a].BlankOrder != keys[b].BlankOrder) return keys[a].BlankOrder < keys[b].BlankOrder ? -1 : 1;
                    const int c = grid::CompareSortKeys(grid::RefOf(keys[a].Key), grid::RefOf(keys[b].Key));
                    return descending ? -c : c;
                };
                std::vector<std::uint32_t> expected(count);
                std::iota(expected.begin(), expected.end(), 0u);
                std::stable_sort(expected.begin(), expected.end(), [&](auto a, auto b) { return compare(a, b) < 0; });
                std::vector<grid::TSortRun> expectedTies;
                for (std::size_t b = 0; b < count;) {
                    std::size_t e = b + 1;
                    while (e < count && compare(expected[b], expected[e]) == 0) ++e;
                    if (e - b > 1) expectedTies.push_back({b, e});
                    b = e;
                }

                // Sorted as the middle part of a longer order, as the runs of a
                // tie-breaking column are.
                std::vector<std::uint32_t> order(count + 2);
                order.front() = order.back() = 99999;
                std::iota(order.begin() + 1, order.end() - 1, 0u);
                std::vector<grid::TSortRun> ties;
                packed.Sort(order, {1, count + 1}, ties);
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), order.begin() + 1));
                EXPECT_EQ(order.front(), 99999u);
                EXPECT_EQ(order.back(), 99999u);
                ASSERT_EQ(ties.size(), expectedTies.size());
                for (std::size_t i = 0; i < ties.size(); ++i) {
                    EXPECT_EQ(ties[i].Begin, expectedTies[i].Begin + 1);
                    EXPECT_EQ(ties[i].End, expectedTies[i].End + 1);
                }
            }
}

// Keys that differ in one field alone, the others shared by every row.
enum TOneField { ofNumber, ofShortText, ofRank };

std::vector<TKeyCase> OneFieldKeys(std::size_t Count, TOneField Field, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::vector<TKeyCase> keys(Count);
    for (TKeyCase& k : keys) {
        // Few values, so that many keys tie.
        const auto value = random() % 700;
        switch (Field) {
        case ofNumber: k.Key.Number = value * (value % 2 ? -0.25 : 1e10); break;
        case ofShortText: k.Key.Text = std::to_string(value * 7919); break;
        case ofRank: k.Key.Rank = static_cast<int>(value % 8); break;
        }
    }
    return keys;
}

TEST(PackedSort, RunsDecidedByOneFieldSortAsAStableSortAndKeepTheOtherRunsKeys)
{
    // The rows in a shuffled order, sorted as one run of every row or as two
    // runs of half the rows each, the first holding the rows of the second
    // half: a run must not write over the keys of rows of the other.
    grid::TSortScratch scratch;
    constexpr std::size_t count = 3000;
    for (TOneField field : {ofNumber, ofShortText, ofRank})
        for (bool halves : {false, true})
            for (bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message() << "field " << field << (halves ? " two runs" : " one run")
                                                << (descending ? " descending" : ""));
                const std::vector<TKeyCase> keys = OneFieldKeys(count, field, field * 4 + halves * 2 + descending);
                grid::TPackedSortKeys packed(count, descending, scratch);
                for (std::uint32_t i = 0; i < count; ++i) packed.Set(i, grid::RefOf(keys[i].Key), 0);
                std::vector<std::uint32_t> order(count);
                std::iota(order.begin(), order.end(), 0u);
                std::shuffle(order.begin(), order.end(), std::mt19937(5));
                if (halves) std::stable_partition(order.begin(), order.end(), [](std::uint32_t row) { return row >= count / 2; });
                std::vector<std::uint32_t> expected = order;
                std::vector<grid::TSortRun> runs{{0, count}};
                if (halves) runs = {{0, count / 2}, {count / 2, count}};
                const auto compare = [&](std::uint32_t a, std::uint32_t b) {
                    const int c = grid::CompareSortKeys(grid::RefOf(keys[a].Key), grid::RefOf(keys[b].Key));
                    return descending ? -c : c;
                };
                std::vector<grid::TSortRun> expectedTies;
                for (const grid::TSortRun& run : runs) {
                    const auto begin = expected.begin() + static_cast<std::ptrdiff_t>(run.Begin);
                    const auto end = expected.begin() + static_cast<std::ptrdiff_t>(run.End);
                    std::stable_sort(begin, end, [&](auto a, auto b) { return compare(a, b) < 0; });
                    for (std::size_t b = run.Begin; b < run.End;) {
                        std::size_t e = b + 1;
                        while (e < run.End && compare(expected[b], expected[e]) == 0) ++e;
                        if (e - b > 1) expectedTies.push_back({b, e});
                        b = e;
                    }
                }

                std::vector<grid::TSortRun> ties;
                for (const grid::TSortRun& run : runs) packed.Sort(order, run, ties);
                EXPECT_EQ(order, expected);
                ASSERT_EQ(ties.size(), expectedTies.size());
                for (std::size_t i = 0; i < ties.size(); ++i) {
                    EXPECT_EQ(ties[i].Begin, expectedTies[i].Begin);
                    EXPECT_EQ(ties[i].End, expectedTies[i].End);
                }
            }
}

} // namespace
