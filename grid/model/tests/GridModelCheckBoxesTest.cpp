// Check boxes in the model with no window: a small grid keeps its cells'
// graphics by cell and its texts in the model's rows, and writes the events
// and undo steps it is asked for into Log, in order; the cells whose look
// changed go to Changed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/model/ControlLook.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridModelCellGraphics.h"
#include "grid/settings/MouseActions.h"

namespace {

using grid::TGridModel;

// Rows 1 .. 3 are a node at row 1 over rows 2 and 3; nothing is hidden, so
// display and real rows agree.
struct TCheckGrid final : TTestGridLines, grid::TGridNodeRows, grid::TCellGraphicOwner {
    TCheckGrid() : TCellGraphicOwner(AsLines(), Look, Groups, Actions, *this, vtaCenter) { Model.Rows().SetShownCount(5); }
    ~TCheckGrid()
    {
        for (auto& [cell, graphic] : Graphics) delete graphic;
    }
    TCheckGrid(const TCheckGrid&) = delete;
    TCheckGrid& operator=(const TCheckGrid&) = delete;

    int RowCount() const override { return 5; }
    int TotalColCount() const override { return 3; }
    // A column's boxes start below the fixed row.
    int FixedRows() const override { return 1; }
    int RowHeight(int) const override { return 20; }
    int DefaultRowHeight() const override { return 20; }

    TCellGraphic* CellGraphic(int ACol, int ARow) override { return OwnCellGraphic(ACol, ARow); }
    TCellType CellType(int ACol, int ARow) override
    {
        const TCellGraphic* graphic = CellGraphic(ACol, ARow);
        return graphic ? graphic->CellType() : ctEmpty;
    }
    TCellGraphic* OwnCellGraphic(int ACol, int ARow) override
    {
        const auto found = Graphics.find({ACol, ARow});
        return found == Graphics.end() ? nullptr : found->second;
    }
    // The model frees a graphic it takes out; the cell frees what it holds at the end.
    void SetGraphicObject(int ACol, int ARow, TObject* Value) override
    {
        if (Value) Graphics[{ACol, ARow}] = static_cast<TCellGraphic*>(Value);
        else Graphics.erase({ACol, ARow});
    }
    TCellGraphic* RealCellGraphic(int ACol, int AReal) override { return OwnCellGraphic(ACol, AReal); }
    TPoint BaseCell(int ACol, int ARow) override { return {ACol, ARow}; }

    void SetCells(int ACol, int ARow, const std::string& Value) override { SetText(ACol, ARow, Value); }
    std::string CellEx(int ACol, int ARow) override { return Text(ACol, ARow); }
    void SetCellEx(int ACol, int ARow, const std::string& Value) override { SetText(ACol, ARow, Value); }
    std::string AllCells(int ACol, int AReal) override { return Text(ACol, AReal); }
    void SetAllCells(int ACol, int AReal, const std::string& Value) override { SetText(ACol, AReal, Value); }
    std::string CheckText(int, int, bool Checked) override { return Checked ? "Y" : "N"; }
    void RegisterChange(int ACol, int ARow, const std::string& Before, const std::string& After) override
    {
        Log.push_back("undo " + Cell(ACol, ARow) + " " + Before + ">" + After);
    }
    void RegisterCheckChange(int ACol, int ARow, TCheckBoxState Before, TCheckBoxState After) override
    {
        Log.push_back("undo box " + Cell(ACol, ARow) + " " + std::to_string(Before) + ">" + std::to_string(After));
    }

    bool CellEditable(int ACol, int ARow) override { return !(ACol == Locked.first && ARow == Locked.second); }
    bool RowSelect(int) override { return false; }
    void SetRowSelect(int, bool) override {}
    bool IsSummary(int) override { return false; }
    // The node at row 1 is known by its rows, not by a graphic.
    TCellGraphic* NodeGraphic(int) const override { return nullptr; }
    bool IsNode(int ARow) const override { return ARow == 1; }
    int NodeSpan(int ARow) const override { return ARow == 1 ? 3 : -1; }
    int NodeLevel(int ARow) const override { return ARow == 1 ? 0 : -1; }
    bool NodeContracted(int) const override { return false; }
    int ParentRow(int ARow) const override { return ARow == 2 || ARow == 3 ? 1 : -1; }
    // Check boxes neither ask nor mark what a sub-group was made by.
    bool IsNodeOfColumn(int, int) const override { return false; }
    void SetNodeLevel(int, int) override {}
    void SetNodeColumn(int, int) override {}

    void CheckBoxChanged(int ACol, int ARow, bool State) override
    {
        Log.push_back("changed " + Cell(ACol, ARow) + (State ? " on" : " off"));
    }

    const std::string& Text(int ACol, int ARow) const { return Model.Rows().Text(ACol, ARow); }
    void SetText(int ACol, int ARow, const std::string& Value) { Model.Rows().SetText(ACol, ARow, Value); }
    static std::string Cell(int ACol, int ARow) { return std::to_string(ACol) + "," + std::to_string(ARow); }

    TGridModel Model;
    TControlLook Look{nullptr};
    TGrouping Groups;
    TMouseActions Actions{nullptr};
    std::map<std::pair<int, int>, TCellGraphic*> Graphics;
    std::pair<int, int> Locked{-1, -1};
    std::vector<std::string> Log;
    grid::TChangedCells Changed;
};

// A click on a box as the grid handles it: the box, its event, then the
// boxes of its group.
bool Toggle(TCheckGrid& g, int ACol, int ARow, bool CheckEditable)
{
    const std::optional<grid::TCheckToggled> toggled = g.Model.ToggleCheck(ACol, ARow, CheckEditable, g);
    if (!toggled) return false;
    g.CheckBoxChanged(ACol, ARow, toggled->State);
    if (g.Groups.AutoCheckGroup()) g.Model.AutoCheckGroup(ACol, ARow, toggled->State, g, g.Changed);
    return true;
}

TEST(GridModelCheckBoxesTest, ANodesBoxChecksItsRowsAndTheRowsDecideTheNodesBox)
{
    TCheckGrid g;
    g.Groups.SetAutoCheckGroup(true);
    g.Model.AddCheckBoxColumn(1, false, false, g, g.Changed);
    ASSERT_EQ(g.CellType(1, 1), ctTriStateCheckBox) << "a node row gets a box of three states";
    ASSERT_EQ(g.CellType(1, 2), ctCheckBox);
    ASSERT_EQ(g.CellGraphic(1, 2)->CellVAlign(), vaCenter) << "boxes take the grid's vertical alignment";

    g.Log.clear();
    g.Changed.clear();
    const std::optional<grid::TCheckToggled> toggled = g.Model.ToggleCheck(1, 1, false, g);
    ASSERT_TRUE(toggled);
    EXPECT_EQ(toggled->DisplCol, 1);
    EXPECT_TRUE(toggled->State) << "a node's box checked reports checked";
    EXPECT_TRUE(g.Changed.empty()) << "the grid repaints and reports the box itself";
    EXPECT_EQ(g.Log, (std::vector<std::string>{"undo box 1,1 0>1"})) << "the click is a step to undo";
    // The node's rows then follow its box.
    g.Model.AutoCheckGroup(1, 1, true, g, g.Changed);
    EXPECT_EQ(g.Changed, (grid::TChangedCells{{1, 2}, {1, 3}}));
    bool on = false;
    EXPECT_TRUE(g.Model.GetCheckBoxState(1, 3, on, g) && on);

    // One row unchecked leaves the node's box grayed; both, unchecked.
    ASSERT_TRUE(Toggle(g, 1, 2, false));
    TCheckBoxState node = cbUnchecked;
    EXPECT_TRUE(g.Model.GetCheckBoxState(1, 1, node, g));
    EXPECT_EQ(node, cbGrayed);
    ASSERT_TRUE(Toggle(g, 1, 3, false));
    EXPECT_TRUE(g.Model.GetCheckBoxState(1, 1, node, g));
    EXPECT_EQ(node, cbUnchecked);
}

TEST(GridModelCheckBoxesTest, ADataBoxTogglesItsTextAsOneUndoStepWhereTheCellMayChange)
{
    TCheckGrid g;
    g.SetText(2, 4, "N");
    g.Model.AddCheckBox(2, 4, false, true, g, g.Changed);
    EXPECT_EQ(g.Text(2, 4), "N") << "a data box keeps a text that already is a check text";

    g.Locked = {2, 4};
    EXPECT_FALSE(g.Model.ToggleCheck(2, 4, true, g)) << "a cell that may not change keeps its box";
    EXPECT_TRUE(g.Log.empty());
    g.Look.SetCheckAlwaysActive(true);
    g.Log.clear();
    const std::optional<grid::TCheckToggled> toggled = g.Model.ToggleCheck(2, 4, true, g);
    ASSERT_TRUE(toggled) << "an always active box changes all the same";
    EXPECT_EQ(g.Text(2, 4), "Y");
    EXPECT_TRUE(toggled->State);
    EXPECT_EQ(g.Log, (std::vector<std::string>{"undo 2,4 N>Y"}));

    // Setting the state it has changes the text but reports nothing.
    g.Log.clear();
    EXPECT_TRUE(g.Model.ChangeCheckBoxState(2, 4, true, g, g.Changed));
    EXPECT_TRUE(g.Log.empty());
    EXPECT_TRUE(g.Model.ChangeCheckBoxState(2, 4, false, g, g.Changed));
    EXPECT_EQ(g.Log, (std::vector<std::string>{"changed 2,4 off"}));
    EXPECT_EQ(g.Text(2, 4), "N");
}

} // namespace
