// Making, removing and counting nodes in the model with no window: a small
// grid keeps its node glyphs by display row and writes what else it is
// asked into Log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grid/model/GridModel.h"
#include "grid/model/tests/TestGridLines.h"

namespace {

using grid::TGridModel;

// A row's tree level, as a cell's property object holds it.
struct TLevel {
    int Level = 0;
    int NodeLevel() const noexcept { return Level; }
    void SetNodeLevel(int Value) noexcept { Level = Value; }
};

struct TNodeGrid final : TTestGridLines, grid::TGridNodeRows, grid::TNodeOwner {
    explicit TNodeGrid(int Rows) : TNodeOwner(AsLines(), *this), Levels(static_cast<std::size_t>(Rows)) { Model.Rows().SetShownCount(Rows); }

    std::vector<int> LevelList() const
    {
        std::vector<int> levels;
        for (const TLevel& l : Levels) levels.push_back(l.Level);
        return levels;
    }

    int RowCount() const override { return Model.Rows().ShownCount(); }
    int ColCount() const override { return 3; }
    int FixedRows() const override { return 1; }
    TCellGraphic& CreateNodeGraphic(int ARow) override { return Glyphs[ARow]; }
    void RemoveNodeGraphic(int ARow) override { Glyphs.erase(ARow); }
    TCellGraphic* NodeGraphic(int ARow) const override
    {
        const auto glyph = Glyphs.find(ARow);
        return glyph == Glyphs.end() || glyph->second.CellType() != ctNode ? nullptr : &glyph->second;
    }
    bool IsNode(int ARow) const override { return NodeGraphic(ARow) != nullptr; }
    int NodeSpan(int ARow) const override { return Glyphs.at(ARow).CellIndex(); }
    int NodeLevel(int ARow) const override { return IsNode(ARow) ? Levels.at(static_cast<std::size_t>(ARow)).Level : -1; }
    bool NodeContracted(int ARow) const override { return IsNode(ARow) && Glyphs.at(ARow).CellBoolean(); }
    // Making and removing nodes asks no row's parent nor sub-group; levels move through ChangeNodeLevels.
    int ParentRow(int) const override { return -1; }
    bool IsNodeOfColumn(int, int) const override { return false; }
    void SetNodeLevel(int, int) override {}
    void SetNodeColumn(int, int) override {}
    TCellType CellType(int, int ARow) override
    {
        const auto glyph = Glyphs.find(ARow);
        return glyph == Glyphs.end() ? ctEmpty : glyph->second.CellType();
    }
    void ExpandNode(int AReal) override { Log.push_back("expand " + std::to_string(AReal)); }
    // The glyphs are kept by shown row: a row hidden holds none of its own.
    int HiddenNodeRows() override { return 0; }
    void ChangeNodeLevels(int FromRow, int Count, int Delta) override
    {
        Log.push_back("levels " + std::to_string(FromRow) + "+" + std::to_string(Count) + " by " + std::to_string(Delta));
        // As the grid does over the levels its cells keep.
        TGridModel::ChangeNodeLevels(FromRow, Count, Delta, RowCount(),
                                     [this](int ARow) -> TLevel& { return Levels.at(static_cast<std::size_t>(ARow)); });
    }

    TGridModel Model;
    std::vector<TLevel> Levels;
    // Node rows hand out their graphics to be opened and closed.
    mutable std::map<int, TCellGraphic> Glyphs;
    std::vector<std::string> Log;
};

TEST(GridModelNodesTest, ANodeIsMadeExpandedOverItsSpanAndCounted)
{
    TNodeGrid g(8);
    // Only the first node starts the tree in the node column.
    EXPECT_TRUE(g.Model.AddNode(1, 3, g));
    EXPECT_FALSE(g.Model.AddNode(5, 2, g));

    EXPECT_EQ(g.Model.NodeCount(), 2);
    const TCellGraphic& node = g.Glyphs.at(1);
    EXPECT_EQ(node.CellType(), ctNode);
    EXPECT_EQ(node.CellIndex(), 3);
    EXPECT_FALSE(node.CellBoolean()) << "a new node is expanded";
    EXPECT_EQ(g.Log, (std::vector<std::string>{"levels 1+3 by 1", "levels 5+2 by 1"}));
}

TEST(GridModelNodesTest, RemovingANodeExpandsItFirstAndAHiddenRowKeepsItsNode)
{
    TNodeGrid g(8);
    g.Model.AddNode(2, 3, g);
    g.Model.Rows().SetHidden(6, true);
    g.Log.clear();

    g.Model.RemoveNode(6, g);
    EXPECT_TRUE(g.Log.empty());
    g.Model.RemoveNode(4, g); // no node there
    g.Model.RemoveNode(2, g);
    EXPECT_EQ(g.Log, (std::vector<std::string>{"expand 4", "expand 2", "levels 2+3 by -1"}));
    EXPECT_EQ(g.Model.NodeCount(), 0);
    EXPECT_TRUE(g.Glyphs.empty());
}

TEST(GridModelNodesTest, AllNodesGoAndALoadIsCountedAgain)
{
    TNodeGrid g(8);
    for (int real : {1, 3, 6}) g.Model.AddNode(real, 1, g);
    g.Model.RemoveAllNodes(g);
    EXPECT_EQ(g.Model.NodeCount(), 0);
    EXPECT_TRUE(g.Glyphs.empty());

    // A load brings node cells in without the model making them; a node in
    // the fixed row is not counted.
    for (int row : {0, 2, 4}) g.Glyphs[row].SetCellType(ctNode);
    g.Glyphs[5].SetCellType(ctSummary);
    EXPECT_EQ(g.Model.CountLoadedNodes(g), 2);
    EXPECT_EQ(g.Model.NodeCount(), 2);
}

TEST(GridModelNodesTest, NestedNodesRaiseAndLowerTheirRowsLevelsWithinTheRowsAndNeverBelowZero)
{
    TNodeGrid g(8);
    g.Model.AddNode(1, 6, g);
    g.Model.AddNode(2, 3, g);
    // A span reaching past the last row raises the rows there are.
    g.Model.AddNode(6, 5, g);
    EXPECT_EQ(g.LevelList(), (std::vector<int>{0, 1, 2, 2, 2, 1, 2, 1}));

    g.Model.RemoveNode(1, g);
    EXPECT_EQ(g.LevelList(), (std::vector<int>{0, 0, 1, 1, 1, 0, 1, 1}));
    g.ChangeNodeLevels(0, 3, -2);
    EXPECT_EQ(g.LevelList(), (std::vector<int>{0, 0, 0, 1, 1, 0, 1, 1}));
}

} // namespace
