// Clicks with DisjunctCellSelect: a selection of separate cells built by
// plain, Ctrl and Shift clicks and drags.
#include "grid/interact/tests/GridEditingFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/Menus.h"

using namespace backend::input;

namespace {

class GridDisjunctClickTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->MouseActions().SetDisjunctCellSelect(true);
    }
    void ClickWith(int ACol, int ARow, TShiftState shift)
    {
        HandleMouseDown(*Grid, Centre(ACol, ARow), 0, shift);
        HandleMouseUp(*Grid, Centre(ACol, ARow), 0, shift);
    }
    // The listed cells as "c,r" in the order they were added.
    std::string Listed()
    {
        std::string s;
        for (int i = 0; i < Grid->SelectedCellsCount(); ++i) {
            const TGridCoord c = Grid->SelectedCell(i);
            s += std::to_string(c.X) + "," + std::to_string(c.Y) + " ";
        }
        return s;
    }
};

} // namespace

TEST_F(GridDisjunctClickTest, CtrlClicksAddAndTakeAwayCellsAndAPlainClickStartsOver)
{
    ClickWith(1, 1, {});
    ClickWith(3, 2, {ssCtrl});
    ClickWith(2, 4, {ssCtrl});
    EXPECT_EQ(Listed(), "1,1 3,2 2,4 ");
    EXPECT_TRUE(Grid->IsSelected(3, 2));
    EXPECT_FALSE(Grid->IsSelected(2, 2));
    ClickWith(1, 1, {ssCtrl});
    EXPECT_EQ(Listed(), "3,2 2,4 ") << "a second Ctrl+click takes the cell away";
    ClickWith(0, 2, {});
    EXPECT_EQ(Listed(), "3,2 2,4 ") << "fixed cells never join";
    ClickWith(2, 3, {});
    EXPECT_EQ(Listed(), "2,3 ");

    // A drag adds its whole block; a refused cell changes nothing.
    HandleMouseDown(*Grid, Centre(1, 1), 0, {ssCtrl});
    HandleMouseMove(*Grid, Centre(2, 2), {ssLeft, ssCtrl});
    HandleMouseUp(*Grid, Centre(2, 2), 0, {ssCtrl});
    EXPECT_EQ(Listed(), "2,3 2,2 1,1 2,1 1,2 ");
    Grid->OnSelectCell = [](TObject*, int ACol, int, bool& canSelect) { canSelect = ACol != 3; };
    ClickWith(3, 4, {ssCtrl});
    EXPECT_EQ(Listed(), "2,3 2,2 1,1 2,1 1,2 ");
}

TEST_F(GridDisjunctClickTest, RowsAndColumnsArePickedByClicksAndTakenAwayByCtrlClicks)
{
    Grid->MouseActions().SetDisjunctCellSelect(false);
    Grid->MouseActions().SetDisjunctRowSelect(true);
    auto rows = [&] {
        std::string s;
        for (int r = 1; r < Grid->RowCount(); ++r) s += Grid->RowSelect(r) ? "x" : ".";
        return s;
    };
    ClickWith(1, 1, {});
    ClickWith(2, 3, {ssCtrl});
    EXPECT_EQ(rows(), "x.x.");
    ClickWith(1, 3, {ssCtrl});
    EXPECT_EQ(rows(), "x...") << "a Ctrl+click on a picked row takes it away";
    ClickWith(2, 4, {});
    EXPECT_EQ(rows(), "...x") << "a plain click starts over";
    ClickWith(1, 2, {ssShift});
    EXPECT_EQ(rows(), ".xxx") << "Shift runs from the selection before to the pressed row";
    Grid->MouseActions().SetDisjunctRowSelectNoCtrl(true);
    ClickWith(1, 3, {});
    EXPECT_EQ(rows(), ".x.x") << "without Ctrl too, with DisjunctRowSelectNoCtrl";

    Grid->MouseActions().SetDisjunctRowSelect(false);
    Grid->MouseActions().SetDisjunctColSelect(true);
    auto cols = [&] {
        std::string s;
        for (int c = 1; c < Grid->ColCount(); ++c) s += Grid->ColSelect(c) ? "x" : ".";
        return s;
    };
    ClickWith(1, 1, {});
    ClickWith(3, 2, {ssCtrl});
    EXPECT_EQ(cols(), "x.x");
    ClickWith(3, 4, {ssCtrl});
    EXPECT_EQ(cols(), "x..");
    ClickWith(2, 1, {});
    EXPECT_EQ(cols(), ".x.");
}

TEST_F(GridDisjunctClickTest, AClickOnAnExpandedNodeSelectsItsGroup)
{
    Grid->MouseActions().SetDisjunctCellSelect(false);
    Grid->SetRowCount(8);
    Grid->AddNode(2, 3);
    Grid->Grouping().SetAutoSelectGroup(true);
    ClickWith(2, 2, {});
    const TGridRect group = Grid->Selection();
    EXPECT_EQ(group.Top, 2);
    EXPECT_EQ(group.Bottom, 4);
    EXPECT_EQ(group.Left, 1);
    EXPECT_EQ(group.Right, 3);
    ClickWith(2, 5, {});
    EXPECT_EQ(Grid->Selection().Bottom, 5) << "an ordinary row selects itself";

    Grid->MouseActions().SetDisjunctRowSelect(true);
    ClickWith(2, 2, {});
    EXPECT_TRUE(Grid->RowSelect(3));
    EXPECT_TRUE(Grid->RowSelect(4));
    EXPECT_FALSE(Grid->RowSelect(5));
}

namespace {

class GridDisjunctRowsTest : public GridDisjunctClickTest {
protected:
    void SetUp() override
    {
        GridDisjunctClickTest::SetUp();
        Grid->MouseActions().SetDisjunctCellSelect(false);
        Grid->MouseActions().SetDisjunctRowSelect(true);
    }
    // Rows 1 to 4, "x" for a picked row.
    std::string Rows()
    {
        std::string s;
        for (int r = 1; r < Grid->RowCount(); ++r) s += Grid->RowSelect(r) ? "x" : ".";
        return s;
    }
    // A click long enough after the last not to make a double click with it.
    void PickWith(int ACol, int ARow, TShiftState shift)
    {
        AdvanceTime(1000);
        ClickWith(ACol, ARow, shift);
    }
    void RightClickWith(int ACol, int ARow, TShiftState shift)
    {
        AdvanceTime(1000);
        HandleMouseDown(*Grid, Centre(ACol, ARow), 1, shift);
        HandleMouseUp(*Grid, Centre(ACol, ARow), 1, shift);
    }
};

} // namespace

TEST_F(GridDisjunctRowsTest, CtrlClicksOnPickedRowsOfADragSourceTakeThemAway)
{
    // A press on a picked row may start a drag: the release decides.
    Grid->DragDropSettings().SetOleDropSource(true);
    PickWith(1, 1, {});
    PickWith(2, 3, {ssCtrl});
    EXPECT_EQ(Rows(), "x.x.");
    // The current cell is selected: a press on it may drag.
    PickWith(2, 3, {ssCtrl});
    EXPECT_EQ(Rows(), "x...") << "a Ctrl+click on a picked row takes it away";
    PickWith(2, 3, {ssCtrl});
    EXPECT_EQ(Rows(), "x.x.") << "and a second picks it again";
    PickWith(1, 1, {});
    EXPECT_EQ(Rows(), "x...") << "a plain click on a picked row starts over from it";
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridDisjunctRowsTest, EnterLeavesTheRowItReachesTheOnlyOnePicked)
{
    SetOption(goEditing, true);
    Grid->Navigation().SetAdvanceOnEnter(true);
    Grid->Navigation().SetAdvanceDirection(adTopBottom);
    PickWith(1, 3, {});
    PickWith(1, 1, {ssCtrl});
    ASSERT_EQ(Rows(), "x.x.");
    ASSERT_EQ(Grid->Row(), 1);
    Press(VK_F2);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Rows(), ".x..");
}

TEST_F(GridDisjunctRowsTest, ARightClickKeepsThePickedRowsForThePopupMenuOnly)
{
    Grid->MouseActions().SetSelectOnRightClick(true);
    auto pick13 = [&] {
        PickWith(1, 1, {});
        PickWith(1, 3, {ssCtrl});
        ASSERT_EQ(Rows(), "x.x.");
    };
    pick13();
    RightClickWith(2, 3, {});
    EXPECT_EQ(Rows(), "..x.") << "without a popup menu only the pressed row stays";
    auto* menu = new TPopupMenu(Form);
    menu->SetAutoPopup(false);
    Grid->SetPopupMenu(menu);
    pick13();
    RightClickWith(2, 3, {});
    EXPECT_EQ(Rows(), "x.x.") << "a press on a picked row keeps them for the menu";
    RightClickWith(2, 2, {});
    EXPECT_EQ(Rows(), ".x..") << "a press beside them starts over";
    RightClickWith(2, 4, {ssCtrl});
    EXPECT_EQ(Rows(), ".x.x") << "Ctrl picks the row";
    RightClickWith(2, 4, {ssCtrl});
    EXPECT_EQ(Rows(), ".x..") << "and takes it away";
    Grid->SetPopupMenu(nullptr);
}

// A Ctrl+click picks or drops its cell and nothing else: on the current cell of an edited grid it
// opens no editor. A merged area is picked as one cell, by its base cell, by a Ctrl+click and a
// Shift+click alike, so that a Ctrl+click on any of its cells drops it again.
TEST_F(GridDisjunctClickTest, CtrlClicksPickWithoutEditingAndAMergedAreaIsPickedByItsBaseCell)
{
    SetOption(goEditing, true);
    ClickWith(1, 1, {});
    ASSERT_EQ(Listed(), "1,1 ");
    Grid->HideInplaceEdit();
    ClickWith(1, 1, {ssCtrl});
    EXPECT_FALSE(EditorShown()) << "a Ctrl+click on the current cell opened its editor";
    EXPECT_EQ(Listed(), "") << "a Ctrl+click on the picked current cell drops it";

    // The block from (1, 2) to a covered cell of the area at (2, 2): the area counts once.
    Grid->MergeCells(2, 2, 2, 2);
    ClickWith(1, 2, {});
    ClickWith(3, 3, {ssShift});
    const auto picked = [&] {
        std::vector<std::string> cells;
        for (int i = 0; i < Grid->SelectedCellsCount(); ++i)
            cells.push_back(std::to_string(Grid->SelectedCell(i).X) + "," + std::to_string(Grid->SelectedCell(i).Y));
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    EXPECT_EQ(picked(), (std::vector<std::string>{"1,2", "1,3", "2,2"})) << "none of the cells the area covers";
    ClickWith(3, 2, {ssCtrl});
    EXPECT_EQ(picked(), (std::vector<std::string>{"1,2", "1,3"})) << "a Ctrl+click on a covered cell drops the area";
    EXPECT_FALSE(EditorShown());
}
