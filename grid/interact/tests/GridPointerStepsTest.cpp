// Presses, moves and releases through the platform's mouse messages, and the
// events each gesture fires, in order: plain cells, refused presses, node
// glyphs, radio groups, check boxes, ratings, buttons, expand buttons, header
// releases, and columns and rows dragged by their headers.
#include "grid/interact/tests/GridEditingFixture.h"

#include <functional>
#include <vector>

#include "grid/util/ArrowWindow.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/HeaderDragButton.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ScrollBars.h"

using namespace backend::input;

namespace {

enum class TStep { Down, Move, Up };

// One step of a gesture, given by cell rather than by pixel. Col and Row are positions as
// displayed, so a test with a hidden column has to convert the real index before building its
// steps.
struct PointerStep {
    TStep Kind;
    int Col, Row;
    // From the cell's left and top edges; -1 for the cell's middle.
    int DX = -1, DY = -1;
};

// Drives the grid with simulated presses, moves and releases and records the events as text lines
// in Log. The handlers answer the grid's questions from the Allow flags, so a test changes the
// outcome of a gesture by clearing a flag before it runs.
class GridPointerStepsTest : public GridEditingTest {
protected:
    // Hook comes after the base SetUp because it attaches the handlers to the Grid that exists at
    // that moment. Since Fresh calls SetUp again, the replacement grid gets its labels and
    // handlers too.
    void SetUp() override
    {
        GridEditingTest::SetUp();
        // Editing is off by default here; the radio group, check box and rating tests switch it on
        // for themselves.
        SetOption(goEditing, false);
        // The headers name their original column, so after a drag Cells(3, 0) tells which column
        // ended up there. The row loop starts at 1 and leaves "H0" in the corner cell.
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, 0, "H" + std::to_string(c));
        for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(0, r, "R" + std::to_string(r));
        Hook();
    }

    // Neither SetUp nor Fresh empties the log, so a test that compares it clears it just before
    // the gesture.
    std::vector<std::string> Log;
    void Add(std::string s) { Log.push_back(std::move(s)); }
    // The leading space lets the result follow an event name directly: "ClickCell" + At(2, 3)
    // gives "ClickCell 2,3".
    static std::string At(int a, int b) { return " " + std::to_string(a) + "," + std::to_string(b); }

    // The events don't agree on argument order: OnCanClickCell and OnClickCell pass the row first,
    // the check box, radio, button and fixed cell events the column first. The log evens this out,
    // so a cell reads column, row. The node events are different: they log the row and then the
    // real row.
    void Hook()
    {
        TQuillStringGrid& g = *Grid;
        g.OnCanClickCell = [this](TObject*, int r, int c, bool& allow) {
            Add("CanClickCell" + At(c, r));
            allow = AllowClick;
        };
        g.OnClickCell = [this](TObject*, int r, int c) { Add("ClickCell" + At(c, r)); };
        g.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Add("MouseDown"); };
        g.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Add("MouseUp"); };
        g.OnClick = [this](TObject*) { Add("Click"); };
        // Only the left and top of the new selection are logged; a change of its right or bottom
        // edge alone would show as a repeated entry.
        g.OnSelectionChanged = [this](TObject*, int l, int t, int, int) { Add("SelectionChanged" + At(l, t)); };
        g.OnFixedCellClick = [this](TObject*, int c, int r) { Add("FixedCellClick" + At(c, r)); };
        g.OnCheckBoxClick = [this](TObject*, int c, int r, bool s) { Add("CheckBoxClick" + At(c, r) + (s ? " on" : " off")); };
        g.OnCheckBoxMouseUp = [this](TObject*, int c, int r, bool s) { Add("CheckBoxMouseUp" + At(c, r) + (s ? " on" : " off")); };
        g.OnRadioClick = [this](TObject*, int c, int r, int i) { Add("RadioClick" + At(c, r) + " " + std::to_string(i)); };
        g.OnRadioMouseUp = [this](TObject*, int c, int r, int i) { Add("RadioMouseUp" + At(c, r) + " " + std::to_string(i)); };
        g.OnBeforeExpandNode = [this](TObject*, int r, int real, bool& allow) {
            Add("BeforeExpandNode" + At(r, real));
            allow = AllowNode;
        };
        g.OnBeforeContractNode = [this](TObject*, int r, int real, bool& allow) {
            Add("BeforeContractNode" + At(r, real));
            allow = AllowNode;
        };
        g.OnExpandNode = [this](TObject*, int r, int real) { Add("ExpandNode" + At(r, real)); };
        g.OnContractNode = [this](TObject*, int r, int real) { Add("ContractNode" + At(r, real)); };
        g.OnButtonClick = [this](TObject*, int c, int r) { Add("ButtonClick" + At(c, r)); };
        // ColumnMove asks whether the column may be dragged at all, ColumnMoving whether it may
        // land at the given place. They answer from separate flags so that the two refusals can be
        // tested apart; the row events below follow the same pattern.
        g.OnColumnMove = [this](TObject*, int c, bool& allow) {
            Add("ColumnMove " + std::to_string(c));
            allow = AllowMove;
        };
        g.OnColumnMoving = [this](TObject*, int c, bool& allow) {
            Add("ColumnMoving " + std::to_string(c));
            allow = AllowDrop;
        };
        g.OnRowMove = [this](TObject*, int r, bool& allow) {
            Add("RowMove " + std::to_string(r));
            allow = AllowMove;
        };
        g.OnRowMoving = [this](TObject*, int r, bool& allow) {
            Add("RowMoving " + std::to_string(r));
            allow = AllowDrop;
        };
        g.OnColumnMoved = [this](TObject*, int f, int t) { Add("ColumnMoved" + At(f, t)); };
        g.OnRowMoved = [this](TObject*, int f, int t) { Add("RowMoved" + At(f, t)); };
        g.OnStartBlockFocus = [this](TObject*) { Add("StartBlockFocus"); };
        g.OnEndBlockFocus = [this](TObject*) { Add("EndBlockFocus"); };
    }

    // Turns a step into client coordinates. With a cell from 60 to 124, DX -1 gives the middle,
    // 92, and DX 8 gives 68. Zero counts as the edge itself, and since a negative offset means the
    // middle, a step can't point left of or above its cell.
    TPoint PointOf(const PointerStep& s) const
    {
        const TRect r = Grid->CellRect(s.Col, s.Row);
        return {s.DX < 0 ? (r.Left + r.Right) / 2 : r.Left + s.DX, s.DY < 0 ? (r.Top + r.Bottom) / 2 : r.Top + s.DY};
    }

    void Run(const std::vector<PointerStep>& Steps)
    {
        // Out of the double-click time of the gesture before.
        AdvanceTime(1000);
        for (const PointerStep& s : Steps) {
            // Worked out inside the loop, because an earlier step of the same gesture may have
            // changed the cell rectangles.
            const TPoint p = PointOf(s);
            switch (s.Kind) {
            case TStep::Down: HandleMouseDown(*Grid, p); break;
            // The left button is passed as held, which makes the move part of a drag; the hovering
            // test sends its moves without it.
            case TStep::Move: HandleMouseMove(*Grid, p, TShiftState{ssLeft}); break;
            case TStep::Up: HandleMouseUp(*Grid, p); break;
            }
        }
        Pump();
    }

    // A new grid for the next case of a table.
    void Fresh()
    {
        // Pointers taken from the old Grid are invalid after this. The Setup lambdas of the tables
        // are unaffected, since they read Grid when they are called.
        TearDown();
        SetUp();
        // Reset here so that a refusal set by one case doesn't leak into the next. A case's Setup
        // must therefore run after Fresh, or its flags would be overwritten.
        AllowClick = AllowNode = AllowMove = AllowDrop = true;
    }

    bool AllowClick = true, AllowNode = true, AllowMove = true, AllowDrop = true;
};

using Steps = std::vector<PointerStep>;
using Events = std::vector<std::string>;

// Press and release on the same pixel of one cell; without offsets, in its middle.
Steps ClickAt(int c, int r, int dx = -1, int dy = -1)
{
    return {{TStep::Down, c, r, dx, dy}, {TStep::Up, c, r, dx, dy}};
}

} // namespace

// Compares the whole log, so an additional or misplaced event fails a case just as a missing one
// does.
TEST_F(GridPointerStepsTest, PressesAndReleasesFireTheirEventsInOrder)
{
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        Steps Gesture;
        Events Expected;
    };
    // The click for this case lands 40 pixels down. With items 16 high the third covers 32 to 47,
    // hence index 2 in the expected RadioClick. The three items need 48 pixels, which the row
    // height of 60 provides.
    auto radioGroup = [&] {
        SetOption(goEditing, true);
        Grid->SetRowHeights(2, 60);
        // Vertical: each item is max(16, the text height) high.
        TStrings* items = Grid->CreateRadio(2, 2, 0, 0);
        items->Add("a");
        items->Add("b");
        items->Add("c");
    };
    // What differs between the cases: a refused press drops MouseDown and ClickCell but keeps
    // MouseUp. A header press changes no selection and ends in FixedCellClick, and near the border
    // of a sizable column it also loses ClickCell. The radio group fires neither MouseDown nor
    // ClickCell, the check box no ClickCell. The button is 40 wide, so a release at 10 is on it
    // and gives ButtonClick in place of MouseUp, while one at 60 is beside it and gives MouseUp.
    const Case cases[] = {
        {"plain cell", [] {}, ClickAt(2, 3),
         {"CanClickCell 2,3", "MouseDown", "ClickCell 2,3", "Click", "SelectionChanged 2,3", "MouseUp"}},
        {"refused press", [&] { AllowClick = false; }, ClickAt(2, 3), {"CanClickCell 2,3", "MouseUp"}},
        {"header release", [] {}, ClickAt(2, 0),
         {"CanClickCell 2,0", "MouseDown", "ClickCell 2,0", "MouseUp", "FixedCellClick 2,0"}},
        {"header border in a sizing grid", [&] { SetOption(goColSizing, true); }, ClickAt(2, 0, 2, -1),
         {"CanClickCell 2,0", "MouseDown", "MouseUp", "FixedCellClick 2,0"}},
        {"node glyph closes", [&] { Grid->AddNode(2, 2); }, ClickAt(0, 2, 6, -1),
         {"CanClickCell 0,2", "MouseDown", "ClickCell 0,2", "BeforeContractNode 2,2", "ContractNode 2,2",
          "MouseUp", "FixedCellClick 0,2"}},
        {"node glyph kept by its event",
         [&] {
             Grid->AddNode(2, 2);
             // The grid still asks through BeforeContractNode, but with this answer ContractNode
             // is missing from the expected events.
             AllowNode = false;
         },
         ClickAt(0, 2, 6, -1),
         {"CanClickCell 0,2", "MouseDown", "ClickCell 0,2", "BeforeContractNode 2,2", "MouseUp", "FixedCellClick 0,2"}},
        {"radio group item", radioGroup, ClickAt(2, 2, 20, 40),
         {"CanClickCell 2,2", "Click", "RadioClick 2,2 2", "SelectionChanged 2,2", "MouseUp", "RadioMouseUp 2,2 2"}},
        {"check box", [&] {
             SetOption(goEditing, true);
             // Added unchecked, so the click 8 pixels in from the left turns it on, and both check
             // box events report "on".
             Grid->AddCheckBox(2, 3, false, false);
         },
         ClickAt(2, 3, 8, -1),
         {"CanClickCell 2,3", "MouseDown", "CheckBoxClick 2,3 on", "Click", "SelectionChanged 2,3", "MouseUp",
          "CheckBoxMouseUp 2,3 on"}},
        {"cell button", [&] { Grid->AddButton(2, 3, 40, 16, "Go", haLeft, vaTop); }, ClickAt(2, 3, 10, 8),
         {"CanClickCell 2,3", "MouseDown", "ClickCell 2,3", "Click", "SelectionChanged 2,3", "ButtonClick 2,3"}},
        {"cell button released beside it", [&] { Grid->AddButton(2, 3, 40, 16, "Go", haLeft, vaTop); },
         {{TStep::Down, 2, 3, 10, 8}, {TStep::Up, 2, 3, 60, 8}},
         {"CanClickCell 2,3", "MouseDown", "ClickCell 2,3", "Click", "SelectionChanged 2,3", "MouseUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        c.Setup();
        // Cleared after Setup, so that events caused by preparing the grid aren't counted as part
        // of the gesture.
        Log.clear();
        Run(c.Gesture);
        EXPECT_EQ(Log, c.Expected);
    }
}

TEST_F(GridPointerStepsTest, ANodeGlyphFoldsAndUnfoldsItsRows)
{
    Grid->SetRowCount(8);
    // The node covers three rows, starting with row 2, which stays visible as its head. Closing it
    // hides the other two: 8 rows become 6.
    Grid->AddNode(2, 3);
    const int rows = Grid->RowCount();
    Run(ClickAt(0, 2, 6, -1));
    EXPECT_EQ(Grid->RowCount(), rows - 2);
    // The node state is true while the node is closed, not while it is open.
    EXPECT_TRUE(Grid->GetNodeState(2));
    Run(ClickAt(0, 2, 6, -1));
    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_FALSE(Grid->GetNodeState(2));
    // Beside the glyph the press selects the row's cell like any other.
    Log.clear();
    // 30 pixels in is past the glyph, which the clicks above hit at 6, so the node must stay open
    // and the row count unchanged.
    Run(ClickAt(0, 2, 30, -1));
    EXPECT_EQ(Grid->RowCount(), rows);
}

TEST_F(GridPointerStepsTest, ARatingTakesHalfAStarPerNinePixels)
{
    SetOption(goEditing, true);
    Grid->AddRating(2, 2, 5, clYellow, clWhite);
    // Starts at a value no rating has, so an event that doesn't fire is noticed. The three
    // expected values differ, so a leftover from the previous click can't pass either.
    double asked = -1;
    Grid->OnRatingChange = [&](TObject*, int, int, double& value, bool&) { asked = value; };
    // Whole steps of nine pixels count half a star: 17 / 9 gives 1 step, 0.5; 18 / 9 gives 2, 1.0;
    // 40 / 9 gives 4, 2.0. The pair 17 and 18 pins the boundary.
    for (const auto& [dx, value] : {std::pair{17, 0.5}, std::pair{18, 1.0}, std::pair{40, 2.0}}) {
        SCOPED_TRACE(dx);
        Run(ClickAt(2, 2, dx, -1));
        EXPECT_DOUBLE_EQ(asked, value);
        EXPECT_DOUBLE_EQ(Grid->Floats(2, 2), value);
    }
}

// An expand button opens where it is drawn, also in a column a hidden column before it moved left.
TEST_F(GridPointerStepsTest, AnExpandButtonBesideAHiddenColumnOpensWhereItIsDrawn)
{
    Grid->AddExpand(3, 2, 60);
    Grid->HideColumn(1);
    // The button was added to real column 3; with column 1 hidden that column is displayed at 2.
    // CellRect and the click take the displayed index, GetExpandState below the real one.
    const int shown = Grid->DisplColIndex(3);
    ASSERT_EQ(shown, 2);
    // The press aims at the top right corner of the cell, 6 pixels in from both edges.
    Run(ClickAt(shown, 2, Grid->CellRect(shown, 2).Width() - 6, 6));
    EXPECT_TRUE(Grid->GetExpandState(3, 2));
    EXPECT_EQ(Grid->RowHeights(2), 60);
}

// Header3 is the header found in column 3 afterwards: "H1" if column 1 was moved there, "H3" if
// the columns stayed as they were, which includes the row drag.
TEST_F(GridPointerStepsTest, ColumnsAndRowsDraggedByTheirHeadersShowWhereTheyDrop)
{
    struct Case {
        const char* Name;
        TGridOption Option;
        bool Enhanced;
        std::function<void()> Setup;
        Steps Gesture;
        Events Expected;
        std::string Header3;
    };
    // Two moves, so that the log shows what repeats during a drag. An enhanced drag asks
    // ColumnMove and ColumnMoving again at the second move, even after a refused ColumnMoving,
    // whereas a refused ColumnMove ends the questions at once. A plain drag fires neither
    // ColumnMoving nor the block focus events.
    const Steps columnDrag = {{TStep::Down, 1, 0}, {TStep::Move, 2, 0}, {TStep::Move, 3, 0}, {TStep::Up, 3, 0}};
    const Case cases[] = {
        {"enhanced column drag", goColMoving, true, [] {}, columnDrag,
         {"CanClickCell 1,0", "MouseDown", "ClickCell 1,0", "ColumnMove 1", "StartBlockFocus", "ColumnMoving 2",
          "ColumnMove 1", "ColumnMoving 3", "EndBlockFocus", "ColumnMoved 1,3", "SelectionChanged 3,1", "MouseUp", "FixedCellClick 3,0"},
         "H1"},
        {"drop refused where it would land", goColMoving, true, [&] { AllowDrop = false; }, columnDrag,
         {"CanClickCell 1,0", "MouseDown", "ClickCell 1,0", "ColumnMove 1", "StartBlockFocus", "ColumnMoving 2",
          "ColumnMove 1", "ColumnMoving 3", "EndBlockFocus", "MouseUp", "FixedCellClick 3,0"},
         "H3"},
        {"drag refused while it moves", goColMoving, true, [&] { AllowMove = false; }, columnDrag,
         {"CanClickCell 1,0", "MouseDown", "ClickCell 1,0", "ColumnMove 1", "MouseUp", "FixedCellClick 3,0"}, "H3"},
        {"plain column drag", goColMoving, false, [] {}, columnDrag,
         {"CanClickCell 1,0", "MouseDown", "ClickCell 1,0", "ColumnMove 1", "ColumnMove 1", "ColumnMoved 1,3",
          "MouseUp", "FixedCellClick 3,0", "SelectionChanged 3,1"},
         "H1"},
        {"enhanced row drag", goRowMoving, true, [] {},
         {{TStep::Down, 0, 1}, {TStep::Move, 0, 3}, {TStep::Up, 0, 3}},
         {"CanClickCell 0,1", "MouseDown", "ClickCell 0,1", "RowMove 1", "StartBlockFocus", "RowMoving 3",
          "EndBlockFocus", "RowMoved 1,3", "SelectionChanged 1,3", "MouseUp", "FixedCellClick 0,3"},
         "H3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        SetOption(c.Option, true);
        // Set on the new grid, after Fresh, because the options of the previous case went with its
        // grid.
        Grid->SetEnhRowColMove(c.Enhanced);
        c.Setup();
        Log.clear();
        Run(c.Gesture);
        EXPECT_EQ(Log, c.Expected);
        EXPECT_EQ(Grid->Cells(3, 0), c.Header3);
        EXPECT_EQ(Grid->GridState(), gsNormal);
        // The arrow may not exist, for instance after a plain drag; where it does, it must be
        // hidden again once the gesture is over.
        if (TArrowWindow* arrow = Grid->MoveArrow(arrUp)) {
            EXPECT_FALSE(arrow->Parent()->Visible());
        }
        EXPECT_EQ(Grid->MoveForm(), nullptr);
    }
}

TEST_F(GridPointerStepsTest, AnEnhancedDragShowsTheColumnArrowsAndIgnoresTheRightButton)
{
    SetOption(goColMoving, true);
    Grid->SetEnhRowColMove(true);
    Grid->SetArrowColor(clRed);
    int menus = 0;
    Grid->OnContextPopup = [&](TObject*, TPoint, bool&) { ++menus; };
    HandleMouseDown(*Grid, Centre(1, 0));
    HandleMouseMove(*Grid, Centre(3, 0), TShiftState{ssLeft});
    // The snapshot of the column's cells follows the pointer; the arrows
    // stand at the right edge of the column it drops after.
    ASSERT_NE(Grid->MoveForm(), nullptr);
    EXPECT_TRUE(Grid->MoveForm()->Visible());
    TArrowWindow* up = Grid->MoveArrow(arrUp);
    TArrowWindow* down = Grid->MoveArrow(arrDown);
    // Stops the test here if an arrow is missing, since the lines below dereference both.
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->Parent()->Visible() && down->Parent()->Visible());
    EXPECT_EQ(up->Color(), clRed);
    // Screen positions: the arrows' middles on the edge, the down arrow
    // above the header, the up arrow below it.
    const TPoint edge = Grid->ClientToScreen({Grid->CellRect(3, 0).Right, Grid->CellRect(3, 0).Top});
    EXPECT_EQ(up->Parent()->Left() + 5, edge.X);
    EXPECT_EQ(down->Parent()->Left() + 5, edge.X);
    EXPECT_EQ(down->Parent()->Top(), edge.Y - 8);
    EXPECT_EQ(up->Parent()->Top(), edge.Y + Grid->CellRect(3, 0).Height());
    // A right click in the middle of the left button's drag: it must neither open the context menu
    // nor end the drag. The left release further down is what drops the column.
    HandleMouseDown(*Grid, Centre(3, 0), 1);
    HandleMouseUp(*Grid, Centre(3, 0), 1);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(Grid->GridState(), gsColMoving);
    HandleMouseUp(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->Cells(3, 0), "H1");
    // The arrow window outlives the drag and is merely hidden, so the pointer taken during the
    // drag can still be used.
    EXPECT_FALSE(up->Parent()->Visible());
    // Without ShowCells the header-like button follows instead.
    Grid->DragDropSettings().SetShowCells(false);
    HandleMouseDown(*Grid, Centre(1, 0));
    HandleMouseMove(*Grid, Centre(2, 0), TShiftState{ssLeft});
    ASSERT_NE(Grid->MoveButton(), nullptr);
    EXPECT_TRUE(Grid->MoveButton()->Visible());
    // Compared with the cell and not with a fixed text, because the first drag has already
    // rearranged the headers: column 1 no longer holds "H1".
    EXPECT_EQ(Grid->MoveButton()->Caption(), Grid->Cells(Grid->RealColIndex(1), 0));
    EXPECT_EQ(Grid->MoveButton()->Width(), Grid->ColWidths(1));
    HandleMouseUp(*Grid, Centre(2, 0));
    EXPECT_FALSE(Grid->MoveButton()->Visible());
}

TEST_F(GridPointerStepsTest, SynchronisedGridsRepeatAColumnMoveOnce)
{
    // Form is passed as the owner, so the test doesn't delete this grid itself.
    auto* other = new TQuillStringGrid(Form);
    other->SetParent(Form);
    other->SetColCount(4);
    for (int c = 0; c < 4; ++c) other->SetCells(c, 0, "O" + std::to_string(c));
    Grid->SyncGrid().SetGrid(other);
    Grid->SyncGrid().SetMoveColumn(true);
    // Linked in both directions on purpose: the move that the first grid passes on must not come
    // back to it. A second move from 1 to 3 would turn H0 H2 H3 H1 into H0 H3 H1 H2 and leave "H2"
    // in column 3.
    other->SyncGrid().SetGrid(Grid);
    other->SyncGrid().SetMoveColumn(true);
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Grid->Cells(3, 0), "H1");
    EXPECT_EQ(other->Cells(3, 0), "O1");
    EXPECT_EQ(other->Cells(1, 0), "O2");
    // Both links are cut before the grids are torn down, so neither still refers to the other by
    // then.
    other->SyncGrid().SetGrid(nullptr);
    Grid->SyncGrid().SetGrid(nullptr);
}

TEST_F(GridPointerStepsTest, BlinkingCellsRepaintAtEveryGridTimerTick)
{
    Grid->SetCells(2, 2, "<blink>now</blink>");
    Grid->SetEnableBlink(true);
    // The starting phase is read, not assumed. It must have flipped after 520 ms and flipped back
    // after 1020 ms in total, which fits one tick in each wait.
    const bool phase = Grid->GridBlink();
    AdvanceTime(520);
    EXPECT_NE(Grid->GridBlink(), phase);
    AdvanceTime(500);
    EXPECT_EQ(Grid->GridBlink(), phase);
}

TEST_F(GridPointerStepsTest, WithHoveringTheFocusFollowsThePointerOntoDataCellsOnly)
{
    Grid->SetHovering(true);
    HandleMouseMove(*Grid, Centre(2, 3));
    AdvanceTime(520);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    // Column 0 is a fixed column. Had the focus followed the pointer there, the row would now be 2
    // instead of 3.
    HandleMouseMove(*Grid, Centre(0, 2));
    AdvanceTime(520);
    EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(GridPointerStepsTest, KeepHorizScrollHoldsTheLeftColumnWhileTheButtonIsHeld)
{
    // More columns give the grid something to scroll to, and goRangeSelect lets the drag extend
    // the selection, so the unchanged left column is a result of KeepHorizScroll.
    Grid->SetColCount(12);
    Grid->Navigation().SetKeepHorizScroll(true);
    SetOption(goRangeSelect, true);
    const int left = Grid->LeftCol();
    HandleMouseDown(*Grid, Centre(2, 2));
    // Dragged past the right edge the selection grows, the view stays.
    HandleMouseMove(*Grid, {Grid->ClientWidth() + 20, Centre(2, 2).Y}, TShiftState{ssLeft});
    HandleMouseMove(*Grid, {Grid->ClientWidth() + 30, Centre(2, 2).Y}, TShiftState{ssLeft});
    EXPECT_EQ(Grid->LeftCol(), left);
    EXPECT_GT(Grid->Selection().Right, 2);
    HandleMouseUp(*Grid, Centre(2, 2));
}

TEST_F(GridPointerStepsTest, ALostCaptureCancelsAnEnhancedDrag)
{
    SetOption(goColMoving, true);
    Grid->SetEnhRowColMove(true);
    HandleMouseDown(*Grid, Centre(1, 0));
    HandleMouseMove(*Grid, Centre(3, 0), TShiftState{ssLeft});
    ASSERT_NE(Grid->MoveForm(), nullptr);
    // WM_CANCELMODE is the message by which Windows tells a window to give up modes such as mouse
    // capture. The drag must end without a drop, and the release that still arrives afterwards
    // must not move the column.
    Grid->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Grid->MoveForm(), nullptr);
    HandleMouseUp(*Grid, Centre(3, 0));
    EXPECT_EQ(Grid->Cells(1, 0), "H1");
}

TEST_F(GridPointerStepsTest, TheScrollBarOverACellMovesItsCellAndFiresOnScrollCell)
{
    Grid->AddScrollBar(2, 2, false);
    Grid->SetScrollProp(2, 2, TScrollProp{10, 100});
    std::vector<std::string> scrolled;
    Grid->OnScrollCell = [&](TObject*, int c, int r, int pos, int lo, int hi) {
        scrolled.push_back(At(c, r) + " " + std::to_string(pos) + " " + std::to_string(lo) + ".." + std::to_string(hi));
    };
    // Looks the bar up among the grid's child controls at each call, because it may not exist
    // until the pointer first enters its cell. That is why the first check accepts both no bar and
    // a hidden one.
    auto bar = [&]() -> TScrollBar* {
        for (int i = 0; i < Grid->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TScrollBar*>(Grid->Controls(i))) return b;
        return nullptr;
    };
    HandleMouseMove(*Grid, Centre(1, 2));
    EXPECT_TRUE(!bar() || !bar()->Visible());
    HandleMouseMove(*Grid, Centre(2, 2));
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->Visible());
    // The bar stands inside the cell's right edge, clear of the grid line: with the edge at 200
    // and a line of 1 its left is 182.
    EXPECT_EQ(bar()->Left(), Grid->CellRect(2, 2).Right - 17 - Grid->GridLineWidth());
    bar()->SetPosition(30);
    EXPECT_EQ(Grid->GetScrollPosition(2, 2), 30);
    // Exactly one event for the change, with the new position and the range. The entry begins with
    // the space that At puts in front.
    EXPECT_EQ(scrolled, std::vector<std::string>{" 2,2 30 0..100"});
    HandleMouseMove(*Grid, Centre(3, 3));
    EXPECT_FALSE(bar()->Visible());
}

TEST_F(GridPointerStepsTest, WithSynchWithGridColumnsKeepTheirShareOfTheWidth)
{
    Grid->SetBounds(0, 0, 400, 300);
    for (int c = 0; c < 4; ++c) Grid->SetColWidths(c, 33 + c);
    Grid->ColumnSize().SetSynchWithGrid(true);
    // Records the widths 33 to 36 as belonging to a grid width of 400, so it has to follow both
    // the column widths and the first SetBounds.
    Grid->InitOrigColSizes();
    Grid->SetBounds(0, 0, 600, 300);
    // 1.5 times the recorded widths, cut to whole pixels.
    EXPECT_EQ(Grid->ColWidths(0), 49);
    EXPECT_EQ(Grid->ColWidths(1), 51);
    EXPECT_EQ(Grid->ColWidths(3), 54);
    // From here the fixed column 0 keeps its 49 pixels instead of growing to 66, while column 1
    // goes on scaling: 34 * 800 / 400 = 68.
    Grid->ColumnSize().SetSynchNormalCellsOnly(true);
    Grid->SetBounds(0, 0, 800, 300);
    EXPECT_EQ(Grid->ColWidths(0), 49);
    EXPECT_EQ(Grid->ColWidths(1), 68);
}

TEST_F(GridPointerStepsTest, TheGridAsksForTypedCharactersAlsoWhenNotEditable)
{
    SetOption(goEditing, false);
    // The reply to WM_GETDLGCODE is a set of flags naming the keys a control wants for itself, so
    // each flag is tested with a mask and others may be set beside it.
    EXPECT_TRUE(Grid->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    EXPECT_TRUE(Grid->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
}
