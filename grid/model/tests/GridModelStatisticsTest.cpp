// Column and row statistics and the numbering of rows and columns in the
// model with no window: the grid's shown texts, objects and merged cells
// come from a small table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/GridModel.h"
#include "platform/classes/Object.h"

namespace {

using grid::TGridModel;

// One fixed row and column; the last row is a footer. A cell may show a text
// of its own (an object or a display text), and merged cells are listed by
// the cells they cover beyond their base cell.
struct TStatsGrid final : grid::TStatisticsOwner {
    explicit TStatsGrid(const std::vector<std::string>& Column)
    {
        Model.Rows().SetShownCount(static_cast<int>(Column.size()));
        for (int r = 0; r < static_cast<int>(Column.size()); ++r) Model.Rows().SetText(1, r, Column[static_cast<std::size_t>(r)]);
    }
    grid::TStatisticsFrame StatisticsFrame() const override
    {
        return {1, 1, Cols, Model.Rows().ShownCount(), 1, 1, StoredTexts};
    }
    std::string ShownText(int ACol, int ARow) override { return RealText(ACol, Model.Rows().DisplToReal(ARow)); }
    std::string RealText(int ACol, int AReal) override
    {
        ++Reads;
        const auto own = Own.find({ACol, AReal});
        return own != Own.end() ? own->second : Model.Rows().Text(ACol, AReal);
    }
    bool IsMergedNonBaseCell(int ACol, int ARow) override { return Covered.contains({ACol, ARow}); }
    bool IsBaseCell(int ACol, int ARow) override { return !Covered.contains({ACol, ARow}); }
    void SetInts(int ACol, int ARow, int Value) override { Written[{ACol, ARow}] = Value; }

    // A cell that shows its own text or that a merge covers holds an object,
    // as the grid's do.
    void ShowOwn(int ACol, int ARow, std::string Text)
    {
        Own[{ACol, ARow}] = std::move(Text);
        Model.Rows().SetObject(ACol, ARow, &Marker);
    }
    void Cover(int ACol, int ARow)
    {
        Covered.insert({ACol, ARow});
        Model.Rows().SetObject(ACol, Model.Rows().DisplToReal(ARow), &Marker);
    }
    void ClearObjects()
    {
        for (const auto& [cell, text] : Own) Model.Rows().SetObject(cell.first, cell.second, nullptr);
        for (const auto& cell : Covered) Model.Rows().SetObject(cell.first, Model.Rows().DisplToReal(cell.second), nullptr);
        Own.clear();
        Covered.clear();
    }

    TObject Marker;
    TGridModel Model;
    int Cols = 5;
    bool StoredTexts = true;
    std::map<std::pair<int, int>, std::string> Own;
    std::set<std::pair<int, int>> Covered;
    std::map<std::pair<int, int>, int> Written;
    int Reads = 0;
};

// Fixed row, five values (two not numbers), footer.
std::vector<std::string> Values() { return {"head", "1", "2.5", "x", "4", "", "100"}; }

TEST(GridModelStatistics, ColumnValuesReadTheCellsAsTheGridShowsThem)
{
    // Stored texts read from the store must agree with the same cells read
    // through the grid.
    for (bool stored : {true, false}) {
        TStatsGrid grid(Values());
        grid.StoredTexts = stored;
        // Its own display text makes row 3 a number; row 4 is covered by a merge.
        grid.ShowOwn(1, 3, "10");
        grid.Cover(1, 4);
        struct Case {
            int From, To;
            std::vector<double> Values;
        };
        const Case cases[] = {
            // -1: the rows between the fixed row and the footer.
            {-1, -1, {1, 2.5, 10}},
            {2, 3, {2.5, 10}},
            {0, 6, {1, 2.5, 10, 100}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(grid.Model.ColumnValues(1, c.From, c.To, grid), c.Values) << stored << " " << c.From;
        // Without objects the stored texts are read from the store alone.
        grid.ClearObjects();
        grid.Reads = 0;
        EXPECT_EQ(grid.Model.ColumnValues(1, -1, -1, grid), (std::vector<double>{1, 2.5, 4})) << stored;
        EXPECT_EQ(grid.Reads, stored ? 0 : 5);
    }
}

TEST(GridModelStatistics, ARangePastTheShownRowsCountsHiddenRowsToo)
{
    TStatsGrid grid(Values());
    grid.Model.Rows().SetHidden(2, true);
    // Six rows shown: the hidden 2.5 counts only when the range reaches past them.
    EXPECT_EQ(grid.Model.ColumnValues(1, -1, -1, grid), (std::vector<double>{1, 4}));
    EXPECT_EQ(grid.Model.ColumnValues(1, 1, 6, grid), (std::vector<double>{1, 2.5, 4, 100}));
    // Covered shown cells are left out; a hidden row's cell is not asked.
    for (int r = 0; r < 6; ++r) grid.Cover(1, r);
    EXPECT_EQ(grid.Model.ColumnValues(1, 1, 6, grid), (std::vector<double>{2.5}));
}

TEST(GridModelStatistics, DistinctTextsIgnoreCaseAndRowValuesSkipCoveredCells)
{
    TStatsGrid grid({"head", "abc", "ABC", "", "d", "foot"});
    EXPECT_EQ(grid.Model.ColumnDistinct(1, -1, -1, grid), 3);
    EXPECT_EQ(grid.Model.ColumnDistinct(1, 1, 2, grid), 1);

    for (int c = 0; c < 5; ++c) grid.Model.Rows().SetText(c, 1, std::to_string(c * 2));
    grid.Model.Rows().SetText(3, 1, "n/a");
    grid.Covered.insert({2, 1});
    EXPECT_EQ(grid.Model.RowValues(1, 0, 4, grid), (std::vector<double>{0, 2, 8}));
}

TEST(GridModelStatistics, NumberingStartsOffsetsAndRunsEitherWay)
{
    struct Case {
        int Start, Offset;
        TSortDirection Direction;
        std::map<std::pair<int, int>, int> Column;
    };
    // Rows 1 .. 5 are numbered; row 6 is the footer.
    const Case cases[] = {
        {0, 0, sdAscending, {{{2, 1}, 1}, {{2, 2}, 2}, {{2, 3}, 3}, {{2, 4}, 4}, {{2, 5}, 5}}},
        {2, 10, sdAscending, {{{2, 3}, 13}, {{2, 4}, 14}, {{2, 5}, 15}}},
        {0, 0, sdDescending, {{{2, 5}, 1}, {{2, 4}, 2}, {{2, 3}, 3}, {{2, 2}, 4}, {{2, 1}, 5}}},
        {3, 0, sdDescending, {{{2, 2}, 4}, {{2, 1}, 5}}},
    };
    for (const Case& c : cases) {
        TStatsGrid grid(Values());
        grid.Model.AutoNumber() = {c.Start, c.Offset, c.Direction};
        grid.Model.AutoNumberCol(2, grid);
        EXPECT_EQ(grid.Written, c.Column) << c.Start << " " << c.Offset << " " << c.Direction;
    }
    // Columns 1 .. 3 of a row: column 0 is fixed, column 4 fixed at the right.
    TStatsGrid grid(Values());
    grid.Model.AutoNumber() = {0, 0, sdDescending};
    grid.Model.AutoNumberRow(2, grid);
    EXPECT_EQ(grid.Written, (std::map<std::pair<int, int>, int>{{{3, 2}, 1}, {{2, 2}, 2}, {{1, 2}, 3}}));
}

} // namespace
