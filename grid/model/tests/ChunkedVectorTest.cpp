// The chunked array: elements keep their place and their values as it grows
// across chunk boundaries, and new ones start empty.
#include "grid/model/ChunkedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using grid::TChunkedVector;

namespace {

// Four elements a chunk, so that a few elements cross several boundaries.
using TSmallChunks = TChunkedVector<std::string, 2>;

TEST(ChunkedVectorTest, GrowingKeepsEveryElementWhereItWas)
{
    TSmallChunks items;
    std::vector<const std::string*> places;
    for (int i = 0; i < 11; ++i) {
        items.emplace_back() = "item " + std::to_string(i);
        places.push_back(&items[static_cast<std::size_t>(i)]);
    }
    items.resize(40);
    ASSERT_EQ(items.size(), 40u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(&items[i], places[i]) << "element " << i << " moved";
        EXPECT_EQ(items[i], "item " + std::to_string(i));
    }
    for (std::size_t i = places.size(); i < items.size(); ++i) EXPECT_TRUE(items[i].empty()) << "element " << i;
}

// Rows of a full-sized chunk list: a few elements take a few places, and the
// doubling first chunks hand over to whole chunks with nothing moved.
TEST(ChunkedVectorTest, FirstChunksGrowWithWhatIsUsed)
{
    TChunkedVector<int> items;
    items.emplace_back() = 7;
    EXPECT_LT(items.capacity(), 16u) << "one element made room for a whole chunk";
    std::vector<const int*> places;
    for (int i = 0; i < 600; ++i) {
        if (i > 0) items.emplace_back() = i;
        places.push_back(&items[static_cast<std::size_t>(i)]);
        EXPECT_GE(items.capacity(), items.size());
        EXPECT_LE(items.capacity(), std::max<std::size_t>(2 * items.size(), 8)) << "at " << i;
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(&items[i], places[i]) << "element " << i << " moved";
        EXPECT_EQ(items[i], i == 0 ? 7 : static_cast<int>(i));
    }
}

TEST(ChunkedVectorTest, ResizeOnlyGrowsAndClearEmpties)
{
    TSmallChunks items;
    items.resize(6);
    items[5] = "last";
    items.resize(3);
    EXPECT_EQ(items.size(), 6u) << "a smaller count keeps the elements";
    EXPECT_EQ(items[5], "last");
    std::string seen;
    items.ForEach([&seen](const std::string& s) { seen += s.empty() ? "." : s; });
    EXPECT_EQ(seen, ".....last");
    items.clear();
    EXPECT_TRUE(items.empty());
    items.resize(6);
    EXPECT_TRUE(items[5].empty()) << "elements made after a clear start empty";
}

} // namespace
