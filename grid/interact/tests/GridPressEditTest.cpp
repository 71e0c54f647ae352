// Editing begun by a single left press: MouseActions.DirectEdit, a combo
// whose button always shows (EditOnDblClickOnly too), RangeSelectAndEdit;
// and OnRowUpdate hearing of every row the current cell moves to, by keys
// and by clicks.
#include "grid/interact/tests/GridEditingFixture.h"

#include <string>
#include <vector>

#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "platform/ui/ListControls.h"

using namespace backend::input;

namespace {

class GridPressEditTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        for (int r = 1; r < Grid->RowCount(); ++r)
            for (int c = 1; c < Grid->ColCount(); ++c)
                Grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
    }
    // A click a few pixels from a cell's left edge, long enough after the
    // last not to make a double click with it.
    void ClickAt(int ACol, int ARow, int FromLeft)
    {
        const TRect r = Grid->CellRect(ACol, ARow);
        SingleClick({r.Left + FromLeft, (r.Top + r.Bottom) / 2});
    }
    void SingleClick(TPoint At)
    {
        AdvanceTime(1000);
        Click(*Grid, At);
    }
    // Column 2 edits by a list of red and blue whose button always shows.
    void ComboListInColumn2()
    {
        Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& Kind) {
            if (ACol == 2) Kind = edComboList;
        };
        Grid->AddComboString("red");
        Grid->AddComboString("blue");
        Grid->ControlLook().SetDropDownAlwaysVisible(true);
    }
    // A press on the button of column 2's list in row ARow.
    void PressComboButton(int ARow)
    {
        const TRect r = Grid->CellRect(2, ARow);
        SingleClick({r.Right - 8, (r.Top + r.Bottom) / 2});
    }
};

} // namespace

TEST_F(GridPressEditTest, DirectEditOpensTheEditorOfTheClickedCell)
{
    Grid->OnCanEditCell = [](TObject*, int ARow, int ACol, bool& CanEdit) { CanEdit = !(ACol == 3 && ARow == 3); };
    struct TCase {
        const char* Name;
        bool DirectEdit;
        TGridCoord Cell;
        int FromLeft;
        bool Opens;
    };
    const TCase cases[] = {
        {"a plain click only selects", false, {2, 3}, 20, false},
        {"DirectEdit opens another cell's editor", true, {2, 3}, 20, true},
        {"not on a cell that may not be edited", true, {3, 3}, 20, false},
        {"not within three pixels of the cell's left border", true, {2, 3}, 3, false},
        {"four pixels inside opens it", true, {2, 3}, 4, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->MouseActions().SetDirectEdit(c.DirectEdit);
        Grid->FocusCell(1, 1, true);
        ClickAt(c.Cell.X, c.Cell.Y, c.FromLeft);
        EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), c.Cell) << "the click selects the cell";
        EXPECT_EQ(EditorShown(), c.Opens);
        if (c.Opens) { EXPECT_EQ(EditorText(), "2,3"); }
        Press(VK_ESCAPE);
    }
}

TEST_F(GridPressEditTest, DirectEditOpensAMergedAreaFromAnyOfItsCells)
{
    Grid->MergeCells(2, 2, 2, 2);
    Grid->MouseActions().SetDirectEdit(true);
    SingleClick(Centre(3, 3));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{2, 2}));
    ASSERT_TRUE(EditorShown()) << "a covered cell opens its area's editor";
    EXPECT_EQ(EditorText(), "2,2");
    Press(VK_ESCAPE);
    // Without DirectEdit the second press on the area opens it.
    Grid->MouseActions().SetDirectEdit(false);
    Grid->FocusCell(1, 1, true);
    SingleClick(Centre(3, 3));
    EXPECT_FALSE(EditorShown());
    SingleClick(Centre(3, 2));
    EXPECT_TRUE(EditorShown());
    Press(VK_ESCAPE);
}

TEST_F(GridPressEditTest, APressOnAnAlwaysShownComboOpensItsList)
{
    ComboListInColumn2();
    PressComboButton(3);
    auto* combo = dynamic_cast<TCustomComboBox*>(Grid->EditCtrl());
    ASSERT_NE(combo, nullptr) << "the combo opened without DirectEdit";
    EXPECT_TRUE(combo->Visible());
    EXPECT_TRUE(combo->DroppedDown());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    // A cell of another column opens nothing on a press.
    SingleClick(Centre(3, 3));
    EXPECT_FALSE(EditorShown());
}

// With EditOnDblClickOnly a combo whose button always shows still opens by a press. A press on
// the next such cell closes the open list untold: told, the end of its edit would take editing
// away (as this mode does after every edit) and close the list the press opens.
TEST_F(GridPressEditTest, APressMovesAnAlwaysShownComboOnUnderEditOnDblClickOnly)
{
    ComboListInColumn2();
    Grid->MouseActions().SetEditOnDblClickOnly(true);
    std::vector<std::string> told;
    Grid->OnEditingDone = [&](TObject*) { told.push_back("done"); };
    Grid->OnEditCellDone = [&](TObject*, int ACol, int ARow) {
        told.push_back("cell " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const auto listOpen = [&] { return Grid->EditCtrl() && Grid->EditCtrl()->Visible(); };
    PressComboButton(1);
    Pump();
    ASSERT_TRUE(listOpen()) << "a press opens the combo";
    PressComboButton(3);
    Pump();
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{2, 3}));
    EXPECT_TRUE(listOpen()) << "the next cell's combo stays open";
    EXPECT_TRUE(told.empty()) << "the first combo closed untold";
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(told, (std::vector<std::string>{"done", "cell 2,3"})) << "the end of the last edit is told";
}

TEST_F(GridPressEditTest, RangeSelectAndEditSelectsFirstAndEditsTheCurrentCell)
{
    SetOption(goEditing, false);
    Grid->MouseActions().SetRangeSelectAndEdit(true);
    SingleClick(Centre(2, 3));
    EXPECT_FALSE(EditorShown()) << "the first press selects";
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{2, 3}));
    SingleClick(Centre(2, 3));
    ASSERT_TRUE(EditorShown()) << "a press on the current cell edits it";
    EXPECT_EQ(EditorText(), "2,3");
    // A press elsewhere selects again, and a drag from it selects a range.
    AdvanceTime(1000);
    HandleMouseDown(*Grid, Centre(1, 1));
    HandleMouseMove(*Grid, Centre(3, 2), {ssLeft});
    HandleMouseUp(*Grid, Centre(3, 2));
    EXPECT_FALSE(EditorShown());
    const TGridRect s = Grid->Selection();
    EXPECT_EQ((TGridRect{s.Left, s.Top, s.Right, s.Bottom}), (TGridRect{1, 1, 3, 2}));
}

TEST_F(GridPressEditTest, RowUpdateHearsEachRowOnceWithTheRowBefore)
{
    std::vector<std::string> heard;
    Grid->OnRowUpdate = [&](TObject*, int OldRow, int NewRow) {
        heard.push_back(std::to_string(OldRow) + ">" + std::to_string(NewRow));
    };
    Grid->SetRowCount(40);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    SingleClick(Centre(2, 4));
    Press(VK_NEXT);
    const int paged = Grid->Row();
    Grid->SetRow(3);
    ASSERT_GT(paged, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"-1>2", "2>4", "4>" + std::to_string(paged),
                                               std::to_string(paged) + ">3"}))
        << "arrow keys, clicks, page keys and the program each report the row they reach, the column alone nothing";
}

TEST_F(GridPressEditTest, DirectEditTakesEditingAwayOnACellWithoutAnEditor)
{
    Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& Kind) {
        if (ACol == 3) Kind = edNone;
    };
    Grid->MouseActions().SetDirectEdit(true);
    SingleClick(Centre(3, 2));
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(Grid->Options().Contains(goEditing)) << "typing opens nothing there";
    SingleClick(Centre(2, 2));
    EXPECT_TRUE(Grid->Options().Contains(goEditing)) << "given back on the next cell with an editor";
    EXPECT_TRUE(EditorShown());
    Press(VK_ESCAPE);
}
