// The order a search visits cells in and the test of a cell's text, with no
// window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/model/CellGraphic.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelSearch.h"

namespace {

using grid::TCellPos;
using grid::TSearchArea;

// Columns 1-3, rows 5-6.
std::string Visits(bool RowByRow, bool Backward, TCellPos Start, TCellPos Stop = {})
{
    grid::TSearchWalk walk(TSearchArea{1, 3, 5, 6, RowByRow, Backward}, Start);
    std::string s = "L" + std::to_string(walk.Line()) + ":";
    const TCellPos hit = walk.Run([&](int c, int r) {
        s += " " + std::to_string(c) + "," + std::to_string(r);
        return c == Stop.Col && r == Stop.Row;
    });
    return s + (hit.Found() ? " hit" : " none") + " L" + std::to_string(walk.Line());
}

TEST(GridModelSearch, WalkVisitsLinesInTheirDirection)
{
    // Column by column, top down.
    EXPECT_EQ(Visits(false, false, {}), "L1: 1,5 1,6 2,5 2,6 3,5 3,6 none L4");
    // Row by row, left to right.
    EXPECT_EQ(Visits(true, false, {}), "L5: 1,5 2,5 3,5 1,6 2,6 3,6 none L7");
    // Backward from the last cell.
    EXPECT_EQ(Visits(true, true, {}), "L6: 3,6 2,6 1,6 3,5 2,5 1,5 none L4");
    // After a start cell, on its line; the hit's line stays.
    EXPECT_EQ(Visits(false, false, {2, 5}, {3, 5}), "L2: 2,6 3,5 hit L3");
    EXPECT_EQ(Visits(true, true, {2, 6}), "L6: 1,6 3,5 2,5 1,5 none L4");
    // A start left of the area begins its line; one past the end starts over.
    EXPECT_EQ(Visits(true, false, {0, 6}), "L6: 1,6 2,6 3,6 none L7");
    EXPECT_EQ(Visits(true, false, {4, 7}), "L5: 1,5 2,5 3,5 1,6 2,6 3,6 none L7");
    EXPECT_EQ(Visits(true, true, {0, 4}), "L6: 3,6 2,6 1,6 3,5 2,5 1,5 none L4");
}

TEST(GridModelSearch, TextSearchUnderEachOption)
{
    struct Case {
        std::string Wanted;
        grid::TTextSearchOptions Options;
        std::string Cell;
        bool Matches;
    };
    const Case cases[] = {
        {"ab", {}, "xAby", true},
        {"ab", {.MatchCase = true}, "xAby", false},
        {"ab", {.Full = true}, "AB", true},
        {"ab", {.Full = true}, "ABC", false},
        {"ab", {.Start = true}, "ABC", true},
        {"ab", {.Start = true}, "CAB", false},
        {"\xc3\xa9t\xc3\xa9", {}, "\xc3\x89T\xc3\x89", true},
        {"bold", {.IgnoreTags = true, .Full = true}, "<b>Bold</b>", true},
        {"b", {.Full = true}, "<b>", false},
        {"\"\"", {}, "", true},
        {"\"\"", {}, "x", false},
        {"\"\"", {.IgnoreTags = true}, "<i></i>", true},
        {"a*c", {.Condition = true}, "abc", true},
        {">5", {.Condition = true}, "7", true},
        {">5", {.Condition = true}, "3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::TTextSearch(c.Wanted, c.Options).Matches(c.Cell), c.Matches) << c.Wanted << " in " << c.Cell;
    EXPECT_EQ(grid::TTextSearch("abc", {}).Compared(), "ABC");
    EXPECT_EQ(grid::TTextSearch("abc", {.MatchCase = true}).Compared(), "abc");
}

// Ten rows under one fixed row, column 1 hidden. Real rows 3 to 6 lie in the
// contracted node at real row 2, which holds the contracted node at 4 (over
// row 5); row 8 is hidden apart from any node. Opening a node shows its rows
// but those of a contracted node inside it; the grid records the nodes
// opened and the cell it stepped to.
struct THitGrid final : TTestGridLines, grid::TGridNodeRows, grid::TSearchHitOwner {
    THitGrid() : TSearchHitOwner(AsLines(), *this)
    {
        Model.Rows().SetShownCount(10);
        Model.Columns().SetHidden(1, true);
        AddNode(2, 5);
        AddNode(4, 2);
        for (int r : {3, 4, 5, 6, 8}) Model.Rows().SetHidden(r, true);
    }
    void AddNode(int AReal, int Span)
    {
        auto& node = Glyphs[AReal] = std::make_unique<TCellGraphic>();
        node->SetCellIndex(Span);
        node->SetCellBoolean(true);
    }
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int ColCount() const override { return 3; }
    int FixedRows() const override { return 1; }
    TCellGraphic* NodeGraphic(int ARow) const override
    {
        const auto node = Glyphs.find(Model.Rows().DisplToReal(ARow));
        return node == Glyphs.end() ? nullptr : node->second.get();
    }
    // Bringing a hit into view reads the node graphics alone.
    bool IsNode(int ARow) const override { return NodeGraphic(ARow) != nullptr; }
    int NodeSpan(int ARow) const override { return IsNode(ARow) ? NodeGraphic(ARow)->CellIndex() : -1; }
    int NodeLevel(int) const override { return -1; }
    bool NodeContracted(int ARow) const override { return IsNode(ARow) && NodeGraphic(ARow)->CellBoolean(); }
    int ParentRow(int) const override { return -1; }
    bool IsNodeOfColumn(int, int) const override { return false; }
    void SetNodeLevel(int, int) override {}
    void SetNodeColumn(int, int) override {}
    void ExpandNode(int AReal) override
    {
        Opened.push_back(AReal);
        TCellGraphic& node = *Glyphs.at(AReal);
        node.SetCellBoolean(false);
        for (int r = AReal + 1; r < AReal + node.CellIndex(); ++r) {
            Model.Rows().SetHidden(r, false);
            const auto inner = Glyphs.find(r);
            if (inner != Glyphs.end() && inner->second->CellBoolean()) r += inner->second->CellIndex() - 1;
        }
    }
    int DisplColIndex(int ACol) const override { return Model.Columns().RealToDispl(ACol); }

    grid::TGridModel Model;
    std::map<int, std::unique_ptr<TCellGraphic>> Glyphs;
    std::vector<int> Opened;
};

TEST(GridModelSearch, AHitInHiddenRowsOpensTheNodesAroundItOrStaysWhereItIs)
{
    const TFindParams hidden{fnIncludeHiddenRows, fnIncludeHiddenColumns};
    struct TCase {
        const char* Name;
        TCellPos Hit;
        TFindParams Params;
        std::vector<int> Opened;
        std::optional<TCellPos> Shown;
    };
    const TCase cases[] = {
        {"nested nodes open, outer first", {2, 5}, hidden, {2, 4}, TCellPos{1, 5}},
        {"a row of the outer node only", {0, 3}, hidden, {2}, TCellPos{0, 3}},
        {"a row hidden apart from nodes", {0, 8}, hidden, {}, std::nullopt},
        {"a hidden column", {1, 2}, hidden, {}, std::nullopt},
        {"a shown row past the hidden ones", {2, 9}, hidden, {}, TCellPos{1, 4}},
        {"display indexes without the options", {2, 3}, {}, {}, TCellPos{2, 3}},
        {"outside the grid", {3, 1}, {}, {}, std::nullopt},
    };
    for (const TCase& c : cases) {
        THitGrid grid;
        const std::optional<TCellPos> shown = grid.Model.ShowSearchHit(c.Hit, c.Params, grid);
        EXPECT_EQ(grid.Opened, c.Opened) << c.Name;
        EXPECT_EQ(shown.has_value(), c.Shown.has_value()) << c.Name;
        if (shown && c.Shown) {
            EXPECT_EQ(std::make_pair(shown->Col, shown->Row), std::make_pair(c.Shown->Col, c.Shown->Row)) << c.Name;
        }
    }
}

} // namespace
