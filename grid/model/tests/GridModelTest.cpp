// The grid's data with no window: plain stored texts, column numbers through
// hidden rows and cells that hold objects, and the statistics over them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "platform/classes/Object.h"

namespace {

using grid::TGridModel;

// Column 1 of rows 0..5: numbers, a word, an empty cell and a cell holding an
// object; row 2 hidden.
struct GridModelTest : ::testing::Test {
    void SetUp() override
    {
        Model.Rows().SetShownCount(6);
        const char* texts[] = {"1.5", "x", "100", "", "(2)", "7"};
        for (int r = 0; r < 6; ++r) Model.Rows().SetText(1, r, texts[r]);
        Model.Rows().SetObject(1, 5, &Object);
        Model.Rows().SetHidden(2, true);
    }
    TGridModel Model;
    TObject Object;
};

TEST_F(GridModelTest, PlainTextsAreTheStoredOnesUnlessACellHoldsAnObject)
{
    std::string_view text;
    ASSERT_TRUE(Model.PlainText(1, 0, text));
    EXPECT_EQ(text, "1.5");
    ASSERT_TRUE(Model.PlainText(7, 40, text)) << "a cell never written is plain and empty";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Model.PlainText(1, 5, text)) << "the owner reads a cell with an object";
    EXPECT_FALSE(Model.PlainText(-1, 0, text));
}

TEST_F(GridModelTest, ColumnNumbersFollowTheShownRowsAndHandOverObjectCells)
{
    std::vector<int> handed;
    const auto other = [&handed](int displ, std::vector<double>& values) {
        handed.push_back(displ);
        values.push_back(-1);
    };
    // Display rows 0..4 are real rows 0, 1, 3, 4, 5: "100" is hidden, "x"
    // and the empty cell are no numbers.
    EXPECT_EQ(Model.ColumnNumbers(1, 0, 4, other), (std::vector<double>{1.5, -2, -1}));
    EXPECT_EQ(handed, std::vector<int>{4});
    handed.clear();
    EXPECT_EQ(Model.ColumnNumbers(1, -3, 1, other), std::vector<double>{1.5}) << "a negative start counts from 0";
    EXPECT_TRUE(Model.ColumnNumbers(1, 3, 2, other).empty());
}

TEST(CellNumbers, TextsReadAsNumbers)
{
    struct TCase {
        const char* Text;
        bool Statistic;
        double Value;
    };
    const TCase cases[] = {
        {"12.25", true, 12.25}, {"-3", true, -3}, {"(1,234.50)", true, -1234.5}, {"12 kg", true, 12},
        // Texts no statistic takes, which a typed cell reads as 0.
        {"", false, 0},         {"-", false, 0},  {"x", false, 0},
    };
    for (const TCase& c : cases) {
        double value = 99;
        EXPECT_EQ(grid::TryStatisticValue(c.Text, value), c.Statistic) << c.Text;
        if (c.Statistic) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        }
        EXPECT_TRUE(grid::TryCellFloat(c.Text, value)) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    }
}

TEST(CellNumbers, StatisticsOfNoneOneAndMany)
{
    const std::vector<double> none, one{4}, many{2, 4, 4, 4, 5, 5, 7, 9};
    for (auto stat : {grid::Sum, grid::Mean, grid::Least, grid::Greatest, grid::StdDev}) EXPECT_EQ(stat(none), 0);
    EXPECT_EQ(grid::Mean(one), 4);
    EXPECT_EQ(grid::StdDev(one), 0);
    EXPECT_EQ(grid::Sum(many), 40);
    EXPECT_EQ(grid::Mean(many), 5);
    EXPECT_EQ(grid::Least(many), 2);
    EXPECT_EQ(grid::Greatest(many), 9);
    EXPECT_DOUBLE_EQ(grid::StdDev(many), 2) << "the population deviation";
}

} // namespace
