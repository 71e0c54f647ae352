// The column map's order: taken, moved along with shown columns, and read as
// positions with and without a group column.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "grid/model/ColumnMap.h"

namespace {

TEST(ColumnMapTest, MovesCarryTheOrdersEntriesAlong)
{
    grid::TColumnMap map;
    map.MoveInOrder(0, 1);
    EXPECT_TRUE(map.Order().empty()) << "nothing moves before an order is taken";
    map.TakeOrder(5);
    // From 0 1 2 3 4, this move gives 0 2 3 1 4, and the next one brings the last entry to the
    // front: 4 0 2 3 1.
    map.MoveInOrder(1, 3);
    map.MoveInOrder(4, 0);
    EXPECT_EQ(map.Order(), (std::vector<int>{4, 0, 2, 3, 1}));
    map.MoveInOrder(2, 5);
    map.MoveInOrder(-1, 2);
    EXPECT_EQ(map.Order(), (std::vector<int>{4, 0, 2, 3, 1})) << "moves beyond the order leave it";
    map.SetHidden(1, true);
    map.Clear();
    EXPECT_EQ(map.Order(), (std::vector<int>{4, 0, 2, 3, 1})) << "clearing hidden columns keeps the order";
    EXPECT_EQ(map.HiddenCount(), 0);
}

// Shown columns are numbered with the group column, the order's entries without it. With the group
// column at 1, column 3 is looked up as 2, which stands at position 2.
TEST(ColumnMapTest, PositionsInTheOrderPassOverTheGroupColumn)
{
    struct TCase {
        const char* Name;
        int Group;
        int Col;
        int Total;
        int Position;
    };
    // The order 4 0 2 3 1.
    const TCase positions[] = {
        {"no group column", -1, 1, 5, 4},
        {"first entry", -1, 4, 5, 0},
        {"not in the order", -1, 7, 5, 7},
        {"past the columns counted", -1, 1, 3, 1},
        {"after the group column", 1, 3, 5, 2},
        {"before the group column", 2, 0, 5, 1},
    };
    grid::TColumnMap map;
    map.SetOrder({4, 0, 2, 3, 1});
    for (const TCase& c : positions) EXPECT_EQ(map.OrderPosition(c.Col, c.Total, c.Group), c.Position) << c.Name;

    EXPECT_EQ(map.ColumnAtOrderPosition(0, -1), 4);
    // The entry at position 0 is 4. It is not below the group column at 2, so it becomes 5, while
    // entry 0 in the next check stays 0.
    EXPECT_EQ(map.ColumnAtOrderPosition(0, 2), 5) << "columns from the group column on sit one further";
    EXPECT_EQ(map.ColumnAtOrderPosition(1, 2), 0);
    EXPECT_EQ(map.ColumnAtOrderPosition(5, 2), 5) << "outside the order a position is its column";
    EXPECT_EQ(map.ColumnAtOrderPosition(-1, 2), -1);
}

TEST(ColumnMapTest, RestoringTheOrderMovesTheColumnsBackAsTheGridMovesThem)
{
    grid::TColumnMap map;
    std::vector<std::pair<int, int>> moves;
    // RestoreOrder only hands out the moves. The callback has to carry each one into the map, as
    // the grid does when it moves a column.
    const auto move = [&](int From, int To) {
        moves.emplace_back(From, To);
        map.MoveInOrder(From, To);
    };
    EXPECT_FALSE(map.RestoreOrder(5, move)) << "no order taken";
    EXPECT_TRUE(moves.empty());

    map.TakeOrder(5);
    map.MoveInOrder(1, 3);
    map.MoveInOrder(4, 0);
    EXPECT_TRUE(map.RestoreOrder(5, move));
    EXPECT_EQ(map.Order(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(moves.empty());

    map.SetOrder({1, 0, 3, 2});
    moves.clear();
    // With two columns, only the entries 0 and 1 are put back, which takes the single move from 1
    // to 0. The entries 3 and 2 keep their places.
    EXPECT_TRUE(map.RestoreOrder(2, move)) << "the grid has fewer columns than the order now";
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(map.Order(), (std::vector<int>{0, 1, 3, 2}));
}

} // namespace
