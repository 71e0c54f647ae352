// Presses and drags on the headers selecting whole rows, columns or the
// grid, and the selection reported once for each change.
#include "grid/interact/tests/GridEditingFixture.h"

#include <functional>
#include <vector>

#include "grid/settings/MouseActions.h"

using namespace backend::input;

namespace {

// Simulated mouse and key input drives a grid, and the tests compare the final selection and the
// list of selections reported on the way. SetUp turns editing off and makes OnSelectionChanged
// append to Reports, so the order of the reports can be checked too. Table-driven tests reuse one
// grid for their cases, so they set the options and focus cell (1, 1) again before a gesture
// starts. Rectangles are left, top, right, bottom in cells, with row 0 and column 0 holding the
// headers.
class GridHeaderSelectTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->OnSelectionChanged = [this](TObject*, int l, int t, int r, int b) { Reports.push_back({l, t, r, b}); };
    }
    std::vector<TGridRect> Reports;
};

// One step of a gesture: press, move (with the button held) or release.
struct Step {
    enum Kind { Down, Move, Up } Kind;
    int Col, Row;
    // Dy moves the point down from the cell's centre in pixels, so a Move step can change the
    // position without leaving the row. Shift counts for a press and the move just before it; a
    // Move step passes ssLeft instead.
    int Dy = 0;
    TShiftState Shift{};
};

struct GestureCase {
    const char* Name;
    std::function<void(TMouseActions&)> Options;
    std::vector<Step> Steps;
    TGridRect Selected;
    // The expected reports in order; an empty list means that the gesture must report nothing.
    std::vector<TGridRect> Reported;
};

} // namespace

TEST_F(GridHeaderSelectTest, PressesAndDragsOnHeadersSelectWholeRowsColumnsAndTheGrid)
{
    auto rows = [](TMouseActions& a) { a.SetRowSelect(true); };
    auto cols = [](TMouseActions& a) { a.SetColSelect(true); };
    // A press that a drag then widens has no report of its own. In the drag down the row headers
    // the press on row 1 selects one row, yet the first report is {1, 1, 3, 2}, made when the
    // pointer reaches row 2. A plain click does report its selection, once.
    const GestureCase cases[] = {
        {"row header selects its row", rows, {{Step::Down, 0, 2}, {Step::Up, 0, 2}}, {1, 2, 3, 2}, {{1, 2, 3, 2}}},
        {"column header selects its column", cols, {{Step::Down, 2, 0}, {Step::Up, 2, 0}}, {2, 1, 2, 4}, {{2, 1, 2, 4}}},
        {"corner selects the grid", [](TMouseActions& a) { a.SetAllSelect(true); },
         {{Step::Down, 0, 0}, {Step::Up, 0, 0}}, {1, 1, 3, 4}, {{1, 1, 3, 4}}},
        {"without the option a row header selects nothing", cols, {{Step::Down, 0, 3}, {Step::Up, 0, 3}},
         {1, 1, 1, 1}, {}},
        {"drag down the row headers, moves within a row report nothing", rows,
         {{Step::Down, 0, 1}, {Step::Move, 0, 1, 3}, {Step::Move, 0, 2}, {Step::Move, 0, 2, 2}, {Step::Move, 0, 3},
          {Step::Up, 0, 3}},
         {1, 1, 3, 3}, {{1, 1, 3, 2}, {1, 1, 3, 3}}},
        {"a row drag goes on over the data cells", rows, {{Step::Down, 0, 4}, {Step::Move, 2, 2}, {Step::Up, 2, 2}},
         {1, 2, 3, 4}, {{1, 2, 3, 4}}},
        {"column drag to the left", cols, {{Step::Down, 3, 0}, {Step::Move, 1, 0}, {Step::Up, 1, 0}}, {1, 1, 3, 4},
         {{1, 1, 3, 4}}},
        {"Shift extends from the old top row and keeps it while the pointer moves", rows,
         {{Step::Down, 2, 2}, {Step::Up, 2, 2}, {Step::Down, 0, 4, 0, {ssShift}}, {Step::Move, 0, 4, 2},
          {Step::Up, 0, 4}},
         {1, 2, 3, 4}, {{2, 2, 2, 2}, {1, 2, 3, 4}}},
        {"a drag over data cells reports each new block once", rows,
         {{Step::Down, 2, 2}, {Step::Move, 3, 3}, {Step::Move, 3, 3, 2}, {Step::Up, 3, 3}}, {2, 2, 3, 3},
         {{2, 2, 3, 3}}},
        {"a click on the selected cell changes nothing", rows, {{Step::Down, 1, 1}, {Step::Up, 1, 1}}, {1, 1, 1, 1},
         {}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share the grid, so an option left on by the previous case would change what a
        // header press does in this one.
        Grid->MouseActions().SetRowSelect(false);
        Grid->MouseActions().SetColSelect(false);
        Grid->MouseActions().SetAllSelect(false);
        c.Options(Grid->MouseActions());
        Grid->FocusCell(1, 1, true);
        // Focusing cell (1, 1) may itself report a change, so the list is emptied after it and
        // before the first step.
        Reports.clear();
        for (const Step& s : c.Steps) {
            const TPoint p{Centre(s.Col, s.Row).X, Centre(s.Col, s.Row).Y + s.Dy};
            if (s.Kind == Step::Down) {
                // The pointer is brought to the cell before the press, because hovering over a
                // header is what sets the grid's mouse select mode.
                HandleMouseMove(*Grid, p, s.Shift);
                HandleMouseDown(*Grid, p, 0, s.Shift);
            } else if (s.Kind == Step::Move) {
                HandleMouseMove(*Grid, p, {ssLeft});
            } else {
                HandleMouseUp(*Grid, p);
            }
        }
        EXPECT_EQ(Grid->Selection(), c.Selected);
        EXPECT_EQ(Reports, c.Reported);
    }
}

// The current cell after a header press or drag is the first cell of the row (column) pressed
// or dragged to, so F2 edits there rather than at the far end of the line.
TEST_F(GridHeaderSelectTest, HeaderSelectionsKeepTheCurrentCellAtTheFirstCellOfTheLine)
{
    struct Case {
        const char* Name;
        bool Rows;
        int FromCol, FromRow, ToCol, ToRow;
        TGridCoord Current;
    };
    // Rows picks row or column selection. Dragging from row header 4 up to 2 must leave the
    // current cell at {1, 2}, the first data cell of the row where the drag ended, not of the row
    // where it began.
    const Case cases[] = {
        {"row header", true, 0, 3, 0, 3, {1, 3}},
        {"row headers dragged upwards", true, 0, 4, 0, 2, {1, 2}},
        {"column header", false, 2, 0, 2, 0, {2, 1}},
        {"column headers dragged to the left", false, 3, 0, 1, 0, {1, 1}},
    };
    SetOption(goEditing, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->MouseActions().SetRowSelect(c.Rows);
        Grid->MouseActions().SetColSelect(!c.Rows);
        Grid->FocusCell(1, 1, true);
        HandleMouseMove(*Grid, Centre(c.FromCol, c.FromRow));
        HandleMouseDown(*Grid, Centre(c.FromCol, c.FromRow));
        // Where both ends of a case are the same header, this move stays in place and the gesture
        // is a plain click.
        HandleMouseMove(*Grid, Centre(c.ToCol, c.ToRow), {ssLeft});
        HandleMouseUp(*Grid, Centre(c.ToCol, c.ToRow));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), c.Current);
    }
    // F2 after the row header 3 and a value typed: the row's first cell takes it.
    Grid->MouseActions().SetRowSelect(true);
    HandleMouseMove(*Grid, Centre(0, 3));
    Click(*Grid, Centre(0, 3));
    Press(VK_F2);
    Type("zz");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 3), "zz");
    // The far end of the selected row stays empty, which shows that the editor did not open there.
    EXPECT_EQ(Grid->Cells(3, 3), "");
}

TEST_F(GridHeaderSelectTest, RowDragAtTheBottomEdgeScrollsAndNeverTakesFooterRows)
{
    Grid->MouseActions().SetRowSelect(true);
    Grid->SetRowCount(40);
    // With 40 rows and one footer the footer is row 39, so 38 is the last row a selection may
    // reach.
    Grid->SetFixedFooters(1);
    HandleMouseMove(*Grid, Centre(0, 2));
    HandleMouseDown(*Grid, Centre(0, 2));
    // Read after the press, so that the later comparison sees just the scrolling done by the drag.
    const int top = Grid->TopRow();
    const TPoint bottom{Centre(0, 1).X, Grid->ClientHeight() - 2};
    // The pointer rests two pixels above the bottom edge, and repeated moves there keep the grid
    // scrolling. The count must be large enough to bring the selection from row 2 down to row 38.
    for (int i = 0; i < 60; ++i) HandleMouseMove(*Grid, bottom, {ssLeft});
    HandleMouseUp(*Grid, bottom);
    EXPECT_GT(Grid->TopRow(), top);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 38})) << "the footer row stays out";
    // The release has to end the row selection mode as well, although the pointer is still over
    // the header column.
    EXPECT_EQ(Grid->MouseSelectMode(), msNormal);
}

TEST_F(GridHeaderSelectTest, KeysThatMoveOrGrowTheSelectionReportItOnce)
{
    Press(VK_DOWN);
    Press(VK_RIGHT, {ssShift});
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_TAB);
    // Shift+Right makes column 2 the current one, so the first Up collapses the block {1, 2, 2, 2}
    // to the single cell {2, 1, 2, 1}. Five keys thus give three reports.
    EXPECT_EQ(Reports, (std::vector<TGridRect>{{1, 2, 1, 2}, {1, 2, 2, 2}, {2, 1, 2, 1}}))
        << "Up on the first row and Tab without goTabs move nothing";
}

TEST_F(GridHeaderSelectTest, AHeaderPressCommitsTheOpenEditFirstAndARefusedValueKeepsTheCell)
{
    SetOption(goEditing, true);
    Grid->MouseActions().SetRowSelect(true);
    Type("zebra");
    // Typing opens the editor on the current cell. Without an open edit the header press would
    // have nothing to commit, so the test stops here.
    ASSERT_TRUE(EditorShown());
    HandleMouseMove(*Grid, Centre(0, 3));
    Click(*Grid, Centre(0, 3));
    EXPECT_EQ(Grid->Cells(1, 1), "zebra");
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 3, 3}));

    // Goes back to a single cell while values are still accepted; the handler set next refuses
    // whatever is committed.
    Grid->FocusCell(1, 1, true);
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& valid) { valid = false; };
    Type("yak");
    HandleMouseMove(*Grid, Centre(0, 4));
    Click(*Grid, Centre(0, 4));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1})) << "the refused edit stays open on its cell";
    EXPECT_TRUE(EditorShown());
}

TEST_F(GridHeaderSelectTest, WithColumnMovingAHeaderPressSelectsItsColumnAndADragMovesItWithoutSelectingAlong)
{
    Grid->MouseActions().SetColSelect(true);
    TGridOptions options = Grid->Options();
    options.Include(goColMoving);
    Grid->SetOptions(options);
    // Marks the columns with a, b and c in row 1, so that a moved column can be told by its text.
    for (int c = 1; c < 4; ++c) Grid->SetCells(c, 1, std::string(1, static_cast<char>('a' + c - 1)));
    HandleMouseMove(*Grid, Centre(1, 0));
    HandleMouseDown(*Grid, Centre(1, 0));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 4})) << "the press selects the column";
    HandleMouseMove(*Grid, Centre(2, 0), {ssLeft});
    HandleMouseMove(*Grid, Centre(3, 0), {ssLeft});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 4})) << "the drag moves, it selects nothing along";
    // The column is dropped on release: "a" goes from column 1 to 3, and the selection changes
    // from {1, 1, 1, 4} to {3, 1, 3, 4}.
    HandleMouseUp(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->Cells(3, 1), "a");
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 1, 3, 4})) << "the selection goes with the moved column";
}
