// Double clicks and right clicks through the platform's mouse messages, and
// the editor over a fixed cell they and plain clicks open.
#include "grid/interact/tests/GridEditingFixture.h"

#include <vector>

#include "grid/settings/MouseActions.h"
#include "grid/model/SortSettings.h"
#include "platform/ui/ListControls.h"

using namespace backend::input;

namespace {

// Sends clicks, double clicks and right presses to the grid at cell centres or at pixels measured
// from cell borders, and checks which events fire and what changes in widths, cell texts, focus
// and open editors. Handlers collect their calls in local lists that are compared after the input.
// The click and right-click cell events pass the row before the column, while the edit event
// passes the column first, so the handlers reorder them. Settings changed on the grid in the
// middle of a test apply to the next click, which makes the order of steps matter.
class GridClicksTest : public GridEditingTest {
protected:
    std::string FixedEditorText()
    {
        TWinControl* editor = Grid->FixedCellEditor();
        if (auto* edit = dynamic_cast<TCustomEdit*>(editor)) return edit->Text();
        return "<none>";
    }
};

} // namespace

TEST_F(GridClicksTest, DoubleClickOnAHeaderBorderFitsTheColumnWithinThreePixels)
{
    SetOption(goColSizing, true);
    std::vector<int> asked, ended;
    Grid->OnColumnSize = [&](TObject*, int col, bool&) { asked.push_back(col); };
    Grid->OnEndColumnSize = [&](TObject*, int col) { ended.push_back(col); };
    Grid->SetCells(1, 2, "a text much wider than the column");
    Grid->SetCells(3, 2, "another text much wider than its column");
    // Pixels from column 2's left edge, or (right of the grid's last
    // column) from column 3's right edge.
    struct Case {
        bool PastLastColumn;
        int Offset;
        // The column expected to be fitted, or -1 when the double click is too far from a border
        // to fit one.
        int Sized;
    };
    // Three pixels right of column 2's left edge still fits column 1, four fits nothing, and two
    // pixels past the last column's right edge fits column 3.
    const Case cases[] = {{false, 3, 1}, {false, 4, -1}, {true, 2, 3}};
    for (const Case& c : cases) {
        // Measured again for each case, since fitting column 1 moves the borders to its right.
        const int x = c.PastLastColumn ? Grid->CellRect(3, 0).Right + c.Offset : Grid->CellRect(2, 0).Left + c.Offset;
        SCOPED_TRACE(x);
        const int width1 = Grid->ColWidths(1), width3 = Grid->ColWidths(3);
        asked.clear();
        ended.clear();
        DoubleClick(*Grid, {x, 8});
        // The press on a border asks too, before it may be grabbed for sizing.
        if (c.Sized < 0) {
            EXPECT_TRUE(ended.empty());
            EXPECT_EQ(Grid->ColWidths(1), width1);
            continue;
        }
        // The expected list is built as long as the recorded one: how often the grid asks is left
        // open, but each question must name the fitted column.
        EXPECT_EQ(asked, std::vector<int>(asked.size(), c.Sized));
        EXPECT_EQ(ended, std::vector<int>{c.Sized});
        EXPECT_GT(Grid->ColWidths(c.Sized), c.Sized == 1 ? width1 : width3);
    }
    // A refusal leaves the width as it is; the release that ends the
    // double click sorts nothing, the next plain click sorts again.
    Grid->SortSettings().SetShow(true);
    int sorts = 0;
    Grid->OnClickSort = [&](TObject*, int) { ++sorts; };
    // 30 is far narrower than the text in row 2, so a fit that ignored the refusal would show as a
    // wider column.
    Grid->SetColWidths(1, 30);
    Grid->OnColumnSize = [](TObject*, int, bool& allow) { allow = false; };
    DoubleClick(*Grid, {Grid->CellRect(2, 0).Left + 1, 8});
    EXPECT_EQ(Grid->ColWidths(1), 30);
    EXPECT_EQ(sorts, 0);
    // A click in the middle of the header is away from the borders. The count going from 0 to 1
    // shows that the double click left nothing behind that would swallow this click.
    Click(*Grid, Centre(2, 0));
    EXPECT_EQ(sorts, 1);
}

TEST_F(GridClicksTest, DoubleClickReportsTheCellButNotOnACellButton)
{
    std::vector<TPoint> cells;
    int dblClicks = 0;
    Grid->OnDblClickCell = [&](TObject*, int row, int col) { cells.push_back({col, row}); };
    Grid->OnDblClick = [&](TObject*) { ++dblClicks; };
    Grid->AddButton(2, 3, 40, 16, "Go", haCenter, vaCenter);
    // A button in the cell takes the double click for itself: neither the cell event nor the
    // general one fires, and no editor opens.
    DoubleClick(*Grid, Centre(2, 3));
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(dblClicks, 0);
    EXPECT_FALSE(EditorShown());
    DoubleClick(*Grid, Centre(3, 2));
    EXPECT_EQ(cells, std::vector<TPoint>{(TPoint{3, 2})});
    EXPECT_EQ(dblClicks, 1);
}

TEST_F(GridClicksTest, EditOnDoubleClickOnlyOpensTheEditorOnTheSecondClick)
{
    Grid->MouseActions().SetEditOnDblClickOnly(true);
    Grid->SetCells(2, 2, "text");
    // A plain click must leave the editor closed under this setting; the double click on the same
    // cell then opens it with the cell's text.
    Click(*Grid, Centre(2, 2));
    EXPECT_FALSE(EditorShown());
    DoubleClick(*Grid, Centre(2, 2));
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), "text");
    EXPECT_FALSE(Grid->MouseActions().RangeSelectAndEdit()) << "put back after the double click";
}

TEST_F(GridClicksTest, RightPressReportsTheCellAfterSelectingIt)
{
    std::vector<TPoint> cells;
    Grid->OnRightClickCell = [&](TObject*, int row, int col) {
        cells.push_back({col, row});
        // Checked inside the handler, because a look after the press could not tell whether the
        // focus moved before or after the event.
        EXPECT_EQ((TPoint{Grid->Col(), Grid->Row()}), (TPoint{col, row})) << "the focus moved first";
    };
    Grid->MouseActions().SetSelectOnRightClick(true);
    HandleMouseDown(*Grid, Centre(3, 4), 1);
    HandleMouseUp(*Grid, Centre(3, 4), 1);
    // The handler is replaced by one without the focus check: a press outside the cells reports
    // -1,-1, which the focused cell can never equal.
    Grid->OnRightClickCell = [&](TObject*, int row, int col) { cells.push_back({col, row}); };
    const TRect last = Grid->CellRect(3, 4);
    // Five pixels beyond the corner of cell 3,4 lies past the last column and row, so no cell is
    // hit, yet the event still fires.
    HandleMouseDown(*Grid, {last.Right + 5, last.Bottom + 5}, 1);
    HandleMouseUp(*Grid, {last.Right + 5, last.Bottom + 5}, 1);
    EXPECT_EQ(cells, (std::vector<TPoint>{{3, 4}, {-1, -1}}));
}

TEST_F(GridClicksTest, FixedCellEditorStoresOnEnterAndFocusLossAndDropsOnEsc)
{
    Grid->MouseActions().SetFixedRowsEdit(fceDblClick);
    Grid->SetCells(1, 0, "head");
    std::vector<std::string> changes;
    Grid->OnEditChange = [&](TObject*, int col, int row, std::string value) {
        changes.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + value);
    };
    DoubleClick(*Grid, Centre(1, 0));
    ASSERT_NE(Grid->FixedCellEditor(), nullptr);
    EXPECT_EQ(FixedEditorText(), "head");
    // End puts the caret behind the existing text, so typing "er" extends "head" to "header".
    Press(VK_END);
    Type("er");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 0), "header");
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);
    // Only the last change is compared; the number of changes reported while typing is left open.
    EXPECT_EQ(changes.back(), "1,0:header");
    EXPECT_TRUE(Grid->Focused());
    EXPECT_FALSE(EditorShown()) << "the Enter that stored the header edits no cell";

    DoubleClick(*Grid, Centre(1, 0));
    Type("x");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 0), "header");
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);

    // A refused value keeps the editor; an accepted one is stored when the focus leaves.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = !value.empty(); };
    DoubleClick(*Grid, Centre(2, 0));
    Press(VK_DELETE);
    Press(VK_RETURN);
    EXPECT_NE(Grid->FixedCellEditor(), nullptr);
    Type("Price");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Grid->Cells(2, 0), "Price");
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);
    EXPECT_TRUE(Other->Focused()) << "the focus stays where the user sent it";

    // The veto for ordinary cells counts for fixed ones too, so the double click that opened the
    // header's editor before now opens none.
    Grid->OnCanEditCell = [](TObject*, int, int, bool& canEdit) { canEdit = false; };
    DoubleClick(*Grid, Centre(1, 0));
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);
}

TEST_F(GridClicksTest, FixedCellEditorKindAndClickFollowTheMouseActions)
{
    Grid->SetColCount(5);
    // Columns 0 and 1 are now fixed, and they differ: column 0 uses the editor set for fixed
    // columns, the inner column 1 the one set for fixed rows.
    Grid->SetFixedCols(2);
    TMouseActions& actions = Grid->MouseActions();
    actions.SetFixedColsEdit(fceDblClick);
    actions.SetFixedColsEditor(fceComboList);
    actions.SetFixedRowsEditor(fceEdit);
    TStringList values;
    values.Add("one");
    values.Add("two");
    actions.SetFixedComboValues(values);
    DoubleClick(*Grid, Centre(1, 2));
    // Two casts are needed to pin the kind: the editor must be an edit and must not be a combo
    // box.
    EXPECT_NE(dynamic_cast<TCustomEdit*>(Grid->FixedCellEditor()), nullptr) << "column 1 takes the rows' editor";
    EXPECT_EQ(dynamic_cast<TCustomComboBox*>(Grid->FixedCellEditor()), nullptr);
    Press(VK_ESCAPE);
    DoubleClick(*Grid, Centre(0, 2));
    auto* combo = dynamic_cast<TCustomComboBox*>(Grid->FixedCellEditor());
    ASSERT_NE(combo, nullptr);
    // The list style allows choosing but no typing, and the two items are the values handed over
    // above.
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->Items().Count(), 2);
    Press(VK_ESCAPE);

    // A right press opens the rows' editor, a left press does not.
    actions.SetFixedRowsEdit(fceRightClick);
    Click(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);
    HandleMouseDown(*Grid, Centre(3, 0), 1);
    HandleMouseUp(*Grid, Centre(3, 0), 1);
    EXPECT_NE(Grid->FixedCellEditor(), nullptr);
    Press(VK_ESCAPE);

    // With column sizing a left press opens it only away from the borders.
    actions.SetFixedRowsEdit(fceLeftClick);
    SetOption(goColSizing, true);
    // Three pixels inside the column's right border the press belongs to sizing, so no editor
    // opens; the same click at the centre of the header opens it.
    Click(*Grid, {Grid->CellRect(3, 0).Right - 3, 8});
    EXPECT_EQ(Grid->FixedCellEditor(), nullptr);
    Click(*Grid, Centre(3, 0));
    EXPECT_NE(Grid->FixedCellEditor(), nullptr);
}
