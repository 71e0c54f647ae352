// Keyboard and mouse navigation: the current cell, the selection, the view,
// and the order of the hooks.
#include "GridFixture.h"

using namespace backend;

// Each case presses one key from a start cell and checks the current cell, the selection and the
// top row. The grid has 20 columns and 100 rows with one of each fixed, so its scrolling cells run
// from 1,1 to 19,99, and four scrolling rows fit in view.
TEST_F(FrameworkGrid, KeysMoveTheCurrentCellAndTheSelection)
{
    const TGridOptions range = TGridOptions{goRangeSelect};
    struct Case {
        const char* name;
        TGridOptions extra;
        TGridCoord start;
        unsigned short key;
        TShiftState shift;
        TGridCoord current;
        // Left, top, right and bottom in cells, both ends included: {2, 2, 2, 3} is two cells of
        // column 2.
        TGridRect selection;
        // With four rows in view the last page starts at 99 - 4 + 1 = 96. Page down from row 2
        // moves the cell and the view by four, to row 6 and top row 5.
        int topRow;
    } cases[] = {
        {"down", {}, {2, 2}, VK_DOWN, {}, {2, 3}, {2, 3, 2, 3}, 1},
        {"up stops at the first scrolling row", {}, {2, 1}, VK_UP, {}, {2, 1}, {2, 1, 2, 1}, 1},
        {"left stops at the first scrolling column", {}, {1, 3}, VK_LEFT, {}, {1, 3}, {1, 3, 1, 3}, 1},
        {"right", {}, {3, 3}, VK_RIGHT, {}, {4, 3}, {4, 3, 4, 3}, 1},
        {"down past the view scrolls by one", {}, {2, 4}, VK_DOWN, {}, {2, 5}, {2, 5, 2, 5}, 2},
        {"page down moves a page and the view with it", {}, {2, 2}, VK_NEXT, {}, {2, 6}, {2, 6, 2, 6}, 5},
        {"page up at the top goes to the first row", {}, {2, 3}, VK_PRIOR, {}, {2, 1}, {2, 1, 2, 1}, 1},
        {"home", {}, {7, 3}, VK_HOME, {}, {1, 3}, {1, 3, 1, 3}, 1},
        {"end", {}, {2, 3}, VK_END, {}, {19, 3}, {19, 3, 19, 3}, 1},
        {"ctrl+end", {}, {2, 3}, VK_END, {ssCtrl}, {19, 99}, {19, 99, 19, 99}, 96},
        {"ctrl+home", {}, {9, 50}, VK_HOME, {ssCtrl}, {1, 1}, {1, 1, 1, 1}, 1},
        {"shift+down extends from the anchor", range, {2, 2}, VK_DOWN, {ssShift}, {2, 3}, {2, 2, 2, 3}, 1},
        {"shift+left extends", range, {3, 2}, VK_LEFT, {ssShift}, {2, 2}, {2, 2, 3, 2}, 1},
        {"shift without range select just moves", {}, {2, 2}, VK_DOWN, {ssShift}, {2, 3}, {2, 3, 2, 3}, 1},
        {"tab without goTabs does nothing", {}, {2, 2}, VK_TAB, {}, {2, 2}, {2, 2, 2, 2}, 1},
        {"tab", TGridOptions{goTabs}, {2, 2}, VK_TAB, {}, {3, 2}, {3, 2, 3, 2}, 1},
        {"tab at the row end wraps", TGridOptions{goTabs}, {19, 2}, VK_TAB, {}, {1, 3}, {1, 3, 1, 3}, 1},
        {"shift+tab at the row start wraps back", TGridOptions{goTabs} + range, {1, 3}, VK_TAB, {ssShift}, {19, 2}, {19, 2, 19, 2}, 1},
        {"tab on the last cell stays", TGridOptions{goTabs}, {19, 99}, VK_TAB, {}, {19, 99}, {19, 99, 19, 99}, 96},
        {"row select: down selects the whole row", TGridOptions{goRowSelect}, {2, 2}, VK_DOWN, {}, {2, 3}, {1, 3, 19, 3}, 1},
        {"row select: end goes to the last row", TGridOptions{goRowSelect}, {2, 2}, VK_END, {}, {2, 99}, {1, 99, 19, 99}, 96},
    };
    // Range select is taken out first, so a case has it only through its extra options, and no
    // option carries over to the next case.
    const TGridOptions base = Grid->Options() - range;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetOptions(base + c.extra);
        // The view goes back before the cell is focused, since FocusCell scrolls just far enough
        // to show its cell: for row 99 that alone gives top row 96.
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        Grid->FocusCell(c.start.X, c.start.Y, true);
        Press(c.key, c.shift);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(Grid->Selection(), c.selection);
        EXPECT_EQ(Grid->TopRow(), c.topRow);
    }
}

TEST_F(FrameworkGrid, AWholeRowSelectionFollowsTheColumnsAndTheOption)
{
    // The view state keeps the span a whole-row selection covers; every
    // change of the columns, the fixed columns or the option moves it.
    Grid->FocusCell(2, 3, true);
    Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 19, 3}));
    // The last column is now 7, so the span's right end must come in from 19.
    Grid->SetColCount(8);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 7, 3}));
    Grid->SetFixedCols(2);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 7, 3}));
    EXPECT_EQ(Grid->ViewState().Selection(), Grid->Selection());
    // Without the option the selection shrinks back to the current cell, still in column 2.
    Grid->SetOptions(Grid->Options() - TGridOptions{goRowSelect});
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 2, 3}));
}

TEST_F(FrameworkGrid, InAMirroredGridTheArrowsFollowTheScreen)
{
    // Right to left, the next column stands to the left of the current one.
    Grid->SetBiDiMode(bdRightToLeft);
    struct Case {
        unsigned short key;
        TGridCoord current;
    } cases[] = {
        {VK_LEFT, {4, 3}},
        {VK_RIGHT, {2, 3}},
        {VK_UP, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Grid->FocusCell(3, 3, true);
        Press(c.key);
        EXPECT_EQ(Current(), c.current);
    }
    // One step right from column 1 would enter fixed column 0, so the cell stays.
    Grid->FocusCell(1, 3, true);
    Press(VK_RIGHT);
    EXPECT_EQ(Current(), (TGridCoord{1, 3})) << "the first column is the rightmost one";
}

TEST_F(FrameworkGrid, ARefusedCellStopsTheMoveAndTheScroll)
{
    // Page Down aims at the last row; when that row is refused, nothing moves.
    Grid->FocusCell(1, 98, true);
    ASSERT_EQ(Grid->TopRow(), 95) << "scrolled just enough to show the row";
    // Rows 95 to 98 are in view. A page of four from row 98 would reach 102, so the move is cut to
    // row 99, the one refused here.
    Grid->Refused = {{1, 99}};
    Grid->ClearLog();
    Press(VK_NEXT);
    EXPECT_EQ(Current(), (TGridCoord{1, 98}));
    // The single entry is the question itself; a TopLeftChanged beside it would mean that the view
    // had moved despite the refusal.
    EXPECT_EQ(Grid->Log, std::vector<std::string>{"SelectCell 1,99"});

    // Setting Row asks too.
    Grid->SetRow(99);
    EXPECT_EQ(Grid->Row(), 98);
}

TEST_F(FrameworkGrid, MovingPastTheViewAsksTheCellFirstThenReportsTheScroll)
{
    // Columns 1 to 4 are in view, so reaching column 5 moves the left column from 1 to 2.
    Grid->FocusCell(4, 4, true);
    Grid->ClearLog();
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->Log, (std::vector<std::string>{"SelectCell 5,4", "TopLeftChanged 2,1"}));
    EXPECT_EQ(Grid->LeftCol(), 2);
}

TEST_F(FrameworkGrid, MouseSelectsExtendsAndDragsASelection)
{
    input::Click(*Grid, Centre(2, 2));
    EXPECT_EQ(Current(), (TGridCoord{2, 2}));
    input::Click(*Grid, Centre(4, 3));
    EXPECT_EQ(Grid->Selection(), (TGridRect{4, 3, 4, 3}));

    // Shift+click extends from the anchor.
    input::HandleMouseDown(*Grid, Centre(2, 1), 0, {ssShift});
    input::HandleMouseUp(*Grid, Centre(2, 1), 0, {ssShift});
    // The anchor 4,3 lies below and to the right of the clicked cell, yet the rectangle has its
    // smaller column and row first.
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 4, 3}));
    EXPECT_EQ(Current(), (TGridCoord{2, 1}));

    // A drag selects the block it covers; past the bottom edge it scrolls.
    input::HandleMouseDown(*Grid, Centre(1, 1));
    EXPECT_EQ(Grid->GridState(), gsSelecting);
    input::HandleMouseMove(*Grid, Centre(3, 2), {ssLeft});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 2}));
    // The client area is 105 pixels high, so y = 130 lies under row 4, the last in view. This one
    // move takes the selection to row 5 and the top row from 1 to 2.
    input::HandleMouseMove(*Grid, {Centre(3, 4).X, 130}, {ssLeft});
    EXPECT_EQ(Current(), (TGridCoord{3, 5}));
    EXPECT_EQ(Grid->TopRow(), 2);
    // Releasing at the same point ends the drag without another scroll, so the selection still
    // ends at row 5.
    input::HandleMouseUp(*Grid, {Centre(3, 4).X, 130});
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 5}));

    // Clicks in fixed cells or outside the cells select nothing.
    input::Click(*Grid, Centre(0, 2));
    input::Click(*Grid, {300, 50});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 5}));
}

TEST_F(FrameworkGrid, ClicksAreReportedWhenTheCurrentCellMoves)
{
    std::vector<int> rows;
    // Reading Row inside the handler shows both how often the event comes and that the current
    // cell has already moved by then.
    Grid->OnClick = [&](TObject*) { rows.push_back(Grid->Row()); };
    input::Click(*Grid, Centre(2, 3));
    Press(VK_DOWN);
    Grid->Refused = {{2, 5}};
    Press(VK_DOWN);
    input::Click(*Grid, Centre(0, 0));
    EXPECT_EQ(rows, (std::vector<int>{3, 4})) << "one click each; none for a refused move or a fixed cell";
}

// A click handler that runs the message loop may handle the button's release
// itself; the grid then holds no capture that would keep the mouse from other windows.
TEST_F(FrameworkGrid, AReleaseHandledInsideTheClickHandlerLeavesNoCapture)
{
    // The click is raised while the button goes down, so this release runs inside the press below.
    Grid->OnClick = [&](TObject*) { input::HandleMouseUp(*Grid, Centre(2, 3)); };
    input::HandleMouseDown(*Grid, Centre(2, 3));
    EXPECT_EQ(Grid->Row(), 3);
    // No other release follows the press, so a capture taken or kept after the handler returned
    // would show here.
    EXPECT_EQ(ui::CaptureControl(), nullptr);
    input::HandleMouseMove(*Grid, Centre(2, 5), {});
    EXPECT_EQ(Grid->Row(), 3) << "moving without a button selects nothing";
}

TEST_F(FrameworkGrid, TheWheelMovesTheCurrentRowByOne)
{
    Grid->FocusCell(2, 4, true);
    // The pointer is over row 2, but the step counts from the current row: 4 becomes 5, just past
    // the view, and the top row follows.
    input::Wheel(*Grid, -WHEEL_DELTA, Centre(2, 2));
    EXPECT_EQ(Current(), (TGridCoord{2, 5}));
    EXPECT_EQ(Grid->TopRow(), 2);
    input::Wheel(*Grid, WHEEL_DELTA, Centre(2, 2));
    EXPECT_EQ(Current(), (TGridCoord{2, 4}));
    // Row 1 has only the fixed row above it, so a turn upwards leaves the cell where it is.
    Grid->FocusCell(2, 1, true);
    input::Wheel(*Grid, WHEEL_DELTA, Centre(2, 2));
    EXPECT_EQ(Current(), (TGridCoord{2, 1}));
}
