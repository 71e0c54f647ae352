// The grid's sorts of its rows with no window: the keys of the cells it
// shows, the normal rows sorted with the fixed column, current row and scroll
// position kept, groups sorted inside their nodes, unsorting, and the
// compare-and-swap step, with a test grid that logs the steps asked of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/model/GridModelRowSort.h"
#include "grid/model/GridModelShownKeys.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/Object.h"
#include "platform/rtl/FormatSettings.h"

namespace {

using grid::TGridModel;

// A shape that leaves no column out of sorting.
const grid::TGridShape& NoIgnoredColumns()
{
    static const grid::TGridShape shape;
    return shape;
}

// A grid over the model's store: shown texts are the stored ones with a
// "*" before them, check boxes and images are set per cell (display row),
// nodes per row; every step that changes the grid goes into Log.
class TTestGrid final : public TTestGridLines,
                        public grid::TGridNodeRows,
                        public grid::TRowSortOwner,
                        public grid::TSortCellOwner,
                        public grid::TRowHeightOwner {
public:
    explicit TTestGrid(TGridModel& AModel) : TRowSortOwner(AsLines(), NoIgnoredColumns(), *this), Model(AModel) {}

    // A formatted column's texts carry the prefix "$".
    void SortFormat(int Col, TSortStyle& Style, std::string& Prefix, std::string&) override
    {
        if (const auto format = Formats.find(Col); format != Formats.end()) {
            Style = format->second;
            Prefix = "$";
        }
    }
    grid::TSortKeyRef CellSortKey(const grid::TSortPass::TColumn& Column, int Row, std::string& CellText,
                                  std::string& KeyText) override
    {
        return Model.ShownSortKey(Column, Row, *this, CellText, KeyText);
    }
    int EventCompare(const grid::TSortPass::TColumn&, int, int) override { return 0; }
    grid::TSortReading SortReading() override { return Reading; }
    grid::TRowHeightOwner& ShownRowHeights() override { return *this; }

    bool StoredTextsShown() const override { return Reading.StoredShown; }
    std::string ShownSortText(int ACol, int ARow) override
    {
        ++ShownReads;
        return ShownMark + Model.Rows().DisplText(ACol, ARow);
    }
    TCellType SortCellType(int ACol, int ARow) override { return Ticks.contains({ACol, ARow}) ? ctCheckBox : ctEmpty; }
    bool CheckBoxTicked(int ACol, int Row) override { return TickedByRow.at({ACol, Row}); }
    std::intptr_t CellImageKey(int ACol, int ARow) override { return Images.at({ACol, ARow}); }

    int RowCount() const override { return Model.Rows().ShownCount(); }
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    int FixedFooters() const override { return Footers; }
    int TotalColCount() const override { return 3; }
    void SetGridCell(int ACol, int ARow, const std::string& Value) override
    {
        Model.Rows().SetText(ACol, Model.Rows().DisplToReal(ARow), Value);
    }
    void SetGridObject(int ACol, int ARow, TObject* Value) override
    {
        Model.Rows().SetObject(ACol, Model.Rows().DisplToReal(ARow), Value);
    }
    bool RowSelectPersistent() override { return false; }
    // Nodes are kept as their level, span and state, not as graphics.
    TCellGraphic* NodeGraphic(int) const override { return nullptr; }
    bool IsNode(int ARow) const override { return NodeRows.contains(ARow); }
    int NodeLevel(int ARow) const override { return NodeRows.contains(ARow) ? NodeRows.at(ARow).Level : -1; }
    bool NodeContracted(int ARow) const override { return NodeRows.at(ARow).Contracted; }
    int NodeSpan(int ARow) const override { return NodeRows.at(ARow).Span; }
    // Sorting asks no node row's parent nor sub-group, and marks no node.
    int ParentRow(int) const override { return -1; }
    bool IsNodeOfColumn(int, int) const override { return false; }
    void SetNodeLevel(int, int) override {}
    void SetNodeColumn(int, int) override {}
    int ShownRowHeight(int) override { return 20; }
    void SetShownRowHeight(int, int) override {}
    void SwapSortRows(int Row1, int Row2) override
    {
        Log.push_back("swap " + std::to_string(Row1) + " " + std::to_string(Row2));
        Model.SwapSortedRows(Row1, Row2, false, *this);
    }
    void CountSortWork(std::size_t PairsCompared, std::size_t RowsMoved) override
    {
        Compares += PairsCompared;
        Moves += RowsMoved;
    }

    struct TNode {
        int Level = 0;
        int Span = 0;
        bool Contracted = false;
    };
    TGridModel& Model;
    grid::TSortReading Reading{true, true};
    std::map<int, TSortStyle> Formats;
    std::map<std::pair<int, int>, bool> Ticks;
    std::map<std::pair<int, int>, bool> TickedByRow;
    std::map<std::pair<int, int>, std::intptr_t> Images;
    std::map<int, TNode> NodeRows;
    int Footers = 0;
    // What the grid shows before each stored text, and how often it was asked.
    std::string ShownMark = "*";
    int ShownReads = 0;
    std::size_t Compares = 0;
    std::size_t Moves = 0;
    std::vector<std::string> Log;
};

class GridModelRowSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings().DateSeparator = '/';
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
        FormatSettings().DecimalSeparator = '.';
    }
    void TearDown() override { FormatSettings() = saved; }

    // Row r's texts in columns 0, 1, 2 are Rows[r] split at "|".
    void Fill(const std::vector<std::vector<std::string>>& Rows)
    {
        Model.Rows().SetShownCount(static_cast<int>(Rows.size()));
        for (std::size_t r = 0; r < Rows.size(); ++r)
            for (std::size_t c = 0; c < Rows[r].size(); ++c)
                Model.Rows().SetText(static_cast<int>(c), static_cast<int>(r), Rows[r][c]);
    }
    std::string Column(int ACol) const
    {
        std::string s;
        for (int r = 0; r < Model.Rows().ShownCount(); ++r)
            s += (r ? "|" : "") + Model.Rows().Text(ACol, Model.Rows().DisplToReal(r));
        return s;
    }

    TGridModel Model;
    TTestGrid Grid{Model};
    TFormatSettings saved;
};

TEST_F(GridModelRowSortTest, ShownKeysReadTheTextTheGridShowsAndCheckBoxesAndImagesByTheirState)
{
    Fill({{"", "10"}, {"", "9"}, {"", "01/02/2011"}, {"", "b"}});
    TObject object;
    Model.Rows().SetObject(1, 1, &object);
    Grid.Ticks[{1, 3}] = true;
    Grid.TickedByRow[{1, 3}] = true;
    Grid.Images[{1, 0}] = 7;
    struct TCase {
        const char* Name;
        TSortStyle Style;
        bool VirtualCells;
        int Row;
        double Number;
        std::string Text;
        int Rank;
    };
    const TCase cases[] = {
        {"a stored number where the grid shows its stored texts", ssAutomatic, true, 0, 10, "", grid::akNumber},
        {"a cell with an object shows the grid's text", ssAutomatic, true, 1, 0, "*9", grid::akText},
        {"a date", ssAutomatic, true, 2, 0, "", grid::akDate},
        {"stored texts when the sort reads no shown cells", ssAlphabetic, false, 1, 0, "9", 0},
        {"a check box by its state, ranked after texts", ssAutomatic, true, 3, 1, "", grid::akCheckBox},
        {"an image by its key", ssImages, true, 0, 7, "", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Model.SortSettings().SetSortOnVirtualCells(c.VirtualCells);
        const grid::TSortPass::TColumn column{1, false, c.Style, {}, {}};
        std::string cellText, keyText;
        const grid::TSortKeyRef key = Model.ShownSortKey(column, c.Row, Grid, cellText, keyText);
        EXPECT_EQ(key.Rank, c.Rank);
        if (c.Rank == grid::akDate) {
            EXPECT_GT(key.Number, 40000) << "a day of 2011";
        } else {
            EXPECT_EQ(key.Number, c.Number);
        }
        if (!c.Text.empty()) {
            EXPECT_EQ(key.Text, c.Text);
        }
    }

    // With rows hidden, the check box is read by its real row.
    Model.Rows().SetHidden(0, true);
    Grid.TickedByRow = {{{1, 3}, false}};
    const grid::TSortPass::TColumn boxes{1, false, ssCheckBox, {}, {}};
    std::string cellText, keyText;
    EXPECT_EQ(Model.ShownSortKey(boxes, 2, Grid, cellText, keyText).Number, 0.0);
}

// A grid that shows texts of its own is asked once for each cell's text, and
// once more only where the column writes its dates otherwise than the locale.
TEST_F(GridModelRowSortTest, ASortOfShownCellsAsksTheGridOnceForEachTextItKeys)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Texts;
        const char* Sorted;
        int Reads;
    };
    const TCase cases[] = {
        {"texts", {"b", "a", "c"}, "a|b|c", 3},
        {"dates the locale's way", {"03/02/2024", "25/12/2023", "01/03/2024"}, "25/12/2023|03/02/2024|01/03/2024", 3},
        {"dates month first", {"02/03/2024", "12/25/2023", "03/01/2024"}, "12/25/2023|02/03/2024|03/01/2024", 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{"", "#"}, {"", c.Texts[0]}, {"", c.Texts[1]}, {"", c.Texts[2]}});
        Grid.Reading = {true, false};
        Grid.ShownMark.clear();
        Grid.ShownReads = 0;
        Model.SortSettings().SetSortOnVirtualCells(true);
        Model.SortSettings().SetColumn(1);
        (void)Model.SortNormalRows(false, 1, Grid);
        EXPECT_EQ(Column(1), std::string("#|") + c.Sorted);
        EXPECT_EQ(Grid.ShownReads, c.Reads);
        Model.InitSortXRef();
    }
}

// A column whose dates read alike either way sorts them in the order of day and month the grid's
// other columns tell where they all tell the same, as a file comes from one place; where they
// disagree, or none tells, in the locale's (month first here).
TEST_F(GridModelRowSortTest, DatesThatTellNoOrderSortInTheOneTheOtherColumnsTell)
{
    FormatSettings().ShortDateFormat = "mm/dd/yyyy";
    struct TCase {
        const char* Name;
        // Columns 0 and 1 of rows a, b and c.
        std::vector<std::vector<std::string>> Others;
        const char* Sorted;
    };
    // Column 2 holds 2 January, 1 March and 3 February day first; 1 February, 3 January and
    // 2 March month first.
    const TCase cases[] = {
        {"beside a day-first column", {{"a", "26/12/2024"}, {"b", "03/01/2025"}, {"c", "15/02/2025"}}, "#|a|c|b"},
        {"beside a month-first column", {{"a", "12/26/2024"}, {"b", "03/01/2025"}, {"c", "02/15/2025"}}, "#|b|a|c"},
        {"beside columns that disagree", {{"12/26/2024", "26/12/2024"}, {"b", ""}, {"c", ""}}, "#|b|a|c"},
        {"beside none that tells", {{"a", "03/01/2025"}, {"b", "x"}, {"c", "1,5"}}, "#|b|a|c"},
    };
    const char* const paid[] = {"02/01/2025", "01/03/2025", "03/02/2025"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{"#", "Due", "Paid"},
              {c.Others[0][0], c.Others[0][1], paid[0]},
              {c.Others[1][0], c.Others[1][1], paid[1]},
              {c.Others[2][0], c.Others[2][1], paid[2]}});
        Model.SortSettings().SetColumn(2);
        (void)Model.SortNormalRows(false, 1, Grid);
        // Each row by its paid date: a, b or c.
        std::string rows = "#";
        for (int r = 1; r < 4; ++r) {
            const std::string& text = Model.Rows().DisplText(2, r);
            rows += std::string("|") + (text == paid[0] ? "a" : text == paid[1] ? "b" : "c");
        }
        EXPECT_EQ(rows, c.Sorted);
        Model.InitSortXRef();
    }
}

TEST_F(GridModelRowSortTest, NormalRowsSortBetweenTheFixedRowsReportingWhereTheCurrentRowsDataWent)
{
    struct TCase {
        const char* Name;
        bool NormalCellsOnly;
        int CurrentRow;
        int Followed;
        const char* FixedColumn;
    };
    const TCase cases[] = {
        {"the fixed column is held and its data followed", true, 1, 3, "#|a|b|c|d|f"},
        {"the fixed column moves with its rows", false, 3, 4, "#|d|b|a|c|f"},
        {"a fixed row stays where it is", true, 0, 0, "#|a|b|c|d|f"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{"#", "n", "x"}, {"a", "10", "p"}, {"b", "9", "q"}, {"c", "100", "r"}, {"d", "$1", "s"},
              {"f", "0", "t"}});
        Grid.Footers = 1;
        Grid.Formats = {{1, ssNumeric}};
        Model.SortSettings().SetColumn(1);
        Model.SortSettings().SetNormalCellsOnly(c.NormalCellsOnly);
        {
            const grid::TSortedRows sorted = Model.SortNormalRows(false, c.CurrentRow, Grid);
            EXPECT_EQ(sorted.FollowedRow, c.Followed);
            EXPECT_EQ(Column(1), "n|$1|9|10|100|0") << "the format's prefix is read off; the footer stays";
            EXPECT_EQ(Column(2), "x|s|q|p|r|t") << "whole rows move";
            if (c.NormalCellsOnly) { EXPECT_EQ(Column(0), "#|d|b|a|c|f") << "held, not yet put back"; }
        }
        EXPECT_EQ(Column(0), c.FixedColumn);
        EXPECT_GT(Grid.Compares, 0u);
        EXPECT_EQ(Grid.Moves, 4u) << "each normal row moved once";
        EXPECT_TRUE(Grid.Log.empty()) << "a sort of the normal rows swaps no rows through the grid";
        Grid.Compares = Grid.Moves = 0;
        Model.InitSortXRef();
    }
}

TEST_F(GridModelRowSortTest, GroupsSortInsideTheirExpandedNodesOfTheDeepestLevel)
{
    // Row 1 holds rows 2 .. 8; nodes of level 1 at rows 2 (expanded) and 6
    // (contracted), each over two rows of its own.
    Fill({{"", "h"}, {"", "all"}, {"", "g1"}, {"", "c"}, {"", "a"}, {"", "b"}, {"", "g2"}, {"", "z"}, {"", "y"}});
    Grid.NodeRows = {{1, {0, 8}}, {2, {1, 4}}, {6, {1, 3, true}}};
    Model.SortSettings().SetColumn(1);
    Model.SortGroups(false, Grid);
    EXPECT_EQ(Column(1), "h|all|g1|a|b|c|g2|z|y");
    EXPECT_TRUE(Grid.Log.empty());
}

TEST_F(GridModelRowSortTest, UnsortingAfterTwoSortsBringsBackTheFirstOrder)
{
    Fill({{"", "b", "2"}, {"", "c", "1"}, {"", "a", "3"}, {"", "d", "0"}});
    EXPECT_FALSE(Model.UnSort(Grid)) << "nothing to undo before a sort";

    Model.SortSettings().SetColumn(1);
    (void)Model.SortNormalRows(false, 1, Grid);
    Model.SortSettings().SetColumn(2);
    (void)Model.SortNormalRows(false, 1, Grid);
    ASSERT_EQ(Column(1), "b|d|c|a") << "row 0 is fixed";
    Grid.Moves = 0;
    EXPECT_TRUE(Model.UnSort(Grid));
    EXPECT_EQ(Column(1), "b|c|a|d");
    EXPECT_EQ(Grid.Moves, 4u);
}

TEST_F(GridModelRowSortTest, ASortLineSwapsRowsOutOfOrderAndComparisonsCountTheirPairs)
{
    Fill({{"", "h"}, {"", "b", "1"}, {"", "b", "0"}, {"", "c"}});
    Model.SortSettings().SetColumn(1);
    EXPECT_TRUE(Model.SortLine(1, 1, 2, Grid)) << "the next column decides the tie";
    EXPECT_EQ(Grid.Log, (std::vector<std::string>{"swap 1 2"}));
    EXPECT_EQ(Column(2), "|0|1|");
    EXPECT_FALSE(Model.SortLine(1, 1, 3, Grid));
    EXPECT_EQ(Grid.Log.size(), 1u);

    Grid.Compares = 0;
    EXPECT_EQ(Model.CompareShownRows(1, 3, 1, Grid), 1);
    EXPECT_EQ(Model.CompareShownRows(3, 3, 1, Grid), 0) << "no column past the last";
    EXPECT_EQ(Model.CompareShownCells(1, 1, 2, false, Grid), 0);
    Model.SortIndexes().LoadFromString("u1;d2");
    EXPECT_EQ(Model.CompareShownRowsIndexed(0, 1, 2, Grid), 1) << "the second entry decides, descending";
    EXPECT_EQ(Model.CompareShownRowsIndexed(1, 1, 2, Grid), 1);
    EXPECT_EQ(Grid.Compares, 5u);
}

} // namespace
