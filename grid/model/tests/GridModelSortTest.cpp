// Sorting the model's rows with no window: keys from the stored texts, ties
// left for the next column, cells with objects keyed by the owner, and the
// rows' data and flags moved to the new order.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "platform/classes/Object.h"

namespace {

using grid::TGridModel;
using grid::TSortColumn;
using grid::TSortRuns;

// Display rows 0..5 after real row 2 ("hidden") is hidden: column 0 holds
// numbers with ties and a blank, column 1 the words that break the ties.
struct GridModelSortTest : ::testing::Test {
    void SetUp() override
    {
        Model.Rows().SetShownCount(7);
        const char* numbers[] = {"10", "2", "hidden", "10", "", "2", "1e1"};
        const char* words[] = {"b", "z", "-", "a", "m", "y", "c"};
        for (int r = 0; r < 7; ++r) {
            Model.Rows().SetText(0, r, numbers[r]);
            Model.Rows().SetText(1, r, words[r]);
        }
        Model.Rows().SetHidden(2, true);
    }
    // The display rows in the order the sort leaves them.
    std::vector<std::uint32_t> AllRows() const
    {
        std::vector<std::uint32_t> order(6);
        std::iota(order.begin(), order.end(), 0u);
        return order;
    }
    std::vector<std::string> Column(int Col, const std::vector<std::uint32_t>& Order) const
    {
        std::vector<std::string> texts;
        for (std::uint32_t row : Order) texts.push_back(Model.Rows().Text(Col, Model.Rows().DisplToReal(int(row))));
        return texts;
    }
    TGridModel Model;
    const grid::TOwnerSortKey NoOwner = [](int, std::string&, std::string&) -> grid::TSortKeyRef {
        ADD_FAILURE() << "a stored text went to the owner";
        return {};
    };
};

TEST_F(GridModelSortTest, ColumnsDecideInTurnAndTiesStayForTheNext)
{
    std::vector<std::uint32_t> order = AllRows();
    std::size_t compares = 0;
    const TSortColumn numbers{0, false, ssNumeric, {}, 1};
    TSortRuns tied = Model.SortRunsByKeys(0, numbers, true, order, {{0, order.size()}}, NoOwner, compares);
    // "2" twice, then "10", "10", "1e1" in their old order, the blank last.
    EXPECT_EQ(Column(0, order), (std::vector<std::string>{"2", "2", "10", "10", "1e1", ""}));
    EXPECT_EQ(Column(1, order), (std::vector<std::string>{"z", "y", "b", "a", "c", "m"})) << "the sort is stable";
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_EQ(tied[0].Begin, 0u);
    EXPECT_EQ(tied[0].End, 2u);
    EXPECT_EQ(tied[1].Begin, 2u);
    EXPECT_EQ(tied[1].End, 5u);

    const TSortColumn words{1, true, ssAlphabetic, {}, 0};
    tied = Model.SortRunsByKeys(0, words, true, order, tied, NoOwner, compares);
    EXPECT_EQ(Column(1, order), (std::vector<std::string>{"z", "y", "c", "b", "a", "m"}))
        << "only the tied runs move, each descending";
    EXPECT_TRUE(tied.empty());
    EXPECT_GT(compares, 0u);

    order = AllRows();
    const TSortColumn blanksFirst{0, true, ssNumeric, {}, -1};
    Model.SortRunsByKeys(0, blanksFirst, true, order, {{0, order.size()}}, NoOwner, compares);
    EXPECT_EQ(Column(0, order).front(), "") << "a placed blank goes first whatever the direction";
    EXPECT_EQ(Column(0, order)[1], "10");
}

TEST_F(GridModelSortTest, TheOwnerKeysCellsWithObjectsOrEveryCellWhenNotDirect)
{
    TObject object;
    Model.Rows().SetObject(0, 1, &object);
    std::vector<int> asked;
    const grid::TOwnerSortKey owner = [&](int Row, std::string&, std::string& KeyText) {
        asked.push_back(Row);
        KeyText = "0";
        grid::TSortKeyRef key;
        key.Number = 0;
        key.Text = KeyText;
        return key;
    };
    std::vector<std::uint32_t> order = AllRows();
    std::size_t compares = 0;
    const TSortColumn numbers{0, false, ssNumeric, {}, 0};
    Model.SortRunsByKeys(0, numbers, true, order, {{0, order.size()}}, owner, compares);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(order.front(), 1u) << "the owner's key 0 sorts first";

    asked.clear();
    order = AllRows();
    Model.SortRunsByKeys(0, numbers, false, order, {{0, order.size()}}, owner, compares);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(order, AllRows()) << "equal keys keep their order";
}

TEST_F(GridModelSortTest, RowsMoveWithTheirCellsAndFlagsOrOneColumnAlone)
{
    // Real rows 0, 1, 3 take the data of 3, 0, 1.
    const int reals[] = {0, 1, 3};
    const int source[] = {2, 0, 1};
    Model.ModifiedRows().Set(0, true);
    Model.RowSelect().Set(3, true);
    Model.MoveRowsToOrder(reals, source, 0);
    EXPECT_EQ(Model.Rows().Text(0, 0), "10");
    EXPECT_EQ(Model.Rows().Text(0, 1), "10");
    EXPECT_EQ(Model.Rows().Text(0, 3), "2");
    EXPECT_EQ(Model.Rows().Text(1, 0), "b") << "only the single column moved";

    Model.MoveRowsToOrder(reals, source, -1);
    EXPECT_EQ(Model.Rows().Text(1, 0), "a");
    EXPECT_EQ(Model.Rows().Text(1, 1), "b");
    EXPECT_EQ(Model.Rows().Text(1, 3), "z");
    EXPECT_EQ(Model.Rows().Text(1, 2), "-") << "a row outside the move stays";

    const int places[] = {0, 1, 2};
    const int placeSource[] = {2, 0, 1};
    Model.ReorderRowFlags(places, placeSource, reals, source, true);
    EXPECT_TRUE(Model.ModifiedRows().Get(1)) << "the flag of display row 0 went to row 1";
    EXPECT_FALSE(Model.ModifiedRows().Get(0));
    EXPECT_TRUE(Model.RowSelect().Get(0)) << "a persistent selection follows real row 3 to real row 0";
}

} // namespace
