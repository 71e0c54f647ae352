// Column and row positions from prefix sums, checked against plain sums.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/grids/GridAxis.h"

namespace {

// The plain model: sizes in a vector, positions by summing.
struct TModel {
    std::vector<int> Sizes;
    int Line = 1;
    int Extent(int i) const { return Sizes[static_cast<std::size_t>(i)] < 0 ? 0 : Sizes[static_cast<std::size_t>(i)] + Line; }
    // Offsets of cells 0 .. Count.
    std::vector<std::int64_t> Offsets() const
    {
        std::vector<std::int64_t> offsets{0};
        for (int k = 0; k < static_cast<int>(Sizes.size()); ++k) offsets.push_back(offsets.back() + Extent(k));
        return offsets;
    }
};

void ExpectSame(const TGridAxis& axis, const TModel& model)
{
    ASSERT_EQ(axis.Count(), static_cast<int>(model.Sizes.size()));
    const std::vector<std::int64_t> offsets = model.Offsets();
    for (int i = 0; i <= axis.Count(); ++i) ASSERT_EQ(axis.Offset(i), offsets[static_cast<std::size_t>(i)]) << "offset " << i;
    // The cell holding a pixel is the first whose end lies past it.
    EXPECT_EQ(axis.IndexAt(-1), -1);
    int cell = 0;
    for (std::int64_t p = 0; p <= offsets.back() + 3; ++p) {
        while (cell < axis.Count() && offsets[static_cast<std::size_t>(cell) + 1] <= p) ++cell;
        ASSERT_EQ(axis.IndexAt(p), cell) << "pixel " << p;
    }
}

} // namespace

// Random sizing, moving and count changes over an axis within one block of
// sizes, over many blocks, and over many blocks of which few hold a size
// (moves then carry sizes into blocks that held none).
TEST(GridAxis, PositionsMatchPlainSumsThroughSizingMovingAndCountChanges)
{
    struct TCase {
        const char* Name;
        int MostCount;
        int Steps;
        // Of ten steps, how many size a cell and how many move one; the rest change the count.
        int Sizings;
        int Moves;
    };
    constexpr int block = TGridAxis::BlockCells;
    for (const TCase& c : {TCase{"one block", 90, 300, 5, 2}, TCase{"many blocks", 6 * block, 600, 5, 2},
                           TCase{"few sized cells", 8 * block, 600, 1, 7}}) {
        SCOPED_TRACE(c.Name);
        std::mt19937 random(7);
        TGridAxis axis(40, 10, 1);
        TModel model{std::vector<int>(40, 10), 1};
        ExpectSame(axis, model);
        for (int step = 0; step < c.Steps; ++step) {
            int what = static_cast<int>(random() % 10);
            int n = axis.Count();
            if (what < c.Sizings) {
                int i = static_cast<int>(random() % n);
                int size = static_cast<int>(random() % 30) - 3; // some hidden (negative)
                axis.SetSize(i, size);
                model.Sizes[static_cast<std::size_t>(i)] = size;
            } else if (what < c.Sizings + c.Moves) {
                int from = static_cast<int>(random() % n), to = static_cast<int>(random() % n);
                axis.Move(from, to);
                int v = model.Sizes[static_cast<std::size_t>(from)];
                model.Sizes.erase(model.Sizes.begin() + from);
                model.Sizes.insert(model.Sizes.begin() + to, v);
            } else {
                int count = 1 + static_cast<int>(random() % c.MostCount);
                axis.SetCount(count);
                model.Sizes.resize(static_cast<std::size_t>(count), 10);
            }
            if (step % 25 == 0) ExpectSame(axis, model);
        }
        ExpectSame(axis, model);

        axis.SetLineWidth(3);
        model.Line = 3;
        ExpectSame(axis, model);

        // A new default resets every size.
        axis.SetDefaultSize(7);
        model.Sizes.assign(model.Sizes.size(), 7);
        EXPECT_TRUE(axis.Uniform());
        ExpectSame(axis, model);
    }
}

// An axis of ten million rows holds sizes only where a row differs: the
// rows at their default cost nothing, however many the grid declares.
TEST(GridAxis, MillionsOfRowsAtTheirDefaultHoldNoSizes)
{
    constexpr int rows = 10'000'000;
    TGridAxis axis(rows, 20, 1);
    axis.SetSize(5, 40);
    axis.SetSize(rows - 1, -1);
    EXPECT_EQ(axis.SizedBlocks(), 2u);
    EXPECT_EQ(axis.Offset(rows), std::int64_t{rows} * 21 + 20 - 21);
    // The tall row moved to the far end and back, across every row between.
    axis.Move(5, rows - 2);
    EXPECT_EQ(axis.Size(rows - 2), 40);
    EXPECT_EQ(axis.Offset(rows - 2), std::int64_t{rows - 2} * 21);
    EXPECT_EQ(axis.IndexAt(std::int64_t{rows - 2} * 21 + 39), rows - 2);
    axis.Move(rows - 2, 0);
    EXPECT_EQ(axis.Size(0), 40);
    EXPECT_EQ(axis.IndexAt(41), 1);
    EXPECT_LE(axis.SizedBlocks(), 3u);
    axis.SetCount(100);
    EXPECT_EQ(axis.SizedBlocks(), 1u);
    axis.SetCount(rows);
    EXPECT_EQ(axis.Size(rows - 1), 20);
    EXPECT_EQ(axis.Offset(rows), std::int64_t{rows} * 21 + 20);
}

TEST(GridAxis, LongMovesAndGrowthOneByOneKeepTheSums)
{
    TGridAxis axis(300, 5, 0);
    TModel model{std::vector<int>(300, 5), 0};
    for (int i = 0; i < 300; i += 7) {
        axis.SetSize(i, i % 13);
        model.Sizes[static_cast<std::size_t>(i)] = i % 13;
    }
    axis.Move(3, 290);
    int v = model.Sizes[3];
    model.Sizes.erase(model.Sizes.begin() + 3);
    model.Sizes.insert(model.Sizes.begin() + 290, v);
    ExpectSame(axis, model);
    for (int k = 0; k < 70; ++k) {
        axis.SetCount(axis.Count() + 1);
        model.Sizes.push_back(5);
    }
    ExpectSame(axis, model);
}

// A move shifts a size across the border of a block that held none, either way.
TEST(GridAxis, MovesCarrySizesIntoBlocksThatHeldNone)
{
    constexpr int block = TGridAxis::BlockCells, count = 4 * block;
    struct TCase {
        const char* Name;
        int Sized, From, To;
    };
    for (const TCase& c : {TCase{"down, from the first cell of a block", 2 * block, 0, count - 1},
                           TCase{"up, from the last cell of a block", block - 1, count - 1, 0}}) {
        SCOPED_TRACE(c.Name);
        TGridAxis axis(count, 10, 1);
        TModel model{std::vector<int>(count, 10), 1};
        axis.SetSize(c.Sized, 30);
        model.Sizes[static_cast<std::size_t>(c.Sized)] = 30;
        axis.Move(c.From, c.To);
        const int v = model.Sizes[static_cast<std::size_t>(c.From)];
        model.Sizes.erase(model.Sizes.begin() + c.From);
        model.Sizes.insert(model.Sizes.begin() + c.To, v);
        ExpectSame(axis, model);
    }
}

TEST(GridAxis, IndexesOutsideTheCountRaise)
{
    TGridAxis axis(3, 10, 1);
    EXPECT_THROW(axis.Size(3), EListError);
    EXPECT_THROW(axis.SetSize(-1, 4), EListError);
    EXPECT_THROW(axis.Offset(4), EListError);
    EXPECT_THROW(axis.Move(0, 3), EListError);
    EXPECT_EQ(axis.Offset(3), 33);
}
