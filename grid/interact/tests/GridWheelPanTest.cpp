// The wheel: zoom steps, scrolling without moving the current cell, and
// panning with the wheel button on the timer.
#include "grid/interact/tests/GridEditingFixture.h"

#include "grid/settings/MouseActions.h"
#include "platform/ui/Application.h"

#include <vector>

using namespace backend::input;

namespace {

constexpr unsigned MiddleButton = 2;

// Records what each notch moved and may leave the notch unhandled.
class TWheelGrid final : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    // Holds one entry for each notch the grid reports, 0 included when nothing moved. The entries
    // pile up until a test clears them.
    std::vector<int> Deltas;
    bool LeaveUnhandled = false;

protected:
    // The base version is not called. Handled is lowered on request and otherwise keeps the value
    // the grid passed in.
    void MouseWheelScrolled(int Delta, bool& Handled) override
    {
        Deltas.push_back(Delta);
        if (LeaveUnhandled) Handled = false;
    }
};

} // namespace

TEST_F(GridEditingTest, TheParentMayTakeTheWheelFirst)
{
    // A notch moves three rows, so 40 rows leave it room and an unchanged row can only mean the
    // form took the notch.
    Grid->SetRowCount(40);
    int asked = 0;
    bool take = true;
    Form->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& Handled) {
        ++asked;
        Handled = take;
    };
    Wheel(*Grid, -120, Centre(1, 1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Grid->Row(), 1) << "the form took the wheel";

    take = false;
    Wheel(*Grid, -120, Centre(1, 1));
    EXPECT_EQ(asked, 2) << "asked once, not again after the grid moved";
    // The form declined this time, so the grid's own step of three rows applies: 1 + 3 = 4.
    EXPECT_EQ(Grid->Row(), 4);

    // Ctrl+wheel zoom is the parent's to take too.
    take = true;
    // The key is put down on the form around the notch and released after it, so that no later
    // notch counts as a zoom.
    KeyDown(*Form, VK_CONTROL);
    Wheel(*Grid, -120, Centre(1, 1));
    HandleKeyUp(*Form, VK_CONTROL);
    EXPECT_EQ(Grid->ZoomFactor(), 0);
}

TEST_F(GridEditingTest, WheelOverAGridAtItsEndMovesNothing)
{
    auto* grid = new TWheelGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 300, 120);
    grid->SetColCount(3);
    grid->SetRowCount(30);
    grid->SetFocus();
    int reports = 0;
    grid->OnSelectionChanged = [&](TObject*, int, int, int, int) { ++reports; };
    struct Case {
        const char* name;
        TWheelAction action;
        int delta;     // of the notch
        bool atEnd;    // the last row current and in view, else the first
        int expectedRow, expectedTopRowChange;
        // Rows the notch really moved, as passed to MouseWheelScrolled. Its sign is opposite to
        // the wheel's: a delta of 120 from row 29 ends at row 26 and reports -3.
        int expectedDelta;
    };
    const Case cases[] = {
        {"moving past the last row", waMoveSelection, -120, true, 29, 0, 0},
        {"scrolling past the end", waScroll, -120, true, 29, 0, 0},
        {"moving above the first row", waMoveSelection, 120, false, 1, 0, 0},
        {"moving back from the end", waMoveSelection, 120, true, 26, 0, -3},
    };
    for (const Case& c : cases) {
        grid->MouseActions().SetWheelAction(c.action);
        grid->FocusCell(1, c.atEnd ? 29 : 1, true);
        // Both records are reset after FocusCell and before the notch, so a report caused by
        // placing the cell is not counted as the wheel's.
        grid->Deltas.clear();
        reports = 0;
        const int top = grid->TopRow();
        Wheel(*grid, c.delta);
        EXPECT_EQ(grid->Row(), c.expectedRow) << c.name;
        EXPECT_EQ(grid->TopRow() - top, c.expectedTopRowChange) << c.name;
        // Comparing with a one-element vector checks two things: the hook ran exactly once, even
        // for a notch that moved nothing, and it got this delta.
        EXPECT_EQ(grid->Deltas, std::vector<int>{c.expectedDelta}) << c.name;
        EXPECT_EQ(reports, c.expectedDelta != 0 ? 1 : 0) << c.name << ": a moved selection is reported once";
    }
    // Left unhandled, a notch adds the platform's single row.
    grid->MouseActions().SetWheelAction(waMoveSelection);
    grid->LeaveUnhandled = true;
    grid->FocusCell(1, 1, true);
    Wheel(*grid, -120);
    // The grid's three rows and the platform's one add up: 1 + 3 + 1 = 5.
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(GridEditingTest, ZoomStepsStayWithinTenAndNeverCloseAColumn)
{
    struct Case {
        const char* name;
        int before;    // zoom steps already taken
        int step;
        int width;     // of column 1
        int expectedWidth;
        // A step that would leave -10 to 10 is refused whole, not cut to the limit: 9 + 3 = 12
        // leaves the factor at 9 and the width at 40, while 7 + 3 = 10 is taken and gives 43.
        int expectedFactor;
    };
    const Case cases[] = {
        {"within the range", 7, 3, 40, 43, 10},
        {"past the range", 9, 3, 40, 40, 9},
        {"past the range below", -9, -2, 40, 40, -9},
        {"a size that would reach 0", 0, -2, 2, 2, -2},
    };
    for (const Case& c : cases) {
        // Zoom takes a relative step, so stepping by the negated factor returns to 0 whatever the
        // previous case left.
        Grid->Zoom(-Grid->ZoomFactor());
        Grid->Zoom(c.before);
        // The width is set after the preparing zoom, so the step under test is the one change made
        // to it.
        Grid->SetColWidths(1, c.width);
        Grid->Zoom(c.step);
        EXPECT_EQ(Grid->ColWidths(1), c.expectedWidth) << c.name;
        // In the last case the factor still drops to -2 although the column keeps its width, since
        // 2 - 2 would close it.
        EXPECT_EQ(Grid->ZoomFactor(), c.expectedFactor) << c.name;
    }
}

TEST_F(GridEditingTest, CtrlWheelZoomsTheFontsAndSizesTheCellsToThem)
{
    Grid->SetCells(1, 1, "a longer text than fits");
    const TSize plain = Grid->GetCellTextSize(1, 1, false, false);
    KeyDown(*Form, VK_CONTROL);
    Wheel(*Grid, -120, Centre(1, 1));
    HandleKeyUp(*Form, VK_CONTROL);
    EXPECT_EQ(Grid->ZoomFactor(), 3) << "towards the user zooms in";
    const TSize zoomed = Grid->GetCellTextSize(1, 1, false, false);
    EXPECT_GT(zoomed.cx, plain.cx);
    EXPECT_GT(zoomed.cy, plain.cy);
    EXPECT_GE(Grid->ColWidths(1), zoomed.cx + 4) << "the cells fit the zoomed text";

    Grid->SetIntelliZoom(false);
    KeyDown(*Form, VK_CONTROL);
    // With IntelliZoom on, this opposite notch would take the factor from 3 back to 0, so a factor
    // still at 3 proves it was ignored.
    Wheel(*Grid, 120, Centre(1, 1));
    HandleKeyUp(*Form, VK_CONTROL);
    EXPECT_EQ(Grid->ZoomFactor(), 3) << "no zoom without IntelliZoom";
}

// A sheet's own widths and heights come back when the notches in are turned out again; the
// zoomed cells only ever grow to fit their text, and the current cell stays where it was.
TEST_F(GridEditingTest, CtrlWheelInThenOutGivesBackTheSizesAndKeepsTheCell)
{
    Grid->SetColCount(6);
    Grid->SetRowCount(12);
    Grid->SetCells(1, 1, "a longer text than fits");
    // Each width has its part: 30 is too narrow for the text in column 1, 2 would vanish if three
    // steps were taken off it, and 0 is a hidden column that must not open.
    const std::vector<int> widths{64, 30, 90, 2, 0, 120};
    for (int c = 0; c < 6; ++c) Grid->SetColWidths(c, widths[c]);
    Grid->SetRowHeights(3, 40);
    std::vector<int> heights;
    // Read back after row 3 got its own height and before any zoom, so these are the values to
    // return to.
    for (int r = 0; r < Grid->RowCount(); ++r) heights.push_back(Grid->RowHeights(r));
    Grid->FocusCell(2, 5, true);
    const auto notch = [&](int Delta) {
        KeyDown(*Form, VK_CONTROL);
        Wheel(*Grid, Delta, Centre(2, 2));
        HandleKeyUp(*Form, VK_CONTROL);
    };
    notch(-120);
    ASSERT_EQ(Grid->ZoomFactor(), 3);
    EXPECT_EQ(Grid->ColWidths(2), 93) << "an empty column keeps its zoomed width";
    EXPECT_EQ(Grid->ColWidths(5), 123);
    EXPECT_EQ(Grid->ColWidths(4), 0) << "a hidden column stays hidden";
    EXPECT_GT(Grid->ColWidths(1), Grid->GetCellTextSize(1, 1, false, false).cx) << "text fits its zoomed cell";
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 5);
    // The factor runs 3, 6, 3, 0. Column 1 grew by more than its steps to fit the text, so coming
    // back to 30 takes more than subtracting them.
    notch(-120);
    notch(120);
    notch(120);
    ASSERT_EQ(Grid->ZoomFactor(), 0);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Grid->ColWidths(c), widths[c]) << "column " << c;
    for (int r = 0; r < Grid->RowCount(); ++r) EXPECT_EQ(Grid->RowHeights(r), heights[r]) << "row " << r;
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 5);

    // A width set while zoomed out is taken as that level's: zooming back in adds the steps to it.
    notch(120);
    // The factor is -3 here. The notch back to 0 adds three steps to the new width, 50 + 3 = 53,
    // and does not bring back the 90 from before.
    Grid->SetColWidths(2, 50);
    notch(-120);
    EXPECT_EQ(Grid->ColWidths(2), 53);
    // At the end of the range a notch changes no size: one set there stays as set.
    Grid->Zoom(10);
    Grid->SetColWidths(2, 20);
    notch(-120);
    ASSERT_EQ(Grid->ZoomFactor(), 10);
    EXPECT_EQ(Grid->ColWidths(2), 20);
}

TEST_F(GridEditingTest, WheelScrollsWithoutMovingTheCellOrNotAtAll)
{
    Grid->SetRowCount(40);
    Grid->MouseActions().SetWheelAction(waScroll);
    Wheel(*Grid, -120, Centre(2, 2));
    // The view starts at row 1 below the header and scrolls three rows, so row 4 is on top.
    EXPECT_EQ(Grid->TopRow(), 4);
    EXPECT_EQ(Grid->Row(), 1) << "scrolling leaves the current cell";

    Grid->MouseActions().SetWheelAction(waMoveSelection);
    Grid->SetEnableWheel(false);
    Wheel(*Grid, -120, Centre(2, 2));
    EXPECT_EQ(Grid->Row(), 1);
    // Still the 4 left by the scroll above: a disabled wheel neither moves the cell nor scrolls
    // back.
    EXPECT_EQ(Grid->TopRow(), 4);
}

TEST_F(GridEditingTest, TheWheelButtonPansUntilTheNextPress)
{
    Grid->SetRowCount(60);
    Grid->SetColCount(12);
    Grid->SetShowHint(true);
    const TPoint origin = Centre(2, 3);
    HandleMouseDown(*Grid, origin, MiddleButton);
    // The button is released at once, and panning must outlast that release.
    HandleMouseUp(*Grid, origin, MiddleButton);
    ASSERT_TRUE(Grid->Panning());
    EXPECT_EQ(Grid->Cursor(), grid::crPanOrigin);
    EXPECT_FALSE(Application->ShowHint()) << "no hints while panning";

    // Within the dead zone nothing moves.
    HandleMouseMove(*Grid, {origin.X + 5, origin.Y + 5});
    AdvanceTime(30);
    EXPECT_EQ(Grid->Row(), 1);
    // Below the press the current cell goes down a row each tick; the
    // vertical pan never moves it sideways.
    HandleMouseMove(*Grid, {origin.X + 40, origin.Y + 20});
    // Each advance of 10 is one tick, so two of them take the current cell from row 1 to row 3.
    AdvanceTime(10);
    AdvanceTime(10);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Cursor(), grid::crPanOrigin + 1) << "the downward cursor";

    Grid->SetIntelliPan(ipBoth);
    HandleMouseMove(*Grid, {origin.X - 40, origin.Y - 20});
    // Placed well inside the grid so that one tick has room both ways: from column 5, row 10 to
    // column 4, row 9.
    Grid->FocusCell(5, 10, true);
    AdvanceTime(10);
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{4, 9}));
    EXPECT_EQ(Grid->Cursor(), grid::crPanOrigin + 6) << "the up-left cursor";

    // The action is changed in the middle of a pan and the next tick already follows it.
    Grid->MouseActions().SetWheelAction(waScroll);
    HandleMouseMove(*Grid, {origin.X, origin.Y + 20});
    const int top = Grid->TopRow();
    AdvanceTime(10);
    EXPECT_EQ(Grid->TopRow(), top + 1);
    EXPECT_EQ(Grid->Row(), 9) << "scrolling pans the view only";

    HandleMouseDown(*Grid, origin);
    HandleMouseUp(*Grid, origin);
    EXPECT_FALSE(Grid->Panning()) << "any press ends it";
    EXPECT_TRUE(Application->ShowHint());
    EXPECT_EQ(Grid->Cursor(), crDefault);
    const int endTop = Grid->TopRow();
    // Time for ten ticks; a timer left running would have scrolled the view by now.
    AdvanceTime(100);
    EXPECT_EQ(Grid->TopRow(), endTop) << "and its timer";

    Grid->SetIntelliPan(ipNone);
    HandleMouseDown(*Grid, origin, MiddleButton);
    EXPECT_FALSE(Grid->Panning());
}
